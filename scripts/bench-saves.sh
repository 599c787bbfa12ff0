#!/usr/bin/env bash
# The save's costs in one run, each beside its reference: NBT read and write in MB/s on the late-game and the
# new-game save (goals: read >= 800 MB/s and write >= 1500 MB/s on the late-game save; before: 267 and 950 MB/s),
# and the save system's load and write of the late-game file. With SKYVORA_BENCH_SAVE naming a save file, that
# file's chunks are timed instead. Medians of five repetitions, CPU time.
set -euo pipefail
cd "$(dirname "$0")/.."

if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
fi
cmake --preset release -DSKY_BENCH=ON >/dev/null
cmake --build --preset release -j "${JOBS:-4}" --target skyvora_bench >/dev/null

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
build/release/skyvora_bench --benchmark_filter='^BM_Nbt(Read|Write)|^BM_SaveSystem' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | awk -F, '
    BEGIN {
        reference["BM_NbtReadLateGameSave"] = "goal >= 800 MB/s, before 267 MB/s"
        reference["BM_NbtWriteLateGameSave"] = "goal >= 1500 MB/s, before 950 MB/s"
        reference["BM_NbtReadNewGameSave"] = "before 141-175 MB/s"
        reference["BM_NbtWriteNewGameSave"] = "before 542-620 MB/s"
    }
    $1 ~ /_median"$/ {
        name = $1; gsub(/"|_median/, "", name)
        printf "%-34s %9.1f us %8.0f MB/s   (%s)\n", name, $4 / 1000, $6 / 1e6, \
            (name in reference) ? reference[name] : "no reference"
    }'
