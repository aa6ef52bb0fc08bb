"""Unit tests of tools/songs/convert.py: source reading, the column rules and the codec."""

import base64
import json
import os
import random
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "songs"))

import convert  # noqa: E402

HEADER = "title: T\ncomposer: C\ntempo: 120\ntile: 1/4\nticks: 480\nsection A:\n"


def parse(music, header=HEADER):
    return convert.parse_source(header + music + "\n", "fixture")


class NoteNames(unittest.TestCase):
    def test_table_positions(self):
        cases = {"A-2": 0, "#A-2": 1, "B-2": 2, "C-1": 3, "B-1": 14, "C-0": 15, "c": 27,
                 "b": 38, "c1": 39, "#f4": 81, "b4": 86, "c5": 87}
        for name, nid in cases.items():
            self.assertEqual(convert.NOTE_IDS[name], nid, name)
        self.assertEqual(len(convert.NOTE_NAMES), 88)


class SourceLine(unittest.TestCase):
    def test_line_becomes_tiles_and_notes(self):
        song = parse("| e1+c [g1 . c2 e] r #f1:/2 a:/2 | [c1+C-0 g]:2 r:2 |")
        got = [(t.start, t.duration, t.notes) for t in song.tiles]
        self.assertEqual(got, [
            (0, 480, [(43, 0), (27, 0)]),
            (480, 480, [(46, 0), (51, 240), (31, 360)]),
            (1440, 240, [(45, 0)]),
            (1680, 240, [(36, 0)]),
            (1920, 960, [(39, 0), (15, 0), (34, 480)]),
        ])
        self.assertEqual(song.bpm, 60)  # a quarter-note tile halves the tempo

    def test_sections_follow_the_order(self):
        song = parse("c1 d1\nsection B:\ne1\norder: A B A")
        self.assertEqual([(t.start, t.notes[0][0]) for t in song.tiles],
                         [(0, 39), (480, 41), (960, 43), (1440, 39), (1920, 41)])

    def test_json_fields(self):
        song = parse("c1+c [d1 g]:2")
        root = json.loads(convert.song_json(song))
        self.assertEqual((root["bpm"], root["tickPerTile"]), (60, 480))
        self.assertEqual(root["tiles"][1], {"start": 480, "duration": 960, "notes": [
            {"id": 41, "appear": 0, "main": True}, {"id": 34, "appear": 480}]})

    def test_rejected_sources(self):
        cases = {
            "short bar": "| c1 d1 e1 |",
            "unknown note": "h1",
            "note twice in a chord": "c1+e1+c1",
            "bad length": "c1:0",
            "uneven split": "[c1 d1 e1]:/7",
            "music before any section": None,
        }
        for label, music in cases.items():
            with self.subTest(label):
                with self.assertRaises(convert.SongError):
                    if music is None:
                        convert.parse_source("title: T\ncomposer: C\ntempo: 90\nc1\n", "x")
                    else:
                        parse(music)


class ColumnRules(unittest.TestCase):
    @staticmethod
    def tiles(lengths, unit=480):
        out, tick = [], 0
        for length in lengths:
            d = int(length * unit)
            out.append(convert.Tile(tick, d, [(39, 0)]))
            tick += d
        return out

    def test_eighths_at_half_tiles_are_playable(self):
        self.assertEqual(convert.column_problems(self.tiles([1, .5, .5, 1, .5, .5, 2, 1]), 480, 60), [])

    def test_three_quick_tiles_collide(self):
        # The third quarter-length tile starts inside the first one's drawn height, and only
        # neighbours are kept out of each other's column.
        problems = convert.column_problems(self.tiles([1, .25, .25, .5, 1]), 480, 60)
        self.assertTrue(any("tile 4 overlaps tile 2" in p for p in problems), problems)

    def test_long_tile_is_drawn_at_its_full_length(self):
        # Tiles that start while a held tile still stands: the neighbour is kept out of its
        # column, the one after it is not.
        tiles = [convert.Tile(0, 1440, [(39, 0)]), convert.Tile(480, 480, [(40, 0)]),
                 convert.Tile(960, 480, [(41, 0)]), convert.Tile(1920, 480, [(42, 0)])]
        problems = convert.column_problems(tiles, 480, 60)
        self.assertTrue(any("tile 3 overlaps tile 1" in p for p in problems), problems)
        self.assertFalse(any("tile 2 overlaps" in p or "tile 4 overlaps tile 1" in p
                             for p in problems), problems)

    def test_song_rules(self):
        ok = parse(" ".join(["c1 d1:/2 e1:/2"] * 40))
        self.assertEqual(convert.song_problems(ok), [])
        cases = {
            "too few tiles": ("c1 " * 20, "20 tiles"),
            "tap too fast": ("c1 " * 60 + "d1:/8 " * 2 + "c1 " * 60, "too fast"),
            "silent tap": ("c1 " * 60 + "[. d1] " + "c1 " * 60, "sounds nothing"),
        }
        for label, (music, needle) in cases.items():
            with self.subTest(label):
                problems = convert.song_problems(parse(music))
                self.assertTrue(any(needle in p for p in problems), problems)


def random_layout_collisions(tiles, unit, rng):
    """Lays the tiles out once with the field's own column choice (random other column, or the
    opposite one after a short tile still sounding) and counts same-column overlaps."""
    col = rng.randrange(2) + 1  # the start tile
    placed = [(unit, unit, col)]
    q_y, q_h, q, prev = unit, unit, None, None
    for idx, t in enumerate(tiles):
        opposite = prev is not None and prev.duration < unit and t.start - prev.start < prev.duration
        col = (col + 2) % 4 if opposite else (col + rng.randrange(3) + 1) % 4
        y = q_y + q_h if idx == 0 or t.start - q.start < 1 else q_y + t.start - q.start
        h = t.duration if 2 * t.duration >= 3 * unit else unit
        placed.append((y, h, col))
        q_y, q_h, q, prev = y, h, t, t
    return sum(1 for j, (yj, hj, cj) in enumerate(placed) for yi, hi, ci in placed[:j]
               if ci == cj and yi < yj + hj and yj < yi + hi)


class ColumnRuleAgainstLayouts(unittest.TestCase):
    """The rule is meant to hold for every column the field may draw; check it against many."""

    def test_accepted_songs_never_collide_and_rejected_ones_can(self):
        rng = random.Random(7)
        held = [convert.Tile(0, 1440, [(39, 0)]), convert.Tile(480, 480, [(40, 0)]),
                convert.Tile(960, 480, [(41, 0)]), convert.Tile(1920, 480, [(42, 0)])]
        cases = [(ColumnRules.tiles([1, .5, .5, 2, .5, .5, 1, 3, 1, .5, .5, 1.5, .5, 1]), True),
                 (ColumnRules.tiles([1, .25, .25, .5, 1, 1]), False),
                 (held, False)]
        for n, (tiles, accepted) in enumerate(cases):
            with self.subTest(n):
                self.assertEqual(convert.column_problems(tiles, 480, 60) == [], accepted)
                worst = max(random_layout_collisions(tiles, 480, rng) for _ in range(300))
                self.assertEqual(worst == 0, accepted)


class Codec(unittest.TestCase):
    def setUp(self):
        self.alpha = convert.read_alphabet(ROOT)

    def test_known_vectors(self):
        a = self.alpha
        cases = [(b"", ""), (b"abc", a[24] + a[22] + a[9] + a[35]),
                 (b"ab", a[24] + a[22] + a[8] + "="), (b"a", a[24] + a[16] + "=="),
                 (b"\x00\x00\x00", a[0] * 4), (b"\xff\xff\xff", a[63] * 4)]
        for data, text in cases:
            self.assertEqual(convert.codec_encode(data, a), text, data)

    def test_same_layout_as_base64(self):
        std = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
        table = str.maketrans(std, self.alpha)
        for data in (b"", b"x", b"xy", b'{"bpm":60,"tiles":[]}', bytes(range(256))):
            self.assertEqual(convert.codec_encode(data, self.alpha),
                             base64.b64encode(data).decode().translate(table))

    def test_decoder_rules(self):
        a = self.alpha
        enc = convert.codec_encode(b"hello world", a)
        self.assertEqual(convert.codec_decode(enc, a), b"hello world")
        self.assertEqual(convert.codec_decode(enc[:4] + " " + enc[4:], a), b"hel")
        self.assertEqual(convert.codec_decode(convert.codec_encode(b"ab", a) + "xyz", a), b"ab")


if __name__ == "__main__":
    unittest.main()
