/*
 * Checks what reaches the rumble motors when something vibrates. Each test builds a Fresh, which
 * collects the rumbles in its motor list, then moves time on by hand through Haptics::Update, so
 * nothing waits for real time. The Haptics state is static and outlives a test, so Fresh resets it
 * both before and after.
 */
#include "Engine/Device/Haptics.h"

#include <gtest/gtest.h>

using Engine::HapticClip;
using Engine::HapticPreset;
using Engine::Haptics;

namespace {

struct Fresh {
    std::vector<Haptics::Rumble> motor;
    Fresh() {
        Haptics::SetEnabled(true);
        Haptics::Stop();
        Haptics::ClearHistory();
        // Set after Stop, so a rumble sent by the reset is not counted. The lambda holds this, so
        // the destructor detaches it before motor is destroyed.
        Haptics::SetMotor([this](const Haptics::Rumble& r) { motor.push_back(r); });
    }
    ~Fresh() {
        Haptics::SetMotor(nullptr);
        Haptics::SetEnabled(true);
        Haptics::Stop();
        Haptics::ClearHistory();
    }
};

} // namespace

TEST(Haptics, AConstantVibrationRumblesTheMotorsForItsTime) {
    Fresh fresh;
    Haptics::PlayConstant(0.5f, 0, 1); // the crash's
    ASSERT_EQ(fresh.motor.size(), 1u);
    EXPECT_FLOAT_EQ(fresh.motor[0].low, 0.5f) << "frequency 0 is all low motor";
    EXPECT_FLOAT_EQ(fresh.motor[0].high, 0);
    EXPECT_FLOAT_EQ(fresh.motor[0].seconds, 1);
    Haptics::Update(0.5f);
    EXPECT_TRUE(Haptics::IsPlaying());
    Haptics::Update(0.6f);
    EXPECT_FALSE(Haptics::IsPlaying());
    EXPECT_EQ(Haptics::History().size(), 1u) << "recorded as well as played";
}

TEST(Haptics, ClipsPlayStepByStepAtTheirOutputLevel) {
    Fresh fresh;
    // A step is strength, share of the high motor and seconds. At level 0.5 the first has 1 * 0.5
    // = 0.5 to give: 0.375 low and 0.125 high. The step of -3 seconds adds nothing to the length,
    // 0.1 + 0.05 + 0.2.
    HapticClip clip{{{1, 0.25f, 0.1f}, {0, 0, 0.05f}, {0.5f, 1, 0.2f}, {1, 1, -3}}};
    EXPECT_FLOAT_EQ(clip.LengthSeconds(), 0.35f);
    Haptics::PlayClip(clip, 0.5f);
    // 0.12 s is past the first step's end at 0.1, and 0.17 s in total is past the pause's end at
    // 0.15.
    Haptics::Update(0.12f);
    Haptics::Update(0.05f);
    ASSERT_EQ(fresh.motor.size(), 3u) << "a step of no time is left out";
    EXPECT_FLOAT_EQ(fresh.motor[0].low, 0.375f);
    EXPECT_FLOAT_EQ(fresh.motor[0].high, 0.125f);
    EXPECT_FLOAT_EQ(fresh.motor[1].low + fresh.motor[1].high, 0) << "the pause";
    EXPECT_FLOAT_EQ(fresh.motor[2].high, 0.25f);
    EXPECT_FLOAT_EQ(fresh.motor[2].seconds, 0.2f);

    Haptics::PlayPreset(HapticPreset::Selection);
    EXPECT_EQ(fresh.motor.size(), 4u) << "a new vibration replaces the one playing";
    Haptics::Stop();
    EXPECT_FLOAT_EQ(fresh.motor.back().seconds, 0) << "stopped at once";
    EXPECT_FALSE(Haptics::IsPlaying());
    for (HapticPreset preset :
         {HapticPreset::Selection, HapticPreset::LightImpact, HapticPreset::MediumImpact, HapticPreset::HeavyImpact,
          HapticPreset::Success, HapticPreset::Warning, HapticPreset::Failure}) {
        EXPECT_GT(HapticClip::Preset(preset).LengthSeconds(), 0);
    }
}

TEST(Haptics, SwitchedOffItPlaysNothing) {
    Fresh fresh;
    Haptics::PlayConstant(1, 0.5f, 2);
    Haptics::SetEnabled(false);
    EXPECT_FALSE(Haptics::IsPlaying()) << "switching off stops what plays";
    // Counted after switching off, so a stop sent to the motor by that does not blur the
    // comparison.
    const std::size_t before = fresh.motor.size();
    Haptics::PlayPreset(HapticPreset::HeavyImpact);
    Haptics::PlayConstant(1, 0, 1);
    EXPECT_EQ(fresh.motor.size(), before);
    Haptics::SetEnabled(true);
    Haptics::PlayPreset(HapticPreset::HeavyImpact);
    EXPECT_EQ(fresh.motor.size(), before + 1);
}
