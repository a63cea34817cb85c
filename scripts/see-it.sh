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
tag=see-it
# shellcheck source=namespace-run.sh
. "$(dirname "$0")/namespace-run.sh"

screenshot=
if [ -z "${DISPLAY:-}" ]; then
  # The globe's window is 2000 x 850; the others take the demo database's 1280 x 1024.
  size=1280x1024x24
  [ "$program" = lu_osgearth ] && size=2048x1024x24
  start_private_x "$size"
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
