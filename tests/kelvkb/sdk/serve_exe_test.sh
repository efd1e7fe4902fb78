# kelvkb.exe --emulate serve under Wine, driven by the published client as on Linux
# (serve_client_test.js, node on this machine: Wine's sockets are the host's); then
# another serve stopped by Ctrl+C in its console (kelvkb_interrupt.exe) as soon as it
# listens, after which it must exit 0. Before the first client and after the last one the
# server's wake-ups a second are printed, a figure and no limit: the context switches of
# its threads, read from Linux's /proc.
# Arguments: the folder holding the client's node_modules.
modules=$1
kelvkb=$bin_dir/kelvkb.exe
interrupt=$bin_dir/kelvkb_interrupt.exe

# A copy at a path of this test's own, by which its Linux process is found.
mkdir -p "$test_tmp/served"
cp "$kelvkb" "$test_tmp/served/"
served_as=$(winepath -w "$test_tmp/served/kelvkb.exe")
served_task=
served_found() {
    # Its command line starts with its Windows path (64-bit) or its Linux path (32-bit).
    local cmdline words
    for cmdline in /proc/[0-9]*/cmdline; do
        words=$(tr '\0' ' ' <"$cmdline" 2>/dev/null)
        if [[ $words == "$served_as "* || $words == "$test_tmp/served/kelvkb.exe "* ]]; then
            served_task=${cmdline%cmdline}task
            return 0
        fi
    done
    return 1
}
context_switches() {
    local status total=0
    for status in "$served_task"/*/status; do
        total=$((total + $(awk '/ctxt_switches/ { n += $2 } END { print n + 0 }' "$status")))
    done
    echo "$total"
}
print_idle_wakeups() { # print_idle_wakeups WHEN
    sleep 1
    local before after
    before=$(context_switches)
    sleep 5
    after=$(context_switches)
    echo "figure: kelvkb.exe serve idle wake-ups a second, $1: $(((after - before) / 5))"
}

wine "$test_tmp/served/kelvkb.exe" --emulate serve --listen 127.0.0.1:0 >"$test_tmp/transcript" 2>"$test_tmp/err" &
server=$!
port=
port_told() {
    port=$(tr -d '\r' <"$test_tmp/err" | grep -o 'listening on 127.0.0.1:[0-9]*' | cut -d: -f2)
    [[ -n $port ]]
}
wait_until 60 port_told || fail "kelvkb.exe serve did not start: $(cat "$test_tmp/err")"
wait_until 10 served_found || fail "kelvkb.exe serve's Linux process not found"
print_idle_wakeups "before any client"
rc=0
NODE_PATH="$modules/node_modules" node "$WINE_HARNESS_SOURCE/tests/kelvkb/sdk/serve_client_test.js" \
    "$port" "$test_tmp/transcript" || rc=$?
print_idle_wakeups "after the clients left"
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
