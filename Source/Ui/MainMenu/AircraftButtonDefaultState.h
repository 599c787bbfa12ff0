#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Data/AircraftData.h"
#include "Source/System/IUiGame.h"
#include "Source/Tutorial/TutorialElement.h"

#include <cstdint>

namespace Source::Ui::MainMenu {

class AircraftSelectorButton;
class AircraftSelectorState;

/// One face of a hangar tile, on its own child object; this base is also the owned aircraft's face, whose tap
/// selects the aircraft and opens its detail. Every label is optional but the face's button.
class AircraftButtonDefaultState : public Ovreline::Core::Components::ActorComponent {
public:
    Engine::Ref<Engine::Image> aircraftImage;
    Engine::Ref<Engine::Label> aircraftName, callSign;
    Engine::Ref<Engine::SceneObject> partsProgressRoot;
    Engine::Ref<Engine::Slider> partsProgressSlider;
    Engine::Ref<Engine::Label> aircraftLevel;
    Engine::Ref<Engine::SceneObject> partsLabelObject;
    Engine::Ref<Engine::Label> ownedParts, requiredParts;
    Engine::Ref<Engine::Button> mainButton;
    Engine::Ref<Tutorial::TutorialElement> tutorialElement;

    void BeginPlay() override;
    void LateBeginPlay() override;

    void Setup(Engine::Ref<Data::AircraftData> data, Engine::Ref<AircraftSelectorState> inSelectorState);
    /// Draws the face, then shows it.
    virtual void Enable();
    virtual void Disable();
    virtual void UpdateDisplay();
    virtual void OnClick();

    const Engine::Ref<Data::AircraftData>& Aircraft() const { return aircraft; }

protected:
    void OnDestroyed() override;
    /// The game mode, taken now when begin-play has not run yet (a tile set up in the frame it was spawned).
    System::IUiGame* GameMode();
    AircraftSelectorButton* OwnerButton();

    Engine::Ref<AircraftSelectorState> selectorState;
    Engine::Ref<Data::AircraftData> aircraft;
    Engine::Ref<AircraftSelectorButton> ownerButton;
    System::UiGameRef gameMode;

private:
    std::uint64_t clickListener = 0;
};

} // namespace Source::Ui::MainMenu
