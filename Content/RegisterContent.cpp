/*
 * Fills the engine's shared registries with what the game is made of, so that `main` can then load
 * the start-up scene by name. Folders and data types go in first, then drawings and translations,
 * physics and sorting layers, templates and finally the scenes. Little is returned or kept here:
 * later code finds the content through those registries, mostly by name, so a name changed here
 * must change wherever it is looked up. Some steps lean on earlier ones, notably the combat layers
 * on the layer names and the aircraft templates on the drawings.
 */
#include "Content/RegisterContent.h"

#include "Content/Scenes/LoadingScene.h"
#include "Content/Scenes/MainMenuScene.h"
#include "Content/Scenes/TestStrip.h"
#include "Content/Scenes/TransporterGameModeScene.h"
#include "Content/Sprites/Sprites.h"
#include "Content/Sprites/UiSprites.h"
#include "Content/Templates/AircraftTemplates.h"
#include "Content/Templates/CloudTemplates.h"
#include "Content/Templates/CombatTemplates.h"
#include "Content/Templates/FlightModeTemplates.h"
#include "Content/Templates/GameModeTemplates.h"
#include "Content/Templates/MapTemplates.h"
#include "Content/Templates/SkyTemplates.h"
#include "Content/Templates/TerrainBackground.h"
#include "Content/Templates/TerrainTiles.h"
#include "Content/Templates/Ui/CockpitTemplates.h"
#include "Content/Templates/Ui/FlightScreenTemplates.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Content/Templates/Ui/ShooterCockpitTemplates.h"
#include "Engine/Audio/SoundLibrary.h"
#include "Engine/Data/Resources.h"
#include "Engine/Localisation/TranslationService.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/VectorSpriteRegistry.h"
#include "Engine/Scene/Layers.h"
#include "Engine/Scene/SceneManager.h"
#include "Ovreline/Core/GameInstance.h"
#include "Source/CommandSystem/CommandTypes.h"
#include "Source/Data/GameDataTypes.h"
#include "Source/Saves/Debug/SaveTestTool.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/System/SystemTypes.h"
#include "Source/Ui/UiTypes.h"

#include <filesystem>
#include <string>

namespace Content {

namespace {

// The objectives' triggers meet everything that flies; the missiles meet only the ground and the objectives, never
// the aircraft that fired them.
void SetCombatLayers() {
    // These follow on from the numbers 4 and 8 to 13 that `RegisterContent` names, so no layer is
    // named twice.
    constexpr int Objectives = 14;
    constexpr int Projectiles = 15;
    Engine::Layers::SetName(Objectives, "Objectives");
    Engine::Layers::SetName(Projectiles, "Projectiles");
    // The mask is built from names, so all four must be set by now: "Objectives" just above, the
    // other three by the caller. It stands for layers 12, 8, 9 and 14.
    const Engine::LayerMask met = Engine::LayerMask::GetMask("Terrain", "Airport", "ArrivalAirport", "Objectives");
    // Writes the answer for each layer, false as well as true, so the result does not depend on
    // earlier settings. Plane (10) and Wheels (11) come out false, and so does 15 itself: missiles
    // pass through one another.
    for (int layer = 0; layer < Engine::Layers::Count; ++layer) {
        Engine::Physics2D::SetProjectLayerCollision(Projectiles, layer, met.Contains(layer));
    }
}

} // namespace

void RegisterContent() {
    const std::filesystem::path folder(SKY_CONTENT_DIR);
    Engine::Resources::SetDataFolder(folder / "Data");
    Engine::SoundLibrary::SetFolder(folder / "Sounds");
    // This one takes the content folder itself, not a subfolder of it.
    Source::Saves::Debug::SaveTestTool::SetApplicationFolder(folder);
    Ovreline::Core::RegisterFrameworkTypes();
    Source::Data::RegisterGameDataTypes();
    Source::Saves::RegisterSaveTypes();
    Source::System::RegisterSystemTypes();
    Source::Ui::RegisterUiTypes();
    Source::CommandSystem::RegisterCommandTypes();

    // Outlives the call, so a repeated call skips the reading and goes on with the shared registry
    // as the first call filled it. It is a plain bool with no lock, hence the main thread only.
    static bool read = false;
    if (!read) {
        read = true;
        Sprites::LoadInto(Engine::VectorSpriteRegistry::Shared());
        Sprites::AddUiSprites(Engine::VectorSpriteRegistry::Shared());
        Sprites::AddWeatherSprites(Engine::VectorSpriteRegistry::Shared());
        Engine::TranslationService::Instance().LoadTables(folder / "Translations");
    }
    // Physics layers the flight's colliders and queries name; the aircraft's colliders meet the airports and the
    // terrain, water and clouds are triggers.
    Engine::Layers::SetName(4, "Water");
    Engine::Layers::SetName(8, "Airport");
    Engine::Layers::SetName(9, "ArrivalAirport");
    Engine::Layers::SetName(10, "Plane");
    Engine::Layers::SetName(11, "Wheels");
    Engine::Layers::SetName(12, "Terrain");
    Engine::Layers::SetName(13, "Clouds");
    // Must stay below the names above, which its mask looks up.
    SetCombatLayers();
    // Sorting layers are a separate set from the physics layers, though "Clouds" and "Airport"
    // occur in both.
    Engine::SortingLayers::Define({"Sky", "Clouds", "FarHills", "Hills", "Buildings", "Sea", "Ground", "Default",
                                   "Airport", "Effects", "Weather", "Aircraft"});

    Templates::RegisterGameModeTemplates();
    Templates::RegisterCombatTemplates();
    // Takes the drawings' registry, so it comes after the block that fills it.
    Templates::RegisterAircraftTemplates(Engine::VectorSpriteRegistry::Shared());
    Scenes::RegisterStripFlightModeTemplate();
    Templates::Ui::RegisterFlightScreenTemplates();
    Templates::RegisterSkyTemplates();
    Templates::RegisterCloudTemplates();
    Templates::RegisterTerrainTileTemplates();
    Templates::RegisterTerrainBackgroundTemplate();
    Templates::RegisterFlightModeTemplates();
    Templates::Ui::RegisterMainMenuTemplates();
    Templates::RegisterMapTemplates();
    Templates::Ui::RegisterCockpitTemplates();
    Templates::Ui::RegisterShooterCockpitTemplates();

    Engine::SceneManager::Register("Loading", "Scenes/Loading.scene", Scenes::BuildLoadingScene);
    Engine::SceneManager::Register("MainMenu", "Scenes/MainMenu.scene", Scenes::BuildMainMenuScene);
    // Every route flight mode flies in the transport scene; the game configuration gives each scene its mode.
    for (const char* flight : {"TransporterGameMode", "FreeFlightMode", "TestTicketFlight", "Tutorial",
                               "LandingChallenge", "ShooterGameMode"}) {
        // "Tutorial", for example, becomes "Scenes/Tutorial.scene"; the bare name is what
        // `--scene` is checked against.
        Engine::SceneManager::Register(flight, std::string("Scenes/") + flight + ".scene",
                                       Scenes::BuildTransporterGameModeScene);
    }
    // Has to match a name registered above: `main` looks up its definition and exits with status 1
    // if there is none.
    Engine::SceneManager::SetStartupScene("Loading");
}

} // namespace Content
