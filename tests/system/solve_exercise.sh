#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a real X server: skip until a table, shelf or floor
# exercise with a wide target comes up, drag the ball onto it with real pointer
# events, and check on a screenshot that the statement and the forward key show.
set -euo pipefail
ZIRBEL=$(readlink -f "$1")
source "$(dirname "${BASH_SOURCE[0]}")/lib/xserver.bash"
require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick convert:imagemagick tesseract:tesseract-ocr
[ -x "$ZIRBEL" ] || die "no program at $ZIRBEL"
start_xvfb :151 1366x768x24
WORK=$t

start_room

# The room on a 1297 x 691 client area: the ball (radius 32) waits centred in
# its box with its centre at (96, 179); the skip key's centre is at (1261, 547).
sleep 1.5
n=$(exercise)
tries=0
until [[ " 1 2 26 27 33 " == *" $n "* ]]; do
  tries=$((tries + 1))
  [ $tries -le 60 ] || { echo "no suitable exercise came up"; exit 1; }
  xdotool mousemove $((OX + 1261)) $((OY + 547)) click 1
  sleep 1.3
  n=$(exercise)
done
echo "exercise $n"
case $n in
  1 | 2) TX=648 ;;
  26 | 27) TX=1141 ;;
  33) TX=250 ;;
esac

# Drag: up out of the box, across above the furniture, then down onto the target.
cx=96
cy=179
xdotool mousemove $((OX + cx)) $((OY + cy)) mousedown 1
step() { # target x, target y, step
  local tx=$1 ty=$2 s=$3
  while [ $cx -ne "$tx" ] || [ $cy -ne "$ty" ]; do
    if [ $cx -lt "$tx" ]; then cx=$((cx + s > tx ? tx : cx + s)); elif [ $cx -gt "$tx" ]; then cx=$((cx - s < tx ? tx : cx - s)); fi
    if [ $cy -lt "$ty" ]; then cy=$((cy + s > ty ? ty : cy + s)); elif [ $cy -gt "$ty" ]; then cy=$((cy - s < ty ? ty : cy - s)); fi
    xdotool mousemove $((OX + cx)) $((OY + cy))
    sleep 0.01
  done
}
step 96 100 3
step "$TX" 100 8
step "$TX" 660 3
xdotool mouseup 1
sleep 1.6

import -window root "$WORK/shot.png"
cp "$WORK/shot.png" "${TMPDIR:-/tmp}/zirbel-solved.png" 2>/dev/null || true

# The forward key (">>>", 120 x 56 at 1169, 391) is shown: its face is not the
# window's background.
face=$(convert "$WORK/shot.png" -crop 120x56+$((OX + 1169))+$((OY + 391)) -format '%[fx:standard_deviation]' info:)
bg=$(convert "$WORK/shot.png" -crop 120x56+$((OX + 900))+$((OY + 300)) -format '%[fx:standard_deviation]' info:)
# A plain area gives no deviation at all, which convert prints as "nan".
case $bg in *nan*) bg=0 ;; esac
awk -v f="$face" -v b="$bg" 'BEGIN { exit !(f > b + 0.02) }' || { echo "forward key not seen ($face vs $bg)"; exit 1; }

# The statement is written at the top: OCR of the label's strip.
text=$(statement)
echo "read: $text"
case $n in
  1) want="NA stole" ;;
  2) want="ŚRODKU stołu" ;;
  26) want="NA półce" ;;
  27) want="ŚRODKU półki" ;;
  33) want="NA podłodze" ;;
esac
echo "$text" | grep -q "leży" || { echo "statement not seen"; exit 1; }
echo "$text" | grep -q "${want%% *}" || { echo "statement '$want' not seen"; exit 1; }
echo "solved exercise $n; statement and forward key shown"
