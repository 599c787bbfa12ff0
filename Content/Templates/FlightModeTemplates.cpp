/*
 * Assembles the flight's game modes as templates. BuildTransportMode does the common work, filling
 * a mode with its data assets, screen templates, score values and combat parts, and the builders
 * for individual modes then add or replace what their class needs. Most names are looked up when a
 * mode is built, so those templates may be registered in any order before that. The terrain
 * builder is the exception: RegisterFlightModeTemplates looks it up at once, so it has to be
 * registered earlier.
 */
#include "Content/Templates/FlightModeTemplates.h"

#include "Content/Templates/CombatTemplates.h"
#include "Content/Templates/GameModeTemplates.h"
#include "Content/Templates/SkyTemplates.h"
#include "Content/Templates/TerrainTiles.h"
#include "Content/Templates/Ui/FlightScreenTemplates.h"
#include "Content/Templates/Ui/ReviewDialogScreen.h"
#include "Content/Templates/Ui/SharedModals.h"
#include "Content/Templates/Ui/ShooterCockpitTemplates.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Aircrafts/Instruments/InstrumentCluster.h"
#include "Source/Combat/FlightObjective.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/MapData.h"
#include "Source/Data/MapManager.h"
#include "Source/Data/WeatherLibrary.h"
#include "Source/Data/WeatherProfile.h"
#include "Source/Environment/CloudMaker.h"
#include "Source/Environment/WeatherController.h"
#include "Source/InAppReviewer.h"
#include "Source/Purchasing/RewardCatalog.h"
#include "Source/System/BoundsBreakHandler.h"
#include "Source/System/FreeFlightGameMode.h"
#include "Source/System/LandingChallengeGameMode.h"
#include "Source/System/Shooter/ShooterGameMode.h"
#include "Source/System/TestFlightGameMode.h"
#include "Source/System/TransporterGameMode.h"
#include "Source/System/TutorialGameMode.h"
#include "Source/TerrainBuilder.h"
#include "Source/Ui/InFlight/ScreenBlinder.h"

namespace Content::Templates {

namespace {

using Ovreline::Core::ActorTemplate;

// Registered at the end of this code and looked up in BuildTransportMode. It wraps the plain
// terrain builder and adds the weather.
constexpr const char* TerrainMakerTemplate = "TerrainMaker";

// Looks a template up by name and wraps it as a T. An unknown name gives an empty ActorTemplate
// without any message, so a misspelt name only shows where the mode tries to use it. Nothing here
// checks that the template really carries a T, so name and type have to be matched by hand at each
// call.
template <class T>
ActorTemplate<T> Named(const char* name) {
    const Engine::Template* found = Engine::TemplateLibrary::Find(name);
    return found != nullptr ? ActorTemplate<T>(*found) : ActorTemplate<T>();
}

// The occasions' balloons and the effects of shots, pops and explosions.
void AddCombat(Source::System::FlightGameModeBase& mode) {
    // The spawner is kept on the mode because BuildShooterGameMode goes on to change it. The
    // effects module and its pools are added to the same scene object but not returned.
    mode.shootableSpawner = AddShooterParts(mode.GetSceneObject());
}

/// What sets the route flight's modes apart, beside their class.
struct ModeDifferences {
    // Modes that pass `{}` get the transport briefing. Free flight and the landing challenge name
    // another one.
    const char* briefingTemplate = Ui::TransportBriefingPanelTemplate;
};

/// The route flight's mode as a T: every part of the transport flight, and the briefing of `differences`.
template <class T>
Engine::Ref<T> BuildTransportMode(Engine::SceneObject& root, const ModeDifferences& differences) {
    namespace Ui = Source::Ui;
    namespace Names = Templates::Ui;
    // T has to offer the members of the transport mode that are filled below. The reference goes
    // back to the caller, which can then set the fields that only its own class has.
    auto mode = root.AddComponent<T>();
    SetServiceTemplates(*mode);
    mode->aircraftData = Engine::Resources::Load<Source::Data::AircraftLibrary>("AircraftLibrary");
    mode->mapManager = Engine::Resources::Load<Source::Data::MapManager>("MapManager");
    mode->weatherLibrary = Engine::Resources::Load<Source::Data::WeatherLibrary>("WeatherLibrary");
    // Within this function `Ui` means Source::Ui, the component types, and `Names` means the
    // template names. In the other builders `Ui` means the template names, so lines cannot be
    // moved between them unchanged.
    mode->airportUiTemplate = Named<Ui::PreFlight::AirportUi>(Names::AirportUiTemplate);
    mode->outOfBoundsBlinderTemplate = Named<Ui::InFlight::ScreenBlinder>(Names::OutOfBoundsBlinderTemplate);
    mode->cloudMakerTemplate = Named<Source::Environment::CloudMaker>("CloudMaker");
    // Takes the wrapped template, not the bare terrain builder; with the bare one the flight's
    // world would lack its weather controller and weather layers.
    mode->terrainMakerTemplate = Named<Source::TerrainBuilder>(TerrainMakerTemplate);
    mode->inFlightNotificationsTemplate =
        Named<Ui::InFlight::InFlightNotifications>(Names::InFlightNotificationsTemplate);
    mode->preFlightPanelTemplate = Named<Ui::PreFlight::PreFlightPanelController>(Names::PreFlightPanelTemplate);
    mode->inAppReviewTemplate = Named<Source::InAppReviewer>("InAppReviewer");
    mode->transportBriefingPanelTemplate = Named<Ui::PostFlight::TransportBriefingPanel>(differences.briefingTemplate);
    mode->rewardCatalog = Engine::Resources::Load<Source::Purchasing::RewardCatalog>("RewardCatalog");
    mode->occasions = {{12, 20, 20, "BalloonFestive"}};
    // Copied field by field, so a value added to the score struct has no effect on the mode until
    // it is also assigned here.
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
    // Has to happen before the function returns, since BuildShooterGameMode dereferences the
    // spawner that this call stores in the mode.
    AddCombat(*mode);
    Names::AddSaveLoadErrorPanel(root);
    return mode;
}

// The test flight and the tutorial both use this one map, so a change to it shows in both.
std::shared_ptr<Source::Data::MapData> FixedMap() {
    return Engine::Resources::Load<Source::Data::MapData>(FixedFlightMap);
}

// The name is the full resource name with its folder, as in "Weather/ClearCalm".
std::shared_ptr<Source::Data::WeatherProfile> Weather(const char* name) {
    return Engine::Resources::Load<Source::Data::WeatherProfile>(name);
}

// A transport flight with its map and weather fixed in advance. Both are set after the common
// build, on fields that the test flight's class adds.
void BuildTestFlightGameMode(Engine::SceneObject& root) {
    auto mode = BuildTransportMode<Source::System::TestFlightGameMode>(root, {});
    mode->testFlightMap = FixedMap();
    mode->testFlightWeatherProfile = Weather("Weather/ClearBreeze");
}

// Differs from the test flight in its calm weather and in the runner that leads the lesson. If the
// runner's template is not registered when the mode is built, the handler stays empty.
void BuildTutorialGameMode(Engine::SceneObject& root) {
    auto mode = BuildTransportMode<Source::System::TutorialGameMode>(root, {});
    mode->tutorialHandler = Named<Source::Tutorial::TutorialRunner>(Source::Tutorial::TutorialRunnerTemplate);
    mode->tutorialMap = FixedMap();
    mode->tutorialWeatherProfile = Weather("Weather/ClearCalm");
}

// Swaps the briefing through a designated initialiser, which keeps this call valid if
// ModeDifferences gains further fields with defaults.
void BuildLandingChallengeGameMode(Engine::SceneObject& root) {
    auto mode = BuildTransportMode<Source::System::LandingChallengeGameMode>(
        root, {.briefingTemplate = Ui::LandingChallengeBriefingPanelTemplate});
    // These values come on top of the transport penalties, which BuildTransportMode has already
    // set on the same mode and which stay in place.
    const Source::System::LandingChallengeScoreValues score = LandingChallengeScoreData();
    mode->runwayBouncesPenaltyMultiplier = score.runwayBouncesPenaltyMultiplier;
    mode->aircraftArrivalSpeedAdjustmentSubtract = score.aircraftArrivalSpeedAdjustmentSubtract;
    mode->recommendedAircraftArrivalSpeed = score.recommendedAircraftArrivalSpeed;
    mode->recommendedLandingVerticalSpeed = score.recommendedLandingVerticalSpeed;
    mode->landingVerticalSpeedPenaltyMultiplier = score.landingVerticalSpeedPenaltyMultiplier;
    mode->airportArrivalSpeedPenaltyMultiplier = score.airportArrivalSpeedPenaltyMultiplier;
}

// Starts from the complete transport mode and then overrides parts of it, so everything below has
// to follow the common build.
void BuildShooterGameMode(Engine::SceneObject& root) {
    using Source::System::Shooter::ShooterGameMode;
    auto mode = BuildTransportMode<ShooterGameMode>(root, {});
    mode->onDemandBlinderTemplate = Named<Source::Ui::InFlight::ScreenBlinder>(Ui::OnDemandBlinderTemplate);
    mode->fadeOutTime = 1.25f;
    mode->overrideCockpits = true;
    // Portrait and landscape each have their own cockpit. Both are filled so that either
    // orientation finds one.
    mode->shooterCockpitPortrait =
        Named<Source::Aircrafts::Instruments::InstrumentCluster>(Ui::ShooterCockpitPortraitTemplate);
    mode->shooterCockpitLandscape =
        Named<Source::Aircrafts::Instruments::InstrumentCluster>(Ui::ShooterCockpitLandscapeTemplate);
    // Leaves a band of just 3 between the starting and the maximum air speed. If one is changed,
    // the start should stay at or below the maximum.
    mode->startingAirSpeed = 50;
    mode->maximumAirSpeed = 53;
    mode->shootableWinPercentage = 0.25f;
    // Balloons three times as often as hoops, a little more scattered than an occasion's.
    auto& spawner = *mode->shootableSpawner;
    // The same cap that AddShooterParts sets; of the two limits only the variance changes, from 12
    // to 15.
    spawner.maxObjectivesSpawned = 24;
    spawner.positionVariance = 15;
    // AddShooterParts has already put in a balloon with weight 1. Without clearing, the weights
    // would add up to 4 for balloons against 1 for hoops instead of 3 to 1.
    spawner.objectives.clear();
    // With weights 3 and 1, three in four objectives are balloons on average. A template that is
    // not registered is skipped, which leaves the other as the sole choice.
    for (const auto& [name, weight] : {std::pair{BalloonTemplate, 3}, std::pair{HoopTemplate, 1}}) {
        if (const Engine::Template* objective = Engine::TemplateLibrary::Find(name)) {
            spawner.objectives.push_back({ActorTemplate<Source::Combat::FlightObjective>(*objective), weight});
        }
    }
}

} // namespace

// The values behind every mode that BuildTransportMode makes, so tuning them for the transport
// flight also changes the tutorial, the test flight, free flight, the shooter and the landing
// challenge.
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

// Read for the landing challenge alone, so its landing rules can be tuned without touching the
// other modes.
Source::System::LandingChallengeScoreValues LandingChallengeScoreData() {
    // A touch-down at the critical vertical speed costs 60 points; crossing the runway faster than 35 m/s costs
    // up to 50 at the aircraft's top speed; a landing at or below both recommended speeds keeps all 100.
    return {.runwayBouncesPenaltyMultiplier = 5,
            .aircraftArrivalSpeedAdjustmentSubtract = 20,
            .recommendedAircraftArrivalSpeed = 35,
            .recommendedLandingVerticalSpeed = 1.5f,
            .landingVerticalSpeedPenaltyMultiplier = 60,
            .airportArrivalSpeedPenaltyMultiplier = 50,
            .maximumQualityValue = 100};
}

// Call this after the terrain builder's template is registered. If that one is not found,
// "TerrainMaker" is not registered either, and modes built later get an empty terrain template.
void RegisterFlightModeTemplates() {
    // The name has to match the string that BuildTransportMode looks up.
    Engine::TemplateLibrary::Register(Engine::Template("InAppReviewer", Ui::BuildReviewDialog));
    // The flight's world builder: the terrain strip's builder with the weather controller and its layers beside it.
    if (const Engine::Template* terrain = Engine::TemplateLibrary::Find(TerrainBuilderTemplate)) {
        // The lambda keeps its own copy of the terrain's builder function, so it does not depend
        // on the looked-up pointer staying valid.
        Engine::TemplateLibrary::Register(
            Engine::Template(TerrainMakerTemplate, [build = terrain->GetBuilder()](Engine::SceneObject& root) {
                // The terrain's parts go on the root first, and the weather joins them on the same
                // object, so one template brings both into the flight.
                build(root);
                root.AddComponent<Source::Environment::WeatherController>();
                AddWeatherLayers(root);
            }));
    }
    // The plain case: nothing is added after the common build. The lambda is there to supply the
    // second argument, which a template's builder does not pass.
    Engine::TemplateLibrary::Register(Engine::Template(TransporterGameModeTemplate, [](Engine::SceneObject& root) {
        BuildTransportMode<Source::System::TransporterGameMode>(root, {});
    }));
    Engine::TemplateLibrary::Register(Engine::Template(FreeFlightGameModeTemplate, [](Engine::SceneObject& root) {
        BuildTransportMode<Source::System::FreeFlightGameMode>(
            root, {.briefingTemplate = Ui::FreeFlightBriefingPanelTemplate});
    }));
    // The remaining modes have builder functions of their own, since each sets further fields once
    // the common build is done.
    Engine::TemplateLibrary::Register(Engine::Template(TestFlightGameModeTemplate, BuildTestFlightGameMode));
    Engine::TemplateLibrary::Register(Engine::Template(TutorialGameModeTemplate, BuildTutorialGameMode));
    Engine::TemplateLibrary::Register(
        Engine::Template(LandingChallengeGameModeTemplate, BuildLandingChallengeGameMode));
    Engine::TemplateLibrary::Register(Engine::Template(ShooterGameModeTemplate, BuildShooterGameMode));
}

} // namespace Content::Templates
