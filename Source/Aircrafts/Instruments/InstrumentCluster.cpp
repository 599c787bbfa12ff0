/*
 * Collects the instruments below a cockpit, then passes preparation, settings, state transfer and
 * teardown to them in that stored order. Until PrepareInstruments has filled the list, the other
 * passes reach no instrument.
 */
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"

namespace Source::Aircrafts::Instruments {

void InstrumentCluster::PrepareInstruments(BodyControlModule& bcm) {
    instruments = GetSceneObject().GetComponentsInChildren<Instrument>(true);
    for (const auto& instrument : instruments) {
        instrument->PrepareInstrument(bcm, *this);
    }
    // Runs after the loop, so settings are applied only once every instrument has its hub and
    // cluster.
    UpdateInstruments();
}

void InstrumentCluster::UpdateInstruments() {
    for (const auto& instrument : instruments) {
        if (instrument) {
            instrument->UpdateSettings();
        }
    }
}

void InstrumentCluster::TransferData(InstrumentCluster& from) {
    for (const auto& instrument : instruments) {
        if (instrument) {
            instrument->TransferData(from);
            // Follows the copy so that settings act on the transferred state.
            instrument->UpdateSettings();
        }
    }
}

bool InstrumentCluster::IsShown() const {
    return HasSceneObject() && GetSceneObject().IsActiveInHierarchy();
}

void InstrumentCluster::DestroyActor() {
    Actor::DestroyActor();
    // Destroyed with the actor but not yet released: each still takes back its subscriptions.
    for (const auto& instrument : instruments) {
        if (Instrument* alive = instrument.TryGet()) {
            alive->DestroyInstrument();
        }
    }
}

} // namespace Source::Aircrafts::Instruments
