#pragma once

#include <cstdint>
#include <random>

namespace Engine {

/// The one random generator that the engine and the game share, seeded from the device at start.
/// A test that needs a fixed sequence calls `Seed`. Main thread only.
class Random {
public:
    static std::mt19937& Generator();
    static void Seed(std::uint32_t seed);

    /// A whole number from `minInclusive` up to, not including, `maxExclusive`; `minInclusive` when
    /// `maxExclusive <= minInclusive`.
    static int Range(int minInclusive, int maxExclusive);
    /// The same from a generator of the caller's own (one that a test can seed).
    static int Range(std::mt19937& generator, int minInclusive, int maxExclusive);

    /// A number between the two bounds, both included; the bounds may come in either order.
    static float Range(float minInclusive, float maxInclusive);

    /// A number from 0 to 1, both included.
    static float Value();
};

} // namespace Engine
