#!/usr/bin/env bash
# Runs ./benchmark whole, once, and puts the tables it prints into README.md between the
# markers of the Performance section, so that every figure there comes from that one run.
# The whole console output is kept in build-bench/benchmark.txt, every repeat of every row
# in build-bench/benchmark.json.
set -euo pipefail
cd "$(dirname "$0")/.."
if (($#)); then
    echo "usage: $0 (no arguments: the tables need the whole run)" >&2
    exit 2
fi
mkdir -p build-bench
./benchmark --benchmark_out=build-bench/benchmark.json | tee build-bench/benchmark.txt
tables=$(mktemp)
trap 'rm -f "$tables" README.md.new' EXIT
sed -n '/^---- The tables, as the README shows them ----$/,$p' build-bench/benchmark.txt | tail -n +2 >"$tables"
[[ -s $tables ]] || { echo "$0: the run printed no tables" >&2; exit 1; }
grep -q '^<!-- begin: the tables of one whole ./benchmark run' README.md ||
    { echo "$0: README.md has no place for the tables" >&2; exit 1; }
awk 'FNR == NR { text = text $0 "\n"; next }
     /^<!-- begin: the tables of one whole .\/benchmark run/ { print; printf "%s", text; skip = 1; next }
     /^<!-- end: the tables of one whole .\/benchmark run/ { skip = 0 }
     !skip' "$tables" README.md >README.md.new
mv README.md.new README.md
echo "README.md: the tables replaced; check the machine line above them." >&2
