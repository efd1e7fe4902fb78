# The shipped Windows binaries read back as hardened: ASLR, high-entropy ASLR (64-bit) and
# DEP in the stripped files that ship, no runtime DLL of the compiler imported (libssp,
# libgcc, libstdc++, winpthread: they are linked in), the stack protector linked into
# each unstripped build, the fortified calls where a binary's code makes one, and both
# options on the compile of every object linked into the shipped files.
#
# usage: hardening_test.sh BUILD_X86 BUILD_X64
build_x86=$1 build_x64=$2
objdump=x86_64-w64-mingw32-objdump nm=x86_64-w64-mingw32-nm

dll_characteristics() { # the PE header's flags, by name, one a line
    $objdump -p "$1" |
        awk '/^DllCharacteristics/ { on = 1; next } on && /^\t\t\t\t\t/ { print $1; next } { on = 0 }'
}

# The objects linked into a target's file, directly or from a project library: the link's
# inputs and the archives' members, from ninja's own command lines ($commands).
linked_objects() {
    local link archive
    link=$(tail -n 1 <<<"$commands" | tr ' ' '\n')
    grep -E '\.obj$' <<<"$link" || true
    for archive in $(grep -E '^[^-/].*\.a$' <<<"$link"); do
        grep -F " qc $archive " <<<"$commands" | sed -E 's/.* qc [^ ]+ //; s/ && .*//' | tr ' ' '\n' |
            grep -E '\.obj$' || true
    done
}

# WIDTH BUILD TARGET FILE FORTIFIED: FORTIFIED is the __*_chk call the code makes, or "-"
# for a binary whose code has no call of a size the compiler knows.
for shipped in "x86 $build_x86 NUV NUV.exe __memcpy_chk" \
    "x86 $build_x86 NUVTask NUVTask.exe -" \
    "x86 $build_x86 NUVClose NUVClose.exe -" \
    "x86 $build_x86 KELVKB_DLL KELVKB_DLL.dll -" \
    "x64 $build_x64 KELVKB_DLL KELVKB_DLL.dll -"; do
    read -r width build target file fortified <<<"$shipped"
    release=$build/release/$file
    [[ -f $release && -f $build/bin/$file ]] || fail "no $file in $build"

    wanted="DYNAMIC_BASE NX_COMPAT "
    [[ $width == x64 ]] && wanted="DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT "
    expect_eq "$(dll_characteristics "$release" | sort | tr '\n' ' ')" "$wanted" \
        "$width $file: ASLR and DEP"

    runtime=$($objdump -p "$release" | sed -nE 's/^\s+DLL Name: //p' |
        grep -iE '^lib(ssp|gcc|stdc|winpthread)' || true)
    expect_eq "$runtime" "" "$width $file imports no runtime DLL of the compiler"

    # The x86 symbols carry the leading underscore of its C names.
    underscore=
    [[ $width == x86 ]] && underscore=_
    symbols=$($nm "$build/bin/$file" | awk '$2 == "T" || $2 == "B" { print $3 }')
    wanted=(__stack_chk_fail __stack_chk_guard)
    [[ $fortified != - ]] && wanted+=("$fortified")
    for symbol in "${wanted[@]}"; do
        grep -qx "$underscore$symbol" <<<"$symbols" || fail "$width $file has no $symbol"
    done
    pass "$width $file links ${wanted[*]}"

    commands=$(ninja -C "$build" -t commands "$target")
    objects=$(linked_objects | sort -u)
    [[ -n $objects ]] || fail "no objects of $target in $build"
    unhardened=$(while read -r object; do
        compile=$(grep -F -- "-o $object " <<<"$commands")
        [[ $compile == *" -fstack-protector-strong "* && $compile == *" -D_FORTIFY_SOURCE=2 "* ]] ||
            echo "$object"
    done <<<"$objects")
    expect_eq "$unhardened" "" "$width $target: its $(wc -l <<<"$objects") objects compiled hardened"
done
