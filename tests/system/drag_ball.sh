#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a 1366 x 768 screen: the ball is dragged with the real
# pointer out of its box into free space left of the table, and a screenshot
# shows it there and no longer in its box.
#   bash drag_ball.sh <path-to-zirbel> <build-dir>
# Client area 1297 x 691, R = 32: the ball (64 x 64) stands in its box at
# (64, 147), centre (96, 179). The drag lifts it by 80 rows (out of the box,
# below the links, which keep the ball a radius away), carries it 156
# columns to the right and 193 rows down: to (220, 260), centre (252, 292),
# between the ball's box (x up to 160) and the table (x from 324), where no
# exercise puts anything.
set -euo pipefail
program=$(readlink -f "$1")
display=:111

source "$(dirname "${BASH_SOURCE[0]}")/lib/xserver.bash"
require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick convert:imagemagick
[ -x "$program" ] || die "no program at $program"
start_xvfb "$display" 1366x768x24

# An empty "Zasoby", so that no warning box comes up.
mkdir -p "$t/run/Zasoby"

# Colour of one screen pixel of the last screenshot as "r,g,b".
pixel() {
  convert "$t/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

# The picture exercises (36, 37) hide the ball; the draw is random, so start
# again when one comes first.
for attempt in 1 2 3 4 5; do
  (cd "$t/run" && exec "$program") >"$t/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zirbel' | head -1) || die "no window"
  # The first exercise is presented a second after the start, and its number
  # comes into the window's title; wait for that, not for a fixed time.
  title=""
  for _ in $(seq 400); do
    title=$(xdotool getwindowname "$wid")
    [[ "$title" =~ nr\ [0-9]+$ ]] && break
    sleep 0.05
  done
  [[ "$title" =~ nr\ [0-9]+$ ]] || die "no exercise presented within 20 s (title: $title)"
  case "$title" in
    *"nr 36" | *"nr 37") stop_app; continue ;;
  esac
  break
done
[ -n "$app_pid" ] || die "only picture exercises came up"
echo "exercise: $title"

eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 1297 ] && [ "$HEIGHT" = 691 ] || die "client area ${WIDTH}x$HEIGHT, expected 1297x691"
ox=$X
oy=$Y

# The ball in its box before the drag.
import -window root "$t/shot.png"
[ "$(pixel $((ox + 96)) $((oy + 179)))" = "0,255,0" ] || die "no ball in its box at the start"

# Press on the ball's centre and move in steps of 4 pixels.
x=$((ox + 96))
y=$((oy + 179))
xdotool mousemove "$x" "$y"
sleep 0.1
xdotool mousedown 1
sleep 0.1
step() { # dx dy count
  for _ in $(seq "$3"); do
    x=$((x + $1))
    y=$((y + $2))
    xdotool mousemove "$x" "$y"
    sleep 0.01
  done
}
step 0 -4 20 # up 80
step 4 0 39  # right 156
step 0 4 48  # down 192
step 0 1 1   # and 1
sleep 0.1
xdotool mouseup 1

# The screen shows the ball at its new place once the program has drawn it.
for _ in $(seq 100); do
  import -window root "$t/shot.png"
  [ "$(pixel $((ox + 252)) $((oy + 292)))" = "0,255,0" ] && break
  sleep 0.1
done
cp "$t/shot.png" "${ZIRBEL_DRAG_SHOT:-/dev/null}" 2>/dev/null || true
failures=0
# Lime at the new centre and 20 pixels around it.
for d in "0 0" "-20 0" "20 0" "0 -20" "0 20"; do
  set -- $d
  c=$(pixel $((ox + 252 + $1)) $((oy + 292 + $2)))
  [ "$c" = "0,255,0" ] || { echo "FAIL: pixel ($((252 + $1)), $((292 + $2))) is $c, not lime"; failures=$((failures + 1)); }
done
# Nothing lime left where the ball stood.
for d in "0 0" "-20 0" "20 0" "0 20"; do
  set -- $d
  c=$(pixel $((ox + 96 + $1)) $((oy + 179 + $2)))
  [ "$c" != "0,255,0" ] || { echo "FAIL: the box still shows the ball at ($((96 + $1)), $((179 + $2)))"; failures=$((failures + 1)); }
done
[ "$failures" = 0 ] || exit 1
echo "PASS: the ball was dragged from its box to (220, 260)"
