# Running NUV.exe under Wine for a test script: a copy of the program with the service
# stand-in in a folder of the test's own, the stand-in's configuration, and helpers to
# observe the running program from outside.

standin='HKCU\Software\VORN\NUVAPI-StandIn'
profile='HKCU\Software\VORN\NUV'
nuv_dir=$test_tmp/nuv
record=$test_tmp/service-record.txt

# install_nuv [FILE...]: NUV.exe and the stand-in NUVAPI.dll (with the service it forwards
# to), and any further files (a later NUVAPI.dll replaces the stand-in), in one folder.
install_nuv() {
    mkdir -p "$nuv_dir"
    cp "$bin_dir/NUV.exe" "$bin_dir/NUVAPI.dll" "$bin_dir/NUVAPI_StandIn.dll" "$nuv_dir/"
    local file
    for file in "$@"; do
        cp "$file" "$nuv_dir/"
    done
}

# configure_standin SUPPORT STATUS47B STATUS45B: its state, with the call record.
configure_standin() {
    reg_delete_key "$standin"
    reg_set "$standin" Support REG_DWORD "$1"
    reg_set "$standin" Status47B REG_DWORD "$2"
    reg_set "$standin" Status45B REG_DWORD "$3"
    reg_set "$standin" RecordFile REG_SZ "Z:${record//\//\\}"
    : >"$record"
}

controller_line() { find_window VORNNUV; }

# A test that fails while NUV runs still ends it: closed, or ended by its process id.
nuv_winpid=
end_nuv_on_exit() {
    if [[ -n $nuv_winpid ]] && probe | grep -q " pid=$nuv_winpid\$"; then
        wine "$bin_dir/nuv_wintool.exe" close VORNNUV >/dev/null 2>&1 || true
        wine "$bin_dir/nuv_wintool.exe" wait-exit "$nuv_winpid" 5 >/dev/null 2>&1 ||
            wine taskkill /f /pid "$nuv_winpid" >/dev/null 2>&1 || true
    fi
    cleanup_test
}
trap end_nuv_on_exit EXIT
in_record() { grep -qx "$1" "$record" 2>/dev/null; }

# start_nuv: starts the installed copy and waits until its notifications are up;
# sets nuv_pid (the Unix process of wine) and nuv_winpid (the Windows process id).
start_nuv() {
    wine_start "$nuv_dir/NUV.exe"
    nuv_pid=$last_pid
    wait_until 30 in_record StartNUVAPIEvent || fail "NUV did not start its notifications"
    wait_until 10 eval '[[ -n $(controller_line) ]]' || fail "no controller window"
    nuv_winpid=$(probe_field "$(controller_line)" pid)
}

# The top-level windows of NUV's process, one probe line each.
nuv_windows() { probe | grep '^window ' | grep " pid=$nuv_winpid\$" || true; }

# stop_nuv: closes the controller from outside and waits for the program to end.
stop_nuv() {
    wine "$bin_dir/nuv_wintool.exe" close VORNNUV || fail "no controller to close"
    wait_nuv_exit
}

wait_nuv_exit() {
    local deadline=$((SECONDS + 30))
    while kill -0 "$nuv_pid" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "NUV did not end"
        sleep 0.05
    done
}

# The indicator buttons on the bar's top layer: "id@x" in screen coordinates, by x.
bar_icons() {
    probe | awk -v pid="$nuv_winpid" '
        /^window / { mine = ($0 ~ (" pid=" pid "$")) }
        /^child / && mine && /title="NUVICON"/ {
            match($0, / id=[0-9]+/); id = substr($0, RSTART + 4, RLENGTH - 4)
            match($0, / rect=[-0-9]+/); x = substr($0, RSTART + 6, RLENGTH - 6)
            print x " " id }' | sort -n | awk '{ printf "%s%s@%s", (NR > 1 ? "," : ""), $2, $1 }'
}

# The bar's frame is the dialog owned by the controller, its top layer the dialog owned
# by the frame.
bar_frame_line() {
    local controller
    controller=$(probe_field "$(controller_line)" hwnd)
    nuv_windows | grep 'class="#32770"' | grep " owner=$controller " | head -n 1
}
bar_top_line() {
    local frame
    frame=$(probe_field "$(bar_frame_line)" hwnd)
    nuv_windows | grep 'class="#32770"' | grep " owner=$frame " | head -n 1
}
