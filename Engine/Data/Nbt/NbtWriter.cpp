#include "Engine/Data/Nbt/NbtWriter.h"

#include "Engine/Data/Nbt/NbtError.h"
#include "Engine/Data/Nbt/NbtList.h"
#include "Engine/Data/Nbt/ShortCopy.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fmt/format.h>
#include <limits>

namespace Engine {
namespace {

// Writes into a buffer kept per thread, grown geometrically and never zeroed again, asking for room once per tag;
// the bytes go to the caller's vector in one copy at the end, so a failed write leaves it untouched.
class Output {
public:
    Output() : buffer(Scratch()) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() {
        if (buffer.size() > KeptBytes) {
            buffer = {}; // an outsized save does not pin its buffer for the thread's life
        }
    }

    void CopyTo(std::vector<std::uint8_t>& out) const { out.insert(out.end(), buffer.data(), buffer.data() + used); }

    /// Makes room for `count` more bytes; the writes below go unchecked.
    void Room(std::size_t count) {
        if (buffer.size() - used < count) {
            buffer.resize(std::max({buffer.size() * 2, used + count, std::size_t{4096}}));
        }
    }

    void U8(std::uint8_t value) { buffer[used++] = value; }
    void U16(std::uint16_t value) { Put(__builtin_bswap16(value)); }
    void U32(std::uint32_t value) { Put(__builtin_bswap32(value)); }
    void U64(std::uint64_t value) { Put(__builtin_bswap64(value)); }

    /// Writes `text` with its length; the room for it is made here.
    void Text(std::string_view text, const NbtTag& owner, const char* what) {
        Room(2 + text.size());
        TextInRoom(text, owner, what);
    }
    /// Writes `text` with its length into room already made.
    void TextInRoom(std::string_view text, const NbtTag& owner, const char* what) {
        if (text.size() > std::numeric_limits<std::uint16_t>::max()) {
            throw NbtError(fmt::format("The {} of {} is {} bytes long; an NBT string holds at most 65535 bytes", what,
                                       owner.Describe(), text.size()));
        }
        U16(static_cast<std::uint16_t>(text.size()));
        CopyShort(buffer.data() + used, text.data(), text.size());
        used += text.size();
    }

private:
    static constexpr std::size_t KeptBytes = 4 * 1024 * 1024;

    template <class T>
    void Put(T bigEndian) {
        std::memcpy(buffer.data() + used, &bigEndian, sizeof(T));
        used += sizeof(T);
    }

    static std::vector<std::uint8_t>& Scratch() {
        thread_local std::vector<std::uint8_t> scratch;
        return scratch;
    }

    std::vector<std::uint8_t>& buffer;
    std::size_t used = 0;
};

// The most bytes a value other than a string, list or compound takes.
constexpr std::size_t LargestNumber = 8;

// Writes a value whose room (up to LargestNumber bytes) is made; lists and compounds make their own.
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
            out.Room(5);
            out.U8(static_cast<std::uint8_t>(list.ElementType()));
            out.U32(static_cast<std::uint32_t>(list.Count()));
            for (const NbtChild& element : list.Elements()) {
                out.Room(LargestNumber);
                WritePayload(out, *element, depth + 1);
            }
        } else {
            for (const NbtChild& child : static_cast<const NbtCompound&>(tag).Children()) {
                const std::string_view name = child->Name();
                out.Room(3 + name.size() + LargestNumber);
                out.U8(static_cast<std::uint8_t>(child->Type()));
                out.TextInRoom(name, *child, "name");
                WritePayload(out, *child, depth + 1);
            }
            out.Room(1);
            out.U8(static_cast<std::uint8_t>(NbtTagType::End));
        }
        return;
    }
    throw NbtError(fmt::format("{} has no NBT form", tag.Describe()));
}

} // namespace

void NbtWriter::Append(const NbtCompound& root, std::vector<std::uint8_t>& out) {
    Output output;
    output.Room(1);
    output.U8(static_cast<std::uint8_t>(NbtTagType::Compound));
    output.Text(root.Name(), root, "name");
    WritePayload(output, root, 1);
    output.CopyTo(out);
}

std::vector<std::uint8_t> NbtWriter::Write(const NbtCompound& root) {
    std::vector<std::uint8_t> bytes;
    Append(root, bytes);
    return bytes;
}

} // namespace Engine
