# The package's tables read back against the rules (packaging/msi/check_rules.py): every
# built package passes; the same source built by wixl alone, without the tables that
# complete_tables.py writes, fails exactly the rules wixl cannot meet.
#
# usage: msi_rules_test.sh SOURCE_FOLDER PAYLOAD_FOLDER FILE_VERSION PACKAGE...
source_dir=$1 payload=$2 file_version=$3
shift 3
for package in "$@"; do
    [[ -f $package ]] || fail "no package $package"
    python3 "$source_dir/check_rules.py" "$package" "$file_version" ||
        fail "$(basename "$package") breaks the rules above"
    pass "$(basename "$package") meets every rule"
done

raw=$test_tmp/raw.msi
(cd "$payload" && wixl -a x86 -D Version="$file_version" -I "$payload" -o "$raw" \
    "$source_dir/NUV.wxs" 2>/dev/null) || fail "wixl failed"
python3 "$source_dir/check_rules.py" "$raw" "$file_version" 2>"$test_tmp/raw.txt" &&
    fail "wixl's own package passes the rules"
failed=$(sed -nE 's/^[^ ]+raw\.msi: //p' "$test_tmp/raw.txt" | sort | tr '\n' '|')
expect_eq "$failed" "$(printf '%s|' \
    "another folder is refused before anything changes" \
    "deferred actions without a rollback: ending a program leaves nothing to undo" \
    "each deferred action that changes the system has its rollback just before it" \
    "every long file name has a short name (ICE03)" \
    "no-impersonation only on deferred and rollback actions (ICE68)" \
    "program files carry their version and language" \
    "the close helper runs from the Binary table and its failure stops nothing" \
    "the task helper is the installed one, with the installer's rights in the script" | sort)" \
    "the rules wixl alone breaks"
