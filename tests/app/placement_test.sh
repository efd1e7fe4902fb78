# The bar is placed from its stored percentages of the work area, and a display change
# puts it back there.
source "$WINE_HARNESS_SOURCE/tests/app/nuv_lib.sh"

install_nuv
configure_standin 1 0x10 0
reg_delete_key "$profile"
reg_set "$profile\\Position" Left REG_DWORD 50
reg_set "$profile\\Position" Top REG_DWORD 50
start_nuv

# One icon (camera): 34 x 28 at 50 % of 1920 x 1080.
expect_eq "$(probe_field "$(bar_frame_line)" rect)" "960,540,994,568" "bar placed at 50 %/50 %"
expect_eq "$(probe_field "$(bar_top_line)" rect)" "960,540,994,568" "top layer with it"

# Moved away, with other percentages stored: a display change places it anew.
wine "$bin_dir/nuv_wintool.exe" move "$(probe_field "$(bar_frame_line)" hwnd)" 100 100 ||
    fail "could not move the bar"
wait_until 10 eval '[[ $(probe_field "$(bar_frame_line)" rect) == 100,100,* ]]' || fail "bar not moved"
reg_set "$profile\\Position" Left REG_DWORD 25
reg_set "$profile\\Position" Top REG_DWORD 150
wine "$bin_dir/nuv_wintool.exe" displaychange || fail "no display change"
placed() { [[ $(probe_field "$(bar_frame_line)" rect) == "480,1052,514,1080" ]]; }
wait_until 10 placed || fail "bar not placed after the display change: $(bar_frame_line)"
pass "display change placed the bar at 25 % and the bottom edge"
wait_until 10 eval '[[ $(probe_field "$(bar_top_line)" rect) == "480,1052,514,1080" ]]' ||
    fail "top layer did not follow: $(bar_top_line)"
pass "top layer followed"
expect_eq "$(reg_get "$profile\\Position" Left)/$(reg_get "$profile\\Position" Top)" "25/150" \
    "placement stores nothing"
stop_nuv

# Far out-of-range values count as 100 and 0.
reg_set "$profile\\Position" Left REG_DWORD 0x7FFFFFFF
reg_set "$profile\\Position" Top REG_DWORD 0xFFFFFFFB
: >"$record"
start_nuv
expect_eq "$(probe_field "$(bar_frame_line)" rect)" "1886,0,1920,28" "bar placed at 100 %/0 %"
stop_nuv
