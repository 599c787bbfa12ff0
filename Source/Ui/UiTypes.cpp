/*
 * Registers the flight screen settings type with the resource loader under its name.
 */
#include "Source/Ui/UiTypes.h"

#include "Engine/Data/Resources.h"
#include "Source/Ui/FlightScreenSettings.h"

namespace Source::Ui {

void RegisterUiTypes() {
    Engine::Resources::RegisterType<FlightScreenSettings>("FlightScreenSettings");
}

} // namespace Source::Ui
