#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher installed as bin/zirbel, run against a stand-in program in a
# scratch installation tree: it must give the user a private folder with
# links to the installed recordings, refresh them at every start, leave the
# settings files alone, refuse planted links, and start the program there.
#   bash install_launcher.sh <path-to-zirbel> <build-dir>
set -euo pipefail
build=$(cd "$2" && pwd)
launcher="$build/packaging/zirbel"
[ -f "$launcher" ] || { echo "FAIL: no launcher at $launcher"; exit 1; }

t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

# The installation tree, laid out as the build configured the launcher, under
# a path with a space in it.
rel() { sed -n "s|^$1=\\\$bindir/||p" "$launcher"; }
to_program=$(rel program)
to_recordings=$(rel recordings)
[ -n "$to_program" ] && [ -n "$to_recordings" ] || { echo "FAIL: cannot read the launcher's layout"; exit 1; }
prefix="$t/inst dir"
mkdir -p "$prefix/bin"
cp "$launcher" "$prefix/bin/zirbel"
program="$prefix/bin/$to_program"
recordings="$prefix/bin/$to_recordings"
mkdir -p "$(dirname "$program")" "$recordings"
recordings=$(cd "$recordings" && pwd -P)
# The stand-in program reports where it runs, with which umask and arguments;
# asked to say a refusal instead of starting, it keeps the text.
cat >"$program" <<'EOF'
#!/bin/sh
if [ -n "${ZIRBEL_REFUSAL+set}" ]; then printf '%s' "$ZIRBEL_REFUSAL" >"$REFUSAL"; exit 0; fi
{ pwd -P; umask; for a in "$@"; do printf '<%s>' "$a"; done; echo; } >"$REPORT"
EOF
chmod 755 "$program" "$prefix/bin/zirbel"
printf 'RIFF1' >"$recordings/Połóż NA stole.wav"
printf 'RIFF2' >"$recordings/oklaski.wav"
printf 'RIFF3' >"$recordings/it's \$HOME * [x].wav"

check "the launcher is a valid POSIX sh script" sh -n "$prefix/bin/zirbel"

run() { # HOME, then extra environment; runs the launcher with umask 022
  local home=$1; shift
  (umask 022 && env -i PATH=/usr/bin:/bin HOME="$home" REPORT="$t/report" REFUSAL="$t/refusal" "$@" \
    sh "$prefix/bin/zirbel" "first arg" '$second' >"$t/out" 2>&1)
}
links_ok() { # user Zasoby: every installed recording linked to its installed file
  local dir=$1 f
  for f in "$recordings"/*.wav; do
    [ -L "$dir/${f##*/}" ] || return 1
    [ "$(readlink -f "$dir/${f##*/}")" = "$f" ] || return 1
  done
}

# 1. A fresh user: no ~/.local at all.
home="$t/home one"
mkdir -p "$home"
rm -f "$t/report"
check "starts for a fresh user" run "$home"
user="$home/.local/share/zirbel"
check "the program runs in the per-user folder" test "$(sed -n 1p "$t/report" 2>/dev/null)" = "$(cd "$user" && pwd -P)"
check "the program gets the caller's umask back" test "$(sed -n 2p "$t/report")" = "0022"
check "arguments pass through unchanged" test "$(sed -n 3p "$t/report")" = '<first arg><$second>'
check "the per-user folder is private (700)" test "$(stat -c %a "$user")" = 700
check "its Zasoby is private (700)" test "$(stat -c %a "$user/Zasoby")" = 700
check "the data folder it had to create is private" test "$(stat -c %a "$home/.local/share")" = 700
check "every installed recording is linked" links_ok "$user/Zasoby"
check "nothing but the links was made" test "$(ls -A "$user/Zasoby" | wc -l)" = 3

# 2. XDG_DATA_HOME is used when absolute and ignored when relative.
check "starts with an absolute XDG_DATA_HOME" run "$home" XDG_DATA_HOME="$t/xdg data"
check "the folder follows XDG_DATA_HOME" links_ok "$t/xdg data/zirbel/Zasoby"
check "starts with a relative XDG_DATA_HOME" run "$home" XDG_DATA_HOME="relative"
check "a relative XDG_DATA_HOME is ignored" test "$(sed -n 1p "$t/report")" = "$(cd "$user" && pwd -P)"

# 2b. A relative HOME is ignored like a relative XDG_DATA_HOME: with nothing
# else to go by the launcher refuses, whatever folder it was started in and
# whatever CDPATH says, and never starts the program elsewhere.
mkdir -p "$t/cwd/rel home/.local/share/zirbel/Zasoby" "$t/other/rel home/.local/share/zirbel/Zasoby"
rm -f "$t/report"
run_in() { local dir=$1; shift; (cd "$dir" && run "$@"); }
check "a relative HOME is refused" test "$(run_in "$t/cwd" "rel home" CDPATH="$t/other"; echo $?)" != 0
check "and the program does not start" test ! -e "$t/report"
check "a relative HOME with an absolute XDG_DATA_HOME starts" \
  run_in "$t/cwd" "rel home" CDPATH="$t/other" XDG_DATA_HOME="$t/xdg data"
check "in the XDG_DATA_HOME folder, not one CDPATH offers" \
  test "$(sed -n 1p "$t/report")" = "$(cd "$t/xdg data/zirbel" && pwd -P)"
# A per-user folder others may write into is made private again.
chmod 777 "$user" "$user/Zasoby"
check "starts with a per-user folder of mode 777" run "$home"
check "the per-user folder is private again (700)" test "$(stat -c %a "$user")" = 700
check "its Zasoby is private again (700)" test "$(stat -c %a "$user/Zasoby")" = 700

# 3. A later start: the links are refreshed; the user's own files, the
# settings files and whatever they point to stay exactly as they are.
z="$user/Zasoby"
printf 'victim' >"$t/victim"
printf 'settings' >"$z/Ustawienia02.cfg"
ln -s "$t/victim" "$z/Ustawienia01.cfg"
printf 'mine' >"$z/own.wav"
rm "$z/oklaski.wav" && printf 'my applause' >"$z/oklaski.wav"
rm "$z/Połóż NA stole.wav" && ln -s "$t/victim" "$z/Połóż NA stole.wav"
ln -s "$recordings/gone.wav" "$z/gone.wav"
rm "$recordings/it's \$HOME * [x].wav"
printf 'RIFF4' >"$recordings/Połóż POD stołem.wav"
check "starts again" run "$home"
check "a link to elsewhere is made to point to the installed file" \
  test "$(readlink -f "$z/Połóż NA stole.wav")" = "$recordings/Połóż NA stole.wav"
check "a new installed recording is linked" test "$(readlink -f "$z/Połóż POD stołem.wav")" = "$recordings/Połóż POD stołem.wav"
check "a link to a removed recording is gone" test ! -L "$z/gone.wav"
check "a link to a recording no longer installed is gone" test ! -L "$z/it's \$HOME * [x].wav"
check "the user's own recording of an installed name stays" test "$(cat "$z/oklaski.wav")" = "my applause"
check "the user's own file stays" test "$(cat "$z/own.wav")" = "mine"
check "a settings file stays" test "$(cat "$z/Ustawienia02.cfg")" = "settings"
check "a link planted for a settings file is not touched" test "$(readlink "$z/Ustawienia01.cfg")" = "$t/victim"
check "nothing was written through it" test "$(cat "$t/victim")" = "victim"

# 4. Started through a link to the launcher (as from /usr/local/bin).
mkdir "$t/links"
ln -s "$prefix/bin/zirbel" "$t/links/zirbel"
rm -f "$t/report"
check "starts through a link to the launcher" \
  env -i PATH=/usr/bin:/bin HOME="$home" REPORT="$t/report" sh "$t/links/zirbel"
check "and runs the program" test -s "$t/report"

# 5. Planted links instead of the folders are refused; the program does not start.
evil="$t/elsewhere"
mkdir -p "$evil"
home2="$t/home two"
mkdir -p "$home2/.local/share/zirbel"
ln -s "$evil" "$home2/.local/share/zirbel/Zasoby"
rm -f "$t/report"
check "a link planted as Zasoby is refused" test "$(run "$home2"; echo $?)" != 0
check "and the program does not start" test ! -e "$t/report"
check "and nothing is made behind the link" test -z "$(ls -A "$evil")"
home3="$t/home three"
mkdir -p "$home3/.local/share"
ln -s "$evil" "$home3/.local/share/zirbel"
check "a link planted as the per-user folder is refused" test "$(run "$home3"; echo $?)" != 0
check "and nothing is made behind it" test -z "$(ls -A "$evil")"

# 6. Started from a desktop's menu nobody reads standard error: with a display
# the refusal is also handed to the program, which only says it, in Polish.
check "without a display nothing but standard error hears of a refusal" test ! -e "$t/refusal"
rm -f "$t/report"
check "with a display a planted link is refused too" test "$(run "$home2" DISPLAY=:99; echo $?)" != 0
check "the program is asked to say why, in Polish" grep -q "jest dowiązaniem" "$t/refusal"
check "naming the folder" grep -qF "$home2/.local/share/zirbel/Zasoby" "$t/refusal"
check "and it does not start" test ! -e "$t/report"
check "standard error still says it" grep -q "is a link" "$t/out"
home4="$t/home four \$(touch \"$t/pwned\") \`touch \"$t/pwned\"\` \"; *"
mkdir -p "$home4/.local/share"
ln -s "$evil" "$home4/.local/share/zirbel"
rm -f "$t/refusal"
check "a folder name that looks like shell is refused" test "$(run "$home4" DISPLAY=:99; echo $?)" != 0
check "and reaches the program letter for letter" grep -qF "$home4/.local/share/zirbel" "$t/refusal"
check "and nothing in it was run" test ! -e "$t/pwned"
if [ "$(id -u)" = 0 ]; then
  home5="$t/home five"
  mkdir -p "$home5/.local/share/zirbel"
  chown 65534 "$home5/.local/share/zirbel"
  rm -f "$t/refusal"
  check "a folder of another user is refused" test "$(run "$home5" DISPLAY=:99; echo $?)" != 0
  check "and the program says so in Polish" grep -q "należy do innego użytkownika" "$t/refusal"
else
  echo "note: not root, so no folder can be given to another user; that refusal is not tried"
fi
check "without HOME the program says so" test "$( (env -i PATH=/usr/bin:/bin REFUSAL="$t/refusal" DISPLAY=:99 sh "$prefix/bin/zirbel" >/dev/null 2>&1); echo $?)" != 0
check "naming HOME" grep -q "HOME" "$t/refusal"

# 7. No HOME and no XDG_DATA_HOME, or no program: a clear failure.
check "without HOME it fails" test "$( (env -i PATH=/usr/bin:/bin REPORT="$t/report" sh "$prefix/bin/zirbel" >/dev/null 2>&1); echo $?)" != 0
mv "$program" "$program.away"
check "without the program it fails" test "$(run "$home"; echo $?)" != 0
check "and says why" grep -q "missing" "$t/out"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all launcher checks passed"
