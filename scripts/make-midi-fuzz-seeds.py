#!/usr/bin/env python3
"""Writes the seeds of the MIDI reader's fuzz target into the folder named as the only argument.

Small files, one a way of writing a MIDI song: each format (0, 1 and 2), SMPTE time, system
exclusive, running status across meta events, chunks of other kinds, an RMI file with an INFO
list, and the irregular files the reader takes (a track running past the file's end, a track
without its end). The whole songs (the sample song, the sequencer's) are copied in beside them by
make-media.sh.
"""

import os
import struct
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
from midi_bytes import riff_chunk, rmi, variable_length  # noqa: E402


def events(*timed):
    """(delta ticks, bytes) pairs as a track's events."""
    return b"".join(variable_length(delta) + data for delta, data in timed)


END = events((0, b"\xff\x2f\x00"))
TEMPO = events((0, b"\xff\x51\x03\x07\xa1\x20"))  # 120 beats a minute
NOTES = events((0, b"\xc0\x00"), (0, b"\x90\x3c\x64"), (96, b"\x80\x3c\x40"),
               (0, b"\x90\x40\x64"), (96, b"\x40\x00"))  # the last by running status


def header(fmt, tracks, division=96, size=6):
    return b"MThd" + struct.pack(">IHHH", size, fmt, tracks, division) + b"\0" * (size - 6)


def chunk(tag, body, size=None):
    """A MIDI chunk, its size big-endian: the body's, unless another is given."""
    return tag + struct.pack(">I", len(body) if size is None else size) + body


def seeds():
    track = chunk(b"MTrk", TEMPO + NOTES + END)
    format0 = header(0, 1) + track
    bend_and_pedal = events((0, b"\xb1\x40\x7f"), (0, b"\x91\x43\x50"), (48, b"\xe1\x00\x50"),
                            (48, b"\x81\x43\x40"), (0, b"\xb1\x40\x00"))
    sysex = events((0, b"\xf0\x05\x7e\x7f\x09\x01\xf7"), (0, b"\xf7\x02\xf3\x01"))
    meta_running = events((0, b"\x90\x3c\x64"), (0, b"\xff\x01\x03bar"), (48, b"\x3c\x00"),
                          (0, b"\xff\x06\x01A"), (0, b"\x3e\x64"), (48, b"\x3e\x00"))
    smpte = struct.pack(">BB", 0xE7, 40)  # 25 frames a second, 40 ticks a frame
    return {
        "format-0.mid": format0,
        "format-1.mid": header(1, 3) + chunk(b"MTrk", TEMPO + END) + chunk(b"MTrk", NOTES + END)
                        + chunk(b"MTrk", sysex + bend_and_pedal + END),
        "format-2.mid": header(2, 2) + track
                        + chunk(b"MTrk", events((0, b"\xff\x51\x03\x0f\x42\x40")) + NOTES + END),
        "smpte.mid": header(0, 1)[:12] + smpte + chunk(b"MTrk", NOTES + END),
        "running-status-after-meta.mid": header(0, 1) + chunk(b"MTrk", meta_running + END),
        "other-chunks.mid": chunk(b"XFIH", b"abc") + header(1, 2, size=8)
                            + chunk(b"MTrk", TEMPO + END) + chunk(b"XFKM", b"ab")
                            + chunk(b"MTrk", NOTES + END),
        "track-past-the-end.mid": header(1, 3) + chunk(b"MTrk", NOTES, size=1000),
        # An RMI file with an INFO list naming the song before its data.
        "info-list.rmi": rmi(format0,
                             riff_chunk(b"LIST", b"INFO" + riff_chunk(b"INAM", b"song\0"))),
    }


if __name__ == "__main__":
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds().items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
