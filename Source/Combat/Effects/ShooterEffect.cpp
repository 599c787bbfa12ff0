/*
 * Starts the effect on activations that come after begin-play has run.
 */
#include "Source/Combat/Effects/ShooterEffect.h"

namespace Source::Combat::Effects {

void ShooterEffect::OnActivated() {
    Actor::OnActivated();
    if (HasBegunPlaying()) {
        StartEffect();
    }
}

} // namespace Source::Combat::Effects
