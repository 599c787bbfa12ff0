#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Source::Tools {

/// A cached text, shared: it stays valid after a trim drops it from the cache.
using CachedText = std::shared_ptr<const std::string>;

/// One cached value with the game-clock time (seconds) of its last hit; 0 until it is hit.
template <typename T>
struct CacheEntry {
    T cachedObject;
    float lastAccess = 0;

    CacheEntry(T value) : cachedObject(std::move(value)) {}
    operator const T&() const { return cachedObject; }
};

/// A composite format ("{0} ft") with its number, and the text they make, computed once.
class FormatSpecifier {
public:
    FormatSpecifier(std::string format, int number) : format(std::move(format)), number(number) {}

    /// Throws Engine::FormatError for a format that does not fit the number.
    const CachedText& Result();
    bool HoldsNumberAndFormat(int otherNumber, std::string_view otherFormat) const {
        return number == otherNumber && format == otherFormat;
    }
    bool operator==(const FormatSpecifier& other) const { return HoldsNumberAndFormat(other.number, other.format); }

private:
    std::string format;
    int number;
    CachedText result;
};

/// Texts of numbers that screens and instruments show every frame, made once and shared: a repeated
/// integer costs one hash look-up, a repeated format and number a hash look-up and a scan of the few formats shown
/// with that number; neither allocates. The world's shutdown trims what the ending scene did not use.
/// Culture-invariant. Main thread only.
class NumberToStringCache {
public:
    NumberToStringCache() = delete;

    /// The decimal text.
    static CachedText GetFor(int number);
    /// The text of `ToNearestInt(number)`.
    static CachedText GetFor(float number);
    /// `format` (a composite format with {0}) applied to the number.
    static CachedText GetFormattedFor(int number, std::string_view format);
    static CachedText GetFormattedFor(float number, std::string_view format);

    /// Drops every entry not hit since the current scene started (game clock minus the time since
    /// the scene loaded).
    static void TrimCache();
    /// How many texts the cache holds (integers and formatted pairs): what a frame showing repeated values must
    /// leave unchanged.
    static std::size_t CachedTexts();

    /// The nearest whole number, halves to the even neighbour (2.5 → 2, 3.5 → 4); NaN gives 0 and
    /// values beyond the int range give its nearest end.
    static int ToNearestInt(float number);
};

} // namespace Source::Tools
