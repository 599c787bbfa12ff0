/*
 * Builds the two-panel queue for an upgraded aircraft, which the base handler plays in list order.
 */
#include "Source/CommandSystem/AircraftUpgradedCommandHandler.h"

#include "Ovreline/Core/World.h"
#include "Source/CommandSystem/ShowModalCommand.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Ui/MainMenu/AircraftUpgradedStatsPanel.h"
#include "Source/Ui/MainMenu/InternationalRouteUnlockedPanel.h"

namespace Source::CommandSystem {

using namespace Ui::MainMenu;

namespace {} // namespace

const std::type_info& AircraftUpgradedCommandHandler::GameModeType() const {
    return typeid(System::MainMenuGameMode);
}

void AircraftUpgradedCommandHandler::CreateCommands() {
    const auto mode = WorldGameMode<System::MainMenuGameMode>();
    // The assignment replaces the list from the previous menu start, whose commands were given
    // that scene's mode. The executor made next copies the new list.
    commands = {std::make_shared<ShowModalCommand<AircraftUpgradedStatsPanel>>(mode),
                std::make_shared<ShowModalCommand<InternationalRouteUnlockedPanel>>(mode)};
}

} // namespace Source::CommandSystem
