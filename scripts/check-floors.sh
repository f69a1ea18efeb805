#!/usr/bin/env bash
# Checks the include graph of the sources against the floors of the program: a file
# may include headers of its own folder, of the other folders of its floor and of the
# floors below, never of a floor above; a backend folder includes only the base and
# the neutral platform headers; and no two folders include each other. Prints every
# offending include as FILE:LINE, then the count per pair of folders, and exits 1
# when there is any (0 when there is none, 2 on a usage error).
#   scripts/check-floors.sh [SOURCE_DIR]     (default: src)
set -euo pipefail
cd "$(dirname "$0")/.."

# The floors, from the ground up: one folder of SOURCE_DIR per line with its floor, or
# "backend" for the folders that implement the neutral platform headers. A folder of
# C++ files that is missing here fails the check, so a new one gets its floor.
FLOOR_TABLE='
base                0   log, memory, settings store, the fatal path
platform            0   the neutral platform headers and their portable halves
vdisk               1
display             1
markup              2
pictures            2
sprites             3
skin                4
layout              5
viewer              6
search              7
export              7
lint                7
shell               8
app                 9
app/tool            9
platform/desktop    backend
platform/web        backend
platform/headless   backend
platform/native     backend
'

if [ $# -gt 1 ] || [ "${1:-}" = --help ] || [ "${1:-}" = -h ]; then
    echo "Usage: scripts/check-floors.sh [SOURCE_DIR]   (default: src)" >&2
    exit 2
fi
src=${1:-src}
if [ ! -d "$src" ]; then
    echo "check-floors: no folder '$src'" >&2
    exit 2
fi

declare -A floor
while read -r folder level _; do
    [ -n "$folder" ] && floor[$folder]=$level
done <<<"$FLOOR_TABLE"

# The name of a folder as the messages show it, in $named: "floor 3 sprites".
name_of() {
    if [ "${floor[$1]}" = backend ]; then named="backend $1"; else named="floor ${floor[$1]} $1"; fi
}

# Why an include from folder $1 of folder $2 is not allowed, in $why; empty when it is.
refusal() {
    local from=$1 to=$2
    why=
    [ "$from" = "$to" ] && return
    if [ "${floor[$from]}" = backend ]; then
        [ "${floor[$to]}" = 0 ] || why="a backend includes only the base and the neutral platform headers"
    elif [ "${floor[$to]}" = backend ]; then
        why="a backend's headers are its own"
    elif [ "${floor[$to]}" -gt "${floor[$from]}" ]; then
        why="upward"
    fi
}

violations=()        # "FILE:LINE: message" lines
declare -A pair_count    # "from -> to" -> number of offending includes
declare -A edges         # "from to" -> the includes from one folder into the other
unplaced=()

# Every quoted include of every C++ file, read as FILE:LINE:TEXT in a stable order.
mapfile -t files < <(find "$src" -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.c' -o -name '*.h' -o -name '*.hpp' \) | LC_ALL=C sort)
declare -A seen_unplaced
# The folder of a file under SOURCE_DIR, in $folder ("." for the top).
folder_of() {
    folder=${1#"$src"/}
    case "$folder" in */*) folder=${folder%/*} ;; *) folder=. ;; esac
}

for file in "${files[@]}"; do
    folder_of "$file"
    from=$folder
    if [ -z "${floor[$from]+set}" ] && [ -z "${seen_unplaced[$from]+set}" ]; then
        seen_unplaced[$from]=1
        unplaced+=("$src/$from")
    fi
done
while IFS= read -r match; do
    file=${match%%:*}
    rest=${match#*:}
    line=${rest%%:*}
    text=${rest#*:}
    [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    header=${BASH_REMATCH[1]}
    folder_of "$file"
    from=$folder
    [ -n "${floor[$from]+set}" ] || continue    # its folder is reported as unplaced
    # Headers are named from the source folder, or beside the including file.
    if [ -f "$src/$header" ]; then
        target=$header
    elif [ -f "${file%/*}/$header" ]; then
        target=$from/$header
    else
        continue    # not one of ours (a library's header in quotes)
    fi
    folder_of "$src/$target"
    to=$folder
    [ -n "${floor[$to]+set}" ] || continue
    [ "$from" = "$to" ] && continue
    edges["$from $to"]+="$file:$line: \"$header\""$'\n'
    refusal "$from" "$to"
    if [ -n "$why" ]; then
        name_of "$from"; from_name=$named
        name_of "$to"
        violations+=("$file:$line: includes \"$header\": $why ($from_name -> $named)")
        pair_count["$from -> $to"]=$(( ${pair_count["$from -> $to"]:-0} + 1 ))
    fi
done < <(printf '%s\0' "${files[@]}" | xargs -0 -r grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true)

# Two folders that include each other, whatever their floors.
circles=()
for key in "${!edges[@]}"; do
    read -r a b <<<"$key"
    [[ "$a" < "$b" ]] || continue
    [ -n "${edges["$b $a"]+set}" ] || continue
    circles+=("$a <-> $b")
done
mapfile -t circles < <(printf '%s\n' ${circles[@]+"${circles[@]}"} | grep . | LC_ALL=C sort)

status=0
for folder in ${unplaced[@]+"${unplaced[@]}"}; do
    echo "$folder: a folder of sources without a floor (add it to the table in scripts/check-floors.sh)"
    status=1
done
for v in ${violations[@]+"${violations[@]}"}; do
    echo "$v"
    status=1
done
for circle in ${circles[@]+"${circles[@]}"}; do
    a=${circle%% <-> *}
    b=${circle##* <-> }
    echo "folders that include each other: $a <-> $b"
    printf '%s' "${edges["$a $b"]}${edges["$b $a"]}" | sed 's/^/    /; s/$/ (circle)/'
    status=1
done

if [ "$status" -ne 0 ]; then
    echo
    echo "offending includes per pair of folders:"
    for pair in "${!pair_count[@]}"; do
        printf '  %4d  %s\n' "${pair_count[$pair]}" "$pair"
    done | LC_ALL=C sort -k2
    for circle in ${circles[@]+"${circles[@]}"}; do
        a=${circle%% <-> *}
        b=${circle##* <-> }
        printf '  %4d  %s (circle: %d one way, %d the other)\n' \
            $(( $(printf '%s' "${edges["$a $b"]}" | grep -c .) + $(printf '%s' "${edges["$b $a"]}" | grep -c .) )) \
            "$circle" "$(printf '%s' "${edges["$a $b"]}" | grep -c .)" "$(printf '%s' "${edges["$b $a"]}" | grep -c .)"
    done
    echo "check-floors: ${#violations[@]} includes across floors, ${#circles[@]} pairs of folders that include each other, ${#unplaced[@]} folders without a floor"
else
    echo "check-floors: every include keeps to the floors"
fi
exit "$status"
