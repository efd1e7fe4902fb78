# kelvkb.exe --emulate serve under Wine, driven by the published client as on Linux
# (serve_client_test.js, node on this machine: Wine's sockets are the host's); then
# another serve stopped by Ctrl+C in its console (kelvkb_interrupt.exe) as soon as it
# listens, after which it must exit 0.
# Arguments: the folder holding the client's node_modules.
modules=$1
kelvkb=$bin_dir/kelvkb.exe
interrupt=$bin_dir/kelvkb_interrupt.exe

wine "$kelvkb" --emulate serve --listen 127.0.0.1:0 >"$test_tmp/transcript" 2>"$test_tmp/err" &
server=$!
port=
port_told() {
    port=$(tr -d '\r' <"$test_tmp/err" | grep -o 'listening on 127.0.0.1:[0-9]*' | cut -d: -f2)
    [[ -n $port ]]
}
wait_until 60 port_told || fail "kelvkb.exe serve did not start: $(cat "$test_tmp/err")"
rc=0
NODE_PATH="$modules/node_modules" node "$WINE_HARNESS_SOURCE/tests/kelvkb/sdk/serve_client_test.js" \
    "$port" "$test_tmp/transcript" || rc=$?
kill "$server"
wait "$server" || true
expect_eq "$rc" 0 "the client's cases against kelvkb.exe serve"

# One line, the one that says where it listens: then the Ctrl+C.
rc=0
wine "$interrupt" "$(winepath -w "$test_tmp/stopped.txt")" 1 "$kelvkb" --emulate serve \
    --listen 127.0.0.1:0 || rc=$?
expect_eq "$rc" 0 "exit code after Ctrl+C"
grep -q 'listening on 127.0.0.1:' "$test_tmp/stopped.txt" || fail "$(cat "$test_tmp/stopped.txt")"
pass "kelvkb.exe serve"
