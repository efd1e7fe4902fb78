#!/usr/bin/env bash
# kelvkb serve started by systemd-socket-activate, as kelvkb-serve.socket starts it: it
# takes the passed socket (LISTEN_FDS) instead of binding one, answers a client's
# controller count on it, and ends with 0 on SIGTERM.
# Usage: serve_socket_activation_test.sh KELVKB
set -uo pipefail
kelvkb=$1
work=$(mktemp -d)
activator=
trap '[[ -n $activator ]] && kill "$activator" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [[ -f $work/err ]] && cat "$work/err"; exit 1; }

# A free port: the activator fails at once on a taken one.
for _ in $(seq 20); do
    port=$((20000 + RANDOM % 20000))
    systemd-socket-activate -l "127.0.0.1:$port" "$kelvkb" --emulate serve \
        >"$work/transcript" 2>"$work/err" &
    activator=$!
    sleep 0.3
    kill -0 "$activator" 2>/dev/null && break
    activator=
done
[[ -n $activator ]] || fail "no free port for systemd-socket-activate"

# The count request; its answer is a header and the count 1.
exec 3<>"/dev/tcp/127.0.0.1/$port" || fail "no connection"
printf 'ORGB\0\0\0\0\0\0\0\0\0\0\0\0' >&3
answer=$(timeout 10 head -c 20 <&3 | od -An -tx1 | tr -s ' \n' ' ')
exec 3>&-
[[ $answer == " 4f 52 47 42 00 00 00 00 00 00 00 00 04 00 00 00 01 00 00 00 " ]] ||
    fail "answer:$answer"
grep -q 'listening on the sockets systemd passed' "$work/err" || fail "it did not take the passed socket"

kill -TERM "$activator"
wait "$activator"
code=$?
activator=
[[ $code -eq 0 ]] || fail "exit code $code after SIGTERM"
echo "served the passed socket and ended with 0"
