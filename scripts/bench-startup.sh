#!/usr/bin/env bash
# How long the game takes to start: the wall time of `skyvora --headless --frames 1`, median (and range) of
# RUNS runs (default 20), beside that of a process that does nothing (what starting any process costs here), and
# the number of shared objects such a run loads. SKYVORA names the executable (default the release build, built
# first when missing).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${RUNS:-20}
game=${SKYVORA:-build/release/skyvora}
if [ -z "${SKYVORA:-}" ] && [ ! -x "$game" ]; then
    if command -v ccache >/dev/null; then
        export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
    fi
    cmake --preset release >/dev/null
    cmake --build --preset release -j "${JOBS:-4}" --target skyvora
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$game" --headless --frames 1 --data-dir "$scratch/data" >"$scratch/first.log" 2>&1 ||
    { cat "$scratch/first.log"; exit 1; }
time_runs() { # label, command...; prints the label and the microseconds of each run
    local label=$1
    shift
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        echo "$label $(((end - start) / 1000))"
    done
}
{
    time_runs game "$game" --headless --frames 1 --data-dir "$scratch/data"
    time_runs nothing /bin/true
} >"$scratch/times.txt"
loaded=$(LD_DEBUG=files "$game" --headless --frames 1 --data-dir "$scratch/data" 2>&1 >/dev/null |
    grep -c 'calling init:' || true)
summary() { # label, what to call it
    grep "^$1 " "$scratch/times.txt" | cut -d' ' -f2 | sort -n | awk -v what="$2" '{ t[NR] = $1 } END {
        median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
        printf "%s: median %.1f ms wall (min %.1f, max %.1f) over %d runs\n", what, median / 1000, t[1] / 1000,
            t[NR] / 1000, NR }'
}
summary game "skyvora --headless --frames 1"
summary nothing "reference, a process that does nothing (/bin/true)"
echo "shared objects initialised in the game's run: $loaded"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
