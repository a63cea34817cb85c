# Sourced by the scripts that run programs in a network namespace of their own: the
# namespace's loop-back with its multicast route, the run folder, the started programs
# ended on exit, waits on a program's output and a private X server.
# The caller sets `tag` (its name in the messages) before sourcing.

ip link set lo up
ip route add 224.0.0.0/4 dev lo

run=$(mktemp -d "${TMPDIR:-/tmp}/$tag.XXXXXX")
pids=()
lock=
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -z "$lock" ] || rm -f "$lock"
}
trap cleanup EXIT

# Waits until the file holds the text, at most the given seconds.
wait_for() {
  local file=$1 text=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "$tag: no \"$text\" in $file after $seconds s" >&2
  return 1
}

# Starts Xvfb with the screen size given (WxHxD) and points DISPLAY at it. A number of
# its own, its lock file taken first: a server started with -displayfd takes no lock, and
# inside this namespace it cannot see the others' abstract sockets, so it would bind a
# number in use and replace that server's socket file.
start_private_x() {
  local size=$1 n
  for n in $(seq 500 999); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    (set -C; printf '%10d\n' $$ > "/tmp/.X$n-lock") 2>/dev/null && break
  done
  lock=/tmp/.X$n-lock
  exec 3> "$run/display"
  Xvfb ":$n" -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 2> "$run/xvfb.log" &
  pids+=($!)
  exec 3>&-
  # The server writes its display number once it accepts clients.
  for _ in $(seq 300); do [ -s "$run/display" ] && break; sleep 0.1; done
  [ -s "$run/display" ] || { echo "$tag: Xvfb did not start: $(cat "$run/xvfb.log")" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$run/display")"
}
