# NUV's Windows Installer package, in a prefix of the test's own: a silent install (files,
# camera shortcuts, the logon task registered by the task helper, the entry in the list of
# installed programs with the install folder, the task started at the end), the first start of the installed
# NUV.exe with the service stand-in beside it (its controller lets WM_CLOSE alone through
# the message filter), repairs that leave a present task alone and register a missing
# one, a refused downgrade while it runs, an uninstall that ends it and keeps the
# settings, an upgrade from an older package of the same tree that ends it and keeps a
# setting, and a last uninstall that ends a NUV that no longer answers, found by its
# image while another program's window of the same title stays, and leaves nothing but
# the settings.
#
# usage: msi_test.sh PACKAGE OLDER_PACKAGE PAYLOAD_FOLDER
source "$WINE_HARNESS_SOURCE/tests/app/nuv_lib.sh"

msi=$1 older_msi=$2 payload=$3
version=$(sed -E 's/.*NUV-([0-9.]+)-x86\.msi$/\1/' <<<"$msi")
older_version=$(sed -E 's/.*NUV-([0-9.]+)-x86\.msi$/\1/' <<<"$older_msi")
[[ -f $msi && -f $older_msi ]] || fail "packages missing: $msi $older_msi"

use_private_prefix
wine net start Schedule >/dev/null 2>&1 || fail "the Task Scheduler service did not start"

drive_c=$WINEPREFIX/drive_c
vorn_dir="$drive_c/Program Files (x86)/VORN"
install_dir="$vorn_dir/NUV"
nuv_dir=$install_dir
task_name="VORN NUV"
task_file="$drive_c/windows/system32/tasks/$task_name"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

windows_path() { echo "Z:${1//\//\\}"; }

msiexec() { # msiexec OPTION PACKAGE [MORE...]: silent, with a log; status of msiexec
    msi_log=$test_tmp/msiexec-$RANDOM.log
    wine msiexec "$1" "$(windows_path "$2")" /qn /l*v "$(windows_path "$msi_log")" "${@:3}" \
        >/dev/null 2>&1
}

# The actions the last msiexec started, one a line, in order ("Action start TIME: NAME."
# lines of its log). Wine logs the actions of the script twice, when it writes the script
# and when it runs it at InstallFinalize; script_run gives those it ran (a rollback action
# runs only when the installation is rolled back), with those after the script.
actions_run() { tr -d '\r' <"$msi_log" | sed -nE 's/^Action start [0-9:]+: ([A-Za-z0-9_]+)\.$/\1/p'; }
script_run() { actions_run | sed '1,/^InstallFinalize$/d'; }

# The installed files, one relative path a line, sorted.
installed_files() { (cd "$install_dir" && find . -type f | sed 's#^\./##' | sort); }

expected_files() {
    {
        printf '%s\n' NUV.exe KELVKB_DLL.dll LICENSE camera10.lnk camera8x.lnk
        (cd "$WINE_HARNESS_SOURCE/images" && ls ./*.png | sed 's#^\./#images/#')
    } | sort
}

# The uninstall entries of NUV: "KEY|version|publisher" lines (32-bit view, as the
# package is 32-bit).
nuv_entries() {
    wine reg query "$uninstall_key" /s /reg:32 2>/dev/null | tr -d '\r' | awk '
        /^HKEY_/ { if (name == "NUV") print key "|" version "|" publisher
                   key = $0; name = version = publisher = "" }
        $1 == "DisplayName" { name = $3 }
        $1 == "DisplayVersion" { version = $3 }
        $1 == "Publisher" { publisher = $3 }
        END { if (name == "NUV") print key "|" version "|" publisher }'
}

# The text of an XML file in UTF-16 (as Windows writes them) or UTF-8.
text_of() {
    if [[ $(head -c 2 "$1" | od -An -tx1 | tr -d ' ') == fffe ]]; then
        iconv -f UTF-16 -t UTF-8 "$1" | tr -d '\r'
    else
        tr -d '\r' <"$1"
    fi
}

# The version text of a file's version resource ("FileVersion" as UTF-16 strings).
file_version() { strings -el "$1" | grep -A1 -x FileVersion | tail -n 1; }

expect_installed() { # expect_installed VERSION: files, shortcuts, task and entry
    # NUVAPI.dll, where present, is the maker's (here the stand-in the test put there, with
    # the service it forwards to).
    local ours
    ours=$(installed_files | grep -vx -e NUVAPI.dll -e NUVAPI_StandIn.dll)
    [[ $ours == "$(expected_files)" ]] ||
        fail "installed files ($1): $(diff <(expected_files) - <<<"$ours" | tr '\n' ' ')"
    pass "installed files ($1): $(wc -l <<<"$ours")"
    local file
    for file in NUV.exe KELVKB_DLL.dll LICENSE; do
        cmp -s "$install_dir/$file" "$payload/$file" || fail "$file differs from the build"
    done
    pass "the files are the build's"

    local link aumid
    for link in "camera8x Microsoft.MoCamera_cw5n1h2txyewy!Microsoft.Camera" \
        "camera10 Microsoft.WindowsCamera_8wekyb3d8bbwe!App"; do
        read -r link aumid <<<"$link"
        expect_eq "$(wine "$bin_dir/linkprobe.exe" 'C:\Program Files (x86)\VORN\NUV\'"$link.lnk" |
            tr -d '\r' | tr '\n' ' ')" \
            "target=C:\\windows\\explorer.exe arguments=shell:AppsFolder\\$aumid " "$link.lnk"
    done

    # Wine's scheduler keeps only the registration information and the settings of the
    # definition the task helper hands it (it drops the trigger, the principal and the
    # command, which the helper's own tests check in the definition it makes), so those
    # are checked in the task stored.
    local stored setting
    [[ -f $task_file ]] || fail "no task '$task_name' stored"
    stored=$(text_of "$task_file")
    for setting in "<Description>Starts NUV," "<ExecutionTimeLimit>PT0S</ExecutionTimeLimit>" \
        "<DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>" \
        "<StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>" "<Priority>4</Priority>"; do
        grep -qF "$setting" <<<"$stored" || fail "the stored task lacks $setting"
    done
    pass "task '$task_name' stored: at logon of any user, highest privileges, no time limit, on battery"

    local entries
    entries=$(nuv_entries)
    expect_eq "$(wc -l <<<"$entries")" 1 "one entry in the installed programs"
    expect_eq "$(cut -d'|' -f2- <<<"$entries")" "$1|VORN" "entry's version and publisher"
    expect_eq "$(wine reg query "$(cut -d'|' -f1 <<<"$entries")" /v InstallLocation /reg:32 |
        tr -d '\r' | sed -nE 's/^\s+InstallLocation\s+REG_SZ\s+//p')" \
        'C:\Program Files (x86)\VORN\NUV\' "the entry's install location"
    local product icon
    product=$(sed -E 's/.*\\(\{[0-9A-F-]+\})\|.*/\1/' <<<"$entries")
    icon=$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s /reg:32 2>/dev/null |
        tr -d '\r' | sed -nE 's/^\s+ProductIcon\s+REG_SZ\s+//p' | grep -F "$product")
    [[ -n $icon ]] || fail "the entry has no icon"
    cmp -s "$drive_c/$(sed -E 's#^C:\\##; s#\\#/#g' <<<"$icon")" "$payload/NUV.ico" ||
        fail "the entry's icon '$icon' is not NUV's"
    pass "the entry shows NUV's icon"
}

expect_removed() { # expect_removed: only the maker's files may stay
    [[ -f $task_file ]] && fail "the task is still stored"
    expect_eq "$(nuv_entries)" "" "no entry in the installed programs"
}

# The stand-in, as the maker's service would have put NUVAPI.dll, and a started NUV.
start_installed_nuv() {
    cp "$bin_dir/NUVAPI.dll" "$bin_dir/NUVAPI_StandIn.dll" "$install_dir/"
    : >"$record"
    start_nuv
}

# The running NUV ended on WM_CLOSE: its controller stopped the notifications, then the
# service object was destroyed.
expect_closed_by_installer() {
    wait_nuv_exit
    expect_eq "$(tail -n 2 "$record" | tr '\n' ' ')" "StopNUVAPIEvent ~CNUVAPI " \
        "NUV ended by WM_CLOSE $1"
    nuv_winpid=
}

# Install ------------------------------------------------------------------------------
msiexec /i "$msi" || fail "silent install failed"
expect_installed "$version"
expect_eq "$(file_version "$install_dir/NUV.exe")/$(file_version "$install_dir/KELVKB_DLL.dll")" \
    "$version.0/$version.0" "file versions are the package's"

# The task is registered in the script and started once the installation is through.
expect_eq "$(script_run | grep -xE 'RestoreTaskBeforeRegistration|RegisterLogonTask|ForgetTaskBefore|StartNUV' |
    tr '\n' ' ')" "RegisterLogonTask ForgetTaskBefore StartNUV " \
    "task registered, what it replaced forgotten, then started after the installation"
# Wine's scheduler runs no task (its IRegisteredTask::RunEx is not implemented): the helper
# finds the registered task and is refused at the start itself (3), not for want of a
# scheduler (2) or of a session (4). On Windows it starts NUV in the installing user's
# session with the task's rights.
set +e
wine "$payload/NUVTask.exe" run
status=$?
set -e
expect_eq "$status" 3 "the task helper asked the scheduler to run the task"

# Repair: a task that reads back as the helper would register it is left alone; a missing
# one is registered again.
stamp() { stat -c '%i %y' "$task_file"; }
before=$(stamp)
sleep 1
msiexec /i "$msi" REINSTALL=ALL || fail "repair failed"
expect_eq "$(stamp)" "$before" "a repair leaves the present task alone"
wine schtasks /delete /tn "$task_name" /f >/dev/null 2>&1 || fail "could not delete the task"
msiexec /i "$msi" REINSTALL=ALL || fail "repair failed"
[[ -f $task_file ]] || fail "a repair did not register the missing task"
pass "a repair registers a missing task"

# First start of the installed program: it binds the service beside it, writes its
# profile and shows a popup from the installed pictures. Its calls to the message filter
# are traced (Wine filters nothing, so only the call can be seen): WM_CLOSE (0x10) alone is
# allowed (MSGFLT_ALLOW, 1) on the controller window.
configure_standin 1 0x00 0x00
reg_set 'HKCU\Software\Wine\Debug' RelayInclude REG_SZ \
    'user32.ChangeWindowMessageFilter;user32.ChangeWindowMessageFilterEx'
WINEDEBUG=+relay start_installed_nuv
reg_delete_value 'HKCU\Software\Wine\Debug' RelayInclude
filter_calls=$(cat "$test_tmp"/start-*.log | tr -d '\r' |
    sed -nE 's/.*Call user32\.(ChangeWindowMessageFilter[A-Za-z]*)\(([0-9a-f]+),([0-9a-f]+),([0-9a-f]+),.*/\1 \2 \3 \4/p')
controller_hwnd=$(probe_field "$(controller_line)" hwnd)
expect_eq "$(awk '{ print $1, $3, $4 }' <<<"$filter_calls")" \
    "ChangeWindowMessageFilterEx 00000010 00000001" "the controller lets WM_CLOSE alone through"
expect_eq "$((16#$(awk '{ print $2 }' <<<"$filter_calls")))" "$((controller_hwnd))" \
    "the filter is the controller window's"
expect_eq "$(reg_get "$profile\\Position" Left)" 100 "profile written by the installed NUV"
wine "$bin_dir/nuvctl.exe" event 5 >/dev/null || fail "no notification channel"
popup_shown() { nuv_windows | grep -q 'visible=1'; }
wait_until 10 popup_shown || fail "the installed NUV showed no popup"
pass "installed NUV shows a popup"
reg_set "$profile\\Position" Left REG_DWORD 37

# Downgrade: refused with a message, nothing changed, NUV left running.
wine msiexec /i "$(windows_path "$older_msi")" /qb >"$test_tmp/downgrade.log" 2>&1 &
downgrade=$!
message="The same or a newer version of NUV is already installed. Setup will now end."
message_line() { probe | grep -F "title=\"$message\"" | head -n 1 || true; }
wait_until 60 eval '[[ -n $(message_line) ]]' || fail "no message for the downgrade"
box=$(probe | grep "^window hwnd=$(probe_field "$(message_line)" parent) ")
wine "$bin_dir/nuv_wintool.exe" answer "$(probe_field "$box" title)" || fail "could not answer"
wait "$downgrade" && fail "the downgrade did not fail"
pass "downgrade refused with '$message'"
msiexec /i "$older_msi" && fail "a silent downgrade succeeded"
expect_installed "$version"
kill -0 "$nuv_pid" 2>/dev/null || fail "a refused downgrade ended NUV"
pass "NUV still runs after the refused downgrade"

# Uninstall while NUV runs: ended first; the settings and the maker's NUVAPI.dll stay.
msiexec /x "$msi" || fail "silent uninstall failed"
expect_closed_by_installer "before the uninstall"
expect_removed
expect_eq "$(installed_files | tr '\n' ' ')" "NUVAPI.dll NUVAPI_StandIn.dll " \
    "only the maker's files left in the folder"
expect_eq "$(reg_get "$profile\\Position" Left)" 37 "setting kept by the uninstall"
rm "$install_dir/NUVAPI.dll" "$install_dir/NUVAPI_StandIn.dll"

# Upgrade from an older package while its NUV runs.
msiexec /i "$older_msi" || fail "installing the older package failed"
expect_eq "$(cut -d'|' -f2 <<<"$(nuv_entries)")" "$older_version" "older package installed"
reg_set "$profile\\Position" Left REG_DWORD 42
start_installed_nuv
msiexec /i "$msi" || fail "the upgrade failed"
expect_closed_by_installer "before the upgrade"
rm "$install_dir/NUVAPI.dll" "$install_dir/NUVAPI_StandIn.dll"
expect_installed "$version"
expect_eq "$(reg_get "$profile\\Position" Left)" 42 "setting kept by the upgrade"

# A NUV that no longer answers WM_CLOSE is ended after the bounded wait; it is found by
# its image, the installed NUV.exe (here a program that ignores WM_CLOSE put in its place),
# while another program's window of the same title is not NUV and stays.
wine_start "$bin_dir/hung_controller.exe"
decoy=$last_pid
wait_until 10 eval '[[ -n $(controller_line) ]]' || fail "the decoy did not start"
cp "$bin_dir/hung_controller.exe" "$install_dir/NUV.exe"
wine_start "$install_dir/NUV.exe"
hung=$last_pid
wait_until 10 eval '[[ $(probe --title VORNNUV | grep -c "^window ") == 2 ]]' ||
    fail "the unanswering NUV did not start"
msiexec /x "$msi" || fail "silent uninstall failed"
wait_until 10 eval '! kill -0 '"$hung"' 2>/dev/null' ||
    fail "the unanswering NUV still runs after the uninstall"
pass "a NUV that does not answer WM_CLOSE is ended before the uninstall"
kill -0 "$decoy" 2>/dev/null || fail "another program's window titled VORNNUV was ended"
pass "another program titled VORNNUV is left running"
expect_eq "$(actions_run | grep -cx CloseNUV)" 1 "NUV asked to close before the script"
expect_eq "$(script_run | grep -xE 'EndNUV|RestoreTaskBeforeRemoval|RemoveLogonTask|ForgetTaskBefore' |
    tr '\n' ' ')" "EndNUV RemoveLogonTask ForgetTaskBefore " \
    "then ended from the script, if still there, before the task goes"
expect_removed
[[ -e $vorn_dir ]] && fail "folder left behind: $(find "$vorn_dir")"
pass "install folder removed"
expect_eq "$(reg_get "$profile\\Position" Left)" 42 "settings kept"
