#!/usr/bin/env bash
# Installs what is missing, builds the viewer and the sample magazine (nothing else:
# no tests, no benchmarks) in the release configuration in build/, and opens the
# viewer on the magazine, saying on the terminal what it is doing at each step.
# Arguments are passed to the viewer (for example --no-dialog).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

step() {
    echo "run: $*"
}

step "checking the packages the build needs (installing those missing)"
scripts/setup.sh packages
# The same configuration as scripts/setup.sh release, so either reuses the other's build.
step "configuring the release build in build/"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
step "building the viewer (build/quorle)"
cmake --build build -j "$jobs" --target quorle
step "building the sample magazine: its pictures, fonts, skins, covers and music, packed by quorle-tool (build/magazine/quorle.res)"
cmake --build build -j "$jobs" --target magazine
step "starting the viewer on build/magazine/quorle.res"
cd build/magazine
exec ../quorle "$@" quorle.res
