#!/usr/bin/env bash
# scripts/check-floors.sh on small trees of sources made here: each case gives its
# files (PATH=INCLUDED,INCLUDED... one include per line), the status the checker must
# end with and a line its output must hold.
set -uo pipefail
cd "$(dirname "$0")/../.."
checker=$PWD/scripts/check-floors.sh

failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# check NAME STATUS EXPECTED FILE...: builds the tree, runs the checker on it and
# compares. Each FILE is "path=header,header" (an empty list makes a file without
# includes).
check() {
    local name=$1 want_status=$2 want=$3
    shift 3
    local tree=$work/$name/src spec path headers header
    mkdir -p "$tree"
    for spec in "$@"; do
        path=${spec%%=*}
        headers=${spec#*=}
        mkdir -p "$(dirname "$tree/$path")"
        : >"$tree/$path"
        echo "// $path" >>"$tree/$path"
        IFS=, read -ra list <<<"$headers"
        for header in ${list[@]+"${list[@]}"}; do
            echo "#include \"$header\"" >>"$tree/$path"
            # Every header named exists, so that the checker sees it as one of ours.
            if [[ $header == */* ]] && [ ! -e "$tree/$header" ]; then
                mkdir -p "$(dirname "$tree/$header")"
                echo "#pragma once" >"$tree/$header"
            fi
        done
    done
    local out status=0
    out=$("$checker" "$tree" 2>&1) || status=$?
    if [ "$status" != "$want_status" ]; then
        echo "FAIL: $name: status $status, expected $want_status" >&2
        echo "$out" | sed 's/^/    /' >&2
        failures=$((failures + 1))
    elif ! grep -qF -- "$want" <<<"$out"; then
        echo "FAIL: $name: the output lacks: $want" >&2
        echo "$out" | sed 's/^/    /' >&2
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

ok="every include keeps to the floors"
check downward 0 "$ok" \
    "app/main.cpp=viewer/viewer.h,shell/loop.h" "viewer/viewer.cpp=layout/layout.h,base/log.h" \
    "vdisk/vdisk.cpp=vdisk/vdisk.h,base/memory.h,platform/window.h"
check same_folder_beside_the_file 0 "$ok" "markup/parse.cpp=pml_internal.h" "markup/pml_internal.h="
check same_floor_one_way 0 "$ok" "search/run.cpp=lint/lint.h,export/export.h"
check backend_on_neutral_headers 0 "$ok" \
    "platform/desktop/window_sdl.cpp=platform/window.h,base/log.h,platform/desktop/sdl_keys.h"
check upward 1 '/src/markup/list.cpp:3: includes "layout/layout.h": upward (floor 2 markup -> floor 5 layout)' \
    "markup/list.cpp=base/memory.h,layout/layout.h"
check upward_from_the_base 1 'includes "display/display.h": upward (floor 0 base -> floor 1 display)' \
    "base/log.cpp=base/log.h,display/display.h"
check neutral_header_upward 1 'includes "shell/config_dialog.h": upward (floor 0 platform -> floor 8 shell)' \
    "platform/dialog.h=shell/config_dialog.h"
check circle_on_one_floor 1 "folders that include each other: lint <-> search" \
    "search/run.cpp=lint/lint.h" "lint/check.cpp=search/search.h"
check circle_listed_both_ways 1 '/src/lint/check.cpp:2: "search/search.h" (circle)' \
    "search/run.cpp=lint/lint.h" "lint/check.cpp=search/search.h"
check backend_reaching_the_viewer 1 \
    'includes "viewer/navigation.h": a backend includes only the base and the neutral platform headers (backend platform/web -> floor 6 viewer)' \
    "platform/web/leave_web.cpp=platform/window.h,viewer/navigation.h"
check backend_header_outside_it 1 \
    "includes \"platform/desktop/sdl_keys.h\": a backend's headers are its own (floor 1 display -> backend platform/desktop)" \
    "display/present.cpp=platform/desktop/sdl_keys.h"
check folder_without_a_floor 1 "/src/gadgets: a folder of sources without a floor" "gadgets/thing.cpp=base/log.h"
check count_per_pair 1 "     2  viewer -> shell" "viewer/a.cpp=shell/app.h" "viewer/b.cpp=shell/app.h,base/log.h"

if [ "$failures" -ne 0 ]; then
    echo "$failures cases failed" >&2
    exit 1
fi
