# The popup seen from outside: where and how large it shows, its per-pixel alpha, the
# percentage text, the hide timer, and pictures that do not load.
source "$WINE_HARNESS_SOURCE/tests/display/driver_lib.sh"

pics=$test_tmp/pics
mkdir -p "$pics"
picture "$pics/half.png" -size 100x100 'xc:rgba(200,50,24,0.5)' -size 100x100 xc:none +append
picture "$pics/blue.png" -size 200x100 'xc:rgb(20,20,120)'
picture "$pics/green.png" -size 120x80 'xc:rgb(0,160,0)'
picture "$pics/red.png" -size 90x50 'xc:rgb(190,0,0)'
: >"$pics/empty.png"
head -c 4096 /dev/urandom >"$pics/noise.png"
head -c 120 "$pics/blue.png" >"$pics/truncated.png"
head -c 20000000 /dev/zero >"$pics/huge.png"
python3 "$WINE_HARNESS_SOURCE/tests/display/solid_png.py" 17000 4 255 0 0 255 "$pics/wide.png"

screenshot "$test_tmp/before.png"
start_driver
hwnd=$(field "$(drv popup-create)" hwnd)
[[ -n $hwnd ]] || fail "no popup"

popup_line() { probe | grep -m1 "^window hwnd=$hwnd "; }
expect_eq "$(probe_field "$(popup_line)" visible)" 0 "popup hidden after creation"

# Shown at (50, 60) with the picture's size, topmost, without a taskbar entry.
drv popup-show "$(winpath "$pics/half.png")" >/dev/null
line=$(popup_line)
expect_eq "$(probe_field "$line" visible)" 1 "popup shown"
expect_eq "$(probe_field "$line" rect)" "50,60,250,160" "popup rectangle"
exstyle=$(($(probe_field "$line" exstyle)))
((exstyle & 0x8 && exstyle & 0x80 && exstyle & 0x80000)) || fail "exstyle $exstyle"
((exstyle & 0x40000)) && fail "popup has WS_EX_APPWINDOW"
pass "topmost layered tool window"

# Per-pixel alpha: the capture holds the premultiplied colour where the picture is
# half transparent and the unchanged desktop where it is transparent.
wait_until 10 eval 'screenshot "$test_tmp/half.png"; colour_near "$(pixel "$test_tmp/half.png" 100 110)" "100 25 12" 2' || true
expect_pixel "$test_tmp/half.png" 100 110 "100 25 12" 2 "half-transparent part"
expect_pixel "$test_tmp/half.png" 200 110 "$(pixel "$test_tmp/before.png" 200 110)" 0 "transparent part"
expect_pixel "$test_tmp/half.png" 260 110 "$(pixel "$test_tmp/before.png" 260 110)" 0 "beside the popup"

# light grey pixels of a capture inside the popup's 200 x 100 area: "minx maxx miny maxy n"
grey_extent() {
    "$convert_bin" "$1" -crop 200x100+50+60 +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 && $3 >= 200 && $4 >= 200 && $5 >= 200 {
            n++; if (n == 1 || $1 < x0) x0 = $1; if ($1 > x1) x1 = $1
            if (n == 1 || $2 < y0) y0 = $2; if ($2 > y1) y1 = $2 }
            END { printf "%d %d %d %d %d\n", x0, x1, y0, y1, n }'
}

# "100%" in light grey, its line centred 10 pixels above the picture's middle.
drv popup-text "100%" >/dev/null
drv popup-show "$(winpath "$pics/blue.png")" >/dev/null
has_text() {
    screenshot "$test_tmp/text.png"
    read -r x0 x1 y0 y1 n <<<"$(grey_extent "$test_tmp/text.png")"
    ((n > 20))
}
wait_until 10 has_text || fail "no light grey text on the popup"
read -r x0 x1 y0 y1 n <<<"$(grey_extent "$test_tmp/text.png")"
centre=$(((y0 + y1) / 2))
((centre >= 37 && centre <= 43)) || fail "text line centred at y=$centre (rows $y0..$y1), expected 40"
((x0 > 0 && x1 < 199)) || fail "text clipped: columns $x0..$x1"
pass "100% drawn in light grey, rows $y0..$y1 around 40, columns $x0..$x1"
expect_pixel "$test_tmp/text.png" 60 150 "20 20 120" 2 "picture below the text"

# Two shows 2000 ms apart: one hide, 2500 ms after the second, which alone is shown.
first=$(field "$(drv popup-show "$(winpath "$pics/green.png")")" t)
drv popup-show-later 2000 "$(winpath "$pics/red.png")" >/dev/null
later_shown() { [[ $(field "$(drv popup-state)" later_at) != 0 ]]; }
wait_until 10 later_shown || fail "second picture never shown"
screenshot "$test_tmp/second.png"
state=$(drv popup-state)
expect_eq "$(field "$state" rect)" "50,60,140,110" "popup has the second picture's size"
expect_pixel "$test_tmp/second.png" 95 85 "190 0 0" 2 "second picture shown"
hidden() { [[ $(field "$(drv popup-state)" visible) == 0 ]]; }
wait_until 15 hidden || fail "popup never hidden"
state=$(drv popup-state)
second=$(field "$state" later_at)
hid=$(field "$state" hidden_at)
expect_eq "$(field "$state" hides)" 1 "one hide for both shows"
((second - first >= 1990)) || fail "second show only $((second - first)) ms after the first"
((hid - second >= 2490 && hid - second < 4000)) || fail "hidden $((hid - second)) ms after the second show"
pass "hidden $((hid - second)) ms after the second show"
expect_eq "$(field "$state" text)" "" "text emptied by hiding"

# After hiding, a show without new text draws the picture alone.
drv popup-show "$(winpath "$pics/blue.png")" >/dev/null
wait_until 10 eval 'screenshot "$test_tmp/notext.png"; colour_near "$(pixel "$test_tmp/notext.png" 150 110)" "20 20 120" 2' || true
read -r x0 x1 y0 y1 n <<<"$(grey_extent "$test_tmp/notext.png")"
expect_eq "$n" 0 "no text after the popup was hidden"
wait_until 15 eval '[[ $(field "$(drv popup-state)" hides) == 2 ]]' || fail "third show never hidden"

# Pictures that do not load: no picture, no timer, and the hidden popup stays hidden.
drv make-emf "$(winpath "$pics/vector.emf")" >/dev/null
[[ -s $pics/vector.emf ]] || fail "no metafile written"
for bad in missing.png empty.png noise.png truncated.png huge.png wide.png vector.emf \
    no-such-folder/radio.png; do
    state=$(drv popup-show "$(winpath "$pics/$bad")")
    state=$(drv popup-state)
    expect_eq "$(field "$state" visible)/$(field "$state" hides)" "0/2" "$bad leaves the popup hidden"
    [[ $bad == wide.png ]] || expect_eq "$(field "$state" picture)" 0 "$bad gives no picture"
done

# While a picture is shown, one that does not load restarts no timer.
first=$(field "$(drv popup-show "$(winpath "$pics/green.png")")" t)
drv popup-show "$(winpath "$pics/missing.png")" >/dev/null
wait_until 15 eval '[[ $(field "$(drv popup-state)" hides) == 3 ]]' || fail "popup never hidden"
hid=$(field "$(drv popup-state)" hidden_at)
((hid - first >= 2490 && hid - first < 4000)) || fail "hidden $((hid - first)) ms after the good show"
pass "a failed load kept the running timer: hidden $((hid - first)) ms after the good show"

# Pictures are kept between shows only while their file stays as it was: a file
# replaced by another picture, one rewritten with the same size, one damaged and then
# repaired each show what the file holds at that show.
shows() { # shows FILE RECT "R G B": the popup shows the file with that rectangle and colour
    local colour=$3
    drv popup-show "$(winpath "$1")" >/dev/null
    expect_eq "$(field "$(drv popup-state)" rect)" "$2" "$(basename "$1") shown as $2"
    wait_until 10 eval 'screenshot "$test_tmp/kept.png"; colour_near "$(pixel "$test_tmp/kept.png" 70 80)" "$colour" 2' || true
    expect_pixel "$test_tmp/kept.png" 70 80 "$colour" 2 "$(basename "$1") in its colour"
}
cp "$pics/red.png" "$pics/changing.png"
shows "$pics/changing.png" "50,60,140,110" "190 0 0"
shows "$pics/changing.png" "50,60,140,110" "190 0 0"
cp "$pics/green.png" "$pics/changing.png"
shows "$pics/changing.png" "50,60,170,140" "0 160 0"
picture "$pics/changing.png" -size 120x80 'xc:rgb(0,0,170)'
shows "$pics/changing.png" "50,60,170,140" "0 0 170"
head -c 100 "$pics/blue.png" >"$pics/changing.png"
drv popup-show "$(winpath "$pics/changing.png")" >/dev/null
expect_eq "$(field "$(drv popup-state)" picture)" 0 "a damaged file gives no picture"
cp "$pics/blue.png" "$pics/changing.png"
shows "$pics/changing.png" "50,60,250,160" "20 20 120"
rm "$pics/changing.png"
drv popup-show "$(winpath "$pics/changing.png")" >/dev/null
expect_eq "$(field "$(drv popup-state)" picture)" 0 "a removed file gives no picture"

# A valid picture too large to keep and a damaged one, shown again and again: nothing
# shows, each show is answered at once, the large one is refused from its header and the
# damaged one decoded once while it stays as it is; repaired, each shows at its next show.
wait_until 15 hidden || fail "popup never hidden before the pictures that cannot show"
python3 "$WINE_HARNESS_SOURCE/tests/display/solid_png.py" 8000 8000 0 0 200 255 "$pics/oversized.png"
head -c 300 "$pics/blue.png" >"$pics/damaged.png"
decodes=$(field "$(drv popup-state)" decodes)
for round in 1 2 3 4 5; do
    for bad in oversized.png damaged.png; do
        started=$(date +%s%N)
        drv popup-show "$(winpath "$pics/$bad")" >/dev/null
        answered=$((($(date +%s%N) - started) / 1000000))
        ((answered < 1000)) || fail "$bad shown in round $round: answered after $answered ms"
    done
done
state=$(drv popup-state)
expect_eq "$(field "$state" visible)/$(field "$state" picture)" "0/0" "nothing shown for them"
expect_eq "$(field "$state" decodes)" $((decodes + 1)) "ten shows decoded only the damaged file, once"
cp "$pics/green.png" "$pics/damaged.png"
shows "$pics/damaged.png" "50,60,170,140" "0 160 0"
cp "$pics/red.png" "$pics/oversized.png"
shows "$pics/oversized.png" "50,60,140,110" "190 0 0"
expect_eq "$(field "$(drv popup-state)" decodes)" $((decodes + 3)) "each repaired file decoded once"

# Hidden a while, the popup gives back what it keeps.
wait_until 15 hidden || fail "popup never hidden"
kept=$(field "$(drv popup-state)" kept)
((kept > 0)) || fail "nothing kept while the popup was hidden only briefly"
gave_back() { [[ $(field "$(drv popup-state)" kept) == 0 ]]; }
wait_until 45 gave_back || fail "kept pictures never given back"
expect_eq "$(field "$(drv popup-state)" picture)" 0 "the last picture given back too"
shows "$pics/oversized.png" "50,60,140,110" "190 0 0"
stop_driver
