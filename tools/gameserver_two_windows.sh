#!/usr/bin/env bash
# Two instances of the game under Xvfb play a whole Briscola match through a local
# qel-gameserver, driven by the mouse (xdotool) as a person would: the first creates a private
# game from the "Game Server" menu, the second joins it with the GameID typed into the prompt,
# both chat (a "č" included), press OK and Continue, cut, play their cards and gather the tricks
# until "Game over". Screenshots go to OUT.
#
#   tools/gameserver_two_windows.sh BUILD_DIR OUT [MINUTES]
#
# The clicks are places of graphics mode 0 (the smallest) with the windows moved to (20,40)
# and (1200,40). The player does not look: it clicks, in turn, every place a person would
# click (its three hand cards, the trick, Continue, the cut's OK); a click with nothing there
# is refused by the table. The match ends when no message reaches the server for a minute.
set -euo pipefail
build=$(realpath "${1:?usage: tools/gameserver_two_windows.sh BUILD_DIR OUT [MINUTES]}")
out=$(realpath -m "${2:?usage: tools/gameserver_two_windows.sh BUILD_DIR OUT [MINUTES]}")
minutes=${3:-30}
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh packages.txt test-packages.txt demo-packages.txt
mkdir -p "$out"
. tools/demo_display.sh
demo_begin 2400x1000

demo_gameserver "$build/server/qel-gameserver"

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.3}"; }
shot() { import -window root "$out/$1.png"; }
messages() { sqlite3 "$work/gs.db" 'SELECT COUNT(*) FROM messages'; }

# One instance with its own settings: the Game Server's address and graphics mode 0; it is
# moved to x, and its chat window beside it.
start_instance() {
    local name=$1 x=$2
    mkdir -p "$work/$name/QELPro"
    printf '[Settings]\nGameServerAddress=http://127.0.0.1:%s/\nResolution=0\nOn_victory=False\n' "$port" \
        >"$work/$name/QELPro/QELPro.ini"
    XDG_CONFIG_HOME="$work/$name" "$build/src/app/qel" >"$work/$name.log" 2>&1 &
    pids+=($!)
    local window=""
    until window=$(xdotool search --all --onlyvisible --pid "${pids[-1]}" --name 'QEL Pro' 2>/dev/null | head -n1) &&
        [ -n "$window" ]; do sleep 0.2; done
    sleep 1
    xdotool windowmove "$window" "$x" 40
    sleep 0.5
}

# The "Game Server" menu of the window at x: entry at its place in the submenu.
game_server_entry() {
    local x=$1 entryY=$2 entryX=$3
    click $((x + 26)) 73 0.7
    xdotool mousemove $((x + 72)) 118
    sleep 0.8
    click $((x + entryX)) $((40 + entryY)) 2
}

chat() {
    local x=$1 text=$2
    click $((x + 80)) 360
    xdotool type --delay 50 "$text"
    click $((x + 81)) 412 2
}

start_instance first 20
game_server_entry 20 100 408  # "Create a private game for me and my friend (2 players)"
for chat_window in $(xdotool search --onlyvisible --name 'QEL Pro'); do
    geometry=$(xdotool getwindowgeometry "$chat_window" | grep -o 'Geometry: [0-9]*' | grep -o '[0-9]*$')
    [ "$geometry" -lt 300 ] && xdotool windowmove "$chat_window" 520 40
done
until [ "$(sqlite3 "$work/gs.db" 'SELECT COUNT(*) FROM games' 2>/dev/null || echo 0)" -gt 0 ]; do sleep 0.2; done
game_id=$(sqlite3 "$work/gs.db" 'SELECT id FROM games LIMIT 1')
shot 01_created

start_instance second 1200
game_server_entry 1200 122 388  # "Join me the private game of my friend (2 players)"
shot 02_gameid_prompt
xdotool type --delay 80 "$game_id"
xdotool key Return
sleep 4
shot 03_joined

chat 520 "Hello, ready? č"
chat 1695 "Ready, good luck"
sleep 2
shot 04_chat

click 265 429 1   # OK on the start screens (Briscola, two players through the Game Server)
click 1445 429 3
places="77,378 128,378 186,378 89,245 244,246 244,268"
deadline=$(( $(date +%s) + minutes * 60 ))
last=$(messages)
quiet_since=$(date +%s)
round=0
while [ "$(date +%s)" -lt "$deadline" ]; do
    for x in 20 1200; do
        for p in $places; do click $((x + ${p%,*})) $((40 + ${p#*,})) 0.25; done
    done
    round=$((round + 1))
    [ $((round % 40)) -eq 0 ] && shot "05_play_$(printf %04d $round)"
    now=$(messages)
    if [ "$now" != "$last" ]; then
        last=$now
        quiet_since=$(date +%s)
    elif [ $(( $(date +%s) - quiet_since )) -gt 60 ]; then
        break
    fi
done
shot 06_game_over
chat 520 "Good game, thanks"
sleep 3
shot 07_after_match
echo "game $game_id: $(messages) messages through the server; screenshots in $out"
