#!/usr/bin/env bash
# Checks every shell script of the project with shellcheck, the files they
# source included. A warning is fixed, or disabled on its own line with the
# reason beside it.
# Usage: scripts/lint_scripts.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/require_tools.sh
source scripts/require_tools.sh
require_tool shellcheck shellcheck
scripts=(scripts/*.sh fuzz/*.sh .ci/install-deps .ci/run)
shellcheck --external-sources "${scripts[@]}"
echo "shellcheck passes on ${#scripts[@]} scripts"
