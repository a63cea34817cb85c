#!/bin/sh
# Runs a test program on the test run's own X server (scripts/xvfb-fixture.sh) when it is up,
# so tests run alike from `make test`, a bare ctest and an editor, never on the user's desktop.
dir=$1
shift
if [ -s "$dir/display" ]; then
  DISPLAY=":$(cat "$dir/display")"
  export DISPLAY
fi
exec "$@"
