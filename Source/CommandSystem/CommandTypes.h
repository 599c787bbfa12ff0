#pragma once

namespace Source::CommandSystem {

/// Registers the command subsystem and its handlers with Resources.
void RegisterCommandTypes();

} // namespace Source::CommandSystem
