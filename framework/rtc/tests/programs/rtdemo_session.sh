#!/bin/sh
# Runs the test runtime for about five seconds on segment keys of its own and
# ends it through the GUI-side client: pause, resume, a rate request, stop, quit.
here=$(dirname "$0")
n=$(( ($$ & 0xfff) << 8 ))
export OVS_RTC_SHMKEY=$(printf %x $(( 0x22000000 + n )))
export OVS_UPD_SHMKEY=$(printf %x $(( 0x22000001 + n )))
export OVS_ENT_SHMKEY=$(printf %x $(( 0x22000002 + n )))
export OVS_IFC_SHMKEY=$(printf %x $(( 0x22000003 + n )))
export ORVIST_DIR=${ORVIST_DIR:-${TMPDIR:-/tmp}}
"$here/rtdemo" &
pid=$!
client="$here/rtclient"
"$client" wait-state 4 show sleep 1500 rate 2.0 sleep 1200 show state 5 wait-state 6 \
  state 7 wait-state 4 sleep 1200 post Hello state 8 wait-state 2 state 9 events
wait $pid
status=$?
echo "runtime exit $status"
exit $status
