/*
 * Steps a headless engine and checks that scene objects, colliders and rigid bodies agree with the
 * physics simulation. Changes made to an object are carried into the physics when frames are
 * stepped, and simulated poses come back the same way, so most checks follow a StepFrames call.
 * ContactLog turns the callbacks into text, which lets a test compare their order and count as
 * well as their content. The fixture gives each test its own engine and named layers.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Core/EngineError.h"
#include "Engine/Physics/CompositeCollider.h"
#include "Engine/Physics/Contact.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Scene/Layers.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

// Records what a scene object's components are told.
class ContactLog : public Component {
public:
    std::vector<std::string> events;
    // Copies outlive the callback, so a test can look at a contact after one of its colliders has
    // been destroyed.
    std::vector<Contact> contacts;

    void OnContactBegin(const Contact& c) override {
        // In these tests the listener's own side is otherCollider and the thing it ran into is
        // collider, so the wheel's log reads "Wheel hit Runway".
        events.push_back("ContactBegin " + Name(c.otherCollider) + " hit " + Name(c.collider));
        contacts.push_back(c);
    }
    void OnContactEnd(const Contact& c) override {
        events.push_back("ContactEnd " + Name(c.otherCollider) + " left " + Name(c.collider));
    }
    void OnOverlapBegin(Collider& other) override { events.push_back("OverlapBegin " + Name(&other)); }
    void OnOverlapEnd(Collider& other) override { events.push_back("OverlapEnd " + Name(&other)); }

private:
    // Reads through the pointer without a check, so both colliders must still exist when a
    // callback runs.
    static std::string Name(const Collider* c) { return c->GetSceneObject().GetName(); }
    static std::string Name(const Engine::Ref<Collider>& c) { return Name(c.Get()); }
};

class ColliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Layers::SetName(4, "Water");
        Layers::SetName(10, "Wheels");
    }
    // Layer names are shared by the whole process, so they are reset here to keep them from
    // leaking into the next test.
    void TearDown() override { Layers::Reset(); }

    // The ground gets no RigidBody and is therefore static. The position is the centre of the box:
    // height 1 at y = -0.5 puts the surface at 0.
    Ref<SceneObject> Ground(const std::string& name, Vec2 at, Vec2 size) {
        Ref<SceneObject> ground = engine.Create(name);
        ground->SetPosition(at);
        ground->AddComponent<BoxCollider>()->SetSize(size);
        return ground;
    }

    Tests::HeadlessEngine engine;
};

TEST_F(ColliderTest, BodyAndObjectStayInStep) {
    Ref<SceneObject> ground = Ground("Ground", {0, -0.5f}, {100, 1});
    Ref<SceneObject> crate = engine.Create("Crate");
    crate->SetPosition({0, 5});
    crate->AddComponent<BoxCollider>();
    Ref<RigidBody> body = crate->AddComponent<RigidBody>();
    engine.StepFrames(120);
    // The default box is 1 high, so a crate at rest on the surface at 0 has its centre at 0.5.
    EXPECT_NEAR(crate->GetPosition().y, 0.5f, 0.02f) << "the simulated pose is written back";

    ground->SetPosition({0, -10.5f}); // a moved object moves its body
    crate->SetPosition({20, 3});
    engine.StepFrames(1);
    // Gravity changes y during this step but not x, so x shows that the new position reached the
    // body.
    EXPECT_NEAR(body->Body().Position().x, 20, 1e-4f);
    engine.StepFrames(120);
    // The ground's surface is now at -10, and half the crate's height on top of that gives -9.5.
    EXPECT_NEAR(crate->GetPosition().y, -9.5f, 0.05f);
    EXPECT_NEAR(crate->GetPosition().x, 20, 0.01f);

    crate->SetActive(false);
    EXPECT_FALSE(body->Body().Simulated()) << "an inactive object takes no part";
    crate->SetActive(true);
    EXPECT_TRUE(body->Body().Simulated());
}

TEST_F(ColliderTest, ChangesAfterQuietStepsReachThePhysicsAndGoneComponentsAreLeftAlone) {
    Ref<SceneObject> hangar = engine.Create("Hangar");
    Ref<SceneObject> floor = Ground("Floor", {0, -0.5f}, {10, 1});
    floor->SetParent(hangar);
    Ref<BoxCollider> floorBox = floor->GetComponent<BoxCollider>();
    engine.StepFrames(30);

    hangar->SetPosition({100, 0}); // through a parent, after steps with nothing moving
    engine.StepFrames(1);
    // The floor is 10 wide and centred on the hangar at x = 100, so its left edge lies at 95.
    EXPECT_NEAR(floorBox->Bounds().min.x, 95, 1e-3f);
    floor->SetLayer(Layers::NameToLayer("Water"));
    engine.StepFrames(1);
    EXPECT_EQ(floorBox->Native()->Layer(), Layers::NameToLayer("Water"));
    // Leaving and rejoining the physics must not end the tracking of moves, which the hangar's
    // next move puts to the test.
    floor->SetActive(false);
    floor->SetActive(true);
    hangar->SetPosition({200, 0});
    engine.StepFrames(1);
    EXPECT_NEAR(floorBox->Bounds().min.x, 195, 1e-3f) << "followed again after joining anew";

    Ref<SceneObject> cart = engine.Create("Cart");
    Ref<SceneObject> wheel = engine.Create("Wheel", cart);
    Ref<CircleCollider> wheelShape = wheel->AddComponent<CircleCollider>();
    Ref<RigidBody> body = cart->AddComponent<RigidBody>();
    // The wheel has no body of its own, so its collider attaches to the one on its parent.
    ASSERT_TRUE(wheelShape->GetAttachedRigidBody() == body);
    engine.StepFrames(1);
    Engine::Destroy(body); // its collider lets go and stays out until it joins again
    engine.StepFrames(1);
    EXPECT_EQ(wheelShape->Native(), nullptr);
    // A move must not bring the shape back, nor reach for the body that is gone.
    wheel->SetPosition({5, 5});
    engine.StepFrames(1);
    EXPECT_EQ(wheelShape->Native(), nullptr);

    cart->AddComponent<RigidBody>();
    // Switching the wheel off and on makes its collider join again, this time on the cart's new
    // body. The shape exists at once, without a step.
    wheel->SetActive(false);
    wheel->SetActive(true);
    ASSERT_NE(wheelShape->Native(), nullptr);
    cart->SetPosition({-50, 0}); // moved, then gone before the step that would carry the move over
    Engine::Destroy(cart);
    engine.StepFrames(2);
    // The wheel is a child of the cart and goes with it, which empties this reference.
    EXPECT_FALSE(wheelShape);
    EXPECT_NEAR(floorBox->Bounds().min.x, 195, 1e-3f);
}

TEST_F(ColliderTest, ContactsReachTheCollidersObjectAndTheBodysObject) {
    Ground("Runway", {0, -0.5f}, {200, 1});
    Ref<SceneObject> water = Ground("Sea", {150, -4.8f}, {100, 10}); // its surface just above the runway's
    water->SetLayer(Layers::NameToLayer("Water"));
    water->GetComponent<BoxCollider>()->SetTrigger(true);

    Ref<SceneObject> aircraft = engine.Create("Aircraft");
    aircraft->SetPosition({0, 0.35f});
    aircraft->SetLocalScale({-1, 1}); // facing left: the wheel's offset mirrors
    Ref<SceneObject> wheel = engine.Create("Wheel", aircraft);
    wheel->SetLocalPosition({1.5f, 0});
    wheel->SetLayer(Layers::NameToLayer("Wheels"));
    wheel->AddComponent<CircleCollider>()->SetRadius(0.35f);
    Ref<RigidBody> body = aircraft->AddComponent<RigidBody>();
    Ref<ContactLog> aircraftLog = aircraft->AddComponent<ContactLog>();
    Ref<ContactLog> wheelLog = wheel->AddComponent<ContactLog>();
    engine.StepFrames(2);

    ASSERT_EQ(aircraftLog->events, (std::vector<std::string>{"ContactBegin Wheel hit Runway"}));
    EXPECT_EQ(wheelLog->events, aircraftLog->events);
    // This refers into the log's vector, so it stays valid only while no second contact begins.
    // The event list checked below confirms that there is just one.
    const Contact& contact = aircraftLog->contacts[0];
    EXPECT_EQ(contact.otherCollider->GetSceneObject().GetLayer(), Layers::NameToLayer("Wheels"));
    EXPECT_TRUE(contact.otherRigidBody == body);
    EXPECT_TRUE(contact.rigidBody.IsEmpty()) << "the runway is static";
    ASSERT_FALSE(contact.points.empty());
    EXPECT_NEAR(contact.points[0].point.x, -1.5f, 0.01f);
    EXPECT_NEAR(contact.points[0].normal.y, 1, 1e-3f);

    // The wheel starts at x = -1.5 and the sea at x = 100, about 2.5 seconds away at speed 40.
    // Without gravity it keeps its height past the runway's end, also at x = 100. Its leading edge
    // enters the sea before its centre passes that end, hence overlap first, contact end second.
    body->Body().SetVelocity({40, 0});
    body->Body().SetGravityScale(0);
    engine.StepFrames(200);
    std::vector<std::string> rolledIntoTheSea = {"ContactBegin Wheel hit Runway", "OverlapBegin Sea",
                                                 "ContactEnd Wheel left Runway"};
    EXPECT_EQ(aircraftLog->events, rolledIntoTheSea);
    EXPECT_EQ(wheelLog->events, rolledIntoTheSea);
    // The ray must find the sea although it is a trigger. On a miss, the empty CastHit makes the
    // next check fail cleanly.
    CastHit hit = Physics2D::Raycast(aircraft->GetPosition() + Vec2{0, 5}, {0, -1}, 100, LayerMask::GetMask("Water"))
                      .value_or(CastHit{});
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->Owner(), water->GetComponent<BoxCollider>().Get());

    // A contact kept past the callback sees the runway go instead of pointing into freed memory.
    Engine::Destroy(contact.collider->GetSceneObject().GetRoot());
    engine.StepFrames(2);
    EXPECT_FALSE(contact.collider);
    EXPECT_THROW(contact.collider->GetSceneObject(), Engine::EngineError);
    EXPECT_TRUE(contact.otherCollider);
}

TEST_F(ColliderTest, CompositeMergesTileCollidersIntoOneSurface) {
    Ref<SceneObject> root = engine.Create("Airport Root");
    root->SetLocalScale({4.15f, 4.15f});
    for (int i = 0; i < 5; ++i) {
        Ref<SceneObject> tile = engine.Create("Tile", root);
        tile->SetLocalPosition({static_cast<float>(i) * 20, 0});
        Ref<BoxCollider> box = tile->AddComponent<BoxCollider>();
        box->SetSize({20, 2});
        box->SetUsedByComposite(true);
    }
    Ref<CompositeCollider> composite = root->AddComponent<CompositeCollider>();
    // The bounds are read before any step, so the merged outline is built explicitly here.
    composite->GenerateGeometry();
    // Five tiles of width 20 centred on 0, 20, ... 80 span -10 to 90 before the root's scale of
    // 4.15 applies.
    EXPECT_NEAR(composite->Bounds().min.x, -10 * 4.15f, 1e-3f);
    EXPECT_NEAR(composite->Bounds().max.x, 90 * 4.15f, 1e-2f);
    EXPECT_NEAR(composite->Bounds().max.y, 4.15f, 1e-3f);

    Ref<SceneObject> crate = engine.Create("Crate");
    crate->SetPosition({-30, 4.15f + 0.5f});
    crate->AddComponent<BoxCollider>()->SetSharedMaterial(std::make_shared<FrictionMaterial>("Ice", 0.0f));
    Ref<RigidBody> body = crate->AddComponent<RigidBody>();
    Ref<ContactLog> log = crate->AddComponent<ContactLog>();
    // Without friction the crate keeps its speed: 20 seconds at 18 take it from -30 to about 330.
    // The last seam is at 70 x 4.15 = 290.5 and the surface ends at 373.5.
    body->Body().SetVelocity({18, 0});
    engine.StepFrames(60 * 20);
    EXPECT_GT(crate->GetPosition().x, 300) << "across four seams";
    // A single ContactBegin shows that the crate slid on one collider; separate tiles would each
    // report their own contact.
    EXPECT_EQ(log->events, (std::vector<std::string>{"ContactBegin Crate hit Airport Root"}));
}

} // namespace
