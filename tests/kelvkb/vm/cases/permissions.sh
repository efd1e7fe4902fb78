# Who may open the keyboard's node. As the kernel and the distribution's udev rules leave
# it, only root: an unprivileged user gets "no permission" and exit 3 (the package's rule,
# installed in the guest, is masked here as a user's /etc may do). The tree's rule
# tags the keyboard's node (not another maker's) uaccess, for systemd-logind to give the
# user at the seat access, and gives it to group input (for the reactive-keys service);
# it does not open the node to everyone (the VM has no seat).
. /vm/lib.sh

ln -s /dev/null /etc/udev/rules.d/70-kelvkb.rules
udevadm control --reload
start_keyboard other --other
start_keyboard keyboard
kb=$(node keyboard)
[ "$(stat -c '%a %U' "$kb")" = "600 root" ] || fail "node $(stat -c '%a %U' "$kb")"

as_tester "kelvkb info" >/tmp/out 2>/tmp/err
rc=$?
[ $rc = 3 ] || fail "as tester: exit $rc: $(cat /tmp/err)"
grep -q "no permission" /tmp/err || fail "as tester: $(cat /tmp/err)"
tags() {
    udevadm info --query=property "$1" | sed -n 's/^TAGS=//p'
}
case "$(tags "$kb")" in *:uaccess:*) fail "tagged uaccess without the rule" ;; esac

rm /etc/udev/rules.d/70-kelvkb.rules
cp /vm/70-kelvkb.rules /etc/udev/rules.d/
udevadm control --reload
udevadm trigger --action=add --subsystem-match=hidraw
udevadm settle --timeout=10
case "$(tags "$kb")" in *:uaccess:*) ;; *) fail "the rule left $kb with tags '$(tags "$kb")'" ;; esac
case "$(tags "$(node other)")" in *:uaccess:*) fail "the rule tagged the other maker's node" ;; esac
[ "$(stat -c '%a %U %G' "$kb")" = "660 root input" ] ||
    fail "with the rule: node $(stat -c '%a %U %G' "$kb")"
rm /etc/udev/rules.d/70-kelvkb.rules
udevadm control --reload
echo "no permission without the rule; with it $kb is tagged $(tags "$kb")"
