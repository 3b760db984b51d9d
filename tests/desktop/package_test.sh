#!/usr/bin/env bash
# The Debian package: named rondeka_<version>_<arch>.deb, depending on the libraries the
# program links and on the SoundFont and the fonts, and holding what the install puts under
# /usr. Skipped (77) where the package tools are missing.
#   package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" > /dev/null || { echo "no $tool: skipped"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" > "$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
deb="$out/rondeka_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "no $(basename "$deb"):"; ls "$out"; exit 1; }

fail=0
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = rondeka ] || { echo "Package: $(field Package)"; fail=1; }
[ "$(field Version)" = "$version" ] || { echo "Version: $(field Version)"; fail=1; }
depends=$(field Depends)
for dep in fluid-soundfont-gm fonts-noto-cjk libmpv libqt6widgets6 libc6; do
    [[ "$depends" == *"$dep"* ]] || { echo "Depends lacks $dep: $depends"; fail=1; }
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/rondeka ./usr/share/applications/org.rondeka.rondeka.desktop \
    ./usr/share/metainfo/org.rondeka.rondeka.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.rondeka.rondeka.svg \
    ./usr/share/icons/hicolor/48x48/apps/org.rondeka.rondeka.png \
    ./usr/share/mime/packages/rondeka.xml; do
    grep -qx -- "$file" <<< "$contents" || { echo "the package lacks $file"; fail=1; }
done
# Nothing of the build or the tests comes along.
if grep -v '^\./usr/\(bin/rondeka\|share/\)' <<< "$contents" | grep -v '/$' | grep -q .; then
    echo "unexpected files:"; grep -v '^\./usr/\(bin/rondeka\|share/\)' <<< "$contents" | grep -v '/$'
    fail=1
fi

# The program in it runs: unpacked into a scratch root, it answers --version without a display.
mkdir "$out/root"
dpkg-deb -x "$deb" "$out/root"
got=$(env -u DISPLAY -u WAYLAND_DISPLAY "$out/root/usr/bin/rondeka" --version)
[ "$got" = "Rondeka $version" ] || { echo "--version: $got"; fail=1; }
exit $fail
