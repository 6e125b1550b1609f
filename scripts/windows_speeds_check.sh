#!/usr/bin/env bash
# quelmar-speeds.exe under wine beside the Linux build: on a table of chains
# and sweeps, the same status, standard output, standard error and CSV files,
# byte for byte (the numbers are exact values correctly rounded on every
# build); bad arguments refused in the same words with no file made; a file
# that cannot be made; CSV files under Unicode names; /? and -? for help.
# Usage: scripts/windows_speeds_check.sh WINE SPEEDS.exe HOST_SPEEDS
#        (WINEPREFIX set and a wineserver serving it; windows_check.sh does)
set -euo pipefail
cd "$(dirname "$0")/.."
wine=$1
speeds=$2
host=$3
LIMIT=${LIMIT:-120}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
cases=0

fail() {
    echo "windows_speeds_check.sh: $*" >&2
    failures=$((failures + 1))
}

# run SIDE ARGUMENT...: quelmar-speeds of that side (host or windows) in a
# new folder $work/SIDE; its status in $work/SIDE.status.
run() {
    local side=$1 status=0
    shift
    rm -rf "${work:?}/$side"
    mkdir "$work/$side"
    if [[ $side == host ]]; then
        (cd "$work/$side" && setsid -w timeout "$LIMIT" "$host" "$@" </dev/null >../"$side.out" 2>../"$side.err") ||
            status=$?
    else
        (cd "$work/$side" && setsid -w timeout "$LIMIT" "$wine" "$speeds" "$@" </dev/null >../"$side.out" 2>../"$side.err") ||
            status=$?
    fi
    echo "$status" >"$work/$side.status"
}

# folder SIDE: the files it left, with their bytes' hash.
folder() {
    (cd "$work/$1" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | while read -r file; do
        echo "$file $(sha256sum <"$file" | cut -c1-16)"
    done)
}

# same ARGUMENT...: both sides end alike, say the same and leave the same
# files. The program is deterministic, so a difference that does not come
# again is wine's (a lost run under load): it counts only when seen twice.
same() {
    local attempt part
    cases=$((cases + 1))
    run host "$@"
    for attempt in 1 2; do
        run windows "$@"
        part=""
        for file in status out err; do
            cmp -s "$work/host.$file" "$work/windows.$file" || part+=" $file"
        done
        [[ $(folder host) == "$(folder windows)" ]] || part+=" files"
        [[ -z $part ]] && return 0
        echo "windows_speeds_check.sh: run $attempt of $* differs in:$part" >&2
    done
    fail "$* differs from the Linux build in:$part"
    diff "$work/host.out" "$work/windows.out" | head -n 6 >&2 || true
    diff "$work/host.err" "$work/windows.err" | head -n 6 >&2 || true
    diff <(folder host) <(folder windows) | head -n 6 >&2 || true
}

# The chains: the README's design example, the symmetric chain, a chain of
# widely spread values, one near the ends of the doubles' range and one with
# a mode close to a band's edge.
chains=(
    "1 2e5 2 1e5 1"
    "3 4e4 5 4e4 3"
    "1e-3 1e8 50 3 0.2"
    "1e-200 1e-150 3e-190 7e-160 2e-199"
    "0.1 12345.678 0.7 98765.4321 0.3"
)
for chain in "${chains[@]}"; do
    # shellcheck disable=SC2086 # the chain is five words
    same --rpm=600:1800 --orders=four-stroke --hz=50,100 --csv=table.csv $chain
    # shellcheck disable=SC2086
    same --rpm=900:3000 --orders=1,2,4.5 --margin=15 --csv=- $chain
done
# A sweep of each value, linear and geometric, with its steps and intervals.
for name in J1 k1 J2 k2 J3; do
    same --rpm=600:1800 --orders=0.5:12:0.5 --sweep="$name=0.5:5e5" --steps=997 \
        --csv=sweep.csv --intervals=intervals.csv 1 2e5 2 1e5 1
    same --rpm=600:1800 --orders=two-stroke --hz=50 --sweep="$name=1e-3:1e6" --log --steps=2001 \
        --csv=sweep.csv --intervals=- 1 2e5 2 1e5 1
done
same --sweep=k1=1e3:1e7 --log --steps=100000 --csv=sweep.csv 1 2e5 2 1e5 1

# Bad arguments: status 2, one line naming the argument (and the line that
# points to --help), and no file.
bad=(
    "--csv=x.csv 1 2e5 2 1e5"
    "--csv=x.csv 1 2e5 2 1e5 1 1"
    "--csv=x.csv 1 0 2 1e5 1"
    "--csv=x.csv 1 -2e5 2 1e5 1"
    "--csv=x.csv 1 inf 2 1e5 1"
    "--csv=x.csv 1 nan 2 1e5 1"
    "--csv=x.csv 1 2e5x 2 1e5 1"
    "--csv=x.csv --rpm=600 1 2e5 2 1e5 1"
    "--csv=x.csv --rpm=1800:600 1 2e5 2 1e5 1"
    "--csv=x.csv --rpm=600:1800 --orders=1,,2 1 2e5 2 1e5 1"
    "--csv=x.csv --rpm=600:1800 --orders=0 1 2e5 2 1e5 1"
    "--csv=x.csv --margin=100 1 2e5 2 1e5 1"
    "--csv=x.csv --sweep=k3=1:2 1 2e5 2 1e5 1"
    "--csv=x.csv --sweep=k1=2:2 1 2e5 2 1e5 1"
    "--csv=x.csv --sweep=k1=0:2 --log 1 2e5 2 1e5 1"
    "--csv=x.csv --sweep=k1=1:2 --steps=1 1 2e5 2 1e5 1"
    "--csv=x.csv --no-such-option 1 2e5 2 1e5 1"
)
for arguments in "${bad[@]}"; do
    # shellcheck disable=SC2086 # the arguments are words
    same $arguments
    if [[ $(cat "$work/windows.status") != 2 || $(head -n 1 "$work/windows.err") != "quelmar-speeds: "* ||
        $(sed -n '2,$p' "$work/windows.err") != "Try 'quelmar-speeds --help' for more information." ||
        -n $(folder windows) ]]; then
        fail "$arguments: status $(cat "$work/windows.status"), said '$(cat "$work/windows.err")', left '$(folder windows)'"
    fi
done

# A file that cannot be made: status 1, and no part of it left.
run windows --rpm=600:1800 --orders=four-stroke --csv=no-folder/table.csv 1 2e5 2 1e5 1
cases=$((cases + 1))
if [[ $(cat "$work/windows.status") != 1 || ! -s $work/windows.err || -n $(folder windows) ]]; then
    fail "a CSV file in no folder: status $(cat "$work/windows.status"), said '$(cat "$work/windows.err")'"
fi

# CSV files under names beyond the ANSI code page: the bytes of the host's
# run under a plain name.
run host --rpm=600:1800 --orders=four-stroke --sweep=k1=1e4:1e6 --steps=50 --csv=s.csv --intervals=i.csv \
    1 2e5 2 1e5 1
for name in café_€ Ωmega 日本語 😀; do
    cases=$((cases + 1))
    run windows --rpm=600:1800 --orders=four-stroke --sweep=k1=1e4:1e6 --steps=50 --csv="$name.csv" \
        --intervals="$name-i.csv" 1 2e5 2 1e5 1
    if ! cmp -s "$work/host/s.csv" "$work/windows/$name.csv" ||
        ! cmp -s "$work/host/i.csv" "$work/windows/$name-i.csv" ||
        [[ $(folder windows | cut -d' ' -f1 | tr '\n' ' ') != "$name-i.csv $name.csv " ]]; then
        fail "$name.csv: status $(cat "$work/windows.status"), the folder holds $(folder windows)"
    fi
done

# Windows programs take /? and -? as --help, with the page for Windows.
run windows --help
cp "$work/windows.out" "$work/help"
for help in '/?' '-?'; do
    cases=$((cases + 1))
    run windows "$help"
    if [[ $(cat "$work/windows.status") != 0 ]] || ! cmp -s "$work/windows.out" "$work/help" ||
        [[ -s $work/windows.err ]] || ! grep -q '^Usage: quelmar-speeds' "$work/help" ||
        ! grep -q 'quelmar-speeds\.html' "$work/help"; then
        fail "$help: status $(cat "$work/windows.status"), said '$(head -c 80 "$work/windows.out")'"
    fi
done

if ((failures > 0)); then
    echo "windows_speeds_check.sh: $failures of $cases cases failed" >&2
    exit 1
fi
echo "quelmar-speeds.exe: $cases cases as the Linux build, byte for byte; Unicode names, /? and -? work"
