#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/SceneObject.h"
#include "Ovreline/Core/GameMode.h"
#include "Source/Aircrafts/FlightEnhancements.h"
#include "Source/Aircrafts/VehicleController.h"
#include "Source/Data/AircraftData.h"
#include "Source/Environment/WeatherInfo.h"
#include "Source/Environment/WindSim.h"
#include "Source/Flight/RunningFlight.h"
#include "Source/System/IFlightGameMode.h"
#include "Source/System/TransportQuality.h"
#include "Source/TerrainTile.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Content::Scenes {

/// The flat strip the flights are proven on: a 400 m departure airport whose runway starts 60 m behind the origin,
/// 6 km of terrain with a 60 m hill half-way and 500 m of sea, then the 400 m arrival airport. Metres, runway top
/// at y 0.
struct TestStrip {
    static constexpr float AirportLength = 400;
    static constexpr float TileLength = 40;
    static constexpr float DepartureStart = -60;
    static constexpr float TerrainStart = DepartureStart + AirportLength;
    static constexpr float TerrainLength = 6000;
    static constexpr float ArrivalStart = TerrainStart + TerrainLength;
    static constexpr float ArrivalEnd = ArrivalStart + AirportLength;
    static constexpr float HillCentre = TerrainStart + TerrainLength / 2;
    static constexpr float HillHeight = 60;
    static constexpr float HillHalfWidth = 300;
    static constexpr float SeaStart = TerrainStart + 4300;
    static constexpr float SeaLength = 500;

    Engine::Ref<Engine::SceneObject> departure;
    Engine::Ref<Engine::SceneObject> arrival;
    Engine::Ref<Engine::SceneObject> terrain;
    Engine::Ref<Engine::SceneObject> sea;
    std::vector<Source::TerrainTile> departureTiles;
    std::vector<Source::TerrainTile> arrivalTiles;

    /// The ground's height under x (the hill; 0 elsewhere, the sea's surface included).
    static float GroundHeight(float x);
};

/// Builds the strip into the scene being built (or the active scene), drawn with `sprites`: the two "Airport Root"s
/// on "Airport" and "ArrivalAirport" with their runway tiles merged into one collider each, the "Terrain" and the
/// "Water" trigger. The sky is the camera's background.
TestStrip BuildTestStrip(const Engine::VectorSpriteRegistry& sprites);

/// The flight game mode of the test strip: it answers what the aircraft asks of a flight (the airports, the
/// weather, the wind, the route flight's score values), spawns the aircraft at the origin and scores the flight
/// on its tick once the aircraft has taken off, as the route flight does.
class StripFlightMode : public Ovreline::Core::GameMode, public Source::System::IFlightGameMode {
public:
    // What the flight is given when the aircraft spawns.
    Source::Environment::WeatherInfo weather;
    std::vector<Source::TerrainTile> departureTiles;
    std::vector<Source::TerrainTile> arrivalTiles;
    Source::System::TransportScoreValues score;
    /// None: no bounds to leave.
    std::optional<Engine::Bounds> levelBounds;

    StripFlightMode();

    /// The aircraft of `data` spawned at the origin with a full tank and handed the flight, prepared for it, with
    /// the wind simulator spawned after it.
    Engine::Ref<Source::Aircrafts::VehicleController> SpawnAircraft(Source::Data::AircraftData& data);

    Source::Flight::RunningFlight& Flight() { return *flight; }
    Engine::Ref<Source::Aircrafts::VehicleController> ActiveAircraft() const override { return flight->Aircraft(); }
    Engine::Ref<Source::Data::AircraftData> ActiveAircraftData() const override { return flight->AircraftData(); }
    Source::Aircrafts::FlightEnhancements& FlightEnhancements() override { return flight->Enhancements(); }
    const Source::Aircrafts::FlightEnhancements& FlightEnhancements() const override {
        return std::as_const(*flight).Enhancements();
    }
    const Source::Environment::WeatherInfo& WeatherInfo() const override { return flight->Weather(); }
    Engine::Ref<Source::Environment::WindSim> WindSim() const override { return flight->WindSim(); }
    std::optional<Engine::Bounds> LevelBounds() const override { return flight->LevelBounds(); }
    std::optional<Engine::Bounds> AbsoluteLevelBounds() const override { return flight->AbsoluteLevelBounds(); }
    const std::vector<Source::TerrainTile>& DepartureAirportTiles() const override {
        return flight->DepartureAirportTiles();
    }
    const std::vector<Source::TerrainTile>& ArrivalAirportTiles() const override {
        return flight->ArrivalAirportTiles();
    }
    Source::System::TransportQuality& Quality() { return *quality; }

    void ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) override;
    void OnDestroyed() override;

private:
    std::shared_ptr<Source::Flight::RunningFlight> flight;
    /// Kept beside the flight, as a test flight's own: the cockpit shows no score for it.
    std::unique_ptr<Source::System::TransportQuality> quality;
};

/// The name of the strip's game-mode template.
inline constexpr const char* StripFlightModeTemplate = "StripFlightMode";
void RegisterStripFlightModeTemplate();

} // namespace Content::Scenes
