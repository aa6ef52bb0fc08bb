#!/usr/bin/env python3
"""Turns the readable song sources of assets-src/songs/ into the game's song files.

Usage: convert.py ROOT OUT_DIR
  ROOT     the repository root (sources, catalogue and build settings are read from it)
  OUT_DIR  the folder that receives the song files (the game reads them as "tiles/<name>")

The catalogue assets/db/song_list.csv decides which songs exist, under which file name, and
which of them are wrapped in the text codec. Every song is checked before it is written: a song
that a perfect player could not finish, or that breaks the pace the game can show fairly, stops
the build with a message naming the song, the tile and the rule.
"""

import json
import os
import re
import sys
from fractions import Fraction

# ---------------------------------------------------------------- note names
# Index = piano key = sample number. Octaves below the small octave carry "-2", "-1", "-0";
# the small octave has no suffix, the ones above count "1" to "5".
_PITCHES = ["c", "#c", "d", "#d", "e", "f", "#f", "g", "#g", "a", "#a", "b"]


def _build_note_names():
    names = ["A-2", "#A-2", "B-2"]
    for suffix in ("-1", "-0"):
        names += [p.upper() + suffix for p in _PITCHES]
    names += list(_PITCHES)
    for octave in range(1, 5):
        names += [p + str(octave) for p in _PITCHES]
    names.append("c5")
    return names


NOTE_NAMES = _build_note_names()
NOTE_IDS = {name: i for i, name in enumerate(NOTE_NAMES)}

# ---------------------------------------------------------------- limits of a fair song
MIN_TILES = 100
MAX_TILES = 600
# The field scrolls one standard tile per 30 / bpm seconds.
MIN_BPM = 30
MAX_BPM = 150
# Two taps closer than this are out of reach even for a practised player.
MIN_TAP_SECONDS = 0.12
# A long tile is drawn (and held) from one and a half standard tiles up.
LONG_TILE = Fraction(3, 2)
# Notes queued this many ticks or more after the tap sound later; the tap itself must sound.
TAP_NOTE_TICKS = 11


class SongError(Exception):
    pass


class Tile:
    __slots__ = ("start", "duration", "notes")

    def __init__(self, start, duration, notes):
        self.start = start
        self.duration = duration
        self.notes = notes  # list of (note id, appear tick), melody note first

    def __repr__(self):
        return "Tile(%d, %d, %r)" % (self.start, self.duration, self.notes)


class Song:
    def __init__(self):
        self.title = ""
        self.composer = ""
        self.tempo = Fraction(0)
        self.tile_value = Fraction(1, 8)
        self.meter = Fraction(4, 4)
        self.ticks = 480
        self.tiles = []

    @property
    def bpm(self):
        # One standard tile passes in 30 / bpm seconds; a tile lasts tile_value whole notes
        # and a quarter note lasts 60 / tempo seconds.
        return int(round(self.tempo / (8 * self.tile_value)))


# ---------------------------------------------------------------- source reader

_TOKEN = re.compile(r"\[[^\]]*\](?::\S+)?|\S+")
_HEADER_KEYS = ("title", "composer", "tempo", "tile", "meter", "ticks", "order")


def _fraction(text, where):
    try:
        if text.startswith("/"):
            text = "1" + text
        value = Fraction(text)
    except (ValueError, ZeroDivisionError):
        raise SongError("%s: bad number %r" % (where, text))
    if value <= 0:
        raise SongError("%s: %r must be positive" % (where, text))
    return value


def _chord(text, where):
    ids = []
    for name in text.split("+"):
        if name not in NOTE_IDS:
            raise SongError("%s: unknown note %r" % (where, name))
        if NOTE_IDS[name] in ids:
            raise SongError("%s: %s appears twice in one chord" % (where, name))
        ids.append(NOTE_IDS[name])
    return ids


def _split_duration(token, where):
    """'e1+c:2' -> ('e1+c', 2); '[c1 g]:/2' -> ('[c1 g]', 1/2); no length means one tile."""
    if token.startswith("["):
        close = token.rfind("]") + 1
        body, rest = token[:close], token[close:]
        if rest and not rest.startswith(":"):
            raise SongError("%s: unexpected %r after %s" % (where, rest, body))
        dur = rest[1:]
    else:
        body, _, dur = token.partition(":")
    return body, (_fraction(dur, where) if dur else Fraction(1))


def parse_source(text, name="song"):
    """Reads a song source (see assets-src/songs/README.md) into a Song with absolute ticks."""
    song = Song()
    sections = {}
    section_order = []
    order = None
    current = None
    for lineno, raw in enumerate(text.splitlines(), 1):
        line = raw.split(";", 1)[0].strip()
        if not line:
            continue
        where = "%s:%d" % (name, lineno)
        m = re.match(r"section\s+(\w+)\s*:\s*$", line)
        if m:
            current = m.group(1)
            if current in sections:
                raise SongError("%s: section %s defined twice" % (where, current))
            sections[current] = []
            section_order.append(current)
            continue
        m = re.match(r"([a-z]+)\s*:\s*(.*)$", line)
        if m and m.group(1) in _HEADER_KEYS:
            key, value = m.group(1), m.group(2).strip()
            if key == "title":
                song.title = value
            elif key == "composer":
                song.composer = value
            elif key == "tempo":
                song.tempo = _fraction(value, where)
            elif key == "tile":
                song.tile_value = _fraction(value, where)
            elif key == "meter":
                song.meter = _fraction(value, where)
            elif key == "ticks":
                song.ticks = int(_fraction(value, where))
            elif key == "order":
                order = value.split()
            continue
        if current is None:
            raise SongError("%s: music outside a section" % where)
        sections[current].append((where, line))

    if not song.title or not song.composer or not song.tempo:
        raise SongError("%s: title, composer and tempo are required" % name)
    if order is None:
        order = section_order
    for sec in order:
        if sec not in sections:
            raise SongError("%s: order names unknown section %s" % (name, sec))

    bar_tiles = song.meter / song.tile_value
    parsed = {sec: _parse_section(sections[sec], song.ticks, bar_tiles) for sec in sections}
    tick = 0
    for sec in order:
        events, length = parsed[sec]
        for offset, duration, notes in events:
            song.tiles.append(Tile(tick + offset, duration, list(notes)))
        tick += length
    return song


def _parse_section(lines, ticks, bar_tiles):
    """Returns ([(start offset, duration, notes)], section length in ticks)."""
    events = []
    pos = Fraction(0)
    bar_start = None  # position of the last bar line seen; bars between two lines must be full
    for where, line in lines:
        for token in _TOKEN.findall(line):
            if token == "|":
                # A line may end and the next begin with a bar line; the pair marks one bar end.
                # A note tied over a bar line makes the span between two lines several bars long.
                if bar_start is not None and pos != bar_start and (pos - bar_start) % bar_tiles:
                    raise SongError("%s: bar holds %s tiles, the meter asks for %s"
                                    % (where, pos - bar_start, bar_tiles))
                bar_start = pos
                continue
            body, dur = _split_duration(token, where)
            dur_ticks = dur * ticks
            if dur_ticks.denominator != 1:
                raise SongError("%s: %s is not a whole number of ticks" % (where, token))
            dur_ticks = int(dur_ticks)
            start = pos * ticks
            if start.denominator != 1:
                raise SongError("%s: %s starts between ticks" % (where, token))
            if body == "r":
                pos += dur
                continue
            if body.startswith("["):
                slots = body[1:-1].split()
                if not slots:
                    raise SongError("%s: empty tile %s" % (where, token))
            else:
                slots = [body]
            notes = []
            for k, slot in enumerate(slots):
                if slot == ".":
                    continue
                appear = Fraction(dur_ticks * k, len(slots))
                if appear.denominator != 1:
                    raise SongError("%s: %s splits into uneven ticks" % (where, token))
                notes += [(nid, int(appear)) for nid in _chord(slot, where)]
            events.append((int(start), dur_ticks, notes))
            pos += dur
    length = pos * ticks
    return events, int(length)


# ---------------------------------------------------------------- playability

def column_problems(tiles, ticks, bpm):
    """Lays two passes of the song out the way the tile field does and reports every tile that
    could share a column with a non-neighbouring tile it overlaps: the field keeps only
    neighbours apart, so such a pair may land on top of each other and block the player."""
    problems = []
    n = len(tiles)
    if n == 0:
        return ["the song has no tiles"]
    unit = ticks  # a standard tile, in ticks
    gap = Fraction(bpm, 10) * unit  # three seconds of travel before the second pass
    placed = []  # (y bottom, height, tile number within the pass)
    q_y, q_h, q_tile = unit, unit, None  # the start tile, one free row above the bottom
    for pass_no in range(2):
        for idx, t in enumerate(tiles):
            if idx == 0:
                y = q_y + q_h + (gap if pass_no == 1 else 0)
            else:
                d = t.start - q_tile.start
                y = q_y + q_h if d < 1 else q_y + d
            length = Fraction(t.duration, unit)
            h = t.duration if length >= LONG_TILE else unit
            placed.append((y, h, idx))
            q_y, q_h, q_tile = y, h, t
    tallest = max(h for _, h, _ in placed)
    seen = set()
    for j in range(1, len(placed)):
        yj, hj, tj = placed[j]
        i = j - 2
        while i >= 0:
            yi, hi, ti = placed[i]
            if yi + hi > yj and yi < yj + hj and tj not in seen:
                seen.add(tj)
                problems.append("tile %d overlaps tile %d, which may share its column"
                                % (tj + 1, ti + 1))
            if yj - yi >= tallest:
                break  # bottoms only rise, so nothing further down can reach tile j
            i -= 1
    return problems


def song_problems(song):
    """Every rule a song must meet before it ships."""
    problems = []
    tiles = song.tiles
    if not MIN_TILES <= len(tiles) <= MAX_TILES:
        problems.append("%d tiles, a song needs %d to %d" % (len(tiles), MIN_TILES, MAX_TILES))
    if not MIN_BPM <= song.bpm <= MAX_BPM:
        problems.append("bpm %d outside %d..%d" % (song.bpm, MIN_BPM, MAX_BPM))
    seconds_per_tick = Fraction(30) / max(song.bpm, 1) / song.ticks
    for k, t in enumerate(tiles, 1):
        if not t.notes:
            problems.append("tile %d has no notes" % k)
            continue
        if min(a for _, a in t.notes) >= TAP_NOTE_TICKS:
            problems.append("tile %d sounds nothing when tapped" % k)
        for nid, appear in t.notes:
            if not 0 <= nid <= 87:
                problems.append("tile %d: note %d is not a piano key" % (k, nid))
            if not 0 <= appear < t.duration:
                problems.append("tile %d: note at tick %d lies outside the tile" % (k, appear))
        if k < len(tiles):
            step = tiles[k].start - t.start
            if step < t.duration:
                problems.append("tile %d ends after tile %d begins" % (k, k + 1))
            if step * seconds_per_tick < MIN_TAP_SECONDS:
                problems.append("tile %d is followed %.3f s later, too fast to tap"
                                % (k, float(step * seconds_per_tick)))
    problems += column_problems(tiles, song.ticks, song.bpm)
    return problems


# ---------------------------------------------------------------- writers

def song_json(song):
    tiles = []
    for t in song.tiles:
        notes = []
        for k, (nid, appear) in enumerate(t.notes):
            note = {"id": nid, "appear": appear}
            if k == 0:
                note["main"] = True  # the melody note leads each tile
            notes.append(note)
        tiles.append({"start": t.start, "duration": t.duration, "notes": notes})
    root = {"bpm": song.bpm, "tickPerTile": song.ticks, "author": song.composer,
            "title": song.title, "tiles": tiles}
    return json.dumps(root, separators=(",", ":"))


def read_alphabet(root):
    path = os.path.join(root, "settings", "build.txt")
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("CODEC_ALPHABET="):
                alphabet = line.strip().split("=", 1)[1]
                if len(alphabet) != 64 or len(set(alphabet)) != 64:
                    raise SongError("CODEC_ALPHABET must hold 64 distinct characters")
                return alphabet
    raise SongError("%s has no CODEC_ALPHABET" % path)


def codec_encode(data, alphabet):
    """Base64 layout (three bytes to four six-bit characters, '=' padding) over our alphabet."""
    out = []
    for i in range(0, len(data), 3):
        chunk = data[i:i + 3]
        v = int.from_bytes(chunk + b"\0" * (3 - len(chunk)), "big")
        chars = [alphabet[(v >> s) & 63] for s in (18, 12, 6, 0)]
        keep = len(chunk) + 1
        out.append("".join(chars[:keep]) + "=" * (4 - keep))
    return "".join(out)


def codec_decode(text, alphabet):
    """The reader's rules: stop at the end, at '=' or at a character outside letters, digits,
    '+' and '/'; a full group gives three bytes, a tail of 2 or 3 characters one or two."""
    values = []
    for ch in text:
        if ch == "=" or not (ch.isascii() and (ch.isalnum() or ch in "+/")):
            break
        pos = alphabet.find(ch)
        values.append(pos if pos >= 0 else 255)
    out = bytearray()
    for i in range(0, len(values), 4):
        g = values[i:i + 4]
        if len(g) < 2:
            break
        a, b = g[0], g[1]
        c = g[2] if len(g) > 2 else 0
        d = g[3] if len(g) > 3 else 0
        full = [((a << 2) + ((b & 0x30) >> 4)) % 256,
                (((b & 0x0F) << 4) + ((c & 0x3C) >> 2)) % 256,
                (((c & 0x03) << 6) + d) % 256]
        out += bytes(full[:len(g) - 1])
    return bytes(out)


# ---------------------------------------------------------------- catalogue

def read_catalogue(path):
    """Rows of song_list.csv after the header, as lists of fields (no quoting is used there)."""
    rows = []
    with open(path, encoding="utf-8") as f:
        lines = [l.rstrip("\r\n") for l in f if l.strip()]
    for line in lines[1:]:
        rows.append(line.split(","))
    return rows


def convert_all(root, out_dir):
    catalogue = read_catalogue(os.path.join(root, "assets", "db", "song_list.csv"))
    src_dir = os.path.join(root, "assets-src", "songs")
    alphabet = read_alphabet(root)
    failures = []
    listed = set()
    os.makedirs(out_dir, exist_ok=True)
    for row in catalogue:
        if len(row) < 8:
            failures.append("song_list.csv row %r has fewer than 8 columns" % row)
            continue
        title, file_name, encrypted = row[2], row[4], float(row[7] or 0) == 1
        stem = os.path.splitext(file_name)[0]
        listed.add(stem)
        src = os.path.join(src_dir, stem + ".song")
        try:
            with open(src, encoding="utf-8") as f:
                song = parse_source(f.read(), stem + ".song")
        except (OSError, SongError) as e:
            failures.append(str(e))
            continue
        problems = song_problems(song)
        if song.title != title:
            problems.append("title %r differs from the catalogue's %r" % (song.title, title))
        if song.composer != row[3]:
            problems.append("composer %r differs from the catalogue's %r" % (song.composer, row[3]))
        if problems:
            failures += ["%s: %s" % (stem, p) for p in problems]
            continue
        text = song_json(song)
        if encrypted:
            text = codec_encode(text.encode("utf-8"), alphabet)
        with open(os.path.join(out_dir, file_name), "w", encoding="utf-8") as f:
            f.write(text)
    for entry in sorted(os.listdir(src_dir)):
        if entry.endswith(".song") and entry[:-5] not in listed:
            failures.append("%s is not listed in song_list.csv" % entry)
    return failures


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    failures = convert_all(argv[1], argv[2])
    for f in failures:
        sys.stderr.write("songs: %s\n" % f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
