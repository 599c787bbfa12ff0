# Sourced by the bench scripts: the packages, an optimised build (JOBS parallel jobs, 4 unless set) and a scratch
# folder removed on exit, in $scratch.
bash scripts/install-deps.sh --with-xvfb
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
fi
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-4}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
