/*
 * Loads pools with copies of a template and checks which copy Get returns as copies are activated,
 * deactivated, destroyed or moved under another parent. A copy is free while it is inactive in the
 * hierarchy, so a caller takes one by activating it and gives it back by deactivating it; Get
 * itself marks nothing. Template and size must be set before LoadPool, which builds the list.
 * PoolFixture does this for actors in a booted world, the scene object test by hand in a headless
 * engine.
 */
#include "Ovreline/Tools/ActorPool.h"
#include "Ovreline/Tools/SceneObjectPool.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Ovreline::Core::Actor;

class Shell : public Actor {};
class ShellPool : public Ovreline::Tools::ActorPool<Shell> {};

class Spark : public Engine::Component {};
class SparkPool : public Ovreline::Tools::SceneObjectPool<Spark> {};

const Ovreline::Core::ActorTemplate<Shell>
    ShellTemplate(Engine::Template("Shell", [](SceneObject& root) { root.AddComponent<Shell>(); }));

// The world is declared before the pool reference, so it exists when the constructor spawns the
// holder and is destroyed after the reference.
struct PoolFixture {
    Tests::BootedWorld booted;
    Ref<ShellPool> pool;

    explicit PoolFixture(int size) {
        auto holder = booted.world->SpawnActor<Actor>("Cannon");
        pool = holder->AddGameComponent<ShellPool>();
        pool->poolingObject = ShellTemplate;
        pool->poolSize = size;
        pool->LoadPool();
    }
};

TEST(ActorPool, HandsOutFreeCopiesInOrderAndRefusesWhenAllAreInUse) {
    PoolFixture fixture(8);
    const auto& copies = fixture.pool->PooledObjects();
    ASSERT_EQ(copies.size(), 8u);
    for (const auto& copy : copies) {
        EXPECT_FALSE(copy->GetSceneObject().IsActiveInHierarchy());
        EXPECT_TRUE(copy->HasBegunPlaying());
    }

    // Until the caller activates it, the same copy comes back.
    EXPECT_EQ(fixture.pool->Get(), copies[0]);
    EXPECT_EQ(fixture.pool->Get(), copies[0]);

    std::vector<Ref<Shell>> taken;
    for (int i = 0; i < 8; ++i) {
        auto copy = fixture.pool->Get();
        ASSERT_TRUE(copy);
        copy->SetSceneObjectActive(true);
        taken.push_back(copy);
    }
    Tests::LogCapture log;
    Ref<Shell> none;
    // With eight of eight copies active, Get reports failure, leaves the reference empty and logs
    // the reason.
    EXPECT_FALSE(fixture.pool->Get(none));
    EXPECT_FALSE(none);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Information, "No inactive actors in pool."));

    // Given back by deactivating: exactly that copy is handed out again.
    taken[5]->SetSceneObjectActive(false);
    EXPECT_EQ(fixture.pool->Get(), copies[5]);

    // A copy destroyed by someone else stays a dead entry that Get skips.
    taken[2]->SetSceneObjectActive(false);
    Engine::DestroyImmediate(taken[2]->GetSceneObject());
    // Get did not activate copy 5, so it is taken here again. With copy 2 destroyed and the other
    // seven active, nothing is left to hand out.
    taken[5]->SetSceneObjectActive(true);
    EXPECT_FALSE(fixture.pool->Get());
}

TEST(ActorPool, DestroyingThePoolDestroysEveryCopyInUseOrNot) {
    PoolFixture fixture(8);
    // Copies the list, because the pool and its own list are gone by the time the references are
    // checked.
    std::vector<Ref<Shell>> copies = fixture.pool->PooledObjects();
    fixture.pool->Get()->SetSceneObjectActive(true);
    Engine::Destroy(*fixture.pool);
    fixture.booted.engine.StepFrames(2);
    for (const auto& copy : copies) {
        EXPECT_FALSE(copy);
    }
}

TEST(ActorPool, AnEmptyPoolHandsOutNothingAndReloadingReplacesTheList) {
    PoolFixture fixture(0);
    EXPECT_FALSE(fixture.pool->Get());
    fixture.pool->poolSize = 2;
    fixture.pool->LoadPool();
    EXPECT_EQ(fixture.pool->PooledObjects().size(), 2u);
}

TEST(SceneObjectPool, ACopyUnderAnInactiveParentIsFreeAndThePoolOwnsItsCopies) {
    Tests::HeadlessEngine engine;
    auto holder = engine.Create("Sparks");
    auto pool = holder->AddComponent<SparkPool>();
    pool->poolingObject = Engine::Template("Spark", [](SceneObject& root) { root.AddComponent<Spark>(); });
    pool->poolSize = 2;
    pool->instantiateInParent = true;
    pool->LoadPool();
    const std::vector<Ref<Spark>> copies = pool->PooledObjects();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->GetSceneObject().GetParent(), holder);

    copies[0]->GetSceneObject().SetActive(true);
    copies[1]->GetSceneObject().SetActive(true);
    EXPECT_FALSE(pool->Get());

    // Active itself, but below an inactive object: free.
    auto shelf = engine.Create("Shelf");
    // Copy 0 stays active below the active holder, so copy 1 becomes the one free entry once its
    // new parent is switched off.
    copies[1]->GetSceneObject().SetParent(shelf);
    shelf->SetActive(false);
    EXPECT_EQ(pool->Get(), copies[1]);

    Engine::Destroy(*pool);
    engine.StepFrames(2);
    EXPECT_FALSE(copies[0]);
    EXPECT_FALSE(copies[1]);
}

} // namespace
