#!/usr/bin/env bash
# Runs a command as a client of a Wayland compositor of its own, with no X display: weston's
# headless back-end, drawing with its OpenGL renderer (Mesa's software rasteriser on a machine
# without a GPU), on a private socket in a runtime folder of its own.
set -euo pipefail

runtime_dir=$(mktemp -d)
chmod 700 "$runtime_dir"
trap 'kill "${weston_pid:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir"

socket=rondeka-test
weston --backend=headless-backend.so --use-gl --width=1920 --height=1080 --idle-time=0 \
    --socket="$socket" --log="$runtime_dir/weston.log" >/dev/null 2>&1 &
weston_pid=$!
# weston serves its clients once its socket exists.
for _ in $(seq 200); do
    if [ -S "$runtime_dir/$socket" ]; then break; fi
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "weston did not start:" >&2
        cat "$runtime_dir/weston.log" >&2
        exit 1
    fi
    sleep 0.05
done

unset DISPLAY
export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
"$@"
