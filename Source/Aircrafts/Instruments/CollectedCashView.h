/*
 * Declares a cockpit label with a running total that is fed by collection events and can be handed
 * from one cockpit's view to the next.
 */
#pragma once

#include "Engine/Core/Ref.h"
#include "Source/Aircrafts/Instruments/Instrument.h"
#include "Source/Combat/Events/FlightObjectiveCollectedEvent.h"

#include <cstdint>

namespace Engine {
class Label;
}

namespace Source::Aircrafts::Instruments {

/// The cash the collected objectives carried in this flight. Shown only: nothing pays it.
class CollectedCashView : public Instrument {
public:
    ::Engine::Ref<::Engine::Label> collectedCashText;

    std::int32_t CollectedReward() const { return collectedReward; }

    void PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) override;
    void TransferData(InstrumentCluster& from) override;
    void DestroyInstrument() override;
    void OnFlightObjectiveCollected(const Combat::Events::FlightObjectiveCollectedEvent& event);

protected:
    void OnDestroyed() override;

private:
    void ShowReward();
    void Unsubscribe();

    // Lives in the view, not in the flight, so it has to be copied when the cockpit is switched.
    std::int32_t collectedReward = 0;
    // Pairs each Register with one Unregister, as both DestroyInstrument and OnDestroyed
    // unsubscribe.
    bool subscribed = false;
};

} // namespace Source::Aircrafts::Instruments
