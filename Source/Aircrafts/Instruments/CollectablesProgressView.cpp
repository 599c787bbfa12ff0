/*
 * Keeps a flight's collection display in step with the score readout that the flight hands out.
 * Preparing takes the flight from the vehicle controller, subscribes to the collection event,
 * empties the stars and then runs the same UpdateUi that each event runs. Bar and count are read
 * afresh from the readout each time, while lit stars are remembered in a flag per star. Both ways
 * of ending the instrument finish in Unsubscribe.
 */
#include "Source/Aircrafts/Instruments/CollectablesProgressView.h"

#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Ui/Stars/FlightStar.h"

#include <algorithm>

namespace Source::Aircrafts::Instruments {

using Combat::Events::FlightObjectiveCollectedEvent;

// With 10 required over 3 stars the thresholds are 4, 7 and 10; with 0 required each share is 0
// and is raised to 1.
std::int32_t CollectablesProgressView::StarThreshold(std::int32_t required, std::size_t starCount, std::size_t index) {
    // Keeps the division below from dividing by zero.
    if (starCount == 0) {
        return 1;
    }
    // Rounded up, so that no star lights before its share is collected and the last one lights at the required
    // count; a flight that requires nothing lights them with its first objective, as its score reaches 100.
    const auto count = static_cast<std::int64_t>(starCount);
    // The product is taken in 64 bits, since a large required count times the star's position
    // could overflow 32.
    const std::int64_t share =
        (static_cast<std::int64_t>(std::max(required, 0)) * static_cast<std::int64_t>(index + 1) + count - 1) / count;
    return static_cast<std::int32_t>(std::max<std::int64_t>(share, 1));
}

std::int32_t CollectablesProgressView::StarThreshold(std::size_t index) const {
    const auto* quality = Quality();
    return StarThreshold(quality != nullptr ? quality->RequiredObjectives() : 0, stars.size(), index);
}

void CollectablesProgressView::PrepareInstrument(BodyControlModule& bodyControlModule,
                                                 InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    if (const auto controller = bodyControlModule.GetVehicleController()) {
        flight = controller->FlightRef();
    }
    // ResetStars appends one flag per star, so flags left from an earlier preparation would shift
    // the indexes and could keep a star from lighting.
    starShineStatus.clear();
    if (!subscribed) {
        FlightObjectiveCollectedEvent::Register(*this, &CollectablesProgressView::OnFlightObjectiveCollected);
        subscribed = true;
    }
    // Has to come before UpdateUi, which lights the stars already earned; the other way round they
    // would be blanked again.
    ResetStars();
    UpdateUi();
}

void CollectablesProgressView::ResetStars() {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // An unset star gets a flag too, so that flag i belongs to star i.
        starShineStatus.push_back(false);
        if (stars[i]) {
            stars[i]->SetEmpty();
            stars[i]->SetupStarLabelWithoutPercentage(StarThreshold(i));
        }
    }
}

void CollectablesProgressView::UpdateImageProgress() {
    const auto* quality = Quality();
    if (quality == nullptr) {
        return;
    }
    if (progressBar) {
        progressBar->SetFillAmount(quality->CollectionPercent() / 100);
    }
    if (collectedObjectsCount) {
        collectedObjectsCount->SetText(*Tools::NumberToStringCache::GetFor(quality->CollectedObjectives()));
    }
}

void CollectablesProgressView::UpdateStarStatus() {
    const auto* quality = Quality();
    if (quality == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < stars.size() && i < starShineStatus.size(); ++i) {
        // The flag goes from false to true and is cleared by a new preparation, so a star is lit
        // once and a falling count doesn't put it out.
        if (!starShineStatus[i] && quality->CollectedObjectives() >= StarThreshold(i)) {
            starShineStatus[i] = true;
            if (stars[i]) {
                stars[i]->SetShiny();
            }
        }
    }
}

void CollectablesProgressView::UpdateUi() {
    UpdateImageProgress();
    UpdateStarStatus();
}

void CollectablesProgressView::OnFlightObjectiveCollected(const FlightObjectiveCollectedEvent& event) {
    (void)event;
    UpdateUi();
}

void CollectablesProgressView::TransferData(InstrumentCluster& from) {
    Instrument::TransferData(from);
    const auto other = from.GetInstrument<CollectablesProgressView>();
    if (other && other->progressBar && progressBar) {
        // UpdateUi overwrites this fill when there is a readout; without one, the old cockpit's
        // bar is carried over.
        progressBar->SetFillAmount(other->progressBar->GetFillAmount());
    }
    UpdateUi();
}

void CollectablesProgressView::Unsubscribe() {
    if (subscribed) {
        FlightObjectiveCollectedEvent::Unregister(*this, &CollectablesProgressView::OnFlightObjectiveCollected);
        subscribed = false;
    }
}

void CollectablesProgressView::DestroyInstrument() {
    Instrument::DestroyInstrument();
    Unsubscribe();
}

void CollectablesProgressView::OnDestroyed() {
    Instrument::OnDestroyed();
    Unsubscribe();
}

} // namespace Source::Aircrafts::Instruments
