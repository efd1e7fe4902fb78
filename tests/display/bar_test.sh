# The indicator bar seen from outside: frame and top layer sizes, icon order and
# duplicates, the visibility rule, the three-slice background, and drags with real
# pointer input that store the position in NUV's profile, also when a press does not
# move the bar and a later move does.
source "$WINE_HARNESS_SOURCE/tests/display/driver_lib.sh"

profile='HKCU\Software\VORN\NUV'
pics=$test_tmp/pics
mkdir -p "$pics"
for entry in "power 200,0,0" "wlan 0,0,200" "caps 200,200,0" "other 0,200,200"; do
    read -r name rgb <<<"$entry"
    picture "$pics/$name.png" -size 24x24 "xc:rgb($rgb)" -size 24x24 'xc:rgb(255,255,255)' +append
done
reg_delete_key "$profile"

xdotool mousemove 5 700
start_driver
drv bar-create >/dev/null

# frame_of STATE / top_of STATE: the two windows' rectangles.
frame_of() { field "$1" frame; }
top_of() { field "$1" top; }
width_of() { local r; IFS=, read -r -a r <<<"$1"; echo $((r[2] - r[0])); }

state=$(drv bar-state)
expect_eq "$(field "$state" visible)" "0/0" "bar hidden after creation"
expect_eq "$(width_of "$(frame_of "$state")")" 298 "frame drawn for 12 slots at creation"
for slots in "0 10" "1 34" "9 226"; do
    read -r n width <<<"$slots"
    state=$(drv bar-slots "$n")
    expect_eq "$(width_of "$(frame_of "$state")")" "$width" "frame width for $n slots"
    expect_eq "$(top_of "$state")" "$(frame_of "$state")" "top layer on the frame for $n slots"
done

# Icons in ascending IndicatorId whatever the order of adding.
drv bar-add 213 "$(winpath "$pics/wlan.png")" WIFI On >/dev/null
drv bar-add 201 "$(winpath "$pics/power.png")" Power Saving On >/dev/null
state=$(drv bar-add 258 "$(winpath "$pics/caps.png")" Caps Lock On)
expect_eq "$(field "$state" ids)" "201@4:1:24x24,213@28:1:24x24,258@52:1:24x24" "icons ordered by id"

# A duplicate keeps the first picture and tooltip.
state=$(drv bar-add 213 "$(winpath "$pics/other.png")" Something Else)
expect_eq "$(field "$state" ids)" "201@4:1:24x24,213@28:1:24x24,258@52:1:24x24" "duplicate adds nothing"
expect_eq "$(drv bar-tip 213)" "tip=WIFI On|path=$(winpath "$pics/wlan.png")" "duplicate keeps picture and tooltip"
expect_eq "$(drv bar-tip 258)" "tip=Caps Lock On|path=$(winpath "$pics/caps.png")" "tooltip text set"

# Removing an absent id changes nothing; removing a present one closes the gap.
expect_eq "$(drv bar-remove 999)" "result=1 $(drv bar-state)" "removing an absent id"
state=$(drv bar-remove 213)
expect_eq "$(field "$state" ids)" "201@4:1:24x24,258@28:1:24x24" "gap closed after removing 213"
drv bar-add 213 "$(winpath "$pics/wlan.png")" WIFI On >/dev/null

# Visibility: "State"/"Desktop" 8 and at least one slot.
drv bar-render >/dev/null
reg_set "$profile\\State" Desktop REG_DWORD 7
expect_eq "$(field "$(drv bar-fit)" visible)" "0/0" "Desktop 7 hides the bar"
reg_set "$profile\\State" Desktop REG_DWORD 8
expect_eq "$(field "$(drv bar-fit)" visible)" "1/1" "Desktop 8 with icons shows the bar"
drv bar-slots 0 >/dev/null
expect_eq "$(field "$(drv bar-fit)" visible)" "0/0" "no slots hide the bar"
state=$(drv bar-render)

# A frame 20 pixels beyond the work area's width moves back, keeping its top.
drv bar-move 1858 500 >/dev/null
state=$(drv bar-fit)
expect_eq "$(frame_of "$state")" "1838,500,1920,528" "frame pulled back into the width"
expect_eq "$(top_of "$state")" "1838,500,1920,528" "top layer followed"

# The background in three slices with transparent corners; icons over it.
drv bar-move 300 300 >/dev/null
fill="51 50 50"
background=("302 314" "300 310" "303 300" "370 300" "350 326" "379 327" "381 314" "301 301")
corners=("300 300" "301 300" "300 301" "381 300" "380 300" "381 301" "300 327" "301 327"
    "300 326" "381 327" "380 327" "381 326")
icons=("315 313 200 0 0" "339 313 0 0 200" "363 313 200 200 0")
bar_drawn() { # bar_drawn [report]: every point as expected in a new capture
    screenshot "$test_tmp/bar.png"
    local point check=colour_near
    [[ ${1:-} == report ]] && check=expect_pixel_at
    for point in "${background[@]}"; do
        $check "$(pixel "$test_tmp/bar.png" $point)" "$fill" 2 "background at $point" || return 1
    done
    for point in "${corners[@]}"; do
        $check "$(pixel "$test_tmp/bar.png" $point)" "0 0 0" 0 "transparent corner $point" || return 1
    done
    for point in "${icons[@]}"; do
        read -r x y r g b <<<"$point"
        $check "$(pixel "$test_tmp/bar.png" $x $y)" "$r $g $b" 2 "icon at $x $y" || return 1
    done
}
expect_pixel_at() { # expect_pixel_at GOT WANT TOLERANCE WHAT
    colour_near "$1" "$2" "$3" || fail "$4: '$1', expected '$2'"
    pass "$4: $1"
}
wait_until 10 bar_drawn || true
bar_drawn report

# Hovering an icon shows its tooltip.
xdotool mousemove 315 313
tip_shown() { probe --class tooltips_class32 | grep -q 'visible=1'; }
wait_until 10 tip_shown || fail "no tooltip over the icon"
pass "tooltip shown over the icon"

# A drag presses on the frame's left end, beside the icons, through the top layer's
# key colour, and steps only once the move loop runs: the loop starts from where the
# pointer is when the press reaches it, and a reply alone can come before the press.
# The press also waits until the X server has the frame where the driver put it: the
# driver's move reaches the X server on its own time, and a press before it misses.
under_pointer() { # under_pointer: "X,Y WxH" of the X window below the pointer
    local X Y WINDOW SCREEN
    eval "$(xdotool getmouselocation --shell)"
    xdotool getwindowgeometry "$WINDOW" |
        sed -nE 's/.*Position: ([0-9-]+,[0-9-]+).*/\1/p; s/.*Geometry: ([0-9]+x[0-9]+).*/\1/p' |
        paste -sd ' '
}
frame_geometry() { # frame_geometry STATE: the frame's "X,Y WxH"
    local r
    IFS=, read -r -a r <<<"$(frame_of "$1")"
    echo "${r[0]},${r[1]} $((r[2] - r[0]))x$((r[3] - r[1]))"
}
drag_from() { # drag_from X Y: press at that screen point
    local frame
    frame=$(frame_geometry "$(drv bar-state)")
    xdotool mousemove "$1" "$2"
    wait_until 10 eval '[[ $(under_pointer) == "$frame" ]]' ||
        fail "the frame ($frame) is not below the pointer at $1,$2: $(under_pointer)"
    xdotool mousedown 1
    wait_until 10 eval '[[ $(field "$(drv bar-state)" moving) == 1 ]]' ||
        fail "no move loop after the press at $1,$2: $(drv bar-state)"
}
release() { # the press ends, and with it the move loop
    xdotool mouseup 1
    wait_until 10 eval '[[ $(field "$(drv bar-state)" moving) == 0 ]]' ||
        fail "the move loop did not end at the release: $(drv bar-state)"
}
frame_at() { [[ $(frame_of "$(drv bar-state)") == "$1,$2,"* ]]; }
step_to() { # step_to POINTER_X POINTER_Y FRAME_X FRAME_Y
    xdotool mousemove "$1" "$2"
    wait_until 10 frame_at "$3" "$4" || fail "frame not at $3,$4 after moving to $1,$2: $(drv bar-state)"
}

# The position stored is that of the first step: 960 of 1920 is 50 %, 500 of 1080 is
# 46 %; the later steps would give 51 % and 47 %.
drv bar-move 955 500 >/dev/null
drag_from 957 514
step_to 962 514 960 500
step_to 982 520 980 506
step_to 997 530 995 516
release
state=$(drv bar-state)
expect_eq "$(top_of "$state")" "$(frame_of "$state")" "top layer followed the drag"
expect_eq "$(reg_get "$profile\\Position" Left)/$(reg_get "$profile\\Position" Top)" "50/46" \
    "position of the first step stored"

# 959 of 1920 is 49 %, 1000 of 1080 is 92 %: truncated.
drv bar-move 954 995 >/dev/null
drag_from 956 1009
step_to 961 1014 959 1000
step_to 966 1014 964 1000
release
expect_eq "$(reg_get "$profile\\Position" Left)/$(reg_get "$profile\\Position" Top)" "49/92" \
    "percentages truncated"

# A proposal whose right edge would be the work area's right edge is refused.
drv bar-move 1833 500 >/dev/null
drag_from 1835 514
step_to 1838 514 1836 500
xdotool mousemove 1840 514
drv bar-state >/dev/null
frame_at 1836 500 || fail "a proposal ending on the right edge was accepted: $(drv bar-state)"
pass "proposal ending on the work area's right edge refused"
release

# Before anything of a drag is accepted, a refused proposal falls back to the frame's
# place at the press, pulled one pixel inside the work area when it touches its edges.
drv bar-move 1838 1052 >/dev/null
drag_from 1840 1066
step_to 1842 1068 1837 1051
# The drag goes on from there: up and to the left is accepted. The pointer stays over
# the frame, which the move loop needs under Wine.
xdotool mousemove 1838 1060
moved_back() {
    local r
    IFS=, read -r -a r <<<"$(frame_of "$(drv bar-state)")"
    ((r[0] < 1837 && r[1] < 1051 && r[0] >= 0 && r[1] >= 0))
}
wait_until 10 moved_back || fail "the drag did not go on: $(drv bar-state)"
pass "drag went on inside the work area: $(frame_of "$(drv bar-state)")"
release

# A press that does not move the bar leaves the save pending: nothing is stored until
# the next WM_MOVE, whatever moves the bar then, and that one move stores the position.
position() { echo "$(reg_get "$profile\\Position" Left)/$(reg_get "$profile\\Position" Top)"; }
mark_position() {
    reg_set "$profile\\Position" Left REG_DWORD 7
    reg_set "$profile\\Position" Top REG_DWORD 7
}
press_in_place() { # press_in_place X Y: press and release at that screen point
    drag_from "$1" "$2"
    release
}
mark_position
drv bar-move 955 500 >/dev/null
press_in_place 957 514
frame_at 955 500 || fail "the press moved the bar: $(drv bar-state)"
expect_eq "$(position)" "7/7" "a press without a move stores nothing"
drv bar-move 480 270 >/dev/null
expect_eq "$(position)" "25/25" "the next move after the press stores the position"
drv bar-move 960 540 >/dev/null
expect_eq "$(position)" "25/25" "a later move without a press stores nothing"

# The same with the shift of FitAndShow as the next move: 1838 of 1920 is 95 %.
mark_position
drv bar-move 1858 500 >/dev/null
press_in_place 1860 514
expect_eq "$(position)" "7/7" "a press on a bar reaching past the right edge stores nothing"
state=$(drv bar-fit)
expect_eq "$(frame_of "$state")" "1838,500,1920,528" "FitAndShow pulled the bar back"
expect_eq "$(position)" "95/46" "the shift of FitAndShow stores the pending position"
xdotool mousemove 5 700
stop_driver
