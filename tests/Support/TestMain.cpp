#include "Engine/Core/Random.h"
#include "Engine/Device/Clock.h"
#include "tests/Support/ErrorLogGuard.h"
#include "tests/Support/TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

namespace {

// A test that fails on one draw of the shared generator in many must be replayable: the seed it ran on is told
// with the failure, and SKYVORA_TEST_SEED gives it again.
std::uint32_t ChooseSeed() {
    if (const char* given = std::getenv("SKYVORA_TEST_SEED"); given != nullptr && *given != '\0') {
        return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
    }
    return std::random_device{}();
}

class SeedTeller : public testing::EmptyTestEventListener {
public:
    explicit SeedTeller(std::uint32_t seed) : seed(seed) {}

private:
    void OnTestEnd(const testing::TestInfo& test) override {
        if (test.result()->Failed()) {
            std::cout << "random seed " << seed << " (SKYVORA_TEST_SEED=" << seed << " replays it)\n";
        }
    }
    std::uint32_t seed;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::uint32_t seed = ChooseSeed();
    Engine::Random::Seed(seed);
    // The suite run as on another day (a season's last, a year's end, a minute before midnight): a test that reads
    // the device's clock without setting it shows there.
    if (const char* day = std::getenv("SKYVORA_TEST_CLOCK"); day != nullptr && *day != '\0') {
        const auto start = Engine::Clock::ParseLocal(day);
        if (!start) {
            std::cerr << "SKYVORA_TEST_CLOCK: \"" << day << "\" is not YYYY-MM-DDTHH:MM\n";
            return 2;
        }
        Engine::Clock::StartRunAt(*start);
    }
    // The default data folder is this process's own: a test without a folder of its own then neither reads what
    // tests running beside it wrote nor writes into the player's.
    const Tests::TempDir dataHome;
    setenv("XDG_DATA_HOME", dataHome.Path().c_str(), 1);
    testing::UnitTest::GetInstance()->listeners().Append(new SeedTeller(seed));
    Tests::ErrorLogGuard::Install();
    return RUN_ALL_TESTS();
}
