#pragma once

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vec2.h"
#include "Engine/Data/DataError.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class DataAsset;

/// Reads the fields of one JSON object into typed values, one line per field. A missing field keeps the
/// default already in `out` (Read) or is an error (Require); a field of the wrong type or out of range is a
/// DataError naming the file and the field path ("routes[2].cashReward").
///
/// Types: bool, integers, float, double, std::string, Vec2 ([x, y] or {"x","y"}), Color ("#RRGGBB"),
/// AnimationCurve (a list of keys, each [time, value] with smooth tangents or [time, value, in, out]),
/// std::vector of those, nested objects (ReadObject), enums by name (ReadEnum, with a list of names or the enum's
/// EnumNamesOf table), data assets by name (ReadAsset).
class JsonReader {
public:
    JsonReader(const nlohmann::json& object, std::string file, std::string path = {});

    const std::string& GetFile() const { return file; }
    /// The field path of this object ("" at the top).
    const std::string& GetPath() const { return path; }
    bool Has(std::string_view key) const;
    const nlohmann::json& GetJson() const { return object; }

    template <class T>
    void Read(std::string_view key, T& out) const {
        if (const nlohmann::json* value = Find(key)) {
            Convert(*value, FieldPath(key), out);
        }
    }
    template <class T>
    void Require(std::string_view key, T& out) const {
        Convert(Need(key), FieldPath(key), out);
    }
    /// A nested object field: `read` gets a reader for it. A missing field does nothing.
    template <class F>
    void ReadObject(std::string_view key, F&& read) const {
        if (const nlohmann::json* value = Find(key)) {
            read(Nested(*value, FieldPath(key)));
        }
    }
    /// An array of objects: `read(reader, index)` per element.
    template <class F>
    void ReadObjects(std::string_view key, F&& read) const {
        if (const nlohmann::json* value = Find(key)) {
            std::string at = FieldPath(key);
            ExpectArray(*value, at);
            for (std::size_t i = 0; i < value->size(); ++i) {
                read(Nested((*value)[i], at + "[" + std::to_string(i) + "]"), i);
            }
        }
    }
    /// An enum written as one of the given names.
    template <class E>
    void ReadEnum(std::string_view key, E& out, std::initializer_list<std::pair<std::string_view, E>> names) const {
        if (const nlohmann::json* value = Find(key)) {
            std::string at = FieldPath(key);
            std::string text;
            Convert(*value, at, text);
            for (const auto& [name, item] : names) {
                if (name == text) {
                    out = item;
                    return;
                }
            }
            Fail(at, "unknown value \"" + text + "\"" + Choices(names));
        }
    }
    /// An enum with a name table (EnumNamesOf), written as one of its names.
    template <NamedEnum E>
    void ReadEnum(std::string_view key, E& out) const {
        if (const nlohmann::json* value = Find(key)) {
            std::string at = FieldPath(key);
            std::string text;
            Convert(*value, at, text);
            if (auto item = EnumFromName<E>(text)) {
                out = *item;
                return;
            }
            std::string choices = " (one of";
            for (const auto& entry : EnumNamesOf(E{})) {
                choices += " \"" + std::string(entry.name) + "\"";
            }
            Fail(at, "unknown value \"" + text + "\"" + choices + ")");
        }
    }
    /// A reference to another data asset by its resource name, loaded through Resources.
    template <class T>
    void ReadAsset(std::string_view key, std::shared_ptr<T>& out) const {
        if (const nlohmann::json* value = Find(key)) {
            out = LoadAsset<T>(*value, FieldPath(key));
        }
    }
    /// The same, held as a Ref: for references that may lead back to the asset being read (a map's route to
    /// another map whose routes lead back), which Resources keeps alive for the engine's run.
    template <class T>
    void ReadAsset(std::string_view key, Ref<T>& out) const {
        if (const nlohmann::json* value = Find(key)) {
            out = Ref<T>(LoadAsset<T>(*value, FieldPath(key)));
        }
    }
    /// A list of references; an entry that names no asset (null, "") is an error, so a list never holds null.
    template <class T>
    void ReadAssets(std::string_view key, std::vector<std::shared_ptr<T>>& out) const {
        if (const nlohmann::json* value = Find(key)) {
            std::string at = FieldPath(key);
            ExpectArray(*value, at);
            std::vector<std::shared_ptr<T>> items;
            for (std::size_t i = 0; i < value->size(); ++i) {
                std::string itemAt = at + "[" + std::to_string(i) + "]";
                items.push_back(LoadAsset<T>((*value)[i], itemAt));
                if (items.back() == nullptr) {
                    Fail(itemAt, "a list entry must name an asset");
                }
            }
            out = std::move(items);
        }
    }

    /// Throws the DataError for `field` of this file.
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    const nlohmann::json& Need(std::string_view key) const;
    std::string FieldPath(std::string_view key) const;
    JsonReader Nested(const nlohmann::json& value, std::string at) const;
    void ExpectArray(const nlohmann::json& value, const std::string& at) const;
    std::shared_ptr<DataAsset> LoadAssetByName(const nlohmann::json& value, const std::string& at) const;
    template <class T>
    std::shared_ptr<T> LoadAsset(const nlohmann::json& value, const std::string& at) const {
        auto asset = LoadAssetByName(value, at);
        if (asset == nullptr) {
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (typed == nullptr) {
            Fail(at, "asset \"" + value.get<std::string>() + "\" is not a " + TypeLabel<T>());
        }
        return typed;
    }
    template <class T>
    static std::string TypeLabel() {
        return TypeName(typeid(T));
    }
    template <class E>
    static std::string Choices(std::initializer_list<std::pair<std::string_view, E>> names) {
        std::string list = " (one of";
        for (const auto& entry : names) {
            list += " \"" + std::string(entry.first) + "\"";
        }
        return list + ")";
    }

    static std::string_view KindOf(const nlohmann::json& value);
    void Convert(const nlohmann::json& value, const std::string& at, bool& out) const;
    void Convert(const nlohmann::json& value, const std::string& at, std::string& out) const;
    void Convert(const nlohmann::json& value, const std::string& at, double& out) const;
    void Convert(const nlohmann::json& value, const std::string& at, float& out) const;
    void Convert(const nlohmann::json& value, const std::string& at, Vec2& out) const;
    void Convert(const nlohmann::json& value, const std::string& at, Color& out) const;
    void Convert(const nlohmann::json& value, const std::string& at, AnimationCurve& out) const;
    void ConvertInteger(const nlohmann::json& value, const std::string& at, std::int64_t& out, std::int64_t min,
                        std::int64_t max) const;
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) void Convert(const nlohmann::json& value,
                                                                             const std::string& at, I& out) const {
        std::int64_t wide = 0;
        ConvertInteger(value, at, wide, static_cast<std::int64_t>(std::numeric_limits<I>::min()),
                       static_cast<std::int64_t>(std::min<std::uint64_t>(
                           static_cast<std::uint64_t>(std::numeric_limits<I>::max()),
                           static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))));
        out = static_cast<I>(wide);
    }
    template <class T>
    void Convert(const nlohmann::json& value, const std::string& at, std::vector<T>& out) const {
        ExpectArray(value, at);
        std::vector<T> items(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            Convert(value[i], at + "[" + std::to_string(i) + "]", items[i]);
        }
        out = std::move(items);
    }

    const nlohmann::json& object;
    std::string file;
    std::string path;
};

} // namespace Engine
