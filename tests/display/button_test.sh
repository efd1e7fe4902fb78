# Image buttons seen from outside with real pointer input: the two frames of the
# picture on hover and leave, the click message, the focus rule and the empty cases.
source "$WINE_HARNESS_SOURCE/tests/display/driver_lib.sh"

pics=$test_tmp/pics
mkdir -p "$pics"
# Two 24-pixel frames: red normal, blue highlighted.
picture "$pics/frames.png" -size 24x24 'xc:rgb(200,0,0)' -size 24x24 'xc:rgb(0,0,200)' +append
picture "$pics/thin.png" -size 1x24 'xc:rgb(200,200,0)'

xdotool mousemove 5 5
start_driver
drv host-create 400 300 220 100 >/dev/null
drv button-create 207 10 10 24 24 0 "$(winpath "$pics/frames.png")" >/dev/null
drv button-create 204 60 10 24 24 1 "$(winpath "$pics/frames.png")" >/dev/null
drv button-create 213 110 10 24 24 0 "$(winpath "$pics/thin.png")" >/dev/null
drv button-create 214 160 10 24 24 0 "" >/dev/null

both_columns() { # both_columns "R G B": the first and last column of button 207
    screenshot "$test_tmp/shot.png"
    colour_near "$(pixel "$test_tmp/shot.png" 410 322)" "$1" 2 &&
        colour_near "$(pixel "$test_tmp/shot.png" 433 322)" "$1" 2
}

wait_until 10 both_columns "200 0 0" || fail "button 207 does not show the left frame"
pass "normal look: the left 24-pixel frame across the whole button"
expect_pixel "$test_tmp/shot.png" 522 322 "0 128 0" 2 "one-pixel picture: frames of width 0 draw nothing"
expect_pixel "$test_tmp/shot.png" 572 322 "192 192 192" 2 "no picture path: the class background"

# Hover: the right frame at once, one leave request for any number of moves.
xdotool mousemove 420 320
wait_until 10 both_columns "0 0 200" || fail "hover does not show the right frame"
pass "hover: the right 24-pixel frame"
xdotool mousemove 421 321
xdotool mousemove 425 325
state=$(drv button-state 207)
expect_eq "$(field "$state" hot) $(field "$state" armed)" "1 0" "hot, leave request made once"

# Leaving: back to the left frame, tracking armed again.
xdotool mousemove 700 600
wait_until 10 both_columns "200 0 0" || fail "leaving does not show the left frame again"
state=$(drv button-state 207)
expect_eq "$(field "$state" hot) $(field "$state" armed)" "0 1" "normal after leaving"

# A press and a release on the button post exactly one click with its control id;
# without WS_TABSTOP the button takes no focus.
xdotool mousemove 420 320 click 1
wait_until 10 eval '[[ $(field "$(drv host-clicks)" clicks) == 1 ]]' || fail "no click posted"
expect_eq "$(drv host-clicks)" "clicks=1 last=207" "one WM_INDICATOR_CLICK with id 207"
state=$(drv button-state 207)
expect_eq "$(field "$state" pressed) $(field "$state" has_focus)" "0 0" "released, no focus"

# A release without a press on the button posts nothing.
xdotool mousemove 500 380 mousedown 1
xdotool mousemove 420 320 mouseup 1
drv button-state 207 >/dev/null
expect_eq "$(drv host-clicks)" "clicks=1 last=207" "release without press"

# With WS_TABSTOP a press takes the focus.
xdotool mousemove 470 320 click 1
wait_until 10 eval '[[ $(field "$(drv host-clicks)" clicks) == 2 ]]' || fail "no click on 204"
expect_eq "$(drv host-clicks)" "clicks=2 last=204" "click on the tab-stop button"
expect_eq "$(field "$(drv button-state 204)" has_focus)" 1 "the tab-stop button took the focus"
expect_eq "$(field "$(drv button-state 207)" has_focus)" 0 "the other button has none"
xdotool mousemove 5 5
stop_driver
