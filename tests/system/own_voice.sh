#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The adult's own voice, for real: a PulseAudio server with a null sink (the
# room's loudspeaker, recorded from its monitor) and a pipe source (the
# microphone, fed from a wave file). Through the real "Własny głos" dialog
# and Qt Multimedia's audio input:
#   1. with no microphone at all, the dialog says so and nothing is kept;
#   2. a silent microphone: the dialog says the recording is silent;
#   3. a command said quietly, with silence around it: the own recording is
#      kept, trimmed to the generated recordings' lead and tail and as loud
#      as they are (-20 LUFS), and "Posłuchaj" plays it in the room whole;
#   4. silence recorded over it keeps the good recording byte for byte.
# Skips (exit 77) where no PulseAudio server can be started.
#
#   bash own_voice.sh <path-to-zirbel> <build-dir>
set -uo pipefail
source "$(dirname "$0")/lib/pulse.bash"

build=$(cd "$2" && pwd)
probe=$build/tests/zirbel_voiceprobe
soundprobe=$build/tests/zirbel_soundprobe
said="$build/Zasoby/Połóż NA stole.wav"
command="Połóż NA stole."

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
[ -x "$probe" ] || fail "missing $probe"
[ -x "$soundprobe" ] || fail "missing $soundprobe"
[ -f "$said" ] || fail "missing $said"
for tool in pulseaudio pactl parec pacat sox cmp timeout; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d)
pulse_private "$work"
mkdir -p "$work/run/Zasoby"
export QT_QPA_PLATFORM=offscreen

pulse_pid=
parec_pid=
keeper_pid=
probe_pid=
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  [ -n "$parec_pid" ] && kill "$parec_pid" 2>/dev/null
  [ -n "$keeper_pid" ] && kill "$keeper_pid" 2>/dev/null
  if [ -n "$pulse_pid" ]; then
    kill "$pulse_pid" 2>/dev/null
    for _ in $(seq 1 50); do kill -0 "$pulse_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pulse_pid" 2>/dev/null
  fi
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf -- "$work"
}
trap cleanup EXIT

pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false --disallow-exit \
  --log-target=file:"$work/pulse.log" \
  --load="module-null-sink sink_name=room" \
  --load="module-native-protocol-unix" &
pulse_pid=$!
up=
for _ in $(seq 1 50); do
  if timeout 5 pactl info >/dev/null 2>&1; then up=1; break; fi
  kill -0 "$pulse_pid" 2>/dev/null || break
  sleep 0.2
done
[ -n "$up" ] || { cat "$work/pulse.log" >&2 2>/dev/null; pulse_pid=; skip "no PulseAudio server could be started"; }
timeout 5 pactl set-default-sink room || fail "cannot select the null sink"
# The monitor delivers nothing while no stream plays: a silent one keeps it going.
pacat -p --raw --rate=8000 --channels=1 --format=s16le -d room /dev/zero &
keeper_pid=$!

# Runs the dialog; feeds the microphone with the raw file once it records.
# Leaves the probe's lines in $work/probe.out.
record() { # raw-file-or-empty
  rm -f "$work/probe.in"
  mkfifo "$work/probe.in"
  (cd "$work/run" && timeout 60 "$probe" 1 <"$work/probe.in" >"$work/probe.out" 2>"$work/probe.err") &
  probe_pid=$!
  exec 7>"$work/probe.in"
  for _ in $(seq 1 100); do
    grep -q '^recording\|^own' "$work/probe.out" 2>/dev/null && break
    sleep 0.1
  done
  if grep -q '^recording' "$work/probe.out"; then
    # Fed in tenths of a second, as a microphone gives it.
    local bytes chunk=4410 at=0
    bytes=$(stat -c %s "$1")
    exec 8>"$work/mic.fifo"
    while [ "$at" -lt "$bytes" ]; do
      dd if="$1" bs="$chunk" skip=$((at / chunk)) count=1 status=none >&8
      at=$((at + chunk))
      sleep 0.1
    done
    sleep 0.5
    exec 8>&-
    echo stop >&7
  fi
  exec 7>&-
  wait "$probe_pid"
  local rc=$?
  probe_pid=
  [ "$rc" -eq 0 ] || { cat "$work/probe.err" >&2; fail "the dialog's program ended with $rc"; }
  cat "$work/probe.out"
}
own="$work/run/Zasoby/Własny głos/$command""wav"

echo "--- 1. no microphone"
record ""
grep -q '^message Nie znaleziono mikrofonu' "$work/probe.out" || fail "no message about the missing microphone"
grep -q '^own 0' "$work/probe.out" || fail "something was kept without a microphone"

timeout 5 pactl load-module module-pipe-source source_name=microphone file="$work/mic.fifo" \
  format=s16le rate=22050 channels=1 >/dev/null || fail "cannot make the microphone"
timeout 5 pactl set-default-source microphone || fail "cannot select the microphone"

# What the adult says: the command, quietly, with 0.6 s of a quiet room
# before and 0.8 s after.
sox -D -n -r 22050 -b 16 -c 1 -e signed-integer "$work/room.wav" synth 0.6 whitenoise vol 0.002
sox -D "$work/room.wav" "$said" "$work/room.wav" "$work/room.wav" -t raw "$work/voice.raw" vol 0.3
sox -D -n -r 22050 -b 16 -c 1 -e signed-integer -t raw "$work/silence.raw" synth 3 whitenoise vol 0.0003

echo "--- 2. a silent microphone"
record "$work/silence.raw"
grep -q '^message Nagranie jest ciche' "$work/probe.out" || fail "no message about a silent recording"
grep -q '^own 0' "$work/probe.out" || fail "a silent recording was kept"

echo "--- 3. the command said, then heard back in the room"
parec -d room.monitor --file-format=wav --rate=22050 --channels=1 --format=s16le "$work/room-heard.wav" &
parec_pid=$!
record "$work/voice.raw"
sleep 0.3
kill -INT "$parec_pid" 2>/dev/null; wait "$parec_pid" 2>/dev/null
parec_pid=
grep -q '^own 1' "$work/probe.out" || fail "the own recording was not kept"
read -r _ lufs _ ms < <(grep '^lufs' "$work/probe.out")
words=$(sox --i -D "$said")
awk -v l="$lufs" 'BEGIN { exit !(l >= -20.5 && l <= -19.5) }' || fail "the own recording is at $lufs LUFS, not -20"
# The generated recording has its own short lead and tail: the own one is
# that long, give or take the trimming's 10 ms steps and the room's noise.
awk -v m="$ms" -v w="$words" 'BEGIN { exit !(m >= w * 1000 - 150 && m <= w * 1000 + 400) }' \
  || fail "the own recording lasts $ms ms for words of $words s"
echo "own recording: $lufs LUFS, $ms ms (the words as said: $words s)"
grep -q '^listening' "$work/probe.out" || fail "the recording was not played back"
(cd "$work/run" && "$soundprobe" find-gaps "$work/room-heard.wav" "$own") >"$work/heard.out" \
  || fail "cannot look for the recording in what the room heard"
read -r lasts heard extra _ <"$work/heard.out"
[ "$heard" != missing ] || fail "the own recording was not heard in the room"
echo "heard in the room: $heard ms of its $lasts ms"
awk -v e="$extra" 'BEGIN { exit !(e > -5 && e < 5) }' || fail "the recording was not heard whole ($heard of $lasts ms)"
cp "$own" "$work/good.wav"

echo "--- 4. silence recorded over it"
record "$work/silence.raw"
grep -q '^message Nagranie jest ciche' "$work/probe.out" || fail "no message about a silent recording"
cmp -s "$own" "$work/good.wav" || fail "the good recording was not kept as it was"
echo "PASS"
