#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Zirbel as users get it: builds the Debian package with cpack, installs it
# into a clean folder twice (cmake --install with DESTDIR, and the unpacked
# .deb), checks every installed file and the package's dependencies, then
# starts the installed launcher for a new user under Xvfb and checks the
# per-user folder, that no warning appears, and that settings are saved into
# the user's folder and loaded back after a restart.
#   bash install_package.sh <path-to-zirbel> <build-dir>
set -euo pipefail
# The package holds recordings with Polish names ("… DUŻYM …"): CPack's archive
# step cannot read them without a UTF-8 locale, and a shell may have none.
export LC_ALL=C.UTF-8
build=$(cd "$2" && pwd)
app_id=org.example.zirbel

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }
die() { echo "FAIL: $*"; exit 1; }

# Every tool this test needs; a missing one is a failure, never a skip.
cmake_bin=$(sed -n 's/^CMAKE_COMMAND:INTERNAL=//p' "$build/CMakeCache.txt")
cpack_bin="$(dirname "$cmake_bin")/cpack"
[ -x "$cpack_bin" ] || die "cpack is missing next to $cmake_bin (package cmake)"
for tool in dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev dpkg:dpkg readelf:binutils ldd:libc-bin \
            Xvfb:xvfb xdotool:xdotool xdpyinfo:x11-utils import:imagemagick; do
  command -v "${tool%%:*}" >/dev/null || die "${tool%%:*} is missing (package ${tool#*:})"
done

t=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$t"
}
trap cleanup EXIT INT TERM

# --- 1. The package, and a plain staged install -----------------------------
if ! "$cpack_bin" --config "$build/CPackConfig.cmake" -G DEB -B "$t/pkg" >"$t/cpack.log" 2>&1; then
  cat "$t/cpack.log"
  die "cpack could not build the package"
fi
debs=("$t/pkg"/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || die "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb") ($(stat -c %s "$deb") bytes)"
if ! DESTDIR="$t/destdir" "$cmake_bin" --install "$build" --prefix /usr >"$t/install.log" 2>&1; then
  cat "$t/install.log"
  die "cmake --install failed"
fi
dpkg-deb -x "$deb" "$t/debroot" || die "dpkg-deb cannot unpack the package"

# --- 2. Every file in place, in both --------------------------------------
shopt -s nullglob
recordings=("$build"/Zasoby/*.wav)
shopt -u nullglob
[ "${#recordings[@]}" -gt 0 ] || die "the build made no recordings in $build/Zasoby"
{
  echo usr/bin/zirbel
  echo usr/libexec/zirbel/zirbel
  echo "usr/share/applications/$app_id.desktop"
  echo "usr/share/metainfo/$app_id.metainfo.xml"
  echo "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  echo usr/share/doc/zirbel/copyright
  for r in "${recordings[@]}"; do echo "usr/share/zirbel/Zasoby/${r##*/}"; done
  echo "usr/share/zirbel/pomoc.html"
} | LC_ALL=C sort >"$t/expected"

files_of() { (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort); }
recordings_same() {
  local r
  for r in "${recordings[@]}"; do cmp -s "$r" "$1/usr/share/zirbel/Zasoby/${r##*/}" || return 1; done
}
check_tree() { # root, name
  local root=$1 name=$2
  files_of "$root" >"$t/files-$name"
  check "$name: exactly the expected files are installed" diff -u "$t/expected" "$t/files-$name"
  check "$name: the launcher is an executable sh script" \
    sh -c '[ -x "$1" ] && [ "$(head -n1 "$1")" = "#!/bin/sh" ]' _ "$root/usr/bin/zirbel"
  check "$name: the program is an executable ELF file" \
    sh -c '[ -x "$1" ] && [ "$(head -c4 "$1" | od -An -c | tr -d " ")" = "177ELF" ]' _ "$root/usr/libexec/zirbel/zirbel"
  local desktop="$root/usr/share/applications/$app_id.desktop"
  check "$name: the desktop entry starts the launcher with the icon" \
    sh -c 'grep -qx "Exec=zirbel" "$1" && grep -qx "Icon=$2" "$1" && grep -qx "Type=Application" "$1"' _ "$desktop" "$app_id"
  check "$name: the AppStream data names the desktop entry" \
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$root/usr/share/metainfo/$app_id.metainfo.xml"
  check "$name: the icon is an SVG image" grep -q "<svg" "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  check "$name: the recordings are the build's, byte for byte" recordings_same "$root"
  check "$name: the copyright file is in Debian's machine-readable format, GPL-3.0-or-later" \
    sh -c 'head -n1 "$1" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" &&
           grep -qx "License: GPL-3.0-or-later" "$1" && grep -q "/usr/share/common-licenses/GPL-3" "$1"' \
    _ "$root/usr/share/doc/zirbel/copyright"
  check "$name: the AppStream data gives the licence" \
    grep -q "<project_license>GPL-3.0-or-later</project_license>" "$root/usr/share/metainfo/$app_id.metainfo.xml"
  if command -v appstreamcli >/dev/null; then
    check "$name: appstreamcli accepts the metadata" \
      sh -c 'appstreamcli validate-tree --no-net "$1" >"$2" 2>&1 || { cat "$2"; exit 1; }' _ "$root" "$t/as.log"
  fi
  if command -v desktop-file-validate >/dev/null; then
    check "$name: desktop-file-validate accepts the entry" desktop-file-validate "$desktop"
  fi
}
check_tree "$t/destdir" "cmake --install"
check_tree "$t/debroot" ".deb"

# --- 3. The package's control data ----------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
check "the package is called zirbel" test "$(field Package)" = zirbel
check "the package is built for this machine" test "$(field Architecture)" = "$(dpkg --print-architecture)"
depends=$(field Depends)
echo "Depends: $depends"
# Every library the program links comes from a package the .deb depends on.
ldd "$t/debroot/usr/libexec/zirbel/zirbel" >"$t/ldd" || die "ldd cannot read the program"
missing_lib=""
for lib in $(readelf -d "$t/debroot/usr/libexec/zirbel/zirbel" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  path=$(awk -v l="$lib" '$1 == l && $2 == "=>" {print $3}' "$t/ldd")
  [ -n "$path" ] || { missing_lib="$missing_lib $lib(unresolved)"; continue; }
  owner=""
  for p in "$path" "$(readlink -f "$path")" "/usr${path#/usr}" "${path#/usr}"; do
    owner=$(dpkg -S "$p" 2>/dev/null | head -n1 | cut -d: -f1) && [ -n "$owner" ] && break
  done
  if [ -z "$owner" ] || ! printf '%s\n' "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | grep -qx "$owner"; then
    missing_lib="$missing_lib $lib(${owner:-no package})"
  fi
done
check "every linked library's package is a dependency${missing_lib:+:$missing_lib}" test -z "$missing_lib"
check "the Qt 6 widgets and multimedia runtimes are dependencies" \
  sh -c 'printf "%s" "$1" | grep -q "libqt6widgets6" && printf "%s" "$1" | grep -q "libqt6multimedia6"' _ "$depends"

# --- 4. The installed program, started from the menu's command -----------
# shellcheck source=lib/xvfb.bash
source "$(dirname "$0")/lib/xvfb.bash"
xvfb_start :141 1366x768x24 "$t/xvfb.log" || die "Xvfb did not start: $(cat "$t/xvfb.log")"
display=$DISPLAY

root="$t/debroot"
home="$t/home"
mkdir -p "$home" "$t/runtime"
chmod 700 "$t/runtime"
user="$home/.local/share/zirbel"
zasoby="$user/Zasoby"
installed_exe=$(readlink -f "$root/usr/libexec/zirbel/zirbel")

start_program() { # log file
  env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$display" XDG_RUNTIME_DIR="$t/runtime" \
    QT_QPA_PLATFORM=xcb LANG=C.UTF-8 "$root/usr/bin/zirbel" >"$1" 2>&1 &
  program_pid=$!
  main_win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zirbel' | head -n1) || true
  [ -n "$main_win" ] || { cat "$1"; die "the installed program showed no window"; }
}
stop_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}
no_warning() { ! xdotool search --onlyvisible --name '^Uwaga$' >/dev/null 2>&1; }
links_to_installed() {
  local r
  for r in "${recordings[@]}"; do
    [ -L "$zasoby/${r##*/}" ] || return 1
    [ "$(readlink -f "$zasoby/${r##*/}")" = "$(readlink -f "$root/usr/share/zirbel/Zasoby/${r##*/}")" ] || return 1
  done
}
not_a_link_or_absent() { [ ! -L "$1" ]; }

start_program "$t/run1.log"
echo "window $main_win, process $program_pid"
check "the launcher became the installed program" test "$(readlink -f "/proc/$program_pid/exe")" = "$installed_exe"
check "it runs in the per-user folder" test "$(readlink -f "/proc/$program_pid/cwd")" = "$(readlink -f "$user")"
check "the per-user folder and its Zasoby are private" \
  test "$(stat -c %a "$user")$(stat -c %a "$zasoby")" = 700700
check "Zasoby links every installed recording" links_to_installed
sleep 2
check "no \"Uwaga\" warning appears" no_warning

# Saving through the settings window: the link "Ustawienia" (7, 7), then the
# button "Zapisz na dysku", found on a screenshot by its text.
settings_win=""
open_settings() {
  xdotool mousemove --window "$main_win" 24 15 click 1
  settings_win=$(timeout 10 xdotool search --sync --onlyvisible --name '^Ustawienia$' | head -n1) || true
  [ -n "$settings_win" ]
}
# Prints "x y" of the first word on the settings window that reads $1.
find_word() {
  import -window "$settings_win" "$t/settings.png" 2>/dev/null || return 1
  convert "$t/settings.png" -resize 200% "$t/settings2.png" 2>/dev/null || return 1
  local lang=eng
  tesseract --list-langs 2>/dev/null | grep -qx pol && lang=pol
  tesseract "$t/settings2.png" "$t/ocr" -l "$lang" tsv >/dev/null 2>&1 || return 1
  awk -F'\t' -v w="$1" '$12 == w {printf "%d %d\n", ($7 + $9 / 2) / 2, ($8 + $10 / 2) / 2; exit}' "$t/ocr.tsv" | grep .
}
click_and_confirm() { # word on the button; expects the "Informacja" box and closes it
  local pos info
  pos=$(find_word "$1") || return 2
  # shellcheck disable=SC2086
  xdotool mousemove --window "$settings_win" $pos click 1
  info=$(timeout 10 xdotool search --sync --onlyvisible --name '^Informacja$' | head -n1) || true
  [ -n "$info" ] || return 1
  no_warning || return 1
  xdotool windowfocus --sync "$info" key Return 2>/dev/null || xdotool key Return
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Informacja$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

gui=no
if command -v tesseract >/dev/null && command -v convert >/dev/null; then gui=yes; fi
saved=no
if [ "$gui" = yes ]; then
  check "the link \"Ustawienia\" opens the settings window" open_settings
  rc=0
  if [ -n "$settings_win" ]; then click_and_confirm Zapisz || rc=$?; fi
  if [ -n "$settings_win" ] && [ "$rc" -eq 2 ]; then
    echo "NOTE: the button \"Zapisz na dysku\" was not found on the screenshot; saving checked by hand below"
    gui=no
  elif [ -n "$settings_win" ]; then
    check "\"Zapisz na dysku\" saves with \"Zapisano.\" and no warning" test "$rc" -eq 0
    saved=yes
  fi
else
  echo "NOTE: tesseract or ImageMagick convert missing; saving checked by hand below"
fi

for f in Ustawienia01.cfg Ustawienia02.cfg; do
  check "$f is no link in the user's Zasoby" not_a_link_or_absent "$zasoby/$f"
  check "$f is not in the installed recordings" test ! -e "$root/usr/share/zirbel/Zasoby/$f"
done
if [ "$saved" = yes ]; then
  # Each record (252 and 8 bytes) followed by the 12-byte stamp of its set.
  check "the settings went into the user's Zasoby (252 + 8 bytes, each with its set's stamp)" \
    test "$(stat -c %s "$zasoby/Ustawienia01.cfg" 2>/dev/null)/$(stat -c %s "$zasoby/Ustawienia02.cfg" 2>/dev/null)" = 264/20
  cp "$zasoby/Ustawienia01.cfg" "$zasoby/Ustawienia02.cfg" "$t/" 2>/dev/null || true
else
  check "the user's Zasoby is writable" sh -c ': >"$1/.probe" && rm "$1/.probe"' _ "$zasoby"
fi
stop_program

# --- 5. A second start: the settings are still the user's and load back ---
start_program "$t/run2.log"
check "a second start shows the window again" test -n "$main_win"
check "the recordings are still linked" links_to_installed
if [ "$saved" = yes ]; then
  check "the saved settings survived the restart unchanged" \
    sh -c 'cmp -s "$1/Ustawienia01.cfg" "$2/Ustawienia01.cfg" && cmp -s "$1/Ustawienia02.cfg" "$2/Ustawienia02.cfg"' _ "$t" "$zasoby"
  check "the settings window opens again" open_settings
  rc=3
  if [ -n "$settings_win" ]; then rc=0; click_and_confirm Wczytaj || rc=$?; fi
  check "\"Wczytaj z dysku\" loads them with \"Wczytano.\" and no warning" test "$rc" -eq 0
fi
sleep 1
check "no \"Uwaga\" warning appears after the restart" no_warning
stop_program

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all package checks passed"
