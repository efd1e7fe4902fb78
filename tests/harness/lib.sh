# Helpers for bash tests run by wine-harness.sh script. The harness has already set
# WINEPREFIX, DISPLAY and WINEDEBUG; WINE_HARNESS_BIN is the folder of the built
# Windows programs and WINE_HARNESS_BITS their width. Every wait is a bounded poll.

bin_dir=${WINE_HARNESS_BIN:?}
# The registry view the programs under test see: without it, Wine's reg writes the
# 32-bit view of HKLM\Software, which a 64-bit program does not read.
reg_view=/reg:${WINE_HARNESS_BITS:-64}
# ImageMagick itself, not a wrapper earlier on PATH that may flatten transparency.
convert_bin=/usr/bin/convert
[[ -x $convert_bin ]] || convert_bin=convert
test_tmp=$(mktemp -d "${TMPDIR:-/tmp}/winetest.XXXXXX")
declare -a started_pids=()
private_prefix=

cleanup_test() {
    local pid
    for pid in "${started_pids[@]}"; do
        kill "$pid" >/dev/null 2>&1 || true
    done
    if [[ -n $private_prefix ]]; then
        WINEPREFIX=$private_prefix wineserver -k >/dev/null 2>&1 || true
        WINEPREFIX=$private_prefix wineserver -w >/dev/null 2>&1 || true
    fi
    rm -rf "$test_tmp"
}
trap cleanup_test EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

pass() { echo "ok: $*"; }

expect_eq() { # expect_eq ACTUAL EXPECTED WHAT
    [[ $1 == "$2" ]] || fail "$3: expected '$2', got '$1'"
    pass "$3 = $2"
}

# wait_until SECONDS COMMAND...: poll every 50 ms until COMMAND succeeds.
wait_until() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# Windows programs --------------------------------------------------------------

# use_private_prefix: the rest of the test runs in a prefix of its own (a fresh copy of
# the harness's pristine prefix, with its own wineserver), for tests that install
# software or change the system; it goes with the test.
use_private_prefix() {
    "$WINE_HARNESS_SOURCE/tests/harness/wine-harness.sh" copy-prefix "$test_tmp/prefix" ||
        fail "could not make a prefix"
    private_prefix=$test_tmp/prefix
    export WINEPREFIX=$private_prefix
    setsid wineserver -p </dev/null >/dev/null 2>&1 || true
}

wine_exe() { # wine_exe PROGRAM [ARGS]: a built program by name, or a path
    local prog=$1
    shift
    [[ -f $prog ]] || prog=$bin_dir/$prog
    wine "$prog" "$@"
}

# wine_start PROGRAM [ARGS]: start in the background; prints nothing, sets last_pid.
wine_start() {
    wine_exe "$@" >"$test_tmp/start-$#-$RANDOM.log" 2>&1 &
    last_pid=$!
    started_pids+=("$last_pid")
}

# Windows version and product name ----------------------------------------------

# set_winver VERSION [EXE]: win7, win8, win81 or win10, for one program or the prefix.
set_winver() {
    local key='HKCU\Software\Wine'
    [[ -n ${2:-} ]] && key="HKCU\\Software\\Wine\\AppDefaults\\$2"
    reg_set "$key" Version REG_SZ "$1"
}

set_product_name() { # set_product_name NAME
    reg_set 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' ProductName REG_SZ "$1"
}

# Registry ------------------------------------------------------------------------

reg_set() { # reg_set KEY NAME TYPE DATA
    wine reg add "$1" /v "$2" /t "$3" /d "$4" /f "$reg_view" >/dev/null 2>&1 || fail "reg add $1 $2"
}

reg_delete_value() { # reg_delete_value KEY NAME (no error when missing)
    wine reg delete "$1" /v "$2" /f "$reg_view" >/dev/null 2>&1 || true
}

reg_delete_key() { wine reg delete "$1" /f "$reg_view" >/dev/null 2>&1 || true; }

# reg_get KEY NAME: prints the data (REG_DWORD as a signed decimal); status 1 if missing.
reg_get() {
    local out line
    out=$(wine reg query "$1" /v "$2" "$reg_view" 2>/dev/null | tr -d '\r') || return 1
    line=$(grep -E "^\s+$2\s+REG_" <<<"$out" | head -n 1) || return 1
    local type data
    type=$(awk '{print $2}' <<<"$line")
    data=$(sed -E "s/^\s+$2\s+REG_[A-Z_]+\s*//" <<<"$line")
    if [[ $type == REG_DWORD ]]; then
        local v=$((data))
        ((v > 0x7fffffff)) && v=$((v - 0x100000000))
        echo "$v"
    else
        echo "$data"
    fi
}

# Windows on the display ------------------------------------------------------------

# probe [ARGS]: the top-level windows, one line each (see tests/harness/probe).
probe() { wine "$bin_dir/winprobe.exe" "$@" 2>/dev/null | tr -d '\r'; }

# probe_field LINE FIELD: the value of field=value (quotes removed) in a probe line.
probe_field() {
    sed -nE "s/.* $2=(\"[^\"]*\"|[^ ]*).*/\1/p" <<<" $1" | sed -E 's/^"(.*)"$/\1/'
}

# find_window TITLE: the probe line of the first top-level window with that title.
find_window() { probe --title "$1" | grep -m1 '^window ' || true; }

# Screenshots -------------------------------------------------------------------------

screenshot() { # screenshot FILE: the whole display as PNG
    import -display "$DISPLAY" -window root "$1" 2>/dev/null || fail "screenshot failed"
}

# pixel FILE X Y: prints "R G B" of one pixel.
pixel() {
    "$convert_bin" "$1" -crop "1x1+$2+$3" -depth 8 txt:- |
        sed -nE 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/p' | head -n 1
}

# colour_near "R G B" "R G B" TOLERANCE: every channel within the tolerance.
colour_near() {
    local a=($1) b=($2) tol=$3 i d
    for i in 0 1 2; do
        d=$((a[i] - b[i]))
        ((d < 0)) && d=$((-d))
        ((d <= tol)) || return 1
    done
}

expect_pixel() { # expect_pixel FILE X Y "R G B" TOLERANCE WHAT
    local got
    got=$(pixel "$1" "$2" "$3")
    colour_near "$got" "$4" "$5" || fail "$6: pixel ($2,$3) is '$got', expected '$4'"
    pass "$6: pixel ($2,$3) = $got"
}
