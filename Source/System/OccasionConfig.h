#pragma once

#include "Engine/Core/DateTime.h"

#include <cstdint>
#include <string>

namespace Source::System {

/// A yearly window in which the route flights place collectables: from local midnight of its start day, in the
/// current year, for `daysToRun` days. Both ends are outside the window.
struct OccasionConfig {
    std::int32_t startMonth = 0; ///< 1 to 12
    std::int32_t startDay = 0;   ///< day of the month
    std::int32_t daysToRun = 0;
    std::string targetGraphics; ///< the sprite that replaces the collectables' picture; empty for none

    /// Active at the device's local time now.
    bool IsActive() const;
    /// Active at `now` (local time). A start day that this year lacks (29 February, 31 April) makes the
    /// occasion inactive for the year.
    bool IsActiveAt(Engine::DateTime now) const;

    bool operator==(const OccasionConfig&) const = default;
};

} // namespace Source::System
