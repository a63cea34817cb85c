#!/usr/bin/env bash
# The test run's own X server: `start DIR` brings up Xvfb on a free display and writes its
# number to DIR/display; `stop DIR` ends it. Tests reach it through scripts/on-test-display.sh.
set -euo pipefail
cmd=$1
dir=$2
mkdir -p "$dir"

stop_server() {
  if [ -s "$dir/pid" ]; then
    kill "$(cat "$dir/pid")" 2>/dev/null || true
  fi
  if [ -s "$dir/lock" ]; then
    rm -f "$(cat "$dir/lock")"
  fi
  rm -f "$dir/pid" "$dir/display" "$dir/display.new" "$dir/lock"
}

case "$cmd" in
start)
  stop_server  # a server left by an interrupted run
  # A free display from 99 down, as xvfb-run picks them; the servers of the tests' own take
  # numbers from 1000 up.
  for n in $(seq 99 -1 10); do
    lock=/tmp/.X$n-lock
    [ -e "$lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    # A server started with -displayfd takes no lock file: take it here, made only if
    # absent, and name the server in it once it runs, as the X servers' own locks do.
    (set -C; printf '%10d\n' $$ >"$lock") 2>/dev/null || continue
    echo "$lock" >"$dir/lock"
    # -noreset: the server otherwise resets whenever its last client leaves, and a client of a
    # parallel test connecting during the reset is refused. Detached, with no pipe of ctest's
    # held open, so the start step ends while the server stays up; -displayfd tells when it
    # takes clients.
    rm -f "$dir/display.new"
    setsid Xvfb ":$n" -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp \
      3>"$dir/display.new" </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/pid"
    printf '%10d\n' "$(cat "$dir/pid")" >"$lock.$$" && mv -f "$lock.$$" "$lock"
    # Waits on the number the server writes; the bound (4 minutes) only stops a hang.
    for _ in $(seq 1 2400); do
      if grep -q . "$dir/display.new" 2>/dev/null; then
        tr -d '\n' <"$dir/display.new" >"$dir/display"
        rm -f "$dir/display.new"
        echo "Xvfb on :$(cat "$dir/display")"
        exit 0
      fi
      kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
      sleep 0.1
    done
    stop_server  # taken meanwhile, or it did not come up: the next number
  done
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
  ;;
stop)
  stop_server
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
