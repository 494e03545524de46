#!/usr/bin/env bash
# Four instances of the game on one virtual screen play over direct connections, driven by the
# mouse alone (xdotool clicks on the real windows, as people would): all four choose "Network
# mode, 4 players", the first becomes the server, the other three connect to it, the server
# approves the lobby, and the four play one hand of each game: Briscola, Briscola with "Double
# Briscola" ticked (four players always hold three cards), Tressette up to 41 with
# declarations, and Madrasso with the deck not split (a seat holding a marriage is offered the
# trump). Between the games the server clicks Game > New game and picks the next game on the
# start screen and in the Options menu. A client chats in the lobby. Screenshots go to OUT.
#
#   tools/four_windows_demo.sh BUILD_DIR OUT
#
# The clicks are places of graphics mode 0 (the smallest) with the windows moved to the four
# corners of a 2400 x 2000 screen. The players do not look at their cards: each clicks, in
# turn, every place of its hand, then "Next", "Continue" and the cut's OK; a click with nothing
# there is refused by the table. A hand is over when the server's table shows "Continue" again.
# Needs the packages of scripts/test-packages.txt and scripts/demo-packages.txt; every
# instance keeps its settings in a throwaway folder.
set -euo pipefail
build=$(realpath "${1:?usage: tools/four_windows_demo.sh BUILD_DIR OUT}")
out=$(realpath -m "${2:?usage: tools/four_windows_demo.sh BUILD_DIR OUT}")
app="$build/src/app/qel"
[ -x "$app" ] || { echo "no window program at $app" >&2; exit 1; }
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh packages.txt test-packages.txt demo-packages.txt
mkdir -p "$out"
. tools/demo_display.sh
demo_begin 2400x2000

# Window w (1 = the server) has its top-left corner at (left[w], top[w]).
left=(0 20 1200 20 1200)
top=(0 40 40 1040 1040)
names=(- Ana Eva Ivo Luka)
instance=(0 0 0 0 0)

typed() { xdotool key --clearmodifiers ctrl+a; xdotool type --delay 40 "$1"; sleep 0.2; }

start_instance() {
    local w=$1
    mkdir -p "$work/w$w/QELPro"
    printf '[Settings]\nResolution=0\nOn_victory=False\n' >"$work/w$w/QELPro/QELPro.ini"
    XDG_CONFIG_HOME="$work/w$w" HOME="$work/w$w" "$app" >"$work/w$w.log" 2>&1 &
    pids+=($!)
    instance[$w]=$!
    local window=""
    until window=$(xdotool search --all --onlyvisible --pid "${instance[$w]}" --name 'QEL Pro' 2>/dev/null | head -n1) &&
        [ -n "$window" ]; do sleep 0.2; done
    sleep 1
    xdotool windowmove "$window" "${left[$w]}" "${top[$w]}"
    sleep 0.5
}

. tools/four_window_clicks.sh
panel_name="285 220"
panel_server="56 246"           # "This computer is the server"
panel_server_ok="246 360"
panel_address="276 295"
panel_port="276 321"
panel_client_ok="246 360"
lobby_ok="343 312"

# A line typed into the chat window beside window w and sent.
chat() {
    local w=$1 text=$2
    wclick "$w" 575 317
    typed "$text"
    wclick "$w" 575 367 1
}

for w in 1 2 3 4; do start_instance "$w"; done
shot 00_started
start_screens 1

wclick 1 $panel_name
typed "${names[1]}"
wclick 1 $panel_server 0.5
wclick 1 $panel_server_ok 2
port=""
until [ -n "$port" ]; do
    port=$(ss -ltnpH | grep "pid=${instance[1]}," | head -n1 | awk '{print $4}' | grep -o '[0-9]*$' || true)
    sleep 0.2
done
shot 01_server_listening
for w in 2 3 4; do
    wclick "$w" $panel_name
    typed "${names[$w]}"
    wclick "$w" $panel_address
    typed 127.0.0.1
    wclick "$w" $panel_port
    typed "$port"
    wclick "$w" $panel_client_ok 1.5
done
sleep 3
chat 3 "Ivo here, ready"
shot 02_lobby_full
wclick 1 $lobby_ok 3
shot 03_approved
continue_crop "$work/continue.png"

play_each_game
echo "screenshots in $out"
