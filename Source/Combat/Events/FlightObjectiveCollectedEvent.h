#pragma once

#include "Ovreline/Tools/Events/Event.h"
#include "Source/Tools/CurrencyType.h"

#include <cstdint>

namespace Source::Combat::Events {

/// An objective was collected. The reward is shown (the cockpit counts it) and scored, never paid.
class FlightObjectiveCollectedEvent : public Ovreline::Tools::Events::Event<FlightObjectiveCollectedEvent> {
public:
    FlightObjectiveCollectedEvent(Tools::CurrencyType currency, std::int32_t amount)
        : rewardCurrencyType(currency), rewardAmount(amount) {}

    Tools::CurrencyType RewardCurrencyType() const { return rewardCurrencyType; }
    std::int32_t RewardAmount() const { return rewardAmount; }

private:
    Tools::CurrencyType rewardCurrencyType;
    std::int32_t rewardAmount;
};

} // namespace Source::Combat::Events
