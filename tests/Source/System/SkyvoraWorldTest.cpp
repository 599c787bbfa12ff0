/*
 * Boots a world, fires an event once before and once after shutdown, and checks that shutdown
 * empties the dispatcher, so the second call reaches nobody.
 */
#include "Source/System/SkyvoraWorld.h"

#include "Ovreline/Tools/Events/Event.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

class SceneEvent : public Ovreline::Tools::Events::Event<SceneEvent> {};

/// A handler that is no engine object: only the world's clean-up takes it off.
struct Listener {
    void On(const SceneEvent&) { ++calls; }
    int calls = 0;
};

TEST(SkyvoraWorld, AfterASceneChangeNoHandlerOfTheOldSceneRuns) {
    Tests::HeadlessEngine engine;
    auto world = Engine::Object::Create<Source::System::SkyvoraWorld>();
    world->BootWorld({}, {});
    Listener listener;
    SceneEvent::Register(listener, &Listener::On);
    SceneEvent().Call();
    world->ShutdownWorld();
    SceneEvent().Call();
    EXPECT_EQ(listener.calls, 1);
    // A count of zero shows that the registration itself is gone, not just passed over by the
    // second call.
    EXPECT_EQ(Ovreline::Tools::Events::EventDispatcher::Instance().Count<SceneEvent>(), 0u);
}

} // namespace
