#pragma once

#include "Engine/Data/Resources.h"
#include "Engine/Scene/Template.h"
#include "Source/CommandSystem/ICommandSubsystem.h"
#include "Source/Data/AircraftData.h"
#include "Source/Data/AircraftLibrary.h"
#include "Source/Data/AircraftTemplateData.h"
#include "Source/Saves/Data/AircraftSaveStatus.h"
#include "Source/Tools/ServiceInstance.h"
#include "Source/Ui/MainMenu/AircraftSelectorState.h"
#include "tests/Game/MenuRun.h"
#include "tests/Source/Analytics/AnalyticsDouble.h"
#include "tests/Source/System/GameModeDoubles.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

/// The world's command queues: notes each queue played ("AircraftUnlocked", ...) and runs `onTrigger` inside the
/// call, as the queue's first command would. Copies share both.
class CommandDouble : public Source::CommandSystem::ICommandSubsystem {
public:
    void TriggerCommands(Source::CommandSystem::CommandHandlerType queue) override {
        using Q = Source::CommandSystem::CommandHandlerType;
        journal->push_back(queue == Q::MainMap            ? "MainMap"
                           : queue == Q::AircraftUnlocked ? "AircraftUnlocked"
                                                          : "AircraftUpgraded");
        if (onTrigger && *onTrigger) {
            (*onTrigger)(queue);
        }
    }
    void StopCommands(Source::CommandSystem::CommandHandlerType queue) override { (void)queue; }

    Journal journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::function<void(Source::CommandSystem::CommandHandlerType)>> onTrigger =
        std::make_shared<std::function<void(Source::CommandSystem::CommandHandlerType)>>();
};

/// Seven aircraft of known figures, ids 1 to 7 in that sort order, every one a parts aircraft locked at level 0
/// with the same table: level k asks 10 (k + 1) parts and 100 + 200 k cash, adds 10 k litres, 5 k % mechanics,
/// 4 k % comfort, 3 k collection power and 5 k % cash. The tank holds 200 litres, the top speed is 80 m/s, the
/// ceiling 3000 m, the repair 600 s and the test-flight interval 4 h.
inline std::shared_ptr<Source::Data::AircraftLibrary> FixtureLibrary() {
    auto library = Engine::Object::Create<Source::Data::AircraftLibrary>();
    for (int id = 1; id <= 7; ++id) {
        auto aircraft = Engine::Object::Create<Source::Data::AircraftData>();
        aircraft->id = id;
        aircraft->sortPriority = id;
        aircraft->vehicleName = "Fixture " + std::to_string(id);
        aircraft->threeQuarterViewSprite = "OrvoS2ThreeQuarter";
        auto tuning = Engine::Object::Create<Source::Data::AircraftTemplateData>();
        tuning->fuelCapacity = 200;
        tuning->limits.maximumAirSpeed = 80;
        tuning->limits.maximumAltitude = 3000;
        aircraft->aircraftTemplate = tuning;
        aircraft->timeToRepair = 600;
        aircraft->testFlightTicketInterval = 4;
        aircraft->requireBlueprint = true;
        for (int level = 0; level <= 3; ++level) {
            const float k = static_cast<float>(level);
            aircraft->progression.emplace_back(level < 3 ? 10 * (level + 1) : 0, level < 3 ? 100 + 200 * level : 0,
                                               10 * k, 5 * k, 4 * k, 3 * level, 0.05f * k);
        }
        aircraft->SetSavedState(std::make_shared<Source::Saves::Data::AircraftSaveStatus>());
        library->aircrafts.push_back(aircraft);
    }
    return library;
}

inline std::shared_ptr<CommandDouble> MakeCommands() {
    Engine::Resources::RegisterType<CommandDouble>("CommandDouble");
    return Engine::Object::Create<CommandDouble>();
}

/// The main menu over the fixture library, with the ads, analytics and command doubles and a shop double, on the
/// hangar's tiles (on the route selection, the hangar never entered, without `enter`).
struct HangarRun {
    explicit HangarRun(std::function<void(Source::Data::AircraftLibrary&)> prepare = {},
                       const Engine::PlatformOptions& options = {}, const std::string& scene = {}, bool enter = true)
        : run(
              [this, prepare](Source::System::BaseGameMode& mode) {
                  mode.aircraftData = library;
                  mode.SetShopSubsystem(shop);
                  mode.SetTutorialSubsystem(tutorial);
                  if (prepare) {
                      prepare(*library);
                  }
              },
              Source::Ui::MainMenu::MainMenuState::FlightSelection, options, scene, {commands}) {
        Source::Tools::ServiceInstance<Source::Analytics::IAnalyticsManager>::Install(analytics);
        Engine::Instantiate(
            Engine::Template("Ads", [](Engine::SceneObject& root) { root.AddComponent<AdsManagerDouble>(); }));
        ads = std::dynamic_pointer_cast<AdsManagerDouble>(Source::Tools::ServiceInstance<Source::IAdsManager>::Get());
        if (enter) {
            run.root->AircraftSelection();
        }
        run.engine.StepFrames(2);
    }
    ~HangarRun() { Source::Tools::ServiceInstance<Source::Analytics::IAnalyticsManager>::Install(nullptr); }

    Source::Ui::MainMenu::AircraftSelectorState& Hangar() const {
        return *run.root->aircraftSelectorState.Cast<Source::Ui::MainMenu::AircraftSelectorState>();
    }
    Source::Data::AircraftData& Aircraft(int id) const { return *library->GetById(id); }
    Source::Ui::MainMenu::AircraftSelectorButton& Tile(int id) const {
        for (const auto& tile : Hangar().AircraftButtons()) {
            if (tile->Aircraft()->Id() == id) {
                return *tile;
            }
        }
        throw std::runtime_error("no tile for aircraft " + std::to_string(id));
    }
    static std::string TilePath(int id) {
        return "MainMenuManager/States/AircraftSelectorState/AircraftScroll/Viewport/Content/Aircraft:" +
               std::to_string(id);
    }

    std::shared_ptr<Source::Data::AircraftLibrary> library = FixtureLibrary();
    std::shared_ptr<ShopDouble> shop = Engine::Object::Create<ShopDouble>();
    std::shared_ptr<TutorialDouble> tutorial = Engine::Object::Create<TutorialDouble>();
    std::shared_ptr<CommandDouble> commands = MakeCommands();
    std::shared_ptr<AnalyticsDouble> analytics = std::make_shared<AnalyticsDouble>();
    MenuRun run;
    std::shared_ptr<AdsManagerDouble> ads;
};

} // namespace Tests
