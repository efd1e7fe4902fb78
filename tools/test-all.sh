#!/usr/bin/env bash
# Builds everything and runs every test: the native core (plain, then under
# AddressSanitizer with UndefinedBehaviorSanitizer, and the threaded tests under
# ThreadSanitizer), the Windows programs of both builds, 64-bit and 32-bit, under Wine on
# Xvfb, and the two packages (built by tools/package.sh, installed and used under Wine).
# Installs what is missing first. Exits non-zero when any build or test fails.
#
# The Wine suites take longest and wait mostly on each other's locks, not on the
# processor, so the two run side by side, each in its build tree's own prefix, on a new
# Xvfb display of its own, while the native presets build and test. Each step writes a
# log of its own; the logs are printed whole, one after the other in the order below.
set -uo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh || exit 1

jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# Ctrl+C reached the whole process group, but background steps ignore it: end them too.
trap 'rm -rf "$logs"; kill -TERM 0' INT
# Two suites on one display would cover each other's windows.
export WINE_HARNESS_XVFB=1

# run_step NAME COMMAND...: runs one step into its log; its exit code marks it done.
run_step() {
    local name=$1
    shift
    "$@" >"$logs/$name.log" 2>&1
    local rc=$?
    echo "$rc" >"$logs/$name.rc.tmp" && mv "$logs/$name.rc.tmp" "$logs/$name.rc"
    return "$rc"
}

await_step() { # await_step NAME: until the step is done
    while [[ ! -f $logs/$1.rc ]]; do
        sleep 1
    done
}

build() { # build PRESET
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs"
}

# The 32-bit build first: its lane (the suite, then the packages) is the longest.
{
    run_step build-windows-x86 build windows-x86
    {
        run_step windows-x86 ctest --preset windows-x86 -LE packaging
        # tools/package.sh builds both Windows presets; it must not race their builds.
        await_step build-windows
        # The packages: tools/package.sh, then the installer and the SDK under Wine.
        run_step packaging ctest --preset windows-x86 -L packaging
    } &
    run_step build-windows build windows
    run_step windows ctest --preset windows &
    # Below the Wine suites in priority: their tests wait on timers and windows, and a
    # compiler that takes the processor from them makes those waits late.
    renice -n 10 "$BASHPID" >/dev/null
    for preset in native native-asan native-tsan; do
        run_step "build-$preset" build "$preset"
    done
    for preset in native native-asan native-tsan; do
        run_step "$preset" ctest --preset "$preset"
    done
    wait
} &

summary=()
status=0
for name in build-native build-native-asan build-native-tsan build-windows build-windows-x86 \
    native native-asan native-tsan windows windows-x86 packaging; do
    await_step "$name"
    echo "=== $name"
    cat "$logs/$name.log"
    counts=$(sed -nE 's/.*tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/p' \
        "$logs/$name.log" | tail -n 1)
    if [[ -n $counts ]]; then
        summary+=("$name $counts")
    fi
    rc=$(cat "$logs/$name.rc")
    if ((rc != 0)); then
        echo "=== $name FAILED (exit $rc)"
        status=1
    fi
done
wait

passed=0
failed=0
echo
echo "=== summary"
for line in "${summary[@]}"; do
    read -r name f total <<<"$line"
    printf '%-12s %4d tests, %d failed\n' "$name" "$total" "$f"
    passed=$((passed + total - f))
    failed=$((failed + f))
done
((status == 0)) || echo "some builds or tests failed (see the === lines above)"
echo "total: $passed passed, $failed failed"
exit $status
