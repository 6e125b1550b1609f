# shellcheck shell=bash
# Sourced by the cross check and the Windows check, which run another build
# of the tool through the host's tests and beside the host build.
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
