#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The adult's results window in the real program, on the smallest and the
# largest screen it supports (1024 x 768 and 1920 x 1080): the child skips two
# exercises with the real "X" key, the adult opens "Ustawienia", then
# "Wyniki" (a screenshot of it is kept as <build-dir>/results_window_<size>.png),
# saves the list with "Zapisz wyniki" through the real save dialog, which opens
# in the Documents folder, and Python's csv module reads the file back (UTF-8
# with a byte-order mark, ";" between fields): the header, one row per
# exercise shown, newest first, with the child's name, Polish letters intact.
#   bash results_window.sh <path-to-zirbel> <build-dir>
set -euo pipefail
program=$(readlink -f "$1")
build_dir=$(readlink -f "$2")

source "$(dirname "${BASH_SOURCE[0]}")/lib/xserver.bash"
require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick tesseract:tesseract-ocr python3:python3
[ -x "$program" ] || die "no program at $program"

# The settings window's "Wyniki" button stands in the corner above the
# exercise list's captions on every screen.

# Where a word stands in a screenshot, by OCR: prints "x y" of its centre.
find_word() { # png word
  tesseract "$1" - -l pol tsv 2>/dev/null \
    | awk -F'\t' -v w="$2" '$12 == w { print int($7 + $9 / 2), int($8 + $10 / 2); exit }'
}

for size in 1024x768 1920x1080; do
  echo "--- screen $size"
  start_xvfb :131 "${size}x24"
  home="$t/home-$size"
  mkdir -p "$t/run-$size/Zasoby" "$home/Documents"
  (cd "$t/run-$size" && exec env HOME="$home" QT_QPA_PLATFORM=xcb "$program") >"$t/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zirbel' | head -n1) \
    || die "no window named Zirbel; program output: $(cat "$t/app.log")"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  ox=$X oy=$Y

  # The child skips two exercises; the numbers come from the window caption.
  exercise() { xdotool getwindowname "$wid" | sed -n 's/.*nr \([0-9]*\)$/\1/p'; }
  shown=()
  sleep 1.6
  for _ in 1 2; do
    shown+=("$(exercise)")
    # The skip key "X" answers to Delete, sent to the window with the focus.
    xdotool windowfocus --sync "$wid" key Delete
    sleep 1.5
  done
  shown+=("$(exercise)")
  echo "exercises shown: ${shown[*]}"
  [ "${#shown[@]}" = 3 ] && [ -n "${shown[2]}" ] || fail "exercise numbers not read"

  # The adult: "Ustawienia", then "Wyniki" above the list.
  open_settings "$ox" "$oy"
  eval "$(xdotool getwindowgeometry --shell "$swid")"
  sleep 1
  import -window root "$t/shot.png"
  cp "$t/shot.png" "$build_dir/settings_with_results_button_$size.png"
  convert "$t/shot.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -resize 200% "$t/settings2.png"
  read -r bx by < <(find_word "$t/settings2.png" Wyniki) || true
  if [ -z "${bx:-}" ]; then
    # Read as dark on light, the word reads where it did not.
    convert "$t/settings2.png" -colorspace Gray -threshold 60% "$t/settings3.png"
    read -r bx by < <(find_word "$t/settings3.png" Wyniki) || true
  fi
  if [ -z "${bx:-}" ]; then
    # Or enlarged once more.
    convert "$t/shot.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -resize 300% "$t/settings4.png"
    read -r bx by < <(find_word "$t/settings4.png" Wyniki) || true
    [ -z "${bx:-}" ] || { bx=$((bx * 2 / 3)) by=$((by * 2 / 3)); }
  fi
  [ -n "${bx:-}" ] || die "\"Wyniki\" not found in the settings window at $size"
  xdotool mousemove $((X + bx / 2)) $((Y + by / 2)) click 1
  rwid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Wyniki$' | head -n1) \
    || die "the results window did not appear"
  eval "$(xdotool getwindowgeometry --shell "$rwid")"
  rx=$X ry=$Y rw=$WIDTH rh=$HEIGHT
  echo "results window at $rx,$ry size ${rw}x$rh"
  sw=${size%x*} sh=${size#*x}
  [ $((rx + rw)) -le "$sw" ] && [ $((ry + rh)) -le "$sh" ] && [ "$rx" -ge 0 ] && [ "$ry" -ge 0 ] \
    || fail "results window not wholly on the $size screen"
  sleep 1
  import -window root "$t/shot.png"
  convert "$t/shot.png" -crop "${rw}x${rh}+${rx}+${ry}" +repage "$t/results.png"
  cp "$t/results.png" "$build_dir/results_window_$size.png"
  convert "$t/results.png" -resize 200% "$t/results2.png"
  text=$(tesseract "$t/results2.png" - -l pol 2>/dev/null || true)
  echo "$text" | grep -q "Pokazane ćwiczenia: 3" || fail "summary line not read: $(echo "$text" | head -3)"
  echo "$text" | grep -q "pominięte" || fail "no skipped exercise read in the list"

  # "Zapisz wyniki", found by its caption; the save dialog opens on the
  # suggested file in Documents, and Return takes it.
  read -r zx zy < <(find_word "$t/results.png" Zapisz) || true
  [ -n "${zx:-}" ] || die "button Zapisz wyniki not found"
  xdotool mousemove $((rx + zx)) $((ry + zy)) click 1
  dwid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zapisz wyniki$' | head -n1) \
    || die "the save dialog did not appear"
  sleep 1
  xdotool key Return
  for _ in $(seq 50); do
    compgen -G "$home/Documents/wyniki-*.csv" >/dev/null && break
    sleep 0.1
  done
  csv=$(compgen -G "$home/Documents/wyniki-*.csv" | head -n1) || true
  [ -n "$csv" ] || die "no file saved in Documents"
  echo "saved $(basename "$csv")"

  python3 - "$csv" "${shown[@]}" <<'PY' || fail "the saved file is not what the window listed"
import csv, re, sys
path, shown = sys.argv[1], sys.argv[2:]
raw = open(path, "rb").read()
assert raw.startswith(b"\xef\xbb\xbf"), "no byte order mark"
text = raw[3:].decode("utf-8")  # strict: a broken Polish letter fails here
rows = list(csv.reader(text.splitlines(keepends=True), delimiter=";"))
header = ["Dziecko", "Nr", "Polecenie", "Pokazane o", "Zakończenie", "Podpowiedź", "Czas do rozwiązania [s]",
          "Przeciągnięcia"]
assert rows[0] == header, rows[0]
body = rows[1:]
assert [r[1] for r in body] == list(reversed(shown)), ([r[1] for r in body], shown)
assert [r[4] for r in body] == ["w toku", "pominięte (X)", "pominięte (X)"], [r[4] for r in body]
for r in body:
    assert len(r) == len(header), r
    assert r[0] == "Dziecko", r
    assert r[2].split(" ")[0] in ("Połóż", "Włóż", "Powieś") and r[2].endswith("."), r[2]
    assert re.fullmatch(r"\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}", r[3]), r[3]
    assert r[5] == "" and r[6] == "" and r[7] == "0", r
print("csv rows:", body)
PY
  stop_xvfb
done

[ "$failures" = 0 ] && echo "PASS" || exit 1
