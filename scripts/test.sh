#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer configuration and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh asan
# The Debian package, from a release build of its own in build-deb/; the test named
# "package" checks it and its installed files.
scripts/package.sh
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --test-dir build-asan --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
# The web version in headless Chromium: the end-to-end scripts give the same shots as
# the desktop viewer's. Where chromium cannot be installed this fails; QUORLE_SKIP_WEB=1
# leaves it out, saying so.
scripts/web.sh test
# Every fuzz target builds and runs for a few seconds on its seed corpus
# (scripts/fuzz.sh SECONDS runs them longer).
scripts/fuzz.sh "${QUORLE_FUZZ_SECONDS:-10}"
