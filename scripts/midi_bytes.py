"""The pieces of Standard MIDI and RMI files that make-midi-song.py and make-midi-fuzz-seeds.py
write."""

import struct


def variable_length(value):
    """A MIDI variable-length quantity: seven bits a byte, the last byte without its top bit."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def riff_chunk(tag, body):
    """A RIFF chunk: its size little-endian, its body padded to an even size."""
    return tag + struct.pack("<I", len(body)) + body + b"\0" * (len(body) % 2)


def rmi(midi, chunks_before=b""):
    """A Standard MIDI File as the "data" chunk of a RIFF "RMID" form, after any other chunks."""
    data = chunks_before + riff_chunk(b"data", midi)
    return b"RIFF" + struct.pack("<I", 4 + len(data)) + b"RMID" + data
