// The menu tutorials' list and their common step mechanics on stand-in tutorials in a bare scene.

#include "Source/Tutorial/TutorialSubsystem.h"

#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"
#include "Ovreline/Tools/Events/Event.h"
#include "Source/Saves/Data/SaveDataV4.h"
#include "Source/Tutorial/Tutorial.h"
#include "Source/Tutorial/TutorialElement.h"
#include "tests/Support/HeadlessEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An event type of the tests' own, so nothing else can raise it and end a step by accident.
class NudgeEvent : public Ovreline::Tools::Events::Event<NudgeEvent> {};

/// Two steps: the first lifts "Route" and ends on a nudge, the second lifts "Next" after half a second.
class StandInTutorial : public Source::Tutorial::Tutorial {
public:
    bool CanTrigger() const override { return canTrigger; }
    void Init() override {
        Tutorial::Init();
        // Only asks for the first step. It begins on a later frame, so right after Init no hint is
        // shown yet.
        StartStepWithDelay(0);
    }
    std::int32_t Step() const { return currentStep; }
    bool canTrigger = true;

protected:
    // A plan gives the text to look for in element ids, the delay of the lift in seconds, and the
    // listener that ends the step. Having no plan for step 2 is what completes the tutorial after
    // step 1.
    std::optional<StepPlan> PlanOf(std::int32_t step) const override {
        switch (step) {
        case 0:
            return StepPlan{{"Route"}, 0, &StandInTutorial::ListenForStepEnd<NudgeEvent>};
        case 1:
            return StepPlan{{"Next"}, 0.5f, &StandInTutorial::ListenForStepEnd<NudgeEvent>};
        default:
            return std::nullopt;
        }
    }
};

struct TutorialScene {
    /// Tutorials made in this order, with these orders.
    Engine::Ref<StandInTutorial> Add(const std::string& id, std::int32_t order) {
        auto object = engine.Create(id);
        auto tutorial = object->AddComponent<StandInTutorial>();
        tutorial->tutorialId = id;
        tutorial->order = order;
        tutorial->background = engine.Create("Background", object);
        // The background and the hints start inactive, so finding one active later means the
        // tutorial switched it on.
        tutorial->background->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            auto hint = engine.Create("Hint" + std::to_string(i), object);
            hint->SetActive(false);
            // A hint's place in this list is the number of the step that shows it.
            tutorial->steps.push_back(hint);
        }
        return tutorial;
    }
    /// A button-like element on a canvas of its own inside the screen's canvas.
    Engine::Ref<Source::Tutorial::TutorialElement> Element(const std::string& id) {
        // Placed under the screen's canvas, whose order is 10. An element that is not lifted takes
        // its effective order from there.
        Engine::SceneObject& object = Engine::UiFactory::CreateRect(screen->GetSceneObject(), id)->GetSceneObject();
        auto canvas = object.AddComponent<Engine::Canvas>();
        auto element = object.AddComponent<Source::Tutorial::TutorialElement>();
        element->elementCanvas = canvas;
        element->elementId = id;
        element->OnCreated(); // as a template's copy records it, once its fields are set
        return element;
    }
    Source::Tutorial::TutorialSubsystem& Collect() {
        // BeginPlay is where the tutorials of the scene are gathered, so call this after the last
        // Add.
        subsystem->BeginPlay();
        return *subsystem;
    }
    static std::vector<std::string> Ids(const Source::Tutorial::TutorialSubsystem& tutorials) {
        std::vector<std::string> ids;
        for (const auto& tutorial : tutorials.Tutorials()) {
            ids.push_back(tutorial->TutorialId());
        }
        return ids;
    }

    // Stands before the canvas and the subsystem so that the engine is up when they are made and
    // outlives them.
    Tests::HeadlessEngine engine;
    Engine::Ref<Engine::Canvas> screen = Engine::UiFactory::CreateCanvas("Screen", 10);
    std::shared_ptr<Source::Tutorial::TutorialSubsystem> subsystem =
        Engine::Object::Create<Source::Tutorial::TutorialSubsystem>();
};

// Asks for both the override flag and the highlight's order, since either one alone would not put
// the element above the rest.
bool Lifted(const Source::Tutorial::TutorialElement& element) {
    return element.elementCanvas->GetOverrideSorting() && element.elementCanvas->GetEffectiveSortingOrder() ==
                                                              Source::Tutorial::TutorialElement::HighlightSortingOrder;
}

TEST(TutorialSubsystem, ListsTheSceneByOrderKeepingTheSceneOrderOfEqualOnes) {
    TutorialScene scene;
    // Added out of order on purpose, with two sharing order 1, so both the sorting and the
    // handling of ties are put to the test.
    scene.Add("Late", 2);
    scene.Add("FirstOfOne", 1);
    scene.Add("Early", 0);
    scene.Add("SecondOfOne", 1);
    auto& tutorials = scene.Collect();
    EXPECT_EQ(TutorialScene::Ids(tutorials), (std::vector<std::string>{"Early", "FirstOfOne", "SecondOfOne", "Late"}));
}

TEST(TutorialSubsystem, OnlyTheFirstTutorialNotCompletedIsTried) {
    TutorialScene scene;
    auto done = scene.Add("A", 0);
    auto blocked = scene.Add("B", 1);
    auto ready = scene.Add("C", 2);
    blocked->canTrigger = false;
    auto& tutorials = scene.Collect();
    Source::Saves::Data::SaveDataV4 save;
    save.SetCompletedTutorials({"Gone", "A"});
    // Saved ids are matched against the gathered tutorials, so this has to follow Collect.
    tutorials.RestoreSaveData(save);
    EXPECT_TRUE(done->IsCompleted()) << "a saved id without a tutorial is skipped";
    // Available means that some tutorial is not completed yet. B counts although it refuses to
    // start, as the next call shows.
    EXPECT_TRUE(tutorials.IsTutorialAvailable());

    // B is the first one not completed and cannot trigger, so the call gives up there even though
    // C could start.
    EXPECT_FALSE(tutorials.TriggerTutorials());
    scene.engine.StepFrames(2);
    EXPECT_FALSE(tutorials.HasActiveTutorial());
    EXPECT_FALSE(ready->IsInProgress()) << "C waits behind B";

    // The condition is asked again on each call, so nothing has to be gathered or restored anew.
    blocked->canTrigger = true;
    EXPECT_TRUE(tutorials.TriggerTutorials());
    EXPECT_TRUE(blocked->IsInProgress());
    EXPECT_TRUE(tutorials.HasActiveTutorial());
    EXPECT_TRUE(blocked->background->IsActiveSelf());
}

// Outside the main menu there is no menu game mode: the saved list stays as it was read.
TEST(TutorialSubsystem, WithoutTheMenuTheSavedListIsLeftAlone) {
    TutorialScene scene;
    // A completed tutorial gives the store something it could write: had it written, the list
    // would hold "A" and not "Gone".
    scene.Add("A", 0)->SetCompleted(true);
    auto& tutorials = scene.Collect();
    Source::Saves::Data::SaveDataV4 save;
    save.SetCompletedTutorials({"Gone"});
    tutorials.StoreSaveData(save);
    EXPECT_EQ(save.CompletedTutorials(), std::vector<std::string>{"Gone"});
}

// Steps start a frame after Init, lift the first active element whose id contains the text, advance on the event
// and end with the tutorial completed; a delayed lift waits its time.
TEST(Tutorial, StepsLiftTheirElementAndAdvanceOnTheirEvent) {
    TutorialScene scene;
    auto tutorial = scene.Add("A", 0);
    // Its id also contains "Route" and it is made first, so only its being inactive can keep it
    // from being chosen.
    auto hidden = scene.Element("Route to Athens");
    hidden->GetSceneObject().SetActive(false);
    auto route = scene.Element("Route to Kefalonia");
    auto next = scene.Element("NextButton");
    scene.Collect().TriggerTutorials();
    EXPECT_FALSE(tutorial->steps[0]->IsActiveSelf()) << "step 0 waits a frame";
    scene.engine.StepFrames(2);
    EXPECT_TRUE(tutorial->steps[0]->IsActiveSelf());
    EXPECT_TRUE(Lifted(*route));
    EXPECT_FALSE(hidden->elementCanvas->GetOverrideSorting()) << "an inactive element is passed over";

    // The listeners run inside Call, so the outcome can be checked without stepping a frame.
    NudgeEvent().Call();
    EXPECT_EQ(tutorial->Step(), 1) << "one nudge ends one step: the next step's listener missed it";
    EXPECT_FALSE(tutorial->steps[0]->IsActiveSelf());
    EXPECT_TRUE(tutorial->steps[1]->IsActiveSelf());
    EXPECT_FALSE(Lifted(*route));
    EXPECT_EQ(route->elementCanvas->GetEffectiveSortingOrder(), 10) << "back to its screen's order";
    // 20 frames are a third of a second, short of the half second step 1 waits. The next 20 bring
    // it to two thirds, past the delay.
    scene.engine.StepFrames(20);
    EXPECT_FALSE(Lifted(*next));
    scene.engine.StepFrames(20);
    EXPECT_TRUE(Lifted(*next));

    // Ends step 1. There is no plan for a step 2, so the tutorial completes and its number stays
    // at 1.
    NudgeEvent().Call();
    EXPECT_TRUE(tutorial->IsCompleted());
    EXPECT_FALSE(tutorial->IsInProgress());
    EXPECT_FALSE(Lifted(*next));
    NudgeEvent().Call();
    EXPECT_EQ(tutorial->Step(), 1) << "no longer listening";

    tutorial->ActivateStep(5, true); // past the hints: nothing
    tutorial->ActivateStep(-1, true);
}

TEST(TutorialElement, AHighlightIsLostWhenTheElementIsHiddenAndShownAgain) {
    TutorialScene scene;
    auto element = scene.Element("FlyButton");
    element->ActivateHighlight(true);
    // Stops the test here if the lift failed, because the checks below would then pass without
    // showing anything.
    ASSERT_TRUE(Lifted(*element));
    element->GetSceneObject().SetActive(false);
    element->GetSceneObject().SetActive(true);
    EXPECT_FALSE(element->elementCanvas->GetOverrideSorting());
    // This is the canvas's own order, back at 0, and not the effective one it gets from its
    // screen.
    EXPECT_EQ(element->elementCanvas->GetSortingOrder(), 0);
}

} // namespace
