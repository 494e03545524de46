#!/bin/sh
# qel-sim hands per second of two builds side by side, game by game and pairing by pairing,
# each pair of runs back to back so that both meet the same load; then the greedy Briscola
# reference. Wall-clock rates come from the simulator's own report; CPU rates divide the hands
# by the user CPU time (GNU time), which a loaded machine disturbs less. Prints Markdown.
# usage: sim_side_by_side.sh BEFORE_QEL_SIM AFTER_QEL_SIM GREEDY_REFERENCE [MATCHES] [SEED]
before=$1 after=$2 greedy=$3 matches=${4:-3000} seed=${5:-1}
[ -x "$before" ] && [ -x "$after" ] && [ -x "$greedy" ] && [ -x /usr/bin/time ] ||
  { echo "usage: $0 BEFORE_QEL_SIM AFTER_QEL_SIM GREEDY_REFERENCE [MATCHES] [SEED] (needs GNU time)" >&2; exit 2; }
out=$(mktemp -d) && trap 'rm -rf "$out"' EXIT

field() { sed -n "s/.*\"$1\": \([0-9.e+]*\).*/\1/p" "$out/json"; }
# Prints "<hands> <wall hands/s> <user seconds>" for one run.
run() {
  /usr/bin/time -f %U -o "$out/time" "$@" >"$out/json" || return 1
  echo "$(field hands) $(field hands_per_second) $(tail -1 "$out/time")"
}

echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| Game | Seats | hands | before hands/s (wall) | after hands/s (wall) | before hands/CPU-s | after hands/CPU-s | after / before (CPU) |"
echo "|---|---|---|---|---|---|---|---|"
for game in briscola briscola-double tressette31 tressette41 madrasso; do
  for seats in "ai ai" "ai random" "random random"; do
    set -- $seats
    args="--game $game --matches $matches --seed $seed --seat0 $1 --seat1 $2 --json"
    echo "$game $1-$2 $(run "$before" $args) $(run "$after" $args)" | awk '{
      cb = $3 / ($5 > 0 ? $5 : 0.01); ca = $6 / ($8 > 0 ? $8 : 0.01)
      printf "| %s | %s | %d | %.0f | %.0f | %.0f | %.0f | %.2f |\n", $1, $2, $6, $4, $7, cb, ca, ca / cb }'
  done
done
echo
echo "| Greedy reference | Seats | hands | hands/s (wall) | hands/CPU-s |"
echo "|---|---|---|---|---|"
for players in greedy random; do
  /usr/bin/time -f %U -o "$out/time" "$greedy" --hands 2000000 --seed "$seed" --players $players >"$out/json"
  echo "$players $(field hands) $(field hands_per_second) $(tail -1 "$out/time")" |
    awk '{ printf "| greedy_briscola_reference | %s-%s | %d | %.0f | %.0f |\n", $1, $1, $2, $3, $2 / ($4 > 0 ? $4 : 0.01) }'
done
echo
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
