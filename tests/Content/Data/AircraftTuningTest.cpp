#include "Content/RegisterContent.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Data/AircraftLibrary.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Source::Data::AircraftTemplateData;

namespace {

constexpr float Gravity = 9.81f;

// Where a level wing carries `share` of its full lift, with the flaps at `flapAlpha` (curves linear, as authored).
float SpeedForLiftShare(const AircraftTemplateData& t, float share, float flapAlpha) {
    const float u = flapAlpha * t.flaps.maxStageLift / t.wings.maxLift;
    const float e = u > 0 ? (-1 + std::sqrt(1 + 4 * u * share)) / (2 * u) : share;
    return t.wings.wingLiftMinSpeed + e * (t.wings.wingLiftMaxSpeed - t.wings.wingLiftMinSpeed);
}

// The content's longest route: its tiles between the two airports, 83 m each.
float LongestRouteMetres() {
    std::size_t most = 0;
    for (const auto& map :
         std::filesystem::directory_iterator(std::filesystem::path(SKY_CONTENT_DIR) / "Data" / "Terrain")) {
        for (const auto& file : std::filesystem::directory_iterator(map.path())) {
            std::ifstream in(file.path());
            const auto tiles = nlohmann::json::parse(in).at("terrainTiles");
            std::vector<std::size_t> airports;
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                if (tiles[i].get<std::string>().find("Airport") != std::string::npos) {
                    airports.push_back(i);
                }
            }
            for (std::size_t i = 1; i < airports.size(); ++i) {
                most = std::max(most, airports[i] - airports[i - 1] - 1);
            }
        }
    }
    return static_cast<float>(most) * 83;
}

} // namespace

// Every aircraft's tuning reads, its drawings exist, its template is registered, and its numbers keep the rules
// the flight and the cockpit rely on.
TEST(AircraftTuning, EveryAircraftKeepsTheFlightRules) {
    Tests::LogCapture logs;
    Content::RegisterContent();
    Tests::HeadlessEngine engine;
    auto library = Engine::Resources::Load<Source::Data::AircraftLibrary>("AircraftLibrary");
    ASSERT_TRUE(library);
    ASSERT_EQ(library->Aircrafts().size(), 10u);
    const auto& sprites = Engine::VectorSpriteRegistry::Shared();
    for (const char* part : {"AircraftPropeller", "AircraftGearLeg", "AircraftWheel"}) {
        EXPECT_TRUE(sprites.Find(part)) << part;
    }
    const float routeMetres = LongestRouteMetres();
    ASSERT_GT(routeMetres, 10000);
    for (const auto& aircraft : library->Aircrafts()) {
        SCOPED_TRACE(aircraft->DisplayName());
        const auto& t = *aircraft->Template();
        ASSERT_NE(aircraft->SpawnTemplate(), nullptr);
        EXPECT_TRUE(sprites.Find(t.geometry.drawing)) << t.geometry.drawing;
        EXPECT_EQ(t.geometry.propellers.empty(), !aircraft->PropellerAircraft());

        // The tachometer's bands rise in this order.
        const float ladder[] = {t.wings.wingLiftMinSpeed, t.wings.wingLiftBufferZoneSpeed, t.flaps.stressSpeed,
                                t.limits.maximumAirSpeed, t.limits.overSpeedAirSpeed,      t.limits.criticalAirSpeed};
        for (std::size_t i = 1; i < std::size(ladder); ++i) {
            EXPECT_LT(ladder[i - 1], ladder[i]) << "speed " << i;
        }
        const float weight = t.body.mass * Gravity * t.body.gravityScale;
        EXPECT_GE(weight / t.wings.maxLift, 0.95f);
        EXPECT_LE(weight / t.wings.maxLift, 0.98f);

        const float cleanStall = SpeedForLiftShare(t, 0.6f, 0);
        const float flappedStall = SpeedForLiftShare(t, 0.6f, 1);
        EXPECT_GT(cleanStall, t.wings.wingLiftBufferZoneSpeed);
        EXPECT_LT(cleanStall, t.flaps.stressSpeed);
        EXPECT_LE(flappedStall, cleanStall * 0.85f) << "full flaps lower the stall by 15 %";
        EXPECT_LT(flappedStall * 1.1f, t.flaps.stressSpeed - 0.5f * t.wings.wingLiftBufferZoneSpeed)
            << "a flapped approach fits below the flap-speed warning";

        // Level at full throttle the linear drag balances the thrust just below the top speed.
        const float topLevel = t.engine.maxThrust / (t.body.mass * t.body.linearDrag);
        EXPECT_GE(topLevel / t.limits.maximumAirSpeed, 0.95f);
        EXPECT_LE(topLevel / t.limits.maximumAirSpeed, 0.99f);
        const float spool = static_cast<float>(t.engine.redLineRpm - t.engine.idleRpm) / t.engine.rpmInertia;
        EXPECT_GE(spool, 3);
        EXPECT_LE(spool, 6);
        // Full yoke at cruise: the torque against the angular drag.
        const float pitchRate =
            t.controller.pitchingImpulse / (t.controller.pitchInertia * t.body.angularDrag) * 57.29578f;
        EXPECT_GE(pitchRate, 20);
        EXPECT_LE(pitchRate, 40);
        // A Normal wind (10 m/s doubled, gusts up to 5) at half the maximum altitude; the jets feel half.
        const float push = t.controller.windEffector / t.body.mass;
        const float jet = aircraft->PropellerAircraft() ? 1.0f : 0.5f;
        EXPECT_GE(20 * 0.5f * push, 0.5f * jet);
        EXPECT_LE(25 * 0.5f * push, 1.0f * jet);
        EXPECT_LE(4 * push, 0.5f) << "a turbulence of 4";

        // The longest route at the scripted cruise (eight tenths: 5400 rpm, 0.8 of the full-throttle speed) takes
        // at most 60 % of the tank without the level bonus.
        const float cruiseSpeed = 0.8f * topLevel;
        const float activation =
            (5400.0f / static_cast<float>(t.engine.maxRpm) + cruiseSpeed / t.limits.maximumAirSpeed) / 2;
        const float litres = routeMetres / cruiseSpeed * t.fuel.maxFuelFlowRate * activation / 60;
        EXPECT_LE(litres, 0.6f * t.fuelCapacity) << "over " << routeMetres << " m";
    }
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 0u);
}
