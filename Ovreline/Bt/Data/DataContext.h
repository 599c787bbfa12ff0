#pragma once

#include "Engine/Data/DataAsset.h"
#include "Engine/Data/Nbt/NbtCompound.h"
#include "Engine/Data/Nbt/NbtList.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ovreline::Bt::Data {

/// Where a tree's getter or setter finds its variables.
enum class DataContextScope { Game = 0, Scene = 1, Graph = 2 };

/// Named variables a behaviour tree reads and writes, kept as NBT: a list "dataList" of compounds, each with a
/// string "tagName" and, once set, a "value" (byte 0/1 for a boolean, int, float or string). The first compound
/// with a name wins. Authored in JSON as "variables": [{"tagName": "...", "bool"|"int"|"float"|"string": value}].
class DataContext : public Engine::DataAsset {
public:
    DataContext();
    DataContext(const DataContext& other);

    void Read(const Engine::JsonReader& fields) override;

    std::shared_ptr<Engine::NbtCompound> Find(std::string_view tagName) const;
    /// Overwrites the value in place; a stored value of another kind is an InvalidCastException, unchanged.
    void Set(std::string_view name, std::int32_t value);
    void Set(std::string_view name, float value);
    void Set(std::string_view name, bool value);
    void Set(std::string_view name, std::string value);
    void Set(std::string_view name, const char* value) { Set(name, std::string(value)); }

    /// A name not defined gives 0, 0, false or "" quietly; a variable without a value warns; a value that is
    /// not of a readable kind logs an error. Numbers convert between int and float.
    std::int32_t GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    std::string GetString(std::string_view name) const;
    bool HasAnyTagByName(std::string_view name) const { return Find(name) != nullptr; }
    void Remove(std::string_view tagName);

    const std::shared_ptr<Engine::NbtList>& DataList() const { return dataRoot; }
    /// The compound holding the list (a new "root" when the list has none).
    std::shared_ptr<Engine::NbtCompound> GetSerializedData() const;
    void SetSerializedData(const Engine::NbtCompound& data);
    /// The stored form: an NBT file whose root "root" holds "dataList".
    std::vector<std::uint8_t> Store() const;
    void Restore(std::span<const std::uint8_t> stored);

private:
    std::shared_ptr<Engine::NbtCompound> FindOrCreate(std::string_view tagName, bool& wasCreated);
    template <class Tag, class Value>
    void SetValue(std::string_view name, Value value);
    std::shared_ptr<Engine::NbtTag> ValueOf(std::string_view name) const;

    std::shared_ptr<Engine::NbtCompound> root;
    std::shared_ptr<Engine::NbtList> dataRoot;
};

} // namespace Ovreline::Bt::Data
