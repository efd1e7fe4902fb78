# When the service's first query fails: "     No Support!     " once, with caption "NUV"
# and a warning icon; no notification is started or handled, the notifications are
# still stopped, and the program ends once the box is answered.
source "$WINE_HARNESS_SOURCE/tests/app/nuv_lib.sh"

install_nuv
configure_standin 0 0xF2 0x01
wine_start "$nuv_dir/NUV.exe"
nuv_pid=$last_pid

box_line() { probe --title NUV | grep -m1 '^window .*class="#32770"' || true; }
wait_until 30 eval '[[ -n $(box_line) ]]' || fail "no message box"
box=$(box_line)
expect_eq "$(probe --title NUV | grep -c '^window .*class="#32770"')" 1 "one message box"
hwnd=$(probe_field "$box" hwnd)
nuv_winpid=$(probe_field "$box" pid)
children=$(probe --title NUV | grep "^child parent=$hwnd ")
text=$(grep ' id=65535$' <<<"$children" | head -n 1)
expect_eq "$(probe_field "$text" title)" "     No Support!     " "message text"
expect_eq "$(probe_field "$(grep -m1 ' id=2$\| id=1$' <<<"$children")" title)" "OK" "one OK button"

# The warning icon: a yellow sign in the box's icon control.
icon=$(grep 'class="Static"' <<<"$children" | grep -v ' id=65535$' | head -n 1)
IFS=, read -r -a r <<<"$(probe_field "$icon" rect)"
screenshot "$test_tmp/box.png"
yellow=$("$convert_bin" "$test_tmp/box.png" -crop "$((r[2] - r[0]))x$((r[3] - r[1]))+${r[0]}+${r[1]}" \
    +repage -depth 8 txt:- |
    awk -F'[,:() ]+' 'NR > 1 && $3 >= 180 && $4 >= 150 && $5 <= 100 { n++ } END { print n + 0 }')
((yellow >= 20)) || fail "no warning icon in the box ($yellow yellow pixels)"
pass "warning icon shown ($yellow yellow pixels)"

# While the box is up nothing was started, so nothing can be sent.
in_record "ExecMethod 0x1000000047B" || fail "first query not made"
in_record StartNUVAPIEvent && fail "notifications started without support"
wine "$bin_dir/nuvctl.exe" post 0 1 1 0 >/dev/null 2>&1 && fail "a notification was accepted"
pass "no notification channel"

wine "$bin_dir/nuv_wintool.exe" answer NUV || fail "could not answer the box"
wait_nuv_exit
pass "program ended after the box"
expect_eq "$(tr '\n' ' ' <"$record")" \
    "SetMainHandle InitAPI InitAudio InitWMI ExecMethod 0x1000000047B StopNUVAPIEvent " \
    "service calls: stopped, never started, nothing handled"
expect_eq "$(probe | grep -c " pid=$nuv_winpid\$")" 0 "no window left"
