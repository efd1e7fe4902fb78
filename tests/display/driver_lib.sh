# Talking to display_driver.exe from a Wine test script: one command line out, one
# reply line back, with a time limit on every reply.

start_driver() {
    coproc DRIVER { wine "$bin_dir/display_driver.exe" 2>"$test_tmp/driver.err"; }
    started_pids+=("$DRIVER_PID")
}

# drv COMMAND...: prints the driver's reply.
drv() {
    echo "$*" >&"${DRIVER[1]}"
    local line
    IFS= read -r -t 30 line <&"${DRIVER[0]}" || fail "driver gave no reply to '$*'"
    echo "${line%$'\r'}"
}

stop_driver() {
    echo quit >&"${DRIVER[1]}" || true
    wait "$DRIVER_PID" 2>/dev/null || true
}

# field LINE NAME: the value of NAME=value in a reply.
field() { sed -nE "s/(^|.* )$2=([^ ]*).*/\2/p" <<<"$1"; }

# winpath PATH: the Windows path of a Unix path under Wine's Z: drive.
winpath() { echo "Z:${1//\//\\}"; }

# picture FILE ARGS...: a PNG made by ImageMagick from ARGS, always with an alpha channel.
picture() {
    local file=$1
    shift
    "$convert_bin" "$@" "PNG32:$file" || fail "could not make $file"
}
