#!/usr/bin/env bash
# kelvkb interrupted during an effect: Ctrl+C (SIGINT) stops the effect after a whole
# frame and the tool exits 0. Runs natively against the emulated keyboard.
# Usage: interrupt_test.sh KELVKB
set -uo pipefail
kelvkb=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$kelvkb" --emulate effect sweep --speed 0 >"$out" 2>&1 &
pid=$!
# A few frames first (each is 12 lines), within a bound.
for ((i = 0; i < 1000; i++)); do
    (($(wc -l <"$out") >= 60)) && break
    sleep 0.01
done
(($(wc -l <"$out") >= 60)) || fail "no frames streamed"
kill -INT "$pid"
wait "$pid"
rc=$?
((rc == 0)) || fail "exit code $rc: $(tail -n 3 "$out")"

rows=$(grep -c '^> 00 16 ' "$out")
((rows % 6 == 0)) || fail "$rows row commands: the last frame is not whole"
last_command=$(tail -n 2 "$out" | head -n 1)
[[ $last_command == "> 00 16 00 05 00 00 00 00 E4" ]] || fail "ends with: $last_command"
echo "stopped after $((rows / 6)) whole frames"
