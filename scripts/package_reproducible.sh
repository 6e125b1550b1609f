#!/usr/bin/env bash
# Builds the packages twice, from two clean clones of the last commit in
# folders of different names and lengths, and compares the two results byte
# for byte. Uncommitted changes are not in the clones.
# Usage: scripts/package_reproducible.sh   (clones in a temporary folder)
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
commit=$(git rev-parse HEAD)
for clone in one a-clone-with-a-longer-name; do
    git clone -q --no-local --no-checkout . "$work/$clone"
    git -C "$work/$clone" checkout -q "$commit"
    # The time comes from the commit, never from the caller.
    env -u SOURCE_DATE_EPOCH make -C "$work/$clone" package >"$work/$clone.log" 2>&1 ||
        { cat "$work/$clone.log" >&2; echo "package_reproducible.sh: make package failed in $clone" >&2; exit 1; }
done
mapfile -t files < <(cd "$work/one/build/package" && ls)
if [[ $(cd "$work/a-clone-with-a-longer-name/build/package" && ls) != "$(printf '%s\n' "${files[@]}")" ]]; then
    echo "package_reproducible.sh: the two clones made different files" >&2
    exit 1
fi
for file in "${files[@]}"; do
    cmp "$work/one/build/package/$file" "$work/a-clone-with-a-longer-name/build/package/$file"
done
echo "two clones of $commit give the same bytes:"
(cd "$work/one/build/package" && sha256sum "${files[@]}")
