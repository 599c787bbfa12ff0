#pragma once

namespace Source::System {

/// Registers the data-asset types of the game modes and their services with Resources.
void RegisterSystemTypes();

} // namespace Source::System
