# The way to try NUV by hand: the program as built in bin/, with its images folder, the
# stand-in's defaults and notifications sent with nuvctl, shows popups and the bar.
source "$WINE_HARNESS_SOURCE/tests/app/nuv_lib.sh"

reg_delete_key "$standin"
reg_set "$standin" RecordFile REG_SZ "Z:${record//\//\\}"
wine_start "$bin_dir/NUV.exe"
nuv_pid=$last_pid
wine "$bin_dir/nuvctl.exe" wait >/dev/null || fail "NUV's notifications never came up"
nuv_winpid=$(probe_field "$(controller_line)" pid)

popup_line() { nuv_windows | grep 'class="#32770"' | grep ' owner=0x0 ' | grep -v VORNNUV; }
wine "$bin_dir/nuvctl.exe" event 5 >/dev/null || fail "event refused"
size=$(identify -format '%wx%h' "$bin_dir/images/touchpad_0.png")
shown() { [[ $(probe_field "$(popup_line)" visible) == 1 ]]; }
wait_until 10 shown || fail "no popup after event 5"
IFS=, read -r -a r <<<"$(probe_field "$(popup_line)" rect)"
expect_eq "${r[0]},${r[1]} $((r[2] - r[0]))x$((r[3] - r[1]))" "50,60 $size" \
    "touchpad_0.png shown at (50, 60)"
expect_eq "$(probe_field "$(bar_frame_line)" visible)" 0 "bar hidden while Desktop is 0"

reg_set "$profile\\State" Desktop REG_DWORD 8
wine "$bin_dir/nuvctl.exe" event 8 >/dev/null || fail "event refused"
bar_shown() { [[ $(probe_field "$(bar_frame_line)" visible) == 1 ]]; }
wait_until 10 bar_shown || fail "bar not shown with Desktop 8"
IFS=, read -r -a r <<<"$(probe_field "$(bar_frame_line)" rect)"
expect_eq "$(bar_icons)" "204@$((r[0] + 4)),213@$((r[0] + 28))" "touchpad and WIFI icons on the bar"
expect_eq "$(probe_field "$(bar_top_line)" visible)" 1 "top layer shown with the frame"
stop_nuv
reg_set "$profile\\State" Desktop REG_DWORD 0
