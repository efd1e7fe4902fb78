#!/usr/bin/env bash
# Builds the two deliverables as their users install them and leaves exactly these files
# in build/dist:
#   NUV-<version>-x86.msi       NUV's Windows Installer package (the 32-bit build)
#   KELVKB_SDK-<version>.zip    the lighting library's SDK in one folder KELVKB_SDK-<version>
#                               (header, x86 and x64 library files and import libraries,
#                               guide, sample, licence)
#   NUV-<version>-symbols.zip   the debugging information of every shipped binary, which
#                               is stripped (x86/ and x64/, <file>.debug each, named by the
#                               binary's debug link)
#   kelvkb_<version>_<arch>.deb kelvkb's Debian package (tools/deb.sh, in build/deb)
# The version is the project version in CMakeLists.txt. Installs what is missing with apt
# first and builds the Windows presets where they are not up to date.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh

for preset in windows windows-x86; do
    if [[ ! -f build/$preset/build.ninja ]]; then
        cmake --preset "$preset" >/dev/null
    fi
    cmake --build --preset "$preset" -j "$(nproc)" >/dev/null
done

version=$(sed -nE 's/^CMAKE_PROJECT_VERSION:STATIC=(.*)$/\1/p' build/windows-x86/CMakeCache.txt)
[[ -n $version ]] || { echo "package.sh: no project version in build/windows-x86" >&2; exit 1; }

dist=build/dist
stage=build/sdk-stage
sdk=$stage/KELVKB_SDK-$version
symbols=build/symbols-stage
rm -rf "$dist" "$stage" "$symbols"
mkdir -p "$dist" "$sdk/include" "$sdk/sample" "$symbols/x86" "$symbols/x64"

cp "build/windows-x86/packaging/NUV-$version-x86.msi" "$dist/"

cp kblight/include/KELVKB_DLL.h "$sdk/include/"
cp -r build/windows-x86/sdk/lib build/windows-x86/sdk/bin "$sdk/"
cp -r build/windows/sdk/lib build/windows/sdk/bin "$sdk/"
cp packaging/sdk/README.md LICENSE "$sdk/"
cp packaging/sdk/sample/* "$sdk/sample/"
(cd "$stage" && zip -q -r -X "../dist/KELVKB_SDK-$version.zip" "KELVKB_SDK-$version")
rm -rf "$stage"

cp build/windows-x86/symbols/*.debug "$symbols/x86/"
cp build/windows/symbols/*.debug "$symbols/x64/"
(cd "$symbols" && zip -q -r -X "../dist/NUV-$version-symbols.zip" x86 x64)
rm -rf "$symbols"

deb=$(tools/deb.sh build/deb)
cp "$deb" "$dist/"

echo "$dist/NUV-$version-x86.msi"
echo "$dist/KELVKB_SDK-$version.zip"
echo "$dist/NUV-$version-symbols.zip"
echo "$dist/$(basename "$deb")"
