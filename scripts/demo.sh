#!/usr/bin/env bash
# Runs a demo database program beside the image generator its demo file pairs it with,
# both in one network namespace of their own (lo up, multicast on lo), for a bounded
# time; then stops both with SIGINT and prints what the image generator received.
# The window opens on $DISPLAY; without one, on a private X server, and the run is saved
# as an animated GIF (a frame a second) beside a screenshot of its last moment, and both
# paths are printed.
#   scripts/demo.sh <build folder> <program> <seconds>
set -euo pipefail

build=$(cd "${1:?usage: demo.sh <build folder> <program> <seconds>}" && pwd)
program=${2:?usage: demo.sh <build folder> <program> <seconds>}
seconds=${3:-20}
home=$build/viewer-home
pair=$build/bin/$program.demo
for f in "$build/bin/$program" "$pair" "$home/default.db"; do
  [ -e "$f" ] || { echo "demo: $f is missing: build first" >&2; exit 1; }
done
# The pairing: the image generator and its arguments, on one line.
read -r ig ig_args < "$pair"
[ -x "$build/bin/$ig" ] || { echo "demo: $build/bin/$ig is missing: build first" >&2; exit 1; }

if [ -z "${DEMO_INSIDE:-}" ]; then
  userns=--map-root-user
  [ "$(id -u)" -eq 0 ] && userns=
  DEMO_INSIDE=1 exec unshare --net $userns bash "$0" "$build" "$program" "$seconds"
fi
tag=demo
# shellcheck source=namespace-run.sh
. "$(dirname "$0")/namespace-run.sh"

screenshot= animation=
if [ -z "${DISPLAY:-}" ]; then
  start_private_x 2048x1024x24
  screenshot=$build/demo-$program.png
  animation=$build/demo-$program.gif
  mkdir "$run/frames"
fi

# Segment keys of the run's own, so that no other runtime's blocks are met.
n=$(( ($$ & 0xfff) << 8 ))
export OVS_RTC_SHMKEY=$(printf %x $(( 0x23000000 + n )))
export OVS_UPD_SHMKEY=$(printf %x $(( 0x23000001 + n )))
export OVS_ENT_SHMKEY=$(printf %x $(( 0x23000002 + n )))
export OVS_IFC_SHMKEY=$(printf %x $(( 0x23000003 + n )))
export ORVIST_DIR=$run
# The layer files a build writes for its databases (elevation grids) are its data folder.
if [ -d "$build/data" ]; then export ORVIST_DATA=${ORVIST_DATA:-$build/data}; fi
export LUMBRA_DIR=${LUMBRA_DIR:-$home} OSG_FILE_PATH=${OSG_FILE_PATH:-$home}
cd "$run"

# shellcheck disable=SC2086
"$build/bin/$ig" $ig_args > "$run/ig.log" 2>&1 &
igpid=$!
pids+=($igpid)
wait_for "$run/ig.log" "Running..." 120
"$build/bin/$program" > "$run/runtime.log" 2>&1 &
rtpid=$!
pids+=($rtpid)
echo "demo: $program with $ig $ig_args on $DISPLAY; the output is in $run"

# The view the demo's own data gives is left as it is: no key is pressed. The window is
# found to end the image generator with Escape; the scene-library viewers' class, else the
# freeglut window's title; neither waits long.
window=
if wait_for "$run/ig.log" "Create New entity" 60; then
  window=$(timeout 10 xdotool search --sync --onlyvisible --class osgViewer 2>/dev/null | head -n1 || true)
  [ -n "$window" ] || window=$(timeout 10 xdotool search --sync --onlyvisible --name LUMBRA 2>/dev/null | head -n1 || true)
fi
# A frame a second of the image generator's window (the private screen when the window
# was not found) while the run lasts, each grabbed in the background (uncompressed, the
# quickest) so that a slow grab keeps the pace.
grab=${window:-root}
frame=0 grabs=()
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
  sleep 1
  if [ -n "$animation" ]; then
    import -window "$grab" "$run/frames/$(printf %04d "$frame").miff" 2>/dev/null &
    grabs+=($!)
    frame=$((frame + 1))
  fi
done
for g in "${grabs[@]}"; do wait "$g" || true; done
[ -n "$screenshot" ] && import -window "$grab" "$screenshot" 2>/dev/null || true

status=0
kill -INT "$rtpid" 2>/dev/null || true
wait "$rtpid" || status=$?
# The runtime's last messages remove its entities: the image generator is given five
# seconds to read them before it is closed.
created=$(grep -c "Create New entity" "$run/ig.log" || true)
for _ in $(seq 50); do
  [ "$(grep -c "Remove entity" "$run/ig.log" || true)" -ge "$created" ] && break
  sleep 0.1
done
# The image generator ends on Escape; one that does not within ten seconds is killed.
if [ -n "$window" ]; then
  xdotool key --window "$window" Escape 2>/dev/null || true
fi
for _ in $(seq 100); do kill -0 "$igpid" 2>/dev/null || break; sleep 0.1; done
kill "$igpid" 2>/dev/null || true
wait "$igpid" 2>/dev/null || true

echo "---- $program (exit $status) ----"
sed -n '/---- STATS ----/,$p' "$run/runtime.log"
echo "---- $ig received ----"
grep -E "Create New entity|Remove entity" "$run/ig.log" || true
echo "$(grep -c "Create New entity" "$run/ig.log" || true) entities created, $(grep -c "Remove entity" "$run/ig.log" || true) removed"
if [ -n "$animation" ] && [ "$frame" -gt 0 ]; then
  convert -delay 100 -loop 0 "$run"/frames/*.miff -layers Optimize "$animation" 2>/dev/null &&
    echo "demo: animation $animation"
fi
# The grabbed frames are uncompressed screens, a few hundred megabytes a run: only the
# animation made of them is kept.
[ -n "$animation" ] && rm -rf "$run/frames"
[ -n "$screenshot" ] && echo "demo: screenshot $screenshot"
exit "$status"
