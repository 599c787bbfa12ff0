/*
 * Fills the hangar's route panel from two sources: the direction passed in decides which city is
 * named and whether the rows show, while length, reward and stars come from the map manager's
 * selected route. Where the star progress has to be spawned, BeginPlay must run before
 * SetupRouteDetails, or the star row stays hidden.
 */
#include "Source/Ui/MainMenu/RouteDetailsSlot.h"

#include "Engine/Core/Format.h"
#include "Engine/Localisation/TranslationService.h"
#include "Ovreline/Core/World.h"
#include "Source/Data/MapManager.h"
#include "Source/System/IUiGame.h"
#include "Source/Tools/NumberToStringCache.h"
#include "Source/Ui/Stars/StaticFlightStarProgress.h"

namespace Source::Ui::MainMenu {

void RouteDetailsSlot::BeginPlay() {
    ActorComponent::BeginPlay();
    auto world = GetWorld();
    // A star progress that is already assigned is kept; one is spawned only when the field is
    // empty.
    if (!flightStarProgress && starProgressBg && world) {
        auto progress = world->SpawnActorOn<Stars::StaticFlightStarProgress>(starProgressBg);
        progress->stars = routeStars;
        flightStarProgress = progress;
    }
}

void RouteDetailsSlot::SetupRouteDetails(const std::shared_ptr<Data::RouteDirection>& routeDirection) {
    const bool given = routeDirection != nullptr;
    Engine::Ref<Data::RouteData> route;
    if (auto world = GetWorld()) {
        if (auto mode = System::UiGameRef(world->GetGameMode()); mode && mode->MapManager()) {
            route = mode->MapManager()->SelectedRoute();
        }
    }
    for (const auto* row : {&routeLengthDetails, &routeCashReward}) {
        if (*row) {
            (*row)->SetActive(given);
        }
    }
    if (starProgressBg) {
        starProgressBg->SetActive(given && flightStarProgress && flightStarProgress->CanShow());
    }
    if (internationalRouteIcon) {
        internationalRouteIcon->SetActive(given && route && route->IsInternationalRoute());
    }
    const auto& translations = Engine::TranslationService::Instance();
    if (destinationName) {
        // The conditional's result is held by the const reference until the end of this block. A
        // direction without an arrival city falls back to the same message as no direction at all.
        const auto& arrival = given ? routeDirection->ArrivalCity() : nullptr;
        destinationName->SetText(arrival ? arrival->CityName() : translations.GetTranslation(missingRouteMessage));
    }
    if (destinationTextBgImage) {
        destinationTextBgImage->SetColor(given ? activeColor : inactiveColor);
    }
    // A direction can come while no route is selected. The destination is then drawn, but the
    // numbers keep their former text.
    if (!given || !route) {
        return;
    }
    if (routeLength) {
        routeLength->SetText(Engine::Format(translations.GetTranslation("MILES TRIP"),
                                            *Tools::NumberToStringCache::GetFor(route->RouteLength())));
    }
    if (cashReward) {
        // A reward of 250 reads as +250.
        cashReward->SetText(Engine::Format("+{0}", route->CashReward()));
    }
    if (flightStarProgress) {
        flightStarProgress->ShowRewardedStars(route->AcquiredQualityStars(), 0,
                                              route->SaveStatus()->personalBestQuality);
    }
}

} // namespace Source::Ui::MainMenu
