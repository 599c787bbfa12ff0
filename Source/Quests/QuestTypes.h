#pragma once

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/TimeSpan.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Source/Data/CityData.h"
#include "Source/Data/MapData.h"
#include "Source/Environment/TimeOfDay.h"
#include "Source/Tools/CurrencyType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class JsonReader;
}
namespace Source::System {
class BaseGameMode;
}

namespace Source::Quests {

/// A quest's goal.
class IQuestType {
public:
    virtual ~IQuestType() = default;
    /// The goal's authored fields, besides "kind".
    virtual void Read(const Engine::JsonReader& fields) = 0;
    /// When the quest becomes current; the game mode may be null.
    virtual void Init(System::BaseGameMode* gameMode) = 0;
    /// Met now.
    virtual bool Evaluate() = 0;
};

/// A goal with state of its own, kept in the save under the quest's index.
class ISavableQuestType {
public:
    virtual ~ISavableQuestType() = default;
    /// Each value only when its tag is present.
    virtual void RestoreSaveData(const Engine::NbtCompound& data) = 0;
    /// A compound named `id`, or null when there is nothing to keep.
    virtual std::shared_ptr<Engine::NbtCompound> GetSaveData(const std::string& id) const = 0;
};

/// Arrive on a map or in a city, optionally after a further flight, optionally when the last flight was at a time
/// of day.
class FlightCompletionQuestType : public IQuestType, public ISavableQuestType {
public:
    std::shared_ptr<Data::MapData> mapData;
    std::shared_ptr<Data::CityData> cityToReach;
    bool waitForNextFlight = false;
    Environment::TimeOfDay timeOfDay = Environment::TimeOfDay::Any;

    /// "mapData", "cityToReach" (assets, optional), "waitForNextFlight", "timeOfDay".
    void Read(const Engine::JsonReader& fields) override;
    void RestoreSaveData(const Engine::NbtCompound& data) override;
    std::shared_ptr<Engine::NbtCompound> GetSaveData(const std::string& id) const override;
    /// Snapshots the flight calendar, unless a restored snapshot is held.
    void Init(System::BaseGameMode* gameMode) override;
    bool Evaluate() override;

    std::optional<std::int32_t> InitDay() const { return initDay; }
    std::optional<Environment::TimeOfDay> InitTimeOfDay() const { return initTimeOfDay; }

private:
    Engine::Ref<System::BaseGameMode> gameMode;
    std::optional<std::int32_t> initDay;
    std::optional<Environment::TimeOfDay> initTimeOfDay;
};

/// Hold an amount of a currency.
class CurrencyCollectionQuestType : public IQuestType {
public:
    Tools::CurrencyType currencyType = Tools::CurrencyType::Cash;
    std::int32_t targetAmount = 0;

    /// "currencyType", "targetAmount" (0 or more).
    void Read(const Engine::JsonReader& fields) override;
    void Init(System::BaseGameMode* gameMode) override;
    /// Not met without a game mode.
    bool Evaluate() override;

private:
    Engine::Ref<System::BaseGameMode> gameMode;
};

/// Wait some hours on the device's wall clock, counted from when the quest first became current.
class TimedQuestType : public IQuestType, public ISavableQuestType {
public:
    float durationInHours = 0;

    /// "durationInHours" (more than 0).
    void Read(const Engine::JsonReader& fields) override;
    void RestoreSaveData(const Engine::NbtCompound& data) override;
    std::shared_ptr<Engine::NbtCompound> GetSaveData(const std::string& id) const override;
    void Init(System::BaseGameMode* gameMode) override;
    /// Strictly more than the duration has passed.
    bool Evaluate() override;

    /// Negative once the time is over; zero before the clock started.
    Engine::TimeSpan GetTimeLeft() const;
    std::optional<Engine::DateTime> StartDate() const { return startDate; }
    void SetStartDate(Engine::DateTime dateTime) { startDate = dateTime; }
    Engine::TimeSpan Duration() const;

private:
    std::optional<Engine::DateTime> startDate;
};

/// A goal of the object's "kind"; an unknown or missing kind is a DataError.
std::unique_ptr<IQuestType> ReadQuestType(const Engine::JsonReader& fields);

} // namespace Source::Quests
