# The package on two machine shapes, each a prefix made just before (its first boot not
# waited for): 64-bit Windows, where the system's Program Files folder for 32-bit
# programs is "Program Files (x86)", and 32-bit Windows, where it is "Program Files". In
# each: a NUV.exe and camera shortcuts planted by a user at the other Program Files path
# are never used, the first install, as soon as the scheduler runs, succeeds into the
# system's folder with the task registered, the uninstall leaves the planted files
# alone, and another INSTALLFOLDER (or a folder above it) is refused and leaves nothing.
#
# usage: msi_prefixes_test.sh PACKAGE
msi=$1
[[ -f $msi ]] || fail "no package $msi"
# Nothing here needs a screen, and a first boot with one given waits on it: the new
# prefix's services stay pending for minutes (the harness makes its prefixes so, too).
unset DISPLAY
windows_path() { echo "Z:${1//\//\\}"; }
msiexec() { # msiexec OPTION PACKAGE [MORE...]: silent; status of msiexec
    wine msiexec "$1" "$(windows_path "$2")" /qn "${@:3}" >/dev/null 2>&1
}
installed_here() { [[ -n $(find "$drive_c" -path "$drive_c/windows" -prune -o -name KELVKB_DLL.dll -print) ]]; }

for shape in "win64 Program Files (x86)|Program Files" "win32 Program Files|Program Files (x86)"; do
    read -r arch folders <<<"$shape"
    IFS='|' read -r system_folder other_folder <<<"$folders"
    export WINEPREFIX=$test_tmp/prefix-$arch WINEARCH=$arch
    private_prefix=$WINEPREFIX
    wineboot -i >/dev/null 2>&1 || fail "no $arch prefix"
    # Windows runs its scheduler from the start; Wine starts it on request, once the new
    # prefix's services answer.
    booted=$SECONDS
    scheduler_running() {
        wine sc query Schedule 2>/dev/null | tr -d '\r' | grep -q 'STATE.*RUNNING' && return
        # Refused while the first boot still holds the service database; "already
        # started" once an earlier request got through. A request at a time, each given
        # a moment.
        wine net start Schedule >/dev/null 2>&1 || true
        sleep 1
        return 1
    }
    wait_until 300 scheduler_running ||
        fail "the Task Scheduler service did not start ($arch)"
    pass "scheduler started $((SECONDS - booted)) s after the first boot ($arch)"
    drive_c=$WINEPREFIX/drive_c

    # What a user could plant where the maker's fixed path names a folder that does not
    # exist on this machine.
    planted=$drive_c/$other_folder/VORN/NUV
    mkdir -p "$planted"
    cp "$bin_dir/hung_controller.exe" "$planted/NUV.exe"
    printf 'planted' >"$planted/camera10.lnk"
    cp "$planted/camera10.lnk" "$planted/camera8x.lnk"

    msiexec /i "$msi" || fail "the first install into a new $arch prefix failed"
    install_dir=$drive_c/$system_folder/VORN/NUV
    [[ -f $install_dir/NUV.exe && -f $install_dir/KELVKB_DLL.dll ]] ||
        fail "not installed into $system_folder ($arch)"
    [[ -f $drive_c/windows/system32/tasks/VORN\ NUV ]] || fail "no task registered ($arch)"
    pass "first install into a new $arch prefix: $system_folder, task registered"
    expect_eq "$(wine "$bin_dir/linkprobe.exe" "C:\\$system_folder\\VORN\\NUV\\camera10.lnk" |
        tr -d '\r' | head -n 1)" 'target=C:\windows\explorer.exe' "installed camera shortcut ($arch)"
    # Wine runs no task and keeps no command, so the planted NUV.exe could not run here
    # in any case; the task helper takes NUV.exe from beside itself, and NUV its
    # shortcuts from its own folder (tests/dispatch).
    expect_eq "$(cat "$planted/camera10.lnk")" planted "planted shortcut untouched ($arch)"

    msiexec /x "$msi" || fail "uninstall failed ($arch)"
    [[ -e $drive_c/$system_folder/VORN ]] && fail "folder left behind ($arch)"
    [[ -f $planted/NUV.exe ]] || fail "the uninstall removed a file it did not install ($arch)"
    pass "uninstalled, the planted files left alone ($arch)"

    for folder in 'INSTALLFOLDER=C:\Elsewhere\NUV\' 'VORNFOLDER=C:\Elsewhere\' \
        'IMAGESFOLDER=C:\Elsewhere\images\'; do
        msiexec /i "$msi" "$folder" && fail "$folder accepted ($arch)"
        installed_here && fail "$folder installed files ($arch)"
        pass "$folder refused, nothing installed ($arch)"
    done

    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
done
