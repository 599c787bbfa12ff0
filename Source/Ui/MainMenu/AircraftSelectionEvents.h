#pragma once

#include "Ovreline/Tools/Events/Event.h"
#include "Source/Ui/MainMenu/MainMenuEvents.h"

// What the aircraft panels announce (the hangar's own events are in MainMenuEvents.h); the menu tutorials end
// their steps on them.

namespace Source::Ui::MainMenu {

/// A flight is about to be loaded from an aircraft's panel (also while a tutorial then keeps the player here).
class FlyTriggeredEvent : public Ovreline::Tools::Events::Event<FlyTriggeredEvent> {};

/// An aircraft was upgraded for cash.
class AircraftUpgradedEvent : public Ovreline::Tools::Events::Event<AircraftUpgradedEvent> {};

} // namespace Source::Ui::MainMenu
