/*
 * Checks what instantiating a template produces: where the copy is placed, when its components are
 * told of their creation, and that copies are independent. One builder makes the sample plane, and
 * a table of calls runs the different forms of Instantiate against a parent that is moved and
 * turned. That parent pose makes local and world placement give different numbers, so mixing them
 * up cannot go unnoticed.
 */
#include "Engine/Scene/Template.h"

#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vec2;

struct Nose : Engine::Component {};

/// Looks for a part the builder adds after it: only there when creation waits for the whole copy.
struct Body : Engine::Component {
    bool sawNose = false;
    void OnCreated() override { sawNose = static_cast<bool>(GetSceneObject().GetComponentsInChildren<Nose>().size()); }
};

Engine::Template Plane() {
    return Engine::Template("Plane", [](Engine::SceneObject& root) {
        // Body goes on before the Nose child is created. If OnCreated ran as soon as a component
        // was added, Body would find no Nose.
        root.AddComponent<Body>();
        // This is the template pose, which applies when a call gives neither a parent nor a pose
        // of its own.
        root.SetLocalPose({3, 4}, 30);
        Engine::SceneObject::Create("Nose", root)->AddComponent<Nose>();
    });
}

TEST(Template, InstantiatePlacesTheCopyAsAsked) {
    Tests::HeadlessEngine engine;
    auto parent = engine.Create("Hangar");
    parent->SetLocalPose({100, 0}, 90);

    struct Case {
        const char* name;
        // Stored as a function so that the copy is made inside the loop, under the trace that
        // names its case.
        std::function<Engine::Ref<Engine::SceneObject>()> make;
        bool underParent;
        Vec2 localPosition;
        float localRotation;
    };
    // Expected values are local. Under a parent, a plain call puts the copy at the parent's
    // origin, KeepTemplatePose keeps (3, 4) at 30 degrees, and a given pose is taken relative to
    // the parent. Without a parent, local and world pose are the same.
    const Case cases[] = {
        {"template pose", [] { return Engine::Instantiate(Plane()); }, false, {3, 4}, 30},
        {"world pose",
         [] {
             return Engine::Instantiate(Plane(), {-5, 2}, 45);
         },
         false,
         {-5, 2},
         45},
        {"parent origin", [&] { return Engine::Instantiate(Plane(), parent); }, true, {0, 0}, 0},
        {"parent, template pose",
         [&] { return Engine::Instantiate(Plane(), parent, Engine::ParentPlacement::KeepTemplatePose); },
         true,
         {3, 4},
         30},
        {"parent, given pose",
         [&] {
             return Engine::Instantiate(Plane(), parent, Vec2{1, 1}, -10);
         },
         true,
         {1, 1},
         -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto copy = c.make();
        EXPECT_EQ(copy->GetName(), "Plane");
        EXPECT_EQ(copy->GetParentPointer() == parent.Get(), c.underParent);
        EXPECT_NEAR(copy->GetLocalPosition().x, c.localPosition.x, 1e-4f);
        EXPECT_NEAR(copy->GetLocalPosition().y, c.localPosition.y, 1e-4f);
        EXPECT_NEAR(copy->GetLocalRotation(), c.localRotation, 1e-4f);
        EXPECT_TRUE(copy->GetComponent<Body>()->sawNose);
    }
    // Three of the five cases pass the parent, and their copies stay alive until the end of the
    // test.
    EXPECT_EQ(parent->GetChildCount(), 3u);
}

TEST(Template, EachCopyIsFresh) {
    Tests::HeadlessEngine engine;
    auto first = Engine::Instantiate(Plane());
    auto second = Engine::Instantiate(Plane());
    EXPECT_FALSE(first == second);
    // Changes a part inside the first copy. The second must still find its own under the old name.
    first->Find("Nose")->SetName("Bent");
    EXPECT_TRUE(second->Find("Nose"));
}

TEST(Template, RefusesAMissingTemplateOrADestroyedParent) {
    Tests::HeadlessEngine engine;
    // A default-constructed template has no builder to run, so instantiating it throws and does
    // not hand back an empty object.
    EXPECT_THROW(Engine::Instantiate(Engine::Template()), Engine::EngineError);
    auto gone = engine.Create("Gone");
    Engine::DestroyImmediate(gone);
    EXPECT_THROW(Engine::Instantiate(Plane(), gone), Engine::EngineError);
}

} // namespace
