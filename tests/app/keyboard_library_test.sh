# NUV binds the keyboard lighting library when it lies beside the program: one firmware
# query with zeroed bytes; without the library NUV starts all the same.
source "$WINE_HARNESS_SOURCE/tests/app/nuv_lib.sh"

double=${WINE_HARNESS_BIN%/bin}/test-doubles/KELVKB_DLL.dll
[[ -f $double ]] || fail "no test double at $double"
export KELVKB_DOUBLE_RECORD=$test_tmp/keyboard-record.txt
configure_standin 1 0 0

# Without the library beside NUV.exe, though one lies in the current folder and on PATH:
# NUV runs elevated and loads only its own.
install_nuv
decoy=$test_tmp/decoy
mkdir -p "$decoy"
cp "$double" "$decoy/"
pushd "$decoy" >/dev/null
export WINEPATH
WINEPATH=$(winepath -w "$decoy" 2>/dev/null)
start_nuv
popd >/dev/null
unset WINEPATH
pass "NUV runs without KELVKB_DLL.dll"
stop_nuv
[[ -e $KELVKB_DOUBLE_RECORD ]] && fail "the double was loaded from the current folder or PATH"
pass "no KELVKB_DLL.dll loaded from the current folder or PATH"

# With the double beside NUV.exe, answering and silent.
for mode in answer silent; do
    : >"$KELVKB_DOUBLE_RECORD"
    : >"$record"
    if [[ $mode == silent ]]; then export KELVKB_DOUBLE_SILENT=1; else unset KELVKB_DOUBLE_SILENT; fi
    export KELVKB_DOUBLE_SCALE=1
    install_nuv "$double"
    start_nuv
    expect_eq "$(tr -d '\r' <"$KELVKB_DOUBLE_RECORD" | tr '\n' ' ')" "load GET_Firmware_Version 0 0 0 " \
        "library loaded, firmware queried once with zeroed bytes ($mode)"
    stop_nuv
    expect_eq "$(grep -c GET_Firmware_Version "$KELVKB_DOUBLE_RECORD")" 1 "no further query ($mode)"
done
