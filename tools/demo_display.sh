# Sourced by the window demonstrations in tools/: a work folder and a virtual screen of their
# own, and everything they started ended on exit.
#   demo_begin WIDTHxHEIGHT   sets work, pids and DISPLAY
#   demo_gameserver PROGRAM    starts our Game Server on a loopback port of its own; sets port
# Programs started afterwards are added to pids so that they end with the demonstration.
demo_begin() {
    work=$(mktemp -d /tmp/qel-demo-XXXXXX)
    pids=()
    trap demo_end EXIT
    # Xvfb picks a free display number and writes it to the descriptor.
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 "$1x24" >/dev/null 2>&1 &
    pids+=($!)
    while [ ! -s "$work/display" ]; do sleep 0.1; done
    export DISPLAY=":$(head -n1 "$work/display")"
}

demo_end() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}

demo_gameserver() {
    "$1" --address 127.0.0.1 --port 0 --db "$work/gs.db" >"$work/server.log" 2>&1 &
    pids+=($!)
    until grep -qs 'listening on' "$work/server.log"; do
        kill -0 "${pids[-1]}" 2>/dev/null || { cat "$work/server.log" >&2; exit 1; }
        sleep 0.1
    done
    port=$(grep -o 'listening on [0-9]*' "$work/server.log" | grep -o '[0-9]*$')
}
