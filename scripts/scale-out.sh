#!/usr/bin/env bash
# K runtimes of the scale benchmark's database share one DIS exercise: each runs in a
# network namespace of its own, joined to the others by one bridge (a veth pair each, the
# multicast group routed on them), publishes N entities under its own application
# number and receives the others'. All start together and run 60 s of paced 30 Hz
# ticks; then each prints the tick's share of the budget at p50 and p99 and the remote
# entities it holds, its namespace what the system dropped, and the compare step the
# largest distance between a remote entity's dead-reckoned position and its owner's at
# the same time. KEEP=1 keeps the samples (and each runtime's line a tick). The namespaces (the
# bridge lives in one more) go away at the end, also when interrupted; no address is
# given outside them. Needs root (ip netns).
#   scripts/scale-out.sh [K] [N]      (4 and 10,000; BUILD=build/release, SECONDS_RUN=60)
# CORES="3 4 5 6" pins runtime i to the i-th core of the list (round robin), so that a
# shared machine's other work does not move them about. With BRIDGE_CORE=10 beside it,
# the bridge's work (its forwarding and flooding) is steered onto that core and each
# namespace's receiving (IP, UDP, its socket's queue) onto its runtime's core. Without
# the steering a veth hands each frame to the next device on the sending core, so a
# sender's tick also pays the bridge's flooding and every receiver's delivery of its
# datagrams; on the separate hosts this stands for, the switch and each receiver's
# kernel do that work. What stays on the sender's core is what a host's kernel does for
# it: the sending calls, the device's transmit and the copy looped back to its own
# socket. The receivers alone are not steered: the sending core would then hand every
# copy of every datagram to another core, which costs it more than the delivery.
set -euo pipefail

k=${1:-4}
n=${2:-10000}
build=${BUILD:-build/release}
seconds=${SECONDS_RUN:-60}
prog=$(cd "$build" && pwd)/bench/lu_osgearth_dis_scaleout
[ -x "$prog" ] || { echo "scale-out: $prog is missing: make build-release first" >&2; exit 1; }
[ "$k" -ge 2 ] && [ "$k" -le 60 ] || { echo "scale-out: K from 2 to 60" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "scale-out: needs root for ip netns" >&2; exit 1; }

tag=so$$
hub=$tag-hub
# The samples (tens of MB at 40,000 entities) go to the build tree, not /tmp.
work=$(mktemp -d "$(cd "$build" && pwd)/scale-out.XXXXXX")
pids=()
cleanup() {
  local status=$?
  trap - EXIT INT TERM
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  for i in $(seq 0 $((k - 1))); do ip netns del "$tag-$i" 2>/dev/null || true; done
  ip netns del "$hub" 2>/dev/null || true
  [ -n "${KEEP:-}" ] || rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

read -r -a cores <<< "${CORES:-}"
# A device's receive queue steered onto one core: a CPU mask in hexadecimal words of 32
# bits, the highest first.
steer() {
  local ns=$1 dev=$2 core=$3 mask j
  mask=$(printf '%x' $((1 << (core % 32))))
  for ((j = 0; j < core / 32; j++)); do mask=$mask,00000000; done
  ip netns exec "$ns" sh -c "echo $mask > /sys/class/net/$dev/queues/rx-0/rps_cpus"
}

ip netns add "$hub"
ip -n "$hub" link set lo up
# Every runtime hears every datagram: the bridge floods the group without snooping. It
# hands no frame to the firewall's hooks either, as a switch would not: with the bridge
# filter module loaded they would run for every copy of every datagram. The namespace's
# own switches are on by default and count beside the bridge's, so both are turned off.
ip -n "$hub" link add br0 type bridge mcast_snooping 0 nf_call_iptables 0 nf_call_ip6tables 0 nf_call_arptables 0
ip -n "$hub" link set br0 up
if ip netns exec "$hub" test -e /proc/sys/net/bridge/bridge-nf-call-iptables; then
  ip netns exec "$hub" sysctl -q -w net.bridge.bridge-nf-call-iptables=0 net.bridge.bridge-nf-call-ip6tables=0 \
    net.bridge.bridge-nf-call-arptables=0
fi
for i in $(seq 0 $((k - 1))); do
  ns=$tag-$i
  ip netns add "$ns"
  ip -n "$ns" link set lo up
  ip -n "$hub" link add "p$i" type veth peer name eth0 netns "$ns"
  ip -n "$hub" link set "p$i" master br0 up
  ip -n "$ns" addr add "10.87.$((i / 250)).$((i % 250 + 1))/16" dev eth0
  ip -n "$ns" link set eth0 up
  ip -n "$ns" route add 224.0.0.0/4 dev eth0
  # What the bridge hears from runtime i (its port) and what runtime i hears (its eth0).
  if [ -n "${BRIDGE_CORE:-}" ] && [ ${#cores[@]} -gt 0 ]; then
    steer "$hub" "p$i" "$BRIDGE_CORE"
    steer "$ns" eth0 "${cores[$((i % ${#cores[@]}))]}"
  fi
done

# A start far enough ahead for every runtime to have built its entities.
start=$(( $(date +%s%3N) + 10000 + n / 2 ))
echo "scale-out: $k runtimes x $n entities, $seconds s at 30 Hz, starting in $(( (start - $(date +%s%3N)) / 1000 )) s"
for i in $(seq 0 $((k - 1))); do
  pin=()
  [ ${#cores[@]} -eq 0 ] || pin=(taskset -c "${cores[$((i % ${#cores[@]}))]}")
  ip netns exec "$tag-$i" "${pin[@]}" "$prog" run "$i" "$k" "$n" "$seconds" "$start" "$work/samples-$i.txt" \
    > "$work/runtime-$i.log" 2>&1 &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
pids=()
cat "$work"/runtime-*.log
# What each namespace's system dropped: datagrams refused for a full receive queue
# (RcvbufErrors), any other receive error (InErrors), and the device's receive drops.
for i in $(seq 0 $((k - 1))); do
  counters=$(ip netns exec "$tag-$i" nstat -asz UdpInDatagrams UdpRcvbufErrors UdpInErrors UdpSndbufErrors \
    | awk '!/^#/ { printf " %s %s", $1, $2 }')
  rx=$(ip netns exec "$tag-$i" cat /sys/class/net/eth0/statistics/rx_dropped)
  echo "runtime $i: system counters$counters; eth0 rx_dropped $rx"
done
[ "$status" -eq 0 ] || { echo "scale-out: a runtime failed" >&2; exit 1; }
# The entities' publishing threshold (EntityState d_pos).
"$prog" compare 0.5 "$work"/samples-*.txt
