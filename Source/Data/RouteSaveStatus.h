#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Data/Nbt/NbtCompound.h"

#include <cstdint>
#include <memory>

namespace Source::Data {

/// A route's saved progress: its personal best and what the player has seen of it.
class RouteSaveStatus {
public:
    float personalBestQuality = 0; ///< percent
    std::int32_t bestAwardedStars = 0;
    std::int64_t dateOfPb = 0; ///< packed date of the best; 0 = no personal best yet
    bool routeSeen = false;    ///< the player has stood at one of its cities
    bool unlockShown = false;  ///< its opening was announced

    /// Records a new best, dated now (local time).
    void UpdatePb(float quality, std::int32_t stars);

    /// A new unnamed compound: "personalBestQuality", "bestAwardedStars", "dateOfPb", "routeSeen", "unlockShown".
    std::shared_ptr<Engine::NbtCompound> GetSaveData() const;
    /// Reads a compound written by GetSaveData (named by the route's guid). A tag that is missing, of another kind,
    /// or a date that names no day reads as a fresh status's value, with a warning; it never throws.
    void SetSaveData(const Engine::NbtCompound& compound);
};

} // namespace Source::Data
