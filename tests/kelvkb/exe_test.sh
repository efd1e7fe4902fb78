# kelvkb.exe under Wine: its help, the exit codes without a keyboard and without the
# library file, the --emulate transcript, and the commands through a library file beside
# it (the demo's build, whose keyboard is the emulated controller).
kelvkb=$bin_dir/kelvkb.exe

run_kelvkb() { # run_kelvkb EXE ARGS...: sets rc, out and err
    local exe=$1
    shift
    rc=0
    wine "$exe" "$@" >"$test_tmp/out" 2>"$test_tmp/err" || rc=$?
    out=$(tr -d '\r' <"$test_tmp/out")
    err=$(tr -d '\r' <"$test_tmp/err")
}

run_kelvkb "$kelvkb" --help
expect_eq "$rc" 0 "--help exit code"
for text in "info [--json]" "brightness [LEVEL]" "mode MODE" "colour ZONE RRGGBB" "key LED on|off" \
    "effect NAME" "picture SLOT" "welcome colours" "recovery" "2 no keyboard found"; do
    [[ $out == *"$text"* ]] || fail "--help lacks '$text'"
done
pass "--help lists the commands"

run_kelvkb "$kelvkb" effect --help
expect_eq "$rc" 0 "effect --help exit code"
[[ $out == "Usage: kelvkb [--emulate] effect NAME"* && $out == *"--speed 0 to 11"* ]] ||
    fail "effect --help: $out"

run_kelvkb "$kelvkb" brightness 51
expect_eq "$rc" 1 "out-of-range exit code"
expect_eq "$err" 'kelvkb: LEVEL must be 0 to 50, not "51"' "out-of-range message"

# No keyboard under Wine: the shipped library finds none.
run_kelvkb "$kelvkb" info
expect_eq "$rc" 2 "no keyboard exit code"
expect_eq "$out" "keyboard: not found" "no keyboard info"
[[ $err == "kelvkb: no keyboard found"* ]] || fail "no keyboard message: $err"
run_kelvkb "$kelvkb" info --json
expect_eq "$out" '{"found":false}' "no keyboard json"
run_kelvkb "$kelvkb" key 3 on
expect_eq "$rc" 2 "no keyboard exit code of a command"
# A usage error comes before the keyboard search: the library file counts no frames.
run_kelvkb "$kelvkb" effect sweep --frames 3
expect_eq "$rc" 1 "--frames without a keyboard"
[[ $err == *"--frames"*"--emulate"* ]] || fail "--frames message without a keyboard: $err"
run_kelvkb "$kelvkb" --version
expect_eq "$rc:$out" "0:kelvkb $(sed -nE 's/^CMAKE_PROJECT_VERSION:STATIC=(.*)$/\1/p' "$bin_dir/../CMakeCache.txt")" "--version"

run_kelvkb "$kelvkb" --emulate colour 3 FF8000
expect_eq "$rc" 0 "--emulate exit code"
expect_eq "$out" "> 00 14 00 03 FF 80 00 00 00" "--emulate transcript"

# Through a library file beside the program.
mkdir -p "$test_tmp/emulated" "$test_tmp/none"
cp "$kelvkb" "$bin_dir/emulated/KELVKB_DLL.dll" "$test_tmp/emulated/"
cp "$kelvkb" "$test_tmp/none/"
run_kelvkb "$test_tmp/emulated/kelvkb.exe" info --json
expect_eq "$rc" 0 "info over the library file"
expect_eq "$out" '{"found":true,"type":2,"firmware":[1,2,0],"brightness":25,"mode":{"target":2,"mode":1,"speed":5,"brightness":25,"colour":1,"direction":0}}' \
    "info --json over the library file"
for command in "colour 9 102030" "key 126 off" "mode 4 --speed 3" "picture 1 7=FFFFFF" \
    "welcome colours 112233,445566" "off" "on" "recovery" "brightness 30"; do
    # shellcheck disable=SC2086 # the words of the command
    run_kelvkb "$test_tmp/emulated/kelvkb.exe" $command
    expect_eq "$rc:$err" "0:" "$command over the library file"
done
run_kelvkb "$test_tmp/emulated/kelvkb.exe" picture 1 --read
expect_eq "$rc" 0 "picture --read over the library file"
expect_eq "$(wc -l <<<"$out")" 12 "lines of a picture read"
run_kelvkb "$test_tmp/emulated/kelvkb.exe" effect sweep --frames 3
expect_eq "$rc" 1 "--frames over the library file"
[[ $err == *"--frames"*"Ctrl+C"* ]] || fail "--frames message: $err"

run_kelvkb "$test_tmp/none/kelvkb.exe" info
expect_eq "$rc" 3 "exit code without the library file"
[[ $err == "kelvkb: KELVKB_DLL.dll could not be loaded from kelvkb.exe's folder (system error 126"* ]] ||
    fail "message without the library file: $err"
pass "kelvkb.exe"
