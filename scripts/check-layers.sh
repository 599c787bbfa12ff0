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

hits=$(grep -rnlE '#include *[<"](box2d/|SDL)' Engine Ovreline Source Content App --include='*.h' --include='*.cpp' \
    | grep -vE '^Engine/(Physics|Platform/Sdl)/' || true)
if [ -n "$hits" ]; then
    echo "error: SDL or Box2D included outside Engine/Platform/Sdl and Engine/Physics:" >&2
    echo "$hits" >&2
    fail=1
fi
hits=$(grep -rnlE '#include *[<"](AL/|sndfile)' Engine Ovreline Source Content App --include='*.h' --include='*.cpp' \
    | grep -vE '^Engine/(Platform/OpenAl|Audio)/' || true)
if [ -n "$hits" ]; then
    echo "error: the mixing library or the sound decoder included outside Engine/Platform/OpenAl and Engine/Audio:" >&2
    echo "$hits" >&2
    fail=1
fi
exit $fail
