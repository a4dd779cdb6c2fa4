#!/usr/bin/env bash
# Times daxie on one million generated amounts against cat on the same file
# (the floor that reading and writing the data sets), best of five runs each:
# the strict reading beside the window's (--lenient), and --reverse on the
# uppercase texts of the same amounts.
# usage: bench/cli_throughput.sh [path/to/daxie]   (default build/default/cli/daxie)
set -euo pipefail
daxie=${1:-build/default/cli/daxie}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Amounts as people type them: 1 to 13 integer digits, mostly two decimals.
awk 'BEGIN { srand(7); for (i = 0; i < 1000000; i++) {
    digits = 1 + int(rand() * 13); n = int(rand() * 9) + 1
    for (d = 1; d < digits; d++) n = n int(rand() * 10)
    if (i % 4) printf "%s.%02d\n", n, int(rand() * 100); else print n } }' > "$work/amounts.txt"

"$daxie" < "$work/amounts.txt" > "$work/uppercase.txt"
"$daxie" --encoding=gbk < "$work/amounts.txt" > "$work/uppercase.gbk"

best() {  # best wall time in seconds of five runs of "$@" < $input > /dev/null
    local best=999 start end t
    for _ in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$@" < "$input" > /dev/null
        end=$(date +%s%N)
        t=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }')
        best=$(awk -v a="$best" -v b="$t" 'BEGIN { print (b < a) ? b : a }')
    done
    echo "$best"
}

lines=$(wc -l < "$work/amounts.txt")
table() {  # table INPUT COMMAND...: each command on the input
    input=$1
    shift
    printf '%-34s %10s %16s\n' "command < ${input##*/}" "seconds" "lines/second"
    for mode in "$@"; do
        # shellcheck disable=SC2086
        t=$(best $mode)
        printf '%-34s %10s %16s\n' "${mode##*/}" "$t" "$(awk -v n="$lines" -v t="$t" 'BEGIN { printf "%.0f", n / t }')"
    done
}
table "$work/amounts.txt" "cat" "$daxie" "$daxie --lenient" "$daxie --encoding=gbk" "$daxie --json"
table "$work/uppercase.txt" "cat" "$daxie --reverse" "$daxie --reverse --json"
table "$work/uppercase.gbk" "cat" "$daxie --reverse --encoding=gbk"
