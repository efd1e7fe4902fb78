# Each screen profile gives Windows programs the primary screen size it promises:
# the argument, or for the default profile the size the run asked for.
expected=${1:-}
if [[ $expected == default ]]; then
    geometry=${WINE_TEST_SCREEN:-1920x1080x24}
    expected=${geometry%x*}
fi
line=$(probe --screen)
expect_eq "$(sed -nE 's/screen cx=([0-9]+) cy=([0-9]+).*/\1x\2/p' <<<"$line")" "$expected" "screen size"
