#!/usr/bin/env bash
# The economy road's costs in one run, each beside its budget, from the planted save of its test: the road headless
# (simulated seconds per wall second and peak memory, at most 40 MB) and in a window under a virtual display (peak
# memory at most 120 MB); the window's frame times in the shop while its list is dragged and during a crate opening
# (60 fps at the median: at most 16.7 ms); and the main menu's reload, as the hub travel does it, beyond the minimum
# loading time (at most 100 ms).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/bench-build.sh
fixed="--seed 7 --clock 2026-03-02T10:01"
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

# A data folder holding the planted save, the ads ending at once.
plant() {
    mkdir -p "$1"
    cp tests/Game/Fixtures/economy-start.save "$1/vorn_save.save"
    echo '{"adLoadSeconds": 0, "adWatchSeconds": 0}' >"$1/standins.json"
}

echo "== the economy road, headless (peak memory budget <= 40 MB)"
plant "$scratch/headless"
# shellcheck disable=SC2086 # the fixed options are words
/usr/bin/time -v -o "$scratch/headless-time.txt" build/release/skyvora --headless --data-dir "$scratch/headless" \
    --input scripts/demo-economy.txt --frames 200000 $fixed >"$scratch/headless.log" 2>&1
frames=$(sed -n 's/.*ran \([0-9]*\) frames.*/\1/p' "$scratch/headless.log" | tail -1)
awk -v f="$frames" -v w="$(wall_of "$scratch/headless-time.txt")" -v p="$(peak_of "$scratch/headless-time.txt")" 'BEGIN {
    printf "frames %d, %.1f simulated s in %.2f wall s: %.0f sim_s_per_s, peak %.1f MB\n", f, f / 60, w, (f / 60) / w, p }'
grep -E "\[(warning|error)\]" "$scratch/headless.log" |
    grep -v -e "no screenshot written" -e "Found a null ref for a scheduled late begin play" ||
    echo "no warnings or errors beyond the framework's own"

echo "== the economy road in a window, under a virtual display (peak memory budget <= 120 MB)"
plant "$scratch/window"
# Timed inside the virtual display, so that the peak is the game's own and not the display server's.
# shellcheck disable=SC2086
xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -v -o "$scratch/window-time.txt" \
    build/release/skyvora --data-dir "$scratch/window" --input scripts/demo-economy.txt --frames 200000 $fixed \
    >"$scratch/window.log" 2>&1 || true
grep -E "drew [0-9]+ frames on|ran [0-9]+ frames" "$scratch/window.log" || echo "no frame figures logged"
echo "peak memory $(peak_of "$scratch/window-time.txt") MB"

# The shop opened on its crates, its list dragged down and up again and again; then a free crate opened card by card.
list="MainMenuManager/ShopState/ShopScroll"
{
    echo "0 wait MainMenuManager/Footer/ShopButton"
    echo "10 click MainMenuManager/Footer/ShopButton"
    echo "11 wait MainMenuManager/ShopState/CloseButton"
    frame=60
    for _ in $(seq 1 12); do
        echo "$frame press $list 0.5 0.8"
        for step in $(seq 1 20); do echo "$((frame + step)) move $list 0.5 $(awk -v s="$step" 'BEGIN { printf "%.2f", 0.8 - s * 0.03 }')"; done
        echo "$((frame + 21)) release"
        echo "$((frame + 30)) press $list 0.5 0.2"
        for step in $(seq 1 20); do echo "$((frame + 30 + step)) move $list 0.5 $(awk -v s="$step" 'BEGIN { printf "%.2f", 0.2 + s * 0.03 }')"; done
        echo "$((frame + 51)) release"
        frame=$((frame + 60))
    done
    echo "$frame quit"
} >"$scratch/scroll.txt"
{
    echo "0 wait MainMenuManager/Footer/ShopButton"
    echo "10 click MainMenuManager/Footer/ShopButton"
    echo "11 wait MainMenuManager/ShopState/CloseButton"
    echo "20 click MainMenuManager/ShopState/Tab:Crates"
    echo "80 click MainMenuManager/ShopState/Segment:Crates/Crate:1/FreeAdButton"
    echo "81 wait MainMenuManager/ShopCrateDrawManager/CardTappedButton"
    for tap in $(seq 0 5); do echo "$((140 + 60 * tap)) click MainMenuManager/ShopCrateDrawManager/CardTappedButton"; done
    echo "500 quit"
} >"$scratch/crate.txt"
for run in scroll crate; do
    echo "== the shop in a window, $run (60 fps: median at most 16.7 ms)"
    plant "$scratch/$run"
    # shellcheck disable=SC2086
    xvfb-run -a -s "-screen 0 1280x720x24" build/release/skyvora --data-dir "$scratch/$run" \
        --input "$scratch/$run.txt" --frames 20000 $fixed >"$scratch/$run.log" 2>&1 || true
    grep -E "drew [0-9]+ frames on" "$scratch/$run.log" || echo "no frame figures logged"
    grep -E "\[error\]" "$scratch/$run.log" || true
done

echo "== the main menu's reload (budget <= 100 ms)"
build/release/skyvora_bench --benchmark_filter='^BM_MainMenuSceneLoad' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true
