/*
 * Checks the rules by which NBT tags form a tree. A tag has at most one parent, a compound holds
 * named children with no name twice, and a list holds unnamed elements of one kind. Refused
 * changes throw an NbtError and leave the tree as it was. The order test runs on a small and a
 * large compound, because name lookup works differently for the two.
 */
#include "Engine/Data/Nbt/NbtCompound.h"

#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using testing::HasSubstr;

namespace {

// Copies the names in child order, so a test can compare the whole order at once.
std::vector<std::string> Names(const NbtCompound& compound) {
    std::vector<std::string> names;
    for (const auto& child : compound.Children()) {
        names.emplace_back(child->Name());
    }
    return names;
}

// Gives the message of the NbtError that the action throws. If nothing is thrown, "no error" comes
// back and the caller's substring match fails with readable text; exceptions of other types pass
// through.
template <class F>
std::string ErrorOf(F&& action) {
    try {
        action();
    } catch (const NbtError& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

// Both sizes: below the scan limit and large enough for the name index.
class NbtCompoundOrder : public testing::TestWithParam<int> {};

TEST_P(NbtCompoundOrder, ChildrenKeepInsertionOrderAndAReplacedChildKeepsItsPlace) {
    NbtCompound routes("Greece");
    std::vector<std::string> expected;
    for (int i = 0; i < GetParam(); ++i) {
        expected.push_back("route" + std::to_string(i));
        routes.Add(std::make_shared<NbtInt>(expected.back(), i));
    }

    // Replacing by name keeps the position even though the kind changes from Int to String, so the
    // expected order stays untouched.
    routes.Set(std::make_shared<NbtString>("route1", "replaced"));
    routes.SetInt("route2", 42);
    EXPECT_EQ(Names(routes), expected);
    EXPECT_EQ(routes.GetString("route1"), "replaced");
    EXPECT_EQ(routes.GetInt("route2"), 42);

    EXPECT_TRUE(routes.Remove("route0"));
    EXPECT_FALSE(routes.Remove("route0"));
    expected.erase(expected.begin());
    // A name that was removed and added again counts as new and goes to the end.
    routes.Add(std::make_shared<NbtInt>("route0", 7));
    expected.push_back("route0");
    EXPECT_EQ(Names(routes), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Removing the first child moves the others down by one. Comparing the pointers found by
        // name with those found by position would reveal an index that still has the old
        // positions.
        EXPECT_EQ(routes.Get(expected[i]).get(), routes.Children()[i].get()) << expected[i];
    }
    EXPECT_FALSE(routes.Contains("nowhere"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, NbtCompoundOrder, testing::Values(4, 40));

TEST(NbtCompound, AddRefusesDuplicateUnnamedAndHeldTags) {
    // dailyTasks sits in taskData for the whole test, which is what makes the later Add and the
    // rename fail.
    auto taskData = std::make_shared<NbtCompound>("taskData");
    auto dailyTasks = std::make_shared<NbtCompound>("dailyTasks");
    taskData->Add(dailyTasks);
    NbtCompound other("other");

    EXPECT_THAT(ErrorOf([&] { taskData->Add(std::make_shared<NbtInt>("dailyTasks", 1)); }),
                HasSubstr("Compound 'taskData' already holds a tag named 'dailyTasks'; use Set to replace it"));
    EXPECT_THAT(ErrorOf([&] { other.Add(std::make_shared<NbtInt>()); }),
                HasSubstr("children of a compound need a name"));
    EXPECT_THAT(ErrorOf([&] { other.Add(dailyTasks); }),
                HasSubstr("tag 'dailyTasks' in 'taskData' already sits in a Compound; remove it there first"));
    // Names must stay unique within a compound and lookup goes by name, so a held tag cannot be
    // renamed behind its parent's back.
    EXPECT_THAT(ErrorOf([&] { dailyTasks->SetName("renamed"); }), HasSubstr("remove it there first"));
    // After the refusals both compounds hold just what they held before.
    EXPECT_EQ(Names(*taskData), std::vector<std::string>{"dailyTasks"});
    EXPECT_EQ(other.Count(), 0u);
}

TEST(NbtCompound, ATagCannotBePutInsideItself) {
    auto a = std::make_shared<NbtCompound>("a");
    auto b = std::make_shared<NbtCompound>("b");
    auto list = std::make_shared<NbtList>("list");
    a->Add(b);
    b->Add(list);
    list->Add(std::make_shared<NbtCompound>());
    // The chain is a, b, list, then the unnamed compound. Putting a into the last would close a
    // ring of shared pointers that never frees itself, so the check has to look through all
    // ancestors and not just the direct parent.
    EXPECT_THAT(ErrorOf([&] { list->Get<NbtCompound>(0)->Add(a); }), HasSubstr("tag 'a' cannot be put inside itself"));
    EXPECT_THAT(ErrorOf([&] { a->Set(a); }), HasSubstr("cannot be put inside itself"));
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST(NbtCompound, ALetGoTagCanMoveElsewhere) {
    auto taskData = std::make_shared<NbtCompound>("taskData");
    auto dailyTasks = std::make_shared<NbtCompound>("dailyTasks");
    taskData->Add(dailyTasks);
    // Set puts a new tag in the place of the old one. The test still holds the old one, which must
    // now report no parent.
    taskData->Set(std::make_shared<NbtCompound>("dailyTasks"));
    EXPECT_EQ(dailyTasks->Parent(), nullptr);

    auto holder = std::make_shared<NbtCompound>("holder");
    holder->Add(dailyTasks);
    // The holder dies while its child lives on, so it has to clear the child's parent pointer,
    // which would otherwise dangle.
    holder.reset();
    EXPECT_EQ(dailyTasks->Parent(), nullptr);
    const std::string longName(70, 'n'); // beyond what a tag keeps inline
    dailyTasks->SetName(longName);
    EXPECT_EQ(dailyTasks->Name(), longName);
    dailyTasks->SetName(dailyTasks->Name().substr(0, 5)); // a piece of the long name it lets go of
    EXPECT_EQ(dailyTasks->Name(), "nnnnn");
    dailyTasks->SetName("renamed");
    EXPECT_EQ(dailyTasks->Name(), "renamed");
    // taskData still holds the replacement under "dailyTasks", so this Add succeeds only because
    // the tag was renamed.
    taskData->Add(dailyTasks);
    EXPECT_EQ(dailyTasks->Parent(), taskData.get());
}

TEST(NbtCompound, TypedGetsGiveTheDefaultForAMissingTagAndRefuseAnotherKind) {
    NbtCompound playerData("playerData");
    playerData.SetString("airlineName", "Vorn Air");
    playerData.SetFloat("milesTraveled", 12.5f);
    playerData.SetLong("dateOfPb", -5);
    playerData.SetByte("flag", 1);

    EXPECT_EQ(playerData.GetInt("day", 1), 1);
    // Without a default, a missing string gives nullopt, and a missing tag asked for by type gives
    // a null pointer.
    EXPECT_EQ(playerData.GetString("currentMap"), std::nullopt);
    EXPECT_EQ(playerData.Get<NbtCompound>("currencies"), nullptr);
    EXPECT_EQ(playerData.GetFloat("milesTraveled"), 12.5f);
    EXPECT_EQ(playerData.GetLong("dateOfPb"), -5);
    EXPECT_EQ(playerData.GetByte("flag"), 1);

    EXPECT_THAT(ErrorOf([&] { playerData.GetInt("airlineName"); }),
                HasSubstr("tag 'airlineName' in 'playerData' is of kind String, not Int"));
    // A typed setter changes the value of an existing tag but not its kind. Changing the kind
    // takes Set with a new tag, as the order test does for "route1".
    EXPECT_THAT(ErrorOf([&] { playerData.SetInt("milesTraveled", 3); }), HasSubstr("is of kind Float, not Int"));
    EXPECT_THAT(ErrorOf([&] { playerData.Get<NbtList>("dateOfPb"); }), HasSubstr("is of kind Long, not List"));
    EXPECT_EQ(playerData.GetFloat("milesTraveled"), 12.5f);
}

TEST(NbtList, ElementsAreUnnamedAndOfOneKind) {
    NbtList unlockedMaps("unlockedMaps");
    // A list made without a kind reports End until its first element settles it.
    EXPECT_EQ(unlockedMaps.ElementType(), NbtTagType::End);
    unlockedMaps.Add(std::make_shared<NbtInt>("", 1));
    unlockedMaps.Add(std::make_shared<NbtInt>("", 0));
    EXPECT_EQ(unlockedMaps.ElementType(), NbtTagType::Int);

    EXPECT_THAT(ErrorOf([&] { unlockedMaps.Add(std::make_shared<NbtString>("", "x")); }),
                HasSubstr("A String tag cannot go into tag 'unlockedMaps', a list of kind Int"));
    EXPECT_THAT(ErrorOf([&] { unlockedMaps.Add(std::make_shared<NbtInt>("named", 1)); }),
                HasSubstr("list elements carry no names"));
    EXPECT_THAT(ErrorOf([&] { unlockedMaps.Get<NbtString>(0); }), HasSubstr("is of kind Int, not String"));
    // Two elements are held, so 1 is the last valid index and 2 is the first one refused.
    EXPECT_THAT(ErrorOf([&] { unlockedMaps.At(2); }), HasSubstr("Element 2 asked of tag 'unlockedMaps'"));

    // Keeps the element alive past its removal, so its parent pointer can still be checked.
    std::shared_ptr<NbtTag> first = unlockedMaps.At(0);
    unlockedMaps.RemoveAt(0);
    EXPECT_EQ(first->Parent(), nullptr);
    ASSERT_EQ(unlockedMaps.Count(), 1u);
    // The element from index 1 has moved to 0; its value is 0, where the removed one had 1.
    EXPECT_EQ(unlockedMaps.Get<NbtInt>(0)->Value(), 0);

    // A kind given at construction binds the very first element too.
    NbtList empty("giftOpened", NbtTagType::Int);
    EXPECT_THAT(ErrorOf([&] { empty.Add(std::make_shared<NbtFloat>()); }), HasSubstr("a list of kind Int"));
}
