#!/usr/bin/env bash
# Four instances of the game under Xvfb play a hand of each game through a local
# qel-gameserver, driven by the mouse (xdotool): the first creates a private four-player game
# from the "Game Server" menu and gives its name, the three others join it with their names and
# the GameID, all press OK, the first approves the lobby ("1 name" ... "4 name"), and the four
# play one hand of Briscola, Double Briscola, Tressette up to 41 with declarations and
# Madrasso, the creator switching games between hands (tools/four_window_clicks.sh). The
# windows' output and the server's log are kept in OUT beside the screenshots.
#
#   tools/gameserver_four_windows.sh BUILD_DIR OUT
#
# Graphics mode 0; the windows stand at x = 20, 620, 1220, 1820, their chat windows below.
set -euo pipefail
build=$(realpath "${1:?usage: tools/gameserver_four_windows.sh BUILD_DIR OUT}")
out=$(realpath -m "${2:?usage: tools/gameserver_four_windows.sh BUILD_DIR OUT}")
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh packages.txt test-packages.txt demo-packages.txt
mkdir -p "$out"
. tools/demo_display.sh
demo_begin 2400x1000
# The windows' output and the server's log stay beside the screenshots.
trap 'cp "$work"/*.log "$out"/ 2>/dev/null || true; demo_end' EXIT
demo_gameserver "$build/server/qel-gameserver"

# Window w (1 = the creator) has its top-left corner at (left[w], top[w]).
left=(0 20 620 1220 1820)
top=(0 40 40 40 40)
# Through the Game Server play passes from each player number to the next.
play_order="1 2 3 4"
. tools/four_window_clicks.sh

# One instance with its own settings, started at x=20 (where its menu has room to open) and
# moved to its place once it has joined.
start_instance() {
    local name=$1
    mkdir -p "$work/$name/QELPro"
    printf '[Settings]\nGameServerAddress=http://127.0.0.1:%s/\nResolution=0\nOn_victory=False\nSound=False\nShuffle=False\n' \
        "$port" >"$work/$name/QELPro/QELPro.ini"
    XDG_CONFIG_HOME="$work/$name" XDG_DATA_HOME="$work/$name" "$build/src/app/qel" >"$work/$name.log" 2>&1 &
    pids+=($!)
    window=""
    until window=$(xdotool search --all --onlyvisible --pid "${pids[-1]}" --name 'QEL Pro' 2>/dev/null | head -n1) &&
        [ -n "$window" ]; do sleep 0.2; done
    sleep 1
    xdotool windowmove "$window" 20 40
    sleep 0.5
}

# "Game" > "Game Server" > the entry at y (create 212, join 232) of the window at x=20.
game_server_entry() {
    click 46 75 0.7
    xdotool mousemove 92 125
    sleep 1
    click 400 "$1" 1.5
}

# Puts the chat windows of instance n below its table.
place_chat() {
    local n=$1 pid=$2
    for w in $(xdotool search --all --onlyvisible --pid "$pid" --name 'QEL Pro'); do
        width=$(xdotool getwindowgeometry "$w" | grep -o 'Geometry: [0-9]*' | grep -o '[0-9]*$')
        [ "$width" -lt 400 ] && xdotool windowmove "$w" $(( (n - 1) * 600 + 20 )) 520
    done
}

start_instance p1
game_server_entry 212  # "Create a private game for me and my friends (4 players)"
xdotool type --delay 60 "Anna"
xdotool key Return
until [ "$(sqlite3 "$work/gs.db" 'SELECT COUNT(*) FROM games' 2>/dev/null || echo 0)" -gt 0 ]; do sleep 0.2; done
game_id=$(sqlite3 "$work/gs.db" 'SELECT id FROM games LIMIT 1')
sleep 2
xdotool windowmove "$window" 20 40
place_chat 1 "${pids[-1]}"
for n in 2 3 4; do
    start_instance "p$n"
    game_server_entry 232  # "Join me the private game of my friend (4 players)"
    xdotool type --delay 60 "Player$n"
    xdotool key Return
    sleep 1
    xdotool type --delay 60 "$game_id"
    xdotool key Return
    sleep 3
    xdotool windowmove "$window" $(( (n - 1) * 600 + 20 )) 40
    sleep 0.5
    place_chat "$n" "${pids[-1]}"
done
shot 01_four_joined

for x in 20 620 1220 1820; do click $((x + 245)) 429 1.5; done  # OK on the start screens
shot 02_lobby
click 362 352 3  # the lobby's OK: approved as it stands
shot 03_approved
continue_crop "$work/continue.png"
play_each_game
echo "game $game_id: $(sqlite3 "$work/gs.db" 'SELECT COUNT(*) FROM messages') messages through the server; screenshots in $out"
