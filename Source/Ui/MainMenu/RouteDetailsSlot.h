#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Source/Data/RouteDirection.h"
#include "Source/Ui/Stars/FlightStarProgress.h"

#include <memory>
#include <string>
#include <vector>

namespace Source::Ui::MainMenu {

/// The hangar's panel of the selected route: where it leads, how long it is, what it pays and the stars held.
class RouteDetailsSlot : public Ovreline::Core::Components::ActorComponent {
public:
    Engine::Ref<Engine::Image> destinationTextBgImage;
    Engine::Ref<Engine::Label> destinationName, routeLength, cashReward;
    Engine::Ref<Engine::SceneObject> routeLengthDetails, starProgressBg;
    Engine::Ref<Stars::FlightStarProgress> flightStarProgress;
    Engine::Ref<Engine::SceneObject> routeCashReward, internationalRouteIcon;
    Engine::Color activeColor, inactiveColor;
    std::string missingRouteMessage = "Please Choose Route To Proceed";
    /// The stars of `flightStarProgress` when the template could not make it an actor of the world (it lies
    /// inside another actor's template): begin-play then spawns it on `starProgressBg` with these stars.
    std::vector<Engine::Ref<Stars::FlightStar>> routeStars;

    void BeginPlay() override;

    /// Without a direction: the missing-route message in the inactive colour, the rows hidden and the numbers
    /// left as they were.
    void SetupRouteDetails(const std::shared_ptr<Data::RouteDirection>& routeDirection);
};

} // namespace Source::Ui::MainMenu
