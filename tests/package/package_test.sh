#!/usr/bin/env bash
# The Debian package, built by scripts/package.sh from a release build: its control
# fields and files, then the programs, man pages, desktop file, icons and bash
# completions as they are installed, unpacked into a temporary root.
set -uo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# expect_macro TEXT WHAT WORD...: each word must follow a bold macro (.B, .BI, .BR) of the
# troff source TEXT, as options, commands and key names are set.
expect_macro() {
    local text=$1 what=$2 word
    shift 2
    for word in "$@"; do
        awk '$1 ~ /^\.B[IR]?$/ {print $2}' <<<"$text" | grep -qxF -- "$word" || fail "$what lacks '$word'"
    done
}
# expect_item TEXT WHAT WORD...: each word must head an entry (.TP) of the troff source
# TEXT in bold, as options and commands are listed.
expect_item() {
    local text=$1 what=$2 word
    shift 2
    for word in "$@"; do
        awk 'prev == ".TP" && $1 ~ /^\.B[IR]?$/ {print $2} {prev = $1}' <<<"$text" | grep -qxF -- "$word" ||
            fail "$what has no entry for '$word'"
    done
}
# expect_in TEXT WHAT NEEDLE...: each needle must be a line (or part of one) of TEXT.
expect_in() {
    local text=$1 what=$2 needle
    shift 2
    for needle in "$@"; do
        grep -qF -- "$needle" <<<"$text" || fail "$what lacks '$needle'"
    done
}

deb=$(scripts/package.sh) || { echo "FAIL: scripts/package.sh did not make the package" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
version=$(sed -n 's/^project(quorle VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# ---- the control fields ----
info=$(dpkg-deb -I "$deb") || fail "dpkg-deb -I cannot read $deb"
expect_in "$info" "the control file" "Package: quorle" "Version: $version" "Maintainer: " "Section: " \
    "Architecture: $(dpkg --print-architecture)" "Description: "
depends=$(dpkg-deb -f "$deb" Depends)
depends_names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for library in libsdl2-2.0-0 libjpeg62-turbo libopenmpt0 zlib1g libfltk1.3 libpng16-16 libstdc++6 libc6; do
    grep -qxF "$library" <<<"$depends_names" || fail "Depends lacks $library: $depends"
done

# ---- the files ----
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
files=(./usr/bin/quorle ./usr/bin/quorle-tool ./usr/share/quorle/quorle.res
       ./usr/share/applications/quorle.desktop ./usr/share/mime/packages/quorle.xml
       ./usr/share/man/man1/quorle.1.gz ./usr/share/man/man1/quorle-tool.1.gz
       ./usr/share/bash-completion/completions/quorle ./usr/share/bash-completion/completions/quorle-tool)
for size in 16 32 48 64 128 256; do files+=("./usr/share/icons/hicolor/${size}x${size}/apps/quorle.png"); done
for file in "${files[@]}"; do
    grep -qxF -- "$file" <<<"$listing" || fail "the package lacks $file"
done
dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x cannot unpack $deb" >&2; exit 1; }
usr=$root/usr
sample=$usr/share/quorle/quorle.res
installed_sample=/usr/share/quorle/quorle.res

# ---- the installed programs ----
missing=$(ldd "$usr/bin/quorle" "$usr/bin/quorle-tool" | grep 'not found')
[ -z "$missing" ] || fail "libraries not found: $missing"
out=$("$usr/bin/quorle-tool" verify "$sample" 2>&1) || fail "quorle-tool verify of the sample: $out"
grep -q "^$sample: ok, [0-9]* entries$" <<<"$out" || fail "quorle-tool verify said: $out"
viewer_help=$("$usr/bin/quorle" --help) || fail "quorle --help failed"
tool_help=$("$usr/bin/quorle-tool" --help) || fail "quorle-tool --help failed"
expect_in "$viewer_help" "quorle --help" "Usage: quorle"
expect_in "$tool_help" "quorle-tool --help" "Usage: quorle-tool"
[ "$("$usr/bin/quorle" --version)" = "$("$usr/bin/quorle-tool" --version | sed 's/^quorle-tool, //')" ] ||
    fail "quorle --version and quorle-tool --version differ"

# The viewer reads the installed sample and draws its contents page; started with
# no magazine, it names the sample where the package put it.
work=$root/work
mkdir -p "$work"
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n"panel"="0"\n"format"="1"\n"music"="0"\n"mode"="0"\n"cursor"="0"\n"sleep"="2000"\n"pagefx"="0"\n"covers"="0"\n"history"="0"\n' \
    >"$work/registry.reg"
printf 'wait 40\nshot contents.png\n' >"$work/run.txt"
(cd "$work" && QUORLE_REGISTRY=registry.reg "$usr/bin/quorle" --quiet --script run.txt "$sample" >viewer.out 2>&1)
status=$?
[ $status -eq 1 ] || fail "the viewer on the sample ended with $status, not 1: $(cat "$work/viewer.out")"
[ "$(head -c 8 "$work/contents.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "the viewer on the sample left no PNG picture"
out=$(cd "$work" && rm -f quorle.res && QUORLE_REGISTRY=registry.reg "$usr/bin/quorle" 2>&1)
status=$?
[ $status -eq 0 ] || fail "the viewer without a magazine ended with $status, not 0"
expect_in "$out" "the viewer without a magazine" "Disk not found" \
    "quorle: no magazine here: give an archive or a folder, e.g. quorle $(realpath "$sample")"

# ---- the man pages: every option, script command, key name and tool command ----
if command -v man >/dev/null || command -v groff >/dev/null; then
    for page in quorle quorle-tool; do
        file=$usr/share/man/man1/$page.1.gz
        if command -v man >/dev/null; then
            warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
        else
            warnings=$(zcat "$file" | groff -man -Tutf8 -ww -z 2>&1)
        fi
        [ -z "$warnings" ] || fail "$page(1) renders with warnings: $warnings"
    done
else
    echo "package test: neither man nor groff is installed; the man pages were not rendered"
fi
viewer_man=$(zcat "$usr/share/man/man1/quorle.1.gz")
tool_man=$(zcat "$usr/share/man/man1/quorle-tool.1.gz")
# In the troff source a hyphen of an option is written "\-".
troff() { sed 's/-/\\-/g' <<<"$1"; }
for option in $(grep -oE -- '--[a-z-]+' <<<"$viewer_help" | sort -u); do
    expect_item "$viewer_man" "quorle(1)" "$(troff "$option")"
done
expect_item "$viewer_man" "quorle(1)" $(sed -n '/^Script commands/,/^Keys:/p' <<<"$viewer_help" | awk '/^  [a-z]/ {print $1}')
for key in $(sed -n '/^Keys:/,$p' <<<"$viewer_help" | sed 's/^Keys://' | tr ',.' '  '); do
    # "F1 to F12", "A to Z" and "0 to 9" stand for the keys between.
    case $key in to) continue ;; F1 | F12) ;; F*) continue ;; esac
    expect_macro "$viewer_man" "quorle(1)" "$key"
done
expect_item "$tool_man" "quorle-tool(1)" $(awk '/^  [a-z]/ {print $1}' <<<"$tool_help")
for option in $(grep -oE -- '--[a-z-]+' <<<"$tool_help" | sort -u); do
    expect_item "$tool_man" "quorle-tool(1)" "$(troff "$option")"
done
for text in "$viewer_man" "$tool_man"; do
    expect_in "$text" "the man pages" ".SH EXIT STATUS" "$installed_sample" "quorle.res"
done
expect_in "$viewer_man" "quorle(1)" quorle.log history.log Articles/ registry.reg QUORLE_REGISTRY \
    SDL_VIDEODRIVER SDL_AUDIODRIVER

# ---- the desktop file, the MIME type and the icons ----
desktop=$usr/share/applications/quorle.desktop
expect_in "$(cat "$desktop")" "quorle.desktop" "Exec=quorle --desktop %f" "Icon=quorle" "Type=Application" \
    "Categories=" "MimeType=application/x-quorle;" "Exec=quorle --desktop $installed_sample"
if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
fi
if command -v update-mime-database >/dev/null; then
    mime=$root/mime
    mkdir -p "$mime/packages" && cp "$usr/share/mime/packages/quorle.xml" "$mime/packages/"
    update-mime-database "$mime" >/dev/null 2>&1 || fail "update-mime-database refuses quorle.xml"
    grep -qxF 'application/x-quorle:*.res' "$mime/globs" 2>/dev/null || fail "the MIME type lacks the glob *.res"
    grep -qF '|JEXfs2.0|' "$mime/magic" 2>/dev/null || fail "the MIME type lacks the archive's magic"
fi
for size in 16 32 48 64 128 256; do
    icon=$usr/share/icons/hicolor/${size}x${size}/apps/quorle.png
    # Signature, then IHDR: width and height (4 bytes each), depth 8, colour type 6 (RGBA).
    header=$(head -c 26 "$icon" | od -An -tx1 -j8 | tr -d ' \n')
    printf -v expected '0000000d49484452%08x%08x0806' "$size" "$size"
    [ "$header" = "$expected" ] || fail "$icon is not an RGBA PNG of $size x $size ($header)"
done

# ---- the bash completions, with the installed programs on PATH ----
complete_words() {
    local script=$1
    shift
    (cd "$work" && PATH="$usr/bin:$PATH" bash --norc -c '
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        "$(complete -p "$1" | sed "s/.*-F \([^ ]*\) .*/\1/")" 
        printf "%s\n" "${COMPREPLY[@]}"' _ "$script" "$@")
}
completions=$usr/share/bash-completion/completions
cp "$sample" "$work/issue.res"
"$usr/bin/quorle-tool" extract "$sample" -C "$work/issue2" || fail "quorle-tool extract of the sample failed"
"$usr/bin/quorle-tool" new "$work/starter" >/dev/null || fail "quorle-tool new did not copy from the installed sample"
[ -z "$("$usr/bin/quorle-tool" lint "$work/starter" 2>&1)" ] || fail "the starter magazine does not lint clean"
expect_in "$(complete_words "$completions/quorle" quorle --q)" "quorle --q<TAB>" "--quiet"
expect_in "$(complete_words "$completions/quorle" quorle is)" "quorle is<TAB>" "issue.res" "issue2"
expect_in "$(complete_words "$completions/quorle" quorle issue.res --open in)" "quorle --open in<TAB>" "index.pml"
expect_in "$(complete_words "$completions/quorle" quorle issue2 --open he)" "quorle issue2 --open he<TAB>" "help.pml"
expect_in "$(complete_words "$completions/quorle-tool" quorle-tool ve)" "quorle-tool ve<TAB>" "verify"
expect_in "$(complete_words "$completions/quorle-tool" quorle-tool "")" "quorle-tool <TAB>" \
    new pack list extract verify parse layout export search lint
expect_in "$(complete_words "$completions/quorle-tool" quorle-tool layout --c)" "quorle-tool layout --c<TAB>" "--columns"
expect_in "$(complete_words "$completions/quorle-tool" quorle-tool verify is)" "quorle-tool verify is<TAB>" "issue.res"
expect_in "$(complete_words "$completions/quorle-tool" quorle-tool parse --archive issue.res in)" \
    "quorle-tool parse --archive issue.res in<TAB>" "index.pml"
expect_in "$(complete_words "$completions/quorle-tool" quorle-tool extract issue.res -C is)" \
    "quorle-tool extract issue.res -C is<TAB>" "issue2"

if [ $failures -gt 0 ]; then
    echo "package test: $failures failures ($deb)" >&2
    exit 1
fi
echo "package test: $deb passed"
