/*
 * Checks which actor a component belongs to, and when components begin, tick and go away. Body,
 * Part and Wing are minimal types for this, and Names lists an actor's registered components so
 * that a test can compare content and order at once. The registration tests move objects about and
 * reset actors with just an engine running. The life cycle tests use a world and step frames,
 * because late begin, ticking and destruction take effect as frames pass.
 */
#include "Ovreline/Core/Actor.h"

#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/Template.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Ovreline/Core/World.h"
#include "tests/Ovreline/Support/BootedWorld.h"
#include "tests/Support/LogCapture.h"

#include <array>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Ovreline::Core::Actor;
using Ovreline::Core::Components::ActorComponent;
using Ovreline::Ticking::TickGroup;

// Makes the inherited Reset callable from the tests.
class Body : public Actor {
public:
    using Actor::Reset;
};
class Part : public ActorComponent {};
class Wing : public Part {
public:
    // Shows in which frame ticking starts or stops, which registration alone does not tell.
    int ticks = 0;
    void ProcessTick(float, TickGroup) override { ++ticks; }
};

// Gives the name of the object each component sits on, in registration order, so two components on
// one object give the same name twice.
std::vector<std::string> Names(const Actor& actor) {
    std::vector<std::string> names;
    for (const auto& component : actor.RegisteredComponents()) {
        names.push_back(component->GetName());
    }
    return names;
}

// In the template the root's Part comes before its Body and still ends up registered with it.
// Engine has a Body of its own, which takes Fan and keeps it out of Aircraft's list.
TEST(Actor, ComponentsRegisterWithTheirNearestActorAbove) {
    Tests::HeadlessEngine engine;
    const Engine::Template aircraft("Aircraft", [](SceneObject& root) {
        root.AddComponent<Part>();
        root.AddComponent<Body>();
        auto wing = SceneObject::Create("Wing", Ref<SceneObject>(root));
        wing->AddComponent<Wing>();
        auto engineObject = SceneObject::Create("Engine", Ref<SceneObject>(root));
        engineObject->AddComponent<Body>();
        auto fan = SceneObject::Create("Fan", engineObject);
        fan->AddComponent<Part>();
        fan->SetActive(false); // an owner is found through inactive objects too
    });
    auto copy = Engine::Instantiate(aircraft);
    auto top = copy->GetComponent<Body>();
    auto nested = copy->Find("Engine")->GetComponent<Body>();

    EXPECT_EQ(Names(*top), (std::vector<std::string>{"Aircraft", "Wing"}));
    EXPECT_EQ(Names(*nested), (std::vector<std::string>{"Fan"}));
    EXPECT_EQ(nested->ParentActor(), top);
    EXPECT_FALSE(top->ParentActor());

    // Created at run time, a nested actor makes its top actor collect again: its parts move to it.
    auto wingObject = copy->Find("Wing");
    auto wingActor = wingObject->AddComponent<Body>();
    EXPECT_EQ(Names(*top), (std::vector<std::string>{"Aircraft"}));
    EXPECT_EQ(Names(*wingActor), (std::vector<std::string>{"Wing"}));
    EXPECT_EQ(wingObject->GetComponent<Wing>()->Owner(), wingActor);
}

// Each step changes the hierarchy, resets one actor and compares the lists with what a walk from
// parent to child would give. Resetting the nested actor also changes the top's list, and the
// other way round, so a reset is not limited to the actor it is called on.
TEST(Actor, AResetKeepsOnlyListsAWholeWalkWouldMakeAgain) {
    Tests::HeadlessEngine engine;
    const Engine::Template aircraft("Aircraft", [](SceneObject& root) {
        root.AddComponent<Body>();
        root.AddComponent<Part>();
        SceneObject::Create("Wing", Ref<SceneObject>(root))->AddComponent<Wing>();
        auto engineObject = SceneObject::Create("Engine", Ref<SceneObject>(root));
        engineObject->AddComponent<Body>();
        SceneObject::Create("Fan", engineObject)->AddComponent<Part>();
        auto nozzle = SceneObject::Create("Nozzle", engineObject);
        nozzle->AddComponent<Part>();
        auto turbine = SceneObject::Create("Turbine", nozzle);
        turbine->AddComponent<Body>();
        SceneObject::Create("Disc", turbine)->AddComponent<Part>();
    });
    auto copy = Engine::Instantiate(aircraft);
    auto top = copy->GetComponent<Body>();
    auto nested = copy->Find("Engine")->GetComponent<Body>();
    auto inner = copy->Find("Turbine")->GetComponent<Body>();
    using List = std::vector<std::string>;

    // Nothing has moved yet, so this reset must leave the lists as they were.
    nested->Reset();
    EXPECT_EQ(Names(*top), (List{"Aircraft", "Wing"}));
    EXPECT_EQ(Names(*nested), (List{"Fan", "Nozzle"}));

    // Registered after the walk, a part sits last; the next reset puts it where a walk meets it.
    copy->AddComponent<Part>();
    EXPECT_EQ(Names(*top), (List{"Aircraft", "Wing", "Aircraft"}));
    nested->Reset();
    EXPECT_EQ(Names(*top), (List{"Aircraft", "Aircraft", "Wing"}));

    // A part moved out from under the nested actor leaves its list and joins the top's.
    auto fan = copy->Find("Fan");
    fan->SetParent(copy->Find("Wing"));
    nested->Reset();
    EXPECT_EQ(Names(*nested), (List{"Nozzle"}));
    EXPECT_EQ(Names(*top), (List{"Aircraft", "Aircraft", "Wing", "Fan"}));
    EXPECT_EQ(fan->GetComponent<Part>()->Owner(), top);

    // And one moved in below it, from the top's region, joins the nested actor when the top resets.
    copy->Find("Wing")->SetParent(copy->Find("Engine"));
    top->Reset();
    EXPECT_EQ(Names(*top), (List{"Aircraft", "Aircraft"}));
    EXPECT_EQ(Names(*nested), (List{"Nozzle", "Wing", "Fan"}));

    // Two levels down, the inner actor takes them.
    copy->Find("Wing")->SetParent(copy->Find("Turbine"));
    nested->Reset();
    EXPECT_EQ(Names(*nested), (List{"Nozzle"}));
    // Wing brings its child Fan along, and both follow Disc because Wing became Turbine's child
    // last.
    EXPECT_EQ(Names(*inner), (List{"Disc", "Wing", "Fan"}));
    EXPECT_EQ(copy->Find("Fan")->GetComponent<Part>()->Owner(), inner);
}

TEST(Actor, AComponentWithoutAnActorIsDestroyedAndItsCreationFails) {
    Tests::HeadlessEngine engine;
    Tests::LogCapture logs;
    // Neither Loose nor a parent holds an actor. AddComponent hands back an empty reference in
    // that case, so a caller has to test it before use.
    auto part = engine.Create("Loose")->AddComponent<Part>();
    EXPECT_FALSE(part);
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error,
                              "Component Part requires an Actor component on the same or a parent object!"));
}

TEST(Actor, AComponentAddedToABegunActorBeginsAtOnceAndLateBeginsAtTheNextLateTick) {
    Tests::BootedWorld booted;
    auto body = booted.world->SpawnActor<Body>(std::string("Body"));
    // One frame lets the actor begin, so that the component is added to an actor already in play.
    booted.engine.StepFrames(1);

    auto wing = body->AddGameComponent<Wing>();
    wing->ComponentTick().SetStartWithTickEnabled(true);
    EXPECT_TRUE(wing->HasBegunPlaying());
    EXPECT_EQ(wing->GetWorld(), Ref<Ovreline::Core::World>(*booted.world));
    EXPECT_FALSE(wing->HadLateBeginPlay());
    booted.engine.StepFrames(1);
    EXPECT_TRUE(wing->HadLateBeginPlay());
    EXPECT_EQ(wing->ticks, 0) << "its tick joins at the next frame tick";
    // Of the three frames since the wing was added, the first brings the late begin without a tick
    // and the next two bring one tick each.
    booted.engine.StepFrames(2);
    EXPECT_EQ(wing->ticks, 2);
}

TEST(Actor, AComponentDestroyedBeforeItBeganIsTakenOutOfItsOwnersList) {
    // The false leaves the world unbooted, so both parts are still waiting to begin when one is
    // destroyed. BootWorld and BeginPlay are called by hand further down.
    Tests::BootedWorld booted({}, {}, false);
    Tests::LogCapture logs;
    auto object = booted.engine.Create("Body");
    auto body = object->AddComponent<Body>();
    auto kept = object->AddComponent<Part>();
    auto early = object->AddComponent<Part>();
    Engine::Destroy(early);
    booted.engine.StepFrames(1); // destroyed and released

    EXPECT_EQ(body->NumComponents(), 1);
    EXPECT_EQ(body->GetGameComponent<Part>(), kept);
    // Play begins only now; an entry left behind for the destroyed part would show up here as a
    // fault or a warning.
    booted.world->BootWorld({}, {});
    booted.world->BeginPlay();
    EXPECT_TRUE(kept->HasBegunPlaying());
    EXPECT_EQ(logs.Count(Engine::LogLevel::Warning), 0u);
}

TEST(Actor, GetGameComponentsLooksOnlyAtAsManyRegisteredComponentsAsTheCacheHolds) {
    Tests::HeadlessEngine engine;
    auto object = engine.Create("Body");
    auto body = object->AddComponent<Body>();
    object->AddComponent<Part>();
    auto first = object->AddComponent<Wing>();
    object->AddComponent<Wing>();

    // The registered order is Part, Wing, Wing. A cache of 2 limits the search to the first two,
    // of which one is a Wing, so the result is 1 although the actor has two wings. To be sure of
    // finding all matches, the cache must be as large as the actor's component list.
    std::array<Ref<Wing>, 2> cache;
    EXPECT_EQ(body->GetGameComponents<Wing>(std::span(cache)), 1);
    EXPECT_EQ(cache[0], first);
    EXPECT_EQ(body->GetGameComponent<Wing>(), first);
}

TEST(Actor, KillRemovesTheComponentTicksAndDestroysTheActorAfterTheFrame) {
    Tests::BootedWorld booted;
    auto body = booted.world->SpawnActor<Body>(std::string("Body"));
    auto wing = body->AddGameComponent<Wing>();
    wing->ComponentTick().SetStartWithTickEnabled(true);
    booted.engine.StepFrames(3);
    // Three frames give two ticks, because the tick joins one frame after the wing was added.
    ASSERT_EQ(wing->ticks, 2);

    // Kill leaves the object in place for the moment. After the next frame the references held
    // here turn empty by themselves, and the world no longer finds the actor.
    body->Kill();
    EXPECT_TRUE(Engine::SceneManager::GetActiveScene()->FindRoot("Body")) << "still there in this frame";
    booted.engine.StepFrames(1);
    EXPECT_FALSE(body);
    EXPECT_FALSE(wing);
    EXPECT_FALSE(Engine::SceneManager::GetActiveScene()->FindRoot("Body"));
    EXPECT_EQ(booted.world->FindActorOfType<Body>(), Ref<Body>());
    booted.engine.StepFrames(2); // the released entries never run
}

// Actor and component differ here: without a group the actor's tick is not registered while the
// component's is, yet the wing's count stays at 0. Enabling the tick later changes nothing and
// leaves a warning.
TEST(Actor, ATickGroupOfNoneNeverTicksAndOnlyWarnsWhenChanged) {
    Tests::BootedWorld booted;
    Tests::LogCapture logs;
    auto body = booted.world->SpawnActor<Body>(std::string("Body"));
    body->ActorTick().SetTickGroup(TickGroup::None);
    auto wing = body->AddGameComponent<Wing>();
    wing->ComponentTick().SetTickGroup(TickGroup::None);
    booted.engine.StepFrames(2);

    body->SetEnableTick(true);
    wing->SetEnableTick(true);
    booted.engine.StepFrames(2);
    EXPECT_EQ(wing->ticks, 0);
    EXPECT_FALSE(body->ActorTick().IsRegistered());
    EXPECT_TRUE(wing->ComponentTick().IsRegistered()) << "a component registers even without a group";
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Attempted to change tick on actor that never ticks: Body"));
    // The wing sits on the actor's own object, so the name Body appears twice.
    EXPECT_TRUE(
        logs.Contains(Engine::LogLevel::Warning, "Attempted to change tick on component that never ticks: Body.Body"));
}

TEST(ActorComponent, ADetachedComponentKeepsTickingAndTakesItsObjectAlongWhenDestroyed) {
    Tests::BootedWorld booted({}, {}, false);
    auto object = booted.engine.Create("Body");
    object->SetPosition({5, 0});
    auto body = object->AddComponent<Body>();
    auto trail = booted.engine.Create("Trail", object);
    trail->SetLocalPosition({1, 0});
    auto wing = trail->AddComponent<Wing>();
    // Set while the world is still unbooted, so that the flag is already there when play begins.
    wing->detachAtRuntime = true;
    wing->ComponentTick().SetStartWithTickEnabled(true);
    booted.world->BootWorld({}, {});
    booted.world->BeginPlay();
    booted.engine.StepFrames(3);

    EXPECT_FALSE(trail->GetParent());
    // Detaching keeps the world position: 5 from the old parent plus the local 1. Keeping the
    // local position would read 1.
    EXPECT_FLOAT_EQ(trail->GetPosition().x, 6);
    // Ownership does not follow the hierarchy here: the wing stays in the body's list after its
    // object has left.
    EXPECT_TRUE(body->HasComponent(*wing));
    EXPECT_EQ(wing->ticks, 2);

    // Trail no longer hangs under Body, so it goes together with its component, and the body's
    // list loses the entry.
    Engine::Destroy(wing);
    booted.engine.StepFrames(1);
    EXPECT_FALSE(trail);
    EXPECT_EQ(body->NumComponents(), 0);
}

} // namespace
