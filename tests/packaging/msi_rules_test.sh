# The package's tables read back against the rules (packaging/msi/check_rules.py): every
# built package passes; the same source built by wixl alone, without the tables that
# complete_tables.py writes, fails exactly the rules wixl cannot meet; the built package
# with one fault put back fails exactly the rule that keeps it out; and the build stops
# when wixl drops a declared action or prints anything about the source.
#
# usage: msi_rules_test.sh SOURCE_FOLDER PAYLOAD_FOLDER FILE_VERSION PACKAGE...
source_dir=$1 payload=$2 file_version=$3
shift 3
package=$1
for built in "$@"; do
    [[ -f $built ]] || fail "no package $built"
    python3 "$source_dir/check_rules.py" "$built" "$file_version" ||
        fail "$(basename "$built") breaks the rules above"
    pass "$(basename "$built") meets every rule"
done

# failed_rules PACKAGE: the names of the rules it breaks, sorted, "|" after each.
failed_rules() {
    python3 "$source_dir/check_rules.py" "$1" "$file_version" 2>"$test_tmp/rules.txt" &&
        return 0
    sed -nE 's/^[^ ]+\.msi: //p' "$test_tmp/rules.txt" | sort | tr '\n' '|'
}
builder() { # builder PYTHON: runs build_msi.py's functions
    python3 -c "import sys; sys.path.insert(0, sys.argv[1]); import build_msi; $1" "$source_dir" "${@:2}"
}

raw=$test_tmp/raw.msi
builder 'build_msi.wixl_package(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5])' \
    "$source_dir/NUV.wxs" "$payload" "$file_version" "$raw" || fail "wixl failed"
expect_eq "$(failed_rules "$raw")" "$(printf '%s\n' \
    "another folder is refused before anything changes, in every mode, naming the property given" \
    "deferred actions without a rollback: ending a program leaves nothing to undo" \
    "each deferred action that changes the system has its rollback just before it" \
    "every long file name has a short name (ICE03)" \
    "no-impersonation only on deferred and rollback actions (ICE68)" \
    "only administrators and the system may change the folders and files of the package" \
    "program files carry their version and language" \
    "the close helper runs from the Binary table and its failure stops nothing" \
    "the entry in the installed programs names the install folder" \
    "the task helper runs from the Binary table, for the installed NUV.exe, with the installer's rights in the script" |
    sort | tr '\n' '|')" "the rules wixl alone breaks"

# Each fault the rules keep out, put back into the built package by SQL: RULE|QUERY.
task_helper="the task helper runs from the Binary table, for the installed NUV.exe, with the installer's rights in the script"
while IFS='|' read -r rule query; do
    faulty=$test_tmp/faulty.msi
    cp "$package" "$faulty"
    msibuild "$faulty" -q "$query" || fail "could not apply: $query"
    expect_eq "$(failed_rules "$faulty")" "$rule|" "$query"
done <<EOF_FAULTS
an upgrade removes the older NUV in the script, before any other action of it|UPDATE InstallExecuteSequence SET Sequence=1401 WHERE Action='RemoveExistingProducts'
an upgrade removes the older NUV in the script, before any other action of it|UPDATE InstallExecuteSequence SET Sequence=1505 WHERE Action='RemoveExistingProducts'
no action runs a file of the installation or of a folder: only the package's own|INSERT INTO CustomAction (Action, Type, Source, Target) VALUES ('RunInstalled', 3090, 'NUV.exe', 'x')
no action runs a file of the installation or of a folder: only the package's own|INSERT INTO CustomAction (Action, Type, Source, Target) VALUES ('RunFromFolder', 3106, 'INSTALLFOLDER', 'NUVTask.exe run')
$task_helper|UPDATE CustomAction SET Target='remove [ProductCode]' WHERE Action='RestoreTaskBeforeRegistration'
$task_helper|UPDATE CustomAction SET Target='register [ProductCode] "[INSTALLFOLDER]NUV.exe"' WHERE Action='RegisterLogonTask'
$task_helper|UPDATE CustomAction SET Type=3138 WHERE Action='RemoveLogonTask'
the task goes with NUV.exe's component, however its removal was asked for|UPDATE InstallExecuteSequence SET Condition='REMOVE="ALL"' WHERE Action='RemoveLogonTask'
the task goes with NUV.exe's component, however its removal was asked for|UPDATE InstallExecuteSequence SET Condition='NOT REMOVE' WHERE Action='RegisterLogonTask'
another folder is refused before anything changes, in every mode, naming the property given|UPDATE InstallExecuteSequence SET Condition='NOT Installed AND INSTALLFOLDER ~<> NUVFOLDER' WHERE Action='RefuseOtherInstallFolder'
another folder is refused before anything changes, in every mode, naming the property given|UPDATE CustomAction SET Target='NUV installs only into [NUVFOLDER]. Install it without INSTALLFOLDER.' WHERE Action='RefuseOtherVornFolder'
the entry in the installed programs names the install folder|DELETE FROM InstallExecuteSequence WHERE Action='SetArpInstallLocation'
the package's files replace whatever is in their place, whatever its version|DELETE FROM Property WHERE Property='REINSTALLMODE'
only administrators and the system may change the folders and files of the package|DELETE FROM MsiLockPermissionsEx WHERE LockObject='VORNFOLDER'
only administrators and the system may change the folders and files of the package|UPDATE MsiLockPermissionsEx SET SDDLText='D:(A;OICI;FA;;;WD)' WHERE LockObject='NUV.exe'
EOF_FAULTS

# wixl dropping a declared action stops the completion; wixl printing anything about the
# source stops the build.
dropped=$test_tmp/dropped.msi
cp "$raw" "$dropped"
msibuild "$dropped" -q "DELETE FROM CustomAction WHERE Action='SetArpInstallLocation'" ||
    fail "could not drop the action"
builder 'import complete_tables, xml.etree.ElementTree as E; complete_tables.complete(sys.argv[2], E.parse(sys.argv[3]), sys.argv[4])' \
    "$dropped" "$source_dir/NUV.wxs" "$payload" 2>"$test_tmp/dropped.txt" &&
    fail "the completion took a package without a declared action"
expect_eq "$(cat "$test_tmp/dropped.txt")" "complete_tables.py: wixl dropped SetArpInstallLocation" \
    "a dropped action stops the build"
sed 's#<CustomAction Id="SetArpInstallLocation" #<CustomAction Id="SetArpInstallLocation" Directory="INSTALLFOLDER" #' \
    "$source_dir/NUV.wxs" >"$test_tmp/warned.wxs"
python3 "$source_dir/build_msi.py" "$test_tmp/warned.wxs" "$payload" "$file_version" \
    "$file_version" "$test_tmp/warned.msi" 2>"$test_tmp/warned.txt" &&
    fail "a source wixl warned about was built"
grep -q "has no property named 'Directory'" "$test_tmp/warned.txt" ||
    fail "the build stopped without wixl's warning: $(cat "$test_tmp/warned.txt")"
[[ -e $test_tmp/warned.msi ]] && fail "a package was left behind"
pass "a warning of wixl stops the build"
