#pragma once

#include "Engine/Core/EnumNames.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/JsonReader.h"

#include <cstddef>
#include <fmt/format.h>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

/// What a field declaration says besides its key: whether the file must hold it, the unit of a number (shown in
/// errors: "s", "h", "m/s", "ft", "l"), and bounds it must lie within. The default is the member's initializer.
struct FieldOptions {
    bool required = false;
    std::string_view unit = {};
    std::optional<double> min = std::nullopt;
    std::optional<double> max = std::nullopt;
};

/// One authored field of `Owner`: its JSON key, which is also the member's name, and how it is read.
template <class Owner>
struct AuthoredField {
    std::string_view key;
    FieldOptions options;
    std::function<void(const JsonReader&, std::string_view, const FieldOptions&, Owner&)> read;
};

/// The authored fields of one type, declared once: each key, member, unit and bounds. Reading goes through the
/// list, and the reader rejects keys the list does not hold, so a misspelt key stops the load with the file and the
/// key named.
template <class Owner>
class AuthoredFields {
public:
    AuthoredFields(std::initializer_list<AuthoredField<Owner>> declared) : fields(declared) {}

    /// Reads every declared field of `reader` into `owner`; a missing field keeps the member's value.
    void Read(const JsonReader& reader, Owner& owner) const {
        for (const AuthoredField<Owner>& field : fields) {
            if (field.options.required && !reader.Has(field.key)) {
                reader.Fail(reader.PathOf(field.key), "missing");
            }
            field.read(reader, field.key, field.options, owner);
        }
    }
    const std::vector<AuthoredField<Owner>>& List() const { return fields; }

private:
    std::vector<AuthoredField<Owner>> fields;
};

namespace FieldDetail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsAssetList : std::false_type {};
template <class T>
struct IsAssetList<std::vector<std::shared_ptr<T>>> : std::true_type {};

template <class V>
void CheckBounds(const JsonReader& reader, std::string_view key, const FieldOptions& options, const V& value) {
    if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
        const auto wide = static_cast<double>(value);
        const std::string unit = options.unit.empty() ? std::string() : fmt::format(" {}", options.unit);
        if (options.min && !(wide >= *options.min)) {
            reader.Fail(reader.PathOf(key),
                        fmt::format("{}{} is below the least allowed, {}{}", wide, unit, *options.min, unit));
        }
        if (options.max && !(wide <= *options.max)) {
            reader.Fail(reader.PathOf(key),
                        fmt::format("{}{} is above the most allowed, {}{}", wide, unit, *options.max, unit));
        }
    }
}

} // namespace FieldDetail

/// A member read by its type: numbers, text, booleans, Vec2, Color and lists of them; enums with a name table by
/// name; data assets (shared_ptr, Ref, list of shared_ptr) by their resource name.
template <class Owner, class V>
AuthoredField<Owner> Field(std::string_view key, V Owner::*member, FieldOptions options = {}) {
    return {key, options, [member](const JsonReader& reader, std::string_view at, const FieldOptions& o, Owner& owner) {
                V& value = owner.*member;
                if constexpr (NamedEnum<V>) {
                    reader.ReadEnum(at, value);
                } else if constexpr (FieldDetail::IsSharedPtr<V>::value || FieldDetail::IsRef<V>::value) {
                    reader.ReadAsset(at, value);
                    if (o.required && !value) {
                        reader.Fail(reader.PathOf(at), "must name an asset");
                    }
                } else if constexpr (FieldDetail::IsAssetList<V>::value) {
                    reader.ReadAssets(at, value);
                } else {
                    reader.Read(at, value);
                }
                FieldDetail::CheckBounds(reader, at, o, value);
            }};
}

/// A list of nested objects, each read through its own declared fields. Present, it replaces the member's list.
template <class Owner, class Item>
AuthoredField<Owner> ObjectsField(std::string_view key, std::vector<Item> Owner::*member,
                                  const AuthoredFields<Item>& itemFields, FieldOptions options = {}) {
    return {key, options,
            [member, &itemFields](const JsonReader& reader, std::string_view at, const FieldOptions&, Owner& owner) {
                if (!reader.Has(at)) {
                    return;
                }
                std::vector<Item> items;
                reader.ReadObjects(at, [&](const JsonReader& row, std::size_t) {
                    Item item{};
                    itemFields.Read(row, item);
                    items.push_back(std::move(item));
                });
                owner.*member = std::move(items);
            }};
}

/// A field with a reading of its own (flags written as a list of names, a template by name, a factory by name).
/// `read(reader, key, owner)` is called whether or not the key is present.
template <class Owner, class F>
AuthoredField<Owner> CustomField(std::string_view key, F read, FieldOptions options = {}) {
    return {key, options,
            [read = std::move(read)](const JsonReader& reader, std::string_view at, const FieldOptions&, Owner& owner) {
                read(reader, at, owner);
            }};
}

} // namespace Engine
