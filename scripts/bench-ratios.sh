#!/usr/bin/env bash
# Runs every benchmark program in the folder given and prints, for each BM_X that has
# a BM_X_Baseline with the same arguments (or, failing that, one without arguments), the
# ratio of their real times, with the allocations per iteration where the program counts them.
set -euo pipefail
dir=${1:-build/release/bench}
min_time=${BENCH_MIN_TIME:-0.1}
status=0
for prog in "$dir"/*_bench; do
  [ -x "$prog" ] || continue
  echo "== $(basename "$prog")"
  json=$(mktemp)
  # The report goes to a file of its own: a program's set-up may print on stdout (an image
  # generator's banner), which would break the JSON.
  if ! "$prog" --benchmark_out="$json" --benchmark_out_format=json --benchmark_min_time="$min_time" >/dev/null 2>&1; then
    echo "  failed"; status=1; rm -f "$json"; continue
  fi
  jq -r '
    [.benchmarks[] | select(.run_type == "iteration")] as $b
    | ($b | map({key: .name, value: .}) | from_entries) as $by
    | $b[]
    | select(.name | test("_Baseline(/|$)") | not)
    | (.name | sub("^(?<h>[^/]+)"; "\(.h)_Baseline")) as $same
    | (.name | split("/") | [.[0] + "_Baseline"] + (.[1:] | map(select(test("^[0-9]+$") | not))) | join("/")) as $plain
    | (if $by[$same] != null then $same else $plain end) as $base
    | select($by[$base] != null)
    | "  \(.name)  ratio \((.real_time / $by[$base].real_time) * 1000 | round / 1000)"
      + (if .allocs != null then "  allocs/iter \(.allocs)" else "" end)
  ' "$json"
  rm -f "$json"
done
exit $status
