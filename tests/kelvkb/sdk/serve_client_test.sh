#!/bin/bash
# kelvkb --emulate serve on a port the system picks, driven by the published client in
# serve_client_test.js; then SIGTERM, after which it must end with exit code 0.
# Usage: serve_client_test.sh KELVKB NODE_MODULES_PARENT
set -u
kelvkb=$1
modules=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

"$kelvkb" --emulate serve --listen 127.0.0.1:0 >"$work/transcript" 2>"$work/err" &
server=$!
port=
for _ in $(seq 100); do
    port=$(grep -o 'listening on 127.0.0.1:[0-9]*' "$work/err" | cut -d: -f2)
    [ -n "$port" ] && break
    sleep 0.1
done
if [ -z "$port" ]; then
    echo "kelvkb serve did not start:"; cat "$work/err"; exit 1
fi
NODE_PATH="$modules/node_modules" node "$here/serve_client_test.js" "$port" "$work/transcript"
result=$?
kill -TERM "$server"
wait "$server"
code=$?
if [ "$code" -ne 0 ]; then
    echo "kelvkb serve ended with $code after SIGTERM, not 0"; cat "$work/err"; exit 1
fi
exit $result
