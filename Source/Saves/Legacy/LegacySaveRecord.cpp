/*
 * Turns the bytes of a .NET binary serialisation stream into a `LegacySaveRecord`, or throws
 * `LegacyRecordError` when they do not hold one. `Reader` works in two passes. `Read` walks the
 * stream from front to back and files each object under its id in `instances`, `arrays` or
 * `strings`; references stay bare ids, since the object they name may come later. After the end
 * record, `Build` finds the root object, checks its members against `Members` and follows the ids
 * to fill the result. Lengths are checked against the bytes left before they are used, so a
 * truncated file ends in an error.
 */
#include "Source/Saves/Legacy/LegacySaveRecord.h"

#include "Engine/Core/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fmt/format.h>
#include <map>
#include <string_view>
#include <variant>

namespace Source::Saves::Legacy {

namespace {

// Record kinds of the serialisation that the record's file uses.
enum Record : std::uint8_t {
    StreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    ObjectString = 6,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    Library = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleString = 17,
};

// How a member is typed.
enum MemberKind : std::uint8_t {
    PrimitiveMember = 0,
    StringMember = 1,
    ObjectMember = 2,
    SystemClassMember = 3,
    ClassMember = 4,
    ObjectArrayMember = 5,
    StringArrayMember = 6,
    PrimitiveArrayMember = 7,
};

// The primitive types the record holds.
enum Primitive : std::uint8_t { Boolean = 1, Int32 = 8, Single = 11, DateTime = 13 };

// Compared as a whole, while `ListClass` is a prefix that stops before the element type; `ListOf`
// adds that type when it knows which list it expects.
constexpr std::string_view RecordClass = "FileAccess_Handler+SaveFile";
constexpr std::string_view ListClass = "System.Collections.Generic.List`1[[System.";
// Objects written in place nest like this: the record is at level 0, its list at 1, the list's
// array at 2 and the array's texts at 3. Level 4 is still accepted and level 5 refused, which
// bounds the recursion on damaged input.
constexpr int MaxNesting = 4;

/// The record's members in order, each with its kind: f float, s text, i int, b flag, d date, and the lists
/// D of dates, B of flags, S of texts, F of floats.
constexpr std::array<std::pair<std::string_view, char>, 37> Members = {{
    {"milesTraveled", 'f'},
    {"airlineName", 's'},
    {"currentLocation", 's'},
    {"successfulFlights", 'i'},
    {"waterLands", 'i'},
    {"currentMap", 's'},
    {"tokens", 'i'},
    {"day", 'i'},
    {"dayTime", 'b'},
    {"nightTime", 'b'},
    {"datesOfCrashes", 'D'},
    {"dateOfLastDailyMission", 'd'},
    {"gearFails", 'B'},
    {"flapFails", 'B'},
    {"engineFails", 'B'},
    {"unlockedAircraft", 'B'},
    {"unlockedMaps", 'B'},
    {"unlockedUpgrades", 'B'},
    {"locationsInCountries", 'S'},
    {"generateDailyMission", 'B'},
    {"giftOpened", 'B'},
    {"locationsDailyMissions", 'S'},
    {"currentFuel", 'F'},
    {"stars", 'i'},
    {"dateOfLastTaskReset", 'd'},
    {"task1Tag", 's'},
    {"task2Tag", 's'},
    {"task3Tag", 's'},
    {"task1Completed", 'b'},
    {"task2Completed", 'b'},
    {"task3Completed", 'b'},
    {"currStageTask1", 'i'},
    {"currStageTask2", 'i'},
    {"currStageTask3", 'i'},
    {"reviewed", 'b'},
    {"bought_gigaBundle", 'b'},
    {"bought_megaBundle", 'b'},
}};

Primitive PrimitiveOf(char kind) {
    switch (kind) {
    case 'f':
    case 'F':
        return Single;
    case 'i':
        return Int32;
    case 'b':
    case 'B':
        return Boolean;
    // Reached for the dates, 'd' and 'D'. Callers handle the texts, 's' and 'S', before asking, as
    // those have no primitive type.
    default:
        return DateTime;
    }
}

std::string_view ListElementName(char kind) {
    switch (kind) {
    case 'D':
        return "DateTime";
    case 'B':
        return "Boolean";
    case 'S':
        return "String";
    default:
        return "Single";
    }
}

using Scalar = std::variant<std::monostate, bool, std::int32_t, float, std::int64_t>;
/// A member's or an element's value: none (null), a primitive, a text, or the id of an object written apart.
struct Value {
    // At most one of the three is set; a value with none set is a null.
    Scalar scalar;
    std::optional<std::string> text;
    std::optional<std::int32_t> reference;
};

struct ClassLayout {
    // The three lists below run in parallel: index i is the same member in each, and in
    // `Instance::values` too.
    std::string name;
    std::vector<std::string> members;
    std::vector<std::uint8_t> kinds;
    std::vector<std::uint8_t> primitives; // per member; for primitives and primitive arrays
};

struct Instance {
    // The id under which `layouts` holds the class, not a copy of it, so objects of one class
    // share a layout.
    std::int32_t layout;
    std::vector<Value> values;
};

struct Array {
    std::uint8_t primitive = 0; // 0: an array of texts
    std::vector<Value> elements;
};

// Good for one `Read`: the position moves forward through the bytes and is not reset.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : data(bytes) {}

    LegacySaveRecord Read() {
        if (U8("the stream header") != StreamHeader) {
            Fail(0, "no stream header");
        }
        // Names the object that `Build` starts from. It is looked up only after the whole stream
        // is read.
        const std::int32_t rootId = I32();
        Need(12, "the stream header");
        position += 12; // the header id and the format version, which nothing here depends on
        for (;;) {
            // Taken before the kind byte is read, so an error message points to the start of the
            // record.
            const std::size_t at = position;
            const std::uint8_t kind = U8("a record");
            if (kind == MessageEnd) {
                break;
            }
            if (kind == Library) {
                // A library's id and name are read just to get past them; nothing here looks them
                // up.
                I32();
                Text("a library name");
                continue;
            }
            ReadObject(kind, at, 0);
        }
        // The end record must be the last byte, so data added after a complete record is refused
        // as well.
        if (position != data.size()) {
            Fail(position, fmt::format("{} bytes follow the end of the record", data.size() - position));
        }
        // Has to wait for the end of the stream, because a member can refer to an object written
        // after it.
        return Build(rootId);
    }

private:
    [[noreturn]] void Fail(std::size_t at, std::string_view what) const {
        throw LegacyRecordError(fmt::format("The legacy save is not a save record (byte {}): {}", at, what));
    }

    void Need(std::size_t count, std::string_view what) const {
        // Compares with the bytes left instead of adding to the position, so a huge count cannot
        // wrap around. At position 10 of 16 bytes, a count of 8 fails because 6 are left.
        if (position > data.size() || count > data.size() - position) {
            Fail(position, fmt::format("{} needs {} bytes, but {} are left", what, count,
                                       position > data.size() ? 0 : data.size() - position));
        }
    }
    std::uint8_t U8(std::string_view what) {
        Need(1, what);
        return data[position++];
    }
    template <class T>
    T Little(std::string_view what) {
        Need(sizeof(T), what);
        std::array<std::uint8_t, sizeof(T)> raw{};
        // Copied byte by byte because the value can start at any offset. The stream is
        // little-endian, so a big-endian machine reverses the bytes.
        std::memcpy(raw.data(), data.data() + position, sizeof(T));
        position += sizeof(T);
        if constexpr (std::endian::native == std::endian::big) {
            std::reverse(raw.begin(), raw.end());
        }
        return std::bit_cast<T>(raw);
    }
    std::int32_t I32(std::string_view what = "a number") { return Little<std::int32_t>(what); }

    /// A length-prefixed text: its length in 7-bit groups, then UTF-8.
    std::string Text(std::string_view what) {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Five groups, with shifts 0 to 28, are the most a 32-bit length can need.
            if (shift > 28) {
                Fail(position, fmt::format("the length of {} runs over five bytes", what));
            }
            const std::uint8_t part = U8(what);
            // The low seven bits carry the length, lowest group first, and the high bit says that
            // another group follows. The bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
            length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) {
                break;
            }
        }
        // Checked before the string is made, so a damaged length cannot ask for more memory than
        // the file has bytes.
        Need(length, what);
        std::string text(reinterpret_cast<const char*>(data.data() + position), length);
        if (!Engine::Utf8::IsValid(text)) {
            Fail(position, fmt::format("{} is not valid UTF-8", what));
        }
        position += length;
        return text;
    }

    // Also serves as the check for known types: a type other than the four in `Primitive` throws.
    std::size_t PrimitiveWidth(std::uint8_t primitive, std::size_t at) const {
        switch (primitive) {
        case Boolean:
            return 1;
        case Int32:
        case Single:
            return 4;
        case DateTime:
            return 8;
        default:
            Fail(at, fmt::format("a value of primitive type {}, which the record has none of", primitive));
        }
    }

    Scalar ReadPrimitive(std::uint8_t primitive) {
        const std::size_t at = position;
        switch (primitive) {
        case Boolean: {
            const std::uint8_t flag = U8("a flag");
            // Only 0 and 1 are flags; another value suggests that the reading has lost its place
            // in the stream.
            if (flag > 1) {
                Fail(at, fmt::format("a flag of value {}", flag));
            }
            return flag == 1;
        }
        case Int32:
            return I32();
        case Single:
            return Little<float>("a float");
        case DateTime:
            // The date stays the raw 64-bit number from the file; nothing in this reader converts
            // it.
            return Little<std::int64_t>("a date");
        default:
            // Throws for each type that gets here, so the return below is there for form only.
            PrimitiveWidth(primitive, at);
            return {};
        }
    }

    void Register(std::int32_t id, std::size_t at) {
        // Classes, arrays and texts share one set of ids, so an id leads to a single object
        // whichever map holds it. Zero is refused, and so is an id seen before, which would
        // otherwise replace an earlier object.
        if (id == 0 || !ids.emplace(id, at).second) {
            Fail(at, fmt::format("the object id {} is {}", id, id == 0 ? "no id" : "used twice"));
        }
    }

    /// A record that stands for an object, at the top level or as a member's value; its id.
    std::int32_t ReadObject(std::uint8_t kind, std::size_t at, int nesting) {
        if (nesting > MaxNesting) {
            Fail(at, "objects nested deeper than the record's lists");
        }
        switch (kind) {
        case ClassWithMembersAndTypes:
        case SystemClassWithMembersAndTypes:
            return ReadClass(kind, at, nesting);
        // A further object of a class already described: it gives its own id and the id of the
        // object that carried the layout. If a list with id 7 wrote its layout in full, the next
        // list of that class can say "id 8, layout 7" and go straight to its values.
        case ClassWithId: {
            const std::int32_t id = I32();
            const std::int32_t layoutId = I32();
            if (!layouts.contains(layoutId)) {
                Fail(at, fmt::format("a class of the unknown layout {}", layoutId));
            }
            Register(id, at);
            ReadValues(id, layoutId, nesting);
            return id;
        }
        case ObjectString: {
            const std::int32_t id = I32();
            Register(id, at);
            strings[id] = Text("a text");
            return id;
        }
        case ArraySinglePrimitive: {
            const std::int32_t id = I32();
            const std::int32_t length = I32("an array length");
            const std::uint8_t primitive = U8("an array's element type");
            if (length < 0) {
                Fail(at, fmt::format("an array of length {}", length));
            }
            const std::size_t width = PrimitiveWidth(primitive, at);
            // Bounds the reservation below by the size of the file. Three floats need 3 * 4 = 12
            // bytes, and fewer left is an error.
            Need(static_cast<std::size_t>(length) * width, "an array");
            Register(id, at);
            Array array{primitive, {}};
            array.elements.reserve(static_cast<std::size_t>(length));
            for (std::int32_t i = 0; i < length; ++i) {
                array.elements.push_back({ReadPrimitive(primitive), {}, {}});
            }
            arrays[id] = std::move(array);
            return id;
        }
        case ArraySingleString: {
            const std::int32_t id = I32();
            const std::int32_t length = I32("an array length");
            if (length < 0) {
                Fail(at, fmt::format("an array of length {}", length));
            }
            Need(static_cast<std::size_t>(length), "an array of texts"); // each element takes a byte at least
            // Registered before the elements are read, so a text written inside the array cannot
            // take the array's own id.
            Register(id, at);
            Array array;
            // One record can fill several places, so the loop runs on the number of elements and
            // not on the number of records. For a length of 5, one text followed by a run of 4
            // nulls completes the array in two rounds.
            while (array.elements.size() < static_cast<std::size_t>(length)) {
                const std::size_t elementAt = position;
                const std::uint8_t element = U8("an element of a text array");
                std::size_t nulls = 0;
                if (element == ObjectNullMultiple256) {
                    nulls = U8("a count of nulls");
                } else if (element == ObjectNullMultiple) {
                    const std::int32_t count = I32("a count of nulls");
                    // A negative count becomes the largest size, so the room check below refuses
                    // it along with counts that are merely too big.
                    nulls = count < 0 ? SIZE_MAX : static_cast<std::size_t>(count);
                } else {
                    array.elements.push_back(ReadReferenceValue(element, elementAt, nesting));
                    continue;
                }
                if (nulls > static_cast<std::size_t>(length) - array.elements.size()) {
                    Fail(elementAt, "more nulls than the array has room for");
                }
                // The places added are default values, which is how a null is held.
                array.elements.resize(array.elements.size() + nulls);
            }
            arrays[id] = std::move(array);
            return id;
        }
        default:
            Fail(at, fmt::format("a record of kind {}, which the save record is not made of", kind));
        }
    }

    // Reads a layout in the order the stream has it: all names, then all kinds, then the extra
    // type data of the kinds that have some, then the library id. The values follow directly, so
    // each part must be consumed exactly, even where its content is dropped.
    std::int32_t ReadClass(std::uint8_t kind, std::size_t at, int nesting) {
        const std::int32_t id = I32();
        ClassLayout layout;
        layout.name = Text("a class name");
        const std::int32_t count = I32("a member count");
        // Each member name takes at least one byte, so a count above the bytes left cannot be
        // right and is refused before the loops start.
        if (count < 0 || static_cast<std::size_t>(count) > data.size() - position) {
            Fail(at, fmt::format("a class of {} members", count));
        }
        for (std::int32_t i = 0; i < count; ++i) {
            layout.members.push_back(Text("a member name"));
        }
        for (std::int32_t i = 0; i < count; ++i) {
            layout.kinds.push_back(U8("a member type"));
        }
        // Zero stands for "no primitive type". With the kinds primitive, text and primitive array,
        // the stream holds type bytes for the first and third, and the second keeps its zero.
        layout.primitives.assign(static_cast<std::size_t>(count), 0);
        for (std::size_t i = 0; i < layout.kinds.size(); ++i) {
            switch (layout.kinds[i]) {
            case PrimitiveMember:
            case PrimitiveArrayMember:
                layout.primitives[i] = U8("a member's primitive type");
                break;
            case SystemClassMember:
                // The class name is dropped here. What a list really holds is checked in `ListOf`,
                // against the name in the list's own layout.
                Text("a member's class name");
                break;
            case ClassMember:
                Text("a member's class name");
                I32();
                break;
            case StringMember:
            case ObjectMember:
            case ObjectArrayMember:
            case StringArrayMember:
                break;
            default:
                Fail(at, fmt::format("a member of type {}", layout.kinds[i]));
            }
        }
        if (kind == ClassWithMembersAndTypes) {
            I32(); // the library
        }
        const bool isRecord = layout.name == RecordClass;
        // Objects of other classes are refused at once, so `layouts` holds nothing but the record
        // and lists.
        if (!isRecord && !layout.name.starts_with(ListClass)) {
            Fail(at, fmt::format("an object of class \"{}\", not the save record", layout.name));
        }
        // The record must be written with its full layout at the top level; as a member of another
        // object it is refused.
        if (isRecord && (kind != ClassWithMembersAndTypes || nesting > 0)) {
            Fail(at, "the save record in an unexpected place");
        }
        Register(id, at);
        // Must come before `ReadValues`, which looks the layout up by this id. The same id then
        // serves later objects of the class.
        layouts[id] = std::move(layout);
        ReadValues(id, id, nesting);
        return id;
    }

    void ReadValues(std::int32_t id, std::int32_t layoutId, int nesting) {
        // This reference stays valid while nested objects add their own layouts, because a
        // std::map does not move its entries.
        const ClassLayout& layout = layouts.at(layoutId);
        Instance instance{layoutId, {}};
        for (std::size_t i = 0; i < layout.kinds.size(); ++i) {
            // Primitive values lie bare in the stream, with their type known from the layout
            // alone. The other kinds, primitive arrays included, start with a byte that names a
            // record.
            if (layout.kinds[i] == PrimitiveMember) {
                instance.values.push_back({ReadPrimitive(layout.primitives[i]), {}, {}});
                continue;
            }
            const std::size_t at = position;
            instance.values.push_back(ReadReferenceValue(U8("a member's value"), at, nesting));
        }
        instances[id] = std::move(instance);
    }

    /// The value of a member or element that is not a primitive: null, a text, a reference, or an object
    /// written in place.
    Value ReadReferenceValue(std::uint8_t kind, std::size_t at, int nesting) {
        switch (kind) {
        case ObjectNull:
            return {};
        case MemberReference:
            return {{}, {}, I32()};
        case ObjectString: {
            const std::int32_t id = ReadObject(kind, at, nesting + 1);
            // The text is kept in two places: in this value, and in `strings` under its id, where
            // a later reference to the same text finds it.
            return {{}, strings[id], {}};
        }
        default:
            // The object goes into its own map and the value keeps its id, so from here on it
            // looks the same as a reference. `ReadObject` refuses kinds it does not know.
            return {{}, {}, ReadObject(kind, at, nesting + 1)};
        }
    }

    // Resolving the record.

    const Value& Member(const Instance& instance, std::string_view name) const {
        const ClassLayout& layout = layouts.at(instance.layout);
        for (std::size_t i = 0; i < layout.members.size(); ++i) {
            if (layout.members[i] == name) {
                return instance.values[i];
            }
        }
        // Errors found while resolving give byte 0, since they concern the record as a whole and
        // not one place in the stream.
        Fail(0, fmt::format("a list without its member \"{}\"", name));
    }

    /// The elements of a list member: an array, or a list object wrapping one (its first "_size" elements).
    std::vector<Value> ListOf(const Value& value, char kind, std::string_view member) const {
        if (!value.reference) {
            return {}; // a null list holds nothing
        }
        // Texts use the value 0, which matches `Array::primitive` of an array of texts.
        const Primitive element = kind == 'S' ? Primitive{} : PrimitiveOf(kind);
        std::int32_t id = *value.reference;
        std::optional<std::size_t> size;
        if (auto wrapper = instances.find(id); wrapper != instances.end()) {
            // The comma ends the element's type name, so the whole name has to match. For flags
            // the class must start with "System.Collections.Generic.List`1[[System.Boolean,".
            if (!layouts.at(wrapper->second.layout)
                     .name.starts_with(fmt::format("{}{},", ListClass, ListElementName(kind)))) {
                Fail(0, fmt::format("\"{}\" is not a list of {}", member, ListElementName(kind)));
            }
            const Value& items = Member(wrapper->second, "_items");
            const Value& count = Member(wrapper->second, "_size");
            const auto* length = std::get_if<std::int32_t>(&count.scalar);
            if (!items.reference || length == nullptr || *length < 0) {
                Fail(0, fmt::format("\"{}\" is a list without its items", member));
            }
            id = *items.reference;
            // A list's array can be longer than the list. With 4 items in the array and a "_size"
            // of 3, the first three are returned and the spare one is left out.
            size = static_cast<std::size_t>(*length);
        }
        auto array = arrays.find(id);
        // Checking the element type here lets `Build` take each element's value out with std::get
        // without a further test.
        if (array == arrays.end() || array->second.primitive != element) {
            Fail(0, fmt::format("\"{}\" is not an array of {}", member, ListElementName(kind)));
        }
        const std::vector<Value>& elements = array->second.elements;
        // Without this check the end of the range below could lie beyond the array. A bare array
        // has no size of its own and gives all its elements.
        if (size && *size > elements.size()) {
            Fail(0, fmt::format("\"{}\" counts {} items but holds {}", member, *size, elements.size()));
        }
        return {elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(size.value_or(elements.size()))};
    }

    // Accepts a text written in place or a reference to one. A null gives nullopt, while a
    // reference to something that is not a text is an error.
    std::optional<std::string> TextOf(const Value& value, std::string_view member) const {
        if (value.text) {
            return value.text;
        }
        if (value.reference) {
            auto found = strings.find(*value.reference);
            if (found == strings.end()) {
                Fail(0, fmt::format("\"{}\" refers to no text", member));
            }
            return found->second;
        }
        return std::nullopt;
    }

    LegacySaveRecord Build(std::int32_t rootId) const {
        auto root = instances.find(rootId);
        if (root == instances.end() || layouts.at(root->second.layout).name != RecordClass) {
            Fail(0, "the stream's root is not the save record");
        }
        const ClassLayout& layout = layouts.at(root->second.layout);
        // The count is checked first, so the loop below can index the layout by positions in
        // `Members`.
        if (layout.members.size() != Members.size()) {
            Fail(0, fmt::format("the record has {} members, not {}", layout.members.size(), Members.size()));
        }
        for (std::size_t i = 0; i < Members.size(); ++i) {
            const auto [name, kind] = Members[i];
            const std::uint8_t type = layout.kinds[i];
            const bool scalar = kind == 'f' || kind == 'i' || kind == 'b' || kind == 'd';
            // Name, position and type must all agree. A flag list such as "gearFails" fits as a
            // primitive array of Boolean or as a list object; in the second case `ListOf` checks
            // the element type later.
            const bool fits =
                layout.members[i] == name &&
                (scalar        ? type == PrimitiveMember && layout.primitives[i] == PrimitiveOf(kind)
                 : kind == 's' ? type == StringMember
                 : kind == 'S' ? type == StringArrayMember || type == SystemClassMember
                               : (type == PrimitiveArrayMember && layout.primitives[i] == PrimitiveOf(kind)) ||
                                     type == SystemClassMember);
            if (!fits) {
                Fail(0, fmt::format("member {} is \"{}\" of type {}, not \"{}\"", i, layout.members[i], type, name));
            }
        }
        const std::vector<Value>& v = root->second.values;
        // The second argument only tells the compiler which type to take. The checks above make
        // sure that the value holds it, so std::get does not throw here.
        auto get = [&]<class T>(std::size_t i, T) { return std::get<T>(v[i].scalar); };
        auto text = [&](std::size_t i) { return TextOf(v[i], Members[i].first); };
        auto flags = [&](std::size_t i) {
            std::vector<bool> out;
            for (const Value& element : ListOf(v[i], 'B', Members[i].first)) {
                out.push_back(std::get<bool>(element.scalar));
            }
            return out;
        };
        auto texts = [&](std::size_t i) {
            std::vector<std::string> out;
            for (const Value& element : ListOf(v[i], 'S', Members[i].first)) {
                // A null text becomes an empty one instead of being skipped, so the texts after it
                // keep their positions.
                out.push_back(TextOf(element, Members[i].first).value_or(""));
            }
            return out;
        };
        LegacySaveRecord record;
        // The numbers from here on are positions in `Members`. Adding, removing or moving an entry
        // there means changing them too.
        record.milesTraveled = get(0, float{});
        record.airlineName = text(1);
        record.currentLocation = text(2);
        record.successfulFlights = get(3, std::int32_t{});
        record.waterLands = get(4, std::int32_t{});
        record.currentMap = text(5);
        record.tokens = get(6, std::int32_t{});
        record.day = get(7, std::int32_t{});
        record.dayTime = get(8, bool{});
        record.nightTime = get(9, bool{});
        for (const Value& element : ListOf(v[10], 'D', Members[10].first)) {
            record.datesOfCrashes.push_back(std::get<std::int64_t>(element.scalar));
        }
        record.dateOfLastDailyMission = get(11, std::int64_t{});
        record.gearFails = flags(12);
        record.flapFails = flags(13);
        record.engineFails = flags(14);
        record.unlockedAircraft = flags(15);
        record.unlockedMaps = flags(16);
        record.unlockedUpgrades = flags(17);
        record.locationsInCountries = texts(18);
        record.generateDailyMission = flags(19);
        record.giftOpened = flags(20);
        record.locationsDailyMissions = texts(21);
        for (const Value& element : ListOf(v[22], 'F', Members[22].first)) {
            record.currentFuel.push_back(std::get<float>(element.scalar));
        }
        record.stars = get(23, std::int32_t{});
        record.dateOfLastTaskReset = get(24, std::int64_t{});
        for (std::size_t slot = 0; slot < 3; ++slot) {
            // Each group of three lies together in `Members`. Slot 1 reads positions 26, 29 and
            // 32: "task2Tag", "task2Completed" and "currStageTask2".
            record.taskTags[slot] = text(25 + slot);
            record.tasksCompleted[slot] = get(28 + slot, bool{});
            record.currStageTasks[slot] = get(31 + slot, std::int32_t{});
        }
        record.reviewed = get(34, bool{});
        record.boughtGigaBundle = get(35, bool{});
        record.boughtMegaBundle = get(36, bool{});
        return record;
    }

    // A view, not a copy: the caller's bytes must outlive the reader.
    std::span<const std::uint8_t> data;
    // The next unread byte. It stays within the data because `Need` runs before each step forward.
    std::size_t position = 0;
    std::map<std::int32_t, std::size_t> ids; // every object id, with where its record began
    // Keyed by the id of the object that was written with the full layout.
    std::map<std::int32_t, ClassLayout> layouts;
    std::map<std::int32_t, Instance> instances;
    std::map<std::int32_t, Array> arrays;
    std::map<std::int32_t, std::string> strings;
};

} // namespace

LegacySaveRecord ReadLegacySaveRecord(std::span<const std::uint8_t> bytes) {
    // Empty input throws as well, at the missing stream header. The result holds its own copies,
    // so the bytes can be freed afterwards.
    return Reader(bytes).Read();
}

} // namespace Source::Saves::Legacy
