#!/bin/sh
# Replays the seeded simulator runs recorded in a fixture (one qel-sim --json line each) and
# fails when any figure other than the timing differs: a faster engine must play the very
# same matches.
# usage: check_same_results.sh QEL_SIM FIXTURE [GAME]
sim=$1 fixture=$2 only=$3
[ -x "$sim" ] && [ -r "$fixture" ] || { echo "usage: $0 QEL_SIM FIXTURE [GAME]" >&2; exit 2; }

field() { printf '%s\n' "$1" | sed -n "s/.*\"$2\": \"\{0,1\}\([^\",]*\)\"\{0,1\}[,}].*/\1/p"; }
seat() { printf '%s\n' "$1" | sed -n "s/.*\"seats\": \[\"\([a-z]*\)\", \"\([a-z]*\)\"\].*/\\$2/p"; }
untimed() { sed 's/"seconds": [^,]*, "hands_per_second": [^,]*, //'; }

runs=0 failed=0
while IFS= read -r want; do
  [ -n "$want" ] || continue
  game=$(field "$want" game)
  [ -z "$only" ] || [ "$game" = "$only" ] || continue
  set -- --game "$game" --matches "$(field "$want" matches)" --seed "$(field "$want" seed)" \
         --seat0 "$(seat "$want" 1)" --seat1 "$(seat "$want" 2)" --json
  got=$("$sim" "$@")
  runs=$((runs + 1))
  if [ "$(printf '%s\n' "$got" | untimed)" != "$(printf '%s\n' "$want" | untimed)" ]; then
    failed=$((failed + 1))
    echo "different results for: qel-sim $*" >&2
    echo "  recorded: $(printf '%s\n' "$want" | untimed)" >&2
    echo "  now:      $(printf '%s\n' "$got" | untimed)" >&2
  fi
done < "$fixture"
[ "$runs" -gt 0 ] || { echo "no recorded run for '${only:-any game}'" >&2; exit 1; }
echo "$runs runs, $failed with different results"
[ "$failed" -eq 0 ]
