#!/usr/bin/env bash
# The week of play's costs in one run, each beside its budget: scripts/demo-week.txt headless from an empty data
# folder (simulated seconds per wall second, at least 200; peak memory, at most 40 MB), the main-menu frame with the
# season-pass screen's rows and the task board built (at most 0.33 ms), the main menu's load in a season beyond the
# minimum loading time (at most 100 ms), then the week in a window under a virtual display (peak memory at most
# 120 MB; frames, median and 99th-percentile frame time) and the menus alone in a window on the save the week left
# (60 fps: a median of at most 16.7 ms). JOBS sets the build's parallel jobs (4 unless set).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/bench-build.sh
export TZ=UTC
fixed="--seed 7 --clock 2026-01-12T09:00"
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

# An empty data folder whose ads end at once, as the week's test plays it, so each beat falls on the same frame.
fresh() {
    mkdir -p "$1"
    echo '{"adLoadSeconds": 0, "adWatchSeconds": 0}' >"$1/standins.json"
}
# A benchmark's median (its name up to any "/iterations:"): wall and CPU time, in ms.
median_of() {
    awk -v name="$1" 'function ms(t, unit) { return unit == "us" ? t / 1000 : unit == "ns" ? t / 1e6 : t }
        { n = $1; sub(/\/iterations:[0-9]+/, "", n) }
        n == name "_median" { printf "%.3f ms wall, %.3f ms CPU", ms($2, $3), ms($4, $5) }' "$2"
}

echo "== the week, headless (at least 200 simulated s per wall s; peak memory at most 40 MB)"
fresh "$scratch/headless"
# shellcheck disable=SC2086 # the fixed options are words
/usr/bin/time -v -o "$scratch/headless-time.txt" build/release/skyvora --headless --data-dir "$scratch/headless" \
    --input scripts/demo-week.txt --frames 200000 $fixed >"$scratch/headless.log" 2>&1
frames=$(sed -n 's/.*ran \([0-9]*\) frames.*/\1/p' "$scratch/headless.log" | tail -1)
# Simulated time is the frames run, each one headless step of 1/60 s; the clock's jumps to the next morning are not
# counted.
awk -v f="$frames" -v w="$(wall_of "$scratch/headless-time.txt")" -v p="$(peak_of "$scratch/headless-time.txt")" 'BEGIN {
    printf "frames %d, %.1f simulated s in %.2f wall s: %.0f sim_s_per_s (budget >= 200); peak %.1f MB (budget <= 40)\n",
           f, f / 60, w, (f / 60) / w, p }'
# The game's own CPU time: the whole run's frames, and those left when the scene loads are taken out.
costs=$(sed -n 's/.*CPU time: \(.*\) (main.cpp.*/\1/p' "$scratch/headless.log" | tail -1)
echo "CPU time: ${costs:-not logged}"
speeds=$(echo "$costs" | grep -o "[0-9]* simulated s per CPU s" | cut -d' ' -f1 | tr '\n' ' ')
# shellcheck disable=SC2086 # two numbers
printf "all frames %s sim_s_per_cpu_s (budget >= 200); without the scene loads %s sim_s_per_cpu_s (budget >= 200)\n" \
    $speeds
grep -q "input: quit" "$scratch/headless.log" || echo "the script did not reach its end"
grep -E "\[(warning|error)\]" "$scratch/headless.log" |
    grep -v -e "no screenshot written" -e "Found a null ref for a scheduled late begin play" \
        -e "Attempt to load a new ad while a request is already processing." ||
    echo "no warnings or errors beyond those the week's test allows"

echo "== the main-menu frame with the season pass and the task board, and the menu's load in a season"
build/release/skyvora_bench \
    --benchmark_filter='^BM_UiMainMenuFrameWithSeasonPassAndDailyTasks$|^BM_MainMenuSceneLoad/InASeason' \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true | tee "$scratch/bench.txt"
echo "menu frame median $(median_of BM_UiMainMenuFrameWithSeasonPassAndDailyTasks "$scratch/bench.txt") (budget <= 0.33 ms)"
echo "menu load in a season median $(median_of BM_MainMenuSceneLoad/InASeason "$scratch/bench.txt") (budget <= 100 ms)"

echo "== the week in a window, under a virtual display (peak memory at most 120 MB)"
fresh "$scratch/window"
# Timed inside the virtual display, so that the peak is the game's own and not the display server's.
# shellcheck disable=SC2086
xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -v -o "$scratch/window-time.txt" \
    build/release/skyvora --data-dir "$scratch/window" --input scripts/demo-week.txt --frames 200000 $fixed \
    >"$scratch/window.log" 2>&1 || true
grep -E "ran [0-9]+ frames|drew [0-9]+ frames on" "$scratch/window.log" || echo "no frame figures logged"
echo "peak memory $(peak_of "$scratch/window-time.txt") MB (budget <= 120)"

# The menus alone, on the save the week left: the season-pass screen, the shop and the task board in turn. The map
# is left at once, as its queue may open popups that this script does not close.
footer=MainMenuManager/Footer
{
    frame=0
    for _ in $(seq 1 10); do
        for button in SeasonPassButton ShopButton; do
            echo "$frame wait $footer/$button"
            echo "$((frame + 1)) click $footer/$button"
            frame=$((frame + 60))
        done
        echo "$frame wait $footer/DailyTaskButton"
        echo "$((frame + 1)) click $footer/DailyTaskButton"
        echo "$((frame + 2)) wait MainMenuManager/DailyTaskPanel/Panel/CloseButton"
        echo "$((frame + 60)) click MainMenuManager/DailyTaskPanel/Panel/CloseButton"
        frame=$((frame + 90))
    done
    echo "$frame quit"
} >"$scratch/menus.txt"
# On the evening of the week's last day, so that no new day's popups come first.
mornings=$(grep -c "console ClockNextMorning" scripts/demo-week.txt || true)
evening=$(date -u -d "2026-01-12 + $mornings days" +%Y-%m-%d)T20:00
echo "== the menus in a window, on the week's save at $evening (60 fps: median at most 16.7 ms)"
xvfb-run -a -s "-screen 0 1280x720x24" build/release/skyvora --data-dir "$scratch/window" \
    --input "$scratch/menus.txt" --frames 20000 --seed 7 --clock "$evening" >"$scratch/menus.log" 2>&1 || true
grep -E "drew [0-9]+ frames on" "$scratch/menus.log" || echo "no frame figures logged"
grep -E "\[error\]" "$scratch/menus.log" || true
