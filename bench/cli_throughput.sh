#!/usr/bin/env bash
# Times daxie on one million generated amounts against cat on the same file
# (the floor that reading and writing the data sets), best of five runs each.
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

best() {  # best wall time in seconds of five runs of "$@" < amounts > /dev/null
    local best=999 start end t
    for _ in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$@" < "$work/amounts.txt" > /dev/null
        end=$(date +%s%N)
        t=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }')
        best=$(awk -v a="$best" -v b="$t" 'BEGIN { print (b < a) ? b : a }')
    done
    echo "$best"
}

lines=$(wc -l < "$work/amounts.txt")
printf '%-28s %10s %16s\n' "command" "seconds" "amounts/second"
for mode in "cat" "$daxie" "$daxie --encoding=gbk" "$daxie --json"; do
    # shellcheck disable=SC2086
    t=$(best $mode)
    printf '%-28s %10s %16s\n' "${mode##*/}" "$t" "$(awk -v n="$lines" -v t="$t" 'BEGIN { printf "%.0f", n / t }')"
done
