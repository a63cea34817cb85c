#!/usr/bin/env bash
# Another simulation's Entity State PDUs into the globe/DIS demo runtime, case by case,
# each in a private network namespace of its own: N foreign entities at R Hz, one PDU a
# datagram or ten, spread over each period or all at its start (a burst). The PDUs are
# written by the reference DIS library (open-dis under node); the runtime side is the
# bench program lu_osgearth_dis_disload, which starts the sender beside it once its link
# is open and prints the figures this script sums up in one row a case.
#   scripts/dis-load.sh [build dir] [seconds] [case ...]
# A case is entities:rate:bundle:burst (10000:5:1:0 is 10,000 entities at 5 Hz, one PDU
# a datagram, spread); without cases the table below runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}
seconds=${2:-10}
shift $(($# < 2 ? $# : 2))
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(5:5:1:0 200:5:1:0 1000:1:1:1 1000:5:1:0 3000:1:1:1 3000:5:1:0
                                 10000:5:1:0 10000:1:1:1 10000:5:10:0 10000:1:10:1)
bench=$build/bench/lu_osgearth_dis_disload
peer=$here/../platform/dis6/tests/dis_states.js
modules=$here/../platform/dis6/tests/node_modules
[ -x "$bench" ] || { echo "dis-load: no $bench (make build-release)" >&2; exit 1; }
[ -d "$modules/open-dis" ] || { echo "dis-load: no open-dis in $modules (scripts/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/dis-load.XXXXXX")
trap 'rm -rf "$work"' EXIT

printf '%-22s %8s %14s %10s %12s %8s %14s %s\n' "entities x rate" "PDUs/s" "made" "<= 2 s" "delay p99" \
  "drops" "tick p50/p99" "rate lines (Hz)"
for c in "${cases[@]}"; do
  IFS=: read -r n rate bundle burst <<<"$c"
  pdus=$work/states-$n.bin
  # Three rounds of states per entity; the sender goes round them.
  [ -f "$pdus" ] || node "$peer" "$pdus" "$work/values-$n.tsv" "$n" 3 7 9 100
  out=$work/run-$c.txt
  if ! "$bench" "$pdus" "$n" "$rate" "$seconds" "$bundle" "$burst" > "$out" 2>&1; then
    echo "dis-load: case $c failed:" >&2
    cat "$out" >&2
    continue
  fi
  made=$(sed -n 's/^entities made: \([0-9]*\) of \([0-9]*\).*/\1 of \2/p' "$out")
  within=$(sed -n 's/.*within 2 s of their first PDU: \([0-9]*\);.*/\1/p' "$out")
  p99=$(sed -n 's/.*delay p50 [0-9.]* s, p99 \([0-9.]*\) s.*/\1 s/p' "$out")
  drops=$(sed -n 's/^kernel drops (Udp RcvbufErrors in the namespace): \([0-9]*\).*/\1/p' "$out")
  tick=$(sed -n 's/^tick work while they live.*: p50 \([0-9.]*\) %, p99 \([0-9.]*\) %.*/\1 % \/ \2 %/p' "$out")
  rates=$(sed -n 's/^rate lines (Hz): *//p' "$out")
  kind="$n x $rate Hz"
  [ "$bundle" = 1 ] || kind="$kind, $bundle/dgram"
  [ "$burst" = 0 ] || kind="$kind, burst"
  printf '%-22s %8d %14s %10s %12s %8s %14s %s\n' "$kind" $((n * rate)) "$made" "$within" "$p99" "$drops" "$tick" \
    "$rates"
  grep -i 'receive buffer' "$out" | sed 's/^/  /' || true
done
