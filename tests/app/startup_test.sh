# NUV.exe's start and end seen from outside: the profile defaults in the registry, the
# service calls in their order, the initial states on the bar before it is sized, the
# hidden controller, a second instance, and the end when the controller is closed.
source "$WINE_HARNESS_SOURCE/tests/app/nuv_lib.sh"

install_nuv
# Radio (0xE0 bits), camera (0x10) and touchpad off (0x02); power saving (bit 0).
configure_standin 1 0xF2 0x01

# Profile defaults: "Left"/"Top" missing or -1 become 100, 0 and 250 are kept, and
# "State"/"Desktop" is 0 after every start.
for case in "missing -1 5 100 100" "0 250 8 0 250"; do
    read -r left top desktop want_left want_top <<<"$case"
    reg_delete_key "$profile"
    [[ $left == missing ]] || reg_set "$profile\\Position" Left REG_DWORD "$left"
    reg_set "$profile\\Position" Top REG_DWORD "$(( top & 0xFFFFFFFF ))"
    reg_set "$profile\\State" Desktop REG_DWORD "$desktop"
    : >"$record"
    start_nuv
    expect_eq "$(reg_get "$profile\\Position" Left)/$(reg_get "$profile\\Position" Top)" \
        "$want_left/$want_top" "position after a start with Left=$left Top=$top"
    expect_eq "$(reg_get "$profile\\State" Desktop)" 0 "Desktop after a start with $desktop"
    stop_nuv
done

# The service object is constructed, then bound in its order before notifications start.
reg_delete_key "$profile"
: >"$record"
start_nuv
expect_eq "$(head -n 8 "$record" | tr '\n' ' ')" \
    "CNUVAPI SetMainHandle InitAPI InitAudio InitWMI ExecMethod 0x1000000047B ExecMethod 0x1000000045B StartNUVAPIEvent " \
    "service calls in order"

# The initial states are on the bar, ordered by id, and the bar was sized for them:
# power saving 201, touchpad 204, camera 207, radio 217 (the lock keys are off).
frame=$(bar_frame_line)
top=$(bar_top_line)
IFS=, read -r -a r <<<"$(probe_field "$frame" rect)"
expect_eq "$((r[2] - r[0]))x$((r[3] - r[1]))" "106x28" "bar sized for four icons"
expect_eq "$(probe_field "$top" rect)" "$(probe_field "$frame" rect)" "top layer on the frame"
x=${r[0]}
expect_eq "$(bar_icons)" "201@$((x + 4)),204@$((x + 28)),207@$((x + 52)),217@$((x + 76))" \
    "initial indicators"
expect_eq "$(probe_field "$frame" visible)/$(probe_field "$top" visible)" "0/0" \
    "bar hidden with Desktop 0"

# The controller, titled VORNNUV, is never visible and has no taskbar button.
for _ in 1 2 3 4 5; do
    line=$(controller_line)
    expect_eq "$(probe_field "$line" visible)" 0 "controller hidden"
    sleep 0.2
done
exstyle=$(($(probe_field "$line" exstyle)))
((exstyle & 0x80 && !(exstyle & 0x40000))) || fail "controller exstyle $exstyle"
pass "controller is a tool window without WS_EX_APPWINDOW"
expect_eq "$(nuv_windows | grep -c 'visible=1')" 0 "no visible window of NUV at rest"

# Esc and Enter, which a dialog manager would turn into Cancel and OK, leave the
# controller running.
for key in escape return; do
    wine "$bin_dir/nuv_wintool.exe" key VORNNUV $key || fail "could not send $key"
done
audio=$(grep -c '^InitAudio$' "$record")
wine "$bin_dir/nuvctl.exe" post 1 0 >/dev/null || fail "NUV ended after Esc and Enter"
wait_until 10 eval '[[ $(grep -c "^InitAudio$" "$record") == $((audio + 1)) ]]' ||
    fail "NUV stopped handling notifications after Esc and Enter"
in_record StopNUVAPIEvent && fail "Esc or Enter ended the controller"
pass "Esc and Enter swallowed by the controller"

# A second instance ends at once without any window; the first runs on.
first_controller=$(probe_field "$(controller_line)" hwnd)
wine_start "$nuv_dir/NUV.exe"
second=$last_pid
wait_until 30 eval '! kill -0 '"$second"' 2>/dev/null' || fail "second instance did not end"
pass "second instance ended"
expect_eq "$(probe --title VORNNUV | grep -c '^window ')" 1 "one controller window"
expect_eq "$(probe_field "$(controller_line)" hwnd)" "$first_controller" "first controller untouched"
expect_eq "$(grep -c SetMainHandle "$record")" 1 "the second instance bound no service"
wine "$bin_dir/nuvctl.exe" post 1 0 >/dev/null || fail "first instance's notifications are gone"
wait_until 10 eval '[[ $(grep -c "^InitAudio$" "$record") == 3 ]]' ||
    fail "first instance did not handle a notification"
pass "first instance still handles notifications"

# WM_CLOSE from outside ends the program cleanly: notifications stopped, the service
# object destroyed last, every window gone.
stop_nuv
expect_eq "$(tail -n 2 "$record" | tr '\n' ' ')" "StopNUVAPIEvent ~CNUVAPI " \
    "notifications stopped, then the service object destroyed"
expect_eq "$(nuv_windows | wc -l)" 0 "no window of NUV left"
wine "$bin_dir/nuvctl.exe" post 1 0 >/dev/null 2>&1 && fail "notification channel still open"
pass "notification channel closed"
