#!/usr/bin/env bash
# The record of the last profile as kelvkb itself writes it, run by root: --emulate never
# touches the system's record (/var/lib, a tmpfs in a mount namespace of the test's own,
# stays empty); a user's folder with a link planted in it gets nothing written through
# the link; under umask 077 the folder made is still 0755 and the record 0644; a user who
# may not write the folder is told so.
# Usage: record_test.sh KELVKB   (as root)
set -uo pipefail
if [[ -z ${KELVKB_RECORD_NAMESPACE:-} ]]; then
    if [[ $(id -u) != 0 ]] || ! command -v unshare >/dev/null; then
        echo "SKIP: needs root and unshare for a mount namespace"
        exit 77
    fi
    exec env KELVKB_RECORD_NAMESPACE=1 unshare --mount --propagation private bash "$0" "$@"
fi
kelvkb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mount -t tmpfs tmpfs /var/lib
printf 'off\n' >"$work/p"

unset KELVKB_EMULATE_STATE_DIRECTORY INVOCATION_ID
STATE_DIRECTORY=/var/lib/kelvkb "$kelvkb" --emulate apply "$work/p" >/dev/null 2>"$work/err" ||
    fail "--emulate apply: exit $?: $(cat "$work/err")"
grep -q 'not recorded: --emulate records only in \$KELVKB_EMULATE_STATE_DIRECTORY' "$work/err" ||
    fail "--emulate apply said: $(cat "$work/err")"
[[ -z $(ls -A /var/lib) ]] || fail "--emulate apply wrote the system's record: $(ls -AR /var/lib)"
echo "--emulate: the system's record untouched"

# A user's folder, handed to root (as sudo -E hands on STATE_DIRECTORY), with a link to
# a file only root may write planted where the record and its temporary would go.
user=$work/user
mkdir "$user"
printf 'secret\n' >"$work/root-only"
chmod 600 "$work/root-only"
ln -s "$work/root-only" "$user/last.profile"
ln -s "$work/root-only" "$user/last.profile.new"
chown -h nobody: "$user" "$user"/*
KELVKB_EMULATE_STATE_DIRECTORY=$user "$kelvkb" --emulate apply "$work/p" >/dev/null 2>"$work/err"
rc=$?
[[ $rc == 3 ]] || fail "into the user's folder: exit $rc"
[[ $(cat "$work/err") == "kelvkb: apply: applied, but not recorded for kelvkb restore: $user: belongs to another user (uid $(id -u nobody)), so it is not written" ]] ||
    fail "into the user's folder: $(cat "$work/err")"
[[ $(cat "$work/root-only") == secret ]] || fail "written through the planted link"
[[ $(ls -A "$user" | tr '\n' ' ') == "last.profile last.profile.new " ]] || fail "the user's folder changed: $(ls -A "$user")"
echo "root in a user's folder: nothing written, the links left as they were"

(
    umask 077
    KELVKB_EMULATE_STATE_DIRECTORY=$work/made/kelvkb "$kelvkb" --emulate apply "$work/p" >/dev/null
) || fail "under umask 077: exit $?"
modes=$(stat -c %a "$work/made/kelvkb" "$work/made/kelvkb/last.profile" | tr '\n' ' ')
[[ $modes == "755 644 " ]] || fail "under umask 077 the folder and record are $modes"
echo "umask 077: folder 0755, record 0644"

chmod 755 "$work"
mkdir -m 755 "$work/closed"
setpriv --reuid=nobody --regid=nogroup --clear-groups env \
    KELVKB_EMULATE_STATE_DIRECTORY="$work/closed/kelvkb" "$kelvkb" --emulate apply "$work/p" \
    >/dev/null 2>"$work/err"
rc=$?
[[ $rc == 3 && $(cat "$work/err") == "kelvkb: apply: applied, but not recorded for kelvkb restore: $work/closed/kelvkb: could not be made: Permission denied" ]] ||
    fail "a folder the user may not write: exit $rc: $(cat "$work/err")"
echo "no permission: said so"
