/*
 * Implements the goals a quest can have and the factory that picks one by its authored kind. A
 * goal is read once, initialised when its quest becomes current, and then asked by Evaluate
 * whether it is met at that moment. The flight and timed goals measure from a starting point held
 * in optionals: Init fills only the empty ones, so restoring a save first keeps the original
 * starting point. The currency goal has no such state and nothing to save.
 */
#include "Source/Quests/QuestTypes.h"

#include "Engine/Data/JsonReader.h"
#include "Source/System/BaseGameMode.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace Source::Quests {

namespace {

constexpr const char* InitDayTag = "initDay";
constexpr const char* InitTimeOfDayTag = "initTimeOfDay";
constexpr const char* StartDateTag = "startDate";

} // namespace

void FlightCompletionQuestType::Read(const Engine::JsonReader& fields) {
    fields.ReadAsset("mapData", mapData);
    fields.ReadAsset("cityToReach", cityToReach);
    fields.Read("waitForNextFlight", waitForNextFlight);
    fields.ReadEnum("timeOfDay", timeOfDay);
}

// The two values are restored independently; one that is missing here stays as it was, and Init
// fills it if it is still empty.
void FlightCompletionQuestType::RestoreSaveData(const Engine::NbtCompound& data) {
    if (const auto day = data.GetValue<Engine::NbtInt>(InitDayTag)) {
        initDay = *day;
    }
    if (const auto time = data.GetValue<Engine::NbtInt>(InitTimeOfDayTag)) {
        initTimeOfDay = static_cast<Environment::TimeOfDay>(*time);
    }
}

std::shared_ptr<Engine::NbtCompound> FlightCompletionQuestType::GetSaveData(const std::string& id) const {
    // Half a snapshot is never written: without both values there is no compound at all.
    if (!initDay || !initTimeOfDay) {
        return nullptr;
    }
    auto data = std::make_shared<Engine::NbtCompound>(id);
    data->SetInt(InitDayTag, *initDay);
    data->SetInt(InitTimeOfDayTag, static_cast<std::int32_t>(*initTimeOfDay));
    return data;
}

void FlightCompletionQuestType::Init(System::BaseGameMode* mode) {
    gameMode = Engine::Ref<System::BaseGameMode>(mode);
    const auto& calendar = System::BaseGameMode::FlightCalendar();
    // A value already held is kept, so loading a save in the middle of a wait does not start the
    // wait again.
    if (!initDay) {
        initDay = calendar.Day();
    }
    if (!initTimeOfDay) {
        initTimeOfDay = calendar.TimeOfDay();
    }
}

bool FlightCompletionQuestType::Evaluate() {
    const auto& calendar = System::BaseGameMode::FlightCalendar();
    if (waitForNextFlight) {
        if (!initDay || !initTimeOfDay) {
            return false;
        }
        // Both parts must match for the wait to go on. From a snapshot of day 3, a change of the
        // time of day on day 3 ends it, and so does day 4 at the same time of day.
        if (calendar.TimeOfDay() == *initTimeOfDay && calendar.Day() == *initDay) {
            return false;
        }
    }
    // Without a game mode or map manager a goal that names a map or city cannot be met, while one
    // that names neither can still pass.
    const Data::MapManager* maps = gameMode ? gameMode->MapManager().get() : nullptr;
    // Compares asset pointers, not ids: the active map has to be the very object this goal refers
    // to.
    if (mapData && (maps == nullptr || maps->ActiveMap().TryGet() != mapData.get())) {
        return false;
    }
    if (cityToReach && (maps == nullptr || maps->ActiveCity().TryGet() != cityToReach.get())) {
        return false;
    }
    // The calendar turns at the end of every flight: a last flight at `timeOfDay` left the other one showing.
    return timeOfDay == Environment::TimeOfDay::Any || calendar.TimeOfDay() != timeOfDay;
}

void CurrencyCollectionQuestType::Read(const Engine::JsonReader& fields) {
    fields.ReadEnum("currencyType", currencyType);
    fields.Read("targetAmount", targetAmount);
    if (targetAmount < 0) {
        fields.Fail("targetAmount", "a target amount is 0 or more");
    }
}

void CurrencyCollectionQuestType::Init(System::BaseGameMode* mode) {
    gameMode = Engine::Ref<System::BaseGameMode>(mode);
}

bool CurrencyCollectionQuestType::Evaluate() {
    if (!gameMode) {
        return false;
    }
    // Looks at the amount held now, not at what was earned since the quest started, so money owned
    // beforehand counts. A target of 0 is met by an amount of 0.
    return gameMode->GetEconomyHandler().GetAmount(currencyType) >= targetAmount;
}

void TimedQuestType::Read(const Engine::JsonReader& fields) {
    fields.Read("durationInHours", durationInHours);
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(durationInHours > 0)) {
        fields.Fail("durationInHours", "a timed quest lasts more than 0 hours");
    }
}

void TimedQuestType::RestoreSaveData(const Engine::NbtCompound& data) {
    if (const auto packed = data.GetValue<Engine::NbtLong>(StartDateTag)) {
        startDate = Engine::DateTime::FromBinary(*packed);
    }
}

std::shared_ptr<Engine::NbtCompound> TimedQuestType::GetSaveData(const std::string& id) const {
    if (!startDate) {
        return nullptr;
    }
    auto data = std::make_shared<Engine::NbtCompound>(id);
    data->SetLong(StartDateTag, startDate->ToBinary());
    return data;
}

void TimedQuestType::Init(System::BaseGameMode* gameMode) {
    (void)gameMode;
    // Set once only; a restored date stays, so time spent with the game closed counts towards the
    // duration.
    if (!startDate) {
        startDate = Engine::DateTime::Now();
    }
}

Engine::TimeSpan TimedQuestType::Duration() const {
    return Engine::TimeSpan::FromHours(durationInHours);
}

bool TimedQuestType::Evaluate() {
    // A 2 hour quest started at 10:00 is not yet met at exactly 12:00, when GetTimeLeft is zero,
    // but is met just after.
    return startDate && Engine::DateTime::Now() - *startDate > Duration();
}

Engine::TimeSpan TimedQuestType::GetTimeLeft() const {
    if (!startDate) {
        return Engine::TimeSpan();
    }
    return Duration() - (Engine::DateTime::Now() - *startDate);
}

std::unique_ptr<IQuestType> ReadQuestType(const Engine::JsonReader& fields) {
    using Make = std::function<std::unique_ptr<IQuestType>()>;
    // Built on the first call; every match makes a new goal. A new kind needs an entry here and
    // its name in the error message below.
    static const std::vector<std::pair<std::string_view, Make>> kinds{
        {"FlightCompletionQuestType", [] { return std::make_unique<FlightCompletionQuestType>(); }},
        {"CurrencyCollectionQuestType", [] { return std::make_unique<CurrencyCollectionQuestType>(); }},
        {"TimedQuestType", [] { return std::make_unique<TimedQuestType>(); }},
    };
    std::string kind;
    fields.Read("kind", kind);
    for (const auto& [name, make] : kinds) {
        if (name == kind) {
            auto type = make();
            type->Read(fields);
            return type;
        }
    }
    // No return follows, so this relies on Fail throwing.
    fields.Fail("kind", "unknown goal kind \"" + kind +
                            "\" (one of FlightCompletionQuestType, CurrencyCollectionQuestType, TimedQuestType)");
}

} // namespace Source::Quests
