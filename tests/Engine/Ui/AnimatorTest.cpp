/*
 * Drives an animator through timed states and checks the state, the animated scale and the events
 * it raises. Every test uses the same popup, which records event names in a list, and steps the
 * engine by seconds or single frames. The step lengths are chosen to land between the clips' key
 * times, so the checks do not hinge on the exact frame in which something fires. Parameters are
 * set between steps, and transitions act on them in the next frame.
 */
#include "Engine/Ui/Animator.h"

#include "Engine/Core/EngineError.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A popup's animator: it grows in (with a feedback event at 0.2 s), waits, and on "Hide" shrinks and reports
// the end of its hide animation; a looping "Blink" state runs while "Warn" is true.
struct Popup {
    Ref<SceneObject> object;
    Ref<Animator> animator;
    std::vector<std::string> events;
};

// Returned by pointer because the event listener keeps the popup's address, which has to stay the
// same after this function returns.
std::unique_ptr<Popup> MakePopup(Tests::HeadlessEngine& engine) {
    auto popup = std::make_unique<Popup>();
    popup->object = engine.Create("Popup");
    popup->animator = popup->object->AddComponent<Animator>();
    Animator& animator = *popup->animator;
    // The first state added is the one the animator starts in, and the one it returns to on Rebind
    // or reactivation.
    animator.AddState("Show",
                      AnimationClip(0.3f)
                          .AddTrack(AnimationCurve::Linear(0, 0, 0.3f, 1), AnimationClip::LocalScale(popup->object))
                          .AddEvent(0.2f, "ShowFeedbacks"));
    // Has no clip: nothing is animated, and the scale stays where Show left it.
    animator.AddState("Idle");
    animator.AddState("Hide",
                      AnimationClip(0.25f)
                          .AddTrack(AnimationCurve::Linear(0, 1, 0.25f, 0), AnimationClip::LocalScale(popup->object))
                          .AddEvent(0.25f, "HideEnded"));
    // The event sits at time 0 of a looping clip, so it fires on entering the state and again at
    // the start of every round.
    animator.AddState("Blink", AnimationClip(0.5f, true).AddEvent(0, "BlinkOn"));
    animator.AddTransition("Show", "Idle", {Animator::Condition::AtEnd()});
    animator.AddTransition(Animator::AnyState, "Hide", {Animator::Condition::Trigger("Hide")});
    animator.AddTransition("Idle", "Blink", {Animator::Condition::IsTrue("Warn")});
    animator.AddTransition("Blink", "Idle", {Animator::Condition::IsFalse("Warn")});
    animator.Events().Add([raw = popup.get()](const std::string& name) { raw->events.push_back(name); });
    return popup;
}

} // namespace

TEST(Animator, ATriggerRunsItsStateAndItsEvents) {
    Tests::HeadlessEngine engine;
    auto popup = MakePopup(engine);
    Animator& animator = *popup->animator;
    EXPECT_EQ(animator.GetCurrentState(), "Show");
    EXPECT_EQ(popup->object->GetLocalScale(), Vec2(0, 0)) << "the first moment applies at once";

    engine.StepSeconds(0.1);
    // A third of the way through the 0.3 s clip the scale is about 1/3. The tolerance allows for
    // time moving in whole frames.
    EXPECT_NEAR(popup->object->GetLocalScale().x, 1.0f / 3, 0.01f);
    EXPECT_TRUE(popup->events.empty());
    // Now at about 0.25 s: past the event at 0.2 s, but short of the clip's end at 0.3 s.
    engine.StepSeconds(0.15);
    EXPECT_EQ(popup->events, (std::vector<std::string>{"ShowFeedbacks"}));
    // At about 0.35 s the clip is over, its event has not fired a second time, and Idle keeps the
    // final scale of 1.
    engine.StepSeconds(0.1);
    EXPECT_EQ(animator.GetCurrentState(), "Idle") << "a clip at its end moves on";
    EXPECT_EQ(popup->object->GetLocalScale(), Vec2(1, 1));

    animator.SetTrigger("Hide");
    engine.StepFrames(1);
    EXPECT_EQ(animator.GetCurrentState(), "Hide");
    EXPECT_FALSE(animator.IsTriggerSet("Hide")) << "the transition used the trigger up";
    // Longer than the 0.25 s clip, so the event placed exactly on its end must have fired too.
    engine.StepSeconds(0.3);
    EXPECT_EQ(popup->events, (std::vector<std::string>{"ShowFeedbacks", "HideEnded"}));
    EXPECT_EQ(popup->object->GetLocalScale(), Vec2(0, 0));
    // No transition leads out of Hide to another state, so the popup stays hidden however long it
    // waits.
    engine.StepSeconds(0.5);
    EXPECT_EQ(animator.GetCurrentState(), "Hide") << "the trigger fired once";
}

TEST(Animator, BooleansHoldAStateAndALoopFiresEachTimeRound) {
    Tests::HeadlessEngine engine;
    auto popup = MakePopup(engine);
    Animator& animator = *popup->animator;
    // Jumps straight to Idle, skipping the show animation, so that the time below is spent in
    // Blink.
    animator.Play("Idle");
    animator.SetBool("Warn", true);
    engine.StepSeconds(1.2); // enters Blink in the first frame, then loops 0.5 s at a time
    EXPECT_EQ(animator.GetCurrentState(), "Blink");
    // Rounds start at 0, 0.5 and 1.0 s after entering. The next would start at 1.5 s, beyond the
    // 1.2 s stepped.
    EXPECT_EQ(std::count(popup->events.begin(), popup->events.end(), "BlinkOn"), 3);
    animator.SetBool("Warn", false);
    engine.StepFrames(1);
    EXPECT_EQ(animator.GetCurrentState(), "Idle");
}

TEST(Animator, RebindAndReactivationStartFromTheFirstState) {
    Tests::HeadlessEngine engine;
    auto popup = MakePopup(engine);
    Animator& animator = *popup->animator;
    // Long enough to leave Show for Idle, so finding Show again below proves a restart.
    engine.StepSeconds(0.5);
    animator.SetBool("Warn", true);
    animator.SetTrigger("Hide");
    // No frame passes after the parameters are set, so their being cleared is the work of Rebind
    // and not of a transition using them up.
    animator.Rebind();
    EXPECT_EQ(animator.GetCurrentState(), "Show");
    EXPECT_FALSE(animator.GetBool("Warn"));
    EXPECT_FALSE(animator.IsTriggerSet("Hide"));
    EXPECT_EQ(popup->object->GetLocalScale(), Vec2(0, 0));

    engine.StepSeconds(0.5);
    animator.SetBool("Warn", true);
    // Unlike Rebind, switching the object off and on restarts the state but keeps the parameters.
    popup->object->SetActive(false);
    popup->object->SetActive(true); // a popup shown again plays its show animation again
    EXPECT_EQ(animator.GetCurrentState(), "Show");
    EXPECT_TRUE(animator.GetBool("Warn")) << "parameters survive a reactivation";

    // A state name can be used once, and a transition must lead to a state that has been added.
    EXPECT_THROW(animator.AddState("Show"), EngineError);
    EXPECT_THROW(animator.AddTransition("Idle", "Nowhere", {}), EngineError);
}
