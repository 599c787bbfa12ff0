#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/TimeSpan.h"
#include "Engine/Data/Nbt/NbtCompound.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Source::Purchasing {

/// One named countdown of the shop, on the device's local wall clock. Saved as a compound named by its id
/// holding long "timeStarted" (DateTime's packed form) and int "durationHours".
class ShopCountDownTimer {
public:
    ShopCountDownTimer(std::string id, Engine::DateTime timeStarted, std::int32_t durationHours);
    /// From a saved compound: the zero date and 0 hours where a tag is missing.
    explicit ShopCountDownTimer(const Engine::NbtCompound& saved);

    const std::string& Id() const { return id; }
    Engine::DateTime TimeStarted() const { return timeStarted; }
    std::int32_t DurationHours() const { return durationHours; }

    Engine::TimeSpan TimeSinceStart() const;
    /// Negative once over.
    Engine::TimeSpan TimeLeft() const;
    /// Also at the very end of the duration.
    bool IsExpired() const;

    std::shared_ptr<Engine::NbtCompound> GetSaveData() const;
    void RestoreSaveData(const Engine::NbtCompound& saved);

private:
    std::string id;
    Engine::DateTime timeStarted;
    std::int32_t durationHours = 0;
};

} // namespace Source::Purchasing
