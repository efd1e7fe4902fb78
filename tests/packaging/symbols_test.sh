# The shipped binaries as users get them carry no debugging information, and the symbols
# archive beside the packages holds it: for each binary of the installer's payload and
# of the SDK archive, a .debug file in the archive that the binary's debug link names, of
# the CRC the link gives, with the debugging sections a debugger reads.
#
# usage: symbols_test.sh SYMBOLS_ARCHIVE SDK_ARCHIVE PAYLOAD_FOLDER
symbols_zip=$1 sdk_zip=$2 payload=$3
for file in "$symbols_zip" "$sdk_zip"; do
    [[ -f $file ]] || fail "no archive $file"
done
symbols=$test_tmp/symbols sdk=$test_tmp/sdk
mkdir -p "$symbols" "$sdk"
unzip -q "$symbols_zip" -d "$symbols" && unzip -q "$sdk_zip" -d "$sdk" || fail "cannot unpack"
sdk=$(echo "$sdk"/KELVKB_SDK-*)

debug_sections() { llvm-objdump -h "$1" | awk '$2 ~ /^\.debug_/ { print $2 }'; }
# The debug link section: the file name, NUL-padded to 4 bytes, then the CRC-32.
link_of() {
    x86_64-w64-mingw32-objcopy --dump-section .gnu_debuglink="$test_tmp/link" "$1" \
        "$test_tmp/copy" 2>/dev/null || return 1
    python3 -c 'import struct, sys
data = open(sys.argv[1], "rb").read()
print(data.split(b"\0")[0].decode(), "%08x" % struct.unpack("<I", data[-4:])[0])' "$test_tmp/link"
}
crc_of() { python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' "$1"; }

checked=0
for entry in "x86 $payload/NUV.exe" "x86 $payload/KELVKB_DLL.dll" "x86 $payload/NUVTask.exe" \
    "x86 $payload/NUVClose.exe" "x86 $sdk/bin/x86/KELVKB_DLL.dll" "x64 $sdk/bin/x64/KELVKB_DLL.dll"; do
    read -r arch binary <<<"$entry"
    [[ -z $(debug_sections "$binary") ]] || fail "$binary carries debugging sections"
    read -r name crc <<<"$(link_of "$binary")" || fail "$binary has no debug link"
    debug=$symbols/$arch/$name
    [[ -f $debug ]] || fail "no $arch/$name in the symbols archive"
    expect_eq "$(crc_of "$debug")" "$crc" "$arch/$name matches $(basename "$binary")"
    debug_sections "$debug" | grep -qx .debug_info || fail "$arch/$name holds no debugging information"
    checked=$((checked + 1))
done
expect_eq "$(cd "$symbols" && find . -type f | wc -l)" 5 "symbols of the five shipped binaries"
pass "$checked stripped binaries with their symbols"
