/*
 * Keeps gold pass ownership as one end date: activation sets it, the active check compares it with
 * the clock, and saving stores it as a long tag.
 */
#include "Source/Season/GoldPass.h"

#include "Source/Saves/Data/SaveTags.h"
#include "Source/Season/GoldPassActivatedEvent.h"

namespace Source::Season {

namespace {
constexpr const char* EndDateTag = "goldPassEndDate";
}

bool GoldPass::IsActive() const {
    // Inclusive, so the pass still counts at its exact end instant.
    return goldPassEndDate >= Engine::DateTime::Now();
}

void GoldPass::Activate(Engine::DateTime endDate) {
    // Set before the event goes out, so subscribers already see the new date.
    goldPassEndDate = endDate;
    GoldPassActivatedEvent().Call();
}

void GoldPass::RestoreSaveData(const std::shared_ptr<Engine::NbtCompound>& data) {
    const auto packed = data ? data->GetValue<Engine::NbtLong>(EndDateTag) : std::nullopt;
    goldPassEndDate = packed ? Engine::DateTime::FromBinary(*packed) : Engine::DateTime();
}

std::shared_ptr<Engine::NbtCompound> GoldPass::StoreSaveData() const {
    auto compound = std::make_shared<Engine::NbtCompound>("goldPass");
    Saves::Data::SaveTags::SetDateTag(*compound, EndDateTag, goldPassEndDate);
    return compound;
}

} // namespace Source::Season
