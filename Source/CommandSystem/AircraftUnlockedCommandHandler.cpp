/*
 * Builds the two-panel queue for an unlocked aircraft; the base handler calls CreateCommands and
 * then wraps the list in an executor.
 */
#include "Source/CommandSystem/AircraftUnlockedCommandHandler.h"

#include "Ovreline/Core/World.h"
#include "Source/CommandSystem/ShowModalCommand.h"
#include "Source/System/MainMenuGameMode.h"
#include "Source/Ui/MainMenu/InternationalRouteUnlockedPanel.h"
#include "Source/Ui/MainMenu/UnlockedPresentationPanel.h"

namespace Source::CommandSystem {

using namespace Ui::MainMenu;

namespace {} // namespace

const std::type_info& AircraftUnlockedCommandHandler::GameModeType() const {
    return typeid(System::MainMenuGameMode);
}

void AircraftUnlockedCommandHandler::CreateCommands() {
    // TryInitialize stores the world before this runs, and the lookup depends on it: without a
    // world the mode is empty.
    const auto mode = WorldGameMode<System::MainMenuGameMode>();
    commands = {std::make_shared<ShowModalCommand<UnlockedPresentationPanel>>(mode),
                std::make_shared<ShowModalCommand<InternationalRouteUnlockedPanel>>(mode)};
}

} // namespace Source::CommandSystem
