#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Real sound: plays a recording through the program's players and Qt
# Multimedia into a PulseAudio null sink, records the sink's monitor and checks
# that the delayed sound (Play(file, 1)) starts about 750 ms after the call,
# never earlier, and that the player program ends cleanly. Then beeps as a
# correct answer does and finds the chime whole in the capture, as whole as
# the same chime played by paplay: its onset within a few milliseconds of
# where the generated wave, aligned to the capture, starts (no samples lost
# at the start), and no click. Then plays 30 recordings in a row with the
# machine loaded (four busy processes, the program's own thread busy most of
# the time): none may have a gap of 5 ms or more inside; tells how long each
# took to reach the output's thread and to be heard in the room.
# Last, the
# real output's unit case runs against this server: a sound plays, a broken
# file stops it.
#
#   bash sound_pulse.sh <path-to-zirbel> <build-dir>
#
# Runs its own PulseAudio server (as root too) in a private runtime folder and
# removes everything it started on the way out.
set -uo pipefail
source "$(dirname "$0")/lib/pulse.bash"

build=$(cd "$2" && pwd)
probe=$build/tests/zirbel_soundprobe
recording="Zasoby/Połóż NA stole.wav"

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$probe" ] || fail "missing $probe"
[ -f "$build/$recording" ] || fail "missing $build/$recording"
for tool in pulseaudio pactl parec pacat paplay sox awk timeout; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

work=$(mktemp -d)
pulse_private "$work"

pulse_pid=
parec_pid=
keeper_pid=
listen_pid=
busy_pids=()
cleanup() {
  [ -n "$parec_pid" ] && kill "$parec_pid" 2>/dev/null
  [ -n "$listen_pid" ] && kill "$listen_pid" 2>/dev/null
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "$keeper_pid" ] && kill "$keeper_pid" 2>/dev/null
  if [ -n "$pulse_pid" ]; then
    kill "$pulse_pid" 2>/dev/null
    for _ in $(seq 1 50); do kill -0 "$pulse_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pulse_pid" 2>/dev/null
  fi
  rm -rf -- "$work"
}
trap cleanup EXIT

start_pulse() {
  # Foreground server in the background, so its process id is ours to end.
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false --disallow-exit \
    --log-target=file:"$work/pulse.log" \
    --load="module-null-sink sink_name=test" \
    --load="module-native-protocol-unix" &
  pulse_pid=$!
  for _ in $(seq 1 50); do
    if timeout 5 pactl info >/dev/null 2>&1; then return 0; fi
    kill -0 "$pulse_pid" 2>/dev/null || break
    sleep 0.2
  done
  kill "$pulse_pid" 2>/dev/null; wait "$pulse_pid" 2>/dev/null
  pulse_pid=
  return 1
}

started=
for attempt in 1 2 3; do
  if start_pulse; then started=1; break; fi
  echo "PulseAudio did not start (attempt $attempt)" >&2
  sleep 1
done
[ -n "$started" ] || { cat "$work/pulse.log" >&2 2>/dev/null; fail "no PulseAudio server"; }
timeout 5 pactl set-default-sink test || fail "cannot select the null sink"

sox -n -r 22050 -b 16 -c 1 "$work/warmup.wav" synth 0.3 sine 440 vol 0.0005
# The marker is short enough to leave a quiet stretch before the recording:
# the warm-up has opened the stream, so it starts whole. Both are at the
# recordings' rate, so that the marker and the recording go through the one
# open stream alike (a stream opened anew for another rate starts sooner or
# later than one that is playing, which would move the recording's onset).
sox -n -r 22050 -b 16 -c 1 "$work/marker.wav" synth 0.2 sine 1000 vol 0.95

# The null sink's monitor delivers nothing while no stream plays, which would
# squeeze the silences out of the capture: keep a silent stream running.
pacat -p --raw --rate=8000 --channels=1 --format=s16le -d test /dev/zero &
keeper_pid=$!

# One try: capture, play, measure. Prints "<marker onset> <recording onset>" in ms.
measure() {
  local capture=$work/capture.wav
  rm -f -- "$capture"
  parec -d test.monitor --file-format=wav --rate=8000 --channels=1 --format=s16le "$capture" &
  parec_pid=$!
  sleep 0.5
  (cd "$build" && QT_QPA_PLATFORM=offscreen timeout 30 "$probe" delay "$work/warmup.wav" "$work/marker.wav" "$recording") \
    >"$work/probe.out" 2>"$work/probe.err"
  local rc=$?
  sleep 0.3
  kill -INT "$parec_pid" 2>/dev/null; wait "$parec_pid" 2>/dev/null
  parec_pid=
  if [ "$rc" -ne 0 ]; then
    echo "probe exited with $rc" >&2; cat "$work/probe.err" >&2
    return 3
  fi
  grep -q '^called$' "$work/probe.out" || { echo "probe never made the call" >&2; return 1; }
  # 10 ms windows; an onset is where the RMS rises above the threshold after
  # at least 300 ms of quiet.
  sox "$capture" -t dat -r 8000 -c 1 - 2>/dev/null | awk '
    /^;/ { next }
    { sum += $2 * $2; n++
      if (n == 80) {
        rms = sqrt(sum / n); t = w * 10; w++; sum = 0; n = 0
        if (rms > 0.02) { if (t - last >= 300 || last < 0) printf "%d ", t; last = t }
      } }
    BEGIN { last = -1000 }
    END { print "" }'
}

delay_heard=
for attempt in 1 2 3 4; do
  onsets=$(measure) ; rc=$?
  [ "$rc" -eq 3 ] && fail "the player program did not end cleanly"
  read -r -a t <<<"$onsets"
  echo "onsets (ms): ${onsets:-none}"
  if [ "${#t[@]}" -ge 2 ]; then
    delay=$((t[1] - t[0]))
    echo "recording started $delay ms after the call"
    # Never early; late only by the platform's start-up latency of a sound
    # (Qt Multimedia on PulseAudio may take a second or two to start one).
    [ "$delay" -ge 700 ] || fail "the delayed recording started $delay ms after the call (expected 750)"
    [ "$delay" -le 4000 ] || fail "the delayed recording started $delay ms after the call (expected 750)"
    delay_heard=1
    break
  fi
  echo "too few sounds captured (attempt $attempt), retrying" >&2
done
[ -n "$delay_heard" ] || fail "the marker and the recording were not both heard"

# Records the null sink into a 16-bit mono wave file at the rate. On a busy
# machine the recorder may take a second or more to start: returns once
# samples arrive (a tenth of a second of them).
start_capture() { # rate file
  parec -d test.monitor --file-format=wav --rate="$1" --channels=1 --format=s16le "$2" &
  parec_pid=$!
  for _ in $(seq 1 100); do
    [ "$(stat -c %s "$2" 2>/dev/null || echo 0)" -gt $((44 + $1 / 5)) ] && break
    sleep 0.1
  done
}

# The chime. Captured at its own rate, so the capture holds the very samples
# played; each chime found is checked: "<onset> <lag> <match> <step>".
capture_chimes() { # command... -> prints the chimes found
  local capture=$work/chimes.wav
  rm -f -- "$capture"
  start_capture 44100 "$capture"
  sleep 0.3
  "$@" >"$work/player.out" 2>"$work/player.err" || { cat "$work/player.err" >&2; return 3; }
  sleep 0.5
  kill -INT "$parec_pid" 2>/dev/null; wait "$parec_pid" 2>/dev/null
  parec_pid=
  "$probe" find-chimes "$capture"
}
check_chimes() { # what expected-count chimes...
  local what=$1 expected=$2 onset lag match step count=0
  shift 2
  while read -r onset lag match step; do
    [ -n "$onset" ] || continue
    count=$((count + 1))
    echo "$what: chime at $onset ms, lag $lag ms, match $match, step $step"
    # Within 3 ms of the whole wave's start, the same wave, no jump beyond
    # what a 1320 Hz tone makes.
    awk -v l="$lag" -v m="$match" -v s="$step" 'BEGIN { exit !(l >= -3 && l <= 3 && m >= 0.95 && s <= 0.25) }' \
      || { echo "$what: chime $count is not whole (lag $lag ms, match $match, step $step)" >&2; return 1; }
  done <<<"$*"
  [ "$count" -eq "$expected" ] || { echo "$what: $count chimes heard, $expected expected" >&2; return 1; }
}

QT_QPA_PLATFORM=offscreen timeout 30 "$probe" chime "$work/chime.wav" || fail "cannot write the chime"
chimes=$(capture_chimes timeout 30 paplay -d test "$work/chime.wav") || fail "paplay did not play the chime"
check_chimes paplay 1 "$chimes" || fail "the reference chime played by paplay was not found whole"

chimes_whole=
for attempt in 1 2 3; do
  chimes=$(capture_chimes env QT_QPA_PLATFORM=offscreen timeout 30 "$probe" beep); rc=$?
  [ "$rc" -eq 3 ] && fail "the beeping program did not end cleanly"
  if check_chimes beep 2 "$chimes"; then chimes_whole=1; break; fi
  echo "chimes not whole (attempt $attempt), retrying" >&2
done
[ -n "$chimes_whole" ] || fail "the beep's chime was not heard whole"

# Playback under load. The null sink's monitor is read by a recorder with a
# short latency into the probe, which dates what it hears on the system's
# clock, so each sound's delay from the call can be told.
src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
mapfile -t texts < <(head -n 30 "$src/tools/recordings.txt")
[ "${#texts[@]}" -eq 30 ] || fail "cannot read the list of recordings"
files=()
for t in "${texts[@]}"; do files+=("Zasoby/${t}wav"); done
capture=$work/sequence.wav
mkfifo "$work/heard.fifo"
"$probe" listen "$capture" 22050 <"$work/heard.fifo" >"$work/listen.out" &
listen_pid=$!
parec -d test.monitor --raw --rate=22050 --channels=1 --format=s16le --latency-msec=10 >"$work/heard.fifo" &
parec_pid=$!
for _ in $(seq 1 100); do
  [ "$(grep -c '^piece' "$work/listen.out" 2>/dev/null)" -gt 10 ] && break
  sleep 0.1
done
for _ in 1 2 3 4; do
  (while :; do :; done) &
  busy_pids+=($!)
done
(cd "$build" && QT_QPA_PLATFORM=offscreen timeout 300 "$probe" sequence 60 "${files[@]}") >"$work/sequence.out" 2>"$work/sequence.err" \
  || { cat "$work/sequence.err" >&2; fail "the playing program did not end cleanly"; }
for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null; done
busy_pids=()
sleep 0.3
kill -INT "$parec_pid" 2>/dev/null; wait "$parec_pid" 2>/dev/null
parec_pid=
wait "$listen_pid" || { listen_pid=; fail "the listener could not keep what it heard"; }
listen_pid=
(cd "$build" && "$probe" find-gaps "$capture" "${files[@]}") >"$work/gaps.out" || fail "cannot look for gaps"
# A gap makes a sound last longer than its file. One heard shorter lost
# samples somewhere between the output and the recorder (the monitor of a
# sink that a busy server rewinds can lose some): told, not failed.
awk '
  $3 == "missing" { missing++; next }
  { n++; if ($3 > worst) worst = $3; if ($3 >= 5) gapped++; if ($3 <= -5) { shorter++; least = $3 < least ? $3 : least } }
  END {
    printf "under load: %d of 30 sounds heard, %d with a gap of 5 ms or more (the worst %.1f ms longer than the sound), %d broken up beyond finding, %d heard 5 ms or more shorter than they are (the most %.1f ms)\n", n, gapped + 0, worst, missing + 0, shorter + 0, shorter ? -least : 0
    exit !(n == 30 && gapped == 0)
  }' "$work/gaps.out" || { cat "$work/gaps.out" >&2; fail "a sound played under load had a gap"; }
sort -n -k2 "$work/sequence.out" | awk '
  /^hop/ { v[n++] = $2 }
  END {
    printf "handed to the output thread after: median %.2f ms, at most %.2f ms (%d sounds)\n", v[int(n / 2)], v[n - 1], n
    exit !(n == 30)
  }' || fail "not every sound was handed to the output thread"
# From each call to its sound's first sample in the room: the sample's time
# is the earliest arrival, less the samples since, of the pieces heard within
# a second after it.
grep '^call' "$work/sequence.out" | awk '{ print $2 }' >"$work/calls"
paste "$work/calls" "$work/gaps.out" | awk -v pieces="$work/listen.out" '
  BEGIN {
    while ((getline line < pieces) > 0) { split(line, f, " "); if (f[1] == "piece") { at[m] = f[2]; t[m] = f[3]; m++ } }
  }
  $5 != "missing" {
    k = $5 * 22.05; best = 1e300
    for (j = 0; j < m; j++)
      if (at[j] >= k && at[j] <= k + 22050) { v = t[j] - (at[j] - k) * 1000 / 22050; if (v < best) best = v }
    d[n++] = best - $1
  }
  END {
    for (i = 0; i < n; i++) printf "%.0f ", d[i]
    printf "\n"
    for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (d[j] < d[i]) { x = d[i]; d[i] = d[j]; d[j] = x }
    printf "from the call to the sound in the room: median %.0f ms, %.0f to %.0f ms (%d sounds)\n", d[int(n / 2)], d[0], d[n - 1], n
  }'

# The real output's unit case, now with a device to play on.
tests=$build/tests/test_sound_player
[ -x "$tests" ] || fail "missing $tests"
(cd "$work" && QT_QPA_PLATFORM=offscreen timeout 60 "$tests" --gtest_filter='RealSoundOutput.*') >"$work/unit.out" 2>&1 \
  || { cat "$work/unit.out" >&2; fail "the real output's case failed with a device"; }
echo "PASS"
