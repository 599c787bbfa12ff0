#pragma once

#include "Source/Ui/PostFlight/TransportBriefingPanel.h"

namespace Source::Ui::PostFlight {

/// The briefing of a free flight: the score line shows the fuel left, and no cash is offered to double.
class FreeFlightBriefingPanel : public TransportBriefingPanel {
public:
    void DoDebriefing(std::int32_t totalRouteCashReward, std::int32_t previousPbStars, std::int32_t starsReward,
                      bool landingReward, const Tasks::DailyTaskResults& dailyTaskResults) override;
};

/// The briefing of a landing challenge: the score line shows the score out of 10.
class LandingChallengeBriefingPanel : public TransportBriefingPanel {
public:
    void DoDebriefing(std::int32_t totalRouteCashReward, std::int32_t previousPbStars, std::int32_t starsReward,
                      bool landingReward, const Tasks::DailyTaskResults& dailyTaskResults) override;
};

} // namespace Source::Ui::PostFlight
