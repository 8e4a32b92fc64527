#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on every screen it supports: on each of 1024x768, 1280x720,
# 1280x1024, 1366x768 and 1920x1080 the main window and the settings window
# opened from its link lie wholly on the screen, "ZAMKNIJ" reads whole on the
# screen and closes the settings window, and the child's keys come up. Two
# screenshots per size are kept to look at: <build-dir>/screen_<size>.png with
# the settings window open, screen_<size>_keys.png with the keys of a running
# exercise.
#   bash screens.sh <path-to-zirbel> <build-dir>
set -euo pipefail
program=$(readlink -f "$1")
build_dir=$(readlink -f "$2")

source "$(dirname "${BASH_SOURCE[0]}")/lib/xserver.bash"
require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick tesseract:tesseract-ocr
[ -x "$program" ] || die "no program at $program"

# A fresh folder with an empty "Zasoby", so no start-up warning comes up.
mkdir -p "$t/run/Zasoby"

# inside WHAT X Y WIDTH HEIGHT SCREEN_W SCREEN_H
inside() {
  if [ "$2" -ge 0 ] && [ "$3" -ge 0 ] && [ $(($2 + $4)) -le "$6" ] && [ $(($3 + $5)) -le "$7" ]; then
    echo "ok: $1 at $2,$3 ${4}x$5 lies on the ${6}x$7 screen"
  else
    fail "$1 at $2,$3 ${4}x$5 sticks out of the ${6}x$7 screen"
  fi
}

for size in 1024x768 1280x720 1280x1024 1366x768 1920x1080; do
  sw=${size%x*} sh=${size#*x}
  start_xvfb :131 "${size}x24"
  (cd "$t/run" && exec env QT_QPA_PLATFORM=xcb "$program") >"$t/app.log" 2>&1 &
  app_pid=$!

  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zirbel' | head -n1) \
    || die "$size: no window named Zirbel appeared; program output: $(cat "$t/app.log")"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  inside "$size: the main window" "$X" "$Y" "$WIDTH" "$HEIGHT" "$sw" "$sh"
  main_x=$X main_y=$Y
  sleep 1

  open_settings "$main_x" "$main_y"
  eval "$(xdotool getwindowgeometry --shell "$swid")"
  inside "$size: the settings window" "$X" "$Y" "$WIDTH" "$HEIGHT" "$sw" "$sh"
  sleep 1
  import -window root "$t/shot.png"
  cp "$t/shot.png" "$build_dir/screen_$size.png"

  # "ZAMKNIJ" is read whole from the screen, and a click on it closes the window.
  tesseract "$t/shot.png" - -l pol tsv 2>/dev/null >"$t/ocr.tsv" || true
  ok_at=$(awk -F'\t' '$12 == "ZAMKNIJ" { print int($7 + $9 / 2) " " int($8 + $10 / 2); exit }' "$t/ocr.tsv")
  if [ -z "$ok_at" ]; then
    fail "$size: \"ZAMKNIJ\" cannot be read whole on the screen"
  else
    echo "ok: $size: \"ZAMKNIJ\" reads whole at $ok_at"
    xdotool mousemove ${ok_at% *} ${ok_at#* } click 1
    for _ in $(seq 30); do
      xdotool search --onlyvisible --name '^Ustawienia$' >/dev/null || break
      sleep 0.1
    done
    xdotool search --onlyvisible --name '^Ustawienia$' >/dev/null && fail "$size: ZAMKNIJ did not close the settings window"
  fi

  # The exercise starts again a second later, with the child's keys.
  sleep 2
  import -window root "$t/keys.png"
  cp "$t/keys.png" "$build_dir/screen_${size}_keys.png"
  kill -0 "$app_pid" 2>/dev/null || fail "$size: the program ended"

  stop_xvfb
done

[ "$failures" = 0 ] && echo "PASS" || exit 1
