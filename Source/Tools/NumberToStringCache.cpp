/*
 * Keeps the texts of whole numbers in one map and formatted texts in another, keyed by number and
 * then searched by format. Float requests are rounded first and share the integer entries. A hit
 * stamps the entry with the game clock, and trimming compares those stamps with the moment the
 * scene loaded.
 */
#include "Source/Tools/NumberToStringCache.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace Source::Tools {

namespace {

std::unordered_map<int, CacheEntry<CachedText>>& Cache() {
    static std::unordered_map<int, CacheEntry<CachedText>> cache;
    return cache;
}

// By number, then the few formats shown with it: an altimeter alone shows thousands of numbers in one format.
std::unordered_map<int, std::vector<CacheEntry<FormatSpecifier>>>& FormatCache() {
    static std::unordered_map<int, std::vector<CacheEntry<FormatSpecifier>>> cache;
    return cache;
}

float Now() {
    return static_cast<float>(Engine::Time::GameTime());
}

} // namespace

const CachedText& FormatSpecifier::Result() {
    if (!result) {
        result = std::make_shared<const std::string>(Engine::Format(format, number));
    }
    return result;
}

CachedText NumberToStringCache::GetFor(int number) {
    auto& cache = Cache();
    if (auto found = cache.find(number); found != cache.end()) {
        found->second.lastAccess = Now();
        return found->second.cachedObject;
    }
    auto text = std::make_shared<const std::string>(std::to_string(number));
    // A new entry keeps stamp 0 until a second request hits it, so a text asked for only once goes
    // at the next trim.
    cache.emplace(number, CacheEntry<CachedText>(text));
    return text;
}

CachedText NumberToStringCache::GetFor(float number) {
    return GetFor(ToNearestInt(number));
}

CachedText NumberToStringCache::GetFormattedFor(int number, std::string_view format) {
    // Indexing creates an empty list for a new number, which is why the failure path below may
    // have to remove it.
    auto& formats = FormatCache()[number];
    for (auto& entry : formats) {
        if (entry.cachedObject.HoldsNumberAndFormat(number, format)) {
            entry.lastAccess = Now();
            return entry.cachedObject.Result();
        }
    }
    FormatSpecifier specifier(std::string(format), number);
    CachedText text;
    try {
        text = specifier.Result(); // before storing: a bad format leaves no entry
    } catch (...) {
        // Only a list this call left empty is erased; formats stored earlier for the number
        // survive. The reference dangles after the erase, so nothing may use it before the
        // rethrow.
        if (formats.empty()) {
            FormatCache().erase(number);
        }
        throw;
    }
    formats.emplace_back(std::move(specifier));
    return text;
}

CachedText NumberToStringCache::GetFormattedFor(float number, std::string_view format) {
    return GetFormattedFor(ToNearestInt(number), format);
}

void NumberToStringCache::TrimCache() {
    const float trimTime = static_cast<float>(Engine::Time::GameTime() - Engine::Time::SinceSceneLoad());
    // At game time 100 with the scene loaded 30 s ago, trimTime is 70: an entry last hit at 65
    // goes, one hit at 80 stays.
    std::erase_if(Cache(), [trimTime](const auto& entry) { return entry.second.lastAccess <= trimTime; });
    for (auto it = FormatCache().begin(); it != FormatCache().end();) {
        std::erase_if(it->second, [trimTime](const auto& entry) { return entry.lastAccess <= trimTime; });
        it = it->second.empty() ? FormatCache().erase(it) : std::next(it);
    }
}

std::size_t NumberToStringCache::CachedTexts() {
    std::size_t count = Cache().size();
    for (const auto& [number, formats] : FormatCache()) {
        count += formats.size();
    }
    return count;
}

int NumberToStringCache::ToNearestInt(float number) {
    // NaN fails both range tests below and would reach the int cast, which is undefined for it.
    if (std::isnan(number)) {
        return 0;
    }
    // 2^31 is exact as a float; every float below it in magnitude rounds into the int range.
    if (number >= 2147483648.0f) {
        return INT_MAX;
    }
    if (number <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(std::nearbyint(number)); // the default rounding mode: halves to even
}

} // namespace Source::Tools
