#pragma once

#include "Engine/Core/Random.h"
#include "Source/Tools/IEnumerableExtensions.h"

namespace Source::Tools {

class RandomExtensions {
public:
    RandomExtensions() = delete;

    /// A uniform pick with the engine's shared random value in [0, 1]; a value of exactly 1 gives the
    /// last element. Nothing for an empty sequence.
    template <std::ranges::forward_range R>
    static std::optional<std::ranges::range_value_t<R>> Choose(const R& items) {
        return IEnumerableExtensions::Choose(
            items, [](const auto&) { return 1.0f; }, [] { return Engine::Random::Value(); });
    }
};

} // namespace Source::Tools
