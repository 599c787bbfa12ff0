/*
 * Measures a countdown from its stored start and length against the current clock. Nothing ticks:
 * the time left is worked out anew at each call, so it also runs down while the game is closed.
 * Saving therefore needs only the id, the start and the hours.
 */
#include "Source/Purchasing/ShopCountDownTimer.h"

#include <utility>

namespace Source::Purchasing {

ShopCountDownTimer::ShopCountDownTimer(std::string id, Engine::DateTime timeStarted, std::int32_t durationHours)
    : id(std::move(id)), timeStarted(timeStarted), durationHours(durationHours) {}

ShopCountDownTimer::ShopCountDownTimer(const Engine::NbtCompound& saved) {
    RestoreSaveData(saved);
}

Engine::TimeSpan ShopCountDownTimer::TimeSinceStart() const {
    return Engine::DateTime::Now() - timeStarted;
}

Engine::TimeSpan ShopCountDownTimer::TimeLeft() const {
    // With 48 hours and a start 50 hours ago this gives -2 hours, which IsExpired takes as over.
    return Engine::TimeSpan::FromHours(durationHours) - TimeSinceStart();
}

bool ShopCountDownTimer::IsExpired() const {
    return TimeLeft().TotalHours() <= 0;
}

std::shared_ptr<Engine::NbtCompound> ShopCountDownTimer::GetSaveData() const {
    auto saved = std::make_shared<Engine::NbtCompound>(id);
    saved->SetLong("timeStarted", timeStarted.ToBinary());
    saved->SetInt("durationHours", durationHours);
    return saved;
}

void ShopCountDownTimer::RestoreSaveData(const Engine::NbtCompound& saved) {
    id = std::string(saved.Name());
    const auto started = saved.GetValue<Engine::NbtLong>("timeStarted");
    // A missing start becomes the earliest date, so the timer reads as long over rather than
    // freshly started.
    timeStarted = started ? Engine::DateTime::FromBinary(*started) : Engine::DateTime::MinValue();
    durationHours = saved.GetInt("durationHours");
}

} // namespace Source::Purchasing
