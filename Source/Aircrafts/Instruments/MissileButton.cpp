/*
 * Fires missiles from the held button and shows the wait for the next one. The base's tick runs
 * first and may call Shoot; the display then reads the cannon's remaining time, after any shot of
 * that tick.
 */
#include "Source/Aircrafts/Instruments/MissileButton.h"

#include "Engine/Ui/Button.h"
#include "Engine/Ui/Label.h"
#include "Source/Aircrafts/BodyControlModule.h"
#include "Source/Combat/BoardCannon.h"
#include "Source/Tools/NumberToStringCache.h"

#include <cmath>

namespace Source::Aircrafts::Instruments {

// Has no checks of its own: the base's tick calls it only after finding a cannon.
void MissileButton::Shoot() {
    Bcm()->BoardCannon()->ShootMissile();
}

void MissileButton::ProcessTick(float deltaTime, Ovreline::Ticking::TickGroup tickGroup) {
    ShootingBaseClass::ProcessTick(deltaTime, tickGroup);
    UpdateDisplay();
}

void MissileButton::UpdateDisplay() {
    if (!Bcm() || !Bcm()->BoardCannon()) {
        return;
    }
    const double seconds = Bcm()->BoardCannon()->TimeUntilNextProjectile().TotalSeconds();
    const bool waiting = seconds > 0;
    if (timerText) {
        ::Engine::SceneObject& timer = timerText->GetSceneObject();
        if (timer.IsActiveSelf() != waiting) {
            timer.SetActive(waiting);
        }
        // With 2.1 seconds left the label reads 3, and it never reads 0 while waiting.
        if (waiting) {
            // A started second counts as a whole one.
            timerText->SetText(*Tools::NumberToStringCache::GetFor(static_cast<int>(std::ceil(seconds))));
        }
    }
    // Equal values mean the button is in the wrong state: enabled while waiting or disabled while
    // ready.
    if (fireButton && fireButton->GetInteractable() == waiting) {
        fireButton->SetInteractable(!waiting);
    }
}

} // namespace Source::Aircrafts::Instruments
