#!/bin/sh
# Instructions per hand of two qel-sim builds, counted by callgrind: a figure the load of a
# shared machine does not move. Prints a Markdown table, game by game and pairing by pairing.
# usage: sim_instructions.sh BEFORE_QEL_SIM AFTER_QEL_SIM [MATCHES] [SEED]
before=$1 after=$2 matches=${3:-50} seed=${4:-1}
[ -x "$before" ] && [ -x "$after" ] && command -v valgrind >/dev/null ||
  { echo "usage: $0 BEFORE_QEL_SIM AFTER_QEL_SIM [MATCHES] [SEED] (needs valgrind)" >&2; exit 2; }
out=$(mktemp -d) && trap 'rm -rf "$out"' EXIT

# Prints "<instructions> <hands>" for one run.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$@" >"$out/json" 2>"$out/log" || return 1
  printf '%s %s\n' "$(sed -n 's/.*refs: *\([0-9,]*\).*/\1/p' "$out/log" | tr -d ,)" \
    "$(sed -n 's/.*"hands": \([0-9]*\).*/\1/p' "$out/json")"
}

echo "| Game | Seats | hands | before instructions/hand | after instructions/hand | before / after |"
echo "|---|---|---|---|---|---|"
for game in briscola briscola-double tressette31 tressette41 madrasso; do
  for seats in "ai ai" "ai random" "random random"; do
    set -- $seats
    args="--game $game --matches $matches --seed $seed --seat0 $1 --seat1 $2 --json"
    b=$(count "$before" $args) a=$(count "$after" $args)
    echo "$game $1-$2 $b $a" | awk '{ printf "| %s | %s | %d | %.0f | %.0f | %.2f |\n", $1, $2, $6, $3 / $4, $5 / $6, ($3 / $4) / ($5 / $6) }'
  done
done
