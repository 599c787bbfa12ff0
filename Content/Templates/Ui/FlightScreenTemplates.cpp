#include "Content/Templates/Ui/FlightScreenTemplates.h"

#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/Ui/InFlight/InFlightNotifications.h"
#include "Source/Ui/InFlight/ScreenBlinder.h"
#include "Source/Ui/PostFlight/TransportBriefingPanel.h"
#include "Source/Ui/PreFlight/AirportUi.h"
#include "Source/Ui/PreFlight/PreFlightPanelController.h"

namespace Content::Templates::Ui {

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::UiFactory;
using Engine::UiLook;
using Engine::Vec2;

// Sorting orders: the flight's screens above the cockpit, the blinder above them, the briefing on top.
constexpr int ScreenOrder = 20;
constexpr int BlinderOrder = 40;
constexpr int BriefingOrder = 50;

Engine::RectTransform& RectOf(const Engine::Component& part) {
    return *part.GetSceneObject().GetComponent<Engine::RectTransform>();
}

/// Anchored at a corner or edge of the parent (anchor and pivot alike), `offset` in from it.
void Pin(const Engine::Component& part, Vec2 anchor, Vec2 offset) {
    auto& rect = RectOf(part);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
}

/// A root canvas under the template's root. Its rectangle comes first: inside a template's builder nothing's
/// creation callback has run yet, and the children's layout reads it.
Ref<SceneObject> Canvas(SceneObject& root, int order) {
    auto object = SceneObject::Create("Canvas", Ref<SceneObject>(root));
    object->AddComponent<Engine::RectTransform>();
    object->AddComponent<Engine::CanvasScaler>();
    object->AddComponent<Engine::Canvas>()->SetSortingOrder(order);
    return object;
}

void BuildAirportUi(SceneObject& root) {
    auto ui = root.AddComponent<Source::Ui::PreFlight::AirportUi>();
    auto canvas = Canvas(root, ScreenOrder);
    auto standby = UiFactory::CreateRect(*canvas, "Standby Panel", {420, UiLook::ButtonHeight});
    Pin(*standby, {1, 1}, {-UiLook::SafeMargin, -UiLook::SafeMargin});
    ui->departurePanel = standby->GetSceneObject();
    ui->exitButton = UiFactory::CreateButton(standby->GetSceneObject(), "Exit Button", "EXIT",
                                             Engine::ButtonStyle::Danger, {320, UiLook::ButtonHeight});
    Pin(*ui->exitButton, {1, 1}, {0, 0});
}

void BuildBlinder(SceneObject& root) {
    auto blinder = root.AddComponent<Source::Ui::InFlight::ScreenBlinder>();
    auto canvas = Canvas(root, BlinderOrder);
    auto cover = UiFactory::CreateRect(*canvas, "Cover");
    cover->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto image = cover->GetSceneObject().AddComponent<Engine::Image>();
    image->SetColor(Engine::Color::FromRgb(0x0B1424));
    image->SetRaycastTarget(false);
    blinder->blinderPanel = cover->GetSceneObject().AddComponent<Engine::CanvasGroup>();
    blinder->blinderPanel->SetBlocksRaycasts(false);
    blinder->mode = Source::Ui::InFlight::BlinderMode::OutOfBounds;
}

void BuildPreFlightPanel(SceneObject& root) {
    auto controller = root.AddComponent<Source::Ui::PreFlight::PreFlightPanelController>();
    auto canvas = Canvas(root, ScreenOrder);
    auto panel = UiFactory::CreatePanel(*canvas, "Panel", {640, 300});
    Pin(*panel, {0.5f, 1}, {0, -UiLook::SafeMargin});
    controller->dayLabel = UiFactory::CreateLabel(panel->GetSceneObject(), "Day", "", UiLook::HeadingSize,
                                                  Engine::FontFace::SansBold, UiLook::TextDark, {560, 72});
    Pin(*controller->dayLabel, {0.5f, 1}, {0, -UiLook::PanelPadding});
    controller->airportLabel = UiFactory::CreateLabel(panel->GetSceneObject(), "Airport", "", UiLook::BodySize,
                                                      Engine::FontFace::Sans, UiLook::TextDark, {560, 48});
    Pin(*controller->airportLabel, {0.5f, 0.5f}, {0, -10});
    controller->conditionsLabel = UiFactory::CreateLabel(panel->GetSceneObject(), "Conditions", "", UiLook::BodySize,
                                                         Engine::FontFace::Sans, UiLook::TextMuted, {560, 48});
    Pin(*controller->conditionsLabel, {0.5f, 0}, {0, UiLook::PanelPadding});
}

void BuildInFlightNotifications(SceneObject& root) {
    auto strip = root.AddComponent<Source::Ui::InFlight::InFlightNotifications>();
    auto canvas = Canvas(root, ScreenOrder);
    strip->messageLabel = UiFactory::CreateLabel(*canvas, "Message", "", UiLook::HeadingSize,
                                                 Engine::FontFace::SansBold, UiLook::TextLight, {1200, 80});
    Pin(*strip->messageLabel, {0.5f, 1}, {0, -160});
}

void BuildBriefing(SceneObject& root) {
    auto briefing = root.AddComponent<Source::Ui::PostFlight::TransportBriefingPanel>();
    auto canvas = Canvas(root, BriefingOrder);
    UiFactory::CreateBackdrop(*canvas);
    auto panel = UiFactory::CreatePanel(*canvas, "Panel", {720, 560});
    auto& body = panel->GetSceneObject();
    briefing->outcomeLabel = UiFactory::CreateLabel(body, "Outcome", "", UiLook::HeadingSize,
                                                    Engine::FontFace::SansBold, UiLook::TextDark, {640, 72});
    Pin(*briefing->outcomeLabel, {0.5f, 1}, {0, -UiLook::PanelPadding});
    briefing->scoreLabel = UiFactory::CreateLabel(body, "Score", "", UiLook::HeadingSize, Engine::FontFace::SansBold,
                                                  UiLook::Primary, {640, 72});
    Pin(*briefing->scoreLabel, {0.5f, 1}, {0, -150});
    briefing->cashLabel = UiFactory::CreateLabel(body, "Cash", "", UiLook::BodySize, Engine::FontFace::SansBold,
                                                 UiLook::TextDark, {640, 56});
    Pin(*briefing->cashLabel, {0.5f, 1}, {0, -250});
    briefing->continueButton = UiFactory::CreateButton(body, "Continue Button", "CONTINUE");
    Pin(*briefing->continueButton, {0.5f, 0}, {0, UiLook::PanelPadding});
}

} // namespace

void RegisterFlightScreenTemplates() {
    Engine::TemplateLibrary::Register(Engine::Template(AirportUiTemplate, BuildAirportUi));
    Engine::TemplateLibrary::Register(Engine::Template(OutOfBoundsBlinderTemplate, BuildBlinder));
    Engine::TemplateLibrary::Register(Engine::Template(PreFlightPanelTemplate, BuildPreFlightPanel));
    Engine::TemplateLibrary::Register(Engine::Template(InFlightNotificationsTemplate, BuildInFlightNotifications));
    Engine::TemplateLibrary::Register(Engine::Template(TransportBriefingPanelTemplate, BuildBriefing));
}

} // namespace Content::Templates::Ui
