#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Object.h"
#include "Engine/Device/Clock.h"
#include "Source/Purchasing/NamedReward.h"
#include "Source/Season/SeasonData.h"

#include <chrono>
#include <memory>
#include <vector>

namespace Tests {

/// A reward that counts its grants and answers as told.
class CountingReward : public Source::Purchasing::NamedReward {
public:
    explicit CountingReward(Source::Tools::RewardType type = Source::Tools::RewardType::Cash, std::int32_t amount = 1,
                            bool grants = true)
        : type(type), grants(grants) {
        rewardedAmount = amount;
    }
    Source::Tools::RewardType RewardType() const override { return type; }
    bool CanGrant(const Source::System::BaseGameMode*, Source::Ui::MainMenu::MainMenuState, bool) const override {
        return grants;
    }
    bool GrantReward(Source::System::BaseGameMode*, Source::Ui::MainMenu::MainMenuState, bool) override {
        ++granted;
        return grants;
    }
    Source::Tools::RewardType type;
    bool grants;
    int granted = 0;
};

/// Freezes the device clock at a local time (the zone's offset 0) for the test's life.
struct FrozenClock {
    explicit FrozenClock(Engine::DateTime localNow) {
        Engine::Clock::SetUtcOffsetForTests(std::chrono::seconds(0));
        Set(localNow);
    }
    ~FrozenClock() { Engine::Clock::ResetForTests(); }
    static void Set(Engine::DateTime localNow) {
        Engine::Clock::SetNowForTests(
            std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::nanoseconds((localNow.Ticks() - Engine::DateTime::UnixEpochTicks) * 100))));
    }
};

inline Engine::DateTime Local(int year, int month, int day, int hour = 0) {
    return Engine::DateTime(year, month, day, hour, 0, 0, Engine::DateTimeKind::Local);
}

/// A season of `levels` levels at 10, 20, ... points, each with a free and a gold counting reward; placed in its
/// grid for the clock's now.
inline std::shared_ptr<Source::Season::SeasonData> MakeSeason(Engine::DateTime gridStart, int days, int pauseHours,
                                                              int levels = 3) {
    auto season = Engine::Object::Create<Source::Season::SeasonData>();
    season->id = "SeasonT";
    season->startDateTime = gridStart;
    season->durationInDays = days;
    season->inBetweenTimeInHours = pauseHours;
    for (int i = 0; i < levels; ++i) {
        Source::Season::Level level;
        level.unlockAmount = 10 * (i + 1);
        level.freeReward = std::make_shared<CountingReward>();
        level.goldReward = std::make_shared<CountingReward>();
        season->seasonLevels.push_back(level);
    }
    season->RestoreSaveData(nullptr);
    return season;
}

} // namespace Tests
