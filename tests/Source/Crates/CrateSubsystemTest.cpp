/*
 * Runs CrateSubsystem through a table of cases on a set clock and checks the free-crate stock, the
 * two events and the time left after the load and after each step. A case writes its saved stock
 * and date into a fresh view, calls Start, then replays its steps in order, so a step's expected
 * numbers build on the steps before it. The event counters are attached before Start, which makes
 * crates granted while loading count as well. At the end the view must hold the same stock and
 * date as the subsystem.
 */
#include "Source/Crates/CrateSubsystem.h"

#include "Engine/Device/Clock.h"
#include "Source/Crates/FreeCrateEvents.h"
#include "Source/Saves/Data/SaveDataV3.h"
#include "tests/Support/LogCapture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using Source::Crates::CrateSubsystem;
using std::chrono::hours;
using std::chrono::minutes;

namespace {

/// Counts the events of one class while alive.
template <class E>
struct EventCount {
    EventCount() { E::Register(*this, &EventCount::On); }
    ~EventCount() { E::Unregister(*this, &EventCount::On); }
    // A copy would never have registered itself, yet its destructor would unregister, and the
    // count would be split over two objects.
    EventCount(const EventCount&) = delete;
    EventCount& operator=(const EventCount&) = delete;
    void On(const E&) { ++count; }
    int count = 0;
};

/// A view that counts the writes of the free-crate stock.
class CountingView : public Source::Saves::Data::SaveDataV3 {
public:
    // Still stores the value through the base class. Writes made while a case is set up are
    // counted too, so a check must compare with a count taken just before the act.
    void SetAvailableFreeCrates(std::int32_t value) override {
        ++stockWrites;
        SaveDataV3::SetAvailableFreeCrates(value);
    }
    int stockWrites = 0;
};

// Keeps the sign: a negative length gives a negative span, which places a saved date in the
// future.
Engine::TimeSpan Span(minutes length) {
    return Engine::TimeSpan(length.count() * Engine::TimeSpan::TicksPerMinute);
}

// Tick and Fill both end in TryGenerate; Fill first moves the generation date to the earliest one,
// so the whole stock is due at a single check.
enum class Act { Tick, Claim, ClaimRefused, Fill };

/// The clock moves on by `after`, the act runs, then the stock, the events so far and the time left are checked.
struct Step {
    minutes after;
    Act act;
    int stock;
    // Both event numbers are totals since before Start, not per step.
    int available;
    int claimed;
    // Left empty, the time left is not checked.
    std::optional<minutes> left = std::nullopt;
};

struct Case {
    const char* name;
    bool firstTimePlayer;
    std::optional<int> savedStock; ///< none: no tag
    // Age of the saved date at the load; negative means a date still ahead, none means no date is
    // written.
    std::optional<minutes> savedAgo;
    int stockAtStart;
    int availableAtStart;
    std::optional<minutes> leftAtStart;
    std::vector<Step> steps;
};

// Maximum 3, a 4-hour period.
TEST(CrateSubsystem, FreeCratesGrowOnePerPeriodUpToTheMaximumOnTheLocalClock) {
    // Only whole periods yield crates: 9 h / 4 h gives 2, announced by one event. The generating
    // check leaves the date alone, so the time left then reads 4 - 9 = -5 h, and the check after
    // it restarts the period at 4 h. The 3 h 59 m case shows the same: the crate arrives with 0
    // left, and a second Tick at the same moment brings 4 h. A claim from a full stock starts the
    // period itself, hence 1 minute left after 3 h 59 m.
    const std::vector<Case> cases = {
        {"3/3, one taken: the period starts then and one crate comes back after 4 h",
         false,
         3,
         hours(30),
         3,
         0,
         std::nullopt,
         {{minutes(0), Act::Claim, 2, 0, 1},
          {hours(3) + minutes(59), Act::Tick, 2, 0, 1, minutes(1)},
          {minutes(1), Act::Tick, 3, 1, 1},
          {hours(8), Act::Tick, 3, 1, 1}}},
        {"0/3 and 9 h away: 2 crates, the extra hour dropped",
         false,
         0,
         hours(9),
         2,
         1,
         -hours(5),
         {{minutes(0), Act::Tick, 2, 1, 0, hours(4)}}},
        {"1/3 and 10 periods away: full, not more", false, 1, hours(40), 3, 1, std::nullopt, {}},
        {"3 h 59 m into the period: nothing yet",
         false,
         0,
         hours(3) + minutes(59),
         0,
         0,
         minutes(1),
         {{minutes(1), Act::Tick, 1, 1, 0, minutes(0)}, {minutes(0), Act::Tick, 1, 1, 0, hours(4)}}},
        {"a new player starts full, with no period running",
         true,
         std::nullopt,
         std::nullopt,
         3,
         0,
         std::nullopt,
         {{hours(100), Act::Tick, 3, 0, 0}}},
        {"no tags: an empty stock whose period starts at the load",
         false,
         std::nullopt,
         std::nullopt,
         0,
         0,
         hours(4),
         {{hours(4), Act::Tick, 1, 1, 0}}},
        {"the clock set back: nothing, and more than a period left",
         false,
         0,
         -hours(2),
         0,
         0,
         hours(6),
         {{hours(1), Act::Tick, 0, 0, 0, hours(5)}}},
        {"the earliest date: full at the next check",
         false,
         0,
         minutes(0),
         0,
         0,
         hours(4),
         {{minutes(0), Act::Fill, 3, 1, 0}}},
        {"a claim at 0 is refused", false, 0, minutes(0), 0, 0, hours(4), {{minutes(5), Act::ClaimRefused, 0, 0, 0}}},
    };
    const auto start = std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + hours(12);
    Engine::Clock::SetUtcOffsetForTests(std::chrono::seconds(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The steps of the previous case moved the clock, so it goes back to the start before any
        // saved date is derived from Now.
        Engine::Clock::SetNowForTests(start);
        auto view = std::make_shared<CountingView>();
        if (c.savedStock) {
            view->SetAvailableFreeCrates(*c.savedStock);
        }
        if (c.savedAgo) {
            view->SetDateOfFreeCrateGeneration(Engine::DateTime::Now() - Span(*c.savedAgo));
        }
        const auto crates = Engine::Object::Create<CrateSubsystem>();
        EventCount<Source::Crates::FreeCrateAvailableEvent> available;
        EventCount<Source::Crates::FreeCrateClaimedEvent> claimed;
        crates->Start(view, c.firstTimePlayer);
        EXPECT_EQ(crates->CurrentFreeCrateAmount(), c.stockAtStart);
        EXPECT_EQ(available.count, c.availableAtStart);
        if (c.leftAtStart) {
            EXPECT_EQ(crates->TimeLeftUntilGeneration(), Span(*c.leftAtStart));
        }
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            Engine::Clock::AdvanceForTests(step.after);
            // Taken after the clock moves and before the act, so a refused claim can be shown to
            // write nothing.
            const int writes = view->stockWrites;
            Tests::LogCapture log;
            switch (step.act) {
            case Act::Tick:
                crates->TryGenerate();
                break;
            case Act::Claim:
                EXPECT_TRUE(crates->ClaimFreeCrate());
                EXPECT_EQ(crates->LastDateOfFreeCrateGeneration(), Engine::DateTime::Now());
                break;
            case Act::ClaimRefused:
                EXPECT_FALSE(crates->ClaimFreeCrate());
                EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "none in stock"));
                EXPECT_EQ(view->stockWrites, writes);
                break;
            case Act::Fill:
                crates->SetGenerationTimer(Engine::DateTime::MinValue());
                crates->TryGenerate();
                break;
            }
            EXPECT_EQ(crates->CurrentFreeCrateAmount(), step.stock);
            EXPECT_EQ(available.count, step.available);
            EXPECT_EQ(claimed.count, step.claimed);
            if (step.left) {
                EXPECT_EQ(crates->TimeLeftUntilGeneration(), Span(*step.left));
            }
        }
        // The view holds the stock and its date at every moment.
        EXPECT_EQ(view->AvailableFreeCrates(), crates->CurrentFreeCrateAmount());
        EXPECT_EQ(view->DateOfFreeCrateGeneration(), crates->LastDateOfFreeCrateGeneration());
    }
    // The set time would otherwise stay in force for later tests. The checks above are all EXPECT,
    // so a failed one still reaches this line.
    Engine::Clock::ResetForTests();
}

} // namespace
