#!/usr/bin/env bash
# Installs what is missing, builds, and opens the viewer on the sample magazine.
# Arguments are passed to the viewer (for example --no-dialog).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
cmake --build build --target magazine >/dev/null
cd build/magazine
exec ../quorle "$@" quorle.res
