# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the real-window tests (sourced, not run): failure reporting, a
# scratch folder $t, an Xvfb screen, and clean-up of everything they started.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
die() { echo "FAIL: $*"; exit 1; }

# require_tools tool:package ...
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "${tool%%:*}" >/dev/null || die "${tool%%:*} is missing (package ${tool#*:})"
  done
}

t=$(mktemp -d)
xvfb_pid=
app_pid=
stop_app() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  app_pid=
}
cleanup() {
  local status=$?
  set +e
  stop_xvfb
  rm -rf "$t"
  exit "$status"
}
trap cleanup EXIT

# Ends the program under test and the X server, so that a script can start
# another server (another screen size) afterwards.
stop_xvfb() {
  stop_app
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  xvfb_pid=
}

# open_settings MAIN_X MAIN_Y: a real click on the link "Ustawienia" (at 7,7
# in the main window whose client area starts there); sets swid to the
# settings window, or dies naming what did not appear.
swid=
open_settings() {
  xdotool mousemove $(($1 + 30)) $(($2 + 15)) click 1
  swid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Ustawienia$' | head -n1) \
    || die "${size:+$size: }the settings window did not appear; program output: $(cat "$t/app.log" 2>/dev/null)"
}

# start_xvfb :display WIDTHxHEIGHTxDEPTH
# The display number is a first choice: when another server (a test running
# beside this one, or one this file system cannot see) holds it, the next
# free number is taken.
# shellcheck source=xvfb.bash
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.bash"
start_xvfb() {
  xvfb_start "$1" "$2" "$t/xvfb.log" || die "Xvfb did not start: $(cat "$t/xvfb.log")"
}

# start_room: starts the program in $t/run with an empty "Zasoby" (no
# start-up warning) on the 1366 x 768 screen started before, waits for its
# window and sets WID and the client area's origin OX, OY; dies unless the
# client area is the 1297 x 691 the room's coordinates in the scripts assume.
# The program's output goes to $t/app.log.
WID=
OX=
OY=
start_room() {
  mkdir -p "$t/run/Zasoby"
  (cd "$t/run" && exec env QT_QPA_PLATFORM=xcb "$ZIRBEL") >"$t/app.log" 2>&1 &
  app_pid=$!
  WID=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zirbel' | head -n 1) \
    || die "the main window did not appear; program output: $(cat "$t/app.log")"
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  OX=$X
  OY=$Y
  [ "$WIDTH" = 1297 ] && [ "$HEIGHT" = 691 ] || die "client area ${WIDTH}x$HEIGHT"
}

# exercise [WINDOW]: the number of the exercise on show, from the title of
# the main window (WID unless another is named).
exercise() { xdotool getwindowname "${1:-$WID}" | sed -n 's/.*nr \([0-9]*\)$/\1/p'; }

# statement: what the command's strip at the top of the room says (OCR of a
# screenshot, kept as $t/shot.png).
statement() {
  import -window root "$t/shot.png"
  convert "$t/shot.png" -crop 900x70+$((OX + 400))+$((OY + 15)) -resize 200% "$t/label.png"
  tesseract "$t/label.png" - -l pol 2>/dev/null | tr '\n' ' ' || true
}
