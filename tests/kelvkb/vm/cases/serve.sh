# kelvkb serve against the keyboard in the kernel, driven by a small client of the
# protocol (sdk_client; the guest has no node for the published one): Direct's colours
# reach the keyboard as row images after the streamed mode, a connected client is told
# when the keyboard goes (count 0) and when it comes back (count 1), and SIGTERM ends the
# server with 0.
. /vm/lib.sh

ifconfig lo 127.0.0.1 up
start_keyboard keyboard
kelvkb serve --listen 127.0.0.1:6742 >/tmp/serve.out 2>/tmp/serve.err &
server=$!
i=0
while ! grep -q 'listening on' /tmp/serve.err && [ $i -lt 500 ]; do
    i=$((i + 1))
    sleep 0.02
done
grep -q 'listening on 127.0.0.1:6742' /tmp/serve.err || fail "serve did not start: $(cat /tmp/serve.err)"

sdk_client 6742 colour 102030 >/tmp/client.out 2>&1 || fail "colour: $(cat /tmp/client.out)"
grep -q 'version 5, count 1' /tmp/client.out || fail "colour: $(cat /tmp/client.out)"
reports keyboard | grep -q '^> 00 08 02 33 ' || fail "no streamed mode command"
# ESC, row 0 column 0: its blue byte opens the row image.
reports keyboard | grep -q '^> 00 00 30 ' ||
    fail "no row image with the client's colour: $(reports keyboard | grep -A1 '^> 00 16 00 00' | tail -n 2)"

sdk_client 6742 watch >/tmp/going.out 2>&1 &
watcher=$!
sleep 0.5
stop_keyboard keyboard
wait $watcher || fail "the keyboard going: $(cat /tmp/going.out)"
grep -q 'list updated, count 0' /tmp/going.out || fail "the keyboard going: $(cat /tmp/going.out)"

sdk_client 6742 watch >/tmp/back.out 2>&1 &
watcher=$!
sleep 0.5
start_keyboard keyboard
wait $watcher || fail "the keyboard back: $(cat /tmp/back.out)"
grep -q 'list updated, count 1' /tmp/back.out || fail "the keyboard back: $(cat /tmp/back.out)"

kill -TERM $server
wait $server
rc=$?
[ $rc = 0 ] || fail "SIGTERM: exit $rc: $(cat /tmp/serve.err)"
echo "Direct's colours as row images; the keyboard going and back told; SIGTERM: exit 0"
