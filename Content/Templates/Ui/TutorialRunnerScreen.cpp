#include "Content/Templates/Ui/FlightScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Source/Tutorial/TutorialRunner.h"

namespace Content::Templates::Ui::Flight {

namespace {

using Source::Tutorial::TutorialRunner;

// Over the airport screen and the cockpit's failure notices, under the briefing; the fade to black over all but
// the briefing.
constexpr int PanelsOrder = ScreenOrder + 4;
constexpr int FadeOrder = BlinderOrder + 1;

constexpr Vec2 CardSize{920, 300};
constexpr Vec2 DismissSize{300, 88};

struct Panel {
    const char* name;
    const char* title;
    const char* text;
    bool dismissable; ///< carries a control that unfreezes the aircraft
};

// One short card above the cockpit, clear of the controls along the bottom, the exit at the top right and the
// objective line at the top.
Ref<SceneObject> Card(SceneObject& canvas, const Panel& panel, const Ref<TutorialRunner>& runner) {
    auto card = UiFactory::CreatePanel(canvas, panel.name, CardSize);
    // Touches pass by the card to the pause menu and the cockpit; only its button takes them.
    card->SetRaycastTarget(false);
    Place(card->GetRectTransform(), {0.5f, 0.6f}, {0, 0}, CardSize);
    SceneObject& face = card->GetSceneObject();
    const float textHeight = panel.dismissable ? 110 : 170;
    auto title =
        Text(face, "Title", Translate(panel.title), 40, FontFace::SansBold, UiLook::Primary, {CardSize.x - 80, 52});
    title->SetAlignment(Engine::Alignment::Center);
    title->SetShrinkToFit(true);
    Place(title->GetRectTransform(), {0.5f, 1}, {0, -28}, {CardSize.x - 80, 52});
    auto body =
        Text(face, "Text", Translate(panel.text), 30, FontFace::Sans, UiLook::TextDark, {CardSize.x - 96, textHeight});
    body->SetAlignment(Engine::Alignment::Center);
    body->SetWrap(true);
    body->SetShrinkToFit(true);
    Place(body->GetRectTransform(), {0.5f, 1}, {0, -92}, {CardSize.x - 96, textHeight});
    if (panel.dismissable) {
        auto dismiss = UiFactory::CreateButton(face, "Dismiss", Translate("GOT IT"), ButtonStyle::Primary, DismissSize);
        Place(*Engine::RectTransform::Of(dismiss->GetSceneObject()), {0.5f, 0}, {0, 28}, DismissSize);
        dismiss->Clicked().Add([runner] {
            if (runner) {
                runner->DisablePanel(true);
            }
        });
    }
    face.SetActive(false);
    return Ref<SceneObject>(face);
}

} // namespace

void BuildTutorialRunner(SceneObject& root) {
    auto runner = root.AddComponent<TutorialRunner>();
    auto canvas = Canvas(root, PanelsOrder);
    const auto card = [&](const Panel& panel) { return Card(*canvas, panel, runner); };
    runner->engineOnPanel = card({"EngineOnPanel", "START THE ENGINE", "TUTORIAL ENGINE ON", false});
    runner->flaps1Panel = card({"Flaps1Panel", "FLAPS", "TUTORIAL FLAPS 1", false});
    runner->fullThrottlePanel = card({"FullThrottlePanel", "FULL THROTTLE", "TUTORIAL FULL THROTTLE", false});
    runner->startedMovingPanel = card({"StartedMovingPanel", "TAKE-OFF ROLL", "TUTORIAL STARTED MOVING", true});
    runner->takeOffPanel = card({"TakeOffPanel", "LIFT OFF", "TUTORIAL TAKE OFF", false});
    runner->flaps0Panel = card({"Flaps0Panel", "FLAPS UP", "TUTORIAL FLAPS 0", true});
    runner->reachAltitude = card({"ReachAltitudePanel", "CLIMB", "TUTORIAL REACH ALTITUDE", true});
    runner->levelAircraftPanel = card({"LevelAircraftPanel", "LEVEL OFF", "TUTORIAL LEVEL AIRCRAFT", false});
    runner->approachAirportPanel = card({"ApproachAirportPanel", "CRUISE", "TUTORIAL APPROACH AIRPORT", true});
    runner->prepareForLandingPanel =
        card({"PrepareForLandingPanel", "APPROACH", "TUTORIAL PREPARE FOR LANDING", false});
    runner->autoLandingPanel = card({"AutoLandingPanel", "LANDING AUTOPILOT", "TUTORIAL AUTO LANDING", true});
    runner->finisherPanel = card({"FinisherPanel", "WELL DONE!", "TUTORIAL CONGRATS", true});

    // Clear until a restart fades it in; it never takes a touch.
    auto fade = UiFactory::CreateRect(*canvas, "Blinder");
    Stretch(*fade);
    auto over = fade->GetSceneObject().AddComponent<Engine::Canvas>();
    over->SetOverrideSorting(true);
    over->SetSortingOrder(FadeOrder);
    runner->blinderImage = fade->GetSceneObject().AddComponent<Engine::Image>();
    runner->blinderImage->SetColor(Color(0, 0, 0, 0));
    runner->blinderImage->SetRaycastTarget(false);
}

} // namespace Content::Templates::Ui::Flight
