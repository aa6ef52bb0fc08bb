"""Checks of the picture pipeline: the obfuscation codec, the sheet packer and the generated tree.

The tree tests read the asset tree the build made (OMBRELUNE_ASSETS, default build/assets) and fail
when it is missing, since every later test that loads a picture would fail for the same reason.
"""
import json
import os
import plistlib
import re
import struct
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "pictures"))

import codec  # noqa: E402
import sheets  # noqa: E402

ASSETS = os.environ.get("OMBRELUNE_ASSETS", os.path.join(ROOT, "build", "assets"))
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def load_manifest():
    with open(os.path.join(ROOT, "assets-src", "pictures", "manifest.json")) as f:
        return json.load(f)


def picture_size(data):
    """Width and height of PNG or JPEG bytes, read from their headers."""
    if data.startswith(PNG_SIGNATURE):
        return struct.unpack(">II", data[16:24])
    if data.startswith(b"\xff\xd8"):
        i = 2
        while i < len(data):
            marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
            if marker in (0xC0, 0xC1, 0xC2):
                h, w = struct.unpack(">HH", data[i + 5:i + 9])
                return w, h
            i += 2 + length
    raise ValueError("neither PNG nor JPEG")


class CodecTest(unittest.TestCase):
    def test_round_trip_for_keys_and_lengths(self):
        for key in (20180813, 0x1FF, 1, 255, -3):
            for data in (b"", b"\x00", bytes(range(256)) * 3, PNG_SIGNATURE + b"rest"):
                enc = codec.encode(data, key)
                self.assertEqual(enc[-12:], b"dataencrypto")
                self.assertEqual(len(enc), len(data) + 12)
                self.assertEqual(codec.decode(enc, key), data, (key, data[:8]))

    def test_only_the_low_byte_of_the_key_counts(self):
        data = b"moonlight over the keys"
        self.assertEqual(codec.encode(data, 0x1234), codec.encode(data, 0x34))
        self.assertNotEqual(codec.encode(data, 0x34), codec.encode(data, 0x35))
        self.assertEqual(codec.encode(b"\x00", 0x34)[:1], b"\x34")

    def test_plain_data_passes_through(self):
        cases = [b"", b"short", PNG_SIGNATURE + b"x" * 40,
                 b"x" * 20 + b"dataencrypt\x00",   # a zero byte in the mark is a mismatch
                 b"x" * 20 + b"dataencryptO"]
        for data in cases:
            self.assertEqual(codec.decode(data, 20180813), data)

    def test_bare_mark_decodes_to_nothing(self):
        self.assertEqual(codec.decode(b"dataencrypto", 77), b"")

    def test_key_comes_from_the_build_settings(self):
        with tempfile.TemporaryDirectory() as d:
            os.makedirs(os.path.join(d, "settings"))
            with open(os.path.join(d, "settings", "build.txt"), "w") as f:
                f.write("# comment\nOTHER=1\nPICTURE_KEY=4660\n")
            self.assertEqual(codec.picture_key(d), 4660)


class PackTest(unittest.TestCase):
    def test_frames_never_overlap_and_stay_inside(self):
        frames = {f"f{i}": (17 + (i * 37) % 200, 9 + (i * 53) % 150) for i in range(60)}
        frames["wide"] = (700, 20)
        w, h, placed = sheets.pack(frames)
        self.assertLessEqual(max(w, h), sheets.MAX_SIDE)
        boxes = []
        b = sheets.BORDER
        for n, (x, y) in placed.items():
            fw, fh = frames[n]
            # The frame with its border must lie inside the sheet and apart from every other one.
            self.assertTrue(0 <= x - b and x + fw + b <= w and 0 <= y - b and y + fh + b <= h, n)
            boxes.append((x - b, y - b, x + fw + b, y + fh + b, n))
        self.assertEqual(len(placed), len(frames))
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                apart = a[2] <= b[0] or b[2] <= a[0] or a[3] <= b[1] or b[3] <= a[1]
                self.assertTrue(apart, f"{a[4]} overlaps {b[4]}")

    def test_border_repeats_the_frame_edge(self):
        from PIL import Image
        tex = Image.new("RGBA", (8, 8), (0, 0, 0, 0))
        tex.paste(Image.new("RGBA", (3, 2), (200, 10, 10, 255)), (2, 3))
        tex.putpixel((4, 4), (10, 200, 10, 255))
        sheets.extrude(tex, 2, 3, 3, 2)
        self.assertEqual(tex.getpixel((1, 3)), (200, 10, 10, 255))
        self.assertEqual(tex.getpixel((5, 4)), (10, 200, 10, 255))
        self.assertEqual(tex.getpixel((5, 5)), (10, 200, 10, 255))   # corner from the corner pixel
        self.assertEqual(tex.getpixel((3, 2)), (200, 10, 10, 255))
        self.assertEqual(tex.getpixel((0, 0)), (0, 0, 0, 0))
        self.assertEqual(tex.getpixel((6, 4)), (0, 0, 0, 0))

    def test_too_large_frame_is_refused(self):
        with self.assertRaises(sheets.PackError):
            sheets.pack({"huge": (3000, 10)})

    def test_plist_rectangles_read_back(self):
        data = sheets.frames_plist("ui/x.png", (64, 32), {"a.png": (2, 3, 10, 20)})
        p = plistlib.loads(data)
        self.assertEqual(sheets.parse_rect(p["frames"]["a.png"]["frame"]), (2, 3, 10, 20))
        self.assertEqual(p["metadata"]["textureFileName"], "x.png")
        self.assertEqual(sheets.parse_size(p["metadata"]["size"]), (64, 32))


class SourcesTest(unittest.TestCase):
    def test_every_source_is_an_svg_drawn_at_its_picture_size(self):
        # The rasteriser scales to the manifest size, so a drawing of another size would come out distorted.
        import xml.etree.ElementTree as ET
        src_dir = os.path.join(ROOT, "assets-src", "pictures")
        pictures = load_manifest()["pictures"]
        used = set()
        for n, e in pictures.items():
            if e["source"] is None:
                self.assertIn("font", e, n)
                continue
            used.add(e["source"])
            root = ET.parse(os.path.join(src_dir, e["source"])).getroot()
            self.assertTrue(root.tag.endswith("svg"), n)
            self.assertEqual([float(root.get("width")), float(root.get("height"))], [float(v) for v in e["size"]], n)
        on_disk = set()
        for folder, _, files in os.walk(os.path.join(src_dir, "svg")):
            for f in files:
                on_disk.add(os.path.relpath(os.path.join(folder, f), src_dir))
        self.assertEqual(on_disk - used, set(), "SVG files that no picture uses")


GAME_DIRS = ("app", "song", "gameplay", "progression", "ui", "resources", "i18n", "theme", "home", "platform",
             "desktop")
NAME_IN_CODE = re.compile(r'"([A-Za-z0-9_/%.-]+\.(?:png|jpg|plist|fnt|ExportJson))"')


def pattern_of(name):
    """A printf-style name ("signin/box_%d_%d.png") as a regular expression over manifest names."""
    rx = re.escape(name)
    for fmt, part in (("%02d", "[0-9]{2,}"), ("%d", "-?[0-9]+"), ("%s", ".+")):
        rx = rx.replace(re.escape(fmt), part)
    return re.compile("^" + rx + "$")


class CodeNamesTest(unittest.TestCase):
    def test_every_picture_name_in_the_game_code_is_made(self):
        m = load_manifest()
        known = set(m["pictures"]) | set(m["particles"]) | set(m["animations"]) | set(m["fonts"]) | set(m["sheets"])
        known |= {s["texture"] for s in m["sheets"].values()}
        missing = []
        for d in GAME_DIRS:
            for folder, _, files in os.walk(os.path.join(ROOT, d)):
                for f in files:
                    if not f.endswith((".cpp", ".h")):
                        continue
                    path = os.path.join(folder, f)
                    with open(path, encoding="utf-8", errors="replace") as src:
                        for name in NAME_IN_CODE.findall(src.read()):
                            if "%" in name:
                                rx = pattern_of(name)
                                found = any(rx.match(k) for k in known)
                            else:
                                found = name in known
                            if not found:
                                missing.append(f"{os.path.relpath(path, ROOT)}: {name}")
        self.assertEqual(missing, [], "names the code asks for that no picture, sheet or file provides")

    def test_name_patterns(self):
        self.assertTrue(pattern_of("signin/box_%d_%d.png").match("signin/box_3_4.png"))
        self.assertFalse(pattern_of("signin/box_%d_%d.png").match("signin/box_3.png"))
        self.assertTrue(pattern_of("%s_%d_%d.png").match("song/star_0_1.png"))
        self.assertFalse(pattern_of("home_tab/icon_%d.png").match("home_tab/icon_x.png"))


class GeneratedTreeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isdir(os.path.join(ASSETS, "ui")):
            raise AssertionError(f"no generated asset tree at {ASSETS}: run tools/build_assets.sh first")
        cls.manifest = load_manifest()
        cls.key = codec.picture_key(ROOT)

    def read(self, name):
        with open(os.path.join(ASSETS, name), "rb") as f:
            return f.read()

    def test_every_sheet_frame_is_in_its_plist_at_its_size(self):
        pictures = self.manifest["pictures"]
        for plist_name, sheet in self.manifest["sheets"].items():
            with self.subTest(sheet=plist_name):
                p = plistlib.loads(self.read(plist_name))
                tex_w, tex_h = sheets.parse_size(p["metadata"]["size"])
                self.assertEqual(os.path.dirname(plist_name) + "/" + p["metadata"]["textureFileName"],
                                 sheet["texture"])
                tex = self.read(sheet["texture"])
                self.assertEqual(codec.is_encoded(tex), sheet["encoded"])
                self.assertEqual(picture_size(codec.decode(tex, self.key)), (tex_w, tex_h))
                wanted = {n for n, e in pictures.items() if e["sheet"] == plist_name}
                self.assertEqual(set(p["frames"]), wanted)
                for n in wanted:
                    f = p["frames"][n]
                    x, y, w, h = sheets.parse_rect(f["frame"])
                    self.assertEqual([w, h], pictures[n]["size"], n)
                    self.assertEqual(sheets.parse_size(f["sourceSize"]), (w, h), n)
                    self.assertEqual(sheets.parse_rect(f["sourceColorRect"]), (0, 0, w, h), n)
                    self.assertFalse(f["rotated"], n)
                    self.assertTrue(x + w <= tex_w and y + h <= tex_h, n)

    def test_every_standalone_picture_exists_at_its_size(self):
        plain = encoded = 0
        for n, e in self.manifest["pictures"].items():
            if e["sheet"]:
                continue
            with self.subTest(picture=n):
                raw = self.read(n)
                self.assertEqual(codec.is_encoded(raw), e["encoded"])
                data = codec.decode(raw, self.key)
                self.assertEqual(list(picture_size(data)), e["size"])
                self.assertEqual(data.startswith(PNG_SIGNATURE), e["format"] == "png")
                encoded += e["encoded"]
                plain += not e["encoded"]
        # Both kinds must exist so that the reader's pass-through path is exercised by real files.
        self.assertGreater(plain, 0)
        self.assertGreater(encoded, 0)

    def test_number_atlases_hold_whole_cells(self):
        atlases = {n: e for n, e in self.manifest["pictures"].items() if "cells" in e}
        self.assertIn("ui/number/long_tile_score.png", atlases)
        for n, e in atlases.items():
            cw, ch = e["cells"]
            w, h = e["size"]
            self.assertEqual(h, ch, n)
            self.assertEqual(w % cw, 0, n)
        self.assertEqual(atlases["ui/number/long_tile_score.png"]["first_char"], "/")

    def test_atlas_glyphs_stay_inside_their_cells(self):
        # A glyph that crosses its cell edge shows up as a sliver beside the next character.
        from PIL import Image
        import io
        for n, e in self.manifest["pictures"].items():
            if "cells" not in e:
                continue
            with self.subTest(atlas=n):
                im = Image.open(io.BytesIO(codec.decode(self.read(n), self.key))).convert("RGBA")
                alpha = im.getchannel("A")
                cw, ch = e["cells"]
                for i in range(im.width // cw):
                    for x in (i * cw, i * cw + cw - 1):
                        column = [alpha.getpixel((x, y)) for y in range(ch)]
                        self.assertLess(max(column), 8, f"cell {i} column {x}")
                    inked = sum(1 for x in range(i * cw, i * cw + cw) if alpha.getpixel((x, ch // 2)) > 128)
                    self.assertGreater(inked, 0, f"cell {i} is empty")

    def test_particle_files_parse_and_name_existing_textures(self):
        required = ("maxParticles", "duration", "particleLifespan", "startParticleSize", "startColorAlpha",
                    "finishColorAlpha", "blendFuncSource", "blendFuncDestination", "emitterType")
        for n, e in self.manifest["particles"].items():
            with self.subTest(particle=n):
                p = plistlib.loads(self.read(n))
                for k in required:
                    self.assertIn(k, p)
                tex = os.path.join(os.path.dirname(n), p["textureFileName"])
                self.assertEqual(tex, e["texture"])
                self.assertTrue(os.path.isfile(os.path.join(ASSETS, tex)), tex)

    def test_bitmap_font_glyphs_lie_on_its_page(self):
        for fnt, font_def in self.manifest["fonts"].items():
            lines = self.read(fnt).decode().splitlines()
            common = dict(kv.split("=") for kv in lines[1].split()[1:])
            pw, ph = int(common["scaleW"]), int(common["scaleH"])
            page = codec.decode(self.read(font_def["page"]), self.key)
            self.assertEqual(picture_size(page), (pw, ph))
            chars = {}
            for ln in lines:
                if ln.startswith("char "):
                    f = dict(kv.split("=") for kv in ln.split()[1:])
                    chars[chr(int(f["id"]))] = f
                    self.assertLessEqual(int(f["x"]) + int(f["width"]), pw)
                    self.assertLessEqual(int(f["y"]) + int(f["height"]), ph)
                    self.assertGreater(int(f["xadvance"]), 0)
            self.assertEqual(sorted(chars), sorted(font_def["chars"]))

    def test_star_animation_bones_have_textures_and_timelines(self):
        for n, e in self.manifest["animations"].items():
            a = json.loads(self.read(n))
            folder = os.path.dirname(n)
            bones = {b["name"]: b for b in a["bones"]}
            for b in bones.values():
                self.assertTrue(os.path.isfile(os.path.join(ASSETS, folder, a["textures"][b["texture"]])))
            anim = {x["name"]: x for x in a["animations"]}["Animation1"]
            for bone, keys in anim["timelines"].items():
                self.assertIn(bone, bones)
                frames = [k["frame"] for k in keys]
                self.assertEqual(frames, sorted(frames))
                # A value left out of one key would snap to its default there instead of easing.
                self.assertEqual(len({frozenset(k) for k in keys}), 1, bone)
                for k in keys:
                    self.assertTrue(0 <= k.get("opacity", 255) <= 255, bone)
                self.assertLessEqual(frames[-1], anim["frames"])


class ThemeListTest(unittest.TestCase):
    def test_every_theme_picture_is_in_the_manifest(self):
        manifest = load_manifest()
        with open(os.path.join(ROOT, "assets", "db", "theme_list.json")) as f:
            themes = json.load(f)
        self.assertGreaterEqual(len(themes), 4)
        self.assertEqual(themes[0]["unlock_val"], 0)
        self.assertTrue(all(t["unlock_val"] > 0 for t in themes[1:]))
        self.assertEqual(len({t["id"] for t in themes}), len(themes))
        frame_keys = ("avatar", "tile_start", "tile_short", "tile_pressed", "tile_long", "tile_long_head",
                      "tile_long_circle", "tile_long_top", "spot", "spot_1", "spot_2")
        for t in themes:
            for k in frame_keys:
                self.assertIn(t[k], manifest["pictures"], (t["id"], k))
                self.assertIsNotNone(manifest["pictures"][t[k]]["sheet"], (t["id"], k))
            self.assertIn(len(t["score_color"]), (3, 4))
            self.assertIn(t["tile_particle"], manifest["particles"])
            self.assertGreaterEqual(len(t["bg"]), 2)
            for bg in t["bg"]:
                self.assertIsNone(manifest["pictures"][bg["image"]]["sheet"], bg["image"])
                self.assertTrue(bg["bg_particle"])
                for part in bg["bg_particle"]:
                    self.assertIn(part["plist"], manifest["particles"])
                    self.assertEqual(len(part["pos"]), 2)


if __name__ == "__main__":
    unittest.main()
