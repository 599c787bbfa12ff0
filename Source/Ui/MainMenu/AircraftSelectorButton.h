#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Image.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Tools/Fsm/Transitional/TransitionalFsm.h"
#include "Source/Data/AircraftData.h"
#include "Source/Data/AircraftRaritySprites.h"
#include "Source/Ui/MainMenu/AircraftButtonDefaultState.h"
#include "Source/Ui/MainMenu/AircraftButtonState.h"

#include <memory>

namespace Source::Season {
class ISeasonPassSubsystem;
}

namespace Source::Ui::MainMenu {

class AircraftSelectorState;

/// One hangar tile: seven faces on child objects, of which the aircraft's progress picks one (owned, under repair,
/// store, parts short, parts enough, season aircraft in or out of season). Only one face shows at a time.
class AircraftSelectorButton : public Ovreline::Core::Actor {
public:
    std::shared_ptr<Data::AircraftRaritySprites> aircraftRaritySprites;
    Engine::Ref<Engine::Image> upgradeIndicatorIcon, rarityFrame;
    Engine::Ref<AircraftButtonDefaultState> unlockedState, canUnlockByPartsState, iapBuyState, lockedByPartsState,
        needRepairState, seasonPassAvailableState, seasonPassUnavailableState;

    /// Hands the aircraft to every face (all hidden), builds the machine and shows the face it picks.
    void Setup(Engine::Ref<Data::AircraftData> aircraftData, Engine::Ref<AircraftSelectorState> inSelectorState);
    void PrepareStateData();
    void SetupStateMachine();
    /// Re-decides the face and draws it, then the upgrade mark and the rarity border.
    void UpdateDisplay();
    /// A season-pass aircraft while a season runs.
    bool IsSeasonAvailable() const;

    AircraftButtonState CurrentFace() const {
        return buttonState ? buttonState->CurrentState() : AircraftButtonState{};
    }
    const Engine::Ref<Data::AircraftData>& Aircraft() const { return aircraft; }
    const Engine::Ref<AircraftSelectorState>& SelectorState() const { return selectorState; }

private:
    Engine::Ref<AircraftSelectorState> selectorState;
    Engine::Ref<Data::AircraftData> aircraft;
    std::unique_ptr<Ovreline::Tools::Fsm::Transitional::TransitionalFsm<AircraftButtonState>> buttonState;
    std::shared_ptr<Season::ISeasonPassSubsystem> seasonPassSubsystem;
};

} // namespace Source::Ui::MainMenu
