#pragma once

#include "Engine/Core/DateTime.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace Source::Tools {

/// A date-time in authored data, stored in the packed 64-bit form of saves (DateTime::ToBinary).
struct SerializedDateTime {
    Engine::DateTime dateTime;       ///< the value used at run time
    std::int64_t binaryDateTime = 0; ///< the stored form

    SerializedDateTime() = default;
    SerializedDateTime(Engine::DateTime value) : dateTime(value) {}
    operator Engine::DateTime() const { return dateTime; }

    void OnBeforeSerialize() { binaryDateTime = dateTime.ToBinary(); }
    /// Throws Engine::EngineError when the stored form names no date.
    void OnAfterDeserialize() { dateTime = Engine::DateTime::FromBinary(binaryDateTime); }
};

/// JSON form: { "binaryDateTime": packed }.
inline void to_json(nlohmann::json& json, const SerializedDateTime& value) {
    SerializedDateTime stored = value;
    stored.OnBeforeSerialize();
    json = nlohmann::json{{"binaryDateTime", stored.binaryDateTime}};
}

inline void from_json(const nlohmann::json& json, SerializedDateTime& value) {
    json.at("binaryDateTime").get_to(value.binaryDateTime);
    value.OnAfterDeserialize();
}

} // namespace Source::Tools
