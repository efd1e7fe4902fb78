#!/usr/bin/env bash
# kelvkb apply, restore and react --events against what a careless or hostile user hands
# them: a device that never ends, a FIFO without a writer, a folder, links, a file past
# 1 MiB, binary bytes, terminal escape sequences, NUL bytes, numbers past any range and a
# 200 kB word. Each must end at once with its message and exit code, within 10 s and
# 256 MiB of address space (a hang or an unbounded read fails by the limits, not by a
# timed assertion), and print no raw control byte; and the longest recording it reads
# ends on SIGTERM with the key switched off. Prints each run's time and peak memory.
# Usage: hostile_input_test.sh KELVKB [ADDRESS_SPACE_KB]   (unlimited for a sanitizer's
# build, whose shadow memory alone takes terabytes of address space)
set -uo pipefail
kelvkb=$1
address_space=${2:-$((256 * 1024))}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

state=$work/state
export KELVKB_EMULATE_STATE_DIRECTORY=$state
mkfifo "$work/fifo"
mkdir "$work/folder"
ln -s /dev/zero "$work/zero-link"
printf 'off\n' >"$work/good.profile"
ln -s "$work/good.profile" "$work/good-link"
yes off | head -c $((2 * 1024 * 1024)) >"$work/large"
printf '\x01\x02\xff\xfe\n' >"$work/binary"
printf 'colour 1 \033[2J\033]0;owned\a\n' >"$work/escapes"
printf 'shine\0more\n' >"$work/nul"
printf 'brightness 99999999999999999999999999\n' >"$work/huge"
printf 'EV_KEY KEY_A 4294967296\n' >"$work/huge.events"
printf 'EV_KEY KEY_A +1\n' >"$work/plus.events"
printf 'EV_KEY KEY_A 0x1\n' >"$work/hex.events"
head -c 200000 /dev/zero | tr '\0' w >"$work/long-word"

# run NAME CODE MESSAGE ARGUMENTS...: kelvkb --emulate ARGUMENTS under the limits; its
# standard error must be MESSAGE exactly.
run() {
    local name=$1 code=$2 message=$3
    shift 3
    local start=$EPOCHREALTIME
    (
        ulimit -v "$address_space"
        exec timeout -s KILL 10 /usr/bin/time -f %M -o "$work/peak" "$kelvkb" --emulate "$@"
    ) >"$work/out" 2>"$work/err" </dev/null
    local rc=$?
    local ms=$(((${EPOCHREALTIME/./} - ${start/./}) / 1000))
    echo "$name: exit $rc, ${ms} ms, peak $(tail -1 "$work/peak" 2>/dev/null) kB"
    [[ $rc != 124 && $rc != 137 ]] || fail "$name: killed at the time limit"
    [[ $rc == "$code" ]] || fail "$name: exit $rc, not $code: $(head -c 500 "$work/err")"
    local err
    err=$(grep -v '^Command exited with non-zero status' "$work/err")
    if [[ $message == *'*' ]]; then
        [[ $err == "${message%\*}"* ]] || fail "$name: message '$(head -c 500 <<<"$err")'"
    else
        [[ $err == "$message" ]] || fail "$name: message '$(head -c 500 <<<"$err")', not '$message'"
    fi
    ! tr -d '\n' <"$work/err" | LC_ALL=C grep -q '[^ -~]' || fail "$name: raw control bytes"
    [[ $(wc -c <"$work/err") -lt 600 ]] || fail "$name: a message of $(wc -c <"$work/err") bytes"
}

large="is larger than 1 MiB (1048576 bytes), which kelvkb does not read"
regular="is not a regular file"
run "apply /dev/zero" 1 "kelvkb: apply: /dev/zero $regular" apply /dev/zero
run "apply FIFO" 1 "kelvkb: apply: $work/fifo $regular" apply "$work/fifo"
run "apply folder" 1 "kelvkb: apply: $work/folder $regular" apply "$work/folder"
run "apply link to /dev/zero" 1 "kelvkb: apply: $work/zero-link $regular" apply "$work/zero-link"
run "apply link to a profile" 0 "" apply "$work/good-link"
run "apply 2 MiB" 1 "kelvkb: apply: $work/large $large" apply "$work/large"
run "apply binary" 1 \
    "kelvkb: $work/binary line 1: unknown command \"\\x01\\x02\\xFF\\xFE\" (see kelvkb --help)" \
    apply "$work/binary"
run "apply escapes" 1 "kelvkb: $work/escapes line 1: RRGGBB must be six hexadecimal digits RRGGBB (000000 to FFFFFF), not \"\\x1B[2J\\x1B]0;owned\\x07\"" \
    apply "$work/escapes"
run "apply NUL" 1 \
    "kelvkb: $work/nul line 1: unknown command \"shine\\x00more\" (see kelvkb --help)" \
    apply "$work/nul"
run "apply huge number" 1 \
    "kelvkb: $work/huge line 1: LEVEL must be 0 to 50, not \"99999999999999999999999999\"" \
    apply "$work/huge"
run "apply 200 kB word" 1 "kelvkb: $work/long-word line 1: unknown command \"$(printf 'w%.0s' {1..160})...\" (see kelvkb --help)" \
    apply "$work/long-word"
run "apply escapes in its name" 1 \
    "kelvkb: apply: $work/\\x1B[2Jgone could not be read: No such file or directory" \
    apply "$work/"$'\e[2J'gone

# The record, planted by whoever may write its folder.
record=$state/last.profile
restore() {
    rm -rf "$state"
    mkdir -p "$state"
    "$@"
}
restore mkfifo "$record"
run "restore FIFO" 1 "kelvkb: restore: $record $regular" restore
restore mkdir "$record"
run "restore folder" 1 "kelvkb: restore: $record $regular" restore
restore ln -s /dev/zero "$record"
run "restore link" 1 "kelvkb: restore: $record is a link, which is not followed here" restore
restore cp "$work/large" "$record"
run "restore 2 MiB" 1 "kelvkb: restore: $record $large" restore
restore cp "$work/escapes" "$record"
run "restore escapes" 1 "kelvkb: $record line 1: RRGGBB must be six hexadecimal digits RRGGBB (000000 to FFFFFF), not \"\\x1B[2J\\x1B]0;owned\\x07\"" \
    restore
restore cp "$work/nul" "$record"
run "restore NUL" 1 "kelvkb: $record line 1: unknown command \"shine\\x00more\" (see kelvkb --help)" \
    restore

events() { run "react --events $1" "$2" "$3" react 6 --events "$4"; }
events /dev/zero 1 "kelvkb: react: --events: /dev/zero $regular" /dev/zero
events FIFO 1 "kelvkb: react: --events: $work/fifo $regular" "$work/fifo"
events folder 1 "kelvkb: react: --events: $work/folder $regular" "$work/folder"
events "link to /dev/zero" 1 "kelvkb: react: --events: $work/zero-link $regular" "$work/zero-link"
events "2 MiB" 1 "kelvkb: react: --events: $work/large $large" "$work/large"
not_event="line 1: not an input event (TYPE CODE VALUE, or vanish)"
events binary 1 "kelvkb: react: --events: $work/binary $not_event" "$work/binary"
events escapes 1 "kelvkb: react: --events: $work/escapes $not_event" "$work/escapes"
events NUL 1 "kelvkb: react: --events: $work/nul $not_event" "$work/nul"
events "huge value" 1 "kelvkb: react: --events: $work/huge.events $not_event" "$work/huge.events"
events "+1" 1 "kelvkb: react: --events: $work/plus.events $not_event" "$work/plus.events"
events "0x1" 1 "kelvkb: react: --events: $work/hex.events $not_event" "$work/hex.events"

# The longest recording it reads (30000 presses) plays for minutes; SIGTERM ends it after
# the event at hand, with the key switched off.
yes $'EV_KEY KEY_A 1\nEV_KEY KEY_A 0' | head -n 60000 >"$work/long.events"
timeout -s KILL 10 "$kelvkb" --emulate react 6 --events "$work/long.events" >"$work/out" 2>"$work/err" &
pid=$!
sleep 1
start=$EPOCHREALTIME
kill -TERM $pid
wait $pid
rc=$?
echo "react --events of $(wc -c <"$work/long.events") bytes: exit $rc $((( ${EPOCHREALTIME/./} - ${start/./}) / 1000)) ms after SIGTERM"
[[ $rc == 0 ]] || fail "react on SIGTERM: exit $rc: $(cat "$work/err")"
# A's LED (15) set last: off.
[[ $(grep '^> 00 19 04 02 0F ' "$work/out" | tail -1) == "> 00 19 04 02 0F 00 00 00 D1" ]] ||
    fail "A's key not left off: $(tail -3 "$work/out")"
echo "every hostile input refused at once with its message"
