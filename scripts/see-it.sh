#!/usr/bin/env bash
# Starts an image generator beside the DIS test sender, both with their defaults, in a
# network namespace of their own (the sender's multicast stays on its loop-back).
# The window opens on $DISPLAY; without one, on a private X server, and a screenshot of
# the first look is saved and its path printed.
#   scripts/see-it.sh <build folder> [lu_osgsim_freeglut | lu_osgsim | lu_osgsim_diguy | lu_osgearth]
set -euo pipefail

build=$(cd "${1:?usage: see-it.sh <build folder> [program]}" && pwd)
program=${2:-lu_osgsim_freeglut}
home=$build/viewer-home
for f in "$build/bin/$program" "$build/bin/dis_tester" "$home/default.db"; do
  [ -e "$f" ] || { echo "see-it: $f is missing: build first" >&2; exit 1; }
done

# Into the namespace: as root a plain one, otherwise inside a user namespace. An X
# display reached over TCP (ssh forwarding) is not reachable from there.
if [ -z "${SEE_IT_INSIDE:-}" ]; then
  case "${DISPLAY:-}" in
    *:*) [ "${DISPLAY%%:*}" = "" ] || [ "${DISPLAY%%:*}" = "unix" ] ||
           echo "see-it: DISPLAY=$DISPLAY goes over the network, which the namespace has not" >&2 ;;
  esac
  userns=--map-root-user
  [ "$(id -u)" -eq 0 ] && userns=
  SEE_IT_INSIDE=1 exec unshare --net $userns bash "$0" "$build" "$program"
fi
ip link set lo up
ip route add 224.0.0.0/4 dev lo

run=$(mktemp -d "${TMPDIR:-/tmp}/see-it.XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# Waits until the file holds the text, at most the given seconds.
wait_for() {
  local file=$1 text=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "see-it: no \"$text\" in $file after $seconds s" >&2
  return 1
}

screenshot=
if [ -z "${DISPLAY:-}" ]; then
  # The globe's window is 2000 x 850; the others take the demo database's 1280 x 1024.
  size=1280x1024x24
  [ "$program" = lu_osgearth ] && size=2048x1024x24
  # A number of its own, its lock file taken first: a server started with -displayfd takes
  # no lock, and inside this namespace it cannot see the others' abstract sockets, so it
  # would bind a number in use and replace that server's socket file.
  for n in $(seq 500 999); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    (set -C; printf '%10d\n' $$ > "/tmp/.X$n-lock") 2>/dev/null && break
  done
  lock=/tmp/.X$n-lock
  trap 'cleanup; rm -f "$lock"' EXIT
  exec 3> "$run/display"
  Xvfb ":$n" -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 2> "$run/xvfb.log" &
  pids+=($!)
  exec 3>&-
  # The server writes its display number once it accepts clients.
  for _ in $(seq 300); do [ -s "$run/display" ] && break; sleep 0.1; done
  [ -s "$run/display" ] || { echo "see-it: Xvfb did not start: $(cat "$run/xvfb.log")" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$run/display")"
  screenshot=$build/see-it-$program.png
fi

cd "$run"
export LUMBRA_DIR=$home OSG_FILE_PATH=$home
log=$run/$program.log
# The sender starts once the image generator runs, so its first datagram is seen.
( wait_for "$log" "Running..." 120 && exec "$build/bin/dis_tester" > "$run/dis_tester.log" 2>&1 ) &
pids+=($!)
if [ -z "$screenshot" ]; then
  echo "see-it: $program on $DISPLAY with dis_tester; its output is in $run ('q' or Escape ends it)"
  status=0
  "$build/bin/$program" 2>&1 | tee "$log" || status=${PIPESTATUS[0]}
  exit "$status"
fi

"$build/bin/$program" > "$log" 2>&1 &
pids+=($!)
# The sender's first datagram creates the three entities; two rate lines later they
# have flown a little. The globe shows the Earth from its first second.
if [ "$program" = lu_osgearth ]; then
  wait_for "$log" "RTC/IG: " 120
else
  wait_for "$log" "Create New entity: 1-1-222-1-2-2-0 : tank" 120
  lines=$(grep -c "RTC/IG: " "$log" || true)
  for _ in $(seq 300); do
    [ "$(grep -c "RTC/IG: " "$log" || true)" -ge $((lines + 2)) ] && break
    sleep 0.1
  done
fi
import -window root "$screenshot"
echo "see-it: $program with dis_tester on a private X server: $screenshot"
