#pragma once

#include "Engine/Data/Nbt/NbtCompound.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Source::Saves::Model {

/// One element of the save file's index: where a chunk starts (counted from the end of the header),
/// how long it is and its id, kept as the unnamed compound { long "startOffset", int "chunkLength",
/// string "dataId" } that the index holds.
class SaveFileIndexPointer {
public:
    SaveFileIndexPointer(std::int64_t startOffset, std::int32_t chunkLength, std::string_view dataId);
    /// Keeps an element read from a file. Engine::NbtError when it lacks one of the three tags or holds
    /// one of another kind.
    explicit SaveFileIndexPointer(std::shared_ptr<Engine::NbtCompound> element);

    std::int64_t StartOffset() const { return indexData->GetLong("startOffset"); }
    std::int32_t ChunkLength() const { return indexData->GetInt("chunkLength"); }
    std::string_view DataId() const { return indexData->Get<Engine::NbtString>("dataId")->Value(); }
    const std::shared_ptr<Engine::NbtCompound>& IndexData() const { return indexData; }

private:
    std::shared_ptr<Engine::NbtCompound> indexData;
};

} // namespace Source::Saves::Model
