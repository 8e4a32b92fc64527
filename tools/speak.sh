#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Speaks one Polish text into a wave file for the program's recordings:
#   speak.sh "Połóż NA stole." "<dir>/Połóż NA stole.wav"
#   speak.sh --markup "Połóż NA stole."     prints what espeak-ng is given
#   speak.sh --phonemes "Połóż NA stole."   prints the phonemes it says
# The voice is set in voice.conf beside this script. The words in capitals
# are the phrase the exercise teaches: they are spoken as words (espeak-ng
# would spell a short word in capitals letter by letter, "NA" as "en-a") and
# stressed. The silence around the words is trimmed, so the sound starts
# when the program plays it and ends a moment after the last word; the level
# is set to one loudness for every recording (tools/loudness.sh measures it).
# 16-bit mono PCM at 22050 Hz, never dithered: the same text and voice always
# give the same bytes. The file appears whole or not at all.
set -euo pipefail
# Upper and lower case of the Polish letters.
export LC_ALL=C.UTF-8

here=$(dirname -- "${BASH_SOURCE[0]}")
# shellcheck source=voice.conf
. "$here/voice.conf"

usage() {
  echo "usage: $0 TEXT OUT.wav | --markup TEXT | --phonemes TEXT" >&2
  exit 2
}

# The text as SSML: each run of words in capitals, in lower case, slowed
# down and raised, its first word (the preposition) emphasised. A
# preposition of one consonant ("W", "Z") is no syllable of its own: it is
# said with the next word, and that word is slowed and raised with it.
markup() {
  local text=$1 word out="" open=0 join=0
  text=${text//&/&amp;}
  text=${text//</&lt;}
  text=${text//>/&gt;}
  for word in $text; do
    if [[ $word == *[[:upper:]]* && $word != *[[:lower:]]* ]]; then
      if [ "$open" -eq 0 ]; then
        out+=" <prosody rate=\"$phrase_rate\" pitch=\"$phrase_pitch\">"
        # Alone and emphasised, a one-consonant preposition would stand
        # between two pauses.
        if [ "${#word}" -gt 1 ]; then
          out+="<emphasis>${word,,}</emphasis>"
        else
          out+=${word,,}
          join=1
        fi
        open=1
      else
        out+=" ${word,,}"
      fi
    elif [ "$join" -eq 1 ]; then
      out+=" $word"
      join=0
    else
      if [ "$open" -eq 1 ]; then
        out+="</prosody>"
        open=0
      fi
      out+=" $word"
    fi
  done
  [ "$open" -eq 0 ] || out+="</prosody>"
  printf '<speak>%s</speak>' "${out# }"
}

espeak() {
  espeak-ng -v "$voice" -s "$rate" -p "$pitch" -g "$word_gap" -m "$@"
}

case ${1:-} in
  --markup)
    [ $# -eq 2 ] || usage
    markup "$2"
    echo
    exit 0
    ;;
  --phonemes)
    [ $# -eq 2 ] || usage
    espeak -x -q -- "$(markup "$2")"
    exit 0
    ;;
esac
[ $# -eq 2 ] || usage
text=$1
out=$2

tmpdir=$(mktemp -d)
trap 'rm -rf -- "$tmpdir"' EXIT

espeak -w "$tmpdir/raw.wav" -- "$(markup "$text")"
# Silence off both ends (the end by trimming the reversed sound), then a
# short lead and the tail.
sox -D "$tmpdir/raw.wav" -r 22050 -b 16 -c 1 -e signed-integer "$tmpdir/trimmed.wav" \
  silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse pad 0.05 "$tail"
level=$(bash "$here/loudness.sh" "$tmpdir/trimmed.wav")
sox -D "$tmpdir/trimmed.wav" "$tmpdir/out.wav" gain "$(awk -v t="$loudness" -v l="$level" 'BEGIN { printf "%.2f", t - l }')"
mv -f -- "$tmpdir/out.wav" "$out"
