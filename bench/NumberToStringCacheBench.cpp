#include "Engine/Core/Time.h"
#include "Source/Tools/NumberToStringCache.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

using Source::Tools::NumberToStringCache;

// What a cockpit pays per shown number once its texts are cached: a hash look-up, no allocation.
static void BM_NumberToStringCacheGetForHit(benchmark::State& state) {
    Engine::Time::Reset();
    for (int i = 0; i < 1000; ++i) {
        NumberToStringCache::GetFor(i);
    }
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberToStringCache::GetFor(n));
        n = (n + 7) % 1000;
    }
}
BENCHMARK(BM_NumberToStringCacheGetForHit);

// A formatted hit scans the pairs in use; a scene shows a few dozen.
static void BM_NumberToStringCacheGetFormattedForHit(benchmark::State& state) {
    Engine::Time::Reset();
    const std::vector<std::string> formats{"{0} ft", "{0:00}%", "{0:00} <<", ">> {0:00}"};
    const auto pairs = static_cast<int>(state.range(0));
    for (int i = 0; i < pairs; ++i) {
        NumberToStringCache::GetFormattedFor(i, formats[static_cast<size_t>(i) % formats.size()]);
    }
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            NumberToStringCache::GetFormattedFor(n, formats[static_cast<size_t>(n) % formats.size()]));
        n = (n + 1) % pairs;
    }
}
BENCHMARK(BM_NumberToStringCacheGetFormattedForHit)->Arg(8)->Arg(64);
