#pragma once

#include "Ovreline/Core/Actor.h"

namespace Source::Ui::Flyers {

/// The actor of the flying reward icons, spawned by the game mode at every scene start. The icons themselves come
/// with the reward screens.
class FlyerManager : public Ovreline::Core::Actor {};

} // namespace Source::Ui::Flyers
