# On a screen wider than 3000 pixels the popup shows its picture 1.5 times as large,
# still at (50, 60); sides are truncated (33 becomes 49).
source "$WINE_HARNESS_SOURCE/tests/display/driver_lib.sh"

pics=$test_tmp/pics
mkdir -p "$pics"
picture "$pics/p100x60.png" -size 100x60 'xc:rgb(0,0,200)'
picture "$pics/p33x33.png" -size 33x33 'xc:rgb(200,0,0)'

start_driver
hwnd=$(field "$(drv popup-create)" hwnd)
for case in "p100x60 50,60,200,150" "p33x33 50,60,99,109"; do
    read -r name rect <<<"$case"
    drv popup-show "$(winpath "$pics/$name.png")" >/dev/null
    expect_eq "$(field "$(drv popup-state)" rect)" "$rect" "$name scaled by 1.5"
done
# The scaled picture covers the 49 x 49 surface; its edge pixels are blended by the
# scaling, the ones inside are the picture's colour.
drv popup-show "$(winpath "$pics/p33x33.png")" >/dev/null
screenshot "$test_tmp/wide.png"
expect_pixel "$test_tmp/wide.png" 97 107 "200 0 0" 2 "inside the scaled picture's last row"
expect_pixel "$test_tmp/wide.png" 99 109 "0 0 0" 0 "beside the scaled picture"
stop_driver
