/*
 * Redirects the engine's data folder to the base's directory, resetting it before that directory
 * is deleted.
 */
#include "tests/Support/TempDataFolder.h"

#include "Engine/Device/DataFolder.h"

namespace Tests {

TempDataFolder::TempDataFolder() {
    Engine::DataFolder::Set(Path());
}

TempDataFolder::~TempDataFolder() {
    Engine::DataFolder::Reset();
}

} // namespace Tests
