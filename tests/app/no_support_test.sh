# When the service is unusable: "     No Support!     " once, with caption "NUV" and a
# warning icon; no notification is started or handled, and the program ends once the box
# is answered. Unusable is a service whose first query fails (its notifications are still
# stopped), and a NUVAPI.dll that is missing, lacks a member or has the other bitness
# (then no service object is ever constructed and nothing is called).
source "$WINE_HARNESS_SOURCE/tests/app/nuv_lib.sh"

doubles=${WINE_HARNESS_BIN%/bin}/test-doubles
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
    if [[ $1 == "first query fails" ]]; then
        check_warning_icon
        check_nothing_started
    fi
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

# The service would support NUV; its library is what fails.
configure_standin 1 0xF2 0x01
for case in "missing" "missing-member" "other-bitness"; do
    rm -rf "$nuv_dir"
    if [[ $case == missing ]]; then
        install_nuv
        rm "$nuv_dir/NUVAPI.dll"
    else
        install_nuv "$doubles/nuvapi-$case/NUVAPI.dll"
    fi
    : >"$record"
    run_unsupported "NUVAPI.dll $case"
    expect_eq "$(wc -c <"$record")" 0 "NUVAPI.dll $case: no service object, no call"
done
