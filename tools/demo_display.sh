# Sourced by the window demonstrations in tools/: a work folder and a virtual screen of their
# own, and everything they started ended on exit.
#   demo_begin WIDTHxHEIGHT   sets work, pids and DISPLAY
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
