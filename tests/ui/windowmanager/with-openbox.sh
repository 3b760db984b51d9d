#!/usr/bin/env bash
# Runs a command on an X server of its own with openbox managing its windows, as on a desktop:
# the window manager frames the windows, so that a window's outer geometry and its client
# area differ, and it decides which actions each window offers.
set -euo pipefail

fifo_dir=$(mktemp -d)
trap 'kill "${wm_pid:-}" "${x_pid:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT

# The server picks a free display itself and writes its number to fd 3.
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -noreset -nolisten tcp \
    3>"$fifo_dir/display" >/dev/null 2>&1 &
x_pid=$!
read -r display <"$fifo_dir/display"
export DISPLAY=":$display"

# OPENBOX_CONFIG names a configuration file of the test's own; openbox's own otherwise.
openbox --sm-disable ${OPENBOX_CONFIG:+--config-file "$OPENBOX_CONFIG"} >/dev/null 2>&1 &
wm_pid=$!
# openbox manages the screen once it names itself on the root window.
for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then break; fi
    sleep 0.05
done

"$@"
