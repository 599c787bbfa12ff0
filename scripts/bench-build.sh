# Sourced by the bench scripts: the packages, an optimised build (JOBS parallel jobs, 4 unless set) and a scratch
# folder removed on exit, in $scratch; and readers of what /usr/bin/time -v wrote.
bash scripts/install-deps.sh --with-xvfb
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
fi
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-4}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The seconds /usr/bin/time -v measured, and its peak in MB.
wall_of() { sed -n 's/.*Elapsed (wall clock) time[^:]*: *//p' "$1" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }'; }
peak_of() { sed -n 's/.*Maximum resident set size (kbytes): *//p' "$1" | awk '{ printf "%.1f", $1 / 1024 }'; }
