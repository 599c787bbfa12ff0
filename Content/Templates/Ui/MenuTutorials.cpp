#include "Content/Templates/Ui/MenuTutorials.h"

#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/Tutorial/SelectRouteTutorial.h"
#include "Source/Tutorial/TutorialHint.h"
#include "Source/Tutorial/UnlockPlanesTutorial.h"
#include "Source/Tutorial/UpgradePlanesTutorial.h"

#include <string>
#include <string_view>
#include <vector>

namespace Content::Templates::Ui {

using Engine::UiFactory;
using Engine::UiLook;

namespace {

// Over the menu's screens and modals (11) and the shared popups (30), under a lifted element
// (TutorialElement::HighlightSortingOrder).
constexpr int TutorialSortingOrder = 80;
constexpr Engine::Vec2 HintSize{1000, 150};
// Clear of the header above and of the map's route panel and side buttons below, on both screens.
constexpr float TopHintOffset = 300;
constexpr float BottomHintOffset = 200;

// Where a hint sits, chosen for each step so that it does not cover the element to press.
enum class HintAt { Top, Bottom };

std::shared_ptr<Source::Data::CityData> City(std::string_view name) {
    // Only the last part of the path is passed, so "Athens" loads "Cities/Greece/Athens". The
    // string_view is turned into a string first because the two cannot be joined with +.
    return Engine::Resources::Load<Source::Data::CityData>(std::string("Cities/Greece/") + std::string(name));
}

std::shared_ptr<Source::Data::AircraftData> Aircraft(std::string_view name) {
    return Engine::Resources::Load<Source::Data::AircraftData>(std::string("Aircraft/") + std::string(name));
}

/// The tutorial's own canvas with its backdrop, both hidden until it starts.
template <class T>
Engine::Ref<T> BuildTutorial(const std::string& id, std::int32_t order) {
    // The id names the canvas too: "SelectRoute" gives "SelectRouteTutorial".
    auto canvas = UiFactory::CreateCanvas(id + "Tutorial", TutorialSortingOrder);
    auto tutorial = canvas->GetSceneObject().AddComponent<T>();
    tutorial->tutorialId = id;
    tutorial->order = order;
    // The first child of the canvas, so what the tutorials add later lies over it.
    auto background = UiFactory::CreateBackdrop(canvas->GetSceneObject(), "Background");
    background->GetSceneObject().SetActive(false);
    tutorial->background = Engine::Ref<Engine::SceneObject>(background->GetSceneObject());
    return tutorial;
}

/// One step's hint: a panel with one short sentence, where it leaves the element to press in view.
void AddHint(Source::Tutorial::Tutorial& tutorial, std::string_view term, HintAt at) {
    Engine::SceneObject& parent = tutorial.GetSceneObject();
    // Taken before the hint is appended, so the number in the name is the hint's index in `steps`:
    // the first is "Step0". The order of the AddHint calls is thus the order of the steps.
    const auto step = std::to_string(tutorial.steps.size());
    auto panel = UiFactory::CreatePanel(parent, "Step" + step, HintSize);
    // Neither the panel nor its text takes presses, so a tap on a hint reaches what lies under it.
    panel->SetRaycastTarget(false);
    const bool top = at == HintAt::Top;
    // The sign follows the edge: a top hint is moved down by 300, a bottom hint up by 200.
    Place(panel->GetRectTransform(), {0.5f, top ? 1.0f : 0.0f}, {0, top ? -TopHintOffset : BottomHintOffset}, HintSize);
    auto text = UiFactory::CreateLabel(panel->GetSceneObject(), "HintText", "", UiLook::BodySize,
                                       Engine::FontFace::SansBold, UiLook::TextDark, HintSize);
    text->SetAlignment(Engine::Alignment::Center);
    text->SetRaycastTarget(false);
    text->SetShrinkToFit(true);
    Engine::RectTransform::Of(text->GetSceneObject())->Stretch({UiLook::PanelPadding, 16}, {UiLook::PanelPadding, 16});
    auto hint = panel->GetSceneObject().AddComponent<Source::Tutorial::TutorialHint>();
    hint->text = text;
    // The term is kept untranslated and the label left empty, so the wording is up to the hint
    // component.
    hint->term = std::string(term);
    panel->GetSceneObject().SetActive(false);
    tutorial.steps.emplace_back(panel->GetSceneObject());
}

void BuildSelectRouteTutorial() {
    // The orders run 0, 1, 2 over the three tutorials, and a new one needs an id and an order of
    // its own.
    auto tutorial = BuildTutorial<Source::Tutorial::SelectRouteTutorial>("SelectRoute", 0);
    tutorial->cityToFlyFrom = City("Zakynthos");
    tutorial->routeHighlight = "Kefalonia";
    // Highlights are given as text, here with a space, while the aircraft's asset name used
    // further down is "OrvoS2". The two are not interchangeable.
    tutorial->aircraftHighlight = "Orvo S2";
    AddHint(*tutorial, "TUTORIAL PICK ROUTE", HintAt::Top);
    AddHint(*tutorial, "TUTORIAL TAP NEXT", HintAt::Top);
    AddHint(*tutorial, "TUTORIAL PICK AIRCRAFT", HintAt::Bottom);
    AddHint(*tutorial, "TUTORIAL TAP FLY", HintAt::Top);
}

void BuildUnlockPlanesTutorial() {
    auto tutorial = BuildTutorial<Source::Tutorial::UnlockPlanesTutorial>("UnlockPlanes", 1);
    tutorial->cityToFlyFrom = City("Kefalonia");
    tutorial->aircraftToUnlock = Aircraft("MoxaTwin");
    // The Corfu quest, the one after the timed quest that pays the aircraft's parts.
    tutorial->questIndex = 3;
    tutorial->routeHighlights = {"Corfu", "Korfu"};
    AddHint(*tutorial, "TUTORIAL UNLOCK ROUTE", HintAt::Top);
    AddHint(*tutorial, "TUTORIAL TAP NEXT", HintAt::Top);
    // The aircraft stands in the hangar's second row, where a hint at the bottom would cover it.
    AddHint(*tutorial, "TUTORIAL UNLOCK AIRCRAFT", HintAt::Top);
}

void BuildUpgradePlanesTutorial() {
    auto tutorial = BuildTutorial<Source::Tutorial::UpgradePlanesTutorial>("UpgradePlanes", 2);
    tutorial->cityToFlyFrom = City("Zakynthos");
    tutorial->cityToFlyTo = City("Athens");
    tutorial->aircraftToSelect = Aircraft("OrvoS2");
    // Over the backdrop and under the hints: a tap anywhere but on the lifted element lands on it.
    auto tap = Engine::SceneObject::Create("TapToContinueButton",
                                           Engine::Ref<Engine::SceneObject>(tutorial->GetSceneObject()));
    tap->AddComponent<Engine::RectTransform>()->Stretch();
    // Nothing is to be seen of it, but the button needs a graphic over the whole screen to be
    // pressed on.
    tap->AddComponent<Engine::Image>()->SetColor(Engine::Color{0, 0, 0, 0});
    tutorial->tapToContinueButton = tap->AddComponent<Engine::Button>();
    // Starts hidden like the backdrop and the hints, so it does not catch the menu's taps before
    // it is wanted.
    tap->SetActive(false);
    // The hints have to be added after the tap button to lie over it, and as they take no presses,
    // a tap on them still lands on the button.
    AddHint(*tutorial, "TUTORIAL UPGRADE ROUTE", HintAt::Top);
    AddHint(*tutorial, "TUTORIAL TAP NEXT", HintAt::Top);
    AddHint(*tutorial, "TUTORIAL PICK AIRCRAFT", HintAt::Bottom);
    AddHint(*tutorial, "TUTORIAL UPGRADE AIRCRAFT", HintAt::Top);
}

} // namespace

Engine::Ref<Source::Tutorial::TutorialElement> AddTutorialElement(Engine::SceneObject& object, std::string id) {
    auto canvas = object.GetComponent<Engine::Canvas>();
    // An object that already has a canvas keeps it, and its settings are left as they are. A new
    // one is added only where there is none.
    if (!canvas) {
        canvas = object.AddComponent<Engine::Canvas>();
    }
    auto element = object.AddComponent<Source::Tutorial::TutorialElement>();
    element->elementCanvas = canvas;
    element->SetElementId(std::move(id));
    return element;
}

// Each call creates a separate canvas, so calling this twice would leave two sets of tutorials
// with the same ids.
void BuildMenuTutorials() {
    BuildSelectRouteTutorial();
    BuildUnlockPlanesTutorial();
    BuildUpgradePlanesTutorial();
}

} // namespace Content::Templates::Ui
