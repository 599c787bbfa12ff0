#!/usr/bin/env bash
# The roads' costs in one run, each beside its budget. The demo road and every flight mode's script, headless
# (simulated seconds per wall second, at least 200, and peak memory), the flight frames without drawing (at most
# 0.33 ms) and the flight scenes' loads on the longest route (at most 100 ms), then each script in a window under a
# virtual display (60 fps in flight: frames drawn, median and 99th-percentile frame time, drawing median, peak
# memory at most 120 MB).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --with-xvfb
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
fi
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The tests' seed and clock, so each road flies the flight its test checks.
fixed="--seed 7 --clock 2026-06-01T10:00"
# name, script, what it is started with
roads=(
    "road|scripts/demo-road.txt|"
    "free-flight|scripts/demo-free-flight.txt|"
    "shooter|scripts/demo-shooter.txt|"
    "test-flight|scripts/demo-test-flight.txt|--scene TestTicketFlight"
    "tutorial|scripts/demo-tutorial.txt|--scene Tutorial"
    "landing-challenge|scripts/demo-landing-challenge.txt|--scene LandingChallenge"
    "weather|scripts/demo-weather.txt|--scene TransporterGameMode --route zakynthos-kefalonia --weather Thunderstorm --time-of-day Night"
)

# The seconds /usr/bin/time -v measured, and its peak in MB.
wall_of() { sed -n 's/.*Elapsed (wall clock) time[^:]*: *//p' "$1" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }'; }
peak_of() { sed -n 's/.*Maximum resident set size (kbytes): *//p' "$1" | awk '{ printf "%.1f", $1 / 1024 }'; }

for road in "${roads[@]}"; do
    IFS='|' read -r name script start <<<"$road"
    echo "== $name, headless"
    # shellcheck disable=SC2086 # the start options are words
    /usr/bin/time -v -o "$scratch/$name-time.txt" build/release/skyvora --headless --data-dir "$scratch/$name-headless" \
        --input "$script" --frames 200000 $fixed $start >"$scratch/$name-headless.log" 2>&1
    frames=$(sed -n 's/.*ran \([0-9]*\) frames.*/\1/p' "$scratch/$name-headless.log" | tail -1)
    awk -v f="$frames" -v w="$(wall_of "$scratch/$name-time.txt")" -v p="$(peak_of "$scratch/$name-time.txt")" 'BEGIN {
        printf "frames %d, %.1f simulated s in %.2f wall s: %.0f sim_s_per_s (budget >= 200), peak %.1f MB\n",
               f, f / 60, w, (f / 60) / w, p }'
    grep -E "\[(warning|error)\]" "$scratch/$name-headless.log" |
        grep -v -e "no screenshot written" -e "Found a null ref for a scheduled late begin play" ||
        echo "no warnings or errors beyond the framework's own"
done

echo "== flight frames (budget <= 0.33 ms) and the longest route's loads (budget <= 100 ms)"
build/release/skyvora_bench --benchmark_filter='^BM_FlightFrame$|^BM_FlightFrameThunderstorm$|^BM_FlightFrame/|^BM_FlightSceneLoad' \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

for road in "${roads[@]}"; do
    IFS='|' read -r name script start <<<"$road"
    echo "== $name in a window, under a virtual display (peak memory budget <= 120 MB)"
    # shellcheck disable=SC2086
    /usr/bin/time -v -o "$scratch/$name-window-time.txt" xvfb-run -a -s "-screen 0 1280x720x24" \
        build/release/skyvora --data-dir "$scratch/$name-window" --input "$script" --frames 200000 $fixed $start \
        >"$scratch/$name-window.log" 2>&1 || true
    grep -E "drew [0-9]+ frames|ran [0-9]+ frames" "$scratch/$name-window.log" || echo "no frame figures logged"
    echo "peak memory $(peak_of "$scratch/$name-window-time.txt") MB (the largest process: the game or the virtual display)"
done
