#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Loop/Routine.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Source/Ui/Stars/FlightStarProgress.h"

namespace Source::Ui::Stars {

/// The briefing's stars: a bar grows with an ease-in towards the flight's quality and each star appears at its
/// threshold's place along the bar, in its look, when the sweep reaches it. The sweep ends on its final frame, so a
/// short one that skipped an index still shows every star.
class AnimatedFlightStarProgress : public FlightStarProgress {
public:
    Engine::Ref<Engine::RectTransform> container;
    /// Game seconds.
    float animationTime = 1.2f;
    Engine::Ref<Engine::Image> progressBarImage;

    void BeginPlay() override;
    /// Star `idx` placed along the container at its threshold.
    void MoveStar(int idx);

protected:
    void ShowStars(int alreadyRewardedStars, int totalRewardedStars, float finalQuality) override;

private:
    Engine::Routine AnimateProgression(int already, int total, float finalQuality);
};

} // namespace Source::Ui::Stars
