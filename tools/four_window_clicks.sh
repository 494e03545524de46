# Sourced by the four-window demonstrations in tools/: the places a person clicks in a window of
# graphics mode 0 and the clicks that switch games and play a hand. The caller sets out, work,
# left[w] and top[w] (the top-left corner of window w, 1 = the server or the game's creator);
# play_order (the windows in the order play passes, default 4 3 2 1) may be set as well.
start_game=(0 149 177 205)      # y of Briscola, Tressette, Madrasso in the start screen's list
four_players="335 205"          # "Network mode, 4 players"
start_ok="245 389"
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

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.3}"; }
# A click at (x, y) of window w, in pixels from the window's top-left corner.
wclick() { click $((left[$1] + $2)) $((top[$1] + $3)) "${4:-0.3}"; }
shot() { import -window root "$out/$1.png"; echo "screenshot $1"; }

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

# The server's Game > New game: every window returns to its start screen.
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

# Clicks of one round: each window in play order clicks every place of its hand, twice round;
# then all four press Next. A click with nothing there is refused by the table.
play_round() {
    local slots=$1 w x
    for _ in 1 2; do
        for w in ${play_order:-4 3 2 1}; do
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

# One hand from the "Continue" that starts it to the "Continue" after it; continue_crop must
# have photographed the server's Continue before the first hand.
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

# The four games one after the other: Briscola, Double Briscola (ticked in the Options menu),
# Tressette up to 41 with declarations, and Madrasso with the deck not split. Between them the
# server chooses New game and the next game on the start screen.
play_each_game() {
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
}
