#!/usr/bin/env bash
# kelvkb's Debian package as a user gets it: its control fields and file list
# (dpkg-deb), Debian's lintian without errors or hardening tags, the binary's hardening
# read back (readelf), an install into a scratch root with dpkg that puts every file in
# place and enables the resume unit there (DPKG_ROOT), a purge that takes them away
# again, and systemd-analyze verify on each unit as installed.
# Usage: deb_test.sh DEB
set -uo pipefail
deb=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == kelvkb ]] || fail "Package: $(field Package)"
[[ $(basename "$deb") == "kelvkb_$(field Version)_$(field Architecture).deb" ]] ||
    fail "file name $(basename "$deb")"
[[ $(field Depends) == *libhidapi-hidraw0* ]] || fail "Depends: $(field Depends)"
[[ $(field Depends) != *libhidapi-libusb* ]] || fail "Depends on the libusb flavour: $(field Depends)"
[[ $(field Description) == "notebook keyboard lighting from the command line"$'\n'* ]] ||
    fail "Description: $(field Description)"
[[ -n $(field Maintainer) && $(field Section) == utils ]] || fail "Maintainer or Section"
control=$(dpkg-deb -I "$deb")
for script in postinst prerm postrm; do
    [[ $control == *" $script "*"#!/bin/sh"* ]] || fail "no $script"
done

expected_files="./usr/bin/kelvkb
./usr/lib/systemd/system/kelvkb-react.service
./usr/lib/systemd/system/kelvkb-resume.service
./usr/lib/systemd/system/kelvkb.service
./usr/lib/udev/rules.d/70-kelvkb.rules
./usr/share/bash-completion/completions/kelvkb
./usr/share/doc/kelvkb/changelog.gz
./usr/share/doc/kelvkb/copyright
./usr/share/man/man1/kelvkb.1.gz"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[[ $files == "$expected_files" ]] || fail "files: $files"
dpkg-deb -c "$deb" | awk '{print $1, $2, $6}' | grep -v '^drwxr-xr-x root/root\|^-rw-r--r-- root/root\|^-rwxr-xr-x root/root ./usr/bin/kelvkb$' &&
    fail "a file with other modes or owners"
dpkg-deb -c "$deb" | grep -q '^drwxr-xr-x root/root .* \./var/lib/kelvkb/$' ||
    fail "no /var/lib/kelvkb 0755 for the record"
echo "control fields and files as expected"

# Errors fail; the warnings kept are listed in the README's kelvkb section.
lint=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges')
echo "$lint"
grep -q '^E:' <<<"$lint" && fail "lintian errors"
grep -q 'hardening' <<<"$lint" && fail "lintian's hardening tags"

# Built as dpkg-buildflags' hardening=+all asks: full RELRO with BIND_NOW, PIE, glibc's
# checked functions (FORTIFY), the stack protector; no .comment, as dh_strip leaves it.
unpacked=$scratch/unpacked
dpkg-deb -x "$deb" "$unpacked"
binary=$unpacked/usr/bin/kelvkb
readelf -d "$binary" | grep -q 'FLAGS.*BIND_NOW' || fail "not linked with -z now"
readelf -d "$binary" | grep -q 'FLAGS_1.*PIE' || fail "not PIE"
readelf -lW "$binary" | grep -q GNU_RELRO || fail "no RELRO"
symbols=$(readelf --dyn-syms -W "$binary")
grep -qE '__[a-z_]+_chk@' <<<"$symbols" || fail "no FORTIFY functions (__*_chk)"
grep -q '__stack_chk_fail@' <<<"$symbols" || fail "no stack protector"
readelf -SW "$binary" | grep -qE '\] \.comment ' && fail ".comment kept"
echo "hardened: BIND_NOW, PIE, RELRO, $(grep -cE '__[a-z_]+_chk@' <<<"$symbols") checked functions, stack protector, no .comment"

root=$scratch/root
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
# Its dependencies are on this system, not in the scratch root; the maintainer scripts
# run here and see DPKG_ROOT.
dpkg_scratch() { dpkg --root="$root" --force-depends --force-script-chrootless --log=/dev/null "$@"; }
dpkg_scratch -i "$deb" >"$scratch/install.log" 2>&1 || fail "install: $(cat "$scratch/install.log")"
for file in $expected_files; do
    [[ -f $root/${file#./} ]] || fail "not installed: $file"
done
[[ -x $root/usr/bin/kelvkb ]] || fail "kelvkb not executable"
"$root/usr/bin/kelvkb" --version | grep -qx "kelvkb $(field Version)" || fail "installed --version"
grep -q 'ExecStart=/usr/bin/kelvkb restore' "$root/usr/lib/systemd/system/kelvkb.service" ||
    fail "the unit does not run the installed binary"
grep -q 'ExecStart=/usr/bin/kelvkb react ' "$root/usr/lib/systemd/system/kelvkb-react.service" ||
    fail "the react unit does not run the installed binary"
zcat "$root/usr/share/man/man1/kelvkb.1.gz" | grep -q '^\.TH KELVKB 1' || fail "man page"
[[ $(stat -c %a "$root/var/lib/kelvkb") == 755 ]] || fail "/var/lib/kelvkb not 0755"
# deb-systemd-helper works in the root dpkg names.
[[ -L $root/etc/systemd/system/suspend.target.wants/kelvkb-resume.service ]] ||
    fail "the resume unit not enabled in the scratch root"
echo "installed into a scratch root"

# The units it refers to (the sleep targets, sysinit.target) are this system's: a copy
# of them in the scratch root for the check, taken away after it.
units=$root/usr/lib/systemd/system
host_units=$(mktemp -d)
cp -r /lib/systemd/system/. "$host_units/"
rm -f "$host_units"/kelvkb*.service
cp -rn "$host_units/." "$units/"
# and systemctl, which the resume unit runs.
cp "$(command -v systemctl)" "$root/usr/bin/"
for unit in kelvkb.service kelvkb-react.service kelvkb-resume.service; do
    out=$(systemd-analyze verify --man=no --root="$root" "$units/$unit" 2>&1)
    # Only this unit's own complaints: the other units' programs are not in the root.
    own=$(grep -F "$unit" <<<"$out")
    [[ -z $own ]] || fail "systemd-analyze verify $unit: $own"
done
(cd "$host_units" && find . -mindepth 1 -depth \( -type f -o -type l \) -exec rm -f "$units/{}" \;)
find "$units" -mindepth 1 -depth -type d -empty -delete
rm "$root/usr/bin/systemctl"
rm -rf "$host_units"
echo "systemd-analyze verify: every unit clean"

dpkg_scratch --purge kelvkb >"$scratch/remove.log" 2>&1 || fail "purge: $(cat "$scratch/remove.log")"
left=$(find "$root" \( -type f -o -type l \) -not -path "$root/var/lib/dpkg/*")
[[ -z $left ]] || fail "left after purge: $left"
echo "purged without a trace"
