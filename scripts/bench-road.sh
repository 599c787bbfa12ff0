#!/usr/bin/env bash
# The road's costs in one run, each beside its budget: the whole demo road headless (simulated seconds per wall
# second, at least 200, and its peak memory, at most 150 MB), a flight-scene frame without drawing (at most
# 0.33 ms), the flight scene's load on the longest route (at most 100 ms), and the demo road in a window under a
# virtual display (60 fps in flight: frames drawn, median and 99th-percentile frame time).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --with-xvfb
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
fi
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

road=scripts/demo-road.txt
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== the demo road, headless"
/usr/bin/time -v -o "$scratch/time.txt" build/release/skyvora --headless --data-dir "$scratch/headless" \
    --input "$road" --frames 200000 >"$scratch/headless.log" 2>&1
frames=$(sed -n 's/.*ran \([0-9]*\) frames.*/\1/p' "$scratch/headless.log" | tail -1)
wall=$(sed -n 's/.*Elapsed (wall clock) time[^:]*: *//p' "$scratch/time.txt" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
peak=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$scratch/time.txt")
awk -v f="$frames" -v w="$wall" -v p="$peak" 'BEGIN {
    printf "frames %d, %.1f simulated s in %.2f wall s: %.0f sim_s_per_s (budget >= 200)\n", f, f / 60, w, (f / 60) / w
    printf "peak memory %.1f MB (budget <= 150)\n", p / 1024 }'
grep -E "\[(warning|error)\]" "$scratch/headless.log" | grep -v "no screenshot written" || echo "no warnings or errors in the run"

echo "== a flight frame and the longest route's load"
build/release/skyvora_bench --benchmark_filter='^BM_FlightFrame$|^BM_FlightSceneLoad' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true

echo "== the demo road in a window, under a virtual display"
xvfb-run -a -s "-screen 0 1280x720x24" build/release/skyvora --data-dir "$scratch/window" --input "$road" \
    --frames 200000 >"$scratch/window.log" 2>&1 || true
grep -E "drew [0-9]+ frames|ran [0-9]+ frames" "$scratch/window.log"
