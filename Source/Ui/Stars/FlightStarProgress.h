#pragma once

#include "Engine/Core/Ref.h"
#include "Ovreline/Core/Actor.h"
#include "Source/Data/RouteData.h"
#include "Source/System/IUiGame.h"
#include "Source/Ui/Stars/FlightStar.h"

#include <vector>

namespace Source::Ui::Stars {

/// One star per threshold of the selected route: star i stands for threshold i. Hidden for international routes
/// and when no route is selected.
class FlightStarProgress : public Ovreline::Core::Actor {
public:
    std::vector<Engine::Ref<FlightStar>> stars;

    void BeginPlay() override;

    /// The selected route; empty without one.
    Engine::Ref<Data::RouteData> Route() const;
    const std::vector<Engine::Ref<FlightStar>>& Stars() const { return stars; }
    bool CanShow() const;

    /// `quality` in percent. Shows the display exactly when CanShow, every star disabled until the sweep or loop
    /// sets it.
    void ShowRewardedStars(int alreadyRewardedStars, int newlyRewardedStars, float quality);

protected:
    /// `finalQuality` 0..1.
    virtual void ShowStars(int alreadyRewardedStars, int totalRewardedStars, float finalQuality) = 0;
    /// Star `idx` labelled with its threshold and shown dull, shiny or empty as `currentStar` stands to the stars
    /// held before and after; indexes without a threshold or a star are skipped.
    void SetStarsType(int already, int total, int currentStar, int idx);
    /// The route's thresholds; empty without a route.
    const std::vector<Data::FlightQualityStar>& Thresholds() const;

    System::UiGameRef gameMode;
};

} // namespace Source::Ui::Stars
