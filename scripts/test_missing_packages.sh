#!/usr/bin/env bash
# The optional make targets, with what they need hidden from CMake, stop with
# one line naming the package to install: make test-clang without clang (a
# compiler name that no package installs), make bench without Google
# Benchmark, make test without Boost's headers (looked for in an empty
# folder), make sanitize without the clang sanitizer runtime (clang looks for
# it in an empty resource directory, as it would with the package missing),
# make windows without the mingw-w64 compiler (a toolchain file that names one
# no package installs), and the packaging scripts and the scripts' check
# without a program they need.
# Usage: scripts/test_missing_packages.sh   (build trees under build/without-packages)
set -euo pipefail
cd "$(dirname "$0")/.."
trees=build/without-packages
mkdir -p "$trees/empty-resource-dir"

# expect_one_line NAME PATTERN PRESET [CMAKE ARGUMENTS...]
expect_one_line() {
    local name=$1 pattern=$2 preset=$3
    shift 3
    local err=$trees/$name.err
    if bash scripts/configure.sh "$preset" -B "$trees/$name" "$@" 2>"$err"; then
        echo "test_missing_packages.sh: the $preset preset configured without $name" >&2
        exit 1
    fi
    if [[ $(wc -l <"$err") -ne 1 ]] || ! grep -q "^quelmar: $pattern" "$err"; then
        echo "test_missing_packages.sh: expected one line naming the package, got:" >&2
        cat "$err" >&2
        exit 1
    fi
    echo "without $name the $preset preset stops with: $(cat "$err")"
}

expect_one_line clang \
    'clang++-not-installed not found: install clang (\.ci/install-deps does)$' \
    dev-clang -DCMAKE_CXX_COMPILER=clang++-not-installed
expect_one_line benchmark \
    'Google Benchmark not found: install libbenchmark-dev (\.ci/install-deps does)$' \
    bench -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
expect_one_line boost \
    'Boost.Multiprecision not found: install libboost-dev (\.ci/install-deps does)$' \
    dev "-DQUELMAR_BOOST_ROOT=$PWD/$trees/empty-resource-dir"
sed 's/g++-posix)$/g++-posix-not-installed)/' cmake/mingw-w64.cmake >"$trees/mingw-w64.cmake"
expect_one_line mingw \
    'x86_64-w64-mingw32-g++-posix-not-installed not found: install g++-mingw-w64-x86-64-posix (\.ci/install-deps does)$' \
    windows "-DCMAKE_TOOLCHAIN_FILE=$PWD/$trees/mingw-w64.cmake"
expect_one_line sanitizer-runtime \
    'the clang sanitizer runtime not found: install libclang-rt-[0-9]*-dev (\.ci/install-deps does)$' \
    sanitize "-DCMAKE_EXE_LINKER_FLAGS=-resource-dir=$PWD/$trees/empty-resource-dir"

# The packaging scripts, each with one program it needs hidden: a PATH of
# links to every other program.
# expect_one_line_without PROGRAM PACKAGE SCRIPT
expect_one_line_without() {
    local program=$1 package=$2 script=$3 bin=$trees/path-without-$1 dir file err
    rm -rf "$bin"
    mkdir -p "$bin"
    local IFS=:
    for dir in $PATH; do
        for file in "$dir"/*; do
            [[ -x $file && ! -e $bin/${file##*/} ]] && ln -s "$file" "$bin/"
        done
    done
    unset IFS
    rm "$bin/$program"
    err=$trees/$script-without-$program.err
    if PATH=$PWD/$bin bash "scripts/$script" 2>"$err" >/dev/null; then
        echo "test_missing_packages.sh: $script ran without $program" >&2
        exit 1
    fi
    if [[ $(wc -l <"$err") -ne 1 ]] ||
        [[ $(cat "$err") != "quelmar: $program not found: install $package (.ci/install-deps does)" ]]; then
        echo "test_missing_packages.sh: expected one line naming $package, got:" >&2
        cat "$err" >&2
        exit 1
    fi
    echo "without $program $script stops with: $(cat "$err")"
}
expect_one_line_without zip zip package.sh
expect_one_line_without dpkg-shlibdeps dpkg-dev package.sh
expect_one_line_without python3 python3 package.sh
expect_one_line_without lintian lintian package_check.sh
expect_one_line_without shellcheck shellcheck lint_scripts.sh
