# DetectOsFamily end to end: the version Wine reports to a program with NUV's manifest
# and the product name in the registry.
product_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
saved=$(reg_get "$product_key" ProductName) || saved=
restore() {
    reg_delete_key 'HKCU\Software\Wine\AppDefaults\os_family_probe.exe'
    [[ -n $saved ]] && set_product_name "$saved"
    cleanup_test
}
trap restore EXIT

while IFS='|' read -r version name expected; do
    set_winver "$version" os_family_probe.exe
    set_product_name "$name"
    got=$(wine "$bin_dir/os_family_probe.exe" | tr -d '\r')
    expect_eq "$got" "OsFamily=$expected" "$version with \"$name\""
done <<'CASES'
win7|Windows 7 Professional|WIN7
win8|Windows 8 Pro|WIN8
win81|Windows 8.1 Pro|WIN8
win10|Windows 10 Pro|WIN10
win7|Windows 10|WIN10
win81|windows 10 pro|WIN8
vista|Windows Vista Business|
vista|Windows 10 Home|WIN10
CASES
