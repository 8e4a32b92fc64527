#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a 1366 x 768 screen with a real window manager
# (openbox), tried as a child and as an adult would:
#  - "zirbel --kiosk" covers the whole screen; Alt+F4, Ctrl+Q, Escape and taps
#    on both links leave it in the room (a key brings up only the adult's
#    question, which the child can give up);
#  - the adult's hold of "Ustawienia" for 3 s opens the settings; the hold of
#    "o programie" the about window, whose "Pomoc" shows the Polish help
#    offline (read back by OCR);
#  - the adult reads the question ("Wpisz liczbę: …") from the screen, types
#    its digits and the program ends;
#  - outside the kiosk mode F11 puts the room on the whole screen and back,
#    a floor exercise is still solved by a real drag, and the window
#    manager's close button ends the program without a question.
#   bash kiosk_mode.sh <path-to-zirbel> <build-dir>
set -euo pipefail
program=$(readlink -f "$1")
source "$(dirname "${BASH_SOURCE[0]}")/lib/xserver.bash"
require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick convert:imagemagick openbox:openbox \
  tesseract:tesseract-ocr
tesseract --list-langs 2>/dev/null | grep -qx pol || die "tesseract has no Polish (package tesseract-ocr-pol)"
[ -x "$program" ] || die "no program at $program"
start_xvfb :160 1366x768x24

openbox_pid=
stop_openbox() {
  if [ -n "$openbox_pid" ]; then kill "$openbox_pid" 2>/dev/null || true; wait "$openbox_pid" 2>/dev/null || true; fi
  openbox_pid=
}
trap 'st=$?; stop_openbox; (exit $st); cleanup' EXIT
openbox >"$t/openbox.log" 2>&1 &
openbox_pid=$!
# The window manager is up once it owns the screen's WM selection.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || die "openbox did not start: $(cat "$t/openbox.log")"

mkdir -p "$t/run/Zasoby"
start_app() {
  (cd "$t/run" && exec env QT_QPA_PLATFORM=xcb "$program" "$@") >"$t/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zirbel' | head -n1) \
    || die "no window named Zirbel appeared; program output: $(cat "$t/app.log")"
  # The first exercise is presented a second after the window shows.
  sleep 2
}
alive() { kill -0 "$app_pid" 2>/dev/null; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
shot() { import -window root "$t/$1.png"; cp "$t/$1.png" "${ZIRBEL_KEEP_SHOTS:-$t}/" 2>/dev/null || true; }
pixel() { convert "$t/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'; }
# The client area's place and size ("X,Y WxH"); xwininfo, since xdotool's
# position counts the frame of a managed window twice. Sets X Y WIDTH HEIGHT.
client() {
  local info
  info=$(xwininfo -id "$1")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
}
geometry() { client "$wid"; echo "${X},${Y} ${WIDTH}x${HEIGHT}"; }

# The room on the whole screen: the window at 0,0 as large as the screen, the
# floor's black rows along the screen's bottom edge from side to side.
expect_whole_screen() {
  local g
  g=$(geometry)
  [ "$g" = "0,0 1366x768" ] || fail "$1: the window is at $g, not on the whole screen"
  shot "$2"
  for x in 0 400 900 1365; do
    c=$(pixel "$2" "$x" 767)
    [ "$c" = 000000 ] || fail "$1: the floor is not at the screen's bottom (pixel $x,767 is #$c)"
  done
}

# Words on the screen with their places: "left top width height word" lines.
words() { tesseract "$t/$1.png" - -l pol tsv 2>/dev/null | awk -F'\t' 'NR > 1 && $12 != "" { print $7, $8, $9, $10, $12 }'; }
# Clicks the middle of the first word on the screenshot that matches.
click_word() {
  local at
  at=$(words "$1" | awk -v w="$2" '$5 ~ w { print $1 + int($3 / 2), $2 + int($4 / 2); exit }')
  [ -n "$at" ] || { fail "no \"$2\" on the screen ($1)"; return 1; }
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
}

# The Polish number words of the adult's question as a number.
number_of() {
  local n=0 w
  for w in $1; do
    case ${w,,} in
      dwadzieścia) n=$((n + 20)) ;; trzydzieści) n=$((n + 30)) ;; czterdzieści) n=$((n + 40)) ;;
      pięćdziesiąt) n=$((n + 50)) ;; sześćdziesiąt) n=$((n + 60)) ;; siedemdziesiąt) n=$((n + 70)) ;;
      osiemdziesiąt) n=$((n + 80)) ;; dziewięćdziesiąt) n=$((n + 90)) ;;
      jeden) n=$((n + 1)) ;; dwa) n=$((n + 2)) ;; trzy) n=$((n + 3)) ;; cztery) n=$((n + 4)) ;;
      pięć) n=$((n + 5)) ;; sześć) n=$((n + 6)) ;; siedem) n=$((n + 7)) ;; osiem) n=$((n + 8)) ;;
      dziewięć) n=$((n + 9)) ;;
    esac
  done
  echo "$n"
}

# --- the kiosk mode, as a child tries to get out ---
start_app --kiosk
expect_whole_screen "kiosk" kiosk
for keys in alt+F4 ctrl+q Escape; do
  xdotool mousemove 700 300 click 1
  xdotool key "$keys"
  q=$(timeout 10 xdotool search --sync --onlyvisible --name '^Dla dorosłych$' | head -n1) \
    || fail "$keys: the adult's question did not come up"
  alive || die "$keys ended the program"
  # The child gives up the question.
  [ -n "$q" ] && xdotool key Escape
  for _ in $(seq 50); do [ -z "$(visible '^Dla dorosłych$')" ] && break; sleep 0.1; done
  [ -z "$(visible '^Dla dorosłych$')" ] || fail "$keys: Escape did not give up the question"
  expect_whole_screen "after $keys" "after-$keys"
done
# Taps on both links: a hint, no window.
for link in "30 15" "215 17"; do
  # shellcheck disable=SC2086
  xdotool mousemove $link click 1
  sleep 0.8
  [ -z "$(visible '^Ustawienia$')" ] && [ -z "$(visible '^[Oo] programie')" ] || fail "a tap at $link opened a window"
  alive || die "a tap at $link ended the program"
done
shot tapped
words tapped | grep -q przytrzymaj || fail "a tap shows no hint for the adult"

# --- the adult's hold ---
xdotool mousemove 30 15 mousedown 1
sleep 1.5
shot holding
# The ring is filling around the finger: green pixels near the link.
green=$(convert "$t/holding.png" -crop 100x60+0+0 -fill white +opaque '#008C00' -fill black -opaque '#008C00' \
  -format '%[fx:int(w*h*(1-mean))]' info:)
[ "$green" -gt 20 ] || fail "no ring fills while the link is held ($green green pixels)"
sleep 2
xdotool mouseup 1
swid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Ustawienia$' | head -n1) \
  || fail "holding \"Ustawienia\" 3 s did not open the settings"
if [ -n "${swid:-}" ]; then
  sleep 0.5
  shot settings
  click_word settings ZAMKNIJ || true
  for _ in $(seq 50); do [ -z "$(visible '^Ustawienia$')" ] && break; sleep 0.1; done
  [ -z "$(visible '^Ustawienia$')" ] || fail "ZAMKNIJ did not close the settings"
fi

xdotool mousemove 215 17 mousedown 1
sleep 3.5
xdotool mouseup 1
awid=$(timeout 10 xdotool search --sync --onlyvisible --name '^[Oo] programie' | head -n1) \
  || fail "holding \"o programie\" 3 s did not open the about window"
if [ -n "${awid:-}" ]; then
  sleep 0.5
  shot about
  words about | grep -q 'GPL-3.0-or-later' || fail "the about window does not name the licence"
  # The red "Pomoc" under the logo, centred at (386, 585) of the window.
  client "$awid"
  xdotool mousemove $((X + 386)) $((Y + 585)) click 1
  hwid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Pomoc$' | head -n1) || fail "no help window"
  sleep 1
  shot help
  text=$(tesseract "$t/help.png" - -l pol 2>/dev/null || true)
  for want in "pomoc dla rodziców i nauczycieli" "Czego uczy program" "dorosłych" "internetu"; do
    grep -qi "$want" <<<"$text" || fail "the help does not read \"$want\""
  done
  [ -n "${hwid:-}" ] && xdotool key Escape
  sleep 0.5
  xdotool key Escape
fi
expect_whole_screen "after the adult's windows" adult

# --- the adult quits: reads the question, types its digits ---
xdotool mousemove 700 300 click 1
xdotool key ctrl+q
q=$(timeout 10 xdotool search --sync --onlyvisible --name '^Dla dorosłych$' | head -n1) || die "no question on Ctrl+Q"
sleep 0.5
shot question
asked=$(tesseract "$t/question.png" - -l pol 2>/dev/null | sed -n 's/.*[Ww]pisz liczbę: *//p' | head -n1)
n=$(number_of "$asked")
echo "asked \"$asked\": $n"
[ "$n" -gt 20 ] || die "the question was not read from the screen: \"$asked\""
xdotool type "$n"
xdotool key Return
for _ in $(seq 100); do alive || break; sleep 0.1; done
alive && fail "the right answer did not end the program"
wait "$app_pid" 2>/dev/null || true
app_pid=

# --- outside the kiosk mode: F11, a floor exercise solved, the close button ---
start_app
g=$(geometry)
[ "$g" != "0,0 1366x768" ] || fail "without --kiosk the program started on the whole screen"
first=$g
xdotool mousemove 700 300 click 1 sleep 0.3 key F11
sleep 1.5
expect_whole_screen "F11" f11
xdotool mousemove 700 300 click 1 sleep 0.3 key F11
sleep 1.5
g=$(geometry)
[ "$g" = "$first" ] || fail "the second F11 left the window at $g, not at $first where it started"
xdotool mousemove 700 300 click 1 sleep 0.3 key F11
sleep 1.5
expect_whole_screen "F11 again" f11-again
# Skip until the floor exercise comes up; the skip key "X" answers to Delete.
tries=0
until [ "$(exercise "$wid")" = 33 ]; do
  tries=$((tries + 1))
  # One draw in 42 is exercise 33: 600 draws all miss it once in about two
  # million runs (150 missed it once in 40).
  [ $tries -le 600 ] || die "the floor exercise never came up"
  xdotool windowfocus --sync "$wid" key Delete
  sleep 1.3
done
# The ball waits in its box (centre at 102, 192 on this screen): up out of
# it, left of the table, down to the floor.
cx=102 cy=192
xdotool mousemove $cx $cy mousedown 1
step() {
  local tx=$1 ty=$2 s=$3
  while [ $cx -ne "$tx" ] || [ $cy -ne "$ty" ]; do
    if [ $cx -lt "$tx" ]; then cx=$((cx + s > tx ? tx : cx + s)); elif [ $cx -gt "$tx" ]; then cx=$((cx - s < tx ? tx : cx - s)); fi
    if [ $cy -lt "$ty" ]; then cy=$((cy + s > ty ? ty : cy + s)); elif [ $cy -gt "$ty" ]; then cy=$((cy - s < ty ? ty : cy - s)); fi
    xdotool mousemove "$cx" "$cy"
    sleep 0.01
  done
}
step 102 110 3
step 250 110 6
step 250 740 3
xdotool mouseup 1
sleep 1.6
shot solved
convert "$t/solved.png" -crop 900x70+400+15 -resize 200% "$t/label.png"
grep -q "podłodze" <<<"$(tesseract "$t/label.png" - -l pol 2>/dev/null)" \
  || fail "the floor exercise was not solved on the whole screen"
# Back to the window; the window manager's close button ends the program
# without a question.
xdotool mousemove 700 300 click 1 sleep 0.3 key F11
sleep 1.5
client "$wid"
shot windowed
# openbox draws the close button at the right end of the title bar, above
# the client area.
xdotool mousemove $((X + WIDTH - 10)) $((Y - 10)) click 1
for _ in $(seq 100); do alive || break; sleep 0.1; done
alive && fail "the close button did not end the program"
[ -z "$(visible '^Dla dorosłych$')" ] || fail "closing outside the kiosk mode asked a question"
app_pid=

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "PASS"
