#!/usr/bin/env bash
# kelvkb whose standard output is a full device (/dev/full): the lost output is exit 3
# with a message, data and help alike.
# Usage: full_output_test.sh KELVKB
set -uo pipefail
kelvkb=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for command in "--emulate info --json" "--help" "--version"; do
    # shellcheck disable=SC2086 # the words of the command
    err=$("$kelvkb" $command 2>&1 >/dev/full)
    rc=$?
    ((rc == 3)) || fail "$command: exit code $rc"
    [[ $err == *"kelvkb: the output could not be written" ]] || fail "$command: message: $err"
done
echo "lost output is exit 3"
