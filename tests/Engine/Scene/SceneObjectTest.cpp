/*
 * Checks how objects in a hierarchy place, find and activate one another, and how named layers
 * turn into masks. Poses are compared with values worked out by hand from the parent's scale, turn
 * and position, applied in that order. Small component types with known inheritance serve the
 * look-up and cast tests. Destroy leaves the object's last callbacks to the end of the frame while
 * look-ups stop finding what was destroyed at once, so it matters whether a check comes before or
 * after StepFrames.
 */
#include "Engine/Scene/SceneObject.h"

#include "Engine/Scene/Layers.h"
#include "Engine/Scene/SceneManager.h"
#include "tests/Support/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Vec2;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Actor and Part are unrelated, while Gauge and Dial are Parts, so a search for Part must also
// find them.
struct Actor : Engine::Component {};
struct Part : Engine::Component {};
struct Gauge : Part {};
// Not a Component, so it is reached only by a cast across from one. The value 7 shows that the
// resulting pointer leads to a real Listener and not to another part of the object.
struct Listener {
    virtual ~Listener() = default;
    int heard = 7;
};
struct Dial : Part, Listener {}; // its Listener sits past its Component

TEST(SceneObject, PlacesChildrenThroughTheirParents) {
    Tests::HeadlessEngine engine;
    auto parent = engine.Create("Parent");
    parent->SetLocalPose({10, 0}, 90);
    parent->SetLocalScale({2, 2});
    auto child = engine.Create("Child", parent);
    child->SetLocalPose({1, 0}, 30);

    // The child's local (1, 0) is doubled to (2, 0), turned by 90 degrees to (0, 2) and moved to
    // (10, 2). The turns add up: 90 + 30 = 120.
    ExpectNear(child->GetPosition(), {10, 2});
    EXPECT_NEAR(child->GetRotation(), 120, 1e-4f);
    ExpectNear(child->GetLossyScale(), {2, 2});
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({3, -4})), {3, -4});
    // A direction is turned but not stretched, so the parent's scale of 2 must not show here.
    ExpectNear(child->TransformDirection({1, 0}), Vec2(1, 0).Rotated(120));

    // Mirroring the parent flips the child's side and its turn, not its distance.
    parent->SetLocalScale({-1, 1});
    parent->SetLocalRotation(0);
    // The mirrored local 1 becomes -1, so 10 - 1 = 9, and the child's turn of 30 reads as -30.
    ExpectNear(child->GetPosition(), {9, 0});
    EXPECT_NEAR(child->GetRotation(), -30, 1e-4f);
    ExpectNear(child->GetLossyScale(), {-1, 1});
    ExpectNear(child->TransformPoint({1, 0}), child->GetPosition() + child->TransformVector({1, 0}));
    ExpectNear(child->TransformDirection({1, 0}), Vec2(-1, 0).Rotated(-30));
}

TEST(SceneObject, SetsWorldPoseUnderATurnedParentAndKeepsItWhenReparented) {
    Tests::HeadlessEngine engine;
    auto parent = engine.Create("Parent");
    parent->SetLocalPose({5, 5}, 45);
    auto other = engine.Create("Other");
    other->SetLocalPose({-3, 2}, -90);
    // The mirrored y makes keeping the world pose harder: position, turn and scale must all be
    // converted to come out unchanged.
    other->SetLocalScale({1, -1});
    auto child = engine.Create("Child", parent);

    // SetPose takes world values, so the local ones must undo the parent's 45 degrees and its
    // offset.
    child->SetPose({1, 2}, 10);
    ExpectNear(child->GetPosition(), {1, 2});
    EXPECT_NEAR(child->GetRotation(), 10, 1e-4f);

    child->SetParent(other, true);
    ExpectNear(child->GetPosition(), {1, 2});
    EXPECT_NEAR(child->GetRotation(), 10, 1e-3f);
    ExpectNear(child->GetLossyScale(), {1, 1});

    Vec2 local = child->GetLocalPosition();
    // With false the local values stay as they are and the child moves in the world instead.
    child->SetParent(parent, false);
    ExpectNear(child->GetLocalPosition(), local);
}

TEST(SceneObject, CountsTransformChangesThroughAncestors) {
    Tests::HeadlessEngine engine;
    auto root = engine.Create("Root");
    auto child = engine.Create("Child", root);
    auto other = engine.Create("Other");
    // Only whether the number grew is compared; its actual value and the size of a step are left
    // open.
    auto before = child->GetTransformVersion();
    auto otherBefore = other->GetTransformVersion();

    root->SetPosition({1, 0});
    EXPECT_GT(child->GetTransformVersion(), before);
    // Read again, or the root's move alone would satisfy the next check and hide a missing count
    // for the new parent.
    before = child->GetTransformVersion();
    child->SetParent(other);
    EXPECT_GT(child->GetTransformVersion(), before);
    // Gaining a child does not move the parent, so its own count stands still.
    EXPECT_EQ(other->GetTransformVersion(), otherBefore);
}

TEST(SceneObject, RefusesBadParentsAndLayers) {
    Tests::HeadlessEngine engine;
    auto root = engine.Create("Root");
    auto child = engine.Create("Child", root);
    // Either call would close a loop, and a walk up through the parents would never end.
    EXPECT_THROW(root->SetParent(child), Engine::EngineError);
    EXPECT_THROW(root->SetParent(root), Engine::EngineError);
    // Layers run from 0 to 31, one for each bit of a mask, so 32 is the first one refused.
    EXPECT_THROW(child->SetLayer(32), Engine::EngineError);
    auto gone = engine.Create("Gone");
    // Immediate, so that the reference already points to a destroyed object in the checks below.
    Engine::DestroyImmediate(gone);
    EXPECT_THROW(child->SetParent(gone), Engine::EngineError);
    EXPECT_THROW(engine.Create("Orphan", gone), Engine::EngineError);
}

TEST(SceneObject, FindsComponentsUpAndDownTheHierarchy) {
    Tests::HeadlessEngine engine;
    auto top = engine.Create("Top");
    auto topActor = top->AddComponent<Actor>();
    auto middle = engine.Create("Middle", top);
    auto middleActor = middle->AddComponent<Actor>();
    auto leaf = engine.Create("Leaf", middle);
    auto gauge = leaf->AddComponent<Gauge>();
    auto hidden = engine.Create("Hidden", top);
    auto hiddenPart = hidden->AddComponent<Part>();
    hidden->SetActive(false);

    // The nearest match wins: Middle's Actor, not Top's.
    EXPECT_TRUE(leaf->GetComponentInParent<Actor>() == middleActor);
    middle->SetActive(false); // the leaf is inactive now too: only the top counts
    EXPECT_TRUE(leaf->GetComponentInParent<Actor>() == topActor);
    // The argument includes inactive objects, so the nearest one counts again.
    EXPECT_TRUE(leaf->GetComponentInParent<Actor>(true) == middleActor);
    middle->SetActive(true);

    // Gauge is found as the Part it derives from, and Hidden's Part only when inactive objects are
    // included.
    EXPECT_THAT(top->GetComponentsInChildren<Part>(true), ::testing::ElementsAre(gauge, hiddenPart));
    EXPECT_THAT(top->GetComponentsInChildren<Part>(), ::testing::ElementsAre(gauge));
    // Leaf is a grandchild of Top, so Find looks further than the direct children.
    EXPECT_TRUE(top->Find("Leaf") == leaf);
    EXPECT_TRUE(top->Find("Nowhere").IsEmpty());

    auto second = engine.Create("Second");
    auto secondActor = second->AddComponent<Actor>();
    EXPECT_THAT(Engine::SceneManager::FindObjectsOfType<Actor>(),
                ::testing::ElementsAre(topActor, middleActor, secondActor));
    Engine::Destroy(middleActor); // destroyed components drop out of look-ups at once
    EXPECT_THAT(Engine::SceneManager::FindObjectsOfType<Actor>(), ::testing::ElementsAre(topActor, secondActor));
    EXPECT_TRUE(leaf->GetComponentInParent<Actor>() == topActor);
}

TEST(SceneObject, ACastComponentIsWhatTheCastGivesEveryTimeItIsAsked) {
    Tests::HeadlessEngine engine;
    auto object = engine.Create("Panel");
    auto part = object->AddComponent<Part>();
    auto dial = object->AddComponent<Dial>();
    for (int round = 0; round < 2; ++round) { // the second answers from what the first kept
        SCOPED_TRACE(round);
        // static_cast moves the pointer to the Listener inside the Dial. An answer kept from an
        // earlier round must include that shift, not just whether the cast works.
        EXPECT_EQ(Engine::ComponentCast<Listener>(*dial), static_cast<Listener*>(dial.Get()));
        EXPECT_EQ(Engine::ComponentCast<Listener>(*dial)->heard, 7);
        // A failed cast has to be remembered as failed too, so the null results are asked for
        // twice as well.
        EXPECT_EQ(Engine::ComponentCast<Listener>(*part), nullptr);
        EXPECT_EQ(Engine::ComponentCast<Dial>(*part), nullptr);
        EXPECT_EQ(Engine::ComponentCast<Part>(*dial), dial.Get());
        EXPECT_THAT(object->GetComponents<Part>(), ::testing::ElementsAre(part, dial));
        EXPECT_TRUE(object->GetComponent<Gauge>().IsEmpty());
    }
}

TEST(SceneObject, DeliversActivationToTheWholeHierarchy) {
    // Static because a struct declared inside a function cannot use that function's ordinary
    // locals. It outlives the test, which is why it is cleared before use.
    static std::vector<std::string> seen;
    struct Counter : Engine::Component {
        void OnActivated() override { seen.push_back("on"); }
        void OnDeactivated() override { seen.push_back("off"); }
    };
    seen.clear();
    Tests::HeadlessEngine engine;
    auto root = engine.Create("Root");
    auto child = engine.Create("Child", root);
    child->AddComponent<Counter>(); // on
    child->SetActive(false);        // off
    root->SetActive(false);         // nothing: the child is off already
    child->SetActive(true);         // nothing: still under an inactive root
    EXPECT_FALSE(child->IsActiveInHierarchy());
    root->SetActive(true); // on
    Engine::Destroy(root); // off, at the end of the frame
    // Checked before the step: Destroy has been called, but "off" has not arrived yet.
    EXPECT_THAT(seen, ::testing::ElementsAre("on", "off", "on"));
    engine.StepFrames(1);
    EXPECT_THAT(seen, ::testing::ElementsAre("on", "off", "on", "off"));
}

TEST(Layers, NamesLayersAndBuildsMasks) {
    // Layer names are shared by the whole process, so they are reset before the test and again
    // after it.
    Engine::Layers::Reset();
    Engine::Layers::SetName(4, "Water");
    Engine::Layers::SetName(9, "Plane");
    EXPECT_EQ(Engine::Layers::NameToLayer("Water"), 4);
    EXPECT_EQ(Engine::Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Engine::Layers::NameToLayer("Clouds"), -1);
    EXPECT_EQ(Engine::Layers::LayerToName(9), "Plane");
    auto mask = Engine::LayerMask::GetMask("Water", "Plane", "Clouds");
    // "Clouds" has no layer and adds no bit: 16 + 512 = 528 for layers 4 and 9.
    EXPECT_EQ(mask.bits, (1u << 4) | (1u << 9));
    EXPECT_TRUE(mask.Contains(9));
    EXPECT_FALSE(mask.Contains(0));
    EXPECT_THROW(Engine::Layers::SetName(32, "Too far"), Engine::EngineError);
    Engine::Layers::Reset();
}

} // namespace
