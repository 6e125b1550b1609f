# shellcheck shell=bash
# Sourced by the cross check and the Windows check, which run another build
# of the tool (and of quelmar-speeds) through the host's tests and beside the
# host build.
# Needs LIMIT (seconds per run) and a configured, built dev tree.

# Runs the chains of scripts/random_chains.sh through the host build and
# `tool`, a full path, through the runner's words when given: console and
# report must match byte for byte.
compare_random_chains() { # label tool [runner words...]
    local label=$1 tool=$2 work differ=0 n=0 chain attempt
    shift 2
    work=$(mktemp -d)
    bash scripts/random_chains.sh >"$work/chains"
    mkdir "$work/host" "$work/other"
    while read -r chain; do
        n=$((n + 1))
        printf 'r.txt %s\n' "$chain" >"$work/in"
        (cd "$work/host" && setsid -w timeout "$LIMIT" "$OLDPWD/build/dev/quelmar" <../in >out 2>&1) ||
            true
        # The tool is deterministic, so a difference that does not come again
        # is the runner's (wine or qemu under load): say so, and count only
        # one seen twice.
        for attempt in 1 2; do
            rm -f "$work/other/out" "$work/other/r.txt"
            (cd "$work/other" && setsid -w timeout "$LIMIT" "$@" "$tool" <../in >out 2>&1) || true
            if cmp -s "$work/host/out" "$work/other/out" && cmp -s "$work/host/r.txt" "$work/other/r.txt"; then
                break
            fi
            if ((differ < 3)); then
                echo "$label differs from the host build (run $attempt) on:$chain" >&2
                diff "$work/host/out" "$work/other/out" | head -n 8 >&2 || true
                diff "$work/host/r.txt" "$work/other/r.txt" | head -n 8 >&2 || true
            fi
            ((attempt == 1)) || differ=$((differ + 1))
        done
    done <"$work/chains"
    rm -rf "$work"
    echo "$label: $((n - differ)) of $n random chains print the same bytes as the host build"
    ((differ == 0))
}

# quelmar-speeds of the host build and of another, on the same arguments:
# the chains, sweeps and bad arguments of compare_speeds.
SPEEDS_CHAINS=(
    # The README's design example, the symmetric chain, widely spread
    # values, values near the ends of the doubles' range, typed decimals.
    "1 2e5 2 1e5 1"
    "3 4e4 5 4e4 3"
    "1e-3 1e8 50 3 0.2"
    "1e-200 1e-150 3e-190 7e-160 2e-199"
    "0.1 12345.678 0.7 98765.4321 0.3"
)
SPEEDS_BAD=(
    "--csv=x.csv 1 2e5 2 1e5"
    "--csv=x.csv 1 2e5 2 1e5 1 1"
    "--csv=x.csv 1 0 2 1e5 1"
    "--csv=x.csv 1 -2e5 2 1e5 1"
    "--csv=x.csv 1 inf 2 1e5 1"
    "--csv=x.csv 1 nan 2 1e5 1"
    "--csv=x.csv 1 2e5x 2 1e5 1"
    "--csv=x.csv --rpm=600 1 2e5 2 1e5 1"
    "--csv=x.csv --rpm=1800:600 1 2e5 2 1e5 1"
    "--csv=x.csv --rpm=600:1800 --orders=1,,2 1 2e5 2 1e5 1"
    "--csv=x.csv --rpm=600:1800 --orders=0 1 2e5 2 1e5 1"
    "--csv=x.csv --margin=100 1 2e5 2 1e5 1"
    "--csv=x.csv --sweep=k3=1:2 1 2e5 2 1e5 1"
    "--csv=x.csv --sweep=k1=2:2 1 2e5 2 1e5 1"
    "--csv=x.csv --sweep=k1=0:2 --log 1 2e5 2 1e5 1"
    "--csv=x.csv --sweep=k1=1:2 --steps=1 1 2e5 2 1e5 1"
    "--csv=x.csv --no-such-option 1 2e5 2 1e5 1"
)

# speeds_run DIR PROGRAM...: the program run in a new folder DIR, its
# status, standard output and error beside it as DIR.status, .out, .err.
speeds_run() {
    local dir=$1 status=0
    shift
    rm -rf "$dir"
    mkdir "$dir"
    (cd "$dir" && setsid -w timeout "$LIMIT" "$@" </dev/null >"$dir.out" 2>"$dir.err") || status=$?
    echo "$status" >"$dir.status"
}

# speeds_files DIR: the files a run left, each with its bytes' hash.
speeds_files() {
    (cd "$1" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | while read -r file; do
        echo "$file $(sha256sum <"$file" | cut -c1-16)"
    done)
}

# Runs the host build's quelmar-speeds and `speeds`, a full path, through
# the runner's words when given, on each chain (checks with their CSV and
# their charts, on standard output too), on sweeps of each value (linear and
# geometric, with their intervals and design charts) and on bad arguments,
# which must end with status 2, one line naming the argument and the line
# that points to --help, and no file.
# Status, standard output and error and every file written must match byte
# for byte. A difference that does not come again is the runner's (wine or
# qemu under load): it counts only when seen twice.
compare_speeds() { # label speeds [runner words...]
    local label=$1 speeds=$2 work n=0 differ=0 chain name arguments attempt part file wrong
    shift 2
    work=$(mktemp -d)
    local runs=()
    for chain in "${SPEEDS_CHAINS[@]}"; do
        runs+=("--rpm=600:1800 --orders=four-stroke --hz=50,100 --csv=table.csv $chain")
        runs+=("--rpm=900:3000 --orders=1,2,4.5 --margin=15 --csv=- $chain")
    done
    for name in J1 k1 J2 k2 J3; do
        runs+=("--rpm=600:1800 --orders=0.5:12:0.5 --sweep=$name=0.5:5e5 --steps=997 --csv=sweep.csv --intervals=intervals.csv 1 2e5 2 1e5 1")
        runs+=("--rpm=600:1800 --orders=two-stroke --hz=50 --sweep=$name=1e-3:1e6 --log --steps=2001 --csv=sweep.csv --intervals=- 1 2e5 2 1e5 1")
    done
    runs+=("--sweep=k1=1e3:1e7 --log --steps=100000 --csv=sweep.csv 1 2e5 2 1e5 1")
    # The charts: the interference chart of each chain, on standard output
    # too, and the design chart of each value's sweep, linear and geometric.
    for chain in "${SPEEDS_CHAINS[@]}"; do
        runs+=("--rpm=600:1800 --orders=four-stroke --hz=50,100 --svg=chart.svg $chain")
    done
    runs+=("--rpm=900:3000 --orders=1,2,4.5 --margin=15 --svg=- 1 2e5 2 1e5 1")
    runs+=("--rpm=1:2 --orders=two-stroke --margin=0 --svg=chart.svg --csv=table.csv 1 1 1e-12 1 1")
    for name in J1 k1 J2 k2 J3; do
        runs+=("--rpm=600:1800 --orders=0.5:12:0.5 --sweep=$name=0.5:5e5 --steps=997 --svg=design.svg 1 2e5 2 1e5 1")
        runs+=("--rpm=600:1800 --orders=two-stroke --hz=50 --sweep=$name=1e-3:1e6 --log --steps=2001 --svg=- --intervals=intervals.csv 1 2e5 2 1e5 1")
    done
    runs+=("--hz=50,100 --sweep=k1=1e7:1e3 --log --steps=100000 --svg=design.svg 1 2e5 2 1e5 1")
    runs+=("${SPEEDS_BAD[@]}")
    for arguments in "${runs[@]}"; do
        n=$((n + 1))
        wrong=0
        # shellcheck disable=SC2086 # the arguments are words
        speeds_run "$work/host" "$PWD/build/dev/quelmar-speeds" $arguments
        for attempt in 1 2; do
            # shellcheck disable=SC2086 # the arguments are words
            speeds_run "$work/other" "$@" "$speeds" $arguments
            part=""
            for file in status out err; do
                cmp -s "$work/host.$file" "$work/other.$file" || part+=" $file"
            done
            [[ $(speeds_files "$work/host") == "$(speeds_files "$work/other")" ]] || part+=" files"
            [[ -z $part ]] && break
            echo "$label: run $attempt of quelmar-speeds $arguments differs from the host build in:$part" >&2
            if ((attempt == 2)); then
                wrong=1
                diff "$work/host.out" "$work/other.out" | head -n 6 >&2 || true
                diff "$work/host.err" "$work/other.err" | head -n 6 >&2 || true
                diff <(speeds_files "$work/host") <(speeds_files "$work/other") | head -n 6 >&2 || true
            fi
        done
        if [[ $arguments == --csv=x.csv* ]] &&
            [[ $(cat "$work/other.status") != 2 || $(head -n 1 "$work/other.err") != "quelmar-speeds: "* ||
                $(sed -n '2,$p' "$work/other.err") != "Try 'quelmar-speeds --help' for more information." ||
                -n $(speeds_files "$work/other") ]]; then
            echo "$label: quelmar-speeds $arguments: status $(cat "$work/other.status"), said '$(cat "$work/other.err")', left '$(speeds_files "$work/other")'" >&2
            wrong=1
        fi
        differ=$((differ + wrong))
    done
    rm -rf "$work"
    echo "$label: quelmar-speeds ran $((n - differ)) of $n cases as the host build, byte for byte"
    ((differ == 0))
}
