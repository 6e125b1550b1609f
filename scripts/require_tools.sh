# shellcheck shell=bash
# Sourced by the scripts that need programs beyond the build's own.
# require_tool PROGRAM PACKAGE: stops with the one line the other targets
# give when PROGRAM is not found.
require_tool() {
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "quelmar: $1 not found: install $2 (.ci/install-deps does)" >&2
        exit 1
    fi
}
