"""The committed catalogue against the song files the asset build generated from it.

Reads assets/db/song_list.csv and the tree named by OMBRELUNE_ASSETS (default build/assets),
which `make build` fills before the tests run."""

import json
import os
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "songs"))

import convert  # noqa: E402

ASSETS = os.environ.get("OMBRELUNE_ASSETS") or os.path.join(ROOT, "build", "assets")


class Catalogue(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = convert.read_catalogue(os.path.join(ROOT, "assets", "db", "song_list.csv"))
        cls.alphabet = convert.read_alphabet(ROOT)

    def test_rows(self):
        self.assertGreaterEqual(len(self.rows), 40)
        for row in self.rows:
            self.assertEqual(len(row), 8, row)
            int(row[0]), int(row[1]), int(row[5]), int(row[6])
            self.assertTrue(row[2] and row[3] and row[4], row)
            self.assertIn(row[7], ("0", "1"), row)
        self.assertEqual(len({r[1] for r in self.rows}), len(self.rows), "ids repeat")
        self.assertEqual(len({r[4] for r in self.rows}), len(self.rows), "files repeat")
        self.assertEqual([int(r[0]) for r in self.rows], list(range(1, len(self.rows) + 1)))

    def test_unlocking(self):
        types = [int(r[5]) for r in self.rows]
        self.assertEqual(set(types), {0, 1, 2, 3})
        self.assertEqual(types[0], 0, "the first song must be free")
        stars = [int(r[6]) for r in self.rows if r[5] == "1"]
        self.assertEqual(stars, sorted(stars), "star groups must rise down the list")
        self.assertGreaterEqual(len(set(stars)), 5)
        # Every star group must be reachable with the songs that are free or opened before it.
        free_before = 0
        for r in self.rows:
            if r[5] == "1":
                self.assertLessEqual(int(r[6]), 5 * free_before, r)
            if r[5] in ("0", "1"):
                free_before += 1
        for r in self.rows:
            if r[5] in ("2", "3"):
                self.assertGreater(int(r[6]), 0, r)
        self.assertIn("1", [r[7] for r in self.rows])
        self.assertIn("0", [r[7] for r in self.rows])

    def test_every_song_file_loads(self):
        tiles_dir = os.path.join(ASSETS, "tiles")
        self.assertTrue(os.path.isdir(tiles_dir), "run the asset build first: " + tiles_dir)
        for r in self.rows:
            with self.subTest(r[4]):
                with open(os.path.join(tiles_dir, r[4]), encoding="utf-8") as f:
                    text = f.read()
                if r[7] == "1":
                    self.assertNotIn("{", text)
                    text = convert.codec_decode(text, self.alphabet).decode("utf-8")
                root = json.loads(text)
                self.assertIsInstance(root["bpm"], int)
                self.assertTrue(convert.MIN_BPM <= root["bpm"] <= convert.MAX_BPM)
                self.assertGreater(root["tickPerTile"], 0)
                tiles = root["tiles"]
                self.assertTrue(convert.MIN_TILES <= len(tiles) <= convert.MAX_TILES, len(tiles))
                for t in tiles:
                    self.assertGreater(t["duration"], 0)
                    self.assertTrue(t["notes"])
                    for n in t["notes"]:
                        self.assertTrue(0 <= n["id"] <= 87)
                        self.assertTrue(0 <= n["appear"] < t["duration"])
                starts = [t["start"] for t in tiles]
                self.assertEqual(starts, sorted(set(starts)))
                self.assertEqual(root.get("title"), r[2])


if __name__ == "__main__":
    unittest.main()
