#include "Source/Aircrafts/Instruments/TransportQualityDisplay.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/World.h"
#include "Source/Aircrafts/Tracking/TransportQuality.h"
#include "Source/System/FlightGameModeBase.h"
#include "Source/System/IFlightGameMode.h"
#include "Source/Tools/NumberToStringCache.h"

namespace Source::Aircrafts::Instruments {

const Tracking::TransportQuality* TransportQualityDisplay::Quality() const {
    return mode ? dynamic_cast<const Tracking::TransportQuality*>(mode->FlightQuality()) : nullptr;
}

void TransportQualityDisplay::BeginPlay() {
    Instrument::BeginPlay();
    // Only a route flight's mode holds a transport score; the others (and test modes) show none.
    auto* flight =
        GetWorld() ? dynamic_cast<System::FlightGameModeBase*>(System::FlightGameModeOf(GetWorld().Get())) : nullptr;
    if (flight != nullptr) {
        mode = ::Engine::Ref<System::FlightGameModeBase>(*flight);
    }
    if (Quality() == nullptr) {
        ComponentTick().SetStartWithTickEnabled(false);
    }
}

void TransportQualityDisplay::PrepareInstrument(BodyControlModule& bodyControlModule,
                                                InstrumentCluster& preparingCluster) {
    Instrument::PrepareInstrument(bodyControlModule, preparingCluster);
    const auto* score = Quality();
    if (score == nullptr) {
        GetSceneObject().SetActive(false);
        SetEnableTick(false);
        return;
    }
    if (typeImage) {
        typeImage->SetSprite(score->CargoType == Data::TransportType::Cargo ? cargoTypeSprite : passengerTypeSprite);
    }
    if (amountLabel) {
        amountLabel->SetText(*Tools::NumberToStringCache::GetFor(static_cast<int>(score->CargoAmount)));
    }
    if (qualityWarning) {
        qualityWarning->GetSceneObject().SetActive(false);
    }
    ShowQuality(*score);
}

void TransportQualityDisplay::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    Instrument::ProcessTick(deltaTime, tickGroup);
    const auto* score = Quality();
    if (score == nullptr) {
        return;
    }
    if (qualityWarning) {
        qualityWarning->GetSceneObject().SetActive(score->QualityIsDeclining());
    }
    ShowQuality(*score);
}

void TransportQualityDisplay::ShowQuality(const Tracking::TransportQuality& score) {
    if (qualityLabel) {
        qualityLabel->SetText(
            *Tools::NumberToStringCache::GetFormattedFor(static_cast<int>(score.QualityInt()), "{0:00}%"));
    }
}

} // namespace Source::Aircrafts::Instruments
