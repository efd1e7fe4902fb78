# A profile applied by root and restored, against the kernel's device: apply sends the
# profile's reports and records it in /var/lib/kelvkb, restore sends the same reports
# again; a profile with a bad line sends nothing.
. /vm/lib.sh

start_keyboard keyboard
printf '# evening\ncolour 1 FF8000\n\nkey 5 on   # the Escape key\n' >/tmp/evening.profile
run_kelvkb apply /tmp/evening.profile
[ $rc = 0 ] || fail "apply: exit $rc: $(cat /tmp/err)"
[ -f /var/lib/kelvkb/last.profile ] || fail "apply recorded nothing in /var/lib/kelvkb"
reports keyboard >/tmp/applied
applied=$(grep -c '^> ' /tmp/applied)
[ "$applied" -ge 2 ] || fail "apply sent $applied reports"

run_kelvkb restore
[ $rc = 0 ] || fail "restore: exit $rc: $(cat /tmp/err)"
reports keyboard >/tmp/both
# The restore's reports are the apply's, once more.
tail -n +"$(($(wc -l </tmp/applied) + 1))" /tmp/both >/tmp/restored
cmp -s /tmp/applied /tmp/restored || fail "restore sent $(cat /tmp/restored), apply $(cat /tmp/applied)"

printf 'colour 1 00FF00\nbrightness 99\n' >/tmp/bad.profile
before=$(reports keyboard | wc -l)
run_kelvkb apply /tmp/bad.profile
[ $rc = 1 ] || fail "bad profile: exit $rc"
grep -q 'line 2: LEVEL must be 0 to 50' /tmp/err || fail "bad profile: $(cat /tmp/err)"
[ "$(reports keyboard | wc -l)" = "$before" ] || fail "a bad profile sent reports"
rm -rf /var/lib/kelvkb
echo "apply sent $applied reports, restore the same; a bad profile nothing"
