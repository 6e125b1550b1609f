#!/usr/bin/env bash
# The manual pages pass mandoc's lint and groff's warnings without a word,
# and no line of them is longer than 80 bytes.
# Usage: scripts/check_manual.sh
set -uo pipefail
cd "$(dirname "$0")/.." || exit
pages=(doc/quelmar.1 doc/quelmar-draw.1)
failed=0
# check PAGE NAME COMMAND...: the command must succeed and print nothing.
check() {
    local page=$1 name=$2 out status
    shift 2
    out=$("$@" 2>&1)
    status=$?
    if ((status != 0)) || [[ -n $out ]]; then
        echo "check_manual.sh: $name on $page (status $status):" >&2
        printf '%s\n' "$out" >&2
        failed=1
    fi
}
for page in "${pages[@]}"; do
    check "$page" "mandoc -Tlint" mandoc -Tlint "$page"
    check "$page" "groff -man -ww -z" groff -man -ww -z "$page"
    # mandoc flags long text lines only; macro lines count as well.
    check "$page" "lines over 80 bytes" env LC_ALL=C awk 'length > 80 { print FILENAME ":" FNR ": " length " bytes" }' "$page"
done
((failed == 0)) && echo "${pages[*]}: mandoc -Tlint and groff -man -ww -z are clean, no line over 80 bytes"
exit "$failed"
