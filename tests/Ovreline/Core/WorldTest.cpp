/*
 * Checks how a world creates actors and how it starts and ends. A template holding three actors
 * goes through the spawn overloads in one table, and a parameterised test compares the parent,
 * local pose and registered actors for each row. The other tests work on a fresh world too: they
 * look at a failed typed spawn, the split between booting and beginning play, subsystem copies,
 * game mode lookup and shutdown. Where a test has to act before the world boots, it asks the
 * fixture not to boot and calls BootWorld itself.
 */
#include "Ovreline/Core/World.h"

#include "Engine/Data/Resources.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/Template.h"
#include "Ovreline/Core/Actor.h"
#include "Ovreline/Core/Exceptions/ActorSpawnException.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Ovreline/Core/GameMode.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Support/CaseName.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;
using Ovreline::Core::Actor;
using Ovreline::Core::ActorTemplate;
using Ovreline::Core::GameMode;
using Ovreline::Core::World;

class Crate : public Actor {};
class Lid : public Actor {};

// Root "Crate" at (3, 4), 30 degrees, with a nested actor "Lid" and an inactive "Hidden" crate below it.
const Engine::Template CrateTemplate("Crate", [](SceneObject& root) {
    // This pose differs from the origin and from the {1, 2} at 45 degrees that the table passes
    // in, so a row can tell which of the three the copy ended up with.
    root.SetLocalPose({3, 4}, 30);
    root.AddComponent<Crate>();
    SceneObject::Create("Lid", Ref<SceneObject>(root))->AddComponent<Lid>();
    auto hidden = SceneObject::Create("Hidden", Ref<SceneObject>(root));
    hidden->AddComponent<Crate>();
    // The untyped rows still expect Hidden among the registered names, so spawning has to collect
    // inactive children as well.
    hidden->SetActive(false);
});

/// The names of the objects whose actors the world lists, after the game mode, in registration order.
std::string Registered(const World& world) {
    std::string names;
    for (const auto& actor : world.LiveActors()) {
        // The game mode is itself in the live list and would show up in the result, so it is left
        // out together with empty entries.
        if (actor && actor != world.GetGameMode()) {
            // A failed expectation is charged to the calling test but does not stop the loop, so
            // the names are still returned for comparison.
            EXPECT_TRUE(actor->HasBegunPlaying());
            names += (names.empty() ? "" : " ") + actor->GetName();
        }
    }
    return names;
}

// One row of the spawn table. The callable returns the scene object of the copy, so that overloads
// returning an object and overloads returning an actor can be checked by the same code. The
// expected pose is relative to the parent when there is one.
struct SpawnCase {
    const char* name;
    std::function<Ref<SceneObject>(World&, const Ref<SceneObject>& parent)> spawn;
    bool underParent;
    Vec2 localPosition;
    float localRotation;
    const char* registered;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing row by its name instead
// of its bytes.
void PrintTo(const SpawnCase& c, std::ostream* out) {
    *out << c.name;
}

// Built from CrateTemplate, which has to be defined above it: objects at namespace scope in one
// source file are initialised in the order of their definitions.
const ActorTemplate<Crate> CrateActorTemplate(CrateTemplate);
const char* const All = "Crate Lid Hidden";

// The defaults differ between overloads, and the rows pin that down. Without a pose, the untyped
// spawn keeps the template's {3, 4} at 30 degrees, while the typed ones go to the origin. Under a
// parent without a pose it is the actor template that keeps {3, 4}, and the others land on the
// parent's origin. Untyped spawns register the three actors of the tree; the typed ones list just
// the root's.
const SpawnCase SpawnCases[] = {
    {"untyped at the template's own pose",
     [](World& w, auto&) { return w.SpawnActor(CrateTemplate); },
     false,
     {3, 4},
     30,
     All},
    {"untyped at a pose",
     [](World& w, auto&) {
         return w.SpawnActor(CrateTemplate, {1, 2}, 45);
     },
     false,
     {1, 2},
     45,
     All},
    {"untyped under a parent at its origin",
     [](World& w, auto& p) { return w.SpawnActor(CrateTemplate, p); },
     true,
     {0, 0},
     0,
     All},
    {"untyped under a parent at a local pose",
     [](World& w, auto& p) {
         return w.SpawnActor(CrateTemplate, p, {1, 2}, 45);
     },
     true,
     {1, 2},
     45,
     All},
    {"from an actor template at the origin",
     [](World& w, auto&) { return Ref<SceneObject>(w.SpawnActor(CrateActorTemplate)->GetSceneObject()); },
     false,
     {0, 0},
     0,
     "Crate"},
    {"from an actor template at a pose",
     [](World& w, auto&) {
         return Ref<SceneObject>(w.SpawnActor(CrateActorTemplate, {1, 2}, 45)->GetSceneObject());
     },
     false,
     {1, 2},
     45,
     "Crate"},
    {"from an actor template under a parent keeping its own pose",
     [](World& w, auto& p) { return Ref<SceneObject>(w.SpawnActor(CrateActorTemplate, p)->GetSceneObject()); },
     true,
     {3, 4},
     30,
     "Crate"},
    {"typed at the origin",
     [](World& w, auto&) { return Ref<SceneObject>(w.SpawnActor<Crate>(CrateTemplate)->GetSceneObject()); },
     false,
     {0, 0},
     0,
     "Crate"},
    {"typed under a parent at its origin",
     [](World& w, auto& p) { return Ref<SceneObject>(w.SpawnActor<Crate>(CrateTemplate, p)->GetSceneObject()); },
     true,
     {0, 0},
     0,
     "Crate"},
    {"typed at a pose",
     [](World& w, auto&) {
         return Ref<SceneObject>(w.SpawnActor<Crate>(CrateTemplate, {1, 2}, 45)->GetSceneObject());
     },
     false,
     {1, 2},
     45,
     "Crate"},
    {"typed under a parent at a local pose",
     [](World& w, auto& p) {
         return Ref<SceneObject>(w.SpawnActor<Crate>(CrateTemplate, p, {1, 2}, 45)->GetSceneObject());
     },
     true,
     {1, 2},
     45,
     "Crate"},
    {"a new object of a name",
     [](World& w, auto&) { return Ref<SceneObject>(w.SpawnActor<Crate>(std::string("Crate"))->GetSceneObject()); },
     false,
     {0, 0},
     0,
     "Crate"},
    {"on an existing object",
     [](World& w, auto&) {
         return Ref<SceneObject>(w.SpawnActorOn<Crate>(SceneObject::Create("Crate"))->GetSceneObject());
     },
     false,
     {0, 0},
     0,
     "Crate"},
};

class WorldSpawn : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(WorldSpawn, PlacesTheCopyAndRegistersItsActors) {
    const SpawnCase& c = GetParam();
    Tests::BootedWorld booted;
    auto parent = booted.engine.Create("Parent");
    // The parent is moved and turned, so a spawn that took the local pose for a world pose would
    // show different local values and fail.
    parent->SetPose({10, 0}, 90);

    Ref<SceneObject> copy = c.spawn(*booted.world, parent);

    // Two booleans are compared, so a row meant for the scene root also fails if its copy lands
    // under Parent.
    EXPECT_EQ(copy->GetParent() == parent, c.underParent);
    EXPECT_NEAR(copy->GetLocalPosition().x, c.localPosition.x, 1e-4);
    EXPECT_NEAR(copy->GetLocalPosition().y, c.localPosition.y, 1e-4);
    EXPECT_NEAR(copy->GetLocalRotation(), c.localRotation, 1e-4);
    // Parent has no actor component and therefore does not turn up in this list.
    EXPECT_EQ(Registered(*booted.world), c.registered);
}

// GoogleTest wants unique parameter names made of letters, digits and underscores, so the
// free-text row names pass through CaseName. Give a new row a name of its own.
INSTANTIATE_TEST_SUITE_P(World, WorldSpawn, ::testing::ValuesIn(SpawnCases),
                         [](const auto& row) { return Tests::CaseName(row.param.name); });

TEST(World, ATypedSpawnWithoutThatActorOnTheRootThrowsAndRegistersNothing) {
    Tests::BootedWorld booted;
    try {
        // The nested child does carry a Lid, but the root does not, and a typed spawn looks at the
        // root alone.
        booted.world->SpawnActor<Lid>(CrateTemplate);
        FAIL() << "no exception";
    } catch (const Ovreline::Core::Exceptions::ActorSpawnException& error) {
        EXPECT_STREQ(error.what(), "Could not spawn actor of type Lid from Template called Crate");
    }
    EXPECT_TRUE(Engine::SceneManager::GetActiveScene()->FindRoot("Crate")) << "the copy stays in the scene";
    // Not even the Crate on the root is registered, although its object stays behind.
    EXPECT_EQ(Registered(*booted.world), "");
}

// Writes its name to the log when play begins. The log has to point at a live vector before that
// happens, because BeginPlay dereferences it unchecked.
class Probe : public Actor {
public:
    static inline std::vector<std::string>* log = nullptr;
    void BeginPlay() override {
        Actor::BeginPlay();
        log->push_back(GetName());
    }
};

TEST(World, BootCollectsTheActiveSceneActorsAndBeginsThemOnlyInBeginPlay) {
    // The last argument leaves the world unbooted, so that the actors below are already in the
    // scene when BootWorld collects them.
    Tests::BootedWorld booted({}, {}, false);
    std::vector<std::string> log;
    Probe::log = &log;
    booted.engine.Create("A")->AddComponent<Probe>();
    auto inactive = booted.engine.Create("Inactive");
    inactive->AddComponent<Probe>();
    // Booting passes over inactive objects, unlike a template spawn, which registers its inactive
    // child. Hence 3 actors below and not 4.
    inactive->SetActive(false);
    booted.engine.Create("C")->AddComponent<Probe>();

    booted.world->BootWorld({}, {});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(booted.world->NumActors(), 3) << "A, C and the game mode";

    booted.world->BeginPlay();
    booted.world->BeginPlay(); // actors already in this world are skipped
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(booted.world->GetGameMode()->GetName(), "Default Game Mode");
}

class BaseService : public Ovreline::Core::Subsystems::WorldSubsystem {
public:
    int value = 0;
};
class SpecialService : public BaseService {};

TEST(World, GetSubsystemReturnsTheFirstCopyInConfigurationOrder) {
    Engine::Resources::RegisterType<BaseService>("BaseService");
    Engine::Resources::RegisterType<SpecialService>("SpecialService");
    Tests::HeadlessEngine engine;
    auto special = Engine::Object::Create<SpecialService>();
    special->SetName("special");
    auto base = Engine::Object::Create<BaseService>();
    base->SetName("base");
    auto world = Engine::Object::Create<World>();
    // SpecialService is also a BaseService and comes first, so it answers a lookup for either
    // type. With the order reversed, a lookup of BaseService would return base.
    world->BootWorld({}, {special, base});

    EXPECT_EQ(world->GetSubsystem<BaseService>()->GetName(), "special");
    EXPECT_EQ(world->GetSubsystem<SpecialService>()->GetName(), "special");
    EXPECT_FALSE(world->GetSubsystem<Ovreline::Core::Subsystems::WorldSubsystem>().Get() == special.get())
        << "a copy, not the authored asset";
    // Writing to the world's copy must leave the authored object at 0.
    world->GetSubsystem<BaseService>()->value = 7;
    EXPECT_EQ(special->value, 0);
}

class OtherMode : public GameMode {};

TEST(World, GetGameModeOfAnotherTypeThrowsAndIsEmptyWithoutAGameMode) {
    Tests::BootedWorld booted({}, {}, false);
    // Before booting there is no game mode, so asking for the wrong type gives an empty result.
    // Once one exists, the same call throws.
    EXPECT_FALSE(booted.world->GetGameMode<OtherMode>());
    booted.world->BootWorld({}, {});
    EXPECT_TRUE(booted.world->GetGameMode<GameMode>());
    EXPECT_THROW(booted.world->GetGameMode<OtherMode>(), Ovreline::Core::Exceptions::GameException);
}

TEST(World, ShutdownEmptiesTheWorldAndEndsItsTicking) {
    Engine::Resources::RegisterType<BaseService>("BaseService");
    auto service = Engine::Object::Create<BaseService>();
    Tests::BootedWorld booted({}, {service});
    booted.world->SpawnActor(CrateTemplate);
    // The copy and the ticker are fetched before the shutdown, so the test can see both references
    // turn empty afterwards.
    Ref<BaseService> copy = booted.world->GetSubsystem<BaseService>();
    auto ticker = booted.world->GetFrameTicker();

    booted.world->ShutdownWorld();
    booted.engine.StepFrames(1);

    EXPECT_FALSE(booted.world->HasActors());
    EXPECT_TRUE(booted.world->Subsystems().empty());
    EXPECT_FALSE(copy);
    EXPECT_FALSE(ticker);
    EXPECT_TRUE(Engine::SceneManager::GetActiveScene()->FindRoot("Crate")) << "the scene owns the actors";
}

} // namespace
