#pragma once

#include "Engine/Data/Nbt/NbtCompound.h"

#include <memory>
#include <string_view>

namespace Source::Saves::Model {

/// One chunk of the save file in memory: its root compound, the very object the save-data view works in.
class SaveFileEntry {
public:
    explicit SaveFileEntry(std::shared_ptr<Engine::NbtCompound> compound) : root(std::move(compound)) {}

    const std::shared_ptr<Engine::NbtCompound>& DataBlock() const { return root; }
    /// The chunk id: the root compound's name.
    std::string_view DataId() const { return root->Name(); }

private:
    std::shared_ptr<Engine::NbtCompound> root;
};

} // namespace Source::Saves::Model
