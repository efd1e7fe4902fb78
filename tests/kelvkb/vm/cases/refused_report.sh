# A keyboard that refuses its feature reports: each command fails with exit 3 and the
# library's result with the system's account of the refused ioctl.
. /vm/lib.sh

start_keyboard keyboard --refuse-reports
run_kelvkb colour 2 102030
[ $rc = 3 ] || fail "colour: exit $rc: $(cat /tmp/err)"
grep -q "the keyboard failed (library result" /tmp/err || fail "colour: $(cat /tmp/err)"
grep -q "feature report to $(node keyboard): Input/output error" /tmp/err ||
    fail "colour: $(cat /tmp/err)"
run_kelvkb key 5 on
[ $rc = 3 ] || fail "key: exit $rc: $(cat /tmp/err)"
cat /tmp/err
