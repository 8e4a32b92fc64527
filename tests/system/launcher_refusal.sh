#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed launcher with the real program, as a user who starts it from
# the desktop's menu: when the per-user folder is a planted link, the refusal
# comes up in a window ("Uwaga", in Polish, naming the folder); Enter on its OK
# button closes it, the launcher then fails, and the program's own windows never
# appear. A screenshot is kept as <build-dir>/launcher_refusal.png.
#   bash launcher_refusal.sh <path-to-zirbel> <build-dir>
set -euo pipefail
program=$(readlink -f "$1")
build_dir=$(readlink -f "$2")
launcher="$build_dir/packaging/zirbel"

source "$(dirname "${BASH_SOURCE[0]}")/lib/xserver.bash"
require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick tesseract:tesseract-ocr
[ -x "$program" ] || die "no program at $program"
[ -f "$launcher" ] || die "no launcher at $launcher"

# An installation tree laid out as the build configured the launcher, whose
# program is the real one.
rel() { sed -n "s|^$1=\\\$bindir/||p" "$launcher"; }
prefix="$t/inst"
mkdir -p "$prefix/bin" "$prefix/bin/$(rel recordings)" "$(dirname "$prefix/bin/$(rel program)")"
cp "$launcher" "$prefix/bin/zirbel"
ln -s "$program" "$prefix/bin/$(rel program)"

# The per-user folder is a link planted to somewhere else.
home="$t/home"
mkdir -p "$home/.local/share" "$t/elsewhere"
ln -s "$t/elsewhere" "$home/.local/share/zirbel"

start_xvfb :141 1024x768x24
env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" sh "$prefix/bin/zirbel" >"$t/launcher.log" 2>&1 &
app_pid=$!

bid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Uwaga$' | head -n1) \
  || die "no window \"Uwaga\" appeared; launcher output: $(cat "$t/launcher.log")"
echo "ok: the refusal comes up in a window"
sleep 0.5
import -window root "$t/shot.png"
cp "$t/shot.png" "$build_dir/launcher_refusal.png"
xdotool search --onlyvisible --name '^Zirbel' >/dev/null && fail "the program's main window appeared"

# Read from the box alone, enlarged three times: its letters are small.
eval "$(xdotool getwindowgeometry --shell "$bid")"
convert "$t/shot.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -resize 300% "$t/box.png"
tesseract "$t/box.png" - -l pol 2>/dev/null >"$t/ocr.txt" || true
grep -q "dowiązaniem" "$t/ocr.txt" && echo "ok: it says in Polish that the folder is a link" \
  || fail "the window does not say in Polish that the folder is a link: $(tr '\n' ' ' <"$t/ocr.txt")"
grep -q "nie może się uruchomić" "$t/ocr.txt" && echo "ok: it says that the program cannot start" \
  || fail "the window does not say that the program cannot start"

# Its OK button (the default one) closes it on Enter; the launcher then ends
# with a failure.
xdotool windowfocus --sync "$bid" 2>/dev/null || true
xdotool key Return
status=0
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && die "OK did not close the window"
wait "$app_pid" || status=$?
app_pid=
[ "$status" != 0 ] && echo "ok: the launcher fails ($status)" || fail "the launcher succeeded"
grep -q "is a link" "$t/launcher.log" && echo "ok: standard error says it too" || fail "nothing on standard error"
[ -z "$(ls -A "$t/elsewhere")" ] && echo "ok: nothing made behind the link" || fail "something was made behind the link"

[ "$failures" = 0 ] && echo "PASS" || exit 1
