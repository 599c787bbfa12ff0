#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then
# every test once more in an optimised build, the layering checks and short fuzzing runs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/check-layers.sh
bash scripts/check-format.sh

jobs=${JOBS:-$(nproc)}
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
fi
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan --output-on-failure -j "$jobs"

# The suites once more, optimised: optimised code exposes faults (and compiler warnings) the debug build hides.
cmake --preset release-tests >/dev/null
cmake --build --preset release-tests -j "$jobs"
ctest --test-dir build/release-tests --output-on-failure -j "$jobs"

# Fuzzers: a short, bounded run of each from its corpus.
if ls fuzz/*.cpp >/dev/null 2>&1; then
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$jobs"
    for source in fuzz/*.cpp; do
        target=$(basename "$source" .cpp)
        corpus=fuzz/corpus/$target
        scratch=build/fuzz/corpus-$target
        mkdir -p "$scratch"
        echo "fuzzing $target"
        ASAN_OPTIONS=detect_leaks=1 build/fuzz/$target -max_total_time="${FUZZ_SECONDS:-20}" -rss_limit_mb=2048 \
            -artifact_prefix=build/fuzz/$target- \
            -print_final_stats=0 "$scratch" $( [ -d "$corpus" ] && echo "$corpus" ) 2>build/fuzz/$target.log \
            || { tail -50 build/fuzz/$target.log; exit 1; }
    done
fi
echo "all tests passed"
