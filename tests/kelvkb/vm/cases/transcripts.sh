# Every kelvkb command of commands.table, through hidapi, hidraw and uhid, puts on the
# wire exactly the reports of its --emulate transcript, and prints and exits the same.
. /vm/lib.sh

failures=0
count=0
while read -r line; do
    case "$line" in "" | "#"*) continue ;; esac
    count=$((count + 1))
    start_keyboard keyboard
    # shellcheck disable=SC2086 # the table's words are the arguments
    run_kelvkb $line
    real_rc=$rc
    grep -v '^kelvkb: effect running' /tmp/err >/tmp/real.err
    reports keyboard >/tmp/real.reports
    cp /tmp/out /tmp/real.out
    stop_keyboard keyboard

    # shellcheck disable=SC2086
    kelvkb --emulate $line >/tmp/emulate.out 2>/tmp/emulate.err
    emulate_rc=$?
    transcript_reports /tmp/emulate.out /tmp/emulate.err >/tmp/emulate.reports
    grep -v '^[<>] ' /tmp/emulate.out >/tmp/emulate.printed

    problem=""
    [ "$real_rc" = "$emulate_rc" ] || problem="exit $real_rc, emulated $emulate_rc"
    [ "$real_rc" = 0 ] || problem="$problem; exit $real_rc: $(cat /tmp/real.err)"
    cmp -s /tmp/real.reports /tmp/emulate.reports || problem="$problem; reports differ"
    cmp -s /tmp/real.out /tmp/emulate.printed || problem="$problem; output differs"
    if [ -n "$problem" ]; then
        failures=$((failures + 1))
        echo "FAIL: kelvkb $line: $problem"
        diff /tmp/emulate.reports /tmp/real.reports | head -n 20
        diff /tmp/emulate.printed /tmp/real.out | head -n 10
    else
        echo "ok: kelvkb $line ($(wc -l </tmp/real.reports) reports)"
    fi
done </vm/commands.table
[ $count -gt 0 ] || fail "no command lines in the table"
[ $failures = 0 ] || fail "$failures of $count command lines differ"
