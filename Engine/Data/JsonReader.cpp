/*
 * Turns the fields of one JSON object into typed values and reports bad data with the file and the
 * full field path. The read templates look a key up with Find, build its path with FieldPath and
 * pick a Convert overload by the type of the target; composite conversions call the simpler ones
 * with a longer path, so an error names the innermost element. Nested objects get a reader of
 * their own that carries the same file name. Every failure here ends in Fail, which throws.
 */
#include "Engine/Data/JsonReader.h"

#include "Engine/Data/Resources.h"

#include <cmath>
#include <fmt/format.h>

namespace Engine {

// The JSON value is held by reference, so it must outlive this reader and the nested readers made
// from it. File and path are set before the body runs, because Fail puts the file name in its
// message.
JsonReader::JsonReader(const nlohmann::json& value, std::string fileName, std::string fieldPath)
    : object(value), file(std::move(fileName)), path(std::move(fieldPath)) {
    if (!object.is_object()) {
        Fail(path.empty() ? "(top level)" : path, fmt::format("expected an object, found {}", KindOf(object)));
    }
}

void JsonReader::Fail(std::string_view field, std::string_view problem) const {
    throw DataError(fmt::format("{}: field '{}': {}", file, field, problem));
}

bool JsonReader::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

// Null means the key is absent. A key written as JSON null is present, so it is returned and then
// judged by the conversion for its type.
const nlohmann::json* JsonReader::Find(std::string_view key) const {
    auto at = object.find(key);
    return at == object.end() ? nullptr : &*at;
}

const nlohmann::json& JsonReader::Need(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        Fail(FieldPath(key), "missing");
    }
    return *value;
}

// Inside "routes[2]", the key "cashReward" becomes "routes[2].cashReward"; at the top level the
// key stands alone.
std::string JsonReader::FieldPath(std::string_view key) const {
    return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

JsonReader JsonReader::Nested(const nlohmann::json& value, std::string at) const {
    return JsonReader(value, file, std::move(at));
}

void JsonReader::ExpectArray(const nlohmann::json& value, const std::string& at) const {
    if (!value.is_array()) {
        Fail(at, fmt::format("expected an array, found {}", KindOf(value)));
    }
}

std::string_view JsonReader::KindOf(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "an integer";
    case nlohmann::json::value_t::number_float:
        return "a number";
    default:
        return "a value of another kind";
    }
}

void JsonReader::Convert(const nlohmann::json& value, const std::string& at, bool& out) const {
    if (!value.is_boolean()) {
        Fail(at, fmt::format("expected true or false, found {}", KindOf(value)));
    }
    out = value.get<bool>();
}

void JsonReader::Convert(const nlohmann::json& value, const std::string& at, std::string& out) const {
    if (!value.is_string()) {
        Fail(at, fmt::format("expected a string, found {}", KindOf(value)));
    }
    out = value.get<std::string>();
}

void JsonReader::Convert(const nlohmann::json& value, const std::string& at, double& out) const {
    if (!value.is_number()) {
        Fail(at, fmt::format("expected a number, found {}", KindOf(value)));
    }
    out = value.get<double>();
}

void JsonReader::Convert(const nlohmann::json& value, const std::string& at, float& out) const {
    double wide = 0;
    Convert(value, at, wide);
    // Checked after narrowing: 1e39 is finite as a double but beyond the range of a float, where
    // it would become infinity.
    if (!std::isfinite(static_cast<float>(wide))) {
        Fail(at, fmt::format("{} is too large", wide));
    }
    out = static_cast<float>(wide);
}

void JsonReader::ConvertInteger(const nlohmann::json& value, const std::string& at, std::int64_t& out, std::int64_t min,
                                std::int64_t max) const {
    // Unsigned values come first because is_number_integer is also true for them, and reading one
    // above the int64 range as signed would wrap. Only max is tested: the integer Convert passes
    // the target type's own minimum, which is never above 0. For an 8-bit unsigned target, 300
    // fails against 255.
    if (value.is_number_unsigned()) {
        auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(max)) {
            Fail(at, fmt::format("{} is outside {}..{}", unsignedValue, min, max));
        }
        out = static_cast<std::int64_t>(unsignedValue);
        return;
    }
    // A number stored as floating point is refused even when it has no fraction, so 3.0 is not
    // accepted for an integer.
    if (!value.is_number_integer()) {
        Fail(at, fmt::format("expected a whole number, found {}", KindOf(value)));
    }
    auto signedValue = value.get<std::int64_t>();
    if (signedValue < min || signedValue > max) {
        Fail(at, fmt::format("{} is outside {}..{}", signedValue, min, max));
    }
    out = signedValue;
}

void JsonReader::Convert(const nlohmann::json& value, const std::string& at, Vec2& out) const {
    // An array of another length falls through to the error at the end, as does an object lacking
    // x or y.
    if (value.is_array() && value.size() == 2) {
        Convert(value[0], at + "[0]", out.x);
        Convert(value[1], at + "[1]", out.y);
        return;
    }
    if (value.is_object() && value.contains("x") && value.contains("y")) {
        Convert(value["x"], at + ".x", out.x);
        Convert(value["y"], at + ".y", out.y);
        return;
    }
    Fail(at, fmt::format("expected [x, y] or {{\"x\": .., \"y\": ..}}, found {}", KindOf(value)));
}

void JsonReader::Convert(const nlohmann::json& value, const std::string& at, Color& out) const {
    std::string text;
    Convert(value, at, text);
    if (!Color::TryParse(text, out)) {
        Fail(at, fmt::format("\"{}\" is not a colour (#RRGGBB or #RRGGBBAA)", text));
    }
}

void JsonReader::Convert(const nlohmann::json& value, const std::string& at, AnimationCurve& out) const {
    constexpr std::size_t MaxKeys = 256;
    ExpectArray(value, at);
    // Tested before any key is converted, so an oversized list is refused without building a
    // curve.
    if (value.size() > MaxKeys) {
        Fail(at, fmt::format("a curve has at most {} keys, found {}", MaxKeys, value.size()));
    }
    // Built aside and moved into out at the end, so a bad key leaves the caller's curve as it was.
    AnimationCurve curve;
    float lastTime = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string keyAt = at + "[" + std::to_string(i) + "]";
        const nlohmann::json& entry = value[i];
        if (!entry.is_array() || (entry.size() != 2 && entry.size() != 4)) {
            Fail(keyAt, fmt::format("expected a key [time, value] or [time, value, in, out], found {}", KindOf(entry)));
        }
        AnimationCurve::Key key;
        Convert(entry[0], keyAt + "[0]", key.time);
        Convert(entry[1], keyAt + "[1]", key.value);
        // Compared after conversion to float, so two times that differ only beyond float precision
        // count as equal and fail. Times 0, 1, 1 fail at key [2].
        if (i > 0 && !(key.time > lastTime)) {
            Fail(keyAt, fmt::format("key times must rise: {} follows {}", key.time, lastTime));
        }
        lastTime = key.time;
        // Four entries carry their own tangents; with two, the AddKey overload taking time and
        // value is used instead.
        if (entry.size() == 4) {
            Convert(entry[2], keyAt + "[2]", key.inTangent);
            Convert(entry[3], keyAt + "[3]", key.outTangent);
            curve.AddKey(key);
        } else {
            curve.AddKey(key.time, key.value);
        }
    }
    out = std::move(curve);
}

std::shared_ptr<DataAsset> JsonReader::LoadAssetByName(const nlohmann::json& value, const std::string& at) const {
    // Null and the empty string both mean no asset and give a null pointer, not an error;
    // ReadAssets is stricter and refuses that result for a list entry.
    if (value.is_null()) {
        return nullptr;
    }
    std::string name;
    Convert(value, at, name);
    if (name.empty()) {
        return nullptr;
    }
    // Loaded as the base type, so an unknown name fails here, while an asset of the wrong type is
    // caught by the cast in LoadAsset with its own message.
    auto asset = Resources::Load<DataAsset>(name);
    if (asset == nullptr) {
        Fail(at, fmt::format("no data asset named \"{}\"", name));
    }
    return asset;
}

} // namespace Engine
