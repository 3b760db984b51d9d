#!/usr/bin/env bash
# Installs what is missing, builds a release build into build/ and starts the player.
#   ./run.sh [FOLDER|FILE]    with no argument the player starts on samples/
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
build_tree build Release
if [ $# -eq 0 ]; then
    set -- "$PWD/samples"
fi
exec build/rondeka "$@"
