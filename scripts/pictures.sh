#!/usr/bin/env bash
# Draws the pictures in doc/ from the release tool's run on the README's
# example, or checks the committed ones against a fresh drawing.
# Usage: scripts/pictures.sh draw|check   (after make)
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v python3 >/dev/null; then
    echo "quelmar: python3 not found: install python3 (.ci/install-deps does)" >&2
    exit 1
fi
case ${1-} in
draw) exec python3 scripts/draw_pictures.py build/release/quelmar doc ;;
check) exec python3 scripts/check_pictures.py build/release/quelmar . ;;
*)
    echo "usage: scripts/pictures.sh draw|check" >&2
    exit 2
    ;;
esac
