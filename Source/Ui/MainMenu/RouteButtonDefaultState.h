#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Data/RouteData.h"
#include "Source/System/IUiGame.h"
#include "Source/Tutorial/TutorialElement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Source::Ui::MainMenu {

/// One face of a route button, on its own object: the arrival city, the international marks, the face's button.
class RouteButtonDefaultState : public Ovreline::Core::Components::ActorComponent {
public:
    Engine::Ref<Engine::Label> destinationAirportName; ///< optional
    Engine::Ref<Engine::Button> routeButton;
    Engine::Ref<Engine::Image> internationalRoute, internationalFlag;
    Engine::Ref<Tutorial::TutorialElement> tutorialElement; ///< optional

    Engine::Ref<Data::RouteData> routeData;

    void BeginPlay() override;
    /// Shows the face, listens to its button, draws it.
    virtual void Enable();
    virtual void UpdateDisplay();
    /// The click sound.
    virtual void OnButtonClick();
    /// Hides the face; its click listener stays.
    virtual void Disable();

    void Setup(Engine::Ref<Data::RouteData> data);
    void SetStateActive(bool active);

protected:
    void OnDestroyed() override;
    /// The game mode, taken now when begin-play has not run yet (a button set up in the frame it was spawned).
    System::IUiGame* GameMode();

    System::UiGameRef baseGameMode;

private:
    std::vector<std::uint64_t> listeners;
};

} // namespace Source::Ui::MainMenu
