#!/usr/bin/env bash
# The roads' costs in one run, each beside its budget. The demo road and every flight mode's script, headless
# (simulated seconds per wall second in flight, at least 200, and peak memory), the flight frames without drawing
# (at most 0.33 ms), the shooter's whole flight with the gun held (at least 200) and the flight scenes' loads on the
# longest route (at most 100 ms), then each script in a window under a virtual display (60 fps in flight: frames
# drawn, median and 99th-percentile frame time, drawing median, peak memory at most 120 MB).
# JOBS sets the build's parallel jobs (4 unless told).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/bench-build.sh
load() { echo "load $(cut -d' ' -f1-3 /proc/loadavg)"; }
echo "machine: $(nproc) cores, $(load)"

# The tests' seed and clock, so each road flies the flight its test checks.
fixed="--seed 7 --clock 2026-06-01T10:00"
# name, script, what it is started with, the wait that shows the cockpit, the first wait after it once the flight is
# over (the stretch between the two is the flight)
roads=(
    "road|scripts/demo-road.txt||EngineKey/EngineControlButton|AirportUi/Canvas/Standby/Exit Button/Exit"
    "free-flight|scripts/demo-free-flight.txt||EngineKey/EngineControlButton|AirportUi/Canvas/Standby/Exit Button/Exit"
    "shooter|scripts/demo-shooter.txt||ShooterCockpitLandscape/BulletButton|InAppReviewer/ReviewDialog/Backdrop/LikeTheGame/CloseButton"
    "test-flight|scripts/demo-test-flight.txt|--scene TestTicketFlight|EngineKey/EngineControlButton|AirportUi/Canvas/Standby/Exit Button/Exit"
    "tutorial|scripts/demo-tutorial.txt|--scene Tutorial|TutorialRunner/Canvas/EngineOnPanel|AirportUi/Canvas/Standby/Exit Button/Exit"
    "landing-challenge|scripts/demo-landing-challenge.txt|--scene LandingChallenge|EngineKey/EngineControlButton|AirportUi/Canvas/Standby/Exit Button/Exit"
    "weather|scripts/demo-weather.txt|--scene TransporterGameMode --route zakynthos-kefalonia --weather Thunderstorm --time-of-day Night|EngineKey/EngineControlButton|AirportUi/Canvas/Standby/Exit Button/Exit"
)

# Each log line behind the wall time it was written at (the log goes out unbuffered) and, given the process that
# started the game, the game's CPU seconds then (in clock ticks of 10 ms; a busy machine makes wall time unsteady).
stamp() { # [the starting process]
    local line cpu="-" game="" stat
    while IFS= read -r line; do
        if [ -n "${1:-}" ] && [ -z "$game" ]; then
            read -r game _ <"/proc/$1/task/$1/children" 2>/dev/null || true
        fi
        if [ -n "$game" ] && read -r -a stat <"/proc/$game/stat" 2>/dev/null; then
            cpu=$(((stat[13] + stat[14]) * 10))
        fi
        printf '%s %s %s\n' "$EPOCHREALTIME" "$cpu" "$line"
    done
}

# The flight's stretch of a stamped run: the frames from the wait that shows the cockpit to the first wait after it
# that ends the flight, and the wall seconds between the two. A wait holds the script for the frames it logs, so
# the frame a wait ends at is its line's frame plus every earlier wait's hold plus its own.
flight_of() { # script, stamped log, start wait, end wait
    awk -v from="$3" -v to="$4" '
        FNR == NR {
            if ($2 == "wait") { target = $0; sub(/^[0-9]+ wait /, "", target); sub(/ = .*/, "", target);
                                frames[++waits] = $1; targets[waits] = target }
            next
        }
        /input: waited [0-9]+ frames for / {
            ++done; held += $6; at = frames[done] + held
            if (start == "" && targets[done] == from) { start = at; started = $1; startCpu = $2 }
            else if (start != "" && end == "" && targets[done] == to) { end = at; ended = $1; endCpu = $2 }
        }
        END {
            if (end == "") { print "no flight stretch found"; exit }
            f = end - start; w = ended - started
            if (startCpu == "-") { printf "flight %d frames in %.1f wall s: mean frame %.2f ms\n", f, w, 1000 * w / f; exit }
            printf "flight %d frames, %.1f simulated s in %.3f wall s: %.0f sim_s_per_s, mean frame %.2f ms\n",
                   f, f / 60, w, (f / 60) / w, 1000 * w / f
            if (endCpu > startCpu) {
                c = (endCpu - startCpu) / 1000
                printf "flight by the game'"'"'s CPU time: %.2f s, %.0f sim_s_per_s (budget >= 200)\n", c, (f / 60) / c
            }
        }' "$1" "$2"
}

for road in "${roads[@]}"; do
    IFS='|' read -r name script start from to <<<"$road"
    echo "== $name, headless ($(load))"
    rm -f "$scratch/log"
    mkfifo "$scratch/log"
    # shellcheck disable=SC2086 # the start options are words
    /usr/bin/time -v -o "$scratch/$name-time.txt" build/release/skyvora --headless --data-dir "$scratch/$name-headless" \
        --input "$script" --frames 200000 $fixed $start >"$scratch/log" 2>&1 &
    stamp $! <"$scratch/log" >"$scratch/$name-headless.log"
    wait $!
    frames=$(sed -n 's/.*ran \([0-9]*\) frames.*/\1/p' "$scratch/$name-headless.log" | tail -1)
    awk -v f="$frames" -v w="$(wall_of "$scratch/$name-time.txt")" -v p="$(peak_of "$scratch/$name-time.txt")" 'BEGIN {
        printf "whole run %d frames, %.1f simulated s in %.2f wall s with start-up, menus and loads: %.0f sim_s_per_s, peak %.1f MB\n",
               f, f / 60, w, (f / 60) / w, p }'
    flight_of "$script" "$scratch/$name-headless.log" "$from" "$to"
    grep -E "\[(warning|error)\]" "$scratch/$name-headless.log" |
        grep -v -e "no screenshot written" -e "Found a null ref for a scheduled late begin play" ||
        echo "no warnings or errors beyond the framework's own"
done

echo "== flight frames (budget <= 0.33 ms), the shooter's whole flight with the gun held (budget >= 200 sim_s_per_s)"
echo "   and the longest route's loads (budget <= 100 ms) ($(load))"
build/release/skyvora_bench \
    --benchmark_filter='^BM_FlightFrame$|^BM_FlightFrameThunderstorm|^BM_FlightFrame/|^BM_ShooterFlight/|^BM_FlightSceneLoad' \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

for road in "${roads[@]}"; do
    IFS='|' read -r name script start from to <<<"$road"
    echo "== $name in a window, under a virtual display (peak memory budget <= 120 MB; $(load))"
    # Timed inside the virtual display, so that the peak is the game's own and not the display server's.
    # shellcheck disable=SC2086
    xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -v -o "$scratch/$name-window-time.txt" \
        build/release/skyvora --data-dir "$scratch/$name-window" --input "$script" --frames 200000 $fixed $start \
        2>&1 | stamp >"$scratch/$name-window.log" || true
    grep -E "drew [0-9]+ frames on|ran [0-9]+ frames" "$scratch/$name-window.log" | cut -d' ' -f3- ||
        echo "no frame figures logged"
    echo "(the frame figures above are the whole run's, menus included; the flight's own:)"
    flight_of "$script" "$scratch/$name-window.log" "$from" "$to"
    echo "peak memory $(peak_of "$scratch/$name-window-time.txt") MB"
done
