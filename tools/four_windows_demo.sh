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

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.3}"; }
# A click at (x, y) of window w, in pixels from the window's top-left corner.
wclick() { click $((left[$1] + $2)) $((top[$1] + $3)) "${4:-0.3}"; }
shot() { import -window root "$out/$1.png"; echo "screenshot $1"; }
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

# --- Places in a window (graphics mode 0) -----------------------------------------------------
start_game=(0 149 177 205)      # y of Briscola, Tressette, Madrasso in the start screen's list
four_players="335 205"          # "Network mode, 4 players"
start_ok="245 389"
panel_name="285 220"
panel_server="56 246"           # "This computer is the server"
panel_server_ok="246 360"
panel_address="276 295"
panel_port="276 321"
panel_client_ok="246 360"
lobby_ok="343 312"
continue_button="244 244"
cut_split="140 182"             # "split the deck in 2 parts"
cut_whole="140 206"             # "don't split the deck"
cut_ok="244 268"
trump_rows="209 229 249 269"    # the Madrasso trump dialog's four suits, at x 245
trump_ok="245 297"
next_button="442 361"
hand_y=380
briscola_slots="80 130 190"
ten_card_slots="20 55 90 125 160 195 230 265 300 335"

# The server's "Continue": a crop of it while it shows, to tell when a hand is over.
continue_crop() { import -window root -crop "96x28+$((left[1] + 197))+$((top[1] + 232))" "$1"; }
continue_shown() {
    continue_crop "$work/now.png"
    local diff
    diff=$(compare -metric AE -fuzz 10% "$work/continue.png" "$work/now.png" null: 2>&1 || true)
    [ "${diff%% *}" -lt 100 ] 2>/dev/null
}

# The server's menus: Options (82, 33), then the mouse over each submenu entry to the last
# entry, which is photographed and clicked.
options_entry() {
    local tag=$1 step
    shift
    wclick 1 82 33 0.8
    for step in "$@"; do
        xdotool mousemove $((left[1] + ${step% *})) $((top[1] + ${step#* }))
        sleep 0.8
    done
    shot "${tag}_0_menu"
    xdotool click 1
    sleep 1
}

# A line typed into the chat window beside window w and sent.
chat() {
    local w=$1 text=$2
    wclick "$w" 575 317
    typed "$text"
    wclick "$w" 575 367 1
}

new_game() {
    wclick 1 26 33 0.8
    wclick 1 70 55 2
}

# Every window presses OK on its start screen with game g (1..3) and four players chosen.
start_screens() {
    local g=$1 w
    for w in 1 2 3 4; do
        wclick "$w" 130 "${start_game[$g]}"
        wclick "$w" $four_players
    done
    for w in 1 2 3 4; do wclick "$w" $start_ok 1; done
}

# Clicks of one round: each window in play order (the lobby lists the last client to join
# first and the server last, and play passes from each seat to the next) clicks every place of
# its hand, twice round; then all four press Next, and the cut's places and Continue.
play_round() {
    local slots=$1 w x
    for _ in 1 2; do
        for w in 4 3 2 1; do
            for x in $slots; do wclick "$w" "$x" "$hand_y" 0.08; done
            sleep 0.7
        done
    done
    for w in 1 2 3 4; do wclick "$w" $next_button 0.12; done
    sleep 1.2
}

# The cutter's dialog: the kind of cut (a place of the dialog), then OK.
cut_if_asked() {
    local kind=$1 w
    for w in 1 2 3 4; do
        wclick "$w" $kind 0.2
        wclick "$w" $cut_ok 0.2
    done
}

# Madrasso with the deck not split: a seat holding a marriage is offered the trump at its
# first turn; it clicks the suits from the top (only those of its marriages can be chosen)
# and OK.
answer_trump_dialog() {
    local w y
    for w in 1 2 3 4; do
        for y in $trump_rows; do wclick "$w" 245 "$y" 0.1; done
        wclick "$w" $trump_ok 0.3
    done
}

# One hand from the "Continue" that starts it to the "Continue" after it.
play_hand() {
    local tag=$1 slots=$2 cut=$3 round=0 w
    for w in 1 2 3 4; do wclick "$w" $continue_button 0.5; done
    sleep 3
    shot "${tag}_1_cut"
    cut_if_asked "$cut"
    sleep 6
    shot "${tag}_2_dealt"
    while ! continue_shown; do
        round=$((round + 1))
        [ "$round" -le 40 ] || { echo "the $tag hand did not end" >&2; shot "${tag}_stuck"; exit 1; }
        [ "$tag" = madrasso ] && [ "$round" -le 4 ] && answer_trump_dialog
        play_round "$slots"
        [ "$round" -eq 2 ] && shot "${tag}_3_in_play"
    done
    shot "${tag}_4_hand_over"
    echo "$tag: a hand in $round rounds of clicks"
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

play_hand briscola "$briscola_slots" "$cut_split"

new_game
options_entry double_briscola "130 55" "560 55" "745 77"  # Briscola * > Type of game > Double Briscola *
start_screens 1
play_hand double_briscola "$briscola_slots" "$cut_split"

new_game
options_entry tressette41 "130 77" "560 100"  # Tressette * > Tressette - up to 41 (declarations) *
start_screens 2
play_hand tressette41 "$ten_card_slots" "$cut_split"

new_game
start_screens 3
play_hand madrasso "$ten_card_slots" "$cut_whole"
echo "screenshots in $out"
