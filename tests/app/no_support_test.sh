# When the service is unsupported (its first query fails): "     No Support!     " once,
# with caption "NUV" and a warning icon; no notification is started or handled, its
# notifications are still stopped, and the program ends once the box is answered. A
# library NUV cannot use gets a message of its own (service_library_test.sh).
source "$WINE_HARNESS_SOURCE/tests/app/nuv_lib.sh"

box_line() { probe --title NUV | grep -m1 '^window .*class="#32770"' || true; }

# run_unsupported WHAT: starts the installed NUV, checks the box and answers it, and waits
# for the program to end.
run_unsupported() {
    wine_start "$nuv_dir/NUV.exe"
    nuv_pid=$last_pid
    wait_until 30 eval '[[ -n $(box_line) ]]' || fail "$1: no message box"
    box=$(box_line)
    expect_eq "$(probe --title NUV | grep -c '^window .*class="#32770"')" 1 "$1: one message box"
    hwnd=$(probe_field "$box" hwnd)
    nuv_winpid=$(probe_field "$box" pid)
    children=$(probe --title NUV | grep "^child parent=$hwnd ")
    text=$(grep ' id=65535$' <<<"$children" | head -n 1)
    expect_eq "$(probe_field "$text" title)" "     No Support!     " "$1: message text"
    expect_eq "$(probe_field "$(grep -m1 ' id=2$\| id=1$' <<<"$children")" title)" "OK" \
        "$1: one OK button"
    check_warning_icon
    check_nothing_started
    wine "$bin_dir/nuv_wintool.exe" answer NUV || fail "$1: could not answer the box"
    wait_nuv_exit
    pass "$1: program ended after the box"
    expect_eq "$(probe | grep -c " pid=$nuv_winpid\$")" 0 "$1: no window left"
}

# The warning icon: a yellow sign in the box's icon control.
check_warning_icon() {
    local icon r yellow
    icon=$(grep 'class="Static"' <<<"$children" | grep -v ' id=65535$' | head -n 1)
    IFS=, read -r -a r <<<"$(probe_field "$icon" rect)"
    screenshot "$test_tmp/box.png"
    yellow=$("$convert_bin" "$test_tmp/box.png" \
        -crop "$((r[2] - r[0]))x$((r[3] - r[1]))+${r[0]}+${r[1]}" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 && $3 >= 180 && $4 >= 150 && $5 <= 100 { n++ } END { print n + 0 }')
    ((yellow >= 20)) || fail "no warning icon in the box ($yellow yellow pixels)"
    pass "warning icon shown ($yellow yellow pixels)"
}

# While the box is up nothing was started, so nothing can be sent.
check_nothing_started() {
    in_record "ExecMethod 0x1000000047B" || fail "first query not made"
    in_record StartNUVAPIEvent && fail "notifications started without support"
    wine "$bin_dir/nuvctl.exe" post 0 1 1 0 >/dev/null 2>&1 && fail "a notification was accepted"
    pass "no notification channel"
}

install_nuv
configure_standin 0 0xF2 0x01
run_unsupported "first query fails"
expect_eq "$(tr '\n' ' ' <"$record")" \
    "CNUVAPI SetMainHandle InitAPI InitAudio InitWMI ExecMethod 0x1000000047B StopNUVAPIEvent ~CNUVAPI " \
    "service calls: stopped, never started, nothing handled, the object destroyed last"
