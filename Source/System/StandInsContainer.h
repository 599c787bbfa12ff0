#pragma once

#include "Source/System/DebugConsole.h"

namespace Source::System {

/// The device stand-ins' actions in the debug console (the next ad's ending, failing loads, the notification
/// answer, the review's outcome, moves of the clock), for the whole process: the app adds it at start.
class StandInsContainer : public IOptionContainer {
public:
    std::string ContainerName() const override { return "StandIns"; }
    std::vector<Action> Actions() override;
};

} // namespace Source::System
