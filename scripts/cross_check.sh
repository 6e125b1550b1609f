#!/usr/bin/env bash
# Builds the tool for i686 and aarch64 Linux and runs the whole-run tests
# (stored outputs and the chain table) against each build, then compares it
# with the host build on random chains. Each build is tried once: it runs
# directly where the kernel executes it, else under Debian's user-mode
# emulator (qemu-i386, qemu-aarch64). The host's tool_tests drive them, each
# test under ctest's time limit. quelmar-speeds of each build writes the
# host build's bytes on the chains, sweeps and bad arguments of
# compare_speeds. Installs the cross compilers and qemu when missing.
# Usage: scripts/cross_check.sh   (build trees build/cross-*, tests from build/dev)
# QUELMAR_CROSS_EMULATE=1 runs every foreign build under its emulator, even
# where the kernel would run it.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-2}
# Per test and per random chain: far beyond a run under emulation, so that
# only a stuck run meets it.
LIMIT=120

bash .ci/install-deps crossbuild-essential-i386 crossbuild-essential-arm64 qemu-user

bash scripts/configure.sh dev
cmake --build --preset dev -j "$JOBS" --target tool_tests quelmar-speeds >/dev/null

# shellcheck source=scripts/other_builds.sh
source scripts/other_builds.sh
# ELF class (1: 32-bit, 2: 64-bit) and machine (3: x86, 183: aarch64) of a binary,
# so that a host build cannot pass for a foreign one.
elf_kind() {
    local class machine
    class=$(od -An -j4 -N1 -tu1 "$1" | tr -d ' ')
    machine=$(od -An -j18 -N2 -tu2 "$1" | tr -d ' ')
    echo "$class/$machine"
}

emulator_of() { # preset
    case $1 in
    cross-i686) echo "qemu-i386 -L /usr/i686-linux-gnu" ;;
    cross-aarch64) echo "qemu-aarch64 -L /usr/aarch64-linux-gnu" ;;
    esac
}

# Runs the tool once on empty input in its own session, through the runner's
# words when given, and prints how it went: "runs" when it ends with status
# 1 and writes what the host build writes, else the status and the last line
# of its errors. bash's exec tells a binary the kernel refuses with status
# 126; execvp, as in timeout or setsid, would hand it to sh as a script. An
# emulator that cannot load the file also ends with status 1, but silently.
try_run() { # tool [runner words...]
    local tool=$1 status=0 errors out
    shift
    out=$(mktemp)
    # shellcheck disable=SC2016 # the probe's own shell expands them
    errors=$(PROBE_OUT=$out setsid -w timeout "$LIMIT" \
        bash -c 'exec "$@" </dev/null >"$PROBE_OUT"' probe "$@" "$tool" 2>&1) || status=$?
    if ((status == 1)) && [[ $errors == "$host_errors" ]] && cmp -s "$out" "$host_out"; then
        echo runs
    elif ((status == 124)); then
        echo "no end within $LIMIT s"
    else
        errors=${errors##*$'\n'}
        ((status != 1)) || errors="not the host build's output${errors:+: $errors}"
        echo "status $status: ${errors:-no message}"
    fi
    rm -f "$out"
}

# Sets `runner` to how the build runs here and says so in one line; fails at
# once when it runs neither directly nor under its emulator.
choose_runner() { # preset
    local preset=$1 tool=build/$1/quelmar arch=${1#cross-} emulator direct emulated
    emulator=$(emulator_of "$preset")
    direct="not tried"
    if [[ ${QUELMAR_CROSS_EMULATE:-} != 1 ]]; then
        direct=$(try_run "$tool")
        if [[ $direct == runs ]]; then
            runner=""
            echo "$arch: directly"
            return 0
        fi
    fi
    # shellcheck disable=SC2086 # the emulator is a command and its words
    emulated=$(try_run "$tool" $emulator)
    if [[ $emulated == runs ]]; then
        runner=$emulator
        echo "$arch: under ${emulator%% *}"
        return 0
    fi
    echo "cross_check.sh: $tool runs neither directly ($direct) nor under ${emulator%% *} ($emulated)" >&2
    return 1
}

# What the host build writes on empty input, for try_run to compare.
host_out=$(mktemp)
trap 'rm -f "$host_out"' EXIT
host_errors=$(setsid -w timeout "$LIMIT" build/dev/quelmar </dev/null 2>&1 >"$host_out") || true

check() { # preset, expected ELF kind
    local preset=$1 kind=$2 program
    local tool=build/$preset/quelmar
    echo "== $preset"
    bash scripts/configure.sh "$preset"
    cmake --build --preset "$preset" -j "$JOBS" --target quelmar quelmar-speeds >/dev/null
    for program in "$tool" "build/$preset/quelmar-speeds"; do
        if [[ $(elf_kind "$program") != "$kind" ]]; then
            echo "cross_check.sh: $program is not a $preset binary (ELF $(elf_kind "$program"))" >&2
            return 1
        fi
    done
    choose_runner "$preset"
    # The tests that tests/check_labels.cmake labels cross-check.
    QUELMAR_TOOL=$PWD/$tool QUELMAR_TOOL_RUNNER=$runner \
        ctest --preset dev -L '^cross-check$' --timeout "$LIMIT" --progress
}

# The random chains are what notices other arithmetic (x87's 80-bit
# intermediates, a contracted multiply-add): the stored cases are few.
runner=""
check cross-i686 1/3
# shellcheck disable=SC2086 # the runner is a command and its words
compare_random_chains cross-i686 "$PWD/build/cross-i686/quelmar" $runner
# shellcheck disable=SC2086 # the runner is a command and its words
compare_speeds cross-i686 "$PWD/build/cross-i686/quelmar-speeds" $runner
check cross-aarch64 2/183
# shellcheck disable=SC2086 # the runner is a command and its words
compare_random_chains cross-aarch64 "$PWD/build/cross-aarch64/quelmar" $runner
# shellcheck disable=SC2086 # the runner is a command and its words
compare_speeds cross-aarch64 "$PWD/build/cross-aarch64/quelmar-speeds" $runner
echo "cross check passed"
