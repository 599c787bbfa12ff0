/*
 * Draws one face of a hangar tile and answers its tap. Setup only stores the aircraft and the
 * selector; Enable draws from them and then activates the object, while Disable just deactivates
 * it. UpdateDisplay reads the aircraft's figures anew on each call and skips elements that are not
 * set. The click listener lives from LateBeginPlay to OnDestroyed and calls the virtual OnClick,
 * so a derived face can answer the tap differently.
 */
#include "Source/Ui/MainMenu/AircraftButtonDefaultState.h"

#include "Engine/Render/VectorSpriteRegistry.h"
#include "Ovreline/Core/World.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Ui/ClickWiring.h"
#include "Source/Ui/MainMenu/AircraftSelectorButton.h"
#include "Source/Ui/MainMenu/AircraftSelectorState.h"

#include <algorithm>

namespace Source::Ui::MainMenu {

void AircraftButtonDefaultState::BeginPlay() {
    ActorComponent::BeginPlay();
    // Both calls are made for their side effect: they fill the cached refs, and their results are
    // not needed here.
    OwnerButton();
    GameMode();
}

void AircraftButtonDefaultState::LateBeginPlay() {
    ActorComponent::LateBeginPlay();
    clickListener = ListenToClicks(mainButton, [self = Engine::Ref<AircraftButtonDefaultState>(*this)] {
        if (self) {
            self->OnClick();
        }
    });
}

void AircraftButtonDefaultState::OnDestroyed() {
    ActorComponent::OnDestroyed();
    UnlistenClicks(mainButton, clickListener);
}

System::IUiGame* AircraftButtonDefaultState::GameMode() {
    // A failed lookup is not remembered, so a later call tries again. Callers must be ready for
    // null.
    if (!gameMode) {
        if (auto world = GetWorld()) {
            gameMode = System::UiGameRef(world->GetGameMode());
        }
    }
    return gameMode.TryGet();
}

AircraftSelectorButton* AircraftButtonDefaultState::OwnerButton() {
    if (!ownerButton) {
        ownerButton = Owner().Cast<AircraftSelectorButton>();
    }
    return ownerButton.TryGet();
}

void AircraftButtonDefaultState::Setup(Engine::Ref<Data::AircraftData> data,
                                       Engine::Ref<AircraftSelectorState> inSelectorState) {
    aircraft = std::move(data);
    selectorState = std::move(inSelectorState);
}

void AircraftButtonDefaultState::Enable() {
    // Drawn before activation, so the face does not appear with the texts of an earlier aircraft.
    UpdateDisplay();
    GetSceneObject().SetActive(true);
}

void AircraftButtonDefaultState::Disable() {
    GetSceneObject().SetActive(false);
}

void AircraftButtonDefaultState::UpdateDisplay() {
    if (!aircraft) {
        return;
    }
    const Data::AircraftData& data = *aircraft;
    if (aircraftImage) {
        aircraftImage->SetSprite(Engine::VectorSpriteRegistry::Shared().Find(data.ThreeQuarterViewSprite()));
    }
    if (aircraftName) {
        aircraftName->SetText(data.vehicleName);
    }
    if (tutorialElement) {
        tutorialElement->elementId = data.vehicleName;
    }
    if (callSign) {
        auto* mode = GameMode();
        // A missing game mode and an airline without a name both give an empty call sign.
        callSign->SetText(mode ? mode->AirlineName().value_or("") : "");
    }
    if (partsProgressRoot) {
        // Store and season pass aircraft show no parts progress.
        partsProgressRoot->SetActive(!data.IsIapVehicle() && !data.IsSeasonPassBasedAircraft());
    }
    if (partsProgressSlider) {
        const std::int32_t required = data.NextLevelRequiredParts();
        // A fully levelled aircraft, or one with no parts requirement, shows a full bar; the test
        // also keeps the division away from zero. Otherwise 15 of 20 parts gives 0.75, and 30 of
        // 20 is clamped to 1.
        const float fill =
            data.FullyLevelled() || required <= 0
                ? 1.0f
                : std::clamp(static_cast<float>(data.OwnedParts()) / static_cast<float>(required), 0.0f, 1.0f);
        // The slider works on the fraction computed above, not on a number of parts, hence the
        // fixed range of 0 to 1.
        partsProgressSlider->SetMinValue(0);
        partsProgressSlider->SetMaxValue(1);
        partsProgressSlider->SetValueWithoutNotify(fill);
    }
    if (aircraftLevel) {
        aircraftLevel->SetText(*Tools::NumberToStringCache::GetFor(data.CurrentLevel()));
    }
    if (ownedParts) {
        ownedParts->SetText(*Tools::NumberToStringCache::GetFor(data.OwnedParts()));
    }
    if (requiredParts) {
        requiredParts->SetText(*Tools::NumberToStringCache::GetFor(data.NextLevelRequiredParts()));
    }
    if (partsLabelObject) {
        partsLabelObject->SetActive(!data.FullyLevelled());
    }
}

void AircraftButtonDefaultState::OnClick() {
    PlayClickSound();
    // The sound plays in any case, but selecting and opening the detail need both refs from Setup.
    if (selectorState && aircraft) {
        selectorState->SelectAircraft(aircraft);
        selectorState->ShowUnlockedAircraftDetails(aircraft);
    }
}

} // namespace Source::Ui::MainMenu
