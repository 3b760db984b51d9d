#!/usr/bin/env python3
"""Writes a short General MIDI song of our own to the file named as the last argument.

Twelve bars at 120 beats a minute (24 seconds) over the chords C, Am, F, G three times: a flute
plays a tune made from the notes of each chord, an electric piano the chords, a bass their roots,
and the drum kit a steady beat. Called by make-media.sh for samples/; the output is committed.

    make-midi-song.py [--sequencer] [--rmi] FILE

--sequencer writes the same notes the way a common Linux sequencer saves a song: format 1 with
four tracks (the tempo map shares the flute's track), each named, a text event at every bar
between the notes, note-offs as note-ons of velocity 0, and running status throughout, also
right after the text events (which the standard says cancel it). The tests read it as a real
file from such a sequencer. --rmi wraps the file in a RIFF "RMID" form, as an RMI file.
"""

import argparse
import struct
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from midi_bytes import rmi, variable_length  # noqa: E402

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


def playing_order(event):
    """At one tick: meta events first, then note-offs, then everything else."""
    tick, message = event
    return tick, message[0] != 0xFF, message[0] & 0xF0 != 0x80


def track_chunk(events, running_status=False):
    """events: (tick, bytes) in any order. With running_status, a channel message whose status
    byte is the last channel message's goes without it, whatever events came between."""
    data = bytearray()
    now = 0
    last_status = None
    for tick, message in sorted(events, key=playing_order):
        data += variable_length(tick - now)
        if running_status and message[0] < 0xF0:
            if message[0] == last_status:
                message = message[1:]
            else:
                last_status = message[0]
        data += message
        now = tick
    data += variable_length(0) + b"\xff\x2f\x00"  # end of track
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def meta(kind, data):
    return bytes([0xFF, kind]) + variable_length(len(data)) + data


def as_sequencer_saves(tracks, bar, bar_count):
    """The note-offs of tracks become note-ons of velocity 0; each track gets its name and a
    text event at the start of every bar."""
    names = [b"Flute", b"Electric piano", b"Bass", b"Drums"]
    saved = []
    for name, events in zip(names, tracks):
        events = [(tick, bytes([0x90 | message[0] & 0x0F, message[1], 0])
                   if message[0] & 0xF0 == 0x80 else message) for tick, message in events]
        events.append((0, meta(0x03, name)))
        events += [(number * bar, meta(0x01, b"bar %d" % (number + 1)))
                   for number in range(1, bar_count)]
        saved.append(events)
    return saved


def note(events, channel, pitch, start, length, velocity):
    events.append((start, bytes([0x90 | channel, pitch, velocity])))
    events.append((start + length, bytes([0x80 | channel, pitch, 64])))


def chord_note(root, intervals, index):
    octave, step = divmod(index, len(intervals))
    return root + 12 + 12 * octave + intervals[step]


def song(sequencer=False):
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

    if sequencer:
        tracks = as_sequencer_saves([tune + tempo, chords, bass, drums], bar, len(bars))
    else:
        tracks = [tempo, tune, chords, bass, drums]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS)
    return header + b"".join(track_chunk(events, sequencer) for events in tracks)


if __name__ == "__main__":
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--sequencer", action="store_true")
    arguments.add_argument("--rmi", action="store_true")
    arguments.add_argument("file")
    options = arguments.parse_args()
    written = song(options.sequencer)
    with open(options.file, "wb") as out:
        out.write(rmi(written) if options.rmi else written)
