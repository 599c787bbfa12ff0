/*
 * Boots a game instance on a headless engine from JSON files in a temporary folder, then checks
 * the start-up order, level changes, and what happens when the configuration forbids or prevents a
 * world. Recording actors, components and subsystems append to one shared journal as they begin,
 * late-begin and tick, and tests compare the drained journal with an exact string. A test writes
 * its configuration first, then creates the engine with a start scene, and only then calls
 * OnGameLoad. The engine is a local of the test body, so it is gone before TearDown ends the game.
 */
#include "Ovreline/Core/GameInstance.h"

#include "Engine/Data/Resources.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/Components/ActorComponent.h"
#include "Ovreline/Core/Exceptions/GameException.h"
#include "Ovreline/Core/GameMode.h"
#include "Ovreline/Core/LevelManager.h"
#include "Ovreline/Core/OvrelConfiguration.h"
#include "Ovreline/Core/PlayerInfo.h"
#include "Ovreline/Core/World.h"
#include "Ovreline/Gameplay/Input/PlayerController.h"
#include "Ovreline/Gameplay/Pawn.h"
#include "Ovreline/Gameplay/PlayerStart.h"
#include "Ovreline/Tools/LevelLoadProgress.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Ovreline::Core::GameInstance;
using Ovreline::Core::World;
using Ovreline::Ticking::TickGroup;

/// What began, late-began and ticked, in order.
std::vector<std::string> journal;

// Entries read "name.what", such as "Tower.begin", and the expected strings below are made of
// them.
void Note(const std::string& name, const char* what) {
    journal.push_back(name + "." + what);
}

// Puts the same three notes on top of whichever framework base it is given, so actors, components
// and subsystems share one journal format. Begin and late begin call the base first, so whatever
// the base call itself begins is noted ahead of this object.
template <class Base>
class Recording : public Base {
public:
    // Enabled at construction, before BeginPlay can run, so that a missing tick entry means the
    // framework held the tick back and not that ticking was off.
    Recording() { Tick().SetStartWithTickEnabled(true); }
    void BeginPlay() override {
        Base::BeginPlay();
        Note(this->GetName(), "begin");
    }
    void LateBeginPlay() override {
        Base::LateBeginPlay();
        Note(this->GetName(), "late");
    }
    // The base is not called: a tick leaves a journal entry and has no other effect.
    void ProcessTick(float, TickGroup) override { Note(this->GetName(), "tick"); }

private:
    // The bases name their tick function differently. The branches not taken are discarded for
    // each instantiation, so a base needs only the accessor of its own kind; anything that is
    // neither an actor nor a component must offer WorldTick, as the two subsystems do.
    Ovreline::Ticking::TickFunc& Tick() {
        if constexpr (std::is_base_of_v<Ovreline::Core::Actor, Base>) {
            return this->ActorTick();
        } else if constexpr (std::is_base_of_v<Ovreline::Core::Components::ActorComponent, Base>) {
            return this->ComponentTick();
        } else {
            return this->WorldTick();
        }
    }
};

class Tower : public Recording<Ovreline::Core::Actor> {};
class Antenna : public Recording<Ovreline::Core::Components::ActorComponent> {};
class HangarPawn : public Recording<Ovreline::Gameplay::Pawn> {};
class HangarMode : public Recording<Ovreline::Core::GameMode> {};
// Two separate types, so that each can be registered under its own name and the journal can show
// which of them began first.
class AlphaSystem : public Recording<Ovreline::Core::Subsystems::WorldSubsystem> {};
class BetaSystem : public Recording<Ovreline::Core::Subsystems::WorldSubsystem> {};
// Adds nothing to World but a type of its own: the tests find "HangarWorld" in the world's name,
// not the asset name "HangarWorldAsset".
class HangarWorld : public World {};

// Builds both Hangar and Runway, so a level change brings the same objects back and only the scene
// name differs.
void BuildHangar(Engine::Scene&) {
    auto start = SceneObject::Create("Start");
    // The boot test expects this position at the pawn and this rotation at the controller.
    start->SetPose({5, 6}, 90);
    start->AddComponent<Ovreline::Gameplay::PlayerStart>();
    auto tower = SceneObject::Create("Tower");
    tower->AddComponent<Tower>();
    // The antenna is a child of the tower, and its entries are expected ahead of the tower's.
    SceneObject::Create("Antenna", tower)->AddComponent<Antenna>();
    SceneObject::Create("Beacon")->AddComponent<Tower>();
    auto sleeper = SceneObject::Create("Sleeper");
    sleeper->AddComponent<Tower>();
    // An inactive object with a recording actor: a "Sleeper" entry in the journal would break the
    // exact comparisons.
    sleeper->SetActive(false);
}

class GameInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        previousDataFolder = Engine::Resources::GetDataFolder();
        Engine::Resources::SetDataFolder(data.Path());
        // The data assets written below name these types in their "type" field, so the names must
        // match to the letter.
        Engine::Resources::RegisterType<AlphaSystem>("AlphaSystem");
        Engine::Resources::RegisterType<BetaSystem>("BetaSystem");
        Engine::Resources::RegisterType<HangarWorld>("HangarWorld");
        Engine::SceneManager::Register("Hangar", "Scenes/Hangar.scene", BuildHangar);
        Engine::SceneManager::Register("Runway", "Scenes/Runway.scene", BuildHangar);
        Engine::SceneManager::Register("Loading", "Scenes/Loading.scene", [](Engine::Scene&) {});
        Engine::TemplateLibrary::Register(
            Engine::Template("Hangar Pawn", [](SceneObject& root) { root.AddComponent<HangarPawn>(); }));
        // The pawn template is looked up by name and dereferenced without a check, so "Hangar
        // Pawn" must be registered before this builder runs.
        Engine::TemplateLibrary::Register(Engine::Template("Hangar Mode", [](SceneObject& root) {
            auto mode = root.AddComponent<HangarMode>();
            mode->defaultPlayerPawnType =
                Ovreline::Core::ActorTemplate<Ovreline::Gameplay::Pawn>(*Engine::TemplateLibrary::Find("Hangar Pawn"));
        }));
        Write("HangarWorldAsset", R"({"type": "HangarWorld"})");
        // Alpha gives its tick group as a string and Beta as a list of one. Both are expected to
        // tick in the same frame, which covers the two spellings.
        Write("Alpha", R"({"type": "AlphaSystem", "worldTick": {"tickGroup": "Tick", "startTickEnabled": true}})");
        Write("Beta", R"({"type": "BetaSystem", "worldTick": {"tickGroup": ["Tick"], "startTickEnabled": true}})");
    }
    // The game, the loading scene, the progress subscribers and the data folder outlive a fixture,
    // so each is put back here. EndGame also runs after the test in which no instance was ever
    // made.
    void TearDown() override {
        GameInstance::EndGame();
        Ovreline::Core::LevelManager::SetLoadingScene("");
        Ovreline::Tools::LevelLoadProgress::Clear();
        Engine::Resources::SetDataFolder(previousDataFolder);
    }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the caller goes on.
    void Write(const std::string& name, const std::string& json) { std::ofstream(data / (name + ".json")) << json; }
    // The extra fields are pasted in directly before the closing brace, so they must be empty or
    // start with a comma.
    void Configure(const std::string& extraFields) {
        Write("OvrelGameConfiguration", R"({"type": "OvrelConfiguration", "defaultGameModeTemplate": "Hangar Mode",
            "defaultWorldTemplate": "HangarWorldAsset", "worldSubsystems": ["Alpha", "Beta"])" +
                                            extraFields + "}");
    }
    /// The journal since the last call.
    std::string Drain() {
        std::string text;
        for (const auto& line : journal) {
            text += (text.empty() ? "" : " ") + line;
        }
        journal.clear();
        return text;
    }

    Tests::TempDir data;
    std::filesystem::path previousDataFolder;
};

TEST_F(GameInstanceTest, BootsAConfiguredSceneInTheStartUpOrderAndTicksFromTheSecondFrame) {
    Configure("");
    Tests::HeadlessEngine engine("Hangar");

    GameInstance::OnGameLoad();

    Ref<World> world = GameInstance::GetInstance()->GetWorld();
    ASSERT_TRUE(world);
    EXPECT_EQ(world->GetName(), "HangarWorld for Hangar");
    EXPECT_EQ(Drain(), "Alpha.begin Beta.begin Hangar Mode.begin Hangar Pawn.begin Hangar Mode.late "
                       "Antenna.begin Tower.begin Beacon.begin")
        << "subsystems in configuration order, the game mode, the pawn, the game mode's late begin-play, then the "
           "scene actors (components first); the inactive Sleeper is never collected";

    auto player = GameInstance::GetInstance()->GetInitialLocalPlayer();
    auto controller = player->GetPlayerController();
    ASSERT_TRUE(controller);
    auto pawn = controller->ControlledPawn();
    EXPECT_EQ(pawn->GetName(), "Hangar Pawn");
    EXPECT_EQ(pawn->GetSceneObject().GetPosition(), Engine::Vec2(5, 6));
    EXPECT_FLOAT_EQ(controller->GetSceneObject().GetRotation(), 90);

    // Start-up has already begun everything, but the other objects still wait for their late
    // begin-play, which comes at the end of this frame; their ticks follow in the next one.
    engine.StepFrames(1);
    EXPECT_EQ(Drain(), "Hangar Mode.tick Alpha.late Beta.late Hangar Pawn.late Antenna.late Tower.late Beacon.late")
        << "only the game mode ticks in the first frame; the late begin-plays drain after its late tick";
    engine.StepFrames(1);
    EXPECT_EQ(Drain(), "Hangar Mode.tick Alpha.tick Beta.tick Hangar Pawn.tick Antenna.tick Tower.tick Beacon.tick");

    Tests::LogCapture logs;
    // A second load must leave the running game alone: it logs an error, and the world is still
    // the same object.
    GameInstance::OnGameLoad();
    EXPECT_TRUE(
        logs.Contains(Engine::LogLevel::Error, "Calling GameLoad but GameInstance already exists. Will not override."));
    EXPECT_EQ(GameInstance::GetInstance()->GetWorld(), world);
}

TEST_F(GameInstanceTest, StartingInTheLoadingSceneLoadsTheStartupSceneAndEachLevelGetsAFreshWorld) {
    Configure(R"(, "loadingScene": "Scenes/Loading.scene", "startupScene": "Scenes/Hangar.scene",
        "defaultMinimumLoadingTime": 0.25)");
    std::vector<float> progress;
    struct Bar {
        std::vector<float>* values;
        void OnProgress(float value) { values->push_back(value); }
    } bar{&progress};
    Ovreline::Tools::LevelLoadProgress::yourActions.Add(bar, &Bar::OnProgress);
    Tests::HeadlessEngine engine("Loading");

    GameInstance::OnGameLoad();
    EXPECT_FALSE(GameInstance::GetInstance()->GetWorld()) << "the loading scene never gets a world";
    // Waits for the world with a cap of 60 frames, one second at 60 frames a second, so a load
    // that never ends fails at the assertion below.
    for (int frame = 0; frame < 60 && !GameInstance::GetInstance()->GetWorld(); ++frame) {
        engine.StepFrames(1);
    }
    Ref<World> first = GameInstance::GetInstance()->GetWorld();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), "HangarWorld for Hangar");
    // 0.25 s times 60 frames is 15 frames, with at least one report for each.
    EXPECT_GE(progress.size(), 15u) << "the configured minimum loading time of 0.25 s at 60 frames a second";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1);
    // Both references are kept across the level change: the subsystem must become empty with its
    // world, and the controller must differ from the new one.
    auto subsystem = first->GetSubsystem<AlphaSystem>();
    auto firstController = GameInstance::GetInstance()->GetInitialLocalPlayer()->GetPlayerController();

    progress.clear();
    ASSERT_TRUE(Ovreline::Core::LevelManager::LoadLevelAsync("Runway"));
    bool shutDown = false;
    // Goes on while there is no world or still the first one. The gap is sampled before each step,
    // so a frame without a world sets shutDown.
    for (int frame = 0;
         frame < 30 && (!GameInstance::GetInstance()->GetWorld() || GameInstance::GetInstance()->GetWorld() == first);
         ++frame) {
        shutDown = shutDown || !GameInstance::GetInstance()->GetWorld();
        engine.StepFrames(1);
    }
    EXPECT_TRUE(shutDown) << "between the two scenes no world runs";
    Ref<World> second = GameInstance::GetInstance()->GetWorld();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetName(), "HangarWorld for Runway");
    EXPECT_TRUE(progress.empty()) << "only the start-up load feeds the loading bar";
    EXPECT_FALSE(subsystem) << "the old world destroyed its subsystem copies";
    EXPECT_TRUE(second->GetSubsystem<AlphaSystem>());
    // The player outlives the change while its controller is replaced, and the new controller must
    // point back to that same player.
    EXPECT_EQ(GameInstance::GetInstance()->TotalLocalPlayers(), 1);
    auto player = GameInstance::GetInstance()->GetInitialLocalPlayer();
    EXPECT_NE(player->GetPlayerController(), firstController);
    EXPECT_EQ(player->GetPlayerController()->GetPlayerInfo(), player);
}

// The instance exists but stays without a world. The empty journal shows that the scene's own
// actors were not begun either.
TEST_F(GameInstanceTest, WithoutAutoBootstrapNoSceneGetsAWorld) {
    Configure(R"(, "autoBootstrapWorld": false)");
    Tests::HeadlessEngine engine("Hangar");
    GameInstance::OnGameLoad();
    engine.StepFrames(2);
    EXPECT_FALSE(GameInstance::GetInstance()->GetWorld());
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameInstanceTest, ASceneWithoutAGameModeCannotBoot) {
    // Overwrites nothing but omits the default game mode and the overrides, so the lookup for
    // Hangar comes up empty. The exception leaves OnGameLoad, yet the instance can still be asked
    // for its world.
    Write("OvrelGameConfiguration", R"({"type": "OvrelConfiguration"})");
    Tests::HeadlessEngine engine("Hangar");
    try {
        GameInstance::OnGameLoad();
        FAIL() << "no exception";
    } catch (const Ovreline::Core::Exceptions::GameException& error) {
        EXPECT_STREQ(error.what(), "Unable to find a game mode for scene 'Hangar' and fallback game mode is null.");
    }
    EXPECT_FALSE(GameInstance::GetInstance()->GetWorld());
}

// Configure is not called, so the data folder holds the subsystem and world assets but no game
// configuration. This ends in a logged error and no instance, not in an exception.
TEST_F(GameInstanceTest, AMissingConfigurationStartsNoGame) {
    Tests::HeadlessEngine engine("Hangar");
    Tests::LogCapture logs;
    GameInstance::OnGameLoad();
    EXPECT_FALSE(GameInstance::GetInstance());
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "OvrelGameConfiguration"));
}

} // namespace
