# kelvkb react reads a real input device through libevdev: a uinput keyboard types a
# recording (a press with repeats, two keys overlapping, an extended key, the numeric pad
# with Num Lock on and off, a key still held at the end), and the controller on the
# kernel's side receives exactly the reports of the --emulate transcript of the same
# recording, in order, down to the switch-off of the held key after SIGTERM. kelvkb
# prints nothing about the keys and opens no socket at all (so its unit needs no address
# family).
. /vm/lib.sh
typist_name="kelvkb test typist"
options="6 --direction 1"

# shellcheck disable=SC2086 # the options are words
kelvkb --emulate react $options --events /vm/typed.events >/tmp/emulate.out 2>/tmp/emulate.err ||
    fail "emulated react: $(cat /tmp/emulate.err)"
transcript_reports /tmp/emulate.out /tmp/emulate.err >/tmp/emulate.reports

start_keyboard keyboard
uinput_typist "$typist_name" /vm/typed.events >/tmp/typist.out 2>&1 &
typist=$!
stop_typist() {
    kill -TERM "$typist" 2>/dev/null
    wait "$typist" 2>/dev/null
    stop_all_keyboards
}
trap stop_typist EXIT
wait_for 250 'grep -q "^/dev/input/event" /tmp/typist.out' || fail "no typist: $(cat /tmp/typist.out)"
udevadm settle --timeout=10
echo "typist at $(head -n 1 /tmp/typist.out)"

# shellcheck disable=SC2086
strace -f -qq -e trace=socket,socketpair -o /tmp/sockets \
    kelvkb react $options --input "$typist_name" >/tmp/out 2>/tmp/err &
react=$!
wait_for 500 'grep -q "keys light as they are typed" /tmp/err' || fail "react did not start: $(cat /tmp/err)"
echo "react started"
kill -USR1 "$typist"
wait_for 500 'grep -qx typed /tmp/typist.out' || fail "the typist did not finish"
echo "typed"
# Until the keyboard has taken no report for half a second.
count=-1
tries=0
while [ "$count" != "$(output_reports keyboard)" ] && [ $tries -lt 40 ]; do
    count=$(output_reports keyboard)
    tries=$((tries + 1))
    sleep 0.5
done
# kelvkb itself, not strace above it.
kill -TERM "$(pidof kelvkb)"
wait "$react"
rc=$?
[ "$rc" = 0 ] || fail "react exit code $rc: $(cat /tmp/err)"

reports keyboard >/tmp/real.reports
if ! cmp -s /tmp/emulate.reports /tmp/real.reports; then
    diff /tmp/emulate.reports /tmp/real.reports | head -n 30
    fail "the keyboard's reports differ from the emulated transcript's"
fi
echo "ok: $(wc -l </tmp/real.reports) reports as emulated, the held key switched off last"

[ ! -s /tmp/out ] || fail "react printed: $(cat /tmp/out)"
[ "$(wc -l </tmp/err)" = 1 ] || fail "react wrote more than its start line: $(cat /tmp/err)"
! grep -q 'socket' /tmp/sockets || fail "react opened a socket: $(grep socket /tmp/sockets)"
echo "ok: nothing printed about the keys, no socket opened"
