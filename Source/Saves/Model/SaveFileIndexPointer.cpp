/*
 * Makes an index element from three values or adopts one read from a file, so that either way the
 * compound holds the tags its getters look up.
 */
#include "Source/Saves/Model/SaveFileIndexPointer.h"

#include "Engine/Data/Nbt/NbtError.h"

#include <fmt/format.h>

namespace Source::Saves::Model {

SaveFileIndexPointer::SaveFileIndexPointer(std::int64_t startOffset, std::int32_t chunkLength, std::string_view id)
    : indexData(std::make_shared<Engine::NbtCompound>()) {
    indexData->SetLong("startOffset", startOffset);
    indexData->SetInt("chunkLength", chunkLength);
    indexData->SetString("dataId", std::string(id));
}

SaveFileIndexPointer::SaveFileIndexPointer(std::shared_ptr<Engine::NbtCompound> element)
    : indexData(std::move(element)) {
    // Checked once here, because `DataId()` dereferences the tag it finds without testing for
    // null.
    if (!indexData->Get<Engine::NbtLong>("startOffset") || !indexData->Get<Engine::NbtInt>("chunkLength") ||
        !indexData->Get<Engine::NbtString>("dataId")) {
        throw Engine::NbtError(
            "An element of the save file's index lacks \"startOffset\", \"chunkLength\" or \"dataId\"");
    }
}

} // namespace Source::Saves::Model
