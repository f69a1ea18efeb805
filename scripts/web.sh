#!/usr/bin/env bash
# The viewer in a web browser. Builds build-web/ (index.html, quorle.js, quorle.wasm,
# the page's scripts, chiptune3 and the sample magazine quorle.res) with Debian's
# emscripten, installing what is missing as scripts/setup.sh does.
#   scripts/web.sh          build
#   scripts/web.sh serve    build, then serve build-web/ at http://127.0.0.1:8000/
#   scripts/web.sh dist DIR build, then write into DIR the files a static host serves
#                           as they are (relative addresses, no headers needed)
#   scripts/web.sh test     build, then play the end-to-end scripts in headless
#                           Chromium and compare every shot with the desktop viewer's
#                           (fails without Chromium; QUORLE_SKIP_WEB=1 skips it, saying so)
set -euo pipefail
cd "$(dirname "$0")/.."
command=${1:-build}

install_missing() {
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "web: these packages are missing: ${missing[*]} (run as root, or: sudo apt-get install ${missing[*]})" >&2
        return 1
    fi
    echo "web: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The browser test needs Chromium: without it the test fails, unless QUORLE_SKIP_WEB=1
# says that it is to be left out. Checked first, so neither answer waits for a build.
if [ "$command" = test ]; then
    if [ "${QUORLE_SKIP_WEB:-}" = 1 ]; then
        echo "web test: SKIPPED because QUORLE_SKIP_WEB=1: the viewer was not run in a browser" >&2
        exit 0
    fi
    if ! install_missing chromium || [ ! -x /usr/bin/chromium ]; then
        echo "web test: FAILED: chromium cannot be installed here, so the viewer cannot be run in a browser" \
            "(set QUORLE_SKIP_WEB=1 to leave this test out)" >&2
        exit 1
    fi
fi

install_missing emscripten node-acorn
# Node.js brings npm along where it comes from outside Debian.
command -v node >/dev/null || install_missing nodejs
command -v npm >/dev/null || install_missing npm
jobs=$(nproc 2>/dev/null || echo 2)

# The sample magazine (and, for the test, the desktop viewer and tool) from the release
# build in build/, configured as scripts/setup.sh release does; only these targets are built.
if [ ! -f build/CMakeCache.txt ] && ! cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null; then
    echo "web: the desktop build cannot be configured: run scripts/setup.sh release first" >&2
    exit 1
fi
desktop_targets=(magazine quorle_icons)
[ "$command" = test ] && desktop_targets+=(quorle quorle-tool)
cmake --build build -j "$jobs" --target "${desktop_targets[@]}"

# emscripten's JS optimizer needs acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j "$jobs"

# chiptune3, as the lock file pins it, beside the page.
mkdir -p build-web/npm
cp src/platform/web/package.json src/platform/web/package-lock.json build-web/npm/
(cd build-web/npm && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
mkdir -p build-web/chiptune3
cp build-web/npm/node_modules/chiptune3/*.js build-web/chiptune3/
cp build/magazine/quorle.res build-web/quorle.res
# The icons of the installed page and its favicon, from the desktop icon's sizes.
mkdir -p build-web/icons
for size in 32 48 128 256; do
    cp "build/icons/hicolor/${size}x${size}/apps/quorle.png" "build-web/icons/quorle-$size.png"
done
# The files of the page a host serves, and nothing else (no build or test files).
write_dist() {
    local dir=$1
    mkdir -p "$dir/chiptune3" "$dir/icons"
    cp build-web/index.html build-web/quorle.js build-web/quorle.wasm build-web/quorle.res build-web/*.css \
       build-web/quorle.webmanifest "$dir/"
    cp src/platform/web/page/*.js "$dir/"
    cp build-web/chiptune3/*.js "$dir/chiptune3/"
    cp build-web/icons/*.png "$dir/icons/"
}

echo "web: build-web/ is ready ($(du -ch build-web/index.html build-web/quorle.js build-web/quorle.wasm | tail -1 | cut -f1) of page and program)"

case "$command" in
    build) ;;
    serve)
        echo "web: open http://127.0.0.1:8000/ (Ctrl+C ends)"
        exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web
        ;;
    dist)
        [ -n "${2:-}" ] || { echo "web: dist needs a folder (scripts/web.sh dist DIR)" >&2; exit 2; }
        write_dist "$2"
        echo "web: $2 holds the page; serve it from any static host (see the README)"
        ;;
    test)
        # The test serves the deployable folder from a sub-path too.
        rm -rf build-web/dist && write_dist build-web/dist
        mkdir -p build-web/test-npm
        cp tests/web/package.json tests/web/package-lock.json build-web/test-npm/
        (cd build-web/test-npm && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
        exec node tests/web/web_test.cjs
        ;;
    *)
        echo "web: unknown command '$command' (build, serve, dist DIR or test)" >&2
        exit 2
        ;;
esac
