#!/usr/bin/env bash
# Kills a process that writes the settings file with SIGKILL at COUNT random moments (1,000
# unless given) and checks after every kill that the file is whole, old or new byte for byte,
# and that the next start clears what the killed writer left. ./test.sh runs a short version.
#   ./stress.sh [COUNT]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
build_tree build Release
RONDEKA_KILL_COUNT=${1:-1000} build/tests/reliability/reliability_tests \
    --gtest_filter='SettingsKillTest.*'
