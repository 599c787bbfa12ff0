/*
 * Plays the star display as a coroutine: each frame an eased 0..1 value gives a star index and a
 * bar fill, and on a new index the base class styles that star before it is moved to its
 * threshold's share of the container width. After the timed loop a second pass sets the stars and
 * the fill again from their final values, so the end state does not depend on frame timing.
 */
#include "Source/Ui/Stars/AnimatedFlightStarProgress.h"

#include "Ovreline/Tools/Interpolator.h"

#include <algorithm>
#include <cmath>

namespace Source::Ui::Stars {

void AnimatedFlightStarProgress::BeginPlay() {
    FlightStarProgress::BeginPlay();
    if (progressBarImage) {
        progressBarImage->SetFillMethod(Engine::FillMethod::Horizontal);
    }
}

void AnimatedFlightStarProgress::ShowStars(int alreadyRewardedStars, int totalRewardedStars, float finalQuality) {
    StartRoutine(AnimateProgression(alreadyRewardedStars, totalRewardedStars, finalQuality));
}

void AnimatedFlightStarProgress::MoveStar(int idx) {
    const auto& thresholds = Thresholds();
    if (idx < 0 || idx >= static_cast<int>(thresholds.size()) || idx >= static_cast<int>(stars.size()) ||
        !stars[static_cast<std::size_t>(idx)] || !container) {
        return;
    }
    FlightStar& star = *stars[static_cast<std::size_t>(idx)];
    // A threshold of 62 on a container 400 wide gives x = 248; thresholds outside 0..100 land on
    // an end of the bar.
    const float share = std::clamp(thresholds[static_cast<std::size_t>(idx)].minFlightQuality / 100, 0.0f, 1.0f);
    star.SetAnchoredPosition({container->GetSize().x * share, star.AnchoredPosition().y});
}

Engine::Routine AnimatedFlightStarProgress::AnimateProgression(int already, int total, float finalQuality) {
    Ovreline::Tools::Interpolator interpolator(animationTime);
    interpolator.StartFade01(true);
    int lastIndex = -1;
    const int count = static_cast<int>(stars.size());
    while (!interpolator.IsDone()) {
        const float a = std::clamp(interpolator.SampleEaseIn(), 0.0f, 1.0f);
        // Rounds to the nearest index: with three stars, a = 0.3 gives 0.6 and so already star 1.
        const int idx = static_cast<int>(std::lrint(a * static_cast<float>(count - 1)));
        // An index lasts for several frames; acting only on a change keeps the star's feedback
        // from being called on each of them.
        if (idx != lastIndex) {
            SetStarsType(already, total, idx + 1, idx);
            MoveStar(idx);
            lastIndex = idx;
        }
        if (progressBarImage) {
            progressBarImage->SetFillAmount(std::clamp(a * finalQuality, 0.0f, 1.0f));
        }
        co_await Engine::WaitForNextFrame{};
    }
    for (int i = 0; i < count; ++i) {
        SetStarsType(already, total, i + 1, i);
        MoveStar(i);
    }
    if (progressBarImage) {
        progressBarImage->SetFillAmount(std::clamp(finalQuality, 0.0f, 1.0f));
    }
}

} // namespace Source::Ui::Stars
