# The SDK archive as a client programmer unpacks it: its layout (one folder
# KELVKB_SDK-<version>, with the licence); the import libraries for
# Microsoft's linker list all 21 exports (the 32-bit one binding the decorated names of
# __stdcall calls to the library's undecorated exports) and link a client that Wine runs;
# the sample, built from the archive for both architectures as C11 against the MinGW
# import libraries, runs with the archive's library and, without a keyboard, reports -2
# from KELVDLL_InitialDLL.
#
# usage: sdk_test.sh ARCHIVE
archive=$1
[[ -f $archive ]] || fail "no archive $archive"
top=$(basename "$archive" .zip)
unpacked=$test_tmp/sdk
mkdir -p "$unpacked"
unzip -q "$archive" -d "$unpacked" || fail "cannot unpack $archive"
expect_eq "$(ls "$unpacked")" "$top" "one top-level folder"
sdk=$unpacked/$top

expect_eq "$(cd "$sdk" && find . -type f | sed 's#^\./##' | sort | tr '\n' ' ')" \
    "LICENSE README.md bin/x64/KELVKB_DLL.dll bin/x86/KELVKB_DLL.dll include/KELVKB_DLL.h lib/x64/KELVKB_DLL.lib lib/x64/libKELVKB_DLL.dll.a lib/x86/KELVKB_DLL.lib lib/x86/libKELVKB_DLL.dll.a sample/KeyboardInfo.c " \
    "archive layout"
cmp -s "$sdk/LICENSE" "$WINE_HARNESS_SOURCE/LICENSE" || fail "the archive's licence is not the project's"

# The functions the archive's header declares (checked against the library's export list
# when the library is built).
exports=$(sed -nE 's/.*KELVKB_CALL (KELVDLL_[A-Za-z0-9_]+)\(.*/\1/p' "$sdk/include/KELVKB_DLL.h" |
    sort | tr '\n' ' ')
expect_eq "$(wc -w <<<"$exports")" 21 "exports of the library"

declare -A target=([x86]=i686 [x64]=x86_64)
for arch in x86 x64; do
    lib=$sdk/lib/$arch/KELVKB_DLL.lib
    # x64: __imp_NAME; x86: __imp__NAME@BYTES.
    imported=$(llvm-nm "$lib" | sed -nE 's/^[0-9a-f]+ T __imp__?(KELVDLL_[A-Za-z0-9_]+)(@[0-9]+)?$/\1/p' |
        sort | tr '\n' ' ')
    expect_eq "$imported" "$exports" "exports in lib/$arch/KELVKB_DLL.lib"
    in_dll=$(llvm-objdump -p "$sdk/bin/$arch/KELVKB_DLL.dll" |
        sed -nE 's/^ +[0-9]+ +0x[0-9a-f]+ +(KELVDLL_[A-Za-z0-9_]+)$/\1/p' | sort | tr '\n' ' ')
    expect_eq "$in_dll" "$exports" "exports of bin/$arch/KELVKB_DLL.dll"
done
expect_eq "$(llvm-readobj "$sdk/lib/x86/KELVKB_DLL.lib" | grep -c '^Name type: undecorate$')" 21 \
    "32-bit imports bound to undecorated names"

run_in() { # run_in FOLDER PROGRAM: runs it there; prints its output, status is its exit code
    (cd "$1" && wine "$2" 2>/dev/null | tr -d '\r')
}

for arch in x86 x64; do
    work=$test_tmp/$arch
    mkdir -p "$work"
    cp "$sdk/bin/$arch/KELVKB_DLL.dll" "$work/"

    "${target[$arch]}-w64-mingw32-gcc" -std=c11 -Wall -Wextra -pedantic -Werror -I"$sdk/include" \
        "$sdk/sample/KeyboardInfo.c" -L"$sdk/lib/$arch" -lKELVKB_DLL -o "$work/KeyboardInfo.exe" ||
        fail "the sample does not build for $arch"
    set +e
    output=$(run_in "$work" KeyboardInfo.exe)
    status=$?
    set -e
    expect_eq "$(head -n 1 <<<"$output")" "KELVDLL_InitialDLL: -2" "sample ($arch) without a keyboard"
    expect_eq "$status" 1 "sample's exit code ($arch) without a keyboard"

    clang --target="${target[$arch]}-pc-windows-msvc" -ffreestanding -fno-stack-protector -O1 \
        -Wall -Wextra -Werror -I"$sdk/include" -c "$WINE_HARNESS_SOURCE/tests/packaging/MsvcClient.c" \
        -o "$work/client.obj" || fail "the MSVC-style client does not compile for $arch"
    safeseh=()
    [[ $arch == x86 ]] && safeseh=(/safeseh:no)
    lld-link /nologo /subsystem:console /nodefaultlib /entry:start "${safeseh[@]}" \
        /out:"$work/MsvcClient.exe" "$work/client.obj" "$sdk/lib/$arch/KELVKB_DLL.lib" \
        "/usr/${target[$arch]}-w64-mingw32/lib/libkernel32.a" ||
        fail "the MSVC-style client does not link against lib/$arch/KELVKB_DLL.lib"
    set +e
    run_in "$work" MsvcClient.exe >/dev/null
    status=$?
    set -e
    expect_eq "$status" 98 "MSVC-style client ($arch): 100 + KELVDLL_InitialDLL"
done
