#!/usr/bin/env bash
# Builds the packages twice and compares the two results byte for byte: in
# a clean clone of the last commit, and in what git archive gives of it (no
# .git, as in a source tarball), in folders of different names and lengths.
# In both, the changelog's last entry is dated at the commit's time, as a
# release commits it: the clone takes the commit's time, the tarball the
# entry's. Uncommitted changes are in neither.
# Usage: scripts/package_reproducible.sh   (both in a temporary folder)
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
commit=$(git rev-parse HEAD)
released=$(LC_ALL=C date -u -R -d "@$(git log -1 --format=%ct "$commit")")
clone=$work/one
tarball=$work/a-source-tarball-with-a-longer-name
git clone -q --no-local --no-checkout . "$clone"
git -C "$clone" checkout -q "$commit"
mkdir "$tarball"
git archive "$commit" | tar -x -C "$tarball"
for tree in "$clone" "$tarball"; do
    # The first sign-off line's date: the last entry's.
    sed -i "0,/^ -- /s/^\( -- .*>  \).*/\1$released/" "$tree/packaging/debian/changelog"
    # The time comes from the commit or the changelog, never from the caller.
    env -u SOURCE_DATE_EPOCH make -C "$tree" package >"$tree.log" 2>&1 ||
        { cat "$tree.log" >&2; echo "package_reproducible.sh: make package failed in ${tree##*/}" >&2; exit 1; }
done
mapfile -t files < <(cd "$clone/build/package" && ls)
if [[ $(cd "$tarball/build/package" && ls) != "$(printf '%s\n' "${files[@]}")" ]]; then
    echo "package_reproducible.sh: the clone and the tarball made different files" >&2
    exit 1
fi
for file in "${files[@]}"; do
    cmp "$clone/build/package/$file" "$tarball/build/package/$file"
done
echo "a clone and the git archive of $commit give the same bytes:"
(cd "$clone/build/package" && sha256sum "${files[@]}")
