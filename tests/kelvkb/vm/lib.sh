# Helpers of the VM's cases (busybox sh). A case sources this file, runs in /tmp, and
# passes by exiting 0. Every keyboard it starts is removed when it ends.

fail() {
    echo "FAIL: $*"
    exit 1
}

# start_keyboard NAME [uhid_keyboard options...]: creates a device through /dev/uhid and
# waits until its hidraw node is there and udev has handled it. Its record is
# /tmp/NAME.rec, its node "node NAME".
start_keyboard() {
    name=$1
    shift
    rm -f "/tmp/$name.rec" "/tmp/$name.out"
    uhid_keyboard --record "/tmp/$name.rec" --uniq "$name" "$@" >"/tmp/$name.out" 2>&1 &
    echo $! >"/tmp/$name.pid"
    started_keyboards="$started_keyboards $name"
    i=0
    while [ $i -lt 500 ]; do
        for uevent in /sys/class/hidraw/hidraw*/device/uevent; do
            if grep -qx "HID_UNIQ=$name" "$uevent" 2>/dev/null; then
                hidraw=${uevent#/sys/class/hidraw/}
                hidraw=${hidraw%%/*}
                if [ -c "/dev/$hidraw" ]; then
                    udevadm settle --timeout=10
                    echo "/dev/$hidraw" >"/tmp/$name.node"
                    return 0
                fi
            fi
        done
        i=$((i + 1))
        sleep 0.02
    done
    cat "/tmp/$name.out"
    fail "keyboard $name got no hidraw node"
}

node() {
    cat "/tmp/$1.node"
}

# stop_keyboard NAME: removes the device and waits until its node has gone.
stop_keyboard() {
    pid=$(cat "/tmp/$1.pid" 2>/dev/null) || return 0
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -f "/tmp/$1.pid"
    gone_node=$(cat "/tmp/$1.node" 2>/dev/null)
    i=0
    while [ -n "$gone_node" ] && [ -e "$gone_node" ] && [ $i -lt 250 ]; do
        i=$((i + 1))
        sleep 0.02
    done
    udevadm settle --timeout=10
}

stop_all_keyboards() {
    for name in $started_keyboards; do
        stop_keyboard "$name"
    done
    started_keyboards=""
}
started_keyboards=""
trap stop_all_keyboards EXIT
# The guest's time limit ends a case with SIGTERM: its keyboards go then too.
trap 'exit 143' TERM

# The reports of a record, without its notes.
reports() {
    grep '^[<>] ' "/tmp/$1.rec"
}

# Output reports: "> " and 65 bytes.
output_reports() {
    reports "$1" | awk '$1 == ">" && NF == 66' | wc -l
}

# transcript_reports FILE...: the reports of --emulate transcripts as the device sees them.
# hidraw hands an unnumbered input report over without its ID byte (the library's backend
# puts the byte back), so the device's input reports are compared without it.
transcript_reports() {
    cat "$@" | grep '^[<>] ' |
        awk '$1 == "<" && NF == 66 { $2 = ""; sub(/  /, " ") } { print }'
}

# run_kelvkb ARGS...: kelvkb's exit code in $rc, its output in /tmp/out and /tmp/err.
run_kelvkb() {
    kelvkb "$@" >/tmp/out 2>/tmp/err
    rc=$?
}

# as_tester COMMAND: the command line run by the unprivileged user tester (uid 1000).
as_tester() {
    su -s /bin/sh tester -c "$1"
}

# wait_for TRIES COMMAND: runs the command every 20 ms until it succeeds, at most TRIES
# times; false if it never did.
wait_for() {
    tries=$1
    shift
    while [ "$tries" -gt 0 ]; do
        eval "$1" && return 0
        tries=$((tries - 1))
        sleep 0.02
    done
    return 1
}

# Hundredths of a second since boot.
now_cs() {
    awk '{ printf "%d\n", $1 * 100 }' /proc/uptime
}
