#!/bin/sh
# qel-sim's network seat as a user meets it, with real processes on loopback: a wrong --connect
# shows the usage naming --game, a port already taken is told in words, and a server whose
# client leaves before the matches are over stops at once with a message and a non-zero status
# instead of waiting out its give-up time.
# usage: check_network_seat.sh QEL_SIM
sim=$1
[ -x "$sim" ] || { echo "usage: $0 QEL_SIM" >&2; exit 2; }
tmp=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; for f in "$tmp"/*; do echo "--- $f" >&2; cat "$f" >&2; done; exit 1; }

timeout 30 "$sim" --connect nowhere >/dev/null 2>"$tmp/usage"
rc=$?
[ "$rc" -eq 2 ] || fail "a bad --connect exits with $rc, not 2"
grep -q -- '--connect HOST:PORT --game' "$tmp/usage" || fail "the usage does not name --game for --connect"

timeout 120 "$sim" --listen 0 --game briscola --matches 2 --seed 3 >"$tmp/server.out" 2>"$tmp/server.err" &
server=$!
port=
for _ in $(seq 300); do
  port=$(sed -n 's/^qel-sim: listening on port \([0-9]*\)$/\1/p' "$tmp/server.err")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the server never said its port"

timeout 60 "$sim" --listen "$port" --game briscola >/dev/null 2>"$tmp/busy"
rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || fail "a second server on a taken port exits with $rc"
grep -q "cannot listen on 127.0.0.1:$port" "$tmp/busy" || fail "no error text for a port in use"

timeout 60 "$sim" --connect "127.0.0.1:$port" --game briscola --matches 1 --seed 4 >"$tmp/client.out" 2>"$tmp/client.err" ||
  fail "the client's one match did not end normally"
wait "$server"
rc=$?
server=
[ "$rc" -ne 124 ] || fail "the server waited on after its client had gone"
[ "$rc" -eq 1 ] || fail "the server left alone exits with $rc, not 1"
grep -q "the other player left after 1 of 2 matches" "$tmp/server.err" || fail "the server does not say the other player left"
echo "usage, port in use and a client leaving early: as expected"
