#!/usr/bin/env bash
# Draws the pictures in doc/ with the release build's quelmar-draw from the
# tool's own runs, or checks the committed ones against a fresh drawing:
# chain.svg and modes.svg of the README's example, own-chain.svg of another
# chain, as the README's "Drawing your own chain" shows it, and with the
# release build's quelmar-speeds the charts of "Checking a design's critical
# speeds": design-chart.svg of its sweep, speeds-chart.svg of the coupling it
# chooses. The check also runs the link check on README.md and the Markdown
# files of doc/.
# Usage: scripts/pictures.sh draw|check   (after make)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/require_tools.sh
source scripts/require_tools.sh
tool=$PWD/build/release/quelmar
drawer=$PWD/build/release/quelmar-draw
speeds=$PWD/build/release/quelmar-speeds
# A run takes milliseconds; this only bounds one that hangs.
LIMIT=30
EXAMPLE="2 1000 4 3000 1"
OWN_CHAIN="0.5 20000 0.25 50000 0.1"
# The README's design example: the sweep of the coupling's stiffness k1,
# then the check of the coupling chosen.
SPEEDS_RANGE=(--rpm=600:1800 --orders=four-stroke)
SWEEP=(--sweep=k1=100:1e6 --log 2 100 0.2 5e6 1)
CHOSEN=(2 500 0.2 5e6 1)
PICTURES=(chain.svg modes.svg own-chain.svg speeds-chart.svg design-chart.svg)

case ${1-} in
draw | check) ;;
*)
    echo "usage: scripts/pictures.sh draw|check" >&2
    exit 2
    ;;
esac
for program in "$tool" "$drawer" "$speeds"; do
    if [[ ! -x $program ]]; then
        echo "pictures.sh: $program is missing: make builds it" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# report NAME VALUES: the tool's report of the chain VALUES, typed in the
# dialogue's order, as $work/NAME.txt. The tool runs in a new session, so
# that its key wait ends at once, and ends with status 1.
report() {
    local status=0
    (cd "$work" && printf '%s.txt %s\n' "$1" "$2" | timeout "$LIMIT" setsid "$tool" >/dev/null 2>"$1.err") ||
        status=$?
    if ((status != 1)) || [[ -s $work/$1.err ]]; then
        echo "pictures.sh: quelmar ended with status $status, not 1, or wrote notes, on $2:" >&2
        cat "$work/$1.err" >&2
        exit 1
    fi
}

# draw FOLDER: the pictures into FOLDER (an absolute path). The drawer runs
# beside the reports, so that the titles name them without the temporary
# folder.
draw() {
    report example "$EXAMPLE"
    report own "$OWN_CHAIN"
    (
        cd "$work"
        timeout "$LIMIT" "$drawer" --only=chain example.txt "$1/chain.svg" >/dev/null
        timeout "$LIMIT" "$drawer" --only=modes example.txt "$1/modes.svg" >/dev/null
        timeout "$LIMIT" "$drawer" own.txt "$1/own-chain.svg" >/dev/null
    )
    chart "$1/speeds-chart.svg" "${SPEEDS_RANGE[@]}" "${CHOSEN[@]}"
    chart "$1/design-chart.svg" "${SPEEDS_RANGE[@]}" "${SWEEP[@]}"
}

# chart FILE ARGUMENTS...: quelmar-speeds' chart of ARGUMENTS as FILE. The
# run ends with status 0: the sweep ran, every verdict of the coupling
# chosen is clear.
chart() {
    local file=$1 status=0
    shift
    (cd "$work" && timeout "$LIMIT" setsid "$speeds" --svg="$file" "$@" >/dev/null 2>"$work/speeds.err") ||
        status=$?
    if ((status != 0)); then
        echo "pictures.sh: quelmar-speeds ended with status $status on $*:" >&2
        cat "$work/speeds.err" >&2
        exit 1
    fi
}

if [[ $1 == draw ]]; then
    draw "$PWD/doc"
    for picture in "${PICTURES[@]}"; do
        echo "drew doc/$picture"
    done
    exit 0
fi

require_tool xmllint libxml2-utils
require_tool python3 python3
mkdir "$work/fresh"
draw "$work/fresh"
failed=0
for picture in "${PICTURES[@]}"; do
    if [[ ! -f doc/$picture ]]; then
        echo "pictures.sh: doc/$picture is missing: make docs draws it" >&2
        failed=1
    elif ! cmp -s "doc/$picture" "$work/fresh/$picture"; then
        echo "pictures.sh: doc/$picture differs from a fresh drawing: make docs redraws it" >&2
        failed=1
    elif ! xmllint --noout "doc/$picture"; then
        echo "pictures.sh: doc/$picture is not well-formed XML" >&2
        failed=1
    fi
done
images=()
for picture in "${PICTURES[@]}"; do
    images+=("doc/$picture")
done
python3 scripts/doc_links.py check README.md --shows "${images[@]}" || failed=1
# The documents the README leads to link on to each other and back.
python3 scripts/doc_links.py check doc/*.md || failed=1
((failed == 0)) || exit 1
echo "${images[*]} match a fresh drawing, the links of README.md and doc/*.md resolve"
