"""The sound tools: the MIDI writer, the effect description reader, and the measurements the
listening check relies on (pitch from partials, loudest-window level)."""
import math
import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "audio"))
import check  # noqa: E402
import render  # noqa: E402
import smf  # noqa: E402


def read_vlq(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos


def read_track(data):
    """(absolute tick, event bytes) of the one track of a format-0 file."""
    assert data[:4] == b"MThd"
    fmt, tracks, division = int.from_bytes(data[8:10], "big"), int.from_bytes(data[10:12], "big"), int.from_bytes(data[12:14], "big")
    assert (fmt, tracks) == (0, 1)
    assert data[14:18] == b"MTrk"
    length = int.from_bytes(data[18:22], "big")
    body = data[22:22 + length]
    assert len(body) == length
    pos, tick, events = 0, 0, []
    while pos < len(body):
        delta, pos = read_vlq(body, pos)
        tick += delta
        status = body[pos]
        if status == 0xFF:
            size = body[pos + 2]
            events.append((tick, bytes(body[pos:pos + 3 + size])))
            pos += 3 + size
        else:
            size = 2 if status & 0xF0 == 0xC0 else 3
            events.append((tick, bytes(body[pos:pos + size])))
            pos += size
    return division, events


class MidiWriter(unittest.TestCase):
    def test_one_note_lands_on_the_ticks_of_its_seconds(self):
        song = smf.Song()
        song.program(0, 8)
        song.note(0, 60, 0.25, 1.5, 100)
        song.end_at(120.0)  # a long tail needs a multi-byte delta time
        division, events = read_track(song.to_bytes())
        per_second = division * 2  # the writer's fixed 120 beats per minute
        self.assertEqual(events[0], (0, b"\xff\x51\x03\x07\xa1\x20"))
        self.assertIn((0, bytes([0xC0, 8])), events)
        self.assertIn((int(0.25 * per_second), bytes([0x90, 60, 100])), events)
        self.assertIn((int(1.75 * per_second), bytes([0x80, 60, 0])), events)
        self.assertEqual(events[-1], (120 * per_second, b"\xff\x2f\x00"))

    def test_a_repeated_key_is_released_before_it_is_struck_again(self):
        song = smf.Song()
        song.note(1, 64, 0.0, 0.5, 90)
        song.note(1, 64, 0.5, 0.5, 90)
        _, events = read_track(song.to_bytes())
        at_half = [e for t, e in events if t == smf.TICKS_PER_SECOND // 2]
        self.assertEqual(at_half, [bytes([0x81, 64, 0]), bytes([0x91, 64, 90])])

    def test_out_of_range_notes_are_refused(self):
        song = smf.Song()
        for key, velocity in ((128, 100), (60, 0), (-1, 100)):
            with self.assertRaises(ValueError):
                song.note(0, key, 0.0, 1.0, velocity)


class EffectDescription(unittest.TestCase):
    def effects(self, parts, length=1.0):
        return {"fade_out_s": 0.2, "effects": [{"file": "audio/x.mp3", "length_s": length, "parts": parts}]}

    def channels(self, song):
        _, events = read_track(song.to_bytes())
        return sorted({e[0] & 0x0F for _, e in events if e[0] & 0xF0 == 0x90})

    def test_percussion_takes_the_drum_channel_and_melodic_parts_step_around_it(self):
        parts = [{"program": p, "notes": [[0.0, 0.1, 60, 80]]} for p in range(10)]
        parts.append({"percussion": True, "notes": [[0.0, 0.1, 76, 80]]})
        song, length, fade = render.effect_song(self.effects(parts), "audio/x.mp3")
        self.assertEqual(self.channels(song), [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10])
        self.assertEqual((length, fade), (1.0, 0.2))

    def test_a_note_past_the_effect_length_is_an_error(self):
        parts = [{"program": 0, "notes": [[0.8, 0.3, 60, 80]]}]
        with self.assertRaises(SystemExit):
            render.effect_song(self.effects(parts), "audio/x.mp3")

    def test_an_unlisted_effect_is_an_error(self):
        with self.assertRaises(SystemExit):
            render.effect_song(self.effects([]), "audio/y.mp3")

    def test_every_listed_effect_fits_its_length(self):
        src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets-src", "audio")
        effects = render.load(src, "effects.json")
        for e in effects["effects"]:
            render.effect_song(effects, e["file"])


def tone(f0, partials, seconds=1.2, decay=3.0):
    """A struck-string-like tone: the given partial numbers with 1/n amplitudes, decaying."""
    t = np.arange(int(seconds * check.RATE)) / check.RATE
    x = sum(np.sin(2 * np.pi * n * f0 * t) / n for n in partials)
    return 0.3 * x * np.exp(-decay * t) / len(partials)


class PitchFromPartials(unittest.TestCase):
    def assertCents(self, heard, want, cents=10):
        self.assertLess(abs(1200 * math.log2(heard / want)), cents, "heard %.2f Hz for %.2f Hz" % (heard, want))

    def test_tones_across_the_keyboard(self):
        for f0 in (27.5, 65.4, 261.6, 880.0, 2093.0, 4186.0):
            self.assertCents(check.pitch_hz(tone(f0, range(1, 9))), f0)

    def test_a_missing_fundamental_still_reads_as_the_key(self):
        self.assertCents(check.pitch_hz(tone(30.9, range(2, 12))), 30.9)

    def test_strong_even_partials_do_not_read_an_octave_up(self):
        x = tone(220.0, [2, 4, 6]) * 3 + tone(220.0, [1, 3, 5])
        self.assertCents(check.pitch_hz(x), 220.0)

    def test_low_rumble_under_a_tone_does_not_read_as_its_pitch(self):
        t = np.arange(int(1.2 * check.RATE)) / check.RATE
        rumble = 0.05 * np.sin(2 * np.pi * 61.0 * t) * np.exp(-8 * t)
        self.assertCents(check.pitch_hz(tone(830.6, range(1, 6)) + rumble), 830.6)


class Loudness(unittest.TestCase):
    def test_the_loudest_window_of_a_burst_is_its_own_level(self):
        rate = check.RATE
        t = np.arange(rate) / rate
        x = np.zeros(2 * rate)
        x[rate // 2:rate // 2 + rate] = 0.5 * np.sin(2 * np.pi * 440 * t)
        want = 20 * math.log10(0.5 / math.sqrt(2))
        self.assertAlmostEqual(check.loudest_window_db(x, 0.4), want, places=1)
        # The renderer measures in pure Python; both must agree on the same samples.
        self.assertAlmostEqual(render.loudest_window_db(list(x), rate, 0.4), want, places=1)

    def test_silence_has_no_level(self):
        self.assertEqual(render.loudest_window_db([0.0] * 1000, check.RATE, 0.4), float("-inf"))


if __name__ == "__main__":
    unittest.main()
