#!/usr/bin/env bash
# Builds the packages users install, into build/package: the Debian package,
# the Windows zip and their SHA256SUMS. The same commit gives the same bytes
# in any folder: the time is the last commit's (or the changelog's, outside
# a git checkout), the build paths are mapped away, and the archives have
# fixed file order, times and permissions.
# Usage: scripts/package.sh   (build trees build/package-linux, build/package-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-2}
# shellcheck source=scripts/require_tools.sh
source scripts/require_tools.sh
require_tool x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
require_tool dpkg-deb dpkg
require_tool dpkg-shlibdeps dpkg-dev
require_tool dpkg-buildflags dpkg-dev
require_tool dpkg-gencontrol dpkg-dev
require_tool dpkg-parsechangelog dpkg-dev
require_tool zip zip
require_tool mandoc mandoc
require_tool python3 python3

# The time: the caller's, else the last commit's in a git checkout, else (a
# source tarball) that of the changelog's last entry, as dpkg-buildpackage
# takes it. A release commits that entry at the commit's own time, so both
# give the same bytes.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    if [[ -e .git ]]; then
        require_tool git git
        SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    else
        SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/debian/changelog -S Timestamp)
    fi
fi
export SOURCE_DATE_EPOCH
# Modes as the archives store them, whoever builds.
umask 022

# The Debian package's program is built with Debian's hardening flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
bash scripts/configure.sh package-linux \
    "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
bash scripts/configure.sh package-windows
for preset in package-linux package-windows; do
    cmake --build --preset "$preset" -j "$JOBS" --target quelmar quelmar-draw quelmar-speeds >/dev/null
done
version=$(cat build/package-linux/version.txt)
# The manual pages carry the version by hand; it must be the tool's.
for page in quelmar quelmar-draw quelmar-speeds; do
    if ! grep -q "^\.TH ${page^^} 1 [^ ]* \"quelmar ${version//./\\.}\"" "doc/$page.1"; then
        echo "package.sh: doc/$page.1 does not name version $version in its .TH line" >&2
        exit 1
    fi
done

out=build/package
work=build/package-work
rm -rf "$out" "$work"
mkdir -p "$out" "$work"
bash scripts/package_deb.sh "$version" build/package-linux "$work/deb" "$out"
bash scripts/package_zip.sh "$version" build/package-windows "$work/zip" "$out"
deb=$(basename "$out"/quelmar_"$version"-1_*.deb)
zip=quelmar-$version-windows-x86_64.zip
(cd "$out" && sha256sum "$deb" "$zip" >SHA256SUMS)
echo "packages in $out:"
(cd "$out" && ls -l "$deb" "$zip" SHA256SUMS)
