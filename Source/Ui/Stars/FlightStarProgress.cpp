/*
 * Decides whether the selected route's stars are shown and which look each takes, leaving the pace
 * to the derived class's ShowStars. ShowRewardedStars toggles the object, clears the stars and
 * hands on a total and a quality share; the derived class then calls SetStarsType star by star.
 * The route is read afresh on each call through the game mode that BeginPlay caches, so before
 * BeginPlay nothing can show.
 */
#include "Source/Ui/Stars/FlightStarProgress.h"

#include "Ovreline/Core/World.h"
#include "Source/Data/MapManager.h"
#include "Source/System/IUiGame.h"

#include <cmath>

namespace Source::Ui::Stars {

void FlightStarProgress::BeginPlay() {
    Actor::BeginPlay();
    if (auto world = GetWorld()) {
        gameMode = System::UiGameRef(world->GetGameMode());
    }
}

Engine::Ref<Data::RouteData> FlightStarProgress::Route() const {
    if (!gameMode || !gameMode->MapManager()) {
        return {};
    }
    return gameMode->MapManager()->SelectedRoute();
}

bool FlightStarProgress::CanShow() const {
    auto route = Route();
    return route && !route->IsInternationalRoute();
}

const std::vector<Data::FlightQualityStar>& FlightStarProgress::Thresholds() const {
    // The function returns a reference, so the empty fallback has to outlive the call.
    static const std::vector<Data::FlightQualityStar> none;
    auto route = Route();
    return route ? route->StarRewards() : none;
}

void FlightStarProgress::ShowRewardedStars(int alreadyRewardedStars, int newlyRewardedStars, float quality) {
    const bool show = CanShow();
    GetSceneObject().SetActive(show);
    if (!show) {
        return;
    }
    for (const auto& star : stars) {
        if (star) {
            star->Disable();
        }
    }
    // One star held and one new pass as 1 and 2; a quality of 75 passes as 0.75.
    ShowStars(alreadyRewardedStars, alreadyRewardedStars + newlyRewardedStars, quality / 100);
}

void FlightStarProgress::SetStarsType(int already, int total, int currentStar, int idx) {
    const auto& thresholds = Thresholds();
    if (idx < 0 || idx >= static_cast<int>(thresholds.size()) || idx >= static_cast<int>(stars.size()) ||
        !stars[static_cast<std::size_t>(idx)]) {
        return;
    }
    FlightStar& star = *stars[static_cast<std::size_t>(idx)];
    // Half to even, the default rounding mode: a threshold of 62.5 reads 62.
    star.SetupStarLabel(static_cast<int>(std::lrint(thresholds[static_cast<std::size_t>(idx)].minFlightQuality)));
    // With 1 held and 2 in total, star 1 is dull, star 2 shiny and star 3 empty. Held stars are
    // tested first because they also lie within the total.
    if (already >= currentStar) {
        star.SetDull();
    } else if (currentStar <= total) {
        star.SetShiny();
    } else {
        star.SetEmpty();
    }
}

} // namespace Source::Ui::Stars
