#!/usr/bin/env bash
# Makes the Debian package from a built tree with Debian's own tools: the
# files come from the tree's install rules, dpkg-shlibdeps finds the
# dependencies, dpkg-gencontrol writes the control file and dpkg-deb builds
# the package, owned by root, with the times clamped to SOURCE_DATE_EPOCH.
# Usage: scripts/package_deb.sh VERSION BUILD_TREE WORK_DIR OUT_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
version=$1 tree=$2 work=$3 out=$4
: "${SOURCE_DATE_EPOCH:?}"
holder='the quelmar developers <quelmar@example.org>'
year=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y)

rm -rf "$work"
mkdir -p "$work/debian"
# The layout Debian's tools expect: the package's files in debian/PACKAGE.
root=$work/debian/quelmar
DESTDIR=$PWD/$root cmake --install "$tree" --prefix /usr --strip >/dev/null
# Every program the tree installs: quelmar, quelmar-draw, quelmar-speeds.
mapfile -t programs < <(cd "$root/usr/bin" && LC_ALL=C ls)
# As Debian's dh_strip leaves a program: without the compiler's notes.
for program in "${programs[@]}"; do
    strip --remove-section=.comment --remove-section=.note "$root/usr/bin/$program"
done
doc=$root/usr/share/doc/quelmar
mkdir -p "$doc"

# Compressed as Debian's tools compress them: no name, no time in the header.
find "$root/usr/share/man" -type f -name '*.[1-9]' -exec gzip -9n {} +
# The README's links lead to the pictures installed beside it.
python3 scripts/doc_links.py place README.md "$doc" | gzip -9n >"$doc/README.md.gz"

{
    echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
    echo "Upstream-Name: quelmar"
    echo "Upstream-Contact: $holder"
    echo
    echo "Files: *"
    echo "Copyright: $year $holder"
    echo "License: all-rights-reserved"
    sed 's/^$/./; s/^/ /' packaging/COPYRIGHT
} >"$doc/copyright"

# The package's history is kept by hand; its last entry must be this version.
changelog=packaging/debian/changelog
if [[ $(dpkg-parsechangelog -l "$changelog" -S Version) != "$version-1" ]]; then
    echo "package_deb.sh: the last entry of $changelog is not version $version-1" >&2
    exit 1
fi
cp "$changelog" "$work/debian/changelog"
gzip -9n <"$work/debian/changelog" >"$doc/changelog.Debian.gz"

if [[ -f packaging/debian/lintian-overrides ]]; then
    mkdir -p "$root/usr/share/lintian/overrides"
    cp packaging/debian/lintian-overrides "$root/usr/share/lintian/overrides/quelmar"
fi

cp packaging/debian/control "$work/debian/control"
(
    cd "$work"
    mkdir debian/quelmar/DEBIAN
    dpkg-shlibdeps -Tdebian/substvars "${programs[@]/#/debian/quelmar/usr/bin/}"
    dpkg-gencontrol -pquelmar -Pdebian/quelmar -Tdebian/substvars -fdebian/files
)
(
    cd "$root"
    find . -type f ! -path './DEBIAN/*' -printf '%P\0' | LC_ALL=C sort -z | xargs -0 md5sum
) >"$root/DEBIAN/md5sums"

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "${programs[@]/#/$root/usr/bin/}"
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
# One thread: xz writes other bytes with more, and the count is the machine's.
dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$root" "$out" >/dev/null
