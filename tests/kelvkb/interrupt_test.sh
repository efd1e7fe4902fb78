#!/usr/bin/env bash
# kelvkb stopped during an effect by Ctrl+C (SIGINT), a service stop (SIGTERM) or its
# terminal closing (SIGHUP): each stops the effect after a whole frame and the tool exits
# 0. Runs natively against the emulated keyboard.
# Usage: interrupt_test.sh KELVKB
set -uo pipefail
kelvkb=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for signal in INT TERM HUP; do
    "$kelvkb" --emulate effect sweep --speed 0 >"$out" 2>&1 &
    pid=$!
    # A few frames first (each is 12 lines), within a bound.
    for ((i = 0; i < 1000; i++)); do
        (($(wc -l <"$out") >= 60)) && break
        sleep 0.01
    done
    (($(wc -l <"$out") >= 60)) || fail "SIG$signal: no frames streamed"
    kill -"$signal" "$pid"
    wait "$pid"
    rc=$?
    ((rc == 0)) || fail "SIG$signal: exit code $rc: $(tail -n 3 "$out")"

    rows=$(grep -c '^> 00 16 ' "$out")
    ((rows % 6 == 0)) || fail "SIG$signal: $rows row commands: the last frame is not whole"
    last_command=$(tail -n 2 "$out" | head -n 1)
    [[ $last_command == "> 00 16 00 05 00 00 00 00 E4" ]] || fail "SIG$signal: ends with: $last_command"
    echo "SIG$signal: stopped after $((rows / 6)) whole frames"
done
