#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a real X server, played with two switches sent as
# keys: switch access is turned on in the settings window ("Przełączniki":
# "dwa"), then Space steps the ball through the room's places, an outline
# showing each, and Enter puts it down there. Put down at places in reading
# order, the ball is refused at every wrong one and the statement comes at
# the table; then a switch leads on. Screenshots are kept in $TMPDIR.
set -euo pipefail
ZIRBEL=$(readlink -f "$1")
source "$(dirname "${BASH_SOURCE[0]}")/lib/xserver.bash"
require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick convert:imagemagick tesseract:tesseract-ocr
[ -x "$ZIRBEL" ] || die "no program at $ZIRBEL"
start_xvfb :175 1366x768x24
WORK=$t
SHOTS=${TMPDIR:-/tmp}

start_room

key() { xdotool key --window "$WID" "$@"; }

# 1. The settings window: the switch choice below the picture, its second
#    entry down ("dwa"), then ZAMKNIJ.
open_settings "$OX" "$OY"
eval "$(xdotool getwindowgeometry --shell "$swid")"
SX=$X
SY=$Y
import -window root "$WORK/settings.png"
cp "$WORK/settings.png" "$SHOTS/zirbel-switch-settings.png" 2>/dev/null || true
# The combo box, from the window's layout on this screen.
xdotool mousemove $((SX + 760)) $((SY + 526)) click 1
sleep 0.5
xdotool key Down Down Return
sleep 0.5
import -window root "$WORK/settings2.png"
cp "$WORK/settings2.png" "$SHOTS/zirbel-switch-settings-chosen.png" 2>/dev/null || true
xdotool mousemove $((SX + 890)) $((SY + 640)) click 1
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Ustawienia$' >/dev/null || break
  sleep 0.2
done
xdotool search --onlyvisible --name '^Ustawienia$' >/dev/null && die "ZAMKNIJ did not close the settings window"

# 2. Skip (Delete) until exercise 1 ("Połóż NA stole.") comes up.
sleep 1.5
tries=0
until [ "$(exercise)" = 1 ]; do
  tries=$((tries + 1))
  # One draw in 42 is exercise 1: 600 draws all miss it once in about two
  # million runs.
  [ $tries -le 600 ] || die "exercise 1 never came up"
  key Delete
  sleep 1.3
done
sleep 0.5

# 3. Space shows a place, Enter puts the ball down there; in reading order
#    the shelf comes before the table, so the first put-downs are refused.
wrong=0
solved=
for place in $(seq 30); do
  key space
  sleep 0.4
  if [ "$place" = 1 ]; then # the outline of the first place, for a look
    import -window root "$WORK/scan.png"
    cp "$WORK/scan.png" "$SHOTS/zirbel-switch-scan.png" 2>/dev/null || true
  fi
  key Return
  sleep 2.5
  text=$(statement)
  echo "place $place: $text"
  if echo "$text" | grep -q "leży"; then
    solved=$place
    break
  fi
  echo "$text" | grep -q "Połóż" || die "neither the command nor a statement after place $place: $text"
  wrong=$((wrong + 1))
done
cp "$WORK/shot.png" "$SHOTS/zirbel-solved-by-switches.png" 2>/dev/null || true
[ -n "$solved" ] || die "the switches never solved exercise 1"
echo "$text" | grep -q "stole" || die "statement of another exercise: $text"
[ "$wrong" -ge 1 ] || die "no wrong place was tried before the table"

# 4. A switch leads on once ">>>" shows.
sleep 2
key space
sleep 2
text=$(statement)
echo "$text" | grep -q "leży" && die "the switch did not lead on: $text"
echo "solved by switches at place $solved after $wrong wrong places refused"
