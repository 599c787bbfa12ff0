#include "Content/Templates/FlightModeTemplates.h"

#include "Content/Templates/CombatTemplates.h"
#include "Content/Templates/GameModeTemplates.h"
#include "Content/Templates/TerrainTiles.h"
#include "Content/Templates/Ui/FlightScreenTemplates.h"
#include "Content/Templates/Ui/ReviewDialogScreen.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/WeatherLibrary.h"
#include "Source/Environment/CloudMaker.h"
#include "Source/Environment/WeatherController.h"
#include "Source/InAppReviewer.h"
#include "Source/Purchasing/RewardCatalog.h"
#include "Source/System/BoundsBreakHandler.h"
#include "Source/System/TransporterGameMode.h"
#include "Source/TerrainBuilder.h"

namespace Content::Templates {

namespace {

using Ovreline::Core::ActorTemplate;

constexpr const char* TerrainMakerTemplate = "TerrainMaker";

template <class T>
ActorTemplate<T> Named(const char* name) {
    const Engine::Template* found = Engine::TemplateLibrary::Find(name);
    return found != nullptr ? ActorTemplate<T>(*found) : ActorTemplate<T>();
}

// The occasions' balloons and the effects of shots, pops and explosions.
void AddCombat(Source::System::FlightGameModeBase& mode) {
    mode.shootableSpawner = AddShooterParts(mode.GetSceneObject());
}

void BuildTransporterGameMode(Engine::SceneObject& root) {
    namespace Ui = Source::Ui;
    namespace Names = Templates::Ui;
    auto mode = root.AddComponent<Source::System::TransporterGameMode>();
    SetServiceTemplates(*mode);
    mode->aircraftData = Engine::Resources::Load<Source::Data::AircraftLibrary>("AircraftLibrary");
    mode->mapManager = Engine::Resources::Load<Source::Data::MapManager>("MapManager");
    mode->weatherLibrary = Engine::Resources::Load<Source::Data::WeatherLibrary>("WeatherLibrary");
    mode->airportUiTemplate = Named<Ui::PreFlight::AirportUi>(Names::AirportUiTemplate);
    mode->outOfBoundsBlinderTemplate = Named<Ui::InFlight::ScreenBlinder>(Names::OutOfBoundsBlinderTemplate);
    mode->cloudMakerTemplate = Named<Source::Environment::CloudMaker>("CloudMaker");
    mode->terrainMakerTemplate = Named<Source::TerrainBuilder>(TerrainMakerTemplate);
    mode->inFlightNotificationsTemplate =
        Named<Ui::InFlight::InFlightNotifications>(Names::InFlightNotificationsTemplate);
    mode->preFlightPanelTemplate = Named<Ui::PreFlight::PreFlightPanelController>(Names::PreFlightPanelTemplate);
    mode->inAppReviewTemplate = Named<Source::InAppReviewer>("InAppReviewer");
    mode->transportBriefingPanelTemplate =
        Named<Ui::PostFlight::TransportBriefingPanel>(Names::TransportBriefingPanelTemplate);
    mode->rewardCatalog = Engine::Resources::Load<Source::Purchasing::RewardCatalog>("RewardCatalog");
    mode->occasions = {{12, 20, 20, "BalloonFestive"}};
    const Source::System::TransportScoreValues score = TransportScoreData();
    mode->verticalSpeedPenaltyValue = score.verticalSpeedPenaltyValue;
    mode->airSpeedPenaltyValue = score.airSpeedPenaltyValue;
    mode->stallingPenaltyValue = score.stallingPenaltyValue;
    mode->isInCloudPenaltyValue = score.isInCloudPenaltyValue;
    mode->vehicleFlippedPenaltyValue = score.vehicleFlippedPenaltyValue;
    mode->optimalLandingVelocityPenaltyValue = score.optimalLandingVelocityPenaltyValue;
    mode->maximumQualityValue = score.maximumQualityValue;
    // The score is evaluated on the mode's tick: off, nothing would be scored.
    mode->ActorTick().SetStartWithTickEnabled(true);
    // Watches only while the aircraft is out of bounds.
    root.AddComponent<Source::System::BoundsBreakHandler>();
    AddCombat(*mode);
}

} // namespace

Source::System::TransportScoreValues TransportScoreData() {
    // Half the critical touch-down velocity costs about 12 points, 5 s of stalling about 24.
    return {.verticalSpeedPenaltyValue = 0.05f,
            .airSpeedPenaltyValue = 0.05f,
            .stallingPenaltyValue = 0.08f,
            .isInCloudPenaltyValue = 0.01f,
            .vehicleFlippedPenaltyValue = 5,
            .optimalLandingVelocityPenaltyValue = 0.25f,
            .maximumQualityValue = 100};
}

void RegisterFlightModeTemplates() {
    Engine::TemplateLibrary::Register(Engine::Template(
        "CloudMaker", [](Engine::SceneObject& root) { root.AddComponent<Source::Environment::CloudMaker>(); }));
    Engine::TemplateLibrary::Register(Engine::Template("InAppReviewer", Ui::BuildReviewDialog));
    // The flight's world builder: the terrain strip's builder with the weather controller beside it.
    if (const Engine::Template* terrain = Engine::TemplateLibrary::Find(TerrainBuilderTemplate)) {
        Engine::TemplateLibrary::Register(
            Engine::Template(TerrainMakerTemplate, [build = terrain->GetBuilder()](Engine::SceneObject& root) {
                build(root);
                root.AddComponent<Source::Environment::WeatherController>();
            }));
    }
    Engine::TemplateLibrary::Register(Engine::Template(TransporterGameModeTemplate, BuildTransporterGameMode));
}

} // namespace Content::Templates
