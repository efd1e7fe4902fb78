# The harness sees a per-pixel-alpha layered window as a user would: the probe finds it
# with its rectangle and styles, and the screenshot shows it over an unchanged background.
screenshot "$test_tmp/before.png"
wine_start layered_window.exe 200 150 80 60 C86432 128 60

is_shown() { [[ $(probe_field "$(find_window HarnessLayered)" visible) == 1 ]]; }
wait_until 20 is_shown || fail "layered window never shown"
line=$(find_window HarnessLayered)
expect_eq "$(probe_field "$line" rect)" "200,150,280,210" "window rectangle"
exstyle=$(($(probe_field "$line" exstyle)))
((exstyle & 0x8)) || fail "not topmost"
((exstyle & 0x80)) || fail "not a tool window"
((exstyle & 0x80000)) || fail "not layered"
pass "topmost, tool window, layered"

# Captures hold the premultiplied source colour of per-pixel-alpha windows.
inside_ok() {
    screenshot "$test_tmp/after.png"
    colour_near "$(pixel "$test_tmp/after.png" 240 180)" "100 50 25" 2
}
wait_until 10 inside_ok || true
expect_pixel "$test_tmp/after.png" 240 180 "100 50 25" 2 "centre of the window"
expect_pixel "$test_tmp/after.png" 150 100 "$(pixel "$test_tmp/before.png" 150 100)" 0 "outside the window"
expect_pixel "$test_tmp/after.png" 280 180 "$(pixel "$test_tmp/before.png" 280 180)" 0 "right of the window"
