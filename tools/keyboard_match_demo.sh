#!/usr/bin/env bash
# A whole Briscola match against the computer played with the keyboard alone, on the real
# window under a virtual screen: key presses go to the window through xdotool, and screenshots
# of the screen are written to the output folder along the way. Then Details > Statistics is
# opened from the keyboard and photographed.
#   tools/keyboard_match_demo.sh BUILD_DIR OUT_DIR
# Needs the packages of scripts/test-packages.txt and scripts/demo-packages.txt. The window
# keeps its settings and statistics in a throwaway home; nothing of the user's is touched.
set -euo pipefail
build=${1:?build folder}
out=${2:?output folder}
app="$build/src/app/qel"
[ -x "$app" ] || { echo "no window program at $app" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)

if [ -z "${QEL_DEMO_INSIDE:-}" ]; then
  export QEL_DEMO_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

home=$(mktemp -d /tmp/qel-keyboard-demo-XXXXXX)
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
stats="$XDG_DATA_HOME/QELPro/statistics.txt"
"$app" > "$home/app.log" 2>&1 &
app_pid=$!
cleanup() { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; rm -rf "$home"; }
trap cleanup EXIT

shot() { import -window root "$out/$1.png"; echo "screenshot $1"; }
key() { xdotool key --clearmodifiers "$@"; sleep "${pause:-0.5}"; }
# The match is over once the file counts one Briscola match against the computer.
match_counted() { [ -f "$stats" ] && grep -Eq '^briscola single 1 ' "$stats"; }

for _ in $(seq 50); do
  window=$(xdotool search --name 'QEL Pro' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
xdotool windowfocus "$window" || true
sleep 2
shot 01-start-screen
key Down; key Up          # the game list: Tressette and back to Briscola
key Tab; shot 02-start-screen-mode-list-focused
key Return                # OK
sleep 2; shot 03-continue

# Space presses Continue or Next, Return the cut's OK; the digits play the cards of the hand.
deadline=$((SECONDS + 1500))
round=0
while ! match_counted; do
  [ $SECONDS -lt $deadline ] || { echo "the match did not end in time" >&2; exit 1; }
  round=$((round + 1))
  key space
  key Return
  for digit in 1 2 3; do key "$digit"; done
  [ $round -eq 2 ] && shot 04-in-play
  [ $((round % 15)) -eq 0 ] && shot "05-round-$round"
done
sleep 2
shot 06-match-result
cp "$stats" "$out/statistics.txt"

# Details (Alt+D), the last entry (Up from the first), Enter: the Statistics window.
key alt+d
key Up
key Return
sleep 2
shot 07-statistics-window
key Escape                # closes the Statistics window
sleep 1
shot 08-after-escape
echo "played $round rounds of keys; statistics:"
cat "$out/statistics.txt"
