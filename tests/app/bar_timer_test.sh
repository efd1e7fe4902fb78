# "State"/"Desktop" set to 8 by another program between NUV's start-up (which writes 0)
# and its bar set-up: the bar is shown at start, and from then on the controller's timer
# shows it again every 500 ms while it holds icons, whatever the profile says later.
source "$WINE_HARNESS_SOURCE/tests/app/nuv_lib.sh"

install_nuv
# Camera on and touchpad off: two icons at start.
configure_standin 1 0x12 0
reg_set "$standin" InitAPIDelayMs REG_DWORD 3000
reg_delete_key "$profile"

wine_start "$nuv_dir/NUV.exe"
nuv_pid=$last_pid
# InitAPI is recorded as it begins; start-up wrote the profile defaults before it.
wait_until 30 in_record InitAPI || fail "NUV did not reach the service set-up"
expect_eq "$(reg_get "$profile\\State" Desktop)" 0 "Desktop written by start-up"
reg_set "$profile\\State" Desktop REG_DWORD 8
wait_until 30 in_record StartNUVAPIEvent || fail "NUV did not start its notifications"
wait_until 10 eval '[[ -n $(controller_line) ]]' || fail "no controller window"
nuv_winpid=$(probe_field "$(controller_line)" pid)

bar_visible() { [[ $(probe_field "$(bar_frame_line)" visible) == 1 ]]; }
wait_until 10 bar_visible || fail "bar not shown at start with Desktop 8 and two icons"
pass "bar shown at start"

# Another value now, and the bar hidden from outside: the timer shows it again.
reg_set "$profile\\State" Desktop REG_DWORD 0
for round in 1 2; do
    wine "$bin_dir/nuv_wintool.exe" hide "$(probe_field "$(bar_top_line)" hwnd)"
    wine "$bin_dir/nuv_wintool.exe" hide "$(probe_field "$(bar_frame_line)" hwnd)"
    wait_until 5 bar_visible || fail "the timer did not show the bar again (round $round)"
    expect_eq "$(probe_field "$(bar_top_line)" visible)" 1 "top layer shown again (round $round)"
done
stop_nuv
