/*
 * Builds the main map's queue of notification, quest, tutorial, popup and season commands.
 * CreateCommands looks up the menu mode and the subsystems through the stored world and hands them
 * to the commands. CreateCommandExecutor then wraps the list in an executor that an active
 * tutorial can hold back.
 */
#include "Source/CommandSystem/MapCommandHandler.h"

#include "Ovreline/Core/World.h"
#include "Source/CommandSystem/CycleSeasonsCommand.h"
#include "Source/CommandSystem/MapCommandExecutor.h"
#include "Source/CommandSystem/ScheduleNotificationsCommand.h"
#include "Source/CommandSystem/ShowModalCommand.h"
#include "Source/DailyReward/Gift_Handler.h"
#include "Source/Notifications/NotificationSubsystem.h"
#include "Source/Quests/ClaimQuestRewardCommand.h"
#include "Source/Quests/QuestsSubsystem.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Tutorial/TriggerTutorialsCommand.h"
#include "Source/Ui/MainMenu/RouteUnlockedPanel.h"
#include "Source/Ui/MainMenu/UnclaimedSeasonRewardingPanel.h"
#include "Source/Ui/Shop/StarterOfferPanel.h"

namespace Source::CommandSystem {

using namespace Ui::MainMenu;

namespace {

/// The gift popup that the menu's game mode spawns after the queues are built; missing without one.
std::function<PopupRef()> GiftPopup(Engine::Ref<System::MainMenuGameMode> mode) {
    // Captures the mode by value because the function outlives this call, and asks for the panel
    // anew each time. No mode or no panel gives an empty PopupRef.
    return [mode] {
        const auto panel = mode ? mode->GiftBoxPanel() : Engine::Ref<Engine::SceneObject>();
        return panel ? PopupRef(panel->GetComponent<Gift_Handler>()) : PopupRef();
    };
}

} // namespace

const std::type_info& MapCommandHandler::GameModeType() const {
    return typeid(System::MainMenuGameMode);
}

void MapCommandHandler::CreateCommands() {
    const auto mode = WorldGameMode<System::MainMenuGameMode>();
    // Without a world the subsystem references are passed on empty, so the list keeps its length
    // and order.
    auto notifications = world ? world->GetSubsystem<Notifications::NotificationSubsystem>()
                               : Engine::Ref<Notifications::NotificationSubsystem>();
    // The season panel must stay ahead of CycleSeasonsCommand, whose CanExecute is asked only when
    // it reaches the head. If no unclaimed reward is left by then, an expired season is reset in
    // this same run; otherwise the command is dropped until the next one.
    commands = {
        std::make_shared<ScheduleNotificationsCommand>(notifications),
        std::make_shared<Quests::ClaimQuestRewardCommand>(mode, world ? world->GetSubsystem<Quests::QuestsSubsystem>()
                                                                      : Engine::Ref<Quests::QuestsSubsystem>()),
        std::make_shared<Tutorial::TriggerTutorialsCommand>(world ? world->GetSubsystem<Tutorial::TutorialSubsystem>()
                                                                  : Engine::Ref<Tutorial::TutorialSubsystem>()),
        std::make_shared<ShowModalCommand<Ui::Shop::StarterOfferPanel>>(mode),
        std::make_shared<ShowModalCommand<RouteUnlockedPanel>>(mode),
        std::make_shared<ShowPopupCommand>(GiftPopup(mode)),
        std::make_shared<ShowModalCommand<UnclaimedSeasonRewardingPanel>>(mode),
        std::make_shared<CycleSeasonsCommand>(WorldGameMode<System::BaseGameMode>()),
    };
}

std::shared_ptr<CommandExecutor> MapCommandHandler::CreateCommandExecutor() {
    // The executor reads the tutorial state from this mode at each CanContinue; with an empty mode
    // it never holds the queue back.
    return std::make_shared<MapCommandExecutor>(commands, WorldGameMode<System::BaseGameMode>());
}

} // namespace Source::CommandSystem
