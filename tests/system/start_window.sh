#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program started on a 1366 x 768 screen in a folder without
# "Zasoby": its window appears with a 1297 x 691 client area, the warning box
# "Uwaga" comes up, and the floor's black rows lie along the window's bottom.
#   bash start_window.sh <path-to-zirbel> <build-dir>
set -euo pipefail
program=$(readlink -f "$1")
display=:103

source "$(dirname "${BASH_SOURCE[0]}")/lib/xserver.bash"
require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick convert:imagemagick
[ -x "$program" ] || die "no program at $program"
start_xvfb "$display" 1366x768x24

# A fresh folder with no resources in it.
mkdir "$t/run"
(cd "$t/run" && exec env QT_QPA_PLATFORM=xcb "$program") >"$t/app.log" 2>&1 &
app_pid=$!

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zirbel' | head -n1) \
  || die "no window named Zirbel appeared; program output: $(cat "$t/app.log")"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 1297 ] && [ "$HEIGHT" = 691 ] || fail "client size is ${WIDTH}x${HEIGHT}, not 1297x691"
[ "$Y" = 10 ] || fail "the window's top edge is at $Y, not 10"
win_x=$X win_y=$Y
echo "window $wid at $win_x,$win_y size ${WIDTH}x${HEIGHT}"

warning=$(timeout 10 xdotool search --sync --onlyvisible --name '^Uwaga$' | head -n1) \
  || fail "no warning box named Uwaga"
[ -n "$warning" ] && [ "$(xdotool search --onlyvisible --name '^Uwaga$' | wc -l)" = 1 ] \
  || fail "the warning is not shown exactly once"

# Let the window paint, then read the screen.
sleep 1
import -window root "$t/shot.png"
pixel() { convert "$t/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'; }
# The floor: the last four rows of the client area are black right across
# (the warning box stands in the middle, well above them).
for dy in 687 688 689 690; do
  for dx in 0 200 1100 1296; do
    c=$(pixel $((win_x + dx)) $((win_y + dy)))
    [ "$c" = 000000 ] || fail "floor pixel $dx,$dy is #$c, not black"
  done
done
# Just above the floor, away from the table's legs, is the wall.
c=$(pixel $((win_x + 1100)) $((win_y + 686)))
[ "$c" != 000000 ] || fail "row 686 is black too: the floor is too thick"
# The teal table top in the middle of the room: (W - W div 2) div 2 = 324, (H div 5) * 3 = 414.
c=$(pixel $((win_x + 640)) $((win_y + 430)))
[ "${c,,}" = 008080 ] || fail "table top pixel is #$c, not teal"

if [ -n "${ZIRBEL_KEEP_SHOT:-}" ]; then cp "$t/shot.png" "$ZIRBEL_KEEP_SHOT"; fi
kill -0 "$app_pid" 2>/dev/null || fail "the program ended by itself"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "PASS"
