#!/usr/bin/env bash
# The game's UPnP client against a real router daemon (miniupnpd), all inside network
# namespaces this script makes and removes again:
#
#   LAN  192.168.77.2  --veth--  192.168.77.1  GATEWAY (miniupnpd)  198.20.0.1  --veth--  198.20.0.2  WAN
#
# The headless probe (qel-upnp-probe) starts a server in the LAN namespace, searches for the
# router (SSDP to 255.255.255.255:1900, which reaches only the gateway namespace), asks it for
# the public address, maps its port, and removes the mapping as the program does at exit. The
# router's mapping list (upnpc -l, and the gateway's nft rules) is shown while the mapping exists
# and after it is gone. With --window the real table window does the same under Xvfb and leaves
# a screenshot. Nothing leaves the namespaces.
#
# usage: sudo tools/upnp_interop.sh [--build DIR] [--window SHOT.png]
# needs: miniupnpd miniupnpd-nftables nftables miniupnpc iproute2 (scripts/test-packages.txt)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/test"
shot=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --window) shot="$2"; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--window SHOT.png]" >&2; exit 2 ;;
  esac
done
probe="$build/tools/upnp_probe/qel-upnp-probe"
window_probe="$build/bench/server_window_probe"
[ "$(id -u)" -eq 0 ] || { echo "upnp_interop: needs root (network namespaces)" >&2; exit 2; }
for tool in miniupnpd nft ip upnpc; do
  command -v "$tool" > /dev/null || { echo "upnp_interop: $tool is missing" >&2; exit 2; }
done
[ -x "$probe" ] || { echo "upnp_interop: build qel-upnp-probe first ($probe)" >&2; exit 2; }

# The WAN side's addresses. miniupnpd 2.3.1 refuses to map behind an address it counts as
# private or reserved, and that includes the documentation ranges (192.0.2/24, 198.51.100/24,
# 203.0.113/24) and the carrier's shared 100.64/10, so none of those can stand for the public
# side here. 198.20.0.1 lies just past the benchmarking range 198.18/15; both ends of this link
# exist only inside these namespaces, and nothing is ever sent to them.
wan_gw=${QEL_INTEROP_WAN:-198.20.0.1}
wan_peer=${QEL_INTEROP_WAN_PEER:-198.20.0.2}
tag="q$$"
lan="${tag}lan" gw="${tag}gw" wan="${tag}wan"
work=$(mktemp -d)
daemon="" client=""
cleanup() {
  for pid in $client $daemon; do kill "$pid" 2> /dev/null || true; done
  for pid in $client $daemon; do wait "$pid" 2> /dev/null || true; done
  for ns in "$lan" "$gw" "$wan"; do ip netns del "$ns" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

in_lan() { ip netns exec "$lan" "$@"; }
in_gw() { ip netns exec "$gw" "$@"; }
# A background child must neither outlive this script (even when it is killed outright) nor hold
# its caller's descriptors open: a test runner waits for its output pipe to close, and a lock
# held by the caller would stay taken.
detached() {
  local fd
  for fd in $(ls /proc/$BASHPID/fd); do
    [ "$fd" -gt 2 ] && eval "exec $fd>&-" 2> /dev/null
  done
  exec setpriv --pdeathsig KILL "$@"
}

# --- The three namespaces and their links ---------------------------------------------------
for ns in "$lan" "$gw" "$wan"; do
  ip netns add "$ns"
  ip -n "$ns" link set lo up
done
ip link add "${tag}l" type veth peer name "${tag}gl"
ip link set "${tag}l" netns "$lan"
ip link set "${tag}gl" netns "$gw"
ip link add "${tag}gw" type veth peer name "${tag}w"
ip link set "${tag}gw" netns "$gw"
ip link set "${tag}w" netns "$wan"
ip -n "$lan" addr add 192.168.77.2/24 dev "${tag}l"
ip -n "$lan" link set "${tag}l" up
ip -n "$lan" route add default via 192.168.77.1
ip -n "$gw" addr add 192.168.77.1/24 dev "${tag}gl"
ip -n "$gw" link set "${tag}gl" up
ip -n "$gw" addr add "${wan_gw}/24" dev "${tag}gw"
ip -n "$gw" link set "${tag}gw" up
ip -n "$gw" route add default via ${wan_peer}
in_gw sysctl -q -w net.ipv4.ip_forward=1
ip -n "$wan" addr add "${wan_peer}/24" dev "${tag}w"
ip -n "$wan" link set "${tag}w" up

# --- The router: nftables chains for miniupnpd, and the daemon ------------------------------
in_gw nft -f - << 'NFT'
table inet filter {
  chain forward { type filter hook forward priority 0; policy accept; jump miniupnpd; }
  chain miniupnpd { }
  chain prerouting { type nat hook prerouting priority -100; policy accept; jump prerouting_miniupnpd; }
  chain postrouting { type nat hook postrouting priority 100; policy accept; jump postrouting_miniupnpd; }
  chain prerouting_miniupnpd { }
  chain postrouting_miniupnpd { }
}
NFT
cat > "$work/miniupnpd.conf" << CONF
ext_ifname=${tag}gw
listening_ip=${tag}gl
http_port=5000
enable_natpmp=no
enable_upnp=yes
secure_mode=yes
force_igd_desc_v1=yes
system_uptime=yes
ipv6_disable=yes
uuid=3b1d5c8e-7a52-4f0e-9d51-0e5e2c6a1f77
friendly_name=Interop test router
lease_file=$work/upnp.leases
allow 1024-65535 192.168.77.0/24 1024-65535
deny 0-65535 0.0.0.0/0 0-65535
CONF
detached ip netns exec "$gw" miniupnpd -f "$work/miniupnpd.conf" -P "$work/miniupnpd.pid" -d \
  < /dev/null > "$work/miniupnpd.log" 2>&1 &
daemon=$!
for _ in $(seq 50); do
  in_gw ss -lnt 2> /dev/null | grep -q ':5000 ' && break
  sleep 0.1
done
echo "== router: miniupnpd $(miniupnpd --version 2>&1 | head -1 | cut -d' ' -f2) in namespace $gw, WAN ${wan_gw}, LAN 192.168.77.1"

show_mappings() {
  echo "-- upnpc -l (from the LAN side):"
  in_lan upnpc -l 2>&1 | grep -E 'ExternalIPAddress|^ *[0-9]+ (TCP|UDP)|^i protocol' || echo "   (no mappings)"
  echo "-- gateway nft, prerouting_miniupnpd:"
  in_gw nft list chain inet filter prerouting_miniupnpd | grep -E 'dnat|redirect' || echo "   (no rules)"
}

# --- The headless client --------------------------------------------------------------------
echo "== qel-upnp-probe in namespace $lan"
start=$(date +%s.%N)
detached ip netns exec "$lan" "$probe" --hold-file "$work/release" < /dev/null > "$work/probe.log" 2>&1 &
client=$!
for _ in $(seq 200); do grep -q '^MAPPED' "$work/probe.log" && break; sleep 0.1; done
mapped_at=$(date +%s.%N)
cat "$work/probe.log"
show_mappings
touch "$work/release"
status=0
wait "$client" || status=$?
client=""
end=$(date +%s.%N)
sed -n '/^REMOVED/p' "$work/probe.log"
show_mappings
printf 'probe: mapping shown after %.2f s, whole run %.2f s, exit %d\n' \
  "$(echo "$mapped_at - $start" | bc)" "$(echo "$end - $start" | bc)" "$status"

# --- The table window (optional) ------------------------------------------------------------
if [ -n "$shot" ]; then
  [ -x "$window_probe" ] || { echo "upnp_interop: build server_window_probe first" >&2; exit 2; }
  echo "== table window in namespace $lan (Xvfb)"
  in_lan env XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$window_probe" --shot "$shot" | tee "$work/window.log"
  show_mappings
  grep -q '^MAPPED yes' "$work/window.log" && grep -q '^REMOVED yes' "$work/window.log" || status=1
fi
echo "== miniupnpd log (last lines)"
tail -n 8 "$work/miniupnpd.log"
exit "$status"
