#!/usr/bin/env bash
# kelvkb's bash completion, sourced as bash-completion loads it: the words offered for
# partial command lines, and the commands and options of kelvkb's own help all offered,
# so that the script keeps up with the program.
# Usage: completion_test.sh KELVKB COMPLETION_SCRIPT
set -uo pipefail
export LC_ALL=C
kelvkb=$(realpath "$1")
source "$(dirname "$0")/help_lists.sh"
source "$2"
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

[[ $(complete -p kelvkb) == "complete -F _kelvkb kelvkb" ]] || fail "registered: $(complete -p kelvkb)"

# The options readline is told to apply (outside a completion compopt has nothing to set).
compopt() { compopt_args="$*"; }

# completions LINE: what _kelvkb offers with the cursor at the end of LINE, sorted, on one
# line.
completions() {
    local -a COMP_WORDS
    read -ra COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    local COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$1 COMP_POINT=${#1}
    COMPREPLY=()
    compopt_args=""
    _kelvkb kelvkb "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch evening.profile 'my lights.profile' notes.txt

# line | the words offered
while IFS='|' read -r line expected; do
    line=${line%"${line##*[! ]}"} # the table's padding; a trailing "_" stands for a space
    [[ $line == *_ ]] && line="${line%_} "
    got=$(completions "$line")
    [[ $got == "$expected" ]] || fail "'$line': got '$got', expected '$expected'"
done <<'TABLE'
kelvkb co                         |colour
kelvkb o                          |off on
kelvkb --emulate eff              |effect
kelvkb --                         |--emulate --help --version
kelvkb effect r                   |rings rotate
kelvkb effect sweep --v           |--variant
kelvkb --emulate effect bars --c  |--colours
kelvkb mode 3 --speed 2 --d       |--direction
kelvkb key 5 o                    |off on
kelvkb welcome c                  |colours
kelvkb info --                    |--help --json
kelvkb brightness 2_              |--help
kelvkb apply ev                   |evening.profile
kelvkb apply my                   |my lights.profile
TABLE

# A file name is quoted and a folder gets its slash only when readline knows they are.
completions "kelvkb apply n" >/dev/null
[[ $compopt_args == "-o filenames" ]] || fail "apply: compopt '$compopt_args'"

# Every command and option of every command kelvkb's help lists, and each command's
# options in its usage (its first line and those indented under it).
help=$("$kelvkb" --help)
help_commands=$(help_commands "$kelvkb" | sort | paste -sd ' ')
help_options=$(sed -n '/^Options of every command:/,/^Exit/s/^  \(--[a-z]\+\).*/\1/p' <<<"$help" | paste -sd ' ')
offered=$(completions "kelvkb ")
[[ -n $help_commands && -n $help_options && $offered == "$help_options $help_commands" ]] ||
    fail "offered '$offered', kelvkb --help lists '$help_options $help_commands'"
for command in $help_commands; do
    offered=" $(completions "kelvkb $command --") "
    for option in $(usage_options "$kelvkb" "$command") --help; do
        [[ $offered == *" $option "* ]] || fail "'kelvkb $command --' does not offer $option"
    done
done
exit $failed
