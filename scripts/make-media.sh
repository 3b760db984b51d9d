#!/usr/bin/env bash
# Makes the project's own media files with ffmpeg (and MIDI songs with make-midi-song.py): the
# small fixtures of the integration tests (tests/media/), the short clips that ./run.sh plays
# with no argument (samples/), and the MIDI tests' songs and fuzz seeds.
# Its output is committed; the tests and the build never run it. Run it again only to change
# the files:   scripts/make-media.sh
#
# Every picture is one of ffmpeg's generated sources and every sound a generated tone or tune, so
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

    # 4 s, 160x120, red above blue: a picture whose colours and way up show at a glance, for
    # the tests that read back what was drawn.
    ffmpeg_quiet -f lavfi -i "color=c=red:size=160x60:rate=5:duration=4" \
        -f lavfi -i "color=c=blue:size=160x60:rate=5:duration=4" \
        -filter_complex "[0:v][1:v]vstack" -c:v mpeg4 -q:v 2 "${EXACT[@]}" "$out/halves.avi"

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

# An aevalsrc source of `seconds` seconds at 44.1 kHz: expression holds the sound's formula,
# with plain commas (escaped here for the filter graph).
tune() {
    local seconds=$1 expression=$2
    printf "aevalsrc=exprs='%s':sample_rate=44100:duration=%s" "${expression//,/\\,}" "$seconds"
}

# Four notes a second over the chords C, G, Am, F (two seconds each), with a bass: each chord's
# root is kept in ld(2), the note's place in its chord in ld(3) (0*(...) only stores them).
ARPEGGIO='0*(st(0, mod(floor(t/2), 4)) + st(1, mod(floor(t*4), 4))
       + st(2, eq(ld(0),1)*7 + eq(ld(0),2)*9 + eq(ld(0),3)*5)
       + st(3, eq(ld(1),1)*(4 - eq(ld(0),2)) + eq(ld(1),2)*7 + eq(ld(1),3)*12))
    + 0.3*exp(-5*mod(t, 0.25))*sin(2*PI*t*261.63*pow(2, (ld(2) + ld(3))/12))
    + 0.12*sin(2*PI*t*65.41*pow(2, ld(2)/12))'
# A minor pentatonic tune of five notes a second, an octave higher every other two seconds, over
# a low A.
PENTATONIC='0*(st(0, floor(t*5)) + st(1, mod(ld(0)*3 + floor(ld(0)/4), 5)))
    + 0.28*exp(-4*mod(t, 0.2))
      *sin(2*PI*t*220*(1 + mod(floor(t/2), 2))
           *pow(2, (eq(ld(1),1)*3 + eq(ld(1),2)*5 + eq(ld(1),3)*7 + eq(ld(1),4)*10)/12))
    + 0.08*sin(2*PI*t*110)'
# Bells rising by whole tones, two a second: a fundamental and the inharmonic partial of a bell.
BELLS='0*st(0, 523.25*pow(2, mod(floor(t*2), 6)/6))
    + exp(-3*mod(t, 0.5))*(0.25*sin(2*PI*t*ld(0)) + 0.1*sin(2*PI*t*ld(0)*2.76))'
# A music box: up and down the C major scale, a note every 0.3 seconds.
MUSIC_BOX='0*(st(0, abs(mod(floor(t/0.3), 14) - 7))
       + st(1, eq(ld(0),1)*2 + eq(ld(0),2)*4 + eq(ld(0),3)*5 + eq(ld(0),4)*7 + eq(ld(0),5)*9
               + eq(ld(0),6)*11 + eq(ld(0),7)*12))
    + exp(-5*mod(t, 0.3))*(0.3*sin(2*PI*t*523.25*pow(2, ld(1)/12))
                           + 0.08*sin(4*PI*t*523.25*pow(2, ld(1)/12)))'

# What ./run.sh plays with no argument: a few seconds each of moving pictures with a tune, in
# three picture sizes (so the window follows each), in today's formats and in the groups' (AVI,
# MID), a sound without picture, and a MIDI song. Small enough to keep in the repository.
make_samples() {
    local out=samples
    rm -rf "$out"
    mkdir -p "$out"

    # 640x360: a zoom into the Mandelbrot set, H.264 and AAC in MP4. Softened a little, since
    # the finest detail of the set would cost more than the rest of the folder.
    ffmpeg_quiet -f lavfi \
        -i "mandelbrot=size=640x360:rate=20:maxiter=256:start_scale=3:end_pts=160:end_scale=0.01,gblur=sigma=1.2" \
        -f lavfi -i "$(tune 8 "$ARPEGGIO")" -t 8 \
        -c:v libx264 -preset slow -crf 34 -pix_fmt yuv420p -c:a aac -b:a 48k -ac 1 \
        -movflags +faststart "${EXACT[@]}" "$out/01-mandelbrot.mp4"

    # 480x360: Conway's game of life in cells of 6 pixels, VP9 and Opus in WebM.
    ffmpeg_quiet -f lavfi \
        -i "life=size=80x60:rate=8:mold=0:ratio=0.25:seed=7:life_color=#60f060:death_color=#182838,scale=480x360:flags=neighbor" \
        -f lavfi -i "$(tune 8 "$PENTATONIC")" -t 8 \
        -c:v libvpx-vp9 -b:v 0 -crf 45 -deadline good -cpu-used 4 -row-mt 1 \
        -c:a libopus -b:a 32k -ac 1 "${EXACT[@]}" "$out/02-life.webm"

    # 320x240: rule 90 of the one-dimensional automata drawing Sierpinski triangles as it
    # scrolls, MPEG-4 Part 2 and MP3 in AVI.
    ffmpeg_quiet -f lavfi \
        -i "cellauto=pattern=@:rule=90:size=80x60:rate=10:scroll=1:full=0,scale=320x240:flags=neighbor,negate" \
        -f lavfi -i "$(tune 6 "$BELLS")" -t 6 \
        -c:v mpeg4 -q:v 6 -c:a libmp3lame -b:a 48k -ac 1 "${EXACT[@]}" "$out/03-sierpinski.avi"

    # Sound alone: Opus.
    ffmpeg_quiet -f lavfi -i "$(tune 8 "$MUSIC_BOX")" -c:a libopus -b:a 32k -ac 1 \
        "${EXACT[@]}" "$out/04-music-box.opus"

    # A General MIDI song, played through the SoundFont when the MID group is on.
    python3 scripts/make-midi-song.py "$out/05-song.mid"
}

# The MIDI tests' songs (tests/playback/midi/songs/) and the seeds of the MIDI reader's fuzz
# target: the sample song as a common Linux sequencer saves it, the sample song itself, plain and
# as an RMI file, and small files of every way of writing one.
make_midi_songs() {
    local seeds=fuzz/corpus/fuzz_midi
    mkdir -p tests/playback/midi/songs "$seeds"
    python3 scripts/make-midi-song.py --sequencer tests/playback/midi/songs/sequencer-song.mid
    python3 scripts/make-midi-fuzz-seeds.py "$seeds"
    python3 scripts/make-midi-song.py "$seeds/song.mid"
    python3 scripts/make-midi-song.py --sequencer "$seeds/sequencer-song.mid"
    python3 scripts/make-midi-song.py --sequencer --rmi "$seeds/sequencer-song.rmi"
}

make_fixtures
make_samples
make_midi_songs
ls -l tests/media samples tests/playback/midi/songs
