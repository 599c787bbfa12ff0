#include "Ovreline/Tools/WeightedRandom.h"

#include "Engine/Core/Random.h"
#include "Ovreline/Core/Exceptions/GameException.h"

namespace Ovreline::Tools {

std::mt19937& WeightedRandom::Generator() {
    // Its own stream, so that picks do not shift the engine's shared sequence; seeded from it.
    static std::mt19937 generator(Engine::Random::Generator()());
    return generator;
}

void WeightedRandom::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int WeightedRandom::Next(int maxExclusive) {
    if (maxExclusive < 0) {
        throw Core::Exceptions::GameException("WeightedRandom::Next: the upper bound " + std::to_string(maxExclusive) +
                                              " is below 0");
    }
    if (maxExclusive == 0) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, maxExclusive - 1)(Generator());
}

} // namespace Ovreline::Tools
