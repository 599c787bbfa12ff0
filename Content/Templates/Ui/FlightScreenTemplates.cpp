/*
 * Ties the flight screens' template names to the functions that build them, and builds the
 * cockpit's orientation button. Registering only hands over a name and a function; the objects are
 * made when a template's builder runs on its root. The three briefings share one builder and
 * differ in the panel component put on that root, while the orientation button is no template and
 * goes straight onto the canvas passed in.
 */
#include "Content/Templates/Ui/FlightScreenTemplates.h"

#include "Content/Templates/Ui/FlightScreens.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/UiFactory.h"
#include "Source/Tutorial/TutorialRunner.h"
#include "Source/Ui/InFlight/OrientationHandler.h"
#include "Source/Ui/PostFlight/FreeFlightBriefingPanel.h"

namespace Content::Templates::Ui {

namespace {

// Panel has to be TransportBriefingPanel or derive from it, since BuildBriefing takes that type by
// reference. The component goes on the root first because the builder fills it in.
template <class Panel>
void BuildBriefingOf(Engine::SceneObject& root) {
    Flight::BuildBriefing(root, *root.AddComponent<Panel>());
}

} // namespace

void BuildOrientationButton(Engine::SceneObject& cockpitCanvas) {
    using Engine::UiLook;
    auto button = Engine::UiFactory::CreateButton(cockpitCanvas, "Orientation Button", "", Engine::ButtonStyle::Neutral,
                                                  {96, 96});
    // Y grows upwards, so the negative y brings the button down from the top edge.
    Flight::Pin(*button, {0, 1}, {UiLook::SafeMargin, -UiLook::SafeMargin});
    auto glyph =
        Engine::UiFactory::CreateIcon(button->GetSceneObject(), "Icon", Engine::UiIcon::Plane, 64, UiLook::TextDark);
    // The plane only gets the icon created; its sprite is swapped at once for the one registered
    // as IconRotate.
    glyph->SetSprite(Engine::VectorSpriteRegistry::Shared().Find("IconRotate"));
    glyph->SetRaycastTarget(false);
    auto handler = button->GetSceneObject().AddComponent<Source::Ui::InFlight::OrientationHandler>();
    handler->orientationButton = button;
}

void RegisterFlightScreenTemplates() {
    Engine::TemplateLibrary::Register(Engine::Template(AirportUiTemplate, Flight::BuildAirportUi));
    Engine::TemplateLibrary::Register(Engine::Template(OutOfBoundsBlinderTemplate, Flight::BuildBlinder));
    Engine::TemplateLibrary::Register(Engine::Template(PreFlightPanelTemplate, Flight::BuildPreFlightPanel));
    Engine::TemplateLibrary::Register(
        Engine::Template(InFlightNotificationsTemplate, Flight::BuildInFlightNotifications));
    Engine::TemplateLibrary::Register(
        Engine::Template(Source::Tutorial::TutorialRunnerTemplate, Flight::BuildTutorialRunner));
    using namespace Source::Ui::PostFlight;
    Engine::TemplateLibrary::Register(
        Engine::Template(TransportBriefingPanelTemplate, BuildBriefingOf<TransportBriefingPanel>));
    Engine::TemplateLibrary::Register(
        Engine::Template(FreeFlightBriefingPanelTemplate, BuildBriefingOf<FreeFlightBriefingPanel>));
    Engine::TemplateLibrary::Register(
        Engine::Template(LandingChallengeBriefingPanelTemplate, BuildBriefingOf<LandingChallengeBriefingPanel>));
}

} // namespace Content::Templates::Ui
