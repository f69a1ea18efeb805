#!/usr/bin/env bash
# Builds the release configuration in build-deb/ (install prefix /usr, without the
# tests and benchmarks) and makes the Debian package from it with CPack. Prints the
# package's path. Run scripts/setup.sh first on a new machine (dpkg-dev is needed).
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

for program in cmake cpack dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$program" >/dev/null; then
        echo "package: $program is missing: run scripts/setup.sh as root first" >&2
        exit 1
    fi
done

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DQUORLE_BUILD_TESTS=OFF -DQUORLE_BUILD_BENCH=OFF >/dev/null
cmake --build build-deb -j "$jobs" >build-deb/build.log 2>&1 || {
    tail -n 40 build-deb/build.log >&2
    echo "package: the release build failed (build-deb/build.log)" >&2
    exit 1
}
rm -rf build-deb/packages
cpack --config build-deb/CPackConfig.cmake -G DEB -B build-deb/packages >build-deb/cpack.log 2>&1 || {
    cat build-deb/cpack.log >&2
    echo "package: cpack failed" >&2
    exit 1
}
ls build-deb/packages/*.deb
