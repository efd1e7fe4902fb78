#!/usr/bin/env bash
# Wine test harness: one prefix, one display and one persistent wineserver per screen
# profile of a build tree, prepared once by the CTest fixture and reused by every test.
#
#   wine-harness.sh setup             prepare prefix, display and wineserver (fixture set-up)
#   wine-harness.sh cleanup           stop the wineserver and the display we started
#   wine-harness.sh run PROG [ARGS]   run a Windows program (the CTest emulator)
#   wine-harness.sh script FILE [ARGS] run a bash test with tests/harness/lib.sh loaded
#   wine-harness.sh copy-prefix DIR   a new prefix in DIR, a copy of the pristine one (for
#                                     a test that needs a prefix of its own)
#   wine-harness.sh env               print the environment a test runs in
#
# Environment: WINE_HARNESS_STATE (folder of the build tree's harness state, required),
# WINE_HARNESS_SCREEN (profile: default or wide), WINE_TEST_SCREEN (geometry of the
# default profile, 1920x1080x24 unless set), DISPLAY (used by the default profile
# instead of a new Xvfb when set and WINE_HARNESS_XVFB is not 1).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
state_root=${WINE_HARNESS_STATE:?WINE_HARNESS_STATE must name the harness state folder}
screen=${WINE_HARNESS_SCREEN:-default}
profile_dir=$state_root/$screen
base_prefix=$state_root/base-prefix
# Raised whenever the prefix recipe below changes, so existing build trees rebuild it.
prefix_recipe=3

case $screen in
default) geometry=${WINE_TEST_SCREEN:-1920x1080x24} ;;
wide) geometry=3200x1800x24 ;;
*) echo "unknown screen profile '$screen'" >&2; exit 2 ;;
esac

log() { echo "wine-harness[$screen]: $*" >&2; }

wine_env() {
    export WINEPREFIX=$profile_dir/prefix
    export WINEDEBUG=-all
    # A test's own overrides (doubles of system DLLs beside its program) come after ours.
    export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
    export WINEARCH=win64
    if [[ -f $profile_dir/display ]]; then
        DISPLAY=$(cat "$profile_dir/display")
        export DISPLAY
    fi
}

# The pristine prefix every profile copies: created once with wineboot, fonts mapped.
make_base_prefix() {
    mkdir -p "$state_root"
    exec 9>"$state_root/base-prefix.lock"
    flock 9
    if [[ $(cat "$base_prefix/.ready" 2>/dev/null) != "$prefix_recipe" ]]; then
        log "creating Wine prefix (once per build tree)"
        rm -rf "$base_prefix"
        (
            export WINEPREFIX=$base_prefix WINEDEBUG=-all WINEARCH=win64
            export WINEDLLOVERRIDES="mscoree,mshtml="
            unset DISPLAY
            wineboot -i >/dev/null 2>&1 || true
            # GDI+ text asks for "Arial"; Liberation Sans has the same metrics.
            wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1
            wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Arial Bold' /d 'Liberation Sans Bold' /f >/dev/null 2>&1
            # Xvfb runs no window manager: Wine must not hand windows to one, or every
            # hide of a window that owns popups waits for an answer that never comes.
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
            # Wake movements and drags are measured in pixels: no pointer acceleration.
            wine reg add 'HKCU\Control Panel\Mouse' /v MouseSpeed /d 0 /f >/dev/null 2>&1
            wine reg add 'HKCU\Control Panel\Mouse' /v MouseThreshold1 /d 0 /f >/dev/null 2>&1
            wine reg add 'HKCU\Control Panel\Mouse' /v MouseThreshold2 /d 0 /f >/dev/null 2>&1
            wineserver -w
        )
        [[ -f $base_prefix/system.reg ]] || { log "wineboot did not create a prefix"; exit 1; }
        # The 32-bit build runs in the same kind of prefix: it needs Wine's 32-bit system
        # folder, which only a prefix made with 32-bit Wine installed has.
        [[ -d $base_prefix/drive_c/windows/syswow64 ]] ||
            { log "the prefix has no 32-bit support: install wine32:i386 (tools/install-deps.sh)"; exit 1; }
        echo "$prefix_recipe" >"$base_prefix/.ready"
    fi
    flock -u 9
}

start_display() {
    rm -f "$profile_dir/display" "$profile_dir/xvfb.pid"
    if [[ $screen == default && -n ${DISPLAY:-} && ${WINE_HARNESS_XVFB:-0} != 1 ]] &&
        xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
        log "using the given display $DISPLAY"
        echo "$DISPLAY" >"$profile_dir/display"
        return
    fi
    command -v Xvfb >/dev/null || { log "Xvfb is not installed"; exit 1; }
    local fifo=$profile_dir/displayfd
    rm -f "$fifo"
    mkfifo "$fifo"
    setsid Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -br -noreset \
        3>"$fifo" </dev/null >"$profile_dir/xvfb.log" 2>&1 &
    echo $! >"$profile_dir/xvfb.pid"
    local num
    if ! read -r -t 30 num <"$fifo"; then
        log "Xvfb did not start (see $profile_dir/xvfb.log)"
        exit 1
    fi
    rm -f "$fifo"
    echo ":$num" >"$profile_dir/display"
    log "Xvfb :$num at $geometry"
}

# copy_prefix DIR: a prefix in DIR made from the base prefix. Wine never rewrites its
# DLLs in place, so they can be shared with the base; the registry files are rewritten
# and get copies of their own.
copy_prefix() {
    rm -rf "$1"
    cp -al "$base_prefix" "$1"
    local reg
    for reg in "$1"/*.reg; do
        cp --remove-destination "$base_prefix/$(basename "$reg")" "$reg"
    done
}

setup() {
    mkdir -p "$profile_dir"
    make_base_prefix
    if [[ $(cat "$profile_dir/prefix/.ready" 2>/dev/null) != "$prefix_recipe" ]]; then
        copy_prefix "$profile_dir/prefix"
    fi
    stop_running
    start_display
    wine_env
    # A persistent server keeps each test process's start near a second.
    setsid wineserver -p </dev/null >/dev/null 2>&1 || true
    # Start the desktop process once, so the first test does not pay for it and
    # window handles are valid from the first test on.
    wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || true
    log "ready: WINEPREFIX=$WINEPREFIX DISPLAY=${DISPLAY:-}"
}

stop_running() {
    if [[ -d $profile_dir/prefix ]]; then
        WINEPREFIX=$profile_dir/prefix wineserver -k >/dev/null 2>&1 || true
        WINEPREFIX=$profile_dir/prefix wineserver -w >/dev/null 2>&1 || true
    fi
    if [[ -f $profile_dir/xvfb.pid ]]; then
        kill "$(cat "$profile_dir/xvfb.pid")" >/dev/null 2>&1 || true
        rm -f "$profile_dir/xvfb.pid"
    fi
}

cmd=${1:-}
shift || true
case $cmd in
setup) setup ;;
cleanup) stop_running; rm -f "$profile_dir/display" ;;
run)
    wine_env
    exec wine "$@"
    ;;
script)
    wine_env
    script=$1
    shift
    export WINE_HARNESS_LIB=$here/lib.sh
    exec bash -c 'set -euo pipefail; source "$WINE_HARNESS_LIB"; source "$0"' "$script" "$@"
    ;;
copy-prefix)
    make_base_prefix
    copy_prefix "${1:?copy-prefix needs a folder}"
    ;;
env)
    wine_env
    env | grep -E '^(WINE|DISPLAY)' | sort
    ;;
*)
    sed -n '2,18p' "$0" >&2
    exit 2
    ;;
esac
