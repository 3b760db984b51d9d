#!/usr/bin/env python3
"""Writes a short General MIDI song of our own to the file named as the only argument.

Twelve bars at 120 beats a minute (24 seconds) over the chords C, Am, F, G three times: a flute
plays a tune made from the notes of each chord, an electric piano the chords, a bass their roots,
and the drum kit a steady beat. Called by make-media.sh for samples/; the output is committed.
"""

import struct
import sys

TICKS = 480  # a quarter note
BEATS_PER_BAR = 4
MICROSECONDS_PER_QUARTER = 500_000  # 120 beats a minute

# Each chord as MIDI note numbers from its root, and the tune's steps over one bar: (beat, length
# in beats, index into the chord's notes counted upwards over octaves).
CHORDS = [(48, (0, 4, 7)), (45, (0, 3, 7)), (41, (0, 4, 7)), (43, (0, 4, 7))]
TUNES = [
    [(0, 1, 4), (1, 0.5, 5), (1.5, 0.5, 4), (2, 1, 3), (3, 1, 5)],
    [(0, 1.5, 6), (1.5, 0.5, 5), (2, 0.5, 4), (2.5, 0.5, 3), (3, 1, 4)],
    [(0, 0.5, 3), (0.5, 0.5, 4), (1, 1, 5), (2, 1, 7), (3, 1, 6)],
    [(0, 1, 5), (1, 1, 4), (2, 0.5, 3), (2.5, 0.5, 4), (3, 1, 2)],
]
LAST_BAR_TUNE = [(0, 4, 3)]  # a held note to end on
ROUNDS = 3

FLUTE, ELECTRIC_PIANO, FINGERED_BASS = 73, 4, 33
KICK, SNARE, CLOSED_HAT = 36, 38, 42
DRUM_CHANNEL = 9


def variable_length(value):
    """A MIDI variable-length quantity: seven bits a byte, the last byte without its top bit."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def track_chunk(events):
    """events: (tick, bytes) in any order; note-offs sort before note-ons at the same tick."""
    data = bytearray()
    now = 0
    for tick, message in sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 != 0x80)):
        data += variable_length(tick - now) + message
        now = tick
    data += variable_length(0) + b"\xff\x2f\x00"  # end of track
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def note(events, channel, pitch, start, length, velocity):
    events.append((start, bytes([0x90 | channel, pitch, velocity])))
    events.append((start + length, bytes([0x80 | channel, pitch, 64])))


def chord_note(root, intervals, index):
    octave, step = divmod(index, len(intervals))
    return root + 12 + 12 * octave + intervals[step]


def song():
    bar = TICKS * BEATS_PER_BAR
    bars = [chord for _ in range(ROUNDS) for chord in CHORDS]
    tempo = [(0, b"\xff\x51\x03" + MICROSECONDS_PER_QUARTER.to_bytes(3, "big")),
             (0, b"\xff\x58\x04\x04\x02\x18\x08")]  # 4/4 time
    tune, chords, bass, drums = [], [], [], []
    for channel, program, events in ((0, FLUTE, tune), (1, ELECTRIC_PIANO, chords),
                                     (2, FINGERED_BASS, bass)):
        events.append((0, bytes([0xC0 | channel, program])))

    for number, (root, intervals) in enumerate(bars):
        start = number * bar
        last = number == len(bars) - 1
        steps = LAST_BAR_TUNE if last else TUNES[number % len(TUNES)]
        for beat, beats, index in steps:
            note(tune, 0, chord_note(root, intervals, index), start + int(beat * TICKS),
                 int(beats * TICKS) - 20, 96)
        for interval in intervals:
            note(chords, 1, root + 12 + interval, start, bar - 40, 56)
        for beat in ((0, 2) if not last else (0,)):
            note(bass, 2, root - 12, start + beat * TICKS, 2 * TICKS - 40, 100)
        for eighth in range(2 * BEATS_PER_BAR if not last else 1):
            note(drums, DRUM_CHANNEL, CLOSED_HAT, start + eighth * TICKS // 2, TICKS // 4, 60)
        for beat in range(BEATS_PER_BAR if not last else 1):
            note(drums, DRUM_CHANNEL, KICK if beat % 2 == 0 else SNARE, start + beat * TICKS,
                 TICKS // 2, 100)

    tracks = [tempo, tune, chords, bass, drums]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS)
    return header + b"".join(track_chunk(events) for events in tracks)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(song())
