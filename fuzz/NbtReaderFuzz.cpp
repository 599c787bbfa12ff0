// Any bytes the reader accepts must write back to exactly those bytes: NBT has one encoding per tree.
#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtReader.h"
#include "Engine/Data/Nbt/NbtWriter.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<Engine::NbtCompound> root;
    try {
        root = Engine::NbtReader::ReadRoot({data, size});
    } catch (const Engine::NbtError&) {
        return 0;
    }
    std::vector<std::uint8_t> again = Engine::NbtWriter::Write(*root);
    if (again.size() != size || (size > 0 && std::memcmp(again.data(), data, size) != 0)) {
        __builtin_trap();
    }
    return 0;
}
