/*
 * Follows a Ref through the two stages of an object's end: Destroy turns it false at once, while
 * the memory goes only when the frame has ended and no strong holder is left. Reading through a
 * Ref works up to the second stage and throws an EngineError after it. The last test checks that
 * equality, casts and hashing go by the object referred to.
 */
#include "Engine/Core/Ref.h"

#include "Engine/Data/DataAsset.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/SceneObject.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace {

// Never attached to anything; it is the type that a cast must fail to reach.
struct Engine2 : Engine::Component {};
struct Wing : Engine::Component {
    int span = 12;
};

TEST(Ref, TurnsFalseAtOnceAndThrowsNamingTheObjectOnceReleased) {
    Tests::HeadlessEngine engine;
    auto plane = engine.Create("Plane");
    Engine::Ref<Wing> wing = plane->AddComponent<Wing>();

    // Only the object is destroyed here, yet its component goes with it, so both handles turn
    // false.
    Engine::Destroy(plane);

    EXPECT_FALSE(plane);
    EXPECT_FALSE(wing);
    // Destroyed but not yet released: the object is still whole until the end of the frame.
    ASSERT_TRUE(wing.IsReachable());
    EXPECT_EQ(wing->span, 12);

    engine.StepFrames(1);

    EXPECT_FALSE(wing.IsReachable());
    EXPECT_EQ(wing.TryGet(), nullptr);
    try {
        (void)wing->span;
        FAIL() << "a released object was reached";
    } catch (const Engine::EngineError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("Wing"), std::string::npos) << message;
        EXPECT_NE(message.find("'Plane'"), std::string::npos) << message;
    }
    EXPECT_THROW((void)plane->GetName(), Engine::EngineError);
    // A Ref that never pointed at anything throws in the same way as one whose object is gone.
    EXPECT_THROW((void)Engine::Ref<Wing>()->span, Engine::EngineError);
}

TEST(Ref, AStrongHolderKeepsTheMemoryPastDestruction) {
    struct Save : Engine::DataAsset {
        int version = 4;
    };
    Tests::HeadlessEngine engine;
    std::shared_ptr<Save> kept = Engine::Object::Create<Save>();
    Engine::Ref<Save> ref(kept);

    Engine::Destroy(*kept);
    engine.StepFrames(2);

    EXPECT_FALSE(ref);
    ASSERT_TRUE(ref.IsReachable());
    EXPECT_EQ(ref->version, 4);
    // This was the last strong holder, so the memory goes at once, with no further frame needed.
    kept.reset();
    EXPECT_FALSE(ref.IsReachable());
}

TEST(Ref, FollowsIdentityAcrossConversionsAndCasts) {
    Tests::HeadlessEngine engine;
    auto object = engine.Create("Plane");
    Engine::Ref<Wing> wing = object->AddComponent<Wing>();
    Engine::Ref<Engine::Component> base = wing;

    EXPECT_TRUE(base == wing);
    EXPECT_TRUE(base.Cast<Wing>() == wing);
    EXPECT_TRUE(base.Cast<Engine2>().IsEmpty());
    EXPECT_EQ(base.GetInstanceId(), wing->GetInstanceId());

    // The hash has to agree with ==: two handles to one object must collapse into a single entry.
    std::unordered_set<Engine::Ref<Engine::Component>> set{base, Engine::Ref<Engine::Component>(wing)};
    EXPECT_EQ(set.size(), 1u);
    EXPECT_FALSE(Engine::Ref<Wing>() == wing);
}

} // namespace
