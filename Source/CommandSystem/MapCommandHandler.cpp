#include "Source/CommandSystem/MapCommandHandler.h"

#include "Ovreline/Core/World.h"
#include "Source/CommandSystem/CycleSeasonsCommand.h"
#include "Source/CommandSystem/MapCommandExecutor.h"
#include "Source/CommandSystem/ScheduleNotificationsCommand.h"
#include "Source/CommandSystem/ShowModalCommand.h"
#include "Source/Notifications/NotificationSubsystem.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Ui/MainMenu/RouteUnlockedPanel.h"
#include "Source/Ui/MainMenu/StarterOfferPanel.h"
#include "Source/Ui/MainMenu/UnclaimedSeasonRewardingPanel.h"

namespace Source::CommandSystem {

using namespace Ui::MainMenu;

const std::type_info& MapCommandHandler::GameModeType() const {
    return typeid(System::MainMenuGameMode);
}

void MapCommandHandler::CreateCommands() {
    const auto mode = WorldGameMode<System::MainMenuGameMode>();
    auto notifications = world ? world->GetSubsystem<Notifications::NotificationSubsystem>()
                               : Engine::Ref<Notifications::NotificationSubsystem>();
    commands = {
        std::make_shared<ScheduleNotificationsCommand>(notifications),
        std::make_shared<ShowModalCommand<StarterOfferPanel>>(mode),
        std::make_shared<ShowModalCommand<RouteUnlockedPanel>>(mode),
        std::make_shared<ShowModalCommand<UnclaimedSeasonRewardingPanel>>(mode),
        std::make_shared<CycleSeasonsCommand>(WorldGameMode<System::BaseGameMode>()),
    };
}

std::shared_ptr<CommandExecutor> MapCommandHandler::CreateCommandExecutor() {
    return std::make_shared<MapCommandExecutor>(commands, WorldGameMode<System::BaseGameMode>());
}

} // namespace Source::CommandSystem
