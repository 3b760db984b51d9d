#!/usr/bin/env bash
# Started from a terminal, the program prints nothing while a folder plays through, even where
# mpv finds no sound device and ALSA would report every probe; RONDEKA_LOG=1 brings the
# libraries' messages back, mpv's log among them. Needs a display.
#   quiet_terminal_test.sh PROGRAM MEDIA_DIR
set -euo pipefail
program=$1
media=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/clips" "$work/runtime"
cp "$media/clip.avi" "$media/formats/format.mp4" "$work/clips/"
# A copy of its own, so that its settings file starts afresh beside it.
cp "$program" "$work/rondeka"
# Its own runtime folder, so that no other copy running is seen; the end-of-list message ends
# the program once both files have played.
export XDG_RUNTIME_DIR=$work/runtime RONDEKA_EXIT_AT_LIST_END=1
unset RONDEKA_AUDIO_OUTPUT RONDEKA_LOG PIPEWIRE_DEBUG

fail=0
"$work/rondeka" "$work/clips" > "$work/quiet.txt" 2>&1 || { echo "quiet run ended with $?"; fail=1; }
if [ -s "$work/quiet.txt" ]; then
    echo "a normal run printed:"
    head -20 "$work/quiet.txt"
    fail=1
fi

RONDEKA_LOG=1 "$work/rondeka" "$work/clips" > "$work/log.txt" 2>&1 || { echo "logged run ended with $?"; fail=1; }
grep -q '^\[mpv/cplayer\] info: ' "$work/log.txt" || { echo "RONDEKA_LOG=1 printed no mpv log"; fail=1; }
exit $fail
