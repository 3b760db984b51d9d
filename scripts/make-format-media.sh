#!/usr/bin/env bash
# Makes tests/media/formats/: one small file for each extension of the media type table and of
# the user's own extensions on a first start, for the test that plays every format to its end. Its output is committed; the tests and the build
# never run it. Run it again only to change the files:   scripts/make-format-media.sh
#
# Every picture is one of ffmpeg's generated test patterns and every sound a generated tone or
# a tune written here, so the files carry nothing from elsewhere. Each plays for one second.
set -euo pipefail
cd "$(dirname "$0")/.."

out=tests/media/formats
mkdir -p "$out"

ffmpeg_quiet() {
    ffmpeg -hide_banner -loglevel error -y "$@"
}
EXACT=(-fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1)
PICTURE=(-f lavfi -i "testsrc=size=96x64:rate=25:duration=1")
TONE=(-f lavfi -i "sine=frequency=440:sample_rate=22050:duration=1")

# Video, with sound where the container usually carries it.
ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" -c:v mpeg4 -q:v 20 -c:a pcm_u8 -ac 1 -ar 8000 \
    "${EXACT[@]}" "$out/format.avi"
for ext in mpg mpeg mpe enc; do
    ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" -c:v mpeg1video -q:v 20 -c:a mp2 -b:a 32k -ac 1 \
        -f mpeg "${EXACT[@]}" "$out/format.$ext"
done
for ext in mov qt; do
    ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" -c:v mpeg4 -q:v 20 -c:a pcm_s16be -ac 1 \
        -f mov "${EXACT[@]}" "$out/format.$ext"
done
ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" -c:v wmv2 -q:v 20 -c:a wmav2 -b:a 32k -ac 1 \
    "${EXACT[@]}" "$out/format.asf"
# IVF: the VP8 frame container that ffmpeg knows by this extension.
ffmpeg_quiet "${PICTURE[@]}" -c:v libvpx -b:v 50k -f ivf "${EXACT[@]}" "$out/format.ivf"
# Bare MPEG video streams.
ffmpeg_quiet "${PICTURE[@]}" -c:v mpeg1video -q:v 20 -f mpeg1video "${EXACT[@]}" "$out/format.m1v"
ffmpeg_quiet "${PICTURE[@]}" -c:v mpeg2video -q:v 20 -f mpeg2video "${EXACT[@]}" "$out/format.mpv2"

# Sound only.
ffmpeg_quiet "${TONE[@]}" -c:a libmp3lame -b:a 32k -ac 1 -f mp3 "${EXACT[@]}" "$out/format.mp3"
ffmpeg_quiet "${TONE[@]}" -c:a mp2 -b:a 32k -ac 1 -f mp2 "${EXACT[@]}" "$out/format.mp2"
ffmpeg_quiet "${TONE[@]}" -c:a mp2 -b:a 32k -ac 1 -f mp2 "${EXACT[@]}" "$out/format.mpa"
ffmpeg_quiet "${TONE[@]}" -c:a pcm_u8 -ac 1 -ar 8000 "${EXACT[@]}" "$out/format.wav"
for ext in au snd; do
    ffmpeg_quiet "${TONE[@]}" -c:a pcm_mulaw -ac 1 -ar 8000 -f au "${EXACT[@]}" "$out/format.$ext"
done
ffmpeg_quiet "${TONE[@]}" -c:a pcm_s16be -ac 1 -ar 8000 -f aiff "${EXACT[@]}" "$out/format.aif"
ffmpeg_quiet "${TONE[@]}" -c:a pcm_s16be -ac 1 -ar 8000 -f aiff "${EXACT[@]}" "$out/format.aiff"
# AIFF-C: the compressed form of AIFF, here with mu-law samples.
ffmpeg_quiet "${TONE[@]}" -c:a pcm_mulaw -ac 1 -ar 8000 -f aiff "${EXACT[@]}" "$out/format.aifc"

# Today's formats, which a first start adds to the user's own extensions: each in the container
# its extension names, with the codecs such files usually carry.
H264=(-c:v libx264 -preset veryfast -crf 40 -pix_fmt yuv420p)
AAC=(-c:a aac -b:a 24k -ac 1)
ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" "${H264[@]}" "${AAC[@]}" -f mp4 "${EXACT[@]}" \
    "$out/format.mp4"
ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" "${H264[@]}" "${AAC[@]}" -f mp4 "${EXACT[@]}" \
    "$out/format.m4v"
ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" "${H264[@]}" -c:a libopus -b:a 24k -ac 1 \
    -f matroska "${EXACT[@]}" "$out/format.mkv"
ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" -c:v libvpx-vp9 -b:v 50k -deadline realtime \
    -c:a libopus -b:a 24k -ac 1 -f webm "${EXACT[@]}" "$out/format.webm"
ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" -c:v libtheora -q:v 3 -c:a libvorbis -q:a 0 -ac 1 \
    -f ogg "${EXACT[@]}" "$out/format.ogv"
ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" -c:v wmv2 -q:v 20 -c:a wmav2 -b:a 32k -ac 1 \
    -f asf "${EXACT[@]}" "$out/format.wmv"
ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" -c:v flv -q:v 20 -c:a libmp3lame -b:a 32k -ac 1 \
    -f flv "${EXACT[@]}" "$out/format.flv"
for ext in 3gp 3g2; do
    ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" -c:v mpeg4 -q:v 20 "${AAC[@]}" -f "$ext" \
        "${EXACT[@]}" "$out/format.$ext"
done
# MPEG transport streams: broadcast recordings (.ts) and camcorder files (.mts, .m2ts, with
# the 4-byte time code before each packet).
ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" "${H264[@]}" "${AAC[@]}" -f mpegts "${EXACT[@]}" \
    "$out/format.ts"
ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" "${H264[@]}" -c:a ac3 -b:a 64k -ac 1 -f mpegts \
    -mpegts_m2ts_mode 1 "${EXACT[@]}" "$out/format.mts"
ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" "${H264[@]}" -c:a ac3 -b:a 64k -ac 1 -f mpegts \
    -mpegts_m2ts_mode 1 "${EXACT[@]}" "$out/format.m2ts"
# A DVD title's video object: MPEG-2 video with AC-3 sound.
ffmpeg_quiet "${PICTURE[@]}" "${TONE[@]}" -c:v mpeg2video -q:v 20 -c:a ac3 -b:a 64k -ac 1 \
    -f vob "${EXACT[@]}" "$out/format.vob"

for ext in m4a m4b; do
    ffmpeg_quiet "${TONE[@]}" "${AAC[@]}" -f mp4 "${EXACT[@]}" "$out/format.$ext"
done
ffmpeg_quiet "${TONE[@]}" "${AAC[@]}" -f adts "${EXACT[@]}" "$out/format.aac"
ffmpeg_quiet "${TONE[@]}" -c:a ac3 -b:a 64k -ac 1 -f ac3 "${EXACT[@]}" "$out/format.ac3"
ffmpeg_quiet "${TONE[@]}" -c:a flac -ac 1 -f flac "${EXACT[@]}" "$out/format.flac"
ffmpeg_quiet "${TONE[@]}" -c:a libvorbis -q:a 0 -ac 1 -f ogg "${EXACT[@]}" "$out/format.ogg"
ffmpeg_quiet "${TONE[@]}" -c:a flac -ac 1 -f ogg "${EXACT[@]}" "$out/format.oga"
ffmpeg_quiet "${TONE[@]}" -c:a libopus -b:a 24k -ac 1 -f opus "${EXACT[@]}" "$out/format.opus"
ffmpeg_quiet "${TONE[@]}" -c:a libopus -b:a 24k -ac 1 -f matroska "${EXACT[@]}" "$out/format.mka"
ffmpeg_quiet "${TONE[@]}" -c:a wmav2 -b:a 32k -ac 1 -f asf "${EXACT[@]}" "$out/format.wma"

# MIDI: a Standard MIDI File of one track, 96 ticks a quarter note at 120 beats a minute: a
# piano plays C, then E, half a second each.
track='\x00\xff\x51\x03\x07\xa1\x20'                 # tempo: 500000 us a quarter note
track+='\x00\xc0\x00'                               # program 0, the piano
track+='\x00\x90\x3c\x64\x60\x80\x3c\x40'           # C on, 96 ticks later off
track+='\x00\x90\x40\x64\x60\x80\x40\x40'           # E on, 96 ticks later off
track+='\x00\xff\x2f\x00'                           # end of track
smf='MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60'  # format 0, one track, 96 ticks a quarter
smf+='MTrk\x00\x00\x00\x1e'"$track"                 # 30 bytes of track
printf '%b' "$smf" >"$out/format.mid"
# RMI: the same file as the "data" chunk of a RIFF "RMID" form (52 bytes of MIDI, 64 of form).
printf '%b' 'RIFF\x40\x00\x00\x00RMIDdata\x34\x00\x00\x00'"$smf" >"$out/format.rmi"

ls -l "$out"
