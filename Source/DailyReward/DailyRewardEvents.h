#pragma once

#include "Engine/Core/TimeSpan.h"
#include "Ovreline/Tools/Events/Event.h"

namespace Source::DailyReward {

/// Each tick of the daily gift's clock: the time left until the next gift city.
class DailyRewardClockTickEvent : public Ovreline::Tools::Events::Event<DailyRewardClockTickEvent> {
public:
    explicit DailyRewardClockTickEvent(Engine::TimeSpan left) : timeLeftUntilNext(left) {}
    Engine::TimeSpan TimeLeftUntilNext() const { return timeLeftUntilNext; }

private:
    Engine::TimeSpan timeLeftUntilNext;
};

/// A new gift city was drawn.
class DailyRewardCityGeneratedEvent : public Ovreline::Tools::Events::Event<DailyRewardCityGeneratedEvent> {};

/// The gift was claimed.
class DailyRewardClaimedEvent : public Ovreline::Tools::Events::Event<DailyRewardClaimedEvent> {};

} // namespace Source::DailyReward
