#!/usr/bin/env bash
# Boots the kelvkb test VM once and runs every case in it: builds an initramfs (busybox,
# the kernel's HID and input modules, systemd-udevd with the distribution's rules, kelvkb and the
# uhid keyboard and the uinput typist with the libraries ldd lists, the cases), boots the distribution's kernel
# in QEMU with software emulation, no network and no disk, and splits what the guest
# reports into RUN/cases/CASE.log and CASE.status (the exit code of the case). kelvkb's
# Debian package is installed into the guest's root by dpkg, beside the build's kelvkb.
# Usage: run-vm.sh RUN_DIR KELVKB UHID_KEYBOARD UINPUT_TYPIST SDK_CLIENT KELVKB_DEB
set -euo pipefail
run=$1
kelvkb=$2
keyboard=$3
typist=$4
sdk_client=$5
deb=$6
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "$here/../../.." && pwd)
started=$(date +%s%N)

kernel_dir=$("$tree/tools/vm-kernel.sh")
vmlinuz=$(compgen -G "$kernel_dir/boot/vmlinuz-*" | head -n 1)
version=${vmlinuz##*/vmlinuz-}
modules=$kernel_dir/lib/modules/$version

rm -rf "$run"
mkdir -p "$run/cases"
root=$run/root
mkdir -p "$root"/{bin,sbin,etc,proc,sys,dev,run,tmp,lib/modules,vm,etc/udev/rules.d}
chmod 1777 "$root/tmp"

# busybox and its applets.
cp /bin/busybox "$root/bin/busybox"
for applet in $(/bin/busybox --list); do
    [[ -e $root/bin/$applet ]] || ln -s busybox "$root/bin/$applet"
done

# A program with the libraries it links, at their own paths.
add_program() { # add_program FILE [DEST]
    local dest=${2:-$root/bin/$(basename "$1")}
    cp -L "$1" "$dest"
    add_libraries "$1"
}
add_libraries() { # add_libraries PROGRAM
    ldd "$1" | grep -oE '/[^ ]+' | while read -r lib; do
        mkdir -p "$root$(dirname "$lib")"
        [[ -e $root$lib ]] || cp -L "$lib" "$root$lib"
    done
}
add_program "$kelvkb"
add_program "$keyboard"
add_program "$typist"
# The serve case's client of the RGB SDK protocol.
add_program "$sdk_client"
add_program /usr/bin/udevadm
# The react case traces kelvkb's system calls.
add_program /usr/bin/strace
mkdir -p "$root/lib/systemd"
ln -s /bin/udevadm "$root/lib/systemd/systemd-udevd"
cp -r /lib/udev "$root/lib/udev"

# The HID modules, each after the modules it depends on (read from the module itself: an
# unpacked package has no modules.dep).
module_file() { find "$modules" -name "$1.ko" | head -n 1; }
depends_of() { tr '\0' '\n' <"$1" | sed -n 's/^depends=//p' | tr ',' ' '; }
declare -A loaded=()
load_order=()
add_module() {
    local name=${1//_/-} file
    [[ -n ${loaded[$name]:-} ]] && return
    file=$(module_file "$name")
    [[ -n $file ]] || file=$(module_file "${name//-/_}")
    [[ -n $file ]] || { echo "run-vm: module $1 not in $modules" >&2; exit 1; }
    loaded[$name]=1
    for dep in $(depends_of "$file"); do add_module "$dep"; done
    cp "$file" "$root/lib/modules/"
    load_order+=("$(basename "$file")")
}
# evdev gives every input device its event node; uinput makes the typing keyboard.
for m in hid uhid hid-generic evdev uinput; do add_module "$m"; done
printf '%s\n' "${load_order[@]}" >"$root/etc/vm-modules"

# An unprivileged user for the permission cases; group input as the distribution has it.
printf 'root:x:0:0:root:/root:/bin/sh\ntester:x:1000:1000:tester:/tmp:/bin/sh\n' >"$root/etc/passwd"
printf 'root:x:0:\ninput:x:101:\ntester:x:1000:\n' >"$root/etc/group"

cp "$here/init.sh" "$root/init"
cp "$here/lib.sh" "$here/commands.table" "$here/typed.events" "$root/vm/"
cp -r "$here/cases" "$root/vm/cases"
cp "$tree/kelvkb/70-kelvkb.rules" "$root/vm/"
chmod +x "$root/init"

# The package as a user's system has it; its maintainer scripts see DPKG_ROOT and leave
# this system alone.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-script-chrootless --log=/dev/null -i "$deb" \
    >"$run/dpkg.log" 2>&1 || { cat "$run/dpkg.log" >&2; exit 1; }
add_libraries "$root/usr/bin/kelvkb"

(cd "$root" && find . | /bin/busybox cpio -o -H newc 2>/dev/null) >"$run/initramfs.cpio"
built=$(date +%s%N)

# ttyS0: the kernel's console and the guest's progress; ttyS1: the cases' results alone.
timeout 280 qemu-system-x86_64 -accel tcg -machine q35 -cpu max -smp 2 -m 768 \
    -display none -no-reboot -nic none -monitor none \
    -kernel "$vmlinuz" -initrd "$run/initramfs.cpio" \
    -append "console=ttyS0 quiet loglevel=3 panic=-1 rdinit=/init" \
    -serial stdio -serial "file:$run/results.txt" || echo "run-vm: QEMU ended with $?"
ended=$(date +%s%N)

# "=== CASE name", its output, "=== END name STATUS".
awk -v dir="$run/cases" '
    { sub(/\r$/, "") }
    /^=== CASE / { name = $3; file = dir "/" name ".log"; printf "" > file; next }
    /^=== END / { print $4 > (dir "/" $3 ".status"); close(file); name = ""; next }
    name != "" { print >> file }
' "$run/results.txt"

seconds() { printf '%d.%d' $(($1 / 1000000000)) $(($1 / 100000000 % 10)); }
echo "kelvkb VM: kernel $version, initramfs built in $(seconds $((built - started))) s," \
    "VM ran $(seconds $((ended - built))) s, stage $(seconds $((ended - started))) s"
for case_file in "$here"/cases/*.sh; do
    name=$(basename "$case_file" .sh)
    result=$(cat "$run/cases/$name.status" 2>/dev/null || echo "not run")
    printf '  %-24s %s\n' "$name" "$([[ $result == 0 ]] && echo passed || echo "failed ($result)")"
done
grep -q '^=== DONE' "$run/results.txt" || { echo "run-vm: the guest did not finish its cases"; exit 1; }
# The cases' own tests tell which failed; the boot itself succeeded.
exit 0
