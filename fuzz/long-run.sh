#!/usr/bin/env bash
# The long run of every harness of a fuzz tree: each for the given seconds (or inputs),
# at most <jobs> at a time, with one second per input and 512 MB at most, each in its
# own corpus folder that grows from the seeds and is kept between runs.
#   long-run.sh <fuzz tree> <seconds> <inputs> <jobs> [harness...]
# FUZZ_FLAGS adds libFuzzer flags to every run (for example -entropic=0).
# Prints per harness the inputs run, the inputs a second (of the clock and of the processor),
# the peak memory and the crashes, leaks, hangs and runaway allocations found; those inputs
# are kept in <tree>/runs/<name>/found (a leak found only at the end of a run has no input).
set -uo pipefail
tree=$1 seconds=$2 runs=$3 jobs=${4:-4}
shift 4 || true
list="$tree/fuzz-harnesses.txt"
[ -f "$list" ] || { echo "no harness list in $tree: make build-fuzz"; exit 1; }

one() {
  local name=$1 dict=$2
  shift 2
  local dir="$tree/runs/$name"
  mkdir -p "$dir/corpus" "$dir/found"
  local args=(-timeout=1 -rss_limit_mb=512 -print_final_stats=1 -artifact_prefix="$dir/found/")
  [ -n "$seconds" ] && args+=(-max_total_time="$seconds")
  [ -n "$runs" ] && args+=(-runs="$runs")
  [ "$dict" != - ] && args+=(-dict="$dict")
  # The harness's own flags (its list line's fourth field on).
  args+=("$@")
  # shellcheck disable=SC2206
  args+=(${FUZZ_FLAGS:-})
  # The processor time it took (user and system seconds), for the inputs a processor
  # second: on a loaded machine the inputs a second of the clock say little.
  local TIMEFORMAT='%U %S'
  # The corpus kept between runs is first merged down to the inputs that reach something
  # the others miss: libFuzzer holds every file of it in memory while it starts, and a
  # corpus grown over many runs (20,000 files) took a whole-database harness past its
  # memory limit before it had run an input of its own.
  if [ -n "$(ls -A "$dir/corpus")" ]; then
    rm -rf "$dir/merged" && mkdir -p "$dir/merged"
    # An input that stops the merge is kept with the run's findings, not in the caller's folder.
    if ASAN_OPTIONS=detect_leaks=0 "$tree/harness/$name" -merge=1 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$dir/found/merge-" "$dir/merged" "$dir/corpus" >"$dir/merge-log" 2>&1; then
      rm -rf "$dir/corpus" && mv "$dir/merged" "$dir/corpus"
    else
      rm -rf "$dir/merged"
    fi
  fi
  { time ASAN_OPTIONS=quarantine_size_mb=64:malloc_context_size=10 UBSAN_OPTIONS=print_stacktrace=1 \
      "$tree/harness/$name" "${args[@]}" "$dir/corpus" "$tree/seeds/$name" >"$dir/log" 2>&1; } 2>"$dir/cpu"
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
  read -r _ _ dict flags <<<"$line"
  names+=("$name")
  # shellcheck disable=SC2086
  one "$name" "${dict:--}" $flags &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n
  done
done
wait

status=0
printf '%-18s %12s %9s %9s %8s %6s %6s %8s %5s\n' harness inputs inputs/s "/cpu s" "peak MB" crash leak timeout oom
for name in "${names[@]}"; do
  dir="$tree/runs/$name"
  units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$dir/log" | tail -1)
  cpu=$(awk -v n="${units:-0}" '{ s = $1 + $2; if (s > 0) printf "%d", n / s; else print "?" }' "$dir/cpu" 2>/dev/null)
  count() { find "$dir/found" -type f -name "$1-*" | wc -l; }
  crash=$(count crash) leak=$(count leak) timeout=$(count timeout) oom=$(count oom)
  # A leak the sanitizer finds when the run ends leaves no input behind.
  [ "$leak" -eq 0 ] && grep -q 'ERROR: LeakSanitizer' "$dir/log" && leak=1
  printf '%-18s %12s %9s %9s %8s %6s %6s %8s %5s\n' "$name" "${units:-?}" "${rate:-?}" "${cpu:-?}" "${rss:-?}" "$crash" "$leak" "$timeout" "$oom"
  [ $((crash + leak + timeout + oom)) -eq 0 ] && [ -n "$units" ] || status=1
done
exit $status
