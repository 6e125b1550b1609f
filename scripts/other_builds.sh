# shellcheck shell=bash
# Sourced by the cross check and the Windows check, which run another build
# of the tool through the host's tests and beside the host build.
# Needs LIMIT (seconds per run) and a configured, built dev tree.

# Runs the chains of scripts/random_chains.sh through the host build and
# `tool`, a full path, through the runner's words when given: console and
# report must match byte for byte.
compare_random_chains() { # label tool [runner words...]
    local label=$1 tool=$2 work differ=0 n=0 chain
    shift 2
    work=$(mktemp -d)
    bash scripts/random_chains.sh >"$work/chains"
    mkdir "$work/host" "$work/other"
    while read -r chain; do
        n=$((n + 1))
        printf 'r.txt %s\n' "$chain" >"$work/in"
        (cd "$work/host" && setsid -w timeout "$LIMIT" "$OLDPWD/build/dev/quelmar" <../in >out 2>&1) ||
            true
        (cd "$work/other" && setsid -w timeout "$LIMIT" "$@" "$tool" <../in >out 2>&1) || true
        if ! cmp -s "$work/host/out" "$work/other/out" ||
            ! cmp -s "$work/host/r.txt" "$work/other/r.txt"; then
            differ=$((differ + 1))
            ((differ > 3)) || echo "$label differs from the host build on:$chain" >&2
        fi
    done <"$work/chains"
    rm -rf "$work"
    echo "$label: $((n - differ)) of $n random chains print the same bytes as the host build"
    ((differ == 0))
}
