#pragma once

#include "Source/Crates/DrawDetails.h"

#include <cstdint>

namespace Source::Ui::Crates {

/// One draw as it was granted: the aircraft's parts before and after its parts were added. The cards replay it
/// and add nothing, so a show that is cut short or repeated leaves the aircraft as the grant did.
struct DrawRecord {
    Source::Crates::DrawDetails draw;
    std::int32_t ownedBefore = 0;
    std::int32_t ownedAfter = 0;
};

} // namespace Source::Ui::Crates
