# NUV's package as an administrator keeping it and a user of the same machine would try
# it, each case in a fresh prefix of its own:
#   - an uninstall after the installation's files were deleted (NUV.exe and all) removes
#     the logon task: the task helper runs from the package, not from the folder;
#   - a removal of the feature (REMOVE=NUV) removes the task, as REMOVE=ALL does;
#   - a repair given another folder (INSTALLFOLDER, VORNFOLDER, IMAGESFOLDER) is refused
#     and changes nothing: no files elsewhere, the installed ones and the task as they were;
#   - programs of a higher version planted in the folder before the first installation,
#     under the names of the package's programs and helpers, are never run by the
#     installer (Wine's installer keeps a file of a higher version whatever REINSTALLMODE
#     says, so that the package's files replace them on Windows is in the rule check,
#     argued from Windows Installer's documentation);
#   - an installation that fails after the task was registered puts back the task of
#     that name that was there before, and keeps nothing of it once rolled back.
#
# usage: msi_upkeep_test.sh PACKAGE PAYLOAD_FOLDER
msi=$1 payload=$2
[[ -f $msi ]] || fail "no package $msi"

windows_path() { echo "Z:${1//\//\\}"; }
msiexec() { # msiexec OPTION PACKAGE [MORE...]: silent; status of msiexec
    wine msiexec "$1" "$(windows_path "$2")" /qn "${@:3}" >/dev/null 2>&1
}

task_name="VORN NUV"
prefixes=0
# A new prefix, a copy of the harness's pristine one, with its scheduler started.
fresh_prefix() {
    if [[ -n $private_prefix ]]; then
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
    fi
    prefixes=$((prefixes + 1))
    private_prefix=$test_tmp/prefix-$prefixes
    "$WINE_HARNESS_SOURCE/tests/harness/wine-harness.sh" copy-prefix "$private_prefix" ||
        fail "could not make a prefix"
    export WINEPREFIX=$private_prefix
    setsid wineserver -p </dev/null >/dev/null 2>&1 || true
    wine net start Schedule >/dev/null 2>&1 || fail "the Task Scheduler service did not start"
    drive_c=$WINEPREFIX/drive_c
    install_dir="$drive_c/Program Files (x86)/VORN/NUV"
    task_file="$drive_c/windows/system32/tasks/$task_name"
}

# The text of the stored task, in UTF-16 (as Windows writes them) or UTF-8.
task_text() {
    if [[ $(head -c 2 "$task_file" | od -An -tx1 | tr -d ' ') == fffe ]]; then
        iconv -f UTF-16 -t UTF-8 "$task_file" | tr -d '\r'
    else
        tr -d '\r' <"$task_file"
    fi
}
# What the task helper keeps for a rollback, under the machine's software key.
kept_tasks() { wine reg query 'HKLM\Software\VORN\NUV Setup' /reg:32 2>/dev/null | tr -d '\r' | grep -F '{' || true; }

install() {
    msiexec /i "$msi" || fail "silent install failed"
    [[ -f $install_dir/NUV.exe && -f $task_file ]] || fail "not installed with its task"
}

expect_task_gone() {
    [[ -f $task_file ]] && fail "the task outlived the product ($1)"
    [[ -e $install_dir/NUV.exe ]] && fail "NUV.exe is still installed ($1)"
    expect_eq "$(kept_tasks)" "" "nothing kept for a rollback ($1)"
    pass "the task went with the product ($1)"
}

# An uninstall after the installation's files were deleted.
fresh_prefix
install
[[ -e $install_dir/NUVTask.exe ]] && fail "the task helper is installed"
pass "no task helper in the install folder"
rm -rf "${install_dir:?}"/*
msiexec /x "$msi" || fail "the uninstall of a damaged installation failed"
expect_task_gone "uninstall without the installed files"

# A removal by feature name.
fresh_prefix
install
msiexec /i "$msi" REMOVE=NUV || fail "REMOVE=NUV failed"
expect_task_gone "REMOVE=NUV"

# Repairs given another folder.
fresh_prefix
install
stamp() { { (cd "$install_dir" && find . -type f -exec md5sum {} + | sort) && stat -c '%i %Y %s' "$task_file"; } | md5sum; }
before=$(stamp)
for folder in 'INSTALLFOLDER=C:\Elsewhere\NUV\' 'VORNFOLDER=C:\Elsewhere\' \
    'IMAGESFOLDER=C:\Elsewhere\images\'; do
    msiexec /i "$msi" REINSTALL=ALL "$folder" && fail "a repair with $folder succeeded"
    [[ -e $drive_c/Elsewhere ]] && fail "a repair with $folder wrote $(find "$drive_c/Elsewhere")"
    expect_eq "$(stamp)" "$before" "a repair with $folder changes nothing"
done
msiexec /i "$msi" REINSTALL=ALL || fail "a repair in the package's own folder failed"
pass "a repair in the package's own folder succeeds"

# Planted programs of a higher version.
fresh_prefix
mkdir -p "$install_dir"
for name in NUV.exe KELVKB_DLL.dll NUVTask.exe NUVClose.exe; do
    cp "$bin_dir/planted_program.exe" "$install_dir/$name"
done
install
msiexec /i "$msi" REINSTALL=ALL || fail "repair failed"
msiexec /x "$msi" || fail "uninstall failed"
[[ -e $drive_c/planted-runs.txt ]] &&
    fail "a planted program ran: $(iconv -f UTF-16LE -t UTF-8 "$drive_c/planted-runs.txt")"
pass "no planted program ran (install, repair, uninstall)"

# A failed installation puts back the task it found. The same package with one more
# deferred action after the task's registration, one that fails (the close helper given
# two arguments ends with a usage error).
fresh_prefix
failing=$test_tmp/failing.msi
cp "$msi" "$failing"
msibuild "$failing" -q "UPDATE InstallExecuteSequence SET Sequence=6596 WHERE Action='ForgetTaskBefore'" \
    -q "INSERT INTO CustomAction (Action, Type, Source, Target) VALUES ('FailAfterTask', 3074, 'NUVClose', 'two arguments')" \
    -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('FailAfterTask', 6599)" ||
    fail "could not make the failing package"
foreign=$test_tmp/foreign.xml
cat >"$foreign" <<'EOF'
<?xml version="1.0" encoding="UTF-16"?>
<Task version="1.2" xmlns="http://schemas.microsoft.com/windows/2004/02/mit/task">
  <RegistrationInfo>
    <Description>Another program's task of the same name</Description>
  </RegistrationInfo>
  <Triggers><LogonTrigger><Enabled>true</Enabled></LogonTrigger></Triggers>
  <Settings><Priority>7</Priority></Settings>
  <Actions><Exec><Command>C:\windows\notepad.exe</Command></Exec></Actions>
</Task>
EOF
wine schtasks /create /xml "$(windows_path "$foreign")" /tn "$task_name" >/dev/null 2>&1 ||
    fail "could not register the task that was there before"
grep -qF "Another program's task" <<<"$(task_text)" || fail "the task before is not stored"
msiexec /i "$failing" && fail "the failing installation succeeded"
[[ -e $install_dir/NUV.exe ]] && fail "the failed installation left NUV.exe"
grep -qF "Another program's task" <<<"$(task_text)" ||
    fail "the rollback did not put back the task before: $(task_text | grep -F Description)"
pass "a rolled-back installation put back the task it found"
expect_eq "$(kept_tasks)" "" "nothing kept once rolled back"
