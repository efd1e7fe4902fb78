# Sourced by the tests that hold a list against kelvkb's command table as kelvkb's own
# help prints it.

# help_commands KELVKB: the commands of kelvkb --help, one a line, in the table's order.
help_commands() {
    "$1" --help | sed -n '/^Commands:/,/^Options/s/^  \([a-z]\+\).*/\1/p'
}

# usage_options KELVKB COMMAND: the options in the command's usage (the first line of its
# help and those indented under it) but --emulate, one a line.
usage_options() {
    "$1" "$2" --help | awk '/^Usage:/ { u = 1; print; next } u && /^           / { print; next } { u = 0 }' |
        grep -oE -- '--[a-z]+' | grep -vx -- --emulate
}
