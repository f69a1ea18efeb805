#!/usr/bin/env bash
# Measures the speed figures against their yardsticks and prints one table:
#   scripts/bench.sh [RUNS [PART...]]
# Builds the release configuration in build-bench/, runs the parser, layout and
# archive benchmarks (CPU time, the median of 5 repetitions) and times whole
# processes (the median of RUNS runs, default 7) on files it makes in a
# temporary folder: 500 articles of 20 KB, packed and unpacked, and a 64 MiB archive,
# each process beside its yardstick in turn, wall-clock and CPU time; and the
# full-screen present under each scaling in X servers of 1920 x 1080 and 3840 x 2160;
# and the viewer's own CPU over 10 s while it shows the sample magazine's contents page
# and nothing moves, in each display mode (and in an X window when Xvfb is there);
# and the present's CPU per frame while a cursor-sized block or the title band moves,
# beside a frame that changes whole, in each mode (offscreen, and an X window).
# Every ratio is measured within one run, so the machine's load moves both sides.
# PARTs pick some of the table: benchmarks, processes, present, idle, animated
# (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
parts=" ${*:2} "
[ "$parts" = "  " ] && parts=" benchmarks processes present idle animated "
wants() { [[ $parts == *" $1 "* ]]; }
root=$PWD

mkdir -p build-bench
if ! { cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release &&
       cmake --build build-bench -j "$(nproc 2>/dev/null || echo 2)" \
           --target quorle quorle-tool magazine bench_parse bench_layout bench_vdisk bench_scaling bench_animated; } >build-bench/bench-build.log 2>&1; then
    tail -30 build-bench/bench-build.log >&2
    echo "bench: the build failed (build-bench/bench-build.log)" >&2
    exit 1
fi
tool=$root/build-bench/quorle-tool

work=$(mktemp -d /tmp/quorle-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

# 500 articles of 20 KB in code page 1250: a title, an author (one of five), and
# justified text with links, fonts, entities, tabs and line ends. One in 25 holds
# the word "zegarmistrz".
perl - "$work/articles" 500 20480 <<'PERL'
use strict;
my ($dir, $n, $size) = @ARGV;
mkdir $dir or die "cannot make $dir";
my @w = split ' ', "zak\xB3ad pracuje nad now\xB9 wersj\xB9 programu kt\xF3ra pozwala czyta\xE6 artyku\xB3y w oknie "
    . "albo na ca\xB3ym ekranie gra muzyka redakcja numer pismo czytelnik strona obraz d\xBCwi\xEAk komputer dysk "
    . "pami\xEA\xE6 procesor karta grafika tekst s\xB3owo autor tytu\xB3 ok\xB3adka wydanie rok miesi\xB9c tydzie\xF1 "
    . "dzie\xF1 wiecz\xF3r rano szybko wolno dobrze \xBCle bardzo troch\xEA wi\xEAcej mniej";
my @authors = ("Jan Kowalski", "Anna Nowak", "Piotr Wi\xB6niewski", "Maria W\xF3jcik", "Tomasz Kami\xF1ski");
my $seed = 12345;
sub pick { $seed = ($seed * 1103515245 + 12345) % 2147483648; return ($seed >> 8) % $_[0]; }
for my $i (1 .. $n) {
    my $t = "<TITLE NAME=\"Artyku\xB3 $i\">\r\n<AUTHOR NAME=\"$authors[pick(5)]\">\r\n<J>";
    while (length($t) < $size - 40) {
        my $k = pick(100);
        if ($k < 80) { $t .= $w[pick(scalar @w)] . " "; }
        elsif ($k < 84) { $t .= "<B>"; }
        elsif ($k < 87) { $t .= "\r\n"; }
        elsif ($k < 89) { $t .= "<LINK NAME=a" . pick(500) . ".pml DESC=\"Inny artyku\xB3\">tutaj</LINK> "; }
        elsif ($k < 91) { $t .= "&lt;tak&gt; "; }
        elsif ($k < 93) { $t .= "<FONT NAME=font2.bmp>Nag\xB3\xF3wek<FONT NAME=font1.bmp> "; }
        elsif ($k < 95) { $t .= "\tkod\tprogramu "; }
        else { $t .= $w[pick(scalar @w)] . $w[pick(scalar @w)] . ", "; }
    }
    $t .= " zegarmistrz " if $i % 25 == 0;
    $t .= "</J>\r\n";
    $t .= " " x ($size - length($t)) if length($t) < $size;
    open(my $f, '>:raw', sprintf("%s/a%03d.pml", $dir, $i)) or die;
    print $f $t;
    close $f;
}
PERL
"$tool" pack "$work/articles" -o "$work/articles.res" --force >/dev/null 2>&1
mkdir "$work/big"
for i in $(seq 1 64); do head -c 1048576 /dev/urandom >"$work/big/part$i.bin"; done
"$tool" pack "$work/big" -o "$work/big.res" --force >/dev/null 2>&1

# Children's CPU time (user + system) between two outputs of bash's `times`, in
# milliseconds. `times` runs in this shell: in a command substitution it would see
# another process's children.
cpu_between() {
    awk 'FNR == 2 {
        split($1, u, /[ms]/); split($2, s, /[ms]/)
        t[++n] = (u[1] * 60 + u[2] + s[1] * 60 + s[2]) * 1000 }
        END { printf "%.3f\n", t[2] - t[1] }' "$1" "$2"
}

median_of() { sort -g "$1" | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# Runs a command $batch times in a row, appending its wall-clock and CPU milliseconds
# per run to two files. `times` resolves whole milliseconds, a tenth of a run of 10 ms:
# over a batch of ten it resolves a hundredth.
batch=10
timed() {  # command wall-file cpu-file
    local start end k
    times >"$work/times0"
    start=$EPOCHREALTIME
    for ((k = 0; k < batch; k++)); do eval "$1" >/dev/null 2>&1 || true; done
    end=$EPOCHREALTIME
    times >"$work/times1"
    awk -v a="$start" -v b="$end" -v n="$batch" 'BEGIN {printf "%.3f\n", (b - a) * 1000 / n}' >>"$2"
    cpu_between "$work/times0" "$work/times1" | awk -v n="$batch" '{printf "%.3f\n", $1 / n}' >>"$3"
}

# Runs our command and its yardstick alternately, $runs times each after one run
# that warms the caches, and prints a wall-clock row and a CPU row.
compare() {  # figure ours yardstick goal
    local f
    for f in wa wb ca cb; do : >"$work/$f"; done
    eval "$2" >/dev/null 2>&1 || true
    eval "$3" >/dev/null 2>&1 || true
    for _ in $(seq "$runs"); do
        timed "$2" "$work/wa" "$work/ca"
        timed "$3" "$work/wb" "$work/cb"
    done
    row "$1, wall" "$(median_of "$work/wa")" "$(median_of "$work/wb")" "$4"
    row "$1, CPU" "$(median_of "$work/ca")" "$(median_of "$work/cb")" "$4"
}

# The median CPU time in milliseconds of one benchmark in a program's output.
bench_ms() {
    awk -v name="$2_median" '$1 == name {
        t = $4; u = $5
        if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3
        printf "%.3f", t }' "$1"
}

row() {  # figure ours yardstick goal
    printf '%-50s %10s %10s %8s %8s\n' "$1" "$2" "$3" "$(awk -v a="$2" -v b="$3" 'BEGIN {printf "%.2f", a / b}')" "<= $4"
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
repeat=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_color=false)
if wants benchmarks; then
    build-bench/bench/bench_parse "${repeat[@]}" >"$work/parse.txt" 2>/dev/null
    build-bench/bench/bench_layout --benchmark_filter='OpenOneColumn|WhitespaceSplit' "${repeat[@]}" >"$work/layout.txt" 2>/dev/null
    build-bench/bench/bench_vdisk "${repeat[@]}" >"$work/vdisk.txt" 2>/dev/null
fi

cd "$work"
echo
echo "Load average before: $load_before ($(nproc) cores)"
echo "Benchmarks: CPU ms, median of 5 repetitions; processes: ms per run, median of $runs batches of $batch, alternating."
printf '%-50s %10s %10s %8s %8s\n' figure ours yardstick ratio goal
if wants benchmarks; then
    row "parse 1 MiB (bench_parse / split)" "$(bench_ms parse.txt BM_LoadArticle)" "$(bench_ms parse.txt BM_WhitespaceSplit)" 2
    row "open 1 MiB, one column (bench_layout / split)" "$(bench_ms layout.txt BM_OpenOneColumn)" "$(bench_ms layout.txt BM_WhitespaceSplit)" 5
    row "open 64 MiB archive (bench_vdisk / read)" "$(bench_ms vdisk.txt BM_VdiskOpen)" "$(bench_ms vdisk.txt BM_PlainRead)" 1.5
fi
if wants processes; then
    compare "search word (tool / grep -ril), 500 x 20 KB" "'$tool' search zegarmistrz --archive articles.res" \
        "LC_ALL=C grep -ril zegarmistrz articles" 2
    compare "search whole word (tool / grep -ril)" "'$tool' search zegarmistrz --whole-words --archive articles.res" \
        "LC_ALL=C grep -ril zegarmistrz articles" 2
    compare "search author (tool / grep -ril)" "'$tool' search Anna --author --archive articles.res" \
        "LC_ALL=C grep -ril Anna articles" 2
    compare "verify 64 MiB (tool / cat)" "'$tool' verify big.res" "cat big.res" 1.2
    compare "start of quorle-tool --version (/ true)" "'$tool' --version" "/bin/true" -
fi

# The full-screen present's CPU per frame under each scaling, in an X server of each
# size, with SDL's OpenGL renderer (what a desktop gets) and its software one (what it
# falls back to). Each run is a process of its own, the modes alternate, and the median
# of three is kept.
present_ms() {  # screen renderer mode -> ms
    env -u SDL_VIDEODRIVER SDL_RENDER_DRIVER="$2" xvfb-run -a -s "-screen 0 ${1}x24" \
        "$root/build-bench/bench/bench_scaling" --benchmark_filter="BM_Present$3/" --benchmark_min_time=0.5 \
        --benchmark_color=false 2>/dev/null |
        awk -v want="$2" '$1 ~ /^BM_Present/ && $NF == want {t = $4; if ($5 == "us") t /= 1e3; print t}'
}
if ! wants present; then
    :
elif command -v xvfb-run >/dev/null; then
    for screen in 1920x1080 3840x2160; do
        for renderer in opengl software; do
            for mode in Smooth Sharp Fill; do : >"$work/present-$mode"; done
            for _ in 1 2 3; do
                for mode in Smooth Sharp Fill; do present_ms "$screen" "$renderer" "$mode" >>"$work/present-$mode"; done
            done
            smooth=$(sort -g "$work/present-Smooth" | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')
            for mode in Sharp Fill; do
                row "present $screen $renderer, ${mode,,} / smooth" "$(median_of "$work/present-$mode")" "$smooth" 1
            done
        done
    done
else
    echo "present rows skipped: xvfb-run is not installed"
fi
# The viewer's CPU time over 10 s, in percent of a core, once it has shown the contents
# page for 3 s with covers, sound and the software cursor off: `mode` 0 (a window) to 3
# (full screen, 8, 16, 32 bits), under SDL's offscreen driver or an X server.
idle_percent() {  # mode driver
    printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\r\n"panel"="0"\r\n"format"="1"\r\n"music"="0"\r\n"mode"="%s"\r\n"cursor"="0"\r\n"sleep"="2000"\r\n"pagefx"="0"\r\n"covers"="0"\r\n"history"="0"\r\n' \
        "$1" >"$work/idle.reg"
    local run=(env QUORLE_REGISTRY="$work/idle.reg" SDL_AUDIODRIVER=dummy)
    if [ "$2" = x11 ]; then run=(xvfb-run -a -s "-screen 0 1920x1080x24" env -u SDL_VIDEODRIVER "${run[@]:1}"); fi
    [ "$2" = offscreen ] && run+=(SDL_VIDEODRIVER=offscreen)
    (cd "$work/idle" && exec "${run[@]}" "$root/build-bench/quorle" --no-dialog --quiet quorle.res >/dev/null 2>&1) &
    local shell=$!
    sleep 3
    # The newest process of that command line is the viewer (xvfb-run's own is older).
    local pid
    pid=$(pgrep -n -f "$root/build-bench/quorle --no-dialog")
    local t0 t1
    t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 10
    t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    kill "$pid" 2>/dev/null || true
    wait "$shell" 2>/dev/null || true
    awk -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", (b - a) / hz / 10 * 100}'
}
if wants idle; then
    mkdir -p "$work/idle"
    cp "$root/build-bench/magazine/quorle.res" "$work/idle/"
    for mode in 0 1 2 3; do
        row "idle CPU %, mode $mode, offscreen (/ 1 % of a core)" "$(idle_percent $mode offscreen)" 1 1
    done
    if command -v xvfb-run >/dev/null; then
        row "idle CPU %, X window 1920x1080 (/ 1 % of a core)" "$(idle_percent 0 x11)" 1 1
    fi
fi
# The present's CPU per animated frame: only what changed is compared, copied and
# uploaded, so a small motion should cost a fraction of a frame that changes whole (in
# full screen the whole picture is still scaled and drawn each frame). Each figure is
# a process of its own; under X the renderer is pinned to OpenGL (see present_ms).
animated_us() {  # driver benchmark mode -> microseconds
    local run=(env SDL_VIDEODRIVER=offscreen)
    [ "$1" = x11 ] && run=(env -u SDL_VIDEODRIVER SDL_RENDER_DRIVER=opengl xvfb-run -a -s "-screen 0 1920x1080x24")
    "${run[@]}" "$root/build-bench/bench/bench_animated" --benchmark_filter="BM_$2/$3/" --benchmark_min_time=0.5 \
        --benchmark_color=false 2>/dev/null |
        awk '$1 ~ /^BM_/ {t = $4; if ($5 == "ms") t *= 1e3; if ($5 == "ns") t /= 1e3; print t}'
}
animated_rows() {  # driver modes...
    local driver=$1 mode whole
    shift
    for mode in "$@"; do
        whole=$(animated_us "$driver" EverythingChanging "$mode")
        row "animated cursor, mode $mode $driver (us / whole)" "$(animated_us "$driver" CursorMoving "$mode")" "$whole" 0.5
        row "title marquee, mode $mode $driver (us / whole)" "$(animated_us "$driver" MarqueeScrolling "$mode")" "$whole" 0.5
    done
}
if wants animated; then
    animated_rows offscreen 0 1 2 3
    if command -v xvfb-run >/dev/null; then animated_rows x11 0 3; fi
fi
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
