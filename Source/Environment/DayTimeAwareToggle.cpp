/*
 * Combines a time-of-day test with a visibility test to switch the scene object on or off.
 */
#include "Source/Environment/DayTimeAwareToggle.h"

namespace Source::Environment {

void DayTimeAwareToggle::SetupForDaytime(Environment::TimeOfDay timeOfDay) {
    const bool timeMatch = enableAt == TimeOfDay::Any || enableAt == timeOfDay;
    const bool lowVisibility = IsLowVisibility();
    // With neither flag set this is false, so under Or the time alone decides.
    const bool low = (enableWhenLowVisibility && lowVisibility) || (disableWhenLowVisibility && !lowVisibility);
    const bool active = condition == AndOr::Or ? (low || timeMatch) : (low && timeMatch);
    GetSceneObject().SetActive(active);
}

} // namespace Source::Environment
