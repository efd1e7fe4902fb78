#!/usr/bin/env bash
# Writes the 32-bit module definition the import libraries of KELVKB_DLL are made from:
# every export of DEF with the __stdcall decoration (name@argument-bytes) that a C
# compiler gives it from the public header, since that is the symbol an MSVC or MinGW
# client's call refers to; the library file itself exports the undecorated names.
#
# usage: decorate_def.sh CC NM DEF HEADER OUTPUT
set -euo pipefail
cc=$1 nm=$2 def=$3 header=$4 out=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=$(sed -nE 's/^[[:space:]]+(KELVDLL_[A-Za-z0-9_]+).*/\1/p' "$def")
{
    echo "#include \"$header\""
    echo "void (*const kelvkb_exports[])(void) = {"
    for name in $names; do
        echo "    (void (*)(void))$name,"
    done
    echo "};"
} >"$work/exports.c"
"$cc" -c "$work/exports.c" -o "$work/exports.o"

decorated=$("$nm" -u "$work/exports.o" | sed -nE 's/^[[:space:]]*U _(KELVDLL_[A-Za-z0-9_]+@[0-9]+)$/\1/p')
if [[ $(wc -w <<<"$names") != $(wc -w <<<"$decorated") ]]; then
    echo "decorate_def.sh: not every export of $def is a __stdcall function of $header" >&2
    exit 1
fi
{
    echo "LIBRARY KELVKB_DLL.dll"
    echo "EXPORTS"
    sed 's/^/    /' <<<"$decorated"
} >"$out"
