/*
 * Checks how the economy handler changes, announces, saves and restores the amounts of its
 * currencies. The first test runs a table of operations on one handler, so each step starts from
 * the amounts the earlier steps left. A recorder notes each event together with the amount held at
 * that moment, which shows that the handler stores the new total before it publishes it. The
 * second test sends changed amounts through a save file and reads them into another handler.
 */
#include "Source/System/EconomyHandler.h"

#include "Ovreline/Core/Exceptions/GameException.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "tests/Ovreline/Support/EventRecorder.h"
#include "tests/Source/Saves/SaveFixtures.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDataFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using Source::System::EconomyHandler;
using Source::System::ResourceUpdateActionType;
using Source::System::UpdateResourceEvent;
using Source::Tools::CurrencyType;
using Action = ResourceUpdateActionType;

namespace {

// The handler keeps using this object after construction: the table flips the flag between steps,
// and the next addition follows it. It is declared before the handler so that it outlives it.
struct Shop final : Source::System::IDoubleCashBonus {
    bool HasDoubleCash() const override { return doubleCash; }
    bool doubleCash = false;
};

/// What a subscriber saw: the event and the amount the handler held when it came.
struct Seen {
    std::int32_t amount;
    CurrencyType type;
    Action action;
    bool forced;
    // Equal to amount when the handler stores first and publishes second. Publishing first would
    // give 600 here and 800 in amount for the first step of the table.
    std::int32_t heldThen;
    bool operator==(const Seen&) const = default;
};

/// Every UpdateResourceEvent of `economy`, with the amount it held right then.
struct Announcements {
    // The callback holds this object by address and the handler by reference, so the handler has
    // to be declared first and this object must stay where it was built.
    explicit Announcements(const EconomyHandler& economy)
        : recorder([this, &economy](const UpdateResourceEvent& event) {
              seen.push_back({event.ResourceAmount(), event.Type(), event.ResourceUpdatedType(), event.Forced(),
                              economy.GetAmount(event.Type())});
          }) {}
    // Declared before the recorder, so the list exists before the first event can arrive and is
    // destroyed only after the recorder is gone.
    std::vector<Seen> seen;
    Tests::EventRecorder<UpdateResourceEvent> recorder;
};

} // namespace

TEST(EconomyHandler, EveryChangeIsHeldAndThenPublishedWithTheNewTotal) {
    Shop shop;
    EconomyHandler economy(shop);
    Announcements announced(economy);
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    struct Step {
        const char* name;
        std::function<std::int32_t()> run; // the operation's result (a count or a flag)
        std::int32_t result;
        CurrencyType type;
        std::int32_t held;
        // Empty means that the step must publish nothing at all.
        std::optional<Seen> event;
    };
    // The order matters, because the held amounts are running totals. Cash starts at 600 and goes
    // 800, 900, 1000, 0 and -30, while tokens start at 50, reach 150 and then stop at the limit.
    const Step steps[] = {
        {"cash with the bonus owned is doubled",
         [&] {
             // Stays on for the next two steps, so tokens and an addition that does not ask for
             // the bonus are both tried while the bonus is owned.
             shop.doubleCash = true;
             return economy.AddResource(100, CurrencyType::Cash, true, false);
         },
         200, CurrencyType::Cash, 800, Seen{800, CurrencyType::Cash, Action::Add, false, 800}},
        {"the bonus is for cash only", [&] { return economy.AddResource(100, CurrencyType::Tokens, true, false); }, 100,
         CurrencyType::Tokens, 150, Seen{150, CurrencyType::Tokens, Action::Add, false, 150}},
        {"not asked for the bonus, forced", [&] { return economy.AddResource(100, CurrencyType::Cash, false, true); },
         100, CurrencyType::Cash, 900, Seen{900, CurrencyType::Cash, Action::Add, true, 900}},
        {"asked for the bonus without owning it",
         [&] {
             // From here on the request alone must not double: 100 asked for pays 100.
             shop.doubleCash = false;
             return economy.AddResource(100, CurrencyType::Cash, true, false);
         },
         100, CurrencyType::Cash, 1000, Seen{1000, CurrencyType::Cash, Action::Add, false, 1000}},
        {"exactly the amount held is enough", [&] { return int{economy.HasResource(1000, CurrencyType::Cash)}; }, 1,
         CurrencyType::Cash, 1000, std::nullopt},
        {"a unit more is not", [&] { return int{economy.HasResource(1001, CurrencyType::Cash)}; }, 0,
         CurrencyType::Cash, 1000, std::nullopt},
        {"a removal short of money changes nothing",
         [&] { return int{economy.TryRemoveResource(1001, CurrencyType::Cash)}; }, 0, CurrencyType::Cash, 1000,
         std::nullopt},
        {"a removal of all that is held", [&] { return int{economy.TryRemoveResource(1000, CurrencyType::Cash)}; }, 1,
         CurrencyType::Cash, 0, Seen{0, CurrencyType::Cash, Action::Remove, false, 0}},
        {"removing without a check may go below zero",
         [&] {
             economy.RemoveResource(30, CurrencyType::Cash);
             return 0;
         },
         0, CurrencyType::Cash, -30, Seen{-30, CurrencyType::Cash, Action::Remove, false, -30}},
        {"adding nothing is announced", [&] { return economy.AddResource(0, CurrencyType::Seasonal, true, false); }, 0,
         CurrencyType::Seasonal, 0, Seen{0, CurrencyType::Seasonal, Action::Add, false, 0}},
        {"setting the amount held is announced",
         [&] {
             economy.SetResource(0, CurrencyType::Seasonal);
             return 0;
         },
         0, CurrencyType::Seasonal, 0, Seen{0, CurrencyType::Seasonal, Action::Set, false, 0}},
        {"set",
         [&] {
             economy.SetResource(7, CurrencyType::CollectionPower);
             return 0;
         },
         0, CurrencyType::CollectionPower, 7, Seen{7, CurrencyType::CollectionPower, Action::Set, false, 7}},
        {"an amount stops at the 32-bit limit",
         [&] { return economy.AddResource(Max, CurrencyType::Tokens, false, false); }, Max - 150, CurrencyType::Tokens,
         Max, Seen{Max, CurrencyType::Tokens, Action::Add, false, Max}},
    };
    // Spans the whole table, because the warning count after the loop is a total over all steps.
    Tests::LogCapture log;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Leaves only the events of the current step in the list, so the comparison below also
        // catches a second or a stray event.
        announced.seen.clear();
        // The operation has to run before the two checks below, which look at what it left behind.
        EXPECT_EQ(step.run(), step.result);
        EXPECT_EQ(economy.GetAmount(step.type), step.held);
        EXPECT_EQ(announced.seen, step.event ? std::vector<Seen>{*step.event} : std::vector<Seen>{});
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    // A value outside the known currencies throws instead of reading as zero.
    EXPECT_THROW(economy.GetAmount(static_cast<CurrencyType>(4)), Ovreline::Core::Exceptions::GameException);
}

// The round trip uses four different amounts, so a currency stored in another one's place would
// show up.
TEST(EconomyHandler, RestoresAndStoresEveryCurrencyThroughTheSave) {
    // Lives for the whole test, since the file written inside the block is opened again after it.
    Tests::TempDataFolder data;
    Shop shop;
    {
        Source::Saves::Data::SaveDataV4 fresh;
        EconomyHandler economy(shop);
        Announcements announced(economy);
        economy.RestoreSaveData(fresh);
        EXPECT_TRUE(announced.seen.empty()) << "restoring announces nothing";
        // A save with no play in it still gives starting amounts: 600 cash and 50 tokens, with
        // nothing in the other two.
        EXPECT_EQ(economy.GetAmount(CurrencyType::Cash), 600);
        EXPECT_EQ(economy.GetAmount(CurrencyType::Tokens), 50);
        EXPECT_EQ(economy.GetAmount(CurrencyType::Seasonal), 0);
        EXPECT_EQ(economy.GetAmount(CurrencyType::CollectionPower), 0);

        // Cash becomes 600 + 250 = 850 and tokens become 50 - 20 = 30, while the other two
        // currencies are set outright.
        economy.AddResource(250, CurrencyType::Cash, false, false);
        economy.RemoveResource(20, CurrencyType::Tokens);
        economy.SetResource(12, CurrencyType::Seasonal);
        economy.SetResource(90, CurrencyType::CollectionPower);
        economy.StoreSaveData(fresh);
        Tests::WriteAndRead(fresh);
    }
    Source::Saves::Model::SaveFile file(4);
    // Stops the test here if the file cannot be opened, as the amounts below would mean nothing
    // without it.
    ASSERT_TRUE(file.Open());
    Source::Saves::Data::SaveDataV4 back(file);
    // A second handler shares no amounts with the first, so 850, 30, 12 and 90 can only have come
    // through the save.
    EconomyHandler economy(shop);
    economy.RestoreSaveData(back);
    EXPECT_EQ(economy.GetAmount(CurrencyType::Cash), 850);
    EXPECT_EQ(economy.GetAmount(CurrencyType::Tokens), 30);
    EXPECT_EQ(economy.GetAmount(CurrencyType::Seasonal), 12);
    EXPECT_EQ(economy.GetAmount(CurrencyType::CollectionPower), 90);
}
