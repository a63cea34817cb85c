#!/usr/bin/env bash
# The short run of one harness inside the tests: a fixed number of inputs from its seeds,
# with a fixed random seed so that two runs of the same tree try the same inputs. A crash,
# a leak, a hang or a runaway allocation fails the test and prints the input in hex.
#   short-run.sh <harness> <seed folder> <inputs> [dictionary or -] [libFuzzer flags...]
set -uo pipefail
harness=$1 seeds=$2 runs=$3 dict=${4:--}
shift 4 2>/dev/null || shift $#
if [ ! -x "$harness" ]; then
  echo "$harness is not built: make build-fuzz (make test builds it)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/found"
args=(-runs="$runs" -seed=1 -timeout=10 -rss_limit_mb=1024 -print_final_stats=1
      -artifact_prefix="$work/found/")
[ "$dict" != - ] && args+=(-dict="$dict")
args+=("$@")
ASAN_OPTIONS=quarantine_size_mb=64:malloc_context_size=10 UBSAN_OPTIONS=print_stacktrace=1 "$harness" "${args[@]}" "$work/corpus" "$seeds" 2>"$work/log"
status=$?
grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log"
if [ $status -ne 0 ]; then
  cat "$work/log"
  for f in "$work"/found/*; do
    [ -e "$f" ] || continue
    echo "== $(basename "$f") ($(stat -c %s "$f") bytes):"
    od -An -tx1 -v "$f"
  done
  exit 1
fi
