#!/usr/bin/env python3
"""Writes the CJK fallback font: Noto Sans CJK cut down to the characters of the national standard
sets, which is what everyday Chinese, Japanese and Korean text is written in.

    cjk_fallback.py SOURCE.ttc FACE OUT.otf

The sets are enumerated through Python's own codecs, so the list needs no data file: GB 2312
(simplified Chinese), the frequent-character level of Big5 (traditional Chinese), JIS X 0208
(Japanese) and KS X 1001 (Korean, with its 2350 Hangul syllables and the Hanja), plus the
punctuation and full-width blocks that such text uses around them. About 14 000 characters.
Layout features are dropped: the labels draw CJK glyph by glyph, and the regional variant
tables would pull in thousands of glyphs that no label asks for.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection


def double_byte(codec, leads, trails):
    chars = set()
    for lead in leads:
        for trail in trails:
            try:
                chars.update(bytes([lead, trail]).decode(codec))
            except UnicodeDecodeError:
                pass
    return chars


def charset():
    chars = set()
    chars |= double_byte("gb2312", range(0xA1, 0xF8), range(0xA1, 0xFF))
    # Big5 rows A4-C6 hold the 5401 frequently used characters; the rest are rare.
    chars |= double_byte("big5", range(0xA1, 0xC7), list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)))
    chars |= double_byte("euc_jp", range(0xA1, 0xF5), range(0xA1, 0xFF))
    chars |= double_byte("euc_kr", range(0xA1, 0xFE), range(0xA1, 0xFF))
    for lo, hi in ((0x3000, 0x303F), (0x3040, 0x30FF), (0x3130, 0x318F), (0xFF00, 0xFFEF)):
        chars.update(chr(c) for c in range(lo, hi + 1))
    return sorted(ord(c) for c in chars if ord(c) > 0x7F)


def main(argv):
    if len(argv) != 4:
        raise SystemExit(__doc__)
    source, face, out = argv[1], int(argv[2]), argv[3]
    font = TTCollection(source).fonts[face]
    options = subset.Options()
    options.layout_features = []
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=charset())
    subsetter.subset(font)
    font.save(out)


if __name__ == "__main__":
    main(sys.argv)
