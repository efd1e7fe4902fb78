# kelvkb.exe serve (no --emulate) over the shipped KELVKB_DLL.dll beside it, which runs over
# the doubles of hid.dll and setupapi.dll (tests/kblight/win/doubles): the published client
# (serve_dll_test.js) drives it, and the doubles append every report the keyboard receives
# to a file the client reads.
# Arguments: the folder holding the client's node_modules.
modules=$1
served=$test_tmp/served
mkdir -p "$served"
cp "$bin_dir/kelvkb.exe" "$bin_dir/hid-doubles/KELVKB_DLL.dll" "$bin_dir/hid-doubles/hid.dll" \
    "$bin_dir/hid-doubles/setupapi.dll" "$bin_dir/hid-doubles/hiddouble.dll" "$served/"
wire=$test_tmp/wire.txt
: >"$wire"

WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}hid,setupapi=n" \
    HIDDOUBLE_WIRE_FILE=$(winepath -w "$wire") \
    wine "$served/kelvkb.exe" serve --listen 127.0.0.1:0 >/dev/null 2>"$test_tmp/err" &
server=$!
started_pids+=("$server")
port=
port_told() {
    port=$(tr -d '\r' <"$test_tmp/err" | grep -o 'listening on 127.0.0.1:[0-9]*' | cut -d: -f2)
    [[ -n $port ]]
}
wait_until 60 port_told || fail "kelvkb.exe serve did not start: $(cat "$test_tmp/err")"
rc=0
NODE_PATH="$modules/node_modules" node "$WINE_HARNESS_SOURCE/tests/kelvkb/sdk/serve_dll_test.js" \
    "$port" "$wire" || rc=$?
kill "$server"
wait "$server" || true
expect_eq "$rc" 0 "the client's cases against kelvkb.exe serve over the shipped library"
pass "kelvkb.exe serve over KELVKB_DLL.dll"
