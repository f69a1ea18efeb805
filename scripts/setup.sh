#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then
# configures and builds one configuration. Safe to run again at any time.
#   scripts/setup.sh [release|asan|fuzz|packages]
# fuzz also installs clang and its libFuzzer runtime and builds the fuzz targets;
# packages only installs what is missing, and configures and builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev
          libjpeg62-turbo-dev libopenmpt-dev zlib1g-dev libdeflate-dev libfltk1.3-dev
          nlohmann-json3-dev libpng-dev libstb-dev libfreetype-dev fonts-dejavu-core
          xvfb xauth dpkg-dev man-db desktop-file-utils shared-mime-info)

config=${1:-release}
if [ "$config" = fuzz ]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: these packages are missing: ${missing[*]}" >&2
        echo "setup: run this script as root (or: sudo apt-get install ${missing[*]})" >&2
        exit 1
    fi
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
case "$config" in
    packages) ;;
    release)
        cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
        cmake --build build -j "$jobs"
        ;;
    asan)
        cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUORLE_SANITIZE=ON >/dev/null
        cmake --build build-asan -j "$jobs"
        ;;
    fuzz)
        CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLE_FUZZ=ON \
            -DQUORLE_BUILD_TESTS=OFF >/dev/null
        cmake --build build-fuzz -j "$jobs" --target fuzz_all
        ;;
    *)
        echo "setup: unknown configuration '$config' (release, asan, fuzz or packages)" >&2
        exit 2
        ;;
esac
