#!/usr/bin/env bash
# Makes the broken and hostile media files of the robustness tests in tests/media/hostile/:
# files cut short, empty, of random bytes, a play list dressed as a video, and a video whose
# header claims a 30000 x 30000 picture. Its output is committed; the tests never run it.
# The cases that cannot be committed (a named pipe, a file that cannot be read, a file removed
# before it plays) are made by the tests themselves. Run it again only to change the files:
#   scripts/make-hostile-media.sh
set -euo pipefail
cd "$(dirname "$0")/.."

out=tests/media/hostile
source_clip=tests/media/clip.avi
rm -rf "$out"
mkdir -p "$out"

# Empty, and the plain clip cut at 1 %, 50 % and 99 % of its length.
: > "$out/zero-bytes.avi"
size=$(stat -c %s "$source_clip")
for percent in 1 50 99; do
    head -c $(( size * percent / 100 )) "$source_clip" > "$out/cut-at-$percent.avi"
done

# 2 KiB of random bytes under every extension that the program can play: the groups' and the
# user's own on a first start.
for ext in avi mpg mov mp3 wav mp2 mid rmi au snd aif aifc aiff ivf asf qt mpeg mpe mpv2 enc m1v mpa \
    mp4 m4v mkv webm ogv wmv flv 3gp 3g2 ts mts m2ts vob m4a m4b aac ac3 flac ogg oga opus mka wma; do
    head -c 2048 /dev/urandom > "$out/random.$ext"
done

# A text play list named like a video. Its entry is a real clip under a name that the folder
# search passes over, so a player that followed the list would be seen playing it.
printf '#EXTM3U\n#EXTINF:1,followed\nfollowed.bin\n' > "$out/playlist.avi"
cp "$source_clip" "$out/followed.bin"

# An uncompressed 16 x 16 clip whose headers then claim 30000 x 30000 pixels: a decoder that
# believed them would need 2.7 GB for one picture.
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "testsrc=size=16x16:rate=5:duration=1" \
    -c:v rawvideo -pix_fmt bgr24 -fflags +bitexact -flags:v +bitexact -map_metadata -1 \
    "$out/huge-picture.avi"
patch_dword() {  # file offset: writes 30000 as a little-endian 32-bit number
    printf '\x30\x75\x00\x00' | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
avih=$(grep -obUa avih "$out/huge-picture.avi" | head -n1 | cut -d: -f1)
patch_dword "$out/huge-picture.avi" $(( avih + 8 + 32 ))  # dwWidth
patch_dword "$out/huge-picture.avi" $(( avih + 8 + 36 ))  # dwHeight
strf=$(grep -obUa strf "$out/huge-picture.avi" | head -n1 | cut -d: -f1)
patch_dword "$out/huge-picture.avi" $(( strf + 8 + 4 ))   # biWidth
patch_dword "$out/huge-picture.avi" $(( strf + 8 + 8 ))   # biHeight
