# An effect streamed to the keyboard in the kernel: --frames N ends after exactly N whole
# frames (six row images each), and SIGINT stops an endless one after a whole frame, with
# exit 0.
. /vm/lib.sh

row_commands() {
    reports keyboard | grep -c '^> 00 16 '
}

start_keyboard keyboard
run_kelvkb effect sweep --frames 4 --speed 0
[ $rc = 0 ] || fail "--frames 4: exit $rc: $(cat /tmp/err)"
[ "$(row_commands)" = 24 ] || fail "--frames 4: $(row_commands) row commands"
[ "$(output_reports keyboard)" = 24 ] || fail "--frames 4: $(output_reports keyboard) row images"
stop_keyboard keyboard

start_keyboard keyboard
kelvkb effect sweep --speed 0 >/tmp/out 2>/tmp/err &
pid=$!
i=0
while [ "$(output_reports keyboard)" -lt 30 ] && [ $i -lt 1000 ]; do
    i=$((i + 1))
    sleep 0.01
done
[ "$(output_reports keyboard)" -ge 30 ] || fail "the effect streamed no frames"
kill -INT $pid
wait $pid
rc=$?
[ $rc = 0 ] || fail "SIGINT: exit $rc: $(cat /tmp/err)"
rows=$(row_commands)
[ $((rows % 6)) = 0 ] || fail "SIGINT: $rows row commands, the last frame is not whole"
[ "$(output_reports keyboard)" = "$rows" ] || fail "SIGINT: a row command without its image"
last=$(reports keyboard | grep '^> 00 16 ' | tail -n 1)
[ "$last" = "> 00 16 00 05 00 00 00 00 E4" ] || fail "SIGINT: last row command $last"
echo "--frames 4: 4 frames; SIGINT after $((rows / 6)) whole frames"
