/*
 * Relays load progress to one static subscriber list, testing for NaN first because std::clamp
 * would pass it through.
 */
#include "Ovreline/Tools/LevelLoadProgress.h"

#include <algorithm>
#include <cmath>

namespace Ovreline::Tools {

void LevelLoadProgress::OnProgress(float t) {
    yourActions.Invoke(std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f));
}

void LevelLoadProgress::Clear() {
    yourActions.Clear();
}

} // namespace Ovreline::Tools
