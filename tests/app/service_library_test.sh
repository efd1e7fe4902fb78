# NUV meets service libraries that differ from the stand-in as a maker's build may, each
# built the maker's way (standins/nuvapi/msabi/NUVAPIVariant.cpp). For each, what NUV must
# do: work, with the calls in their order and the states where they belong; show the
# service's own "     No Support!     "; show an error box that names the library's full
# path and the reason, with nothing in the library called; or, when a call into it faults,
# name the fault and end without calling anything more. It never crashes or hangs, and
# its exit code tells which of these it was.
source "$WINE_HARNESS_SOURCE/tests/app/nuv_lib.sh"

doubles=${WINE_HARNESS_BIN%/bin}/test-doubles
variants=$doubles/nuvapi-variants
if file "$bin_dir/NUV.exe" | grep -q 'x86-64'; then bits=64 other=32; else bits=32 other=64; fi
boxes() { probe --title NUV | grep '^window .*class="#32770"' | grep -c 'visible=1' || true; }
start_order="CNUVAPI SetMainHandle InitAPI InitAudio InitWMI ExecMethod 0x1000000047B ExecMethod 0x1000000045B StartNUVAPIEvent "

# expect_exit_code WHAT CODE: the ended program's exit code.
expect_exit_code() {
    local code=0
    wait "$nuv_pid" || code=$?
    expect_eq "$code" "$2" "$1: exit code"
}

# expect_works WHAT: starts, binds in order, puts the states on the bar, handles a
# notification, and ends with the object destroyed last.
expect_works() {
    start_nuv
    expect_eq "$(head -n 8 "$record" | tr '\n' ' ')" "$start_order" "$1: calls in order"
    expect_eq "$(bar_icons | sed -E 's/@[0-9]+//g')" "201,204,207,217" "$1: states on the bar"
    wine "$bin_dir/nuvctl.exe" post 1 0 >/dev/null || fail "$1: no notification channel"
    wait_until 10 eval '[[ $(grep -c "^InitAudio$" "$record") == 2 ]]' ||
        fail "$1: notification not handled"
    stop_nuv
    expect_exit_code "$1" 0
    expect_eq "$(tail -n 2 "$record" | tr '\n' ' ')" "StopNUVAPIEvent ~CNUVAPI " "$1: ended cleanly"
}

# Wine's launcher (start.exe) now and then fails to start a program at all on a loaded
# machine and says so in a box captioned with the program's name. NUV never ran then, so
# that box is answered and NUV started once more; any other text is NUV's answer.
launcher_failed() { [[ $1 == "Application could not be started"* ]]; }

# expect_box WHAT CAPTION-TEXT [pattern]: one box whose text is that (or matches that
# extended regular expression), answered; then the end. Sets box_text.
expect_box() {
    local text attempt
    for attempt in 1 2; do
        wine_start "$nuv_dir/NUV.exe"
        nuv_pid=$last_pid
        wait_until 30 eval '(( $(boxes) > 0 ))' || fail "$1: no message box"
        text=$(wine "$bin_dir/nuv_wintool.exe" text NUV | tr -d '\r')
        launcher_failed "$text" && ((attempt == 1)) || break
        echo "note: $1: Wine's launcher did not start NUV.exe; starting it again"
        wine "$bin_dir/nuv_wintool.exe" answer NUV || fail "$1: could not answer the launcher"
        wait_nuv_exit
    done
    expect_eq "$(boxes)" 1 "$1: one message box"
    nuv_winpid=$(probe_field "$(probe --title NUV | grep -m1 '^window ')" pid)
    if [[ ${3:-} == pattern ]]; then
        [[ $text =~ ^$2$ ]] || fail "$1: message: expected to match '$2', got '$text'"
        pass "$1: message = $text"
    else
        expect_eq "$text" "$2" "$1: message"
    fi
    box_text=$text
    wine "$bin_dir/nuv_wintool.exe" answer NUV || fail "$1: could not answer the box"
    wait_nuv_exit
    pass "$1: program ended after the box"
}

library_path() { winepath -w "$nuv_dir/NUVAPI.dll" 2>/dev/null; }
message_for() { printf 'NUV cannot use the service library %s\n\n%s' "$(library_path)" "$1"; }

# with_debugger_output: what follows runs with Wine's trace of the debugger output on.
with_debugger_output() {
    rm -f "$test_tmp"/start-*.log
    quiet=$WINEDEBUG
    export WINEDEBUG=-all,+debugstr
}

# expect_debugger_output WHAT REASON: the message's text was written to the debugger
# output, as Wine's trace escapes it.
expect_debugger_output() {
    export WINEDEBUG=$quiet
    local path
    path=$(library_path)
    grep -qF "NUV cannot use the service library ${path//\\/\\\\}\\n\\n$2" "$test_tmp"/start-*.log ||
        fail "$1: not on the debugger output: $(grep -h debugstr "$test_tmp"/start-*.log | head -c 600)"
    pass "$1: on the debugger output"
}

# expect_unusable WHAT REASON: the error box naming the library, the same text on the
# debugger output; nothing was called.
expect_unusable() {
    with_debugger_output
    expect_box "$1" "$(message_for "$2")"
    expect_debugger_output "$1" "$2"
    expect_exit_code "$1" 2
    expect_eq "$(wc -c <"$record")" 0 "$1: no service object, no call"
}

# expect_fault WHAT REASON RECORD: a call faulted: the box names it, the same text is on
# the debugger output, the program ends with code 3, and only those calls were made.
expect_fault() {
    with_debugger_output
    expect_box "$1" "$(message_for "$2")"
    expect_debugger_output "$1" "$2"
    expect_exit_code "$1" 3
    expect_eq "$(tr '\n' ' ' <"$record")" "$3" "$1: nothing called after the fault"
}

# expect_fault_matching WHAT PATTERN RECORD: as expect_fault, for a reason known only by
# that pattern (a fault inside a system library, at an offset of its build).
expect_fault_matching() {
    with_debugger_output
    expect_box "$1" "$(message_for "$2" | sed 's/[][\\.*^$()+?{}|]/\\&/g; 3,$d')"$'\n\n'"$2" pattern
    expect_debugger_output "$1" "${box_text#*$'\n\n'}"
    expect_exit_code "$1" 3
    expect_eq "$(tr '\n' ' ' <"$record")" "$3" "$1: nothing called after the fault"
}

# expect_silent_fault WHAT REASON RECORD: as expect_fault, but NUV's reporter cannot show
# its box (the library stopped its thread; or, under Wine, showing a window waits for the
# loader's lock the faulting thread holds): the program still ends, within its time limit.
expect_silent_fault() {
    with_debugger_output
    wine_start "$nuv_dir/NUV.exe"
    nuv_pid=$last_pid
    wait_nuv_exit
    expect_eq "$(boxes)" 0 "$1: no box on the screen"
    pass "$1: program ended without its box"
    expect_debugger_output "$1" "$2"
    expect_exit_code "$1" 3
    expect_eq "$(tr '\n' ' ' <"$record")" "$3" "$1: nothing called after the fault"
}

# crashed MEMBER VARIANT: the reason for a member that faulted in the variant's
# NuvapiCrash, whose first instruction writes to address 0.
crashed() {
    local rva
    rva=$(llvm-objdump -p "$variants/$2/NUVAPI.dll" | awk '$3 == "NuvapiCrash" { print $2 }')
    printf 'Its member CNUVAPI::%s crashed: access violation at NUVAPI.dll+0x%X.' "$1" "$((rva))"
}

cannot_call() { echo "Its member CNUVAPI::$1 has types NUV cannot call ($2)."; }
if ((bits == 64)); then
    selector32='?ExecMethod@CNUVAPI@@QEAAHIPEAI@Z'
    two='?ExecMethod@CNUVAPI@@QEAAH_JPEAH@Z, ?ExecMethod@CNUVAPI@@QEAAH_KPEAI@Z'
    fastcall=works
else
    selector32='?ExecMethod@CNUVAPI@@QAEHIPAI@Z'
    two='?ExecMethod@CNUVAPI@@QAEH_JPAH@Z, ?ExecMethod@CNUVAPI@@QAEH_KPAI@Z'
    fastcall="box:$(cannot_call SetMainHandle '?SetMainHandle@CNUVAPI@@QAIHPAUHWND__@@@Z')"
fi
# The loader's own error for the forwarder: Wine's is 127 where its target library is
# missing.
if ((bits == 64)); then initwmi='?InitWMI@CNUVAPI@@QEAAHXZ'; else initwmi='?InitWMI@CNUVAPI@@QAEHXZ'; fi
too_large="Its CNUVAPI object is larger than the 256 KiB that NUV keeps for it."
before_initwmi="CNUVAPI SetMainHandle InitAPI InitAudio "

# variant|what NUV does|the calls made before a fault
rows=(
    "long-results|works"
    "unsigned-long-results|works"
    "bool-results|works"
    "bool-false-high-bits|nosupport"
    "selector-32-bit|box:$(cannot_call ExecMethod "$selector32")"
    "selector-signed|works"
    "state-reference|works"
    "window-void-pointer|works"
    "stdcall|works"
    "cdecl|works"
    "fastcall|$fastcall"
    "overloads|works"
    "const-twins|works"
    "two-callable|box:It has more than one member CNUVAPI::ExecMethod that NUV could call, and none to prefer ($two)."
    "default-argument|works"
    "virtual|works"
    "without-initwmi|box:It lacks the member CNUVAPI::InitWMI."
    "object-fits|works"
    "object-too-large|fault:$too_large|CNUVAPI "
    "far-write|fault:$too_large|CNUVAPI "
    "filled-from-end|fault:$too_large|CNUVAPI "
    "constructor-crash|fault:$(crashed CNUVAPI constructor-crash)|"
    "crash-under-loader-lock|silent:$(crashed InitWMI crash-under-loader-lock)|$before_initwmi"
    "crash-in-system|matching:Its member CNUVAPI::InitWMI crashed: access violation at ntdll\.dll\+0x[0-9A-F]+\.|$before_initwmi"
    "crash-reporter-stopped|silent:$(crashed InitWMI crash-reporter-stopped)|$before_initwmi"
    "data-as-member|box:Its member CNUVAPI::InitWMI ($initwmi) is not code."
    "broken-forwarder|box:Its member CNUVAPI::InitWMI forwards to NUVAPI_Gone.InitWMI, which Windows could not load (error 127: Procedure not found)."
    "virtual-base|box:Its class CNUVAPI has a virtual base (??_8CNUVAPI@@7B@), whose constructor and destructor NUV cannot call safely."
    "missing-dependency|box:Windows could not load it: the library NUVAPI_Helper.dll it needs was not found (error 126: Module not found)."
)

install_nuv
configure_standin 1 0xF2 0x01
for row in "${rows[@]}"; do
    IFS='|' read -r name want calls <<<"$row"
    rm -rf "$nuv_dir"
    install_nuv "$variants/$name/NUVAPI.dll"
    : >"$record"
    case $want in
    works) expect_works "$name" ;;
    nosupport)
        expect_box "$name" "     No Support!     "
        expect_exit_code "$name" 1
        expect_eq "$(tr '\n' ' ' <"$record")" \
            "CNUVAPI SetMainHandle InitAPI InitAudio InitWMI StopNUVAPIEvent ~CNUVAPI " \
            "$name: the false answer read as false, never started"
        ;;
    box:*) expect_unusable "$name" "${want#box:}" ;;
    fault:*) expect_fault "$name" "${want#fault:}" "$calls" ;;
    matching:*) expect_fault_matching "$name" "${want#matching:}" "$calls" ;;
    silent:*) expect_silent_fault "$name" "${want#silent:}" "$calls" ;;
    esac
done

# Files that are no library NUV can use, the stand-in's service willing: missing, of the
# other bitness, not a library, a program, a library lacking a member.
for case in missing other-bitness text program missing-member; do
    rm -rf "$nuv_dir"
    case $case in
    missing) install_nuv && rm "$nuv_dir/NUVAPI.dll"; reason="The file was not found." ;;
    other-bitness)
        install_nuv "$doubles/nuvapi-other-bitness/NUVAPI.dll"
        reason="It is a $other-bit library; this NUV is a $bits-bit program and needs the $bits-bit one."
        ;;
    text)
        install_nuv && echo "not a library" >"$nuv_dir/NUVAPI.dll"
        reason="The file is not a Windows library."
        ;;
    program)
        install_nuv && cp "$bin_dir/nuv_wintool.exe" "$nuv_dir/NUVAPI.dll"
        reason="The file is not a Windows library."
        ;;
    missing-member)
        install_nuv "$doubles/nuvapi-missing-member/NUVAPI.dll"
        reason="It lacks the member CNUVAPI::GetMute."
        ;;
    esac
    : >"$record"
    expect_unusable "NUVAPI.dll $case" "$reason"
done
