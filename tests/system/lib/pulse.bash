# SPDX-License-Identifier: GPL-3.0-or-later
# A PulseAudio server of one's own for the sound tests (sourced, not run).
#
# pulse_private WORK
# Points PulseAudio's clients and server at folders under WORK (a fresh
# temporary folder), so that the server the test starts is the only one its
# programs reach, whoever runs it (root too) and whatever else plays.
pulse_private() {
  export XDG_RUNTIME_DIR=$1/xdg
  export PULSE_RUNTIME_PATH=$XDG_RUNTIME_DIR/pulse
  export PULSE_STATE_PATH=$1/state
  export HOME=$1/home
  mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$PULSE_STATE_PATH" "$HOME"
  unset PULSE_SERVER DISPLAY
}
