"""Minimal Standard MIDI File writer: just enough to drive fluidsynth's file renderer.

Events are given in seconds; the file uses a fixed tempo so that one tick is a known fraction of a
second and no tempo arithmetic is needed on the way in.
"""
import struct

TICKS_PER_BEAT = 960
MICROSECONDS_PER_BEAT = 500000  # 120 beats per minute: one second is 1920 ticks
TICKS_PER_SECOND = TICKS_PER_BEAT * 1000000 // MICROSECONDS_PER_BEAT
PERCUSSION_CHANNEL = 9


def _vlq(value):
    """Variable-length quantity as used for delta times."""
    if value < 0:
        raise ValueError("negative delta time")
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


def _ticks(seconds):
    return int(round(seconds * TICKS_PER_SECOND))


class Song:
    def __init__(self):
        # (tick, order, bytes): order keeps program changes before notes and note-offs before
        # note-ons on the same tick, so a repeated key is released before it is struck again.
        self._events = []
        self._end = 0

    def program(self, channel, program, at=0.0):
        self._add(_ticks(at), 0, bytes([0xC0 | channel, program & 0x7F]))

    def controller(self, channel, number, value, at=0.0):
        self._add(_ticks(at), 0, bytes([0xB0 | channel, number & 0x7F, value & 0x7F]))

    def note(self, channel, key, start, duration, velocity):
        if not 0 <= key <= 127 or not 1 <= velocity <= 127:
            raise ValueError("key %r / velocity %r out of MIDI range" % (key, velocity))
        on = _ticks(start)
        off = max(on + 1, _ticks(start + duration))
        self._add(on, 2, bytes([0x90 | channel, key, velocity]))
        self._add(off, 1, bytes([0x80 | channel, key, 0]))

    def end_at(self, seconds):
        self._end = max(self._end, _ticks(seconds))

    def _add(self, tick, order, data):
        self._events.append((tick, order, len(self._events), data))
        self._end = max(self._end, tick)

    def to_bytes(self):
        track = bytearray()
        track += _vlq(0) + b"\xff\x51\x03" + MICROSECONDS_PER_BEAT.to_bytes(3, "big")
        last = 0
        for tick, _, _, data in sorted(self._events):
            track += _vlq(tick - last) + data
            last = tick
        track += _vlq(self._end - last) + b"\xff\x2f\x00"
        header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT)
        return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)

    def write(self, path):
        with open(path, "wb") as f:
            f.write(self.to_bytes())
