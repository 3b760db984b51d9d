#!/usr/bin/env bash
# Installs what is missing, builds a release build into build/ and starts the player.
#   ./run.sh [FOLDER|FILE]    with no argument the player starts on samples/
set -euo pipefail
# A path is given relative to the folder the user started in: make it whole before leaving it.
args=()
for arg in "$@"; do
    if [[ "$arg" != /* && -e "$arg" ]]; then arg="$PWD/$arg"; fi
    args+=("$arg")
done
cd "$(dirname "$0")"
source scripts/setup.sh
build_tree build Release
if [ ${#args[@]} -eq 0 ]; then
    args=("$PWD/samples")
fi
exec build/rondeka "${args[@]}"
