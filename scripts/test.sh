#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer configuration and runs every test,
# or with --quick only the unit and end-to-end tests. Every part is a ctest test with
# a label: unit, e2e, package, web (the browser test) and fuzz (the fuzz targets'
# short runs), so `ctest --test-dir build-asan -L LABEL` runs one part on its own.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    cat <<'EOF'
Usage: scripts/test.sh [--quick]
Installs what is missing, builds the sanitizer configuration in build-asan/ and runs
the tests through ctest.

  (no option)  every test: the unit and end-to-end tests, the Debian package (a
               release build in build-deb/), the browser test (scripts/web.sh test;
               QUORLE_SKIP_WEB=1 leaves it out) and every fuzz target for
               QUORLE_FUZZ_SECONDS (default 10) seconds
  --quick      only the unit and end-to-end tests of the desktop build
  --help       show this text

One part alone: ctest --test-dir build-asan -L unit|e2e|package|web|fuzz
(the whole output of the last run is in build-asan/Testing/Temporary/LastTest.log).
EOF
}

quick=0
if [ $# -gt 1 ]; then
    echo "test: one option at most" >&2
    usage >&2
    exit 2
fi
case "${1:-}" in
    "") ;;
    --quick) quick=1 ;;
    -h|--help) usage; exit 0 ;;
    *)
        echo "test: unknown option '$1'" >&2
        usage >&2
        exit 2
        ;;
esac

scripts/setup.sh asan
labels=()
if [ "$quick" = 1 ]; then
    labels=(-L '^(unit|e2e)$')
else
    # The Debian package, from a release build of its own in build-deb/; the test named
    # "package" checks it and its installed files.
    scripts/package.sh
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The full run includes the web version in headless Chromium (the end-to-end scripts
# give the same shots as the desktop viewer's; where chromium cannot be installed this
# fails, and QUORLE_SKIP_WEB=1 leaves it out, counted as skipped) and every fuzz target
# for a few seconds on its seed corpus (scripts/fuzz.sh SECONDS runs them longer).
# Both run alone, after or between the others.
ctest --test-dir build-asan --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "${labels[@]}"
