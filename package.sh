#!/usr/bin/env bash
# Installs what is missing, builds a release build into build/ and makes the Debian package
# rondeka_<version>_amd64.deb in this folder. On Debian 12:
#   sudo apt-get install ./rondeka_*.deb
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
build_tree build Release
(cd build && cpack -G DEB -B "$PWD/package")
cp build/package/rondeka_*.deb .
ls rondeka_*.deb
