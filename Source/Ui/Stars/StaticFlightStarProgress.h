#pragma once

#include "Source/Ui/Stars/FlightStarProgress.h"

namespace Source::Ui::Stars {

/// Every star set at once (the route details of the aircraft screen).
class StaticFlightStarProgress : public FlightStarProgress {
protected:
    void ShowStars(int alreadyRewardedStars, int totalRewardedStars, float finalQuality) override {
        (void)finalQuality;
        for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
            SetStarsType(alreadyRewardedStars, totalRewardedStars, i + 1, i);
        }
    }
};

} // namespace Source::Ui::Stars
