#!/usr/bin/env bash
# quelmar-speeds.exe under wine: beside the Linux build on the chains,
# sweeps and bad arguments of compare_speeds (scripts/other_builds.sh), the
# same status, standard output, standard error and CSV files, byte for byte
# (the numbers are exact values correctly rounded on every build), and the
# charts; then a file and a chart that cannot be made, CSV files and a chart
# under Unicode names, and /? and -? for help.
# Usage: scripts/windows_speeds_check.sh WINE SPEEDS.exe
#        (WINEPREFIX set, a wineserver serving it and build/dev/quelmar-speeds
#        built; windows_check.sh does)
set -euo pipefail
cd "$(dirname "$0")/.."
wine=$1
speeds=$2
LIMIT=${LIMIT:-120}
# shellcheck source=scripts/other_builds.sh
source scripts/other_builds.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
cases=0

fail() {
    echo "windows_speeds_check.sh: $*" >&2
    failures=$((failures + 1))
}

compare_speeds windows "$speeds" "$wine" || failures=$((failures + 1))

# A file that cannot be made: status 1, the reason, and no part of it left.
cases=$((cases + 1))
speeds_run "$work/windows" "$wine" "$speeds" --rpm=600:1800 --orders=four-stroke --csv=no-folder/table.csv \
    1 2e5 2 1e5 1
if [[ $(cat "$work/windows.status") != 1 || ! -s $work/windows.err || -n $(speeds_files "$work/windows") ]]; then
    fail "a CSV file in no folder: status $(cat "$work/windows.status"), said '$(cat "$work/windows.err")'"
fi

# A chart that cannot be made: the same, in the chart's words.
cases=$((cases + 1))
speeds_run "$work/windows" "$wine" "$speeds" --rpm=600:1800 --orders=four-stroke --svg=no-folder/chart.svg \
    1 2e5 2 1e5 1
if [[ $(cat "$work/windows.status") != 1 || $(cat "$work/windows.err") != "quelmar-speeds: no-folder/chart.svg: cannot write the chart: "* ||
    -n $(speeds_files "$work/windows") ]]; then
    fail "a chart in no folder: status $(cat "$work/windows.status"), said '$(cat "$work/windows.err")'"
fi

# CSV files and the design chart under names beyond the ANSI code page: the
# bytes of the host's run under plain names.
sweep=(--rpm=600:1800 --orders=four-stroke --sweep=k1=1e4:1e6 --steps=50)
speeds_run "$work/host" "$PWD/build/dev/quelmar-speeds" "${sweep[@]}" --csv=s.csv --intervals=i.csv --svg=d.svg \
    1 2e5 2 1e5 1
for name in café_€ Ωmega 日本語 😀; do
    cases=$((cases + 1))
    speeds_run "$work/windows" "$wine" "$speeds" "${sweep[@]}" --csv="$name.csv" --intervals="$name-i.csv" \
        --svg="$name.svg" 1 2e5 2 1e5 1
    if ! cmp -s "$work/host/s.csv" "$work/windows/$name.csv" ||
        ! cmp -s "$work/host/i.csv" "$work/windows/$name-i.csv" ||
        ! cmp -s "$work/host/d.svg" "$work/windows/$name.svg" ||
        [[ $(speeds_files "$work/windows" | cut -d' ' -f1 | tr '\n' ' ') != "$name-i.csv $name.csv $name.svg " ]]; then
        fail "$name.csv: status $(cat "$work/windows.status"), the folder holds $(speeds_files "$work/windows")"
    fi
done

# Windows programs take /? and -? as --help, which names the page for
# Windows.
speeds_run "$work/windows" "$wine" "$speeds" --help
cp "$work/windows.out" "$work/help"
for help in '/?' '-?'; do
    cases=$((cases + 1))
    speeds_run "$work/windows" "$wine" "$speeds" "$help"
    if [[ $(cat "$work/windows.status") != 0 ]] || ! cmp -s "$work/windows.out" "$work/help" ||
        [[ -s $work/windows.err ]] || ! grep -q '^Usage: quelmar-speeds' "$work/help" ||
        ! grep -q 'quelmar-speeds\.html' "$work/help"; then
        fail "$help: status $(cat "$work/windows.status"), said '$(head -c 80 "$work/windows.out")'"
    fi
done

if ((failures > 0)); then
    echo "windows_speeds_check.sh: $failures checks failed" >&2
    exit 1
fi
echo "quelmar-speeds.exe: as the Linux build; a file in no folder, Unicode names, /? and -? in $cases more cases"
