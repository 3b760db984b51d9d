#!/usr/bin/env bash
# Started on a Wayland display without X (inside with-weston.sh) with no platform chosen, the
# program runs on Qt's Wayland platform and shows the clip's first frame: RONDEKA_EXIT_AT_FIRST_FRAME
# ends it the moment the frame is drawn, with status 0. A program that never shows it is stopped.
#   wayland_first_frame_test.sh PROGRAM CLIP
set -euo pipefail
program=$1
clip=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of its own, so that its settings file is made beside it rather than in the build.
cp "$program" "$work/rondeka"
unset QT_QPA_PLATFORM DISPLAY RONDEKA_LOG
export RONDEKA_EXIT_AT_FIRST_FRAME=1 RONDEKA_AUDIO_OUTPUT=null
status=0
timeout 60 "$work/rondeka" "$clip" || status=$?
if [ "$status" -ne 0 ]; then
    echo "the program ended with $status (124: no frame within a minute)"
    exit 1
fi
