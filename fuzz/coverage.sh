#!/usr/bin/env bash
# The lines of each harness's reader and writer sources (fuzz/readers.txt) that its corpus
# reaches, by clang's source-based coverage: every input of the corpus the long runs kept
# (<fuzz tree>/runs/<name>/corpus) and of its seeds is run once by the harness of a tree
# built with coverage (make fuzz-coverage builds build/fuzz-cov), and the profile counted
# over the reader's files.
#   coverage.sh <coverage tree> <fuzz tree> [harness...]
# Prints per harness the inputs run, the reader's lines, those reached and their share.
set -uo pipefail
cov=$1 fuzz=$2
shift 2
top=$(cd "$(dirname "$0")/.." && pwd)
out="$cov/coverage"
mkdir -p "$out"

if [ $# -gt 0 ]; then
  names=("$@")
else
  mapfile -t names < <(grep -v '^#' "$top/fuzz/readers.txt" | awk 'NF {print $1}')
fi

printf '%-18s %8s %8s %8s %7s\n' harness inputs lines reached share
status=0
for name in "${names[@]}"; do
  line=$(grep "^$name " "$top/fuzz/readers.txt") || { echo "no readers of $name in fuzz/readers.txt"; status=1; continue; }
  files=()
  for g in $(echo "$line" | cut -d' ' -f2-); do
    # shellcheck disable=SC2206
    matched=($top/$g)
    [ -e "${matched[0]}" ] || { echo "fuzz/readers.txt: nothing matches $g"; status=1; }
    files+=("${matched[@]}")
  done
  harness="$cov/harness/$name"
  [ -x "$harness" ] || { echo "$harness is not built: make fuzz-coverage"; status=1; continue; }
  rm -f "$out/$name".*.profraw
  dirs=()
  for d in "$fuzz/runs/$name/corpus" "$fuzz/seeds/$name"; do
    [ -d "$d" ] && dirs+=("$d")
  done
  # Every input once; a crash stops the run, and what ran until then still counts.
  LLVM_PROFILE_FILE="$out/$name.%p.profraw" ASAN_OPTIONS=detect_leaks=0 "$harness" -runs=0 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$out/$name." "${dirs[@]}" >"$out/$name.log" 2>&1
  inputs=$(sed -n 's/^#\([0-9]*\).*INITED.*/\1/p' "$out/$name.log" | tail -1)
  llvm-profdata-14 merge -sparse "$out/$name".*.profraw -o "$out/$name.profdata" || { status=1; continue; }
  # The reader's lines and those reached, summed over its files. The coverage mapping
  # names a file as the compiler was given it ("<tree>/../../framework/..."), which
  # llvm-cov's own file filter does not match: the names are made plain first.
  read -r lines reached share < <(llvm-cov-14 export -summary-only "$harness" -instr-profile="$out/$name.profdata" |
    python3 -c '
import json, os, sys
wanted = {os.path.realpath(f) for f in sys.argv[1:]}
count = covered = 0
for f in json.load(sys.stdin)["data"][0]["files"]:
    if os.path.realpath(os.path.normpath(f["filename"])) in wanted:
        count += f["summary"]["lines"]["count"]
        covered += f["summary"]["lines"]["covered"]
print(count, covered, "%.2f%%" % (100.0 * covered / count if count else 0))
' "${files[@]}")
  printf '%-18s %8s %8s %8s %7s\n' "$name" "${inputs:-?}" "${lines:-?}" "${reached:-?}" "${share:-?}"
done
exit $status
