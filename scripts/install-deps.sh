#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang-16 libclang-rt-16-dev pkg-config clang-format
    libgtest-dev libgmock-dev libbenchmark-dev
    libbox2d-dev libpolyclipping-dev nlohmann-json3-dev libfmt-dev libcli11-dev libbackward-cpp-dev libdw-dev libutf8proc-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev libopenal-dev libsndfile1-dev fonts-dejavu-core
    libfribidi-dev fonts-noto-core fonts-symbola
)
if [ "${1:-}" = "--with-xvfb" ]; then
    packages+=(xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
