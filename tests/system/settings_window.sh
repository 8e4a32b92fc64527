#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real settings window on a 1366 x 768 screen: a click on "Ustawienia"
# opens it beside the main window at its computed size, a screenshot is taken
# (kept as <build-dir>/settings_window.png to look at), Alt+F4 leaves it
# open, and "ZAMKNIJ" closes it.
#   bash settings_window.sh <path-to-zirbel> <build-dir>
set -euo pipefail
program=$(readlink -f "$1")
build_dir=$(readlink -f "$2")
display=:121

source "$(dirname "${BASH_SOURCE[0]}")/lib/xserver.bash"
require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick
[ -x "$program" ] || die "no program at $program"
start_xvfb "$display" 1366x768x24

# A fresh folder with an empty "Zasoby", so no start-up warning comes up.
mkdir -p "$t/run/Zasoby"
(cd "$t/run" && exec env QT_QPA_PLATFORM=xcb "$program") >"$t/app.log" 2>&1 &
app_pid=$!

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zirbel' | head -n1) \
  || die "no window named Zirbel appeared; program output: $(cat "$t/app.log")"
eval "$(xdotool getwindowgeometry --shell "$wid")"
main_x=$X main_y=$Y
sleep 1

open_settings "$main_x" "$main_y"
eval "$(xdotool getwindowgeometry --shell "$swid")"
echo "settings window $swid at $X,$Y size ${WIDTH}x${HEIGHT}; main window at $main_x,$main_y"
# As tall as the main window's client area; as wide as the list and a third
# of it on each side, wholly on the screen.
[ "$WIDTH" -ge 1101 ] && [ $((X + WIDTH)) -le 1366 ] && [ "$HEIGHT" = 691 ] \
  || fail "settings window is ${WIDTH}x${HEIGHT} at $X, not at least 1101 wide, 691 high and on the screen"
[ "$Y" = $((main_y + 10)) ] || fail "settings window top $Y is not the main window's top + 10"
[ "$X" -gt "$main_x" ] || fail "settings window left $X is not right of the main window's left $main_x"
set_x=$X set_y=$Y

sleep 1
import -window root "$t/shot.png"
cp "$t/shot.png" "$build_dir/settings_window.png"
# The column box over row 1's Include box (328, 40) and the box itself
# (328, 72 + 13) must both be drawn: neither spot is plain window colour.
bg=$(convert "$t/shot.png" -format "%[pixel:p{$((set_x + 1090)),$((set_y + 60))}]" info:)
for spot in "$((set_x + 333)),$((set_y + 47))" "$((set_x + 333)),$((set_y + 84))"; do
  px=$(convert "$t/shot.png" -crop 14x14+${spot/,/+} -format "%k" info:)
  [ "$px" -gt 1 ] || fail "nothing drawn at $spot (background $bg)"
done

# Alt+F4 leaves it open.
xdotool windowfocus --sync "$swid" 2>/dev/null || true
xdotool key --window "$swid" alt+F4
sleep 0.5
xdotool search --onlyvisible --name '^Ustawienia$' >/dev/null || fail "Alt+F4 closed the settings window"

# "ZAMKNIJ": the bottom button right of the list.
xdotool mousemove $((set_x + 890)) $((set_y + 640)) click 1
for _ in $(seq 30); do
  xdotool search --onlyvisible --name '^Ustawienia$' >/dev/null || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Ustawienia$' >/dev/null && fail "ZAMKNIJ did not close the settings window"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"

[ "$failures" = 0 ] && echo "PASS" || exit 1
