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
