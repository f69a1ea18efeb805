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

if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for source in fuzz/*_fuzz.cpp; do
        name=$(basename "$source" _fuzz.cpp)
        targets+=("$name")
    done
fi

# The targets write a file or two for every input, and the settings store syncs each
# write to the disk: a folder in memory keeps that from setting the pace (twelve times
# faster for the settings target here).
base=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
work=$(mktemp -d "$base/quorle-fuzz-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# Options of single targets: the article's inputs are kept short, and the targets whose
# code reports bad files on standard error have it closed (crash reports still show).
target_options() {
    case "$1" in
        article) echo "-max_len=2048" ;;
        script|settings) echo "-close_fd_mask=2" ;;
        *) echo "" ;;
    esac
}

# Sanitizer options of single targets. libopenmpt allocates often while it probes and
# loads a module, and recording each allocation's stack took a fifth of the music
# target's time; a report it finds is replayed by the test suite with full stacks.
target_asan_options() {
    case "$1" in
        music) echo ":malloc_context_size=0" ;;
        *) echo "" ;;
    esac
}

# The dictionary of the format a target reads, if it has one.
dictionary() {
    case "$1" in
        parse|article|export|search|history) echo pml.dict ;;
        skin) echo skin.dict ;;
        script) echo script.dict ;;
        settings) echo registry.dict ;;
        archive) echo archive.dict ;;
        music) echo music.dict ;;
        *) echo "" ;;
    esac
}

printf '%-10s %10s %8s %8s %8s %9s\n' target runs cov ft crashes timeouts
failed=0
for name in "${targets[@]}"; do
    program="$root/build-fuzz/fuzz_$name"
    corpus="$work/corpus-$name"
    findings="$work/findings-$name"
    mkdir -p "$corpus" "$findings"
    if [ -d "$root/fuzz/corpus/$name" ]; then cp -r "$root/fuzz/corpus/$name/." "$corpus/"; fi
    dict=()
    if [ -n "$(dictionary "$name")" ]; then dict=("-dict=$root/fuzz/$(dictionary "$name")"); fi
    log="$work/$name.log"
    status=0
    # shellcheck disable=SC2046
    ASAN_OPTIONS="$ASAN_OPTIONS$(target_asan_options "$name")" "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" "${dict[@]}" $(target_options "$name") "$corpus" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    # A target that stopped on its first input prints no coverage line: '?' is shown.
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
    crashes=$(find "$findings" -name 'crash-*' -o -name 'leak-*' -o -name 'oom-*' | wc -l)
    timeouts=$(find "$findings" -name 'timeout-*' | wc -l)
    printf '%-10s %10s %8s %8s %8s %9s\n' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$crashes" "$timeouts"
    if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ] || [ "$timeouts" -ne 0 ]; then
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
