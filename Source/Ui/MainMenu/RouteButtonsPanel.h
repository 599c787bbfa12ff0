#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Scene/Template.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Data/GameDataEvents.h"
#include "Source/Data/RouteData.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/MainMenu/RouteSelectorButton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Source::Ui::MainMenu {

class FlightPlanSelectorState;

/// The map screen's route list: a button per route of the active city, a line naming the selected route in the
/// direction it is flown, and Next, open only while a route is selected.
class RouteButtonsPanel : public Ovreline::Core::Components::ActorComponent {
public:
    Engine::Ref<Engine::Label> chosenRouteDetailsText;
    /// What the line says while no route is chosen (translated).
    std::string promptText;
    Engine::Ref<Engine::Button> nextButton;
    Engine::Ref<Engine::SceneObject> routeButtonsHolder;
    const Engine::Template* routeSelectorButtonTemplate = nullptr;

    void BeginPlay() override;
    void OnDestroyed() override;

    /// Shows the panel and rebuilds its buttons from scratch, one per route in list order.
    void SetupFlightButtonsPanel(FlightPlanSelectorState& state,
                                 const std::vector<std::shared_ptr<Data::RouteData>>& availableRoutes);
    void UpdateNextButtonActiveStatus();
    void OnRouteSelected(const Data::RouteSelectedEvent& event);
    /// Rings the button of `route`, and only that one, and names it on the line (the prompt without one).
    void ShowChosen(const Engine::Ref<Data::RouteData>& route);
    void OnNextButtonClick();
    void SetFlightButtonsPanelActive(bool active);

    const std::vector<Engine::Ref<RouteSelectorButton>>& InstantiatedRouteButtons() const {
        return instantiatedRouteButtons;
    }

private:
    System::IUiGame* GameMode();

    std::vector<Engine::Ref<RouteSelectorButton>> instantiatedRouteButtons;
    Engine::Ref<FlightPlanSelectorState> flightPlanSelectorState;
    System::UiGameRef baseGameMode;
    std::vector<std::uint64_t> nextListeners;
    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
