#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Data/Nbt/NbtCompound.h"

#include <memory>

namespace Source::Season {

/// The season's gold pass: owned until its end date. A new one has the zero date and is inactive.
class GoldPass {
public:
    bool IsActive() const;
    Engine::DateTime EndDate() const { return goldPassEndDate; }
    /// Publishes GoldPassActivatedEvent.
    void Activate(Engine::DateTime endDate);

    /// Missing compound or tag: the zero date. Throws Engine::EngineError for a stored value that names no date.
    void RestoreSaveData(const std::shared_ptr<Engine::NbtCompound>& data);
    /// The compound "goldPass" with its long "goldPassEndDate".
    std::shared_ptr<Engine::NbtCompound> StoreSaveData() const;

private:
    Engine::DateTime goldPassEndDate;
};

} // namespace Source::Season
