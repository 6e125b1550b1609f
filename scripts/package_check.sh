#!/usr/bin/env bash
# Checks the packages in build/package as a user meets them: their
# SHA256SUMS; lintian on the Debian package; the package installed with
# dpkg, quelmar run from PATH on a piped dialogue (the same bytes as the
# build tree's tool), its manual page found by man, and none of its files
# left after dpkg -r; the installed README's links; the zip's layout, its
# README and manual page for Windows (the files listed, no Linux instruction,
# links that resolve), quelmar.exe (its DLLs, version information, manifest,
# no time stamp), and quelmar.exe run under wine on the same dialogue, with
# the same bytes; quelmar-draw beside each draws the report to the stored
# picture; quelmar-speeds beside each (from PATH, its manual page; the zip's
# .exe under wine, its page for Windows) checks and sweeps the README's
# design example to the build tree's bytes; and make package in the output
# of git archive.
# Installs and removes the package quelmar on this machine (with sudo when
# not root), and stops at once when quelmar is installed already.
# Usage: scripts/package_check.sh   (after scripts/package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
# Per run of the tool: far beyond a run, even under wine in a fresh prefix.
LIMIT=120
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
# shellcheck source=scripts/require_tools.sh
source scripts/require_tools.sh
# shellcheck source=scripts/windows_dlls.sh
source scripts/windows_dlls.sh
require_tool lintian lintian
require_tool unzip unzip
require_tool man man-db
require_tool x86_64-w64-mingw32-objdump binutils-mingw-w64-x86-64
require_tool "$WINE" wine64
require_tool python3 python3
require_tool git git
require_tool dpkg-parsechangelog dpkg-dev

fail() {
    echo "package_check.sh: $*" >&2
    exit 1
}

# The stored example's picture as drawn from a report named $1: its title
# carries the report's name, r.txt in the stored one.
example_picture() {
    sed "s/r\.txt/$1/g" tests/golden/draw_example.svg
}

version=$(cat build/package-linux/version.txt)
out=build/package
deb=quelmar_$version-1_$(dpkg --print-architecture).deb
zip=quelmar-$version-windows-x86_64.zip
name=quelmar-$version
for file in "$deb" "$zip" SHA256SUMS; do
    [[ -f $out/$file ]] || fail "$out/$file is missing: make package makes it"
done
deb=$PWD/$out/$deb
zip=$PWD/$out/$zip
reference=$PWD/build/package-linux/quelmar

echo "== SHA256SUMS"
(cd "$out" && sha256sum -c SHA256SUMS)

echo "== lintian"
lintian --fail-on error,warning "$deb"
echo "lintian: no error, no warning"

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
work=$(mktemp -d)
installed=0
cleanup() {
    if ((installed)); then
        $SUDO dpkg -r quelmar >/dev/null || true
    fi
    if [[ -n ${WINEPREFIX:-} ]]; then
        timeout 30 "$WINESERVER" -k 2>/dev/null || true
        rm -rf "$WINEPREFIX"
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# run_dialogue DIR PROGRAM...: the typical dialogue through a pipe, with no
# terminal, so that the key wait ends at once; DIR gets the console output
# (standard output and error together) and the report.
printf 'report.txt\n2\n1000\n4\n3000\n1\n' >"$work/in"
run_dialogue() {
    local dir=$1 status=0
    shift
    mkdir -p "$dir"
    (cd "$dir" && setsid -w timeout "$LIMIT" "$@" <"$work/in" >console 2>&1) || status=$?
    ((status != 124)) || fail "$* did not end within $LIMIT s"
    ((status == 1)) || fail "$* ended with status $status, not 1"
}
# same_run DIR: the run in DIR wrote what the build tree's tool wrote.
same_run() {
    local file
    for file in console report.txt; do
        cmp "$work/reference/$file" "$1/$file" || fail "$1/$file differs from the build tree's tool"
    done
}
# speeds_runs DIR PROGRAM...: quelmar-speeds on the design example, a check
# and a sweep, in DIR: each run's status, standard output and error, and the
# CSV files.
speeds_runs() {
    local dir=$1 status
    shift
    mkdir -p "$dir"
    status=0
    (cd "$dir" && timeout "$LIMIT" "$@" --rpm=600:1800 --orders=four-stroke --hz=50 --csv=check.csv \
        1 2e5 2 1e5 1 </dev/null >check.out 2>check.err) || status=$?
    echo "$status" >"$dir/check.status"
    status=0
    (cd "$dir" && timeout "$LIMIT" "$@" --rpm=600:1800 --orders=four-stroke --sweep=k1=1e3:1e7 --log \
        --steps=1001 --csv=sweep.csv --intervals=intervals.csv 1 2e5 2 1e5 1 </dev/null >sweep.out 2>sweep.err) ||
        status=$?
    echo "$status" >"$dir/sweep.status"
}
# same_speeds DIR: the runs in DIR went as the build tree's quelmar-speeds.
same_speeds() {
    local file
    for file in check.status check.out check.err check.csv sweep.status sweep.out sweep.err sweep.csv intervals.csv; do
        cmp "$work/speeds/$file" "$1/$file" || fail "$1/$file differs from the build tree's quelmar-speeds"
    done
}
run_dialogue "$work/reference" "$reference"
speeds_runs "$work/speeds" "$PWD/build/package-linux/quelmar-speeds"
# The example's check ends with a verdict (0 or 3) and the sweep with 0,
# each with its CSV files.
[[ $(cat "$work/speeds/check.status") == [03] && $(cat "$work/speeds/sweep.status") == 0 ]] ||
    fail "the build tree's quelmar-speeds ended the example's runs with $(cat "$work/speeds/"*.status | tr '\n' ' ')"
for file in check.csv sweep.csv intervals.csv; do
    [[ -s $work/speeds/$file ]] || fail "the build tree's quelmar-speeds wrote no $file"
done
# The build tree's tool itself prints the stored typical run.
cmp "$work/reference/console" tests/golden/typical_run.out
cmp "$work/reference/report.txt" tests/golden/typical_run.report

echo "== the Debian package"
for field in Package:quelmar Section:science Priority:optional "Version:$version-1"; do
    [[ $(dpkg-deb -f "$deb" "${field%%:*}") == "${field#*:}" ]] || fail "the package's ${field%%:*} is not ${field#*:}"
done
[[ $(dpkg-deb -f "$deb" Depends) == libc6* ]] || fail "the package does not depend on the C library"
# The installed README's links and pictures lead to files installed beside it,
# and it shows every picture installed there.
dpkg-deb -x "$deb" "$work/deb"
docs=$work/deb/usr/share/doc/quelmar
gunzip -k "$docs/README.md.gz"
python3 scripts/doc_links.py check "$docs/README.md" --shows "$docs"/*.svg ||
    fail "the installed README links to files the package does not install beside it"
echo "the installed README's links and pictures resolve"
if [[ $(dpkg-query -W -f='${db:Status-Status}' quelmar 2>/dev/null) == installed ]]; then
    fail "quelmar is installed already: remove it first (dpkg -r quelmar)"
fi
# What the package puts on the system, and which of it is not there yet.
mapfile -t paths < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^$')
new=()
for path in "${paths[@]}"; do
    [[ -e $path ]] || new+=("$path")
done
installed=1
$SUDO dpkg -i "$deb" >/dev/null
[[ $(dpkg -L quelmar | grep -v '^/\.$' | LC_ALL=C sort) == $(printf '%s\n' "${paths[@]}" | LC_ALL=C sort) ]] ||
    fail "dpkg -L quelmar does not list what the package holds"
for path in "${paths[@]}"; do
    [[ -e $path ]] || fail "$path is missing after dpkg -i"
done
# Every file against the package's md5sums.
[[ -z $(dpkg --verify quelmar) ]] || fail "dpkg --verify quelmar: $(dpkg --verify quelmar)"
[[ $(command -v quelmar) == /usr/bin/quelmar ]] ||
    fail "quelmar on PATH is $(command -v quelmar), not /usr/bin/quelmar"
run_dialogue "$work/installed" quelmar
same_run "$work/installed"
echo "quelmar from PATH wrote the same bytes as the build tree's tool"
page=$(man -w quelmar) || fail "man -w quelmar found no page"
[[ $page == /usr/share/man/man1/quelmar.1.gz ]] || fail "man -w quelmar found $page"
echo "man -w quelmar: $page"
# quelmar-draw from PATH draws the installed tool's report as stored.
(cd "$work/installed" && timeout "$LIMIT" quelmar-draw report.txt >/dev/null) ||
    fail "quelmar-draw from PATH failed on the installed tool's report"
cmp "$work/installed/report.svg" <(example_picture report.txt) || fail "quelmar-draw drew other bytes"
page=$(man -w quelmar-draw) || fail "man -w quelmar-draw found no page"
[[ $page == /usr/share/man/man1/quelmar-draw.1.gz ]] || fail "man -w quelmar-draw found $page"
echo "quelmar-draw from PATH drew the stored picture; man -w quelmar-draw: $page"
[[ $(command -v quelmar-speeds) == /usr/bin/quelmar-speeds ]] ||
    fail "quelmar-speeds on PATH is $(command -v quelmar-speeds), not /usr/bin/quelmar-speeds"
speeds_runs "$work/installed-speeds" quelmar-speeds
same_speeds "$work/installed-speeds"
page=$(man -w quelmar-speeds) || fail "man -w quelmar-speeds found no page"
[[ $page == /usr/share/man/man1/quelmar-speeds.1.gz ]] || fail "man -w quelmar-speeds found $page"
echo "quelmar-speeds from PATH wrote the build tree's bytes; man -w quelmar-speeds: $page"
$SUDO dpkg -r quelmar >/dev/null
installed=0
for path in "${new[@]}"; do
    [[ ! -e $path ]] || fail "$path is left after dpkg -r quelmar"
done
echo "dpkg -r quelmar left none of its ${#new[@]} new files and folders"

echo "== the Windows zip"
unzip -q "$zip" -d "$work/zip"
dir=$work/zip/$name
# The folder holds what packaging/windows/files lists, and README.txt lists
# the folder's files.
listing=$(cd "$work/zip" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)
expected=$( (echo "$name" && grep -v '^#' packaging/windows/files | cut -f1 | sed "s|^|$name/|") | LC_ALL=C sort)
[[ $listing == "$expected" ]] || fail "the zip holds"$'\n'"$listing"$'\n'"not"$'\n'"$expected"
listed=$(tr -d '\r' <"$dir/README.txt" | awk '/^[A-Z][A-Z ]+$/ { files = ($0 == "THE FILES IN THIS FOLDER") } files && /^  [^ ]/ { print $1 }')
[[ $(LC_ALL=C sort <<<"$listed") == "$(cd "$dir" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)" ]] ||
    fail "README.txt lists"$'\n'"$listed"$'\n'"as the folder's files, not what the folder holds"
for text in README.txt COPYRIGHT.txt; do
    ! grep -q $'[^\r]$\|^$' "$dir/$text" || fail "$text has a line end that is not CR LF"
done
# Characters, not bytes: C.UTF-8 is Debian's own locale.
widest=$(tr -d '\r' <"$dir/README.txt" | LC_ALL=C.UTF-8 wc -L)
((widest <= 80)) || fail "README.txt has a line of $widest characters, over 80"
grep -q '<title>QUELMAR(1)</title>' "$dir/quelmar.html" || fail "quelmar.html is not the manual page"
grep -q '<h1 class="Sh" id="WINDOWS">' "$dir/quelmar.html" || fail "quelmar.html is not the page for Windows"
grep -q $'^WINDOWS\r$' "$dir/README.txt" || fail "README.txt has no section WINDOWS"
# Words of instructions that hold only on Linux, in what a Windows user reads:
# its commands, paths, signals, keys, C escapes for bytes and manual sections.
linux_words='\<(sudo|apt|apt-get|setsid|stty|printf|iconv|rsvg-convert|xmllint|grep|sed|awk|chmod|bash)\>'
linux_words+='|\<man |/dev/|/usr/|SIG|Ctrl-D|\\x[0-9a-fA-F]{2}|\<[a-z][a-z-]*\([0-9]\)'
for doc in README.txt quelmar.html quelmar-draw.html quelmar-speeds.html; do
    linux=$(sed 's/<[^>]*>//g' "$dir/$doc" | grep -n -E "$linux_words") || true
    [[ -z $linux ]] || fail "$doc tells of Linux:"$'\n'"$linux"
done
# mandoc ends a line of a preformatted block that starts with a blank with
# <br/>, which doubles it in <pre>; the zip's pages are made without.
for doc in quelmar.html quelmar-draw.html quelmar-speeds.html; do
    doubled=$(tr -d '\r' <"$dir/$doc" | awk '/<pre/ { pre = 1 } pre && /<br/ { print NR ": " $0 } /<\/pre>/ { pre = 0 }')
    [[ -z $doubled ]] || fail "$doc breaks lines twice in a preformatted block:"$'\n'"$doubled"
done
grep -q 'quelmar-draw.exe run.txt' "$dir/quelmar-draw.html" || fail "quelmar-draw.html is not the page for Windows"
grep -q 'No licence has been granted yet' "$dir/COPYRIGHT.txt" || fail "COPYRIGHT.txt does not say that no licence is granted"
for picture in "$dir"/*.svg; do
    [[ -f $picture ]] || continue
    grep -q "<img src=\"${picture##*/}\"" "$dir/quelmar.html" || fail "quelmar.html does not show ${picture##*/}"
done
python3 scripts/doc_links.py check "$dir/quelmar.html" "$dir/quelmar-draw.html" "$dir/quelmar-speeds.html" || fail "the manual pages link to files the zip does not hold"
echo "the zip holds what README.txt lists; README.txt and quelmar.html are for Windows, their links resolve"

# check_exe PROGRAM: a program of the zip needs Windows' own DLLs only, is
# stripped, has no time stamp and has the tool's version information and
# manifest.
check_exe() {
    local exe=$1 name=${1##*/} pe info manifest field setting
    needs_windows_dlls_only "$exe" || fail "$name needs $(windows_dlls "$exe"), not $WINDOWS_DLLS"
    # The PE header: no time stamp, no symbol table, no debug sections.
    pe=$(od -An -j60 -N4 -tu4 "$exe" | tr -d ' ')
    [[ $(od -An -j$((pe + 8)) -N8 -tu4 "$exe" | tr -s ' ') == " 0 0" ]] ||
        fail "$name has a time stamp or a symbol table"
    ! x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug' || fail "$name is not stripped"
    # The version information, strings of UTF-16 as Windows shows them.
    info=$(strings -n 3 -el "$exe")
    for field in FileVersion ProductVersion; do
        grep -A1 -x "$field" <<<"$info" | tail -1 | grep -qx "$version" || fail "$name's $field is not $version"
    done
    for field in ProductName FileDescription LegalCopyright; do
        grep -qx "$field" <<<"$info" || fail "$name has no $field"
    done
    manifest=$(strings -n 8 "$exe")
    for setting in 'level="asInvoker"' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' '>true</longPathAware>'; do
        grep -qF "$setting" <<<"$manifest" || fail "$name's manifest lacks $setting"
    done
    echo "$name: $WINDOWS_DLLS only, stripped, no time stamp, version $version, manifest"
}
exe=$dir/quelmar.exe
check_exe "$exe"

WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all
"$WINESERVER" -p
timeout "$LIMIT" "$WINE" wineboot --init >/dev/null 2>&1 ||
    fail "wine could not make its prefix within $LIMIT s"
run_dialogue "$work/wine" "$WINE" "$exe"
same_run "$work/wine"
echo "quelmar.exe from the zip wrote under wine the same bytes as the build tree's tool"
# quelmar-draw.exe as quelmar.exe; and under wine the stored picture's bytes.
drawer=$dir/quelmar-draw.exe
check_exe "$drawer"
grep -q '<title>QUELMAR-DRAW(1)</title>' "$dir/quelmar-draw.html" ||
    fail "quelmar-draw.html is not quelmar-draw's manual page"
(cd "$work/wine" && timeout "$LIMIT" "$WINE" "$drawer" report.txt </dev/null >/dev/null) ||
    fail "quelmar-draw.exe failed under wine on the report"
cmp "$work/wine/report.svg" <(example_picture report.txt) || fail "quelmar-draw.exe drew other bytes"
echo "quelmar-draw.exe drew the stored picture under wine"
# quelmar-speeds.exe as quelmar.exe; under wine the build tree's bytes.
speeds=$dir/quelmar-speeds.exe
check_exe "$speeds"
grep -q '<title>QUELMAR-SPEEDS(1)</title>' "$dir/quelmar-speeds.html" ||
    fail "quelmar-speeds.html is not quelmar-speeds' manual page"
grep -q '<b>/?</b>' "$dir/quelmar-speeds.html" || fail "quelmar-speeds.html is not the page for Windows"
speeds_runs "$work/wine-speeds" "$WINE" "$speeds"
same_speeds "$work/wine-speeds"
echo "quelmar-speeds.exe from the zip wrote under wine the build tree's bytes"

echo "== a release from a source tarball"
# What git archive gives holds no .git: make package there takes the time of
# the changelog's last entry.
mkdir "$work/tarball"
git archive HEAD | tar -x -C "$work/tarball"
env -u SOURCE_DATE_EPOCH make -C "$work/tarball" package >"$work/tarball.log" 2>&1 ||
    { cat "$work/tarball.log" >&2; fail "make package failed in the output of git archive HEAD"; }
entry=$(dpkg-parsechangelog -l "$work/tarball/packaging/debian/changelog" -S Timestamp)
made=$(dpkg-deb --fsys-tarfile "$work/tarball/build/package/$(basename "$deb")" | tar -tv --full-time ./usr/bin/quelmar |
    awk '{ print $4 " " $5 }')
[[ $(date -u -d "$made UTC" +%s) == "$entry" ]] ||
    fail "the package from git archive is dated $made, not the changelog's last entry"
echo "make package in the output of git archive HEAD: dated as the changelog's last entry"
echo "package check passed"
