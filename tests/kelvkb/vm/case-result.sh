#!/usr/bin/env bash
# One case of the kelvkb VM as a test of its own: prints what the case printed in the
# guest and passes when the case did.
# Usage: case-result.sh RUN_DIR CASE
run=$1
name=$2
if [[ ! -f $run/cases/$name.status ]]; then
    echo "case $name did not run in the VM (see the kelvkb_vm.boot test's output)"
    exit 1
fi
cat "$run/cases/$name.log"
status=$(cat "$run/cases/$name.status")
[[ $status == 0 ]] || { echo "case $name failed in the VM (exit $status)"; exit 1; }
