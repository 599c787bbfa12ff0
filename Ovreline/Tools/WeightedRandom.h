#pragma once

#include "Ovreline/Core/Exceptions/GameException.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <random>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ovreline::Tools {

/// Picks one item of a sequence, each with the chance of its integer weight in the total. All
/// picks share one generator, seeded differently on every run. Main thread only.
class WeightedRandom {
public:
    WeightedRandom() = delete;

    /// An item for which the running sum of weights first exceeds r, r drawn in [0, total): an item
    /// of weight w wins for exactly w of the total values of r. All weights 0: the first item; an
    /// empty sequence: nothing. `weightKey` is called twice per item and must answer the same.
    /// Throws GameException when the weights add up past 2,147,483,647 and
    /// when they add up below 0.
    template <std::ranges::input_range R, typename WeightKey>
    static std::optional<std::ranges::range_value_t<R>> Get(R&& itemsEnumerable, WeightKey weightKey) {
        return Get(std::forward<R>(itemsEnumerable), weightKey, [](int total) { return Next(total); });
    }

    /// The same with r from `draw(total)`, which must lie in [0, total).
    template <std::ranges::input_range R, typename WeightKey, typename Draw>
    static std::optional<std::ranges::range_value_t<R>> Get(R&& itemsEnumerable, WeightKey weightKey, Draw draw) {
        using Item = std::ranges::range_value_t<R>;
        if constexpr (!std::ranges::forward_range<R>) {
            // A single-pass sequence is read once, into a list.
            std::vector<Item> list;
            for (auto&& item : itemsEnumerable) {
                list.push_back(std::forward<decltype(item)>(item));
            }
            return Get(list, weightKey, draw);
        } else {
            std::int32_t total = 0;
            for (const auto& item : itemsEnumerable) {
                if (__builtin_add_overflow(total, static_cast<std::int32_t>(weightKey(item)), &total)) {
                    throw Core::Exceptions::GameException(
                        "WeightedRandom::Get: the weights add up past 2,147,483,647; use smaller weights");
                }
            }
            if (total < 0) {
                throw Core::Exceptions::GameException("WeightedRandom::Get: the weights add up to " +
                                                      std::to_string(total) + "; weights must be 0 or more");
            }
            auto first = std::ranges::begin(itemsEnumerable);
            if (first == std::ranges::end(itemsEnumerable)) {
                return std::nullopt;
            }
            if (total == 0) {
                return Item(*first);
            }
            const std::int64_t r = draw(total);
            std::int64_t sum = 0;
            for (const auto& item : itemsEnumerable) {
                sum += static_cast<std::int32_t>(weightKey(item));
                if (sum > r) {
                    return Item(item);
                }
            }
            throw Core::Exceptions::GameException(
                "WeightedRandom::Get: the weight function answered differently the second "
                "time; it must give each item the same weight");
        }
    }

    /// A uniform whole number in [0, maxExclusive); 0 for 0. Throws GameException below 0.
    static int Next(int maxExclusive);
    /// Restarts the shared generator; for tests that need a fixed sequence.
    static void Seed(std::uint32_t seed);

private:
    static std::mt19937& Generator();
};

} // namespace Ovreline::Tools
