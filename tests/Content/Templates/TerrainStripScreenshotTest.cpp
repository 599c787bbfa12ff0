#include "Content/RegisterContent.h"
#include "Content/Scenes/PlaceSprite.h"
#include "Content/Templates/TerrainBackground.h"
#include "Content/Templates/TerrainTiles.h"
#include "Engine/Data/Resources.h"
#include "Engine/Loop/HeadlessDriver.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Source/Data/CityData.h"
#include "Source/Data/RouteData.h"
#include "Source/Environment/TerrainBackgroundScroller.h"
#include "Source/TerrainBuilder.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/OffscreenOptions.h"

#include <gtest/gtest.h>
#include <utility>

using namespace Engine;

// Kept for a person to look at (artefacts/TerrainStrip*.png beside the tests), not compared: a flight's start over
// the sea's edge, the apron with its sign, the runway and the hills before an island city's backdrop; then the
// forest and the mountains further on.
TEST(TerrainStrip, ScreenshotOffscreen) {
    Tests::LogCapture log;
    Content::RegisterContent();
    HeadlessDriver driver;
    auto platform = Platform::Create(Tests::OffscreenOptions());
    driver.Loop().AddSystem(*platform);

    std::vector<std::string> names(10, "TileSea");
    for (const char* tile : {"AirportMediumTerminal", "AirportMediumRunway", "runwayOverrun", "TileHills", "TileForest",
                             "TileSierra_1", "TileSierra_2", "TileSierra_3", "TileOlives", "runwayOverrun",
                             "AirportMediumRunway", "AirportMediumTerminal", "TileSea"}) {
        names.emplace_back(tile);
    }
    auto route = Object::Create<Source::Data::RouteData>();
    route->terrainTiles = Object::Create<Source::Data::TerrainDefinition>();
    for (const auto& name : names) {
        route->terrainTiles->terrainTiles.push_back(*TemplateLibrary::Find(name));
    }
    auto heraklion = Resources::Load<Source::Data::CityData>("Cities/Greece/Heraklion");
    auto chania = Resources::Load<Source::Data::CityData>("Cities/Greece/Chania");
    auto builderObject = Instantiate(*TemplateLibrary::Find(Content::Templates::TerrainBuilderTemplate));
    auto builder = builderObject->GetComponent<Source::TerrainBuilder>();
    builder->CreateTerrain(*route, Source::Data::RouteDirection(heraklion, chania, false));
    builderObject->SetLocalScale({4.15f, 4.15f});
    builder->RecalculateTileBounds();

    const Vec2 view{135, 52};
    Content::Scenes::PlaceSprite(VectorSpriteRegistry::Shared(), "SkyDay", "Sky", view, {1200, 300});
    // The background as the scroller leaves it over land near the departure: the city's images and skyline, at
    // the camera.
    auto background = Instantiate(*TemplateLibrary::Find(Content::Templates::TerrainBackgroundTemplate));
    auto scroller = background->GetComponent<Source::Environment::TerrainBackgroundScroller>();
    scroller->nearBackground.front()->SetSprite(VectorSpriteRegistry::Shared().Find(heraklion->BackgroundNearSprite()));
    scroller->farBackground.front()->SetSprite(VectorSpriteRegistry::Shared().Find(heraklion->BackgroundFarSprite()));
    for (auto& layer : scroller->terrainElements) {
        layer.UpdateCity(heraklion->CitySize());
        layer.layerTransform->SetLocalPosition({view.x / 4, 0});
    }
    auto camera = SceneObject::Create("Main Camera");
    camera->SetTag(Camera::MainCameraTag);
    camera->SetPosition(view);
    auto lens = camera->AddComponent<Camera>();
    lens->SetOrthographicSize(105);
    lens->backgroundColor = Color::FromRgb(0x7EC8F0);

    driver.StepFrames(30); // the waves swing, trees take their drawings, the airports merge
    // The start, then on along the strip over the hills, the forest and the mountains.
    for (auto [at, file] : {std::pair(view, "artefacts/TerrainStrip.png"),
                            std::pair(Vec2{520, 60}, "artefacts/TerrainStripMountains.png")}) {
        camera->SetPosition(at);
        for (auto& layer : scroller->terrainElements) {
            layer.layerTransform->SetLocalPosition({at.x / 4, 0});
        }
        driver.Loop().SetHeadless(false);
        platform->RequestScreenshot(file);
        driver.StepFrames(1);
        driver.Loop().SetHeadless(true);
        EXPECT_EQ(platform->LastScreenshotWritten(), true);
        EXPECT_GT(platform->LastRender().commands, 20);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    driver.Loop().RemoveSystem(*platform);
}
