#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Data/AirlineIconsData.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/RewardType.h"
#include "Source/Ui/MainMenu/ActiveMapDetailsUi.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"
#include "Source/Ui/MainMenu/MainMenuState.h"
#include "Source/Ui/MenuStateChangeEvent.h"
#include "Source/Ui/ResourceUpdater.h"
#include "Source/Ui/Stars/TotalStarsRating.h"

#include <memory>

namespace Source::Ui::MainMenu {

/// The top of the menu frame: airline name and icon, miles, pilot stars, the cash and token counters and the map
/// screen's details bar. Only the bar changes with the screens.
class Header : public Ovreline::Core::Components::ActorComponent {
public:
    std::shared_ptr<Data::AirlineIconsData> icons;
    Engine::Ref<Stars::TotalStarsRating> totalStarsRating;
    Engine::Ref<Engine::Label> milesTravelled, airlineName;
    Engine::Ref<Engine::Image> airlineIcon;
    Engine::Ref<ActiveMapDetailsUi> activeMapDetailsUi;
    Engine::Ref<ResourceUpdater> cashUpdater, tokensUpdater;

    /// The counter a reward of that type flies to; null for anything but cash and tokens.
    Engine::Ref<ResourceUpdater> GetResourceUpdater(Tools::RewardType rewardType) const;

    void BeginPlay() override;
    void LateBeginPlay() override;

    /// The airline's profile over the current screen, without a click.
    void OpenProfile();

protected:
    void OnDestroyed() override;

private:
    void OnMenuStateChange(const MenuStateChangeEvent<MainMenuState>& event);
    void OnAirlineRenamed(const AirlineRenamedEvent& event);
    void OnIconSelected(const AirlineIconSelectedEvent& event);
    void OnIconColorSelected(const AirlineIconColorSelectedEvent& event);
    void WriteAirlineName();
    void WriteAirlineIcon();

    System::UiGameRef gameMode;
    bool subscribed = false;
};

} // namespace Source::Ui::MainMenu
