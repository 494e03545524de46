#!/usr/bin/env bash
# The Game Server load program against three set-ups in one run: one process on SQLite, one on
# PostgreSQL, two on one PostgreSQL database (requests alternating between them). PostgreSQL is
# a throwaway cluster in a temporary folder on loopback, removed at the end.
#
#   bench/gameserver_backends.sh BUILD_DIR [GAMES] [SECONDS]
set -euo pipefail
build=${1:?usage: gameserver_backends.sh BUILD_DIR [GAMES] [SECONDS]}
games=${2:-1000}
seconds=${3:-10}
server="$build/server/qel-gameserver"
load="$build/bench/gameserver_load"
pgbin=$(dirname "$(ls /usr/lib/postgresql/*/bin/initdb | sort -V | tail -1)")

work=$(mktemp -d /tmp/qel-gs-bench-XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# PostgreSQL refuses to run as root: the cluster belongs to nobody then.
as_owner() { if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; else "$@"; fi; }
[ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$work"

free_port() {
  local p
  while :; do
    p=$((20000 + RANDOM % 30000))
    ss -ltn "sport = :$p" | grep -q LISTEN || { echo "$p"; return; }
  done
}

pgport=$(free_port)
as_owner "$pgbin/initdb" -D "$work/pg" -U qel --auth=trust -E UTF8 --no-sync >/dev/null
as_owner "$pgbin/postgres" -D "$work/pg" -h 127.0.0.1 -p "$pgport" -k '' -c max_connections=200 \
  >"$work/pg.log" 2>&1 &
pids+=($!)
until "$pgbin/pg_isready" -q -h 127.0.0.1 -p "$pgport"; do sleep 0.2; done
for db in one two; do "$pgbin/psql" -q -h 127.0.0.1 -p "$pgport" -U qel -d postgres -c "CREATE DATABASE $db"; done

# Starts a server on a free port and sets $port to it. (Not in a $(...) subshell: the cleanup
# must know its process.)
start_server() {
  local log="$work/server${#pids[@]}.log"
  "$server" --address 127.0.0.1 --port 0 --creates-per-minute 1000000 --max-games 1000000 "$@" >"$log" 2>&1 &
  pids+=($!)
  until grep -q "listening on" "$log" 2>/dev/null; do sleep 0.1; done
  port=$(sed -n 's/.*listening on \([0-9]*\).*/\1/p' "$log" | head -1)
}

run() {
  local name=$1 ports=$2
  echo "== $name"
  "$load" --port "$ports" --games "$games" --seconds "$seconds"
}

start_server --db "$work/games.db"
run "one process, SQLite" "$port"
start_server --db "postgresql://qel@127.0.0.1:$pgport/one"
run "one process, PostgreSQL" "$port"
start_server --db "postgresql://qel@127.0.0.1:$pgport/two"
first=$port
start_server --db "postgresql://qel@127.0.0.1:$pgport/two"
run "two processes, PostgreSQL" "$first,$port"
