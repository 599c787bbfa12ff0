#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

/// Durations of recent frames in milliseconds (the last `capacity`), for a frame-rate report.
class FrameTimes {
public:
    explicit FrameTimes(std::size_t capacity = 36000) : limit(capacity) {}

    void Add(double milliseconds);
    /// Every frame added, also those no longer kept.
    std::size_t Count() const { return count; }
    /// The `percent` (0..100) percentile of the kept frames; 0 when there are none.
    double Percentile(double percent) const;
    double Median() const { return Percentile(50); }

private:
    std::size_t limit;
    std::size_t count = 0;
    std::vector<double> kept; // a ring once full
};

} // namespace Engine
