# SPDX-License-Identifier: GPL-3.0-or-later
# Starting an Xvfb of one's own (sourced, not run; used by the real-window
# tests and by scripts/bench.sh).
#
# xvfb_start FIRST-DISPLAY SCREEN LOG [Xvfb options...]
# Starts Xvfb on the first display number from FIRST-DISPLAY on that it can
# take, and sets xvfb_pid and DISPLAY. A free number is found by starting the
# server on it: Xvfb refuses a display another server holds, and that covers
# servers this file system cannot see (a chroot or container that shares the
# host's network reaches the host's servers through abstract sockets, with no
# lock file in its own /tmp). The server says it is ready by writing its
# display number to -displayfd, so nothing is taken for ready before it is.
xvfb_start() {
  local n=${1#:} screen=$2 log=$3 ready
  shift 3
  ready=$(mktemp)
  for _ in $(seq 40); do
    : >"$ready"
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -displayfd 3 "$@" 3>"$ready" >"$log" 2>&1 &
    xvfb_pid=$!
    # Up to 15 s: a loaded machine can be slow to bring up a new server.
    for _ in $(seq 150); do
      [ -s "$ready" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -s "$ready" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
      rm -f "$ready"
      export DISPLAY=":$n"
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    n=$((n + 1))
  done
  rm -f "$ready"
  echo "Xvfb could not start on any display from :${1#:} to :$((n - 1)): $(tail -n 3 "$log")" >&2
  return 1
}
