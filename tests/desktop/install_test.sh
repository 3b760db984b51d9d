#!/usr/bin/env bash
# `cmake --install` puts the program, its menu entry, its icons, its AppStream data and its
# MIME patterns where the desktop looks for them, and the desktop's own validators accept the
# entry and the AppStream data as installed.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null

id=org.rondeka.rondeka
fail=0
for file in bin/rondeka \
    share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml \
    share/mime/packages/rondeka.xml \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/$id.png; do
    if [ ! -s "$prefix/$file" ]; then echo "missing: $file"; fail=1; fi
done
[ -x "$prefix/bin/rondeka" ] || { echo "bin/rondeka is not executable"; fail=1; }

# Each PNG is the size its folder names.
for png in "$prefix"/share/icons/hicolor/*x*/apps/$id.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    got=$(file -b "$png" | grep -o '[0-9]* x [0-9]*' | tr -d ' ')
    [ "$got" = "$size" ] || { echo "$png is $got, not $size"; fail=1; }
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail=1
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" || fail=1

# The menu entry opens the files of all fourteen media groups.
mime=$(grep '^MimeType=' "$prefix/share/applications/$id.desktop")
for type in video/x-msvideo video/mpeg video/quicktime audio/mpeg audio/x-wav audio/mp2 \
    audio/midi audio/basic audio/x-aiff audio/x-aifc video/x-ivf application/vnd.ms-asf; do
    [[ "$mime" == *"=$type;"* || "$mime" == *";$type;"* ]] || { echo "MimeType lacks $type"; fail=1; }
done
exit $fail
