#include "Engine/Data/Nbt/NbtWriter.h"

#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtList.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fmt/format.h>
#include <limits>

namespace Engine {
namespace {

// Writes through a raw pointer into a buffer grown geometrically; the vector gets its final size at the end.
class Output {
public:
    explicit Output(std::vector<std::uint8_t>& target) : buffer(target), start(target.size()), used(target.size()) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() { buffer.resize(done ? used : start); }

    void Finish() { done = true; }

    void U8(std::uint8_t value) { *Take(1) = value; }
    void U16(std::uint16_t value) { Put<2>(value); }
    void U32(std::uint32_t value) { Put<4>(value); }
    void U64(std::uint64_t value) { Put<8>(value); }

    void Text(std::string_view text, const NbtTag& owner, const char* what) {
        if (text.size() > std::numeric_limits<std::uint16_t>::max()) {
            throw NbtError(fmt::format("The {} of {} is {} bytes long; an NBT string holds at most 65535 bytes", what,
                                       owner.Describe(), text.size()));
        }
        U16(static_cast<std::uint16_t>(text.size()));
        if (!text.empty()) {
            std::memcpy(Take(text.size()), text.data(), text.size());
        }
    }

private:
    template <std::size_t Width, class T>
    void Put(T value) {
        std::uint8_t* at = Take(Width);
        for (std::size_t i = 0; i < Width; ++i) {
            at[i] = static_cast<std::uint8_t>(value >> (8 * (Width - 1 - i)));
        }
    }

    std::uint8_t* Take(std::size_t count) {
        if (buffer.size() - used < count) {
            buffer.resize(std::max({buffer.size() * 2, used + count, std::size_t{256}}));
        }
        std::uint8_t* at = buffer.data() + used;
        used += count;
        return at;
    }

    std::vector<std::uint8_t>& buffer;
    std::size_t start;
    std::size_t used;
    bool done = false;
};

void WritePayload(Output& out, const NbtTag& tag, std::size_t depth) {
    switch (tag.Type()) {
    case NbtTagType::Byte:
        out.U8(static_cast<std::uint8_t>(static_cast<const NbtByte&>(tag).Value()));
        return;
    case NbtTagType::Int:
        out.U32(static_cast<std::uint32_t>(static_cast<const NbtInt&>(tag).Value()));
        return;
    case NbtTagType::Long:
        out.U64(static_cast<std::uint64_t>(static_cast<const NbtLong&>(tag).Value()));
        return;
    case NbtTagType::Float:
        out.U32(std::bit_cast<std::uint32_t>(static_cast<const NbtFloat&>(tag).Value()));
        return;
    case NbtTagType::String:
        out.Text(static_cast<const NbtString&>(tag).Value(), tag, "value");
        return;
    case NbtTagType::End:
        break;
    case NbtTagType::List:
    case NbtTagType::Compound:
        if (depth > NbtMaxDepth) {
            throw NbtError(fmt::format("{} lies deeper than {} levels, more than an NBT reader accepts", tag.Describe(),
                                       NbtMaxDepth));
        }
        if (tag.Type() == NbtTagType::List) {
            const auto& list = static_cast<const NbtList&>(tag);
            if (list.Count() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
                throw NbtError(
                    fmt::format("{} has {} elements, more than NBT can count", tag.Describe(), list.Count()));
            }
            out.U8(static_cast<std::uint8_t>(list.ElementType()));
            out.U32(static_cast<std::uint32_t>(list.Count()));
            for (const std::shared_ptr<NbtTag>& element : list.Elements()) {
                WritePayload(out, *element, depth + 1);
            }
        } else {
            for (const std::shared_ptr<NbtTag>& child : static_cast<const NbtCompound&>(tag).Children()) {
                out.U8(static_cast<std::uint8_t>(child->Type()));
                out.Text(child->Name(), *child, "name");
                WritePayload(out, *child, depth + 1);
            }
            out.U8(static_cast<std::uint8_t>(NbtTagType::End));
        }
        return;
    }
    throw NbtError(fmt::format("{} has no NBT form", tag.Describe()));
}

} // namespace

void NbtWriter::Append(const NbtCompound& root, std::vector<std::uint8_t>& out) {
    Output output(out);
    output.U8(static_cast<std::uint8_t>(NbtTagType::Compound));
    output.Text(root.Name(), root, "name");
    WritePayload(output, root, 1);
    output.Finish();
}

std::vector<std::uint8_t> NbtWriter::Write(const NbtCompound& root) {
    std::vector<std::uint8_t> bytes;
    Append(root, bytes);
    return bytes;
}

} // namespace Engine
