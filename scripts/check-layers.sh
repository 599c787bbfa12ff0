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
