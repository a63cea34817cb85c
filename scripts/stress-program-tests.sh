#!/usr/bin/env bash
# Runs the tests that start a program, a window or a second process again and again while
# stress-ng keeps every core busy, the way a loaded CI machine runs them. A tool for
# developers, not part of `make test`.
#
#   scripts/stress-program-tests.sh [BUILD_DIR]        (default build/asan, built beforehand)
#
#   REPEAT=10      runs of each test (--repeat until-fail:REPEAT)
#   JOBS=4         tests at once
#   WORKERS=nproc  stress-ng CPU workers
#   TESTS=regex    the tests to run (default: the program tests below)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/asan}
repeat=${REPEAT:-10}
jobs=${JOBS:-4}
workers=${WORKERS:-$(nproc)}
tests=${TESTS:-'^(earth|osg|freeglut|diguy|editor|display|dis_tester|desktop|core)\.|^os\.(ChildProcess|TestProgram|KeyBlock)\.|^rtc\.(ProgramTest|ReplayProgramTest)\.|^foundation\.(ShmTest|GlTest)\.'}

command -v stress-ng >/dev/null || { echo "stress-ng is missing: run scripts/install-deps.sh" >&2; exit 2; }
[ -f "$build/CTestTestfile.cmake" ] || { echo "no built tree at $build (make build-asan)" >&2; exit 2; }

# The load ends with this script, however it ends; a time-out of its own stops it should
# the script be killed outright.
stress-ng --cpu "$workers" --cpu-method matrixprod --timeout 4h --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true' EXIT

echo "stress-ng: $workers CPU workers on $(nproc) cores; ctest -R '$tests' --repeat until-fail:$repeat -j$jobs"
cd "$build"
start=$(date +%s)
status=0
ctest -R "$tests" --repeat "until-fail:$repeat" -j "$jobs" --output-on-failure --no-tests=error || status=$?
echo "stress run: $(( $(date +%s) - start )) s, load average $(cut -d' ' -f1-3 /proc/loadavg), ctest status $status"
exit "$status"
