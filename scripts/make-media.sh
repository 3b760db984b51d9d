#!/usr/bin/env bash
# Makes the project's own media files with ffmpeg: the small fixtures of the integration tests
# (tests/media/) and the short clips that ./run.sh plays with no argument (samples/).
# Its output is committed; the tests and the build never run it. Run it again only to change
# the files:   scripts/make-media.sh
#
# Every picture is one of ffmpeg's generated test patterns and every sound a generated tone, so
# the files carry nothing from elsewhere. The bit-exact flags keep the output stable between runs
# of the same ffmpeg.
set -euo pipefail
cd "$(dirname "$0")/.."

ffmpeg_quiet() {
    ffmpeg -hide_banner -loglevel error -y "$@"
}
EXACT=(-fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1)

make_fixtures() {
    local out=tests/media
    mkdir -p "$out"

    # 1 s, 160x120, the colour-bar test pattern with a tone: the plain video clip.
    ffmpeg_quiet -f lavfi -i "testsrc=size=160x120:rate=10:duration=1" \
        -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=1" \
        -c:v mpeg4 -q:v 10 -c:a pcm_u8 -ac 1 "${EXACT[@]}" "$out/clip.avi"

    # 1 s MPEG-1 system stream (the format needs 25 frames a second), video only.
    ffmpeg_quiet -f lavfi -i "testsrc=size=160x120:rate=25:duration=1" \
        -c:v mpeg1video -q:v 20 "${EXACT[@]}" "$out/clip.mpg"

    # 1 s QuickTime file with a different picture size (176x144), so a list of files changes
    # the picture between entries.
    ffmpeg_quiet -f lavfi -i "smptebars=size=176x144:rate=10:duration=1" \
        -c:v mpeg4 -q:v 10 "${EXACT[@]}" "$out/clip.mov"

    # 4 s clip for position tests: long enough to seek a second either way while it runs.
    ffmpeg_quiet -f lavfi -i "testsrc=size=160x120:rate=5:duration=4" \
        -c:v mpeg4 -q:v 20 "${EXACT[@]}" "$out/long.avi"

    # 0.2 s clip with sound: the unit of the transition benchmark's play list. 50 frames a
    # second, because even without real-time waits mpv holds the last frame for its duration.
    ffmpeg_quiet -f lavfi -i "testsrc=size=160x120:rate=50:duration=0.2" \
        -f lavfi -i "sine=frequency=880:sample_rate=8000:duration=0.2" \
        -c:v mpeg4 -q:v 10 -c:a pcm_u8 -ac 1 "${EXACT[@]}" "$out/blip.avi"

    # 0.5 s tone, no picture.
    ffmpeg_quiet -f lavfi -i "sine=frequency=660:sample_rate=8000:duration=0.5" \
        -c:a pcm_u8 -ac 1 "${EXACT[@]}" "$out/tone.wav"

    # Not a media file at all: text bytes under a video extension.
    local line
    : >"$out/broken.avi"
    for line in $(seq 1 64); do
        printf 'This is not a video file, line %02d of 64.\n' "$line" >>"$out/broken.avi"
    done
}

make_samples() {
    local out=samples
    mkdir -p "$out"

    ffmpeg_quiet -f lavfi -i "testsrc=size=320x240:rate=10:duration=3" \
        -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=3" \
        -c:v mpeg4 -q:v 24 -c:a pcm_u8 -ac 1 "${EXACT[@]}" "$out/01-testsrc.avi"

    ffmpeg_quiet -f lavfi -i "smptebars=size=320x240:rate=25:duration=3" \
        -f lavfi -i "sine=frequency=550:sample_rate=44100:duration=3" \
        -c:v mpeg1video -q:v 24 -c:a mp2 -b:a 32k -ac 1 "${EXACT[@]}" "$out/02-bars.mpg"

    ffmpeg_quiet -f lavfi -i "testsrc2=size=240x180:rate=10:duration=3" \
        -f lavfi -i "sine=frequency=660:sample_rate=8000:duration=3" \
        -c:v mpeg4 -q:v 24 -c:a pcm_u8 -ac 1 "${EXACT[@]}" "$out/03-moving.mov"
}

make_fixtures
make_samples
ls -l tests/media samples
