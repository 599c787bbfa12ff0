#pragma once

#include "Engine/Data/DataAsset.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {

/// Named authored resources: data assets read from `<data folder>/<name>.json`, made once per engine run and
/// shared. A data file is a JSON object with "type" (a registered type name; may be left out when the caller's
/// type is registered and not abstract) and the type's fields.
///
/// Type registrations and the data folder are process-wide settings; the loaded assets belong to the running
/// engine (a fresh set per HeadlessDriver). Register types explicitly at start-up: self-registering statics
/// in a static library are dropped by the linker.
class Resources {
public:
    /// The folder of the data files (the content library passes its Content/Data).
    static void SetDataFolder(std::filesystem::path folder);
    static const std::filesystem::path& GetDataFolder();

    /// Makes `typeName` in data files mean T. T must be default-constructible; copyable for Clone.
    template <class T>
    static void RegisterType(std::string typeName) {
        static_assert(std::is_base_of_v<DataAsset, T>, "Resources::RegisterType takes a DataAsset type");
        TypeEntry entry{std::move(typeName), typeid(T), nullptr, nullptr};
        if constexpr (!std::is_abstract_v<T>) {
            entry.make = [] { return std::static_pointer_cast<DataAsset>(Object::Create<T>()); };
            if constexpr (std::is_copy_constructible_v<T>) {
                entry.copy = [](const DataAsset& source) {
                    return std::static_pointer_cast<DataAsset>(Object::Create<T>(static_cast<const T&>(source)));
                };
            }
        }
        AddType(std::move(entry));
    }
    static bool IsTypeRegistered(std::string_view typeName);

    /// The authored asset of that name, loaded on first use; nullptr (with a warning) when no file has that
    /// name. Throws DataError for bad JSON, an unknown type, a type that is not a T, or a bad field.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        auto asset = LoadAs(name, typeid(T), [](const DataAsset& a) {
            if constexpr (std::is_same_v<T, DataAsset>) {
                (void)a;
                return true;
            } else {
                return dynamic_cast<const T*>(&a) != nullptr;
            }
        });
        return std::static_pointer_cast<T>(asset);
    }
    /// Adds an asset made in code under a name (replacing a loaded one of that name).
    static void Add(std::string name, std::shared_ptr<DataAsset> asset);
    /// Whether an asset of that name is loaded or a file for it exists.
    static bool Exists(std::string_view name);

    struct TypeEntry {
        std::string name;
        std::type_index type;
        std::function<std::shared_ptr<DataAsset>()> make;
        std::function<std::shared_ptr<DataAsset>(const DataAsset&)> copy;
    };
    /// The registration of a type; nullptr when unregistered.
    static const TypeEntry* FindType(std::type_index type);

private:
    static void AddType(TypeEntry entry);
    static std::shared_ptr<DataAsset> LoadAs(std::string_view name, const std::type_info& wanted,
                                             bool (*isWanted)(const DataAsset&));
};

} // namespace Engine
