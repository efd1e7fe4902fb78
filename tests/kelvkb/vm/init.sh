#!/bin/sh
# The test VM's first and only process: mounts the kernel's file systems, loads the HID
# modules, starts udev, runs each case under /vm/cases with a time limit, reports each on
# the second serial port and powers off.
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
mount -t tmpfs run /run
mount -t tmpfs -o mode=1777 tmp /tmp
export PATH=/bin:/sbin

for module in $(cat /etc/vm-modules); do
    insmod "/lib/modules/$module" || echo "init: insmod $module failed"
done
/lib/systemd/systemd-udevd --daemon
udevadm trigger --action=add
udevadm settle --timeout=20

results=/dev/ttyS1
for case in /vm/cases/*.sh; do
    name=$(basename "$case" .sh)
    echo "init: case $name"
    echo "=== CASE $name" >"$results"
    (cd /tmp && timeout 60 sh "$case") >"/tmp/$name.log" 2>&1
    status=$?
    cat "/tmp/$name.log" >"$results"
    echo "=== END $name $status" >"$results"
    [ "$status" = 0 ] || cat "/tmp/$name.log"
done
echo "=== DONE" >"$results"
sync
poweroff -f
