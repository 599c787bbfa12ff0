/*
 * Checks that a date passes through JSON as one packed 64-bit number with its kind intact, and
 * that bad input throws.
 */
#include "Source/Tools/SerializedDateTime.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Device/Clock.h"

#include <gtest/gtest.h>

using Engine::DateTime;
using Engine::DateTimeKind;
using Source::Tools::SerializedDateTime;
using namespace std::chrono_literals;

TEST(SerializedDateTime, StoresThePackedFormAndReadsItBack) {
    // Pins the UTC offset to two hours so a local date packs alike on every machine; the
    // destructor resets the clock even when the test leaves early.
    struct ZoneForTest {
        ZoneForTest() { Engine::Clock::SetUtcOffsetForTests(2h); }
        ~ZoneForTest() { Engine::Clock::ResetForTests(); }
    } zone;
    SerializedDateTime start = DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Local);
    nlohmann::json json = start;
    EXPECT_EQ(json.at("binaryDateTime").get<std::int64_t>(), start.dateTime.ToBinary());

    auto back = json.get<SerializedDateTime>();
    DateTime value = back;
    EXPECT_EQ(value, DateTime(2024, 3, 1));
    // The date compared above was made without a kind, so the kind needs its own check.
    EXPECT_EQ(value.Kind(), DateTimeKind::Local);
}

TEST(SerializedDateTime, StoredFormThatNamesNoDateIsRefused) {
    nlohmann::json json{{"binaryDateTime", DateTime::MaxTicks + 1}};
    EXPECT_THROW(json.get<SerializedDateTime>(), Engine::EngineError);
    EXPECT_THROW(nlohmann::json::object().get<SerializedDateTime>(), nlohmann::json::exception);
}
