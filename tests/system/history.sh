#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The children's history in the real program, under a real X server, with the
# program's clock set to the days the test plays on (ZIRBEL_CLOCK):
#  1. the one child skips three exercises with the real "X" key and the program
#     is killed (SIGKILL) with the fourth on screen: the sqlite3 tool finds the
#     three, in order, and the file whole;
#  2. the adult adds the child "Ola" in "Dzieci" and gives the first child a
#     black ball ("ZAMKNIJ");
#  3. two days later the first screen asks who plays: Ola plays with the green
#     ball, the first child with the black one;
#  4. the history tab and its chart (screenshots kept as
#     <build-dir>/history_<size>.png, at 1024 x 768 and 1920 x 1080), and
#     "Zapisz historię" read back by Python's csv module: byte-order mark,
#     ";" between fields, ISO dates, the child's name;
#  5. a damaged, a locked, a read-only and a full history file (the last two
#     on a tmpfs of our own, which needs root: left out without it): one
#     warning in Polish, play goes on, the file is left exactly as it was.
#   bash history.sh <path-to-zirbel> <build-dir>
set -euo pipefail
program=$(readlink -f "$1")
build_dir=$(readlink -f "$2")

source "$(dirname "${BASH_SOURCE[0]}")/lib/xserver.bash"
require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick tesseract:tesseract-ocr python3:python3 sqlite3:sqlite3
[ -x "$program" ] || die "no program at $program"

# The skip key's centre in the main window's client area, per screen.

home="$t/home"
mkdir -p "$home/Documents"
mounts=()
cleanup_mounts() { for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null || true; done; }
holder_pid=
on_exit() {
  local status=$?
  cleanup_mounts
  [ -z "$holder_pid" ] || kill "$holder_pid" 2>/dev/null || true
  (exit "$status")
  cleanup
}
trap on_exit EXIT

# Where a word stands in a screenshot, by OCR: prints "x y" of its centre.
find_word() { # png word
  tesseract "$1" - -l pol tsv 2>/dev/null \
    | awk -F'\t' -v w="$2" '$12 == w { print int($7 + $9 / 2), int($8 + $10 / 2); exit }'
}
# Screenshot of one window: shot_of WID PNG; sets wx wy (its place).
shot_of() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  wx=$X wy=$Y
  import -window root "$t/root.png"
  convert "$t/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
}
# click_word WID WORD: clicks the word where OCR finds it in the window.
click_word() {
  local png="$t/word.png" x y
  shot_of "$1" "$png"
  convert "$png" -resize 200% "$t/word2.png"
  read -r x y < <(find_word "$t/word2.png" "$2") || true
  if [ -z "${x:-}" ]; then
    # Light letters on a strong colour (the children's buttons) read better
    # turned dark on light.
    convert "$t/word2.png" -colorspace Gray -negate -threshold 60% "$t/word3.png"
    read -r x y < <(find_word "$t/word3.png" "$2") || true
  fi
  if [ -z "${x:-}" ]; then
    # Small dark words on light buttons read better enlarged once more.
    convert "$png" -resize 300% "$t/word4.png"
    read -r x y < <(find_word "$t/word4.png" "$2") || true
    [ -z "${x:-}" ] || { x=$((x * 2 / 3)) y=$((y * 2 / 3)); }
  fi
  [ -n "${x:-}" ] || die "\"$2\" not found on screen: $(tesseract "$t/word2.png" - -l pol 2>/dev/null | tr '\n' ' ')"
  xdotool mousemove $((wx + x / 2)) $((wy + y / 2)) click 1
}
wait_window() { # name-regex -> prints the window id
  timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n1 \
    || die "no window \"$1\"; program output: $(cat "$t/app.log")"
}
# start RUN-FOLDER CLOCK: the program in that folder with its clock at CLOCK.
start() {
  (cd "$1" && exec env HOME="$home" ZIRBEL_CLOCK="$2" QT_QPA_PLATFORM=xcb "$program") >"$t/app.log" 2>&1 &
  app_pid=$!
}
kill9() {
  kill -9 "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
}
main_window() {
  wid=$(wait_window '^Zirbel($| {2,})')
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  ox=$X oy=$Y ow=$WIDTH oh=$HEIGHT
  # The first exercise comes a second after the window.
  for _ in $(seq 50); do [ -n "$(exercise "$wid")" ] && break; sleep 0.1; done
}
skip() { # skips the exercise on screen; its number goes into $skipped
  local before
  before=$(exercise "$wid")
  skipped+=("$before")
  # The "X" key answers to Delete; the keys go to the window with the focus.
  xdotool windowfocus --sync "$wid" key Delete
  sleep 1.6
  [ -n "$(exercise "$wid")" ] || fail "no exercise after skipping $before"
}
# Skips the hung items' exercises (36 and on show a picture or a bulb, not
# the ball) until a ball's exercise is on screen; how many it skipped goes
# into $extra.
to_ball() {
  extra=0
  while [ "$(exercise "$wid")" -ge 36 ]; do
    skip
    extra=$((extra + 1))
  done
}
# Pixels of the green ball's colour in the main window.
lime_pixels() {
  shot_of "$wid" "$t/main.png"
  convert "$t/main.png" -fill black +opaque "#00FF00" -fill white -opaque "#00FF00" \
    -format "%[fx:round(mean*w*h)]" info:
}
# child_spot NAME, before the program starts (it holds the file while it
# runs): the child's colour, and the child's place among the children of that
# colour, whose buttons stand in a row in the order they were added.
child_spot() {
  spot_colour=$(q "SELECT colour FROM children WHERE name = '$1' AND removed = 0")
  local names
  names=$(q "SELECT name FROM children WHERE removed = 0 AND colour = '$spot_colour' ORDER BY id")
  spot_count=$(echo "$names" | wc -l)
  spot_index=$(($(echo "$names" | grep -n -x "$1" | cut -d: -f1) - 1))
}
choose_child() { # taps the button of the child child_spot found
  local cwid box bw bh bx by
  cwid=$(wait_window 'kto ćwiczy')
  sleep 0.5
  shot_of "$cwid" "$t/chooser.png"
  cp "$t/chooser.png" "$build_dir/history_chooser_$size.png"
  # The names stand light on the children's colours, which OCR does not
  # read: the buttons are found by their colour.
  box=$(convert "$t/chooser.png" -fill black +opaque "$spot_colour" -format "%@" info:)
  read -r bw bh bx by < <(echo "$box" | tr 'x+' '  ')
  [ "${bw:-0}" -gt 50 ] || die "no button in $spot_colour on the first screen"
  xdotool mousemove $((wx + bx + bw * (2 * spot_index + 1) / (2 * spot_count))) $((wy + by + bh / 2)) click 1
}
open_history_tab() { # sets rwid, leaves a screenshot in $t/history.png
  open_settings "$ox" "$oy"
  eval "$(xdotool getwindowgeometry --shell "$swid")"
  sleep 0.5
  click_word "$swid" Wyniki
  rwid=$(wait_window '^Wyniki$')
  sleep 0.5
  click_word "$rwid" "Historia:"
  sleep 1
  shot_of "$rwid" "$t/history.png"
}
q() { sqlite3 -batch "$db" "$1"; }

size=1024x768
start_xvfb :141 "${size}x24"
run="$t/run"
mkdir -p "$run/Zasoby"
db="$run/Zasoby/historia.sqlite"

echo "--- day 1: three exercises skipped, killed during the fourth"
start "$run" 2026-12-01T09:00:00
main_window
skipped=()
skip; skip; skip
echo "on screen when killed: $(exercise "$wid"); skipped: ${skipped[*]}"
kill9
[ "$(q 'PRAGMA integrity_check')" = ok ] || fail "the file is not whole after SIGKILL"
got=$(q "SELECT group_concat(exercise, ' ') FROM (SELECT exercise FROM exercises ORDER BY id)")
[ "$got" = "${skipped[*]}" ] || fail "after SIGKILL the file holds exercises '$got', not '${skipped[*]}'"
[ "$(q "SELECT group_concat(DISTINCT ending) || ' ' || group_concat(DISTINCT day) FROM exercises")" = \
  "skipped 2026-12-01" ] || fail "endings and days: $(q 'SELECT ending, day FROM exercises')"
[ "$(q 'SELECT name FROM children')" = Dziecko ] || fail "children: $(q 'SELECT name FROM children')"
# A copy with the one child, for the failure cases.
q 'PRAGMA wal_checkpoint(TRUNCATE)' >/dev/null
cp "$db" "$t/one-child.sqlite"

echo "--- day 1: the adult adds Ola and gives the first child a black ball"
start "$run" 2026-12-01T11:00:00
main_window
to_ball
day1_extra=$extra
[ "$(lime_pixels)" -gt 300 ] || fail "the first child's ball is not green at first"
open_settings "$ox" "$oy"
eval "$(xdotool getwindowgeometry --shell "$swid")"
sx=$X sy=$Y
sleep 0.5
# "Dzieci" stands below "Wyniki" in the corner above the list.
click_word "$swid" Dzieci
dwid=$(wait_window '^Dzieci$')
sleep 0.5
# The name field is next after the list; a name and Enter add the child.
xdotool key --window "$dwid" Tab ctrl+a
xdotool type --delay 50 "Ola"
xdotool key --window "$dwid" Return
sleep 0.5
shot_of "$dwid" "$t/children.png"
cp "$t/children.png" "$build_dir/history_children_dialog.png"
click_word "$dwid" Zamknij
sleep 0.5
# "czarny" stands white on black, which OCR does not read: the black ball's
# button is the fourth of "kolor Piłki", 108 pixels below the group's caption.
shot_of "$swid" "$t/settings.png"
convert "$t/settings.png" -resize 200% "$t/settings2.png"
read -r kx ky < <(find_word "$t/settings2.png" kolor) || true
[ -n "${kx:-}" ] || die "\"kolor Piłki\" not found"
xdotool mousemove $((wx + kx / 2)) $((wy + ky / 2 + 108)) click 1
sleep 0.3
click_word "$swid" ZAMKNIJ
sleep 1
# The ball turns black at once, and the exercise on screen goes on.
[ "$(lime_pixels)" -lt 50 ] || fail "the ball is still green after \"ZAMKNIJ\""
# "Anuluj" takes back only what was changed since the window opened: a box
# ticked off and "Anuluj" leave the black ball black.
open_settings "$ox" "$oy"
sleep 0.5
xdotool mousemove $((sx + 333)) $((sy + 84)) click 1
sleep 0.3
click_word "$swid" Anuluj
sleep 0.3
click_word "$swid" ZAMKNIJ
sleep 1
[ "$(lime_pixels)" -lt 50 ] || fail "\"Anuluj\" turned the ball green again"
# The running program holds the file: it is read once the program is gone.
kill9
[ "$(q "SELECT group_concat(name, ',') FROM children WHERE removed = 0")" = "Dziecko,Ola" ] \
  || fail "children after the dialog: $(q 'SELECT name FROM children')"
[ "$(q 'SELECT ball FROM child_settings WHERE child = 1 ORDER BY id DESC LIMIT 1')" = 3 ] \
  || fail "the first child's black ball was not kept: $(q 'SELECT child, ball FROM child_settings')"

echo "--- day 3: Ola plays with the green ball"
child_spot Ola
start "$run" 2026-12-03T10:00:00
choose_child
main_window
skipped=()
to_ball
[ "$(lime_pixels)" -gt 300 ] || fail "Ola's ball is not green"
skip; skip
kill9
[ "$(q "SELECT count(*) FROM exercises e JOIN children c ON c.id = e.child WHERE c.name = 'Ola' AND day = '2026-12-03'")" = $((2 + extra)) ] \
  || fail "Ola's two exercises: $(q 'SELECT child, exercise, day FROM exercises')"

echo "--- day 3: the first child plays with the black ball, the adult reads the history"
child_spot Dziecko
start "$run" 2026-12-03T11:00:00
choose_child
main_window
to_ball
day3_extra=$extra
lime=$(lime_pixels)
[ "$lime" -lt 50 ] || fail "the first child's ball is not black again ($lime green pixels)"
skipped=()
skip
open_history_tab
cp "$t/history.png" "$build_dir/history_$size.png"
convert "$t/history.png" -resize 200% "$t/history2.png"
text=$(tesseract "$t/history2.png" - -l pol 2>/dev/null || true)
for w in "Historia: Dziecko" Przyimek razem "bez podpowiedzi"; do
  echo "$text" | grep -q "$w" || fail "\"$w\" not read in the history tab"
done
click_word "$rwid" "cały"
sleep 0.5
shot_of "$rwid" "$t/history_all.png"
cp "$t/history_all.png" "$build_dir/history_all_time_$size.png"
click_word "$rwid" "historię"
wait_window '^Zapisz historię$' >/dev/null
sleep 1
xdotool key Return
for _ in $(seq 50); do compgen -G "$home/Documents/historia-*.csv" >/dev/null && break; sleep 0.1; done
csv=$(compgen -G "$home/Documents/historia-*.csv" | head -n1) || die "no history file saved in Documents"
echo "saved $(basename "$csv")"
python3 - "$csv" "$day1_extra" "$day3_extra" <<'PY' || fail "the history file is not what was played"
import csv, re, sys
raw = open(sys.argv[1], "rb").read()
assert raw.startswith(b"\xef\xbb\xbf"), "no byte-order mark"
rows = list(csv.reader(raw[3:].decode("utf-8").splitlines(keepends=True), delimiter=";"))
assert rows[0] == ["Dziecko", "Data", "Godzina", "Sesja", "Nr", "Przyimek", "Polecenie", "Zakończenie",
                   "Podpowiedź", "Czas do rozwiązania [s]", "Przeciągnięcia"], rows[0]
body = rows[1:]
# Three skipped on day 1 (and the hung items' exercises skipped on the way to
# a ball); the next went on through the adult's "ZAMKNIJ" (only the ball's
# colour changed) and was on screen when the program was killed; one skipped
# on day 3 after those on the way to a ball.
d1, d3 = int(sys.argv[2]), int(sys.argv[3])
assert [r[1] for r in body] == ["2026-12-01"] * (3 + d1) + ["2026-12-03"] * (1 + d3), [r[1] for r in body]
assert [r[7] for r in body] == ["pominięte"] * (4 + d1 + d3), [r[7] for r in body]
for r in body:
    assert len(r) == 11 and r[0] == "Dziecko", r
    # The preposition's label ("NA LEWEJ/PRAWEJ STRONIE") names the command's own.
    # ("W/DO": the command says one of them, "DO pudełka").
    said = [p.split()[0] for p in r[5].split("/")]
    assert re.fullmatch(r"\d\d:\d\d:\d\d", r[2]) and any(w in r[6].split() for w in said), r
print("history rows:", len(body))
PY
kill9
stop_xvfb

echo "--- the history at 1920 x 1080"
size=1920x1080
start_xvfb :141 "${size}x24"
child_spot Dziecko
start "$run" 2026-12-03T12:00:00
choose_child
main_window
open_history_tab
cp "$t/history.png" "$build_dir/history_$size.png"
convert "$t/history.png" -resize 200% "$t/history2.png"
tesseract "$t/history2.png" - -l pol 2>/dev/null | grep -q "Przyimek" || fail "no table read at $size"
kill9
stop_xvfb

echo "--- files that cannot be used"
size=1024x768
start_xvfb :141 "${size}x24"
for kind in damaged locked read-only full; do
  echo "- $kind"
  f="$t/fail-$kind"
  mkdir -p "$f/Zasoby"
  db="$f/Zasoby/historia.sqlite"
  case $kind in
    damaged) head -c 20000 /dev/urandom >"$db"; reason="uszkodzony" ;;
    locked)
      cp "$t/one-child.sqlite" "$db"
      python3 -c '
import sqlite3, sys, time
# As another running program holds it: locked from its first write on.
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.execute("PRAGMA locking_mode=EXCLUSIVE")
c.execute("BEGIN EXCLUSIVE")
c.execute("INSERT INTO sessions(child, started_at) VALUES (1, ?)", ("2026-12-05T08:00:00.000",))
c.execute("COMMIT")
print("held", flush=True)
time.sleep(600)' "$db" >"$t/holder.log" &
      holder_pid=$!
      for _ in $(seq 50); do grep -q held "$t/holder.log" && break; sleep 0.1; done
      reason="zajęty przez inny" ;;
    read-only | full)
      if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o size=256k tmpfs "$f/Zasoby" 2>/dev/null; then
        echo "left out: mounting a tmpfs needs root"
        continue
      fi
      mounts+=("$f/Zasoby")
      cp "$t/one-child.sqlite" "$db"
      if [ $kind = read-only ]; then
        mount -o remount,ro "$f/Zasoby"
        reason="tylko do odczytu"
      else
        dd if=/dev/zero of="$f/Zasoby/filler" bs=4k 2>/dev/null || true
        reason="zabrakło miejsca"
      fi ;;
  esac
  before=$(sha256sum <"$db")
  start "$f" 2026-12-05T09:00:00
  mwid=$(wait_window '^Uwaga$')
  sleep 0.5
  shot_of "$mwid" "$t/warning.png"
  cp "$t/warning.png" "$build_dir/history_warning_$kind.png"
  convert "$t/warning.png" -resize 200% "$t/warning2.png"
  text=$(tesseract "$t/warning2.png" - -l pol 2>/dev/null | tr '\n' ' ')
  echo "warning: $text"
  echo "$text" | grep -q "$reason" || fail "$kind: the warning does not say \"$reason\""
  # The box's one button, "OK", in its lower right corner.
  eval "$(xdotool getwindowgeometry --shell "$mwid")"
  xdotool mousemove $((X + WIDTH - 45)) $((Y + HEIGHT - 22)) click 1
  main_window
  skipped=()
  skip
  sleep 1
  [ -z "$(xdotool search --onlyvisible --name '^Uwaga$' 2>/dev/null)" ] || fail "$kind: a second warning"
  kill9
  if [ -n "$holder_pid" ]; then kill "$holder_pid"; wait "$holder_pid" 2>/dev/null || true; holder_pid=; fi
  [ "$(sha256sum <"$db")" = "$before" ] || fail "$kind: the file was changed"
done

[ "$failures" = 0 ] && echo "PASS" || exit 1
