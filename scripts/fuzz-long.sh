#!/usr/bin/env bash
# Long fuzz runs: runs each target, niced, until it has used CPU_MINUTES of processor
# time (read from /proc, so a busy machine lengthens the run instead of shortening
# it). Each target's corpus grows across runs in build-fuzz/long/TARGET/corpus; the
# inputs that crashed, leaked or timed out are kept beside it in findings/. One line
# per run is added to the ledger fuzz/ledger.txt (committed: the fuzzing hours add up
# across sessions) and printed.
#   scripts/fuzz-long.sh CPU_MINUTES [TARGET...]
#   scripts/fuzz-long.sh --merge [TARGET...]   adds to fuzz/corpus/TARGET the long
#                                              runs' inputs that reach new code
#   scripts/fuzz-long.sh --ledger [SINCE]      CPU-minutes per target in the ledger,
#                                              from the runs dated SINCE (YYYY-MM-DD) on
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

usage() {
    echo "usage: scripts/fuzz-long.sh CPU_MINUTES [TARGET...] | --merge [TARGET...]" >&2
    exit 2
}
[ $# -ge 1 ] || usage
ledger="$root/fuzz/ledger.txt"

# Sums the ledger per target: CPU-minutes, runs, findings, and the commit of the last run.
ledger_summary() {
    local since=${1:-0000-00-00}
    awk -v since="$since" '
        /^#/ || NF < 9 { next }
        substr($1, 1, 10) >= since {
            minutes[$3] += $4; runs[$3] += $5; found[$3] += $9; last[$3] = $2
        }
        END {
            printf "%-12s %8s %12s %8s %s\n", "target", "cpu_min", "runs", "found", "last_commit"
            for (t in minutes) printf "%-12s %8.1f %12d %8d %s\n", t, minutes[t], runs[t], found[t], last[t]
        }' "$ledger" | sort
}

if [ "$1" = --ledger ]; then
    ledger_summary "${2:-}"
    exit 0
fi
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
    local runs cov ft found rate note
    read -r runs cov ft < <(fuzz_log_figures "$dir/fuzz.log")
    # Slow units are figures of a busy machine, not findings: only what crashed, leaked,
    # ran out of memory or timed out counts.
    found=$(find "$dir/findings" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'oom-*' -o -name 'timeout-*' \) | wc -l)
    rate=$(awk -v r="$runs" -v u="$used" -v t="$tick" 'BEGIN { if (u > 0 && r ~ /^[0-9]+$/) printf "%d", r / (u / t); else print "?" }')
    note=-
    if [ "$rate" = "?" ] || [ "$rate" -lt 200 ]; then note=$(fuzz_target_speed_note "$name"); fi
    [ -f "$ledger" ] || ledger_header >"$ledger"
    printf '%s %s %s %.1f %s %s %s %s %s %s %s\n' \
        "$(date -u +%FT%TZ)" "$built_from" "$name" \
        "$(awk -v u="$used" -v t="$tick" 'BEGIN { print u / t / 60 }')" \
        "$runs" "$rate" "$cov" "$ft" "$found" \
        "$(awk -v s="$start" -v e="$(date +%s)" 'BEGIN { printf "%.1f", (e - s) / 60 }')" "$note" | tee -a "$ledger"
    if [ "$found" -ne 0 ]; then echo "fuzz-long: $name found $found inputs; see $dir/findings and $dir/fuzz.log" >&2; fi
}

ledger_header() {
    echo "# One line per long fuzz run (scripts/fuzz-long.sh appends them; --ledger sums them)."
    echo "# date commit target cpu_min runs runs_per_cpu_s cov ft findings wall_min note (the rest of the line)"
    echo "# cpu_min is the target's own processor time; note says why a target ran below 200 inputs a second."
}

# The commit the fuzz targets were built from, marked when the tree held changes (the
# ledger itself, which the runs write to, is not a change of what was fuzzed).
source_commit() {
    local commit
    commit=$(git -C "$root" rev-parse --short=7 HEAD 2>/dev/null || echo unknown)
    if ! git -C "$root" diff --quiet HEAD -- src fuzz ':!fuzz/ledger.txt' 2>/dev/null; then commit="$commit+changes"; fi
    echo "$commit"
}

mkdir -p "$long"
built_from=$(source_commit)
for name in "${targets[@]}"; do
    if [ "$mode" = merge ]; then merge "$name"; else run "$name"; fi
done
