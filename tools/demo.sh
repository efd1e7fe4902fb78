#!/usr/bin/env bash
# The demo of the whole system on its built-in defaults: builds what is missing, starts
# NUV.exe under Wine (on Xvfb, or on your display when DISPLAY is set) with the service
# stand-in and the lighting library on its emulated keyboard, plays a tour of hotkey
# events, and saves a screenshot of each step and a contact sheet of them all; then plays
# each software effect and a few hardware-mode requests of the lighting library on the
# emulated keyboard and saves what the keyboard receives as strips of keyboard pictures.
#
# Output folder: build/demo (or DEMO_OUT).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

tools/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" >/dev/null
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target kbframes >/dev/null

out=${DEMO_OUT:-$root/build/demo}
bin=$root/build/windows/bin
rm -rf "$out/app" "$out/steps" "$out/keyboard"
mkdir -p "$out/app" "$out/steps" "$out/keyboard"

# The program folder as it would be installed, with the lighting library whose backend
# is the emulated keyboard in place of the shipped one.
cp "$bin/NUV.exe" "$bin/NUVAPI.dll" "$bin/NUVAPI_StandIn.dll" "$out/app/"
cp "$bin/emulated/KELVKB_DLL.dll" "$out/app/"
cp -r "$bin/images" "$out/app/images"

export WINE_HARNESS_STATE=$out/wine
harness=$root/tests/harness/wine-harness.sh
"$harness" setup
eval "$("$harness" env | sed 's/^/export /')"

win() { wine "$@" </dev/null 2>/dev/null | tr -d '\r'; }
reg_dword() { win reg add "$1" /v "$2" /t REG_DWORD /d "$3" /f >/dev/null; }
standin='HKCU\Software\VORN\NUVAPI-StandIn'
profile='HKCU\Software\VORN\NUV'

# Windows 7, where the volume and brightness readouts show; the bar near the popup.
win reg add 'HKCU\Software\Wine\AppDefaults\NUV.exe' /v Version /d win7 /f >/dev/null
reg_dword "$profile\\Position" Left 2
reg_dword "$profile\\Position" Top 30
for value in Support:1 Status47B:0 Status45B:0 Volume:50 Brightness:50 Mute:0; do
    reg_dword "$standin" "${value%%:*}" "${value##*:}"
done

nuv_pid=""
stop_nuv() {
    if [[ -n $nuv_pid ]]; then
        win "$bin/nuv_wintool.exe" close VORNNUV || true
        wait "$nuv_pid" 2>/dev/null || true
        nuv_pid=""
    fi
    "$harness" cleanup
}
trap stop_nuv EXIT

wine "$out/app/NUV.exe" </dev/null >"$out/nuv.log" 2>&1 &
nuv_pid=$!
win "$bin/nuvctl.exe" wait 30 >/dev/null
# Start-up writes 0 here; 8 lets the bar show from the next popup on.
reg_dword "$profile\\State" Desktop 8

# The part of the screen the tour plays in: the popup at (50, 60) and the bar below it.
crop=470x400+0+0
capture() { import -display "$DISPLAY" -window root -crop "$crop" +repage "$1" 2>/dev/null; }
same() { cmp -s <(/usr/bin/convert "$1" rgb:-) <(/usr/bin/convert "$2" rgb:-); }

n=0
last=$out/steps/start.png
capture "$last"

# shot NAME: wait (bounded) until the screen has changed and settled, then keep it.
shot() {
    n=$((n + 1))
    local file
    file=$(printf '%s/steps/%02d-%s.png' "$out" "$n" "$1")
    local now=$out/steps/now.png prev=$out/steps/prev.png tries=0
    capture "$now"
    while same "$now" "$last" && ((tries < 40)); do
        sleep 0.05
        capture "$now"
        tries=$((tries + 1))
    done
    cp "$now" "$prev"
    sleep 0.1
    capture "$now"
    until same "$now" "$prev" || ((tries >= 60)); do
        cp "$now" "$prev"
        sleep 0.1
        capture "$now"
        tries=$((tries + 1))
    done
    mv "$now" "$file"
    rm -f "$prev"
    last=$file
    echo "  $(basename "$file")"
}

event() { win "$bin/nuvctl.exe" event "$@" >/dev/null; }
toggle() { win "$bin/nuv_wintool.exe" toggle "$1" >/dev/null; }

echo "tour:"
for level in 0 30 80 100; do
    reg_dword "$standin" Volume "$level"
    event 55
    shot "volume-$level"
done
reg_dword "$standin" Mute 1
event 53
shot mute
reg_dword "$standin" Mute 0
for level in 10 60 100; do
    reg_dword "$standin" Brightness "$level"
    event 21
    shot "brightness-$level"
done

for key in caps:1 num:2 scroll:3; do
    toggle "${key%%:*}"
    event "${key##*:}"
    shot "${key%%:*}lock-on"
done

for step in 8:wifi-on 12:bluetooth-on 18:camera-on 5:touchpad-off 49:power-saving-on \
    9:wifi-off 13:bluetooth-off 19:camera-off 4:touchpad-on 50:power-saving-off; do
    event "${step%%:*}"
    shot "${step#*:}"
done

for key in scroll:3 num:2 caps:1; do
    toggle "${key%%:*}"
    event "${key##*:}"
    shot "${key%%:*}lock-off"
done

event 52
shot menu
for code in 59 60 61 62 63; do
    event "$code"
    shot "backlight-$((code - 58))"
done
event 240
shot backlight-level
event 64
shot home-lock
event 65
shot home-unlock
rm -f "$out/steps/start.png"

/usr/bin/montage -label '%t' "$out"/steps/*.png -tile 8x -geometry +6+6 \
    -background '#202428' -fill '#e0e0e0' -pointsize 14 \
    -font /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf "$out/contact-sheet.png"

echo
echo "keyboard lighting:"
"$root/build/native/tools/kbframes/kbframes" "$out/keyboard" | sed 's/^/  /'

echo
echo "screenshots:    $out/steps/"
echo "contact sheet:  $out/contact-sheet.png"
echo "keyboard strips: $out/keyboard/"
