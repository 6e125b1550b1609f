#!/usr/bin/env bash
# The manual pages pass mandoc's lint and groff's warnings without a word,
# as installed on Linux and as rendered for Windows, and no line of them is
# longer than 80 bytes.
# Usage: scripts/check_manual.sh
set -uo pipefail
cd "$(dirname "$0")/.." || exit
pages=(doc/quelmar.1 doc/quelmar-draw.1 doc/quelmar-speeds.1)
failed=0
# check NAME FILE COMMAND...: the command must succeed and print nothing.
check() {
    local name=$1 file=$2 out status
    shift 2
    out=$("$@" 2>&1)
    status=$?
    if ((status != 0)) || [[ -n $out ]]; then
        echo "check_manual.sh: $name on $file (status $status):" >&2
        printf '%s\n' "$out" >&2
        failed=1
    fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each page for Windows, in a folder of its own under its page's name.
mkdir "$work/windows"
if ! python3 scripts/windows_docs.py page >"$work/windows/quelmar.1"; then
    echo "check_manual.sh: the page of quelmar for Windows could not be made" >&2
    exit 1
fi
for program in quelmar-draw quelmar-speeds; do
    if ! python3 scripts/windows_docs.py html "$program" >"$work/windows/$program.1"; then
        echo "check_manual.sh: the page of $program for Windows could not be made" >&2
        exit 1
    fi
done
for page in "${pages[@]}"; do
    file=$work/windows/${page#doc/}
    [[ -f $file ]] || {
        echo "check_manual.sh: $page has no page for Windows" >&2
        exit 1
    }
done
for file in "${pages[@]}" "${pages[@]/#doc/$work/windows}"; do
    name=$file
    [[ $file == "$work"/windows/* ]] && name="doc/${file##*/} for Windows"
    check "mandoc -Tlint" "$name" mandoc -Tlint "$file"
    check "groff -man -ww -z" "$name" groff -man -ww -z "$file"
done
for page in "${pages[@]}"; do
    # mandoc flags long text lines only; macro lines count as well.
    check "lines over 80 bytes" "$page" env LC_ALL=C awk 'length > 80 { print FILENAME ":" FNR ": " length " bytes" }' "$page"
done
((failed == 0)) && echo "${pages[*]}, and each for Windows: mandoc -Tlint and groff -man -ww -z are clean, no line over 80 bytes"
exit "$failed"
