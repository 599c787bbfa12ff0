#include "Engine/Core/Random.h"

#include <algorithm>
#include <chrono>

namespace Engine {

namespace {

std::uint32_t DeviceSeed() {
    try {
        std::random_device device;
        return device();
    } catch (const std::exception&) {
        // No entropy source: the clock still differs from run to run.
        return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

} // namespace

std::mt19937& Random::Generator() {
    static std::mt19937 generator(DeviceSeed());
    return generator;
}

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Range(Generator(), minInclusive, maxExclusive);
}

int Random::Range(std::mt19937& generator, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator);
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = Value();
    // Weighted sum rather than min + t * (max - min): the difference overflows for bounds far apart.
    float value = (1.0f - t) * minInclusive + t * maxInclusive;
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() {
    // 2^24 + 1 evenly spaced steps, every one exact in a float, with 1 among them.
    constexpr std::uint32_t Steps = std::uint32_t{1} << 24;
    return static_cast<float>(std::uniform_int_distribution<std::uint32_t>(0, Steps)(Generator())) /
           static_cast<float>(Steps);
}

} // namespace Engine
