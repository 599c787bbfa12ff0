#!/usr/bin/env bash
# Refuses includes that reach up a layer, and SDL, Box2D or the sound libraries outside their folders.
set -euo pipefail
cd "$(dirname "$0")/.."

fail=0
check() { # folder, forbidden include prefixes...
    local dir=$1; shift
    [ -d "$dir" ] || return 0
    for prefix in "$@"; do
        if grep -rnE "#include *[<\"]$prefix" "$dir" --include='*.h' --include='*.cpp'; then
            echo "error: $dir includes $prefix, a layer above it" >&2
            fail=1
        fi
    done
}
check Engine Ovreline/ Source/ Content/
check Ovreline Source/ Content/
check Source Content/

# Inside Source/ the game's folders stack: Tools < Data < Saves < Aircrafts (its cockpit, Instruments, on top) <
# Environment, Map < Flight < System < Ui (which reads the game through System/IUiGame.h), with Combat under
# Aircrafts. Each rule names a folder, what it may not include, and why.
stacked() { # rule, folder, folder left out of it (or -), forbidden include prefixes...
    local rule=$1 dir=$2 skip=$3; shift 3
    [ -d "$dir" ] || return 0
    local prefix hits
    for prefix in "$@"; do
        hits=$(grep -rnoE "#include *[<\"]$prefix[^>\"]*" "$dir" --include='*.h' --include='*.cpp' \
            | { if [ "$skip" = - ]; then cat; else grep -v "^$skip/" || true; fi } || true)
        if [ -n "$hits" ]; then
            while IFS= read -r hit; do
                local file=${hit%%:*} included=${hit#*#include }
                included=${included#*[\"<]}
                echo "error: $rule: $file includes $included" >&2
            done <<<"$hits"
            fail=1
        fi
    done
}
stacked "the flight model names no screen" Source/Aircrafts Source/Aircrafts/Instruments Source/Ui/
stacked "the aircraft asks no game mode for its flight" Source/Aircrafts - Source/System/ Source/Flight/
stacked "game modes open screens by template name" Source/System - Source/Ui/
stacked "the environment asks no game mode" Source/Environment - Source/System/ Source/Flight/ Source/Ui/
stacked "the map asks no game mode" Source/Map - Source/System/ Source/Flight/ Source/Ui/
stacked "a running flight knows no mode and no screen" Source/Flight - Source/System/ Source/Ui/
stacked "the save knows no game data" Source/Saves - Source/Data/
stacked "screens read the game through its interface" Source/Ui - Source/System/BaseGameMode.h
stacked "combat objects know no aircraft, flight, mode or screen" Source/Combat - Source/Aircrafts/ Source/Environment/ \
    Source/Map/ Source/Flight/ Source/System/ Source/Ui/

confined() { # include pattern, the folders allowed it, what it is
    local hits
    hits=$(grep -rnlE "#include *[<\"]($1)" Engine Ovreline Source Content App --include='*.h' --include='*.cpp' \
        | grep -vE "^($2)/" || true)
    if [ -n "$hits" ]; then
        echo "error: $3 included outside $2:" >&2
        echo "$hits" >&2
        fail=1
    fi
}
confined 'box2d/|SDL' 'Engine/Physics|Engine/Platform/Sdl' "SDL or Box2D"
confined 'AL/|sndfile' 'Engine/Platform/OpenAl|Engine/Audio' "the mixing library or the sound decoder"
exit $fail
