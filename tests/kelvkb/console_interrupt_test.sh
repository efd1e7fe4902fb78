# Ctrl+C in kelvkb.exe's console during an effect (a console control event sent by a
# helper sharing the console): the effect stops after a whole frame and kelvkb.exe exits
# 0, over the emulated keyboard in the process and over a library file beside it.
kelvkb=$bin_dir/kelvkb.exe
interrupt=$bin_dir/kelvkb_interrupt.exe

rc=0
wine "$interrupt" "$(winepath -w "$test_tmp/emulate.txt")" 60 "$kelvkb" --emulate effect sweep --speed 0 || rc=$?
expect_eq "$rc" 0 "exit code after Ctrl+C (--emulate)"
tr -d '\r' <"$test_tmp/emulate.txt" >"$test_tmp/emulate.lines"
rows=$(grep -c '^> 00 16 ' "$test_tmp/emulate.lines")
((rows >= 24 && rows % 6 == 0)) || fail "$rows row commands: not whole frames"
expect_eq "$(tail -n 2 "$test_tmp/emulate.lines" | head -n 1)" "> 00 16 00 05 00 00 00 00 E4" \
    "last row command"

mkdir -p "$test_tmp/emulated"
cp "$kelvkb" "$bin_dir/emulated/KELVKB_DLL.dll" "$test_tmp/emulated/"
rc=0
wine "$interrupt" "$(winepath -w "$test_tmp/library.txt")" 1 "$test_tmp/emulated/kelvkb.exe" effect rings || rc=$?
expect_eq "$rc" 0 "exit code after Ctrl+C (library file)"
expect_eq "$(tr -d '\r' <"$test_tmp/library.txt")" "kelvkb: effect running, Ctrl+C stops it" \
    "messages (library file)"
