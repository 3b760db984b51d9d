#!/usr/bin/env bash
# run.sh hands the program paths relative to the folder it was started in, whole even with
# spaces, and other arguments as they are. Runs a copy of run.sh whose set-up builds nothing
# and whose program prints its arguments, one a line.
#   run_sh_test.sh RUN_SH
set -euo pipefail
run_sh=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/project/scripts" "$work/project/build" "$work/project/samples" "$work/elsewhere/my videos"
cp "$run_sh" "$work/project/run.sh"
echo 'build_tree() { :; }' > "$work/project/scripts/setup.sh"
printf '#!/bin/sh\nfor a in "$@"; do echo "$a"; done\n' > "$work/project/build/rondeka"
chmod +x "$work/project/build/rondeka"

fail=0
expect() {  # expect WANTED ARGS...
    local wanted=$1 got
    shift
    got=$(cd "$work/elsewhere" && ../project/run.sh "$@")
    if [ "$got" != "$wanted" ]; then
        printf 'run.sh %s\n  gave:   %s\n  wanted: %s\n' "$*" "$got" "$wanted"
        fail=1
    fi
}
expect "$work/elsewhere/my videos" "my videos"
expect "$work/elsewhere/my videos/" "my videos/"
expect "/tmp" "/tmp"
expect "--version" "--version"
expect "missing.avi" "missing.avi"
expect "$work/project/samples" 
exit $fail
