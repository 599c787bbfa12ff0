/*
 * Adds up the cash rewards announced by collection events and writes the total to a label.
 * Preparing starts the total at zero and subscribes; a cockpit switch then replaces it with the
 * other view's total. TransferData therefore has to follow PrepareInstrument, which would wipe the
 * carried sum.
 */
#include "Source/Aircrafts/Instruments/CollectedCashView.h"

#include "Engine/Ui/Label.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Tools/NumberToStringCache.h"

namespace Source::Aircrafts::Instruments {

using Combat::Events::FlightObjectiveCollectedEvent;

void CollectedCashView::PrepareInstrument(BodyControlModule& bodyControlModule, InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    collectedReward = 0;
    // A second preparation restarts the sum but must not register the handler twice, or each
    // reward would count double.
    if (!subscribed) {
        FlightObjectiveCollectedEvent::Register(*this, &CollectedCashView::OnFlightObjectiveCollected);
        subscribed = true;
    }
    ShowReward();
}

void CollectedCashView::OnFlightObjectiveCollected(const FlightObjectiveCollectedEvent& event) {
    // Rewards in other currencies leave both total and label alone.
    if (event.RewardCurrencyType() != Tools::CurrencyType::Cash) {
        return;
    }
    collectedReward += event.RewardAmount();
    ShowReward();
}

void CollectedCashView::ShowReward() {
    if (collectedCashText) {
        collectedCashText->SetText(*Tools::NumberToStringCache::GetFor(collectedReward));
    }
}

void CollectedCashView::TransferData(InstrumentCluster& from) {
    Instrument::TransferData(from);
    if (const auto other = from.GetInstrument<CollectedCashView>()) {
        // Assigned, not added: while both views are subscribed they hear the same events, and a
        // sum would count those twice.
        collectedReward = other->collectedReward;
        ShowReward();
    }
}

void CollectedCashView::Unsubscribe() {
    if (subscribed) {
        FlightObjectiveCollectedEvent::Unregister(*this, &CollectedCashView::OnFlightObjectiveCollected);
        subscribed = false;
    }
}

void CollectedCashView::DestroyInstrument() {
    Instrument::DestroyInstrument();
    Unsubscribe();
}

void CollectedCashView::OnDestroyed() {
    Instrument::OnDestroyed();
    Unsubscribe();
}

} // namespace Source::Aircrafts::Instruments
