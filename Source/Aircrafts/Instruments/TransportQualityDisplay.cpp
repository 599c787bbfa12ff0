/*
 * Shows a flight's transport score, load type and amount, and hides itself when the flight has no
 * such score. Preparation takes the flight from the vehicle controller and fills in the type and
 * amount once. Each tick then refreshes the percentage and the declining warning. Quality() is
 * asked anew every time rather than stored, so the score pointer is not kept between frames.
 */
#include "Source/Aircrafts/Instruments/TransportQualityDisplay.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Aircrafts/IAircraftFlight.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Tools/NumberToStringCache.h"

namespace Source::Aircrafts::Instruments {

const ITransportScoreReadout* TransportQualityDisplay::Quality() const {
    return flight ? flight->TransportScore() : nullptr;
}

void TransportQualityDisplay::BeginPlay() {
    Instrument::BeginPlay();
    // Only fills the gap when preparation has not already supplied the flight.
    if (!flight && Bcm() && Bcm()->GetVehicleController()) {
        flight = Bcm()->GetVehicleController()->FlightRef();
    }
    // Only a route flight holds a transport score; the others show none.
    if (Quality() == nullptr) {
        ComponentTick().SetStartWithTickEnabled(false);
    }
}

void TransportQualityDisplay::PrepareInstrument(BodyControlModule& bodyControlModule,
                                                InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    if (const auto controller = bodyControlModule.GetVehicleController()) {
        flight = controller->FlightRef();
    }
    const auto* score = Quality();
    if (score == nullptr) {
        GetSceneObject().SetActive(false);
        // Hiding also stops the ticking, as there is nothing to refresh.
        SetEnableTick(false);
        return;
    }
    // Sets both the flag for begin-play and the present state, so ticking is on whether begin-play
    // is still to come or has passed. It also undoes an earlier preparation that found no score.
    ComponentTick().SetStartWithTickEnabled(true);
    SetEnableTick(true);
    if (typeImage) {
        typeImage->SetSprite(score->Load() == Data::TransportType::Cargo ? cargoTypeSprite : passengerTypeSprite);
    }
    if (amountLabel) {
        // The cast drops the fraction: an amount of 12.9 shows as 12.
        amountLabel->SetText(*Tools::NumberToStringCache::GetFor(static_cast<int>(score->LoadAmount())));
    }
    if (qualityWarning) {
        // Starts hidden; the first tick decides from the score whether it appears.
        qualityWarning->GetSceneObject().SetActive(false);
    }
    ShowQuality(*score);
}

void TransportQualityDisplay::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    Instrument::ProcessTick(deltaTime, tickGroup);
    const auto* score = Quality();
    // Leaves the last shown values standing if the score is no longer available.
    if (score == nullptr) {
        return;
    }
    if (qualityWarning) {
        qualityWarning->GetSceneObject().SetActive(score->ScoreIsDeclining());
    }
    ShowQuality(*score);
}

void TransportQualityDisplay::ShowQuality(const ITransportScoreReadout& score) {
    if (qualityLabel) {
        // Truncates rather than rounds, so 99.9 reads as 99 and 100 appears only when it is really
        // reached.
        qualityLabel->SetText(
            *Tools::NumberToStringCache::GetFormattedFor(static_cast<int>(score.ScorePercent()), "{0:00}%"));
    }
}

} // namespace Source::Aircrafts::Instruments
