#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a real X server, played without a single drag: a
# click on the ball, a click on a wrong place (nothing is accepted), then on
# the right place (the statement comes); then an exercise by the keyboard
# alone, led on with Enter. Screenshots are kept in $TMPDIR for a look.
set -euo pipefail
ZIRBEL=$(readlink -f "$1")
source "$(dirname "${BASH_SOURCE[0]}")/lib/xserver.bash"
require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick convert:imagemagick tesseract:tesseract-ocr
[ -x "$ZIRBEL" ] || die "no program at $ZIRBEL"
start_xvfb :171 1366x768x24
WORK=$t
SHOTS=${TMPDIR:-/tmp}

start_room

# The room on a 1297 x 691 client area: the ball (radius 32) waits with its
# centre at (96, 179); the keys' panel stands at (1169, 391): "X" has its
# centre at (1261, 547). The table top spans x 324..971 from y 414, the shelf
# board x 1033..1248 from y 205, the floor's top row is 687.
click() { xdotool mousemove $((OX + $1)) $((OY + $2)) click 1; }
until_one_of() { # skip until one of the exercises named comes up
  local tries=0 n
  sleep 1.5
  n=$(exercise)
  until [[ " $1 " == *" $n "* ]]; do
    tries=$((tries + 1))
    [ $tries -le 150 ] || die "none of $1 came up"
    click 1261 547
    sleep 1.3
    n=$(exercise)
  done
  echo "$n"
}

# 1. Click, click: on the table (1, 2) or the shelf (26, 27), the wrong place
#    being the floor; on the floor (33), the wrong place being the table.
n=$(until_one_of "1 2 26 27 33")
echo "exercise $n by clicks"
case $n in
  1 | 2) right="648 416"; wrong="250 689"; want="stole|stołu" ;;
  26 | 27) right="1141 207"; wrong="250 689"; want="półce|półki" ;;
  33) right="250 689"; wrong="500 416"; want="podłodze" ;;
esac
click 96 179
sleep 0.3
click $wrong
sleep 3
text=$(statement)
cp "$WORK/shot.png" "$SHOTS/zirbel-wrong-click.png" 2>/dev/null || true
echo "after the wrong place: $text"
echo "$text" | grep -q "leży" && die "a wrong place was accepted"
click $((${wrong% *})) $((${wrong#* } - 40)) # the ball lies there now: click it
sleep 0.3
click $right
sleep 4
text=$(statement)
cp "$WORK/shot.png" "$SHOTS/zirbel-solved-by-clicks.png" 2>/dev/null || true
echo "after the right place: $text"
echo "$text" | grep -q "leży" || die "statement not seen after the clicks"
echo "$text" | grep -Eq "$want" || die "statement of another exercise: $text"

# 2. The keyboard alone: Enter leads on (">>>" shows a second after the
#    reward); the ball is taken with Space, brought up out of its box, across
#    and down with the arrows until it touches the table top (1) or the floor
#    (33).
sleep 1.5
xdotool key --window "$WID" Return
n=$(until_one_of "1 33")
echo "exercise $n by keys"
xdotool key --window "$WID" space Up Up
across=4
[ "$n" = 1 ] && across=17
for _ in $(seq $across); do xdotool key --window "$WID" Right; done
for _ in $(seq 20); do xdotool key --window "$WID" Down; done
sleep 3
text=$(statement)
cp "$WORK/shot.png" "$SHOTS/zirbel-solved-by-keys.png" 2>/dev/null || true
echo "after the keys: $text"
case $n in
  1) echo "$text" | grep -q "stole" || die "statement not seen after the keys" ;;
  33) echo "$text" | grep -q "podłodze" || die "statement not seen after the keys" ;;
esac
echo "placed by clicks and by keys; wrong place refused"
