#!/usr/bin/env bash
# The long run of every harness of a fuzz tree: each for the given seconds (or inputs),
# at most <jobs> at a time, with one second per input and 512 MB at most, each in its
# own corpus folder that grows from the seeds and is kept between runs.
#   long-run.sh <fuzz tree> <seconds> <inputs> <jobs> [harness...]
# FUZZ_FLAGS adds libFuzzer flags to every run (for example -entropic=0).
# Prints per harness the inputs run, the peak memory and the crashes, leaks, hangs and
# runaway allocations found; those inputs are kept in <tree>/runs/<name>/found.
set -uo pipefail
tree=$1 seconds=$2 runs=$3 jobs=${4:-4}
shift 4 || true
list="$tree/fuzz-harnesses.txt"
[ -f "$list" ] || { echo "no harness list in $tree: make build-fuzz"; exit 1; }

one() {
  local name=$1 dict=$2
  local dir="$tree/runs/$name"
  mkdir -p "$dir/corpus" "$dir/found"
  local args=(-timeout=1 -rss_limit_mb=512 -print_final_stats=1 -artifact_prefix="$dir/found/")
  [ -n "$seconds" ] && args+=(-max_total_time="$seconds")
  [ -n "$runs" ] && args+=(-runs="$runs")
  [ -n "$dict" ] && args+=(-dict="$dict")
  # shellcheck disable=SC2206
  args+=(${FUZZ_FLAGS:-})
  ASAN_OPTIONS=quarantine_size_mb=64:malloc_context_size=10 UBSAN_OPTIONS=print_stacktrace=1 "$tree/harness/$name" "${args[@]}" "$dir/corpus" "$tree/seeds/$name" \
    >"$dir/log" 2>&1
}

# The harnesses named, in the order named (the longest first packs the jobs best), or all.
if [ $# -gt 0 ]; then
  order=("$@")
else
  mapfile -t order < <(awk '{print $1}' "$list")
fi
names=()
for name in "${order[@]}"; do
  line=$(grep "^$name " "$list") || { echo "no harness $name in $list"; exit 1; }
  dict=$(echo "$line" | awk '{print $3}')
  names+=("$name")
  one "$name" "${dict:-}" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n
  done
done
wait

status=0
printf '%-18s %12s %8s %6s %6s %8s %5s\n' harness inputs "peak MB" crash leak timeout oom
for name in "${names[@]}"; do
  dir="$tree/runs/$name"
  units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$dir/log" | tail -1)
  count() { find "$dir/found" -type f -name "$1-*" | wc -l; }
  crash=$(count crash) leak=$(count leak) timeout=$(count timeout) oom=$(count oom)
  printf '%-18s %12s %8s %6s %6s %8s %5s\n' "$name" "${units:-?}" "${rss:-?}" "$crash" "$leak" "$timeout" "$oom"
  [ $((crash + leak + timeout + oom)) -eq 0 ] && [ -n "$units" ] || status=1
done
exit $status
