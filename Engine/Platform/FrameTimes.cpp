/*
 * Keeps the newest frame durations in a ring and reads percentiles from an unordered copy.
 */
#include "Engine/Platform/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void FrameTimes::Add(double milliseconds) {
    if (limit == 0) {
        return;
    }
    if (kept.size() < limit) {
        kept.push_back(milliseconds);
    } else {
        // With a limit of 3, the fourth frame has count 3 and overwrites slot 0, the oldest.
        kept[count % limit] = milliseconds;
    }
    ++count;
}

double FrameTimes::Percentile(double percent) const {
    if (kept.empty()) {
        return 0;
    }
    std::vector<double> sorted = kept;
    // Nearest rank: 95 percent of 10 frames gives ceil(9.5) = 10, the largest; rank 0 is raised to
    // 1.
    auto rank = static_cast<std::size_t>(
        std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size())));
    auto at = sorted.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(rank, 1, sorted.size()) - 1);
    std::nth_element(sorted.begin(), at, sorted.end());
    return *at;
}

} // namespace Engine
