#!/usr/bin/env bash
# Keeps what a long run found as committed seeds: the inputs of <fuzz tree>/runs/<name>/corpus
# that reach code its listed and made seeds do not (libFuzzer's merge, the smallest first),
# at most <count> of them and none above <bytes>, go to fuzz/seeds/<name>/ beside the ones
# kept before (a finding's input among them stays), and the seed list names the folder. CI's
# short runs start from them.
#   keep-seeds.sh <fuzz tree> <count> <bytes> [harness...]
set -uo pipefail
tree=$1 count=$2 bytes=$3
shift 3
top=$(cd "$(dirname "$0")/.." && pwd)
list="$tree/fuzz-harnesses.txt"
[ -f "$list" ] || { echo "no harness list in $tree: make build-fuzz"; exit 1; }
if [ $# -gt 0 ]; then
  names=("$@")
else
  mapfile -t names < <(awk '{print $1}' "$list")
fi

for name in "${names[@]}"; do
  corpus="$tree/runs/$name/corpus"
  [ -d "$corpus" ] || { echo "$name: no corpus in $corpus"; continue; }
  # A folder its seed list does not name holds what the harness reads itself: left alone.
  if [ -d "$top/fuzz/seeds/$name" ] && ! grep -qx "fuzz/seeds/$name/\*" "$top/fuzz/seeds/$name.list"; then
    echo "$name: fuzz/seeds/$name holds the harness's own files; nothing kept"
    continue
  fi
  work=$(mktemp -d)
  mkdir -p "$work/out" "$work/base" "$work/in"
  # The seeds the harness has, this folder's included, count first: only what they miss is kept.
  find -L "$tree/seeds/$name" "$top/fuzz/seeds/$name" -type f -exec cp {} "$work/base/" \; 2>/dev/null
  cp "$work/base/." "$work/out/" -r
  # The inputs of the run, each small enough.
  find -L "$corpus" -type f -size -"$((bytes + 1))"c -exec cp {} "$work/in/" \; 2>/dev/null
  ASAN_OPTIONS=detect_leaks=0 "$tree/harness/$name" -merge=1 -timeout=10 -rss_limit_mb=1024 "$work/out" "$work/in" \
    >"$work/log" 2>&1 || { echo "$name: the merge stopped (see $work/log)"; continue; }
  dest="$top/fuzz/seeds/$name"
  mkdir -p "$dest"
  kept=0
  while IFS= read -r f; do
    base=$(basename "$f")
    [ -e "$work/base/$base" ] && continue
    [ "$kept" -ge "$count" ] && break
    cp "$f" "$dest/$base"
    kept=$((kept + 1))
  done < <(find "$work/out" -type f -printf '%s %p\n' | sort -n | cut -d' ' -f2-)
  seeds="$top/fuzz/seeds/$name.list"
  if [ -z "$(ls -A "$dest")" ]; then
    rmdir "$dest"
    sed -i "\|^fuzz/seeds/$name/\*$|d" "$seeds"
  elif ! grep -qx "fuzz/seeds/$name/\*" "$seeds"; then
    printf '# What the long runs found that the other seeds miss (fuzz/keep-seeds.sh).\nfuzz/seeds/%s/*\n' "$name" >>"$seeds"
  fi
  echo "$name: $kept kept"
  rm -rf "$work"
done
