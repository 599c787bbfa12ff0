#pragma once

#include "Source/System/DebugConsole.h"

namespace Source::System {

/// The local store's actions in the debug console (how purchases are answered, offline or online at the next
/// start), for the whole process: the app adds it at start.
class StoreContainer : public IOptionContainer {
public:
    std::string ContainerName() const override { return "Store"; }
    std::vector<Action> Actions() override;
};

} // namespace Source::System
