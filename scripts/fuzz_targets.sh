# What scripts/fuzz.sh and scripts/fuzz-long.sh share: the target list, each target's
# options and dictionary, and the environment the targets run in. Sourced, not run.

# Every target in fuzz/ (fuzz/NAME_fuzz.cpp), or the names given.
fuzz_target_names() {
    if [ $# -gt 0 ]; then
        printf '%s\n' "$@"
        return
    fi
    for source in fuzz/*_fuzz.cpp; do basename "$source" _fuzz.cpp; done
}

# libFuzzer options of single targets: the article's inputs are kept short, and the
# targets whose code reports bad files on standard error have it closed (crash
# reports still show).
fuzz_target_options() {
    case "$1" in
        article|lint_agrees) echo "-max_len=2048" ;;
        script|settings) echo "-close_fd_mask=2" ;;
        *) echo "" ;;
    esac
}

# Sanitizer options of single targets. libopenmpt allocates often while it probes and
# loads a module, and recording each allocation's stack took a fifth of the music
# target's time; a report it finds is replayed by the test suite with full stacks.
fuzz_target_asan_options() {
    case "$1" in
        music) echo ":malloc_context_size=0" ;;
        *) echo "" ;;
    esac
}

# Why a target runs below 200 inputs a second, for the ledger line's last field.
fuzz_target_speed_note() {
    case "$1" in
        article) echo "opens each input in the whole viewer: display, skin, fonts, every link followed and gone back from" ;;
        music) echo "libopenmpt probes and renders each module; most time is in the library" ;;
        picture) echo "decodes and converts pictures of up to 4096x4096 pixels at every depth" ;;
        lint_agrees) echo "runs the viewer's load and the whole lint on each input, as an article and a skin" ;;
        *) echo "no known reason: look at the run's log" ;;
    esac
}

# The dictionary of the format a target reads, if it has one.
fuzz_dictionary() {
    case "$1" in
        parse|article|export|search|history) echo pml.dict ;;
        skin) echo skin.dict ;;
        lint_agrees) echo lint_agrees.dict ;;
        script) echo script.dict ;;
        settings) echo registry.dict ;;
        archive) echo archive.dict ;;
        music) echo music.dict ;;
        *) echo "" ;;
    esac
}

# The targets write a file or two for every input, and the settings store syncs each
# write to the disk: a folder in memory keeps that from setting the pace (twelve times
# faster for the settings target here). Prints the new folder's path.
fuzz_make_work_dir() {
    local base=${TMPDIR:-/tmp}
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
    mktemp -d "$base/quorle-fuzz-run.XXXXXX"
}

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# Runs, coverage and features a libFuzzer log ends with, '?' for each it lacks (a target
# that stopped on its first input prints no coverage line).
fuzz_log_figures() {
    local runs cov ft
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$1" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$1" | tail -1 | cut -d' ' -f2 || true)
    ft=$(grep -o 'ft: [0-9]*' "$1" | tail -1 | cut -d' ' -f2 || true)
    echo "${runs:-?} ${cov:-?} ${ft:-?}"
}

# Sets the array fuzz_cmd to the libFuzzer command line of a target: ROOT NAME
# FINDINGS_DIR, then further options and the corpus folders.
fuzz_command() {
    local root=$1 name=$2 findings=$3
    shift 3
    fuzz_cmd=("$root/build-fuzz/fuzz_$name" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
              "-artifact_prefix=$findings/")
    local dict options
    dict=$(fuzz_dictionary "$name")
    if [ -n "$dict" ]; then fuzz_cmd+=("-dict=$root/fuzz/$dict"); fi
    options=$(fuzz_target_options "$name")
    if [ -n "$options" ]; then fuzz_cmd+=("$options"); fi
    fuzz_cmd+=("$@")
}
