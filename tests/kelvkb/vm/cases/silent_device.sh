# A keyboard that acknowledges the picture request but never sends the picture: the read
# ends at its time limit (a second for the first block) with exit 3 and the system's
# account, instead of blocking.
. /vm/lib.sh

start_keyboard keyboard --silent
before=$(now_cs)
timeout 20 kelvkb picture 2 --read >/tmp/out 2>/tmp/err
rc=$?
took=$(($(now_cs) - before))
[ $rc = 3 ] || fail "exit $rc: $(cat /tmp/err)"
grep -q "timed out" /tmp/err || fail "$(cat /tmp/err)"
[ $took -ge 100 ] || fail "gave up after $took hundredths of a second, before the limit"
[ $took -lt 500 ] || fail "took $took hundredths of a second"
echo "gave up after $took hundredths of a second: $(tail -n 1 /tmp/err)"
