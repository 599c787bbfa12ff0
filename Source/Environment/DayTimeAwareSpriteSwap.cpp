/*
 * Picks one of two sprites for a sprite renderer from the time of day, and only warns when no
 * renderer is set.
 */
#include "Source/Environment/DayTimeAwareSpriteSwap.h"

#include "Engine/Core/Log.h"

namespace Source::Environment {

void DayTimeAwareSpriteSwap::SetupForDaytime(Environment::TimeOfDay timeOfDay) {
    if (!spriteRenderer) {
        Engine::Log::Warning("DayTimeAwareSpriteSwap on " + GetSceneObject().GetName() +
                             " has no sprite renderer to swap the sprite of");
        return;
    }
    // Anything but Night, Any included, takes the day sprite.
    spriteRenderer->SetSprite(timeOfDay == TimeOfDay::Night ? nightTimeSprite : dayTimeSprite);
}

} // namespace Source::Environment
