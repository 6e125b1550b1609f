#!/usr/bin/env bash
# Builds quelmar.exe for x86-64 Windows with mingw-w64 and checks it under
# wine: one file that needs no DLL beyond the system's, the whole-run tests
# that apply on Windows (driven by the host's tool_tests, as the cross check
# drives its builds), the console (the key wait, a typed name, Ctrl-C at a
# prompt, a stop on a console of the tool's own and on a shared one) on a
# wine console, the console read on a stand-in console (the reads no wine
# console gives), and random chains compared byte for byte with the Linux
# build. Then quelmar-draw.exe: the system's DLLs only, the example's
# report drawn to the stored picture's bytes, and the names, code pages
# and devices of scripts/windows_draw_check.sh. Then quelmar-speeds.exe: the
# system's DLLs only, and the chains, sweeps, bad arguments and names of
# scripts/windows_speeds_check.sh, the same bytes as the Linux build.
# Installs the compiler, wine and the locales when missing.
# Usage: scripts/windows_check.sh   (build trees build/windows and build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-2}
# Per test and per random chain: far beyond a run under wine, so that only a
# stuck run meets it. The first start in a fresh prefix takes seconds more.
LIMIT=120
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

bash .ci/install-deps g++-mingw-w64-x86-64-posix wine64 locales

# shellcheck source=scripts/other_builds.sh
source scripts/other_builds.sh
# shellcheck source=scripts/windows_dlls.sh
source scripts/windows_dlls.sh

bash scripts/configure.sh dev
cmake --build --preset dev -j "$JOBS" --target quelmar quelmar-speeds tool_tests windows_console_tests >/dev/null
bash scripts/configure.sh windows
cmake --build --preset windows -j "$JOBS" >/dev/null
tool=$PWD/build/windows/quelmar.exe
check_program=$PWD/build/windows/console_check.exe

# A PE file for x86-64 (machine 0x8664), so that a host build cannot pass.
pe_machine() {
    local at
    at=$(od -An -j60 -N4 -tu4 "$1" | tr -d ' ')
    if [[ $(od -An -c -j"$at" -N4 "$1" | tr -d ' ') != 'PE\0\0' ]]; then
        echo none
        return
    fi
    od -An -j$((at + 4)) -N2 -tx2 "$1" | tr -d ' '
}
if [[ $(pe_machine "$tool") != 8664 ]]; then
    echo "windows_check.sh: $tool is not an x86-64 Windows program" >&2
    exit 1
fi
# Every DLL it loads comes with Windows itself.
system_dlls_only() { # program
    if ! needs_windows_dlls_only "$1"; then
        echo "windows_check.sh: $1 needs $(windows_dlls "$1"), not $WINDOWS_DLLS" >&2
        exit 1
    fi
}
system_dlls_only "$tool"
echo "quelmar.exe needs only $WINDOWS_DLLS"
# The arithmetic rules hold here too: no fused multiply-add (the products of
# the positive-chain path stay exact products, rounded once each) and no x87
# arithmetic with its 80-bit intermediates, anywhere in the tool's own code:
# each program's objects and libraries as its link step names them, and every
# libquelmar_*.a the build made. A file named but not there fails the check.
own_code=()
for program in quelmar quelmar-draw quelmar-speeds; do
    link=build/windows/CMakeFiles/$program.dir
    for list in objects1 linkLibs.rsp; do
        if [[ ! -f $link/$list ]]; then
            echo "windows_check.sh: no $link/$list to name what $program is linked from" >&2
            exit 1
        fi
    done
    objects=$(tr -d '"' <"$link/objects1" | tr ' ' '\n' | grep '\.obj$' || true)
    libraries=$(tr -d '"' <"$link/linkLibs.rsp" | tr ' ' '\n' | grep '^libquelmar_.*\.a$' || true)
    if ! grep -q '/main\.cpp\.obj$' <<<"$objects" || [[ -z $libraries ]]; then
        echo "windows_check.sh: $program's link step names no main object or no library" >&2
        exit 1
    fi
    for file in $objects; do own_code+=("build/windows/$file"); done
    for file in $libraries; do own_code+=("build/windows/$file"); done
done
own_code+=(build/windows/libquelmar_*.a)
mapfile -t own_code < <(printf '%s\n' "${own_code[@]}" | sort -u)
for file in "${own_code[@]}"; do
    if [[ ! -f $file ]]; then
        echo "windows_check.sh: $file is missing: its code cannot be checked" >&2
        exit 1
    fi
    if ! listing=$(x86_64-w64-mingw32-objdump -d "$file"); then
        echo "windows_check.sh: objdump could not disassemble $file" >&2
        exit 1
    fi
    fused=$(grep -E $'[\t ](v?fn?m(add|sub)[0-9a-z]*|f(add|subr?|mul|divr?|sqrt)p?)[\t ]' <<<"$listing" ||
        true)
    if [[ -n $fused ]]; then
        echo "windows_check.sh: $file has fused or x87 arithmetic:" >&2
        echo "$fused" | head -5 >&2
        exit 1
    fi
done
echo "no fused or x87 arithmetic in ${#own_code[@]} files of the tool's own code"

# A wine prefix of its own, made once (the first start takes seconds) and
# served by one wineserver until the end.
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all
cleanup() {
    timeout 30 "$WINESERVER" -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
"$WINESERVER" -p
if ! timeout "$LIMIT" "$WINE" wineboot --init >/dev/null 2>&1; then
    echo "windows_check.sh: wine could not make its prefix within $LIMIT s" >&2
    exit 1
fi

# The tests that tests/check_labels.cmake labels windows-check: the
# whole-run tests that apply on Windows.
# One at a time, and a failed test once more: in two CI runs out of five,
# wine lost one run (the program wrote nothing at all, or never ended) of a
# test that passed in every other run, alone or beside another. A fault of
# the tool fails the second run too; the first failure stays in the log.
echo "== whole-run tests under wine"
export QUELMAR_TOOL=$tool QUELMAR_TOOL_RUNNER=$WINE QUELMAR_TOOL_SYSTEM=windows
if ! ctest --preset dev -L '^windows-check$' --timeout "$LIMIT" --progress -j 1; then
    echo "windows_check.sh: running the failed tests once more under wine" >&2
    ctest --preset dev --rerun-failed --timeout "$LIMIT" -j 1
fi
unset QUELMAR_TOOL QUELMAR_TOOL_RUNNER QUELMAR_TOOL_SYSTEM

echo "== the console: key wait, a typed name, Ctrl-C, a console of its own"
QUELMAR_TOOL=$tool QUELMAR_TOOL_RUNNER=$WINE QUELMAR_CONSOLE_CHECK=$check_program \
    timeout $((4 * LIMIT)) build/dev/tests/windows_console_tests --gtest_brief=1

echo "== console reads between the halves of a character, from a stand-in console"
read_status=0
timeout "$LIMIT" "$WINE" build/windows/console_read_check.exe </dev/null || read_status=$?
if ((read_status == 124)); then
    echo "windows_check.sh: console_read_check.exe did not end within $LIMIT s" >&2
fi
if ((read_status != 0)); then
    exit 1
fi

echo "== random chains"
compare_random_chains windows "$tool" "$WINE"

# quelmar-draw.exe: an x86-64 program that needs only the system's DLLs and
# draws the example's report to the very bytes the Linux build draws.
echo "== quelmar-draw.exe on the example's report"
drawer=$PWD/build/windows/quelmar-draw.exe
if [[ $(pe_machine "$drawer") != 8664 ]]; then
    echo "windows_check.sh: $drawer is not an x86-64 Windows program" >&2
    exit 1
fi
system_dlls_only "$drawer"
drawing=$(mktemp -d)
# Under the stored picture's own report name, which its title carries.
cp tests/golden/typical_run.report "$drawing/r.txt"
if ! (cd "$drawing" && timeout "$LIMIT" "$WINE" "$drawer" r.txt </dev/null >out 2>err); then
    echo "windows_check.sh: quelmar-draw.exe failed on the example's report:" >&2
    cat "$drawing/err" >&2
    exit 1
fi
if ! cmp "$drawing/r.svg" tests/golden/draw_example.svg; then
    echo "windows_check.sh: quelmar-draw.exe drew the example to other bytes than the stored picture" >&2
    exit 1
fi
rm -rf "$drawing"
echo "quelmar-draw.exe drew the example's picture, byte for byte"

echo "== quelmar-draw.exe with names in every script, under three code pages"
LIMIT=$LIMIT bash scripts/windows_draw_check.sh "$WINE" "$drawer" "$check_program"

echo "== quelmar-speeds.exe beside the Linux build"
speeds=$PWD/build/windows/quelmar-speeds.exe
if [[ $(pe_machine "$speeds") != 8664 ]]; then
    echo "windows_check.sh: $speeds is not an x86-64 Windows program" >&2
    exit 1
fi
system_dlls_only "$speeds"
LIMIT=$LIMIT bash scripts/windows_speeds_check.sh "$WINE" "$speeds"
echo "windows check passed"
