#!/usr/bin/env bash
# Long fuzz runs: runs each target, niced, until it has used CPU_MINUTES of processor
# time (read from /proc, so a busy machine lengthens the run instead of shortening
# it). Each target's corpus grows across runs in build-fuzz/long/TARGET/corpus; the
# inputs that crashed, leaked or timed out are kept beside it in findings/. One line
# per run is added to build-fuzz/long/runs.txt and printed.
#   scripts/fuzz-long.sh CPU_MINUTES [TARGET...]
#   scripts/fuzz-long.sh --merge [TARGET...]   adds to fuzz/corpus/TARGET the long
#                                              runs' inputs that reach new code
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

usage() {
    echo "usage: scripts/fuzz-long.sh CPU_MINUTES [TARGET...] | --merge [TARGET...]" >&2
    exit 2
}
[ $# -ge 1 ] || usage
mode=run
if [ "$1" = --merge ]; then
    mode=merge
elif ! [[ "$1" =~ ^[0-9]+$ ]] || [ "$1" -eq 0 ]; then
    usage
fi
minutes=$1
shift

scripts/setup.sh fuzz >/dev/null
# shellcheck source=scripts/fuzz_targets.sh
. scripts/fuzz_targets.sh
mapfile -t targets < <(fuzz_target_names "$@")
long="$root/build-fuzz/long"
work=$(fuzz_make_work_dir)
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work"

# Adds to the committed corpus what a long run found that it does not yet reach.
merge() {
    local name=$1 corpus="$long/$1/corpus"
    if [ ! -d "$corpus" ]; then
        echo "fuzz-long: $name has no long-run corpus to merge" >&2
        return
    fi
    mkdir -p "$root/fuzz/corpus/$name"
    local before after
    before=$(find "$root/fuzz/corpus/$name" -type f | wc -l)
    fuzz_command "$root" "$name" "$work" -merge=1 "$root/fuzz/corpus/$name" "$corpus"
    ASAN_OPTIONS="$ASAN_OPTIONS$(fuzz_target_asan_options "$name")" "${fuzz_cmd[@]}" >"$work/$name-merge.log" 2>&1
    after=$(find "$root/fuzz/corpus/$name" -type f | wc -l)
    echo "$name: $before inputs in fuzz/corpus/$name, $after after the merge"
}

# Runs one target until its CPU time reaches the limit, then interrupts it (libFuzzer
# prints its figures and ends cleanly on SIGINT).
run() {
    local name=$1 dir="$long/$1"
    mkdir -p "$dir/corpus" "$dir/findings"
    if [ -d "$root/fuzz/corpus/$name" ]; then cp -rn "$root/fuzz/corpus/$name/." "$dir/corpus/"; fi
    local tick limit used=0 start status=0
    tick=$(getconf CLK_TCK)
    limit=$((minutes * 60 * tick))
    start=$(date +%s)
    # The runs take what the machine leaves over, so an input can wait for the
    # processor for seconds: the wall-clock timeout is longer than fuzz.sh's, and a
    # timeout found here is replayed alone before it counts as a hang.
    fuzz_command "$root" "$name" "$dir/findings" -timeout=30 -max_total_time=$((minutes * 6000)) "$dir/corpus"
    ASAN_OPTIONS="$ASAN_OPTIONS$(fuzz_target_asan_options "$name")" nice -n 19 "${fuzz_cmd[@]}" \
        >"$dir/fuzz.log" 2>&1 &
    local pid=$!
    local stat
    while kill -0 "$pid" 2>/dev/null; do
        if read -r -a stat <"/proc/$pid/stat" 2>/dev/null; then
            # Fields 14 and 15: user and system time in clock ticks (the command name,
            # field 2, holds no blank here).
            used=$((stat[13] + stat[14]))
            if [ "$used" -ge "$limit" ]; then
                kill -INT "$pid"
                break
            fi
        fi
        sleep 5
    done
    wait "$pid" || status=$?
    local runs cov ft found
    read -r runs cov ft < <(fuzz_log_figures "$dir/fuzz.log")
    found=$(find "$dir/findings" -type f | wc -l)
    printf '%s %-9s cpu_min %6.1f wall_min %6.1f runs %10s cov %6s ft %7s corpus %6s findings %3s\n' \
        "$(date -u +%FT%TZ)" "$name" "$(awk -v u="$used" -v t="$tick" 'BEGIN { print u / t / 60 }')" \
        "$(awk -v s="$start" -v e="$(date +%s)" 'BEGIN { print (e - s) / 60 }')" \
        "$runs" "$cov" "$ft" "$(find "$dir/corpus/" -type f | wc -l)" "$found" | tee -a "$long/runs.txt"
    if [ "$found" -ne 0 ]; then echo "fuzz-long: $name found $found inputs; see $dir/findings and $dir/fuzz.log" >&2; fi
}

mkdir -p "$long"
for name in "${targets[@]}"; do
    if [ "$mode" = merge ]; then merge "$name"; else run "$name"; fi
done
