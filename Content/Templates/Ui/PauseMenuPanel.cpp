#include "Content/Templates/Ui/CockpitTemplates.h"
#include "Content/Templates/Ui/FlightScreens.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/MenuWidgets.h"
#include "Engine/Scene/SceneObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/Aircrafts/Instruments/PauseMenuHelper.h"

namespace Content::Templates::Ui {

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::UiFactory;
using Engine::UiLook;
using Engine::Vec2;

constexpr int PauseSortingOrder = Flight::PauseOrder;
// The title and three rows: resume, leave, the manual.
constexpr Vec2 CardSize{640, 560};
constexpr Vec2 ButtonSize{480, UiLook::ButtonHeight};

Ref<Engine::Button> CardButton(SceneObject& card, const char* name, std::string_view term, Engine::ButtonStyle style,
                               float y) {
    auto button = UiFactory::CreateButton(card, name, Translate(term), style, ButtonSize);
    Place(*Engine::RectTransform::Of(button->GetSceneObject()), {0.5f, 1}, {0, y}, ButtonSize);
    return button;
}

} // namespace

void BuildPauseMenuPanel(SceneObject& root) {
    auto helper = root.AddComponent<Source::Aircrafts::Instruments::PauseMenuHelper>();
    auto canvas = UiFactory::CreateCanvas("Canvas", PauseSortingOrder, Ref<SceneObject>(root));
    // Over the whole cockpit, the orientation button too: nothing behind the pause can be pressed.
    SceneObject& backdrop = UiFactory::CreateBackdrop(canvas->GetSceneObject(), "Backdrop")->GetSceneObject();
    auto card = UiFactory::CreatePanel(backdrop, "Card", CardSize);
    Place(card->GetRectTransform(), {0.5f, 0.5f}, {0, 0}, CardSize);
    SceneObject& face = card->GetSceneObject();
    helper->panel = Ref<SceneObject>(face);

    auto title = UiFactory::CreateLabel(face, "Title", Translate("PAUSED"), 52, Engine::FontFace::SansBold,
                                        UiLook::TextDark, {CardSize.x - 80, 64});
    title->SetAlignment(Engine::Alignment::Center);
    title->SetWrap(false);
    Place(title->GetRectTransform(), {0.5f, 1}, {0, -44}, {CardSize.x - 80, 64});

    helper->closeButton = CardButton(face, "Resume", "RESUME", Engine::ButtonStyle::Primary, -148);
    // One of the two shows, chosen by the flight: the tutorial is left, any other flight abandoned.
    helper->exitAircraftButton =
        CardButton(face, "AbandonAircraft", "ABANDON AIRCRAFT", Engine::ButtonStyle::Danger, -268);
    helper->exitTutorialButton = CardButton(face, "ExitTutorial", "EXIT TUTORIAL", Engine::ButtonStyle::Danger, -268);
    helper->exitTutorialButton->GetSceneObject().SetActive(false);
    helper->pilotManualButton = CardButton(face, "PilotManual", "PILOT MANUAL", Engine::ButtonStyle::Neutral, -388);
    // Over the card, with no modal manager: its back button hides it again and the pause stays open under it.
    if (const auto manual = BuildPilotManual(canvas->GetSceneObject())) {
        helper->pilotManual = Ref<SceneObject>(manual->GetSceneObject());
    }
}

} // namespace Content::Templates::Ui
