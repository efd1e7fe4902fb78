#!/usr/bin/env bash
# Builds everything and runs every test: the native core (plain, then under
# AddressSanitizer with UndefinedBehaviorSanitizer, and the threaded tests under
# ThreadSanitizer), the Windows programs of both builds, 64-bit and 32-bit, under Wine on
# Xvfb, and the two packages (built by tools/package.sh, installed and used under Wine).
# Installs what is missing first. Exits non-zero when any build or test fails.
set -uo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh || exit 1

jobs=$(nproc)
summary=()
status=0

# step NAME COMMAND...: run one step, keep its CTest counts for the closing summary.
step() {
    local name=$1
    shift
    echo "=== $name"
    local log
    log=$(mktemp)
    "$@" 2>&1 | tee "$log"
    local rc=${PIPESTATUS[0]}
    local counts
    counts=$(sed -nE 's/.*tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/p' "$log" | tail -n 1)
    if [[ -n $counts ]]; then
        summary+=("$name $counts")
    fi
    rm -f "$log"
    if ((rc != 0)); then
        echo "=== $name FAILED (exit $rc)"
        status=1
    fi
    return $rc
}

build() { # build PRESET
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j "$jobs"
}

for preset in native native-asan native-tsan windows windows-x86; do
    step "build-$preset" build "$preset" || true
done
step native ctest --preset native || true
step native-asan ctest --preset native-asan || true
step native-tsan ctest --preset native-tsan || true
step windows ctest --preset windows || true
step windows-x86 ctest --preset windows-x86 -LE packaging || true
# The packages: tools/package.sh, then the installer and the SDK under Wine.
step packaging ctest --preset windows-x86 -L packaging || true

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
