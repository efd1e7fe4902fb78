#!/usr/bin/env bash
# The man page's list of commands against kelvkb's command table, as kelvkb's own help
# prints it: every command of the table, in its order, and no other, each entry naming
# every option of the command's usage.
# Usage: man_page_test.sh KELVKB MAN_PAGE
set -uo pipefail
export LC_ALL=C
kelvkb=$(realpath "$1")
source "$(dirname "$0")/help_lists.sh"
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# The entries of the COMMANDS section, one a line: the heading after .TP and its text, in
# plain words (no font changes, hyphens unescaped).
entries=$(awk '/^\.SH COMMANDS/ { on = 1; next } /^\.SH/ { on = 0 } on' "$2" |
    sed 's/\\f[BIR]//g; s/\\-/-/g; s/^\.B //' |
    awk '/^\.TP/ { if (entry != "") print entry; entry = ""; next }
         { entry = entry (entry == "" ? "" : " ") $0 }
         END { if (entry != "") print entry }')

# An entry's heading starts with the commands it describes: "off, on, recovery".
names_of() {
    grep -oE '^[a-z]+(, [a-z]+)*' <<<"$1" | sed 's/, /\n/g'
}

listed=$(while IFS= read -r entry; do names_of "$entry"; done <<<"$entries" | paste -sd ' ')
table=$(help_commands "$kelvkb" | paste -sd ' ')
[[ -n $table && $listed == "$table" ]] || fail "the man page lists '$listed', the table '$table'"

while IFS= read -r entry; do
    for command in $(names_of "$entry"); do
        for option in $(usage_options "$kelvkb" "$command"); do
            [[ " $entry " =~ [^a-z-]$option[^a-z] ]] ||
                fail "the man page's $command does not name $option"
        done
    done
done <<<"$entries"
exit $failed
