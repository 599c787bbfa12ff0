#pragma once

#include <iterator>
#include <optional>
#include <ranges>

namespace Source::Tools {

/// Float-weighted picks from a sequence.
class IEnumerableExtensions {
public:
    IEnumerableExtensions() = delete;

    /// x = (sum of weights) × randomFunc(), then the first element whose weight exceeds what is left
    /// of x after the weights before it; `fallbackFunc(items)` when none does. The sequence is walked
    /// twice and `probFunc` called twice per element: both must answer the same each time.
    template <std::ranges::forward_range R, typename ProbFunc, typename RandomFunc, typename FallbackFunc>
    static std::optional<std::ranges::range_value_t<R>> Choose(const R& items, ProbFunc probFunc, RandomFunc randomFunc,
                                                               FallbackFunc fallbackFunc) {
        float sum = 0;
        for (const auto& item : items) {
            sum += static_cast<float>(probFunc(item));
        }
        float x = sum * static_cast<float>(randomFunc());
        for (const auto& item : items) {
            float p = static_cast<float>(probFunc(item));
            if (x < p) {
                return item;
            }
            x -= p;
        }
        return fallbackFunc(items);
    }

    /// Falls back to the last element, or nothing for an empty sequence.
    template <std::ranges::forward_range R, typename ProbFunc, typename RandomFunc>
    static std::optional<std::ranges::range_value_t<R>> Choose(const R& items, ProbFunc probFunc,
                                                               RandomFunc randomFunc) {
        return Choose(items, probFunc, randomFunc, [](const R& all) -> std::optional<std::ranges::range_value_t<R>> {
            std::optional<std::ranges::range_value_t<R>> last;
            for (const auto& item : all) {
                last = item;
            }
            return last;
        });
    }
};

} // namespace Source::Tools
