#pragma once

#include "Source/Saves/Data/AircraftSaveStatus.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Source::Saves::Data {

/// What the save-data view needs of an aircraft definition to give it its saved state and take it back.
class ISaveableAircraft {
public:
    virtual ~ISaveableAircraft() = default;

    /// The save files the aircraft's state under this id; 1 is the starter aircraft.
    virtual std::int32_t Id() const = 0;
    /// The vehicle name: the name of the aircraft's compound in the save.
    virtual std::string_view DisplayName() const = 0;
    virtual bool StartUnlocked() const = 0;
    virtual bool RequireBlueprint() const = 0;
    /// Never null: a definition starts with a fresh status.
    virtual const std::shared_ptr<Source::Saves::Data::AircraftSaveStatus>& SavedState() const = 0;
    virtual void SetSavedState(std::shared_ptr<Source::Saves::Data::AircraftSaveStatus> status) = 0;
};

} // namespace Source::Saves::Data
