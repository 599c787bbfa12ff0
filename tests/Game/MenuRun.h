#pragma once

#include "Content/RegisterContent.h"
#include "Content/Templates/GameModeTemplates.h"
#include "Content/Templates/Ui/MainMenuScreens.h"
#include "Engine/Data/Resources.h"
#include "Engine/Scene/TemplateLibrary.h"
#include "Ovreline/Core/World.h"
#include "Source/Saves/SaveSystem.h"
#include "Source/System/BaseGameMode.h"
#include "Source/Ui/MainMenu/MainMenuManager.h"
#include "tests/Source/System/GameModeDoubles.h"
#include "tests/Support/HeadlessEngine.h"
#include "tests/Support/ScreenDriver.h"
#include "tests/Support/TempDataFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

/// The authored main-menu root spawned on the base game mode of the content, over a fresh save, with a season
/// subsystem double (a running season unless changed); `setUp` changes the new game before the root is spawned.
/// The root is switched to `first` the way the menu's game mode does it. The world is the empty scene's unless a
/// registered scene is named; `more` are further world subsystems, booted after those.
class MenuRun {
public:
    explicit MenuRun(std::function<void(Source::System::BaseGameMode&)> setUp = {},
                     Source::Ui::MainMenu::MainMenuState first = Source::Ui::MainMenu::MainMenuState::FlightSelection,
                     const Engine::PlatformOptions& options = {}, const std::string& scene = {},
                     const std::vector<std::shared_ptr<Ovreline::Core::Subsystems::WorldSubsystem>>& more = {})
        : engine(scene, options) {
        Engine::Resources::RegisterType<SeasonPassDouble>("SeasonPassDouble");
        world->SetName("World for Menu Test");
        const Engine::Template* gameMode = Engine::TemplateLibrary::Find(Content::Templates::BaseGameModeTemplate);
        std::vector<std::shared_ptr<Ovreline::Core::Subsystems::WorldSubsystem>> systems{
            Engine::Resources::Load<Source::Saves::SaveSystem>("SaveSystem"),
            Engine::Object::Create<SeasonPassDouble>()};
        systems.insert(systems.end(), more.begin(), more.end());
        world->BootWorld(Ovreline::Core::ActorTemplate<Ovreline::Core::GameMode>(*gameMode), systems);
        world->BeginPlay();
        engine.StepFrames(2);
        if (setUp) {
            setUp(Mode());
        }
        const Engine::Template* menu = Engine::TemplateLibrary::Find(Content::Templates::Ui::MainMenuManagerTemplate);
        root = world->SpawnActor<Source::Ui::MainMenu::MainMenuManager>(*menu);
        Switch(first);
        engine.StepFrames(2);
    }
    ~MenuRun() { engine.Loop().NotifyAppQuit(); }

    Source::System::BaseGameMode& Mode() const { return *world->GetGameMode<Source::System::BaseGameMode>(); }
    SeasonPassDouble& Season() const { return dynamic_cast<SeasonPassDouble&>(*Mode().SeasonPass()); }

    void Switch(Source::Ui::MainMenu::MainMenuState state) {
        using S = Source::Ui::MainMenu::MainMenuState;
        switch (state) {
        case S::PrivacyPolicy:
            root->PrivacyPolicy();
            break;
        case S::AssignAirlineName:
            root->AirlineName();
            break;
        default:
            root->FlightSelection();
        }
    }
    /// Draws the settled screen into `file` (beside the tests); whether it was written.
    bool Screenshot(const std::string& file) {
        engine.StepFrames(2);
        engine.Loop().SetHeadless(false);
        engine.Platform().RequestScreenshot(file);
        engine.StepFrames(1);
        return engine.Platform().LastScreenshotWritten() == true;
    }
    bool BackgroundShown() const { return root->backgroundPanelImage->GetSceneObject().IsActiveSelf(); }

    TempDataFolder data;
    struct Registered {
        Registered() { Content::RegisterContent(); }
    } registered; // before the engine loads a scene of the content
    HeadlessEngine engine;
    std::shared_ptr<Ovreline::Core::World> world = Engine::Object::Create<Ovreline::Core::World>();
    ScreenDriver driver{engine};
    Engine::Ref<Source::Ui::MainMenu::MainMenuManager> root;
};

} // namespace Tests
