#!/usr/bin/env bash
# Installs what is missing, builds the fuzz targets (build-fuzz/, clang, ASan and UBSan)
# and runs each for SECONDS (default 60) on a temporary copy of its corpus, so the
# committed corpus does not grow. Prints one line per target and exits nonzero when
# any target crashed, leaked or timed out; the inputs that did are kept in
# build-fuzz/findings/TARGET/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
shift || true

scripts/setup.sh fuzz >/dev/null

# shellcheck source=scripts/fuzz_targets.sh
. scripts/fuzz_targets.sh
mapfile -t targets < <(fuzz_target_names "$@")

work=$(fuzz_make_work_dir)
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work"

printf '%-10s %10s %8s %8s %8s %9s\n' target runs cov ft crashes timeouts
failed=0
for name in "${targets[@]}"; do
    corpus="$work/corpus-$name"
    findings="$work/findings-$name"
    mkdir -p "$corpus" "$findings"
    if [ -d "$root/fuzz/corpus/$name" ]; then cp -r "$root/fuzz/corpus/$name/." "$corpus/"; fi
    log="$work/$name.log"
    status=0
    fuzz_command "$root" "$name" "$findings" -max_total_time="$seconds" "$corpus"
    ASAN_OPTIONS="$ASAN_OPTIONS$(fuzz_target_asan_options "$name")" "${fuzz_cmd[@]}" >"$log" 2>&1 || status=$?
    read -r runs cov ft < <(fuzz_log_figures "$log")
    crashes=$(find "$findings" -name 'crash-*' -o -name 'leak-*' -o -name 'oom-*' | wc -l)
    timeouts=$(find "$findings" -name 'timeout-*' | wc -l)
    printf '%-10s %10s %8s %8s %8s %9s\n' "$name" "$runs" "$cov" "$ft" "$crashes" "$timeouts"
    # A target that ended without its closing figures stopped early, whatever its status.
    if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ] || [ "$timeouts" -ne 0 ] || [ "$runs" = "?" ]; then
        failed=1
        keep="$root/build-fuzz/findings/$name"
        mkdir -p "$keep"
        cp -r "$findings/." "$keep/"
        cp "$log" "$keep/fuzz.log"
        echo "fuzz: $name failed (status $status); inputs and log in $keep" >&2
        grep -E 'ERROR|SUMMARY|runtime error' "$log" | head -5 >&2 || true
    fi
done
exit "$failed"
