#!/usr/bin/env python3
"""Writes the SVG sources of every picture, the particle and animation sources, and the manifest.

Run by hand after changing a drawing (python3 tools/pictures/draw_sources.py); its output under
assets-src/pictures/ is committed, so an artist may also edit an SVG directly and keep it out of
this script by setting "hand_edited": true in its manifest entry (the script then leaves it alone).
The asset pipeline itself (build.py) reads only the manifest and the files it names.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import *  # noqa: E402,F401,F403  (the drawing vocabulary is the point of this script)
import svgkit as K  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SRC = os.path.join(ROOT, "assets-src", "pictures")

LOADING = "ui/loading.plist"
HOME = "ui/home.plist"
COMMON = "ui/home_common.plist"
GAME = "ui/game.plist"
BLOCK = "ui/block.plist"
LOTTERY = "ui/lottery.plist"
KEYS = "ui/keyboard_support.plist"

SHEETS = {
    LOADING: {"texture": "ui/loading.png", "encoded": False},   # stays plain: the mixed case at start-up
    HOME: {"texture": "ui/home.png", "encoded": True},
    COMMON: {"texture": "ui/home_common.png", "encoded": True},
    GAME: {"texture": "ui/game.png", "encoded": True},
    BLOCK: {"texture": "ui/block.png", "encoded": True},
    LOTTERY: {"texture": "ui/lottery.png", "encoded": True},
    KEYS: {"texture": "ui/keyboard_support.png", "encoded": True},
}

PICTURES = {}   # name -> manifest entry + "svg" text while drawing


def pic(name, sheet, w, h, **extra):
    """Registers a drawing function for one picture of w x h design points."""
    def deco(fn):
        doc = K.Doc(w, h)
        fn(doc)
        if name in PICTURES:
            raise SystemExit(f"picture drawn twice: {name}")
        entry = {"size": [w, h], "sheet": sheet}
        entry.update(extra)
        entry["svg"] = doc.svg()
        PICTURES[name] = entry
        return fn
    return deco


def standalone(name, w, h, encoded=True, **extra):
    fmt = "jpg" if name.endswith(".jpg") else "png"
    return pic(name, None, w, h, format=fmt, encoded=encoded, **extra)


# =============================================================================================
# Themes: one look of the play field each. Tile colours are dark with a light accent so that
# the tiles stand out on the mid-tone skies behind them.
# =============================================================================================
THEMES = [
    dict(id=1, key="moon", name="Moonlight", price=0,
         dark=("#1a2260", "#070a24"), accent="#c8d2ff", accent2="#7186ff", glow="#eef1ff",
         score=[226, 232, 255], start=("#6f7dff", "#3a3fc4"),
         skies=[("#0d1450", "#3547a8", "#8a9be6"), ("#120a44", "#3b2a8c", "#9a86e0")],
         moon=True),
    dict(id=2, key="aurora", name="Aurora", price=300,
         dark=("#0b3340", "#03141b"), accent="#8dffd6", accent2="#1fd1a5", glow="#e6fff6",
         score=[150, 255, 215], start=("#1fbf9c", "#0b6f6a"),
         skies=[("#041a2c", "#0d4a5c", "#3f9c9a"), ("#06122e", "#1a3d6b", "#4a86a8")]),
    dict(id=3, key="rose", name="Rose Dusk", price=500,
         dark=("#44123e", "#19041a"), accent="#ffb3d9", accent2="#ff5fa2", glow="#fff0f7",
         score=[255, 190, 220, 230], start=("#f0609e", "#ad2a6e"),
         skies=[("#2a0c3e", "#8a3a7c", "#f0a0a8"), ("#1a0a36", "#5a2a80", "#d88ab8")]),
    dict(id=4, key="eclipse", name="Golden Eclipse", price=800,
         dark=("#3a2506", "#100901"), accent="#ffe09a", accent2="#f5a623", glow="#fff7e0",
         score=[255, 214, 110], start=("#eb9a1c", "#a65608"),
         skies=[("#151026", "#4a2f4a", "#b07a48"), ("#1a1226", "#553049", "#c8905a")]),
]


def tile_frame(doc, t, x=0, y=0, w=180, h=320, r=16):
    """Body of a resting tile: a dark vertical column with a moonlit rim."""
    g = doc.lin([(0, t["dark"][0]), (1, t["dark"][1])])
    side = doc.lin([(0, "#000000", 0.35), (0.18, "#000000", 0), (0.82, "#000000", 0), (1, "#000000", 0.35)], x2=1, y2=0)
    return (rect(x + 2, y + 2, w - 4, h - 4, r, fill=g)
            + rect(x + 2, y + 2, w - 4, h - 4, r, fill=side)
            + rect(x + 4, y + 4, w - 8, h - 8, r - 2, fill=None, stroke=t["accent"], sw=2.5, op=0.55))


for t in THEMES:
    k = t["key"]

    @pic(f"theme/{k}/tile_short.png", BLOCK, 180, 320)
    def _(d, t=t):
        d.add(tile_frame(d, t))
        d.add(rect(30, 286, 120, 6, 3, fill=t["accent"], op=0.7))
        d.add(rect(14, 14, 152, 90, 12, fill=d.lin([(0, "#ffffff", 0.14), (1, "#ffffff", 0)])))

    @pic(f"theme/{k}/tile_start.png", BLOCK, 180, 320)
    def _(d, t=t):
        g = d.lin([(0, t["start"][0]), (1, t["start"][1])])
        d.add(rect(2, 2, 176, 316, 16, fill=g))
        d.add(rect(14, 14, 152, 110, 12, fill=d.lin([(0, "#ffffff", 0.3), (1, "#ffffff", 0)])))
        d.add(circle(90, 160, 66, fill=None, stroke="#ffffff", sw=3, op=0.35))
        d.add(circle(90, 160, 84, fill=None, stroke="#ffffff", sw=1.5, op=0.18))
        d.add(rect(4, 4, 172, 312, 14, fill=None, stroke="#ffffff", sw=3, op=0.6))

    # Nine-patch, centre (50, 60, 80, 200): the rounded ends stay in the caps, the middle stretches.
    @pic(f"theme/{k}/tile_long.png", BLOCK, 180, 320, insets=[50, 60, 80, 200])
    def _(d, t=t):
        d.add(tile_frame(d, t))
        d.add(rect(84, 70, 12, 180, 6, fill=t["accent"], op=0.12))

    @pic(f"theme/{k}/tile_pressed.png", BLOCK, 180, 320, insets=[50, 60, 80, 200])
    def _(d, t=t):
        g = d.lin([(0, t["accent2"], 0.55), (0.5, t["glow"], 0.92), (1, t["accent2"], 0.55)], x2=1, y2=0)
        d.add(rect(2, 2, 176, 316, 16, fill=g))
        d.add(rect(4, 4, 172, 312, 14, fill=None, stroke="#ffffff", sw=3, op=0.7))

    @pic(f"theme/{k}/tile_long_head.png", BLOCK, 180, 180)
    def _(d, t=t):
        g = d.lin([(0, t["accent2"], 0), (0.55, t["accent2"], 0.35), (1, t["accent"], 0.75)])
        d.add(path("M2,0 H178 V162 A16,16 0 0 1 162,178 H18 A16,16 0 0 1 2,162 Z", fill=g))
        d.add(rect(30, 168, 120, 5, 2.5, fill=t["glow"], op=0.85))

    @pic(f"theme/{k}/tile_long_circle.png", BLOCK, 72, 72)
    def _(d, t=t):
        d.add(circle(36, 36, 33, fill=d.rad([(0, t["accent"], 0.0), (0.7, t["accent"], 0.1), (1, t["accent"], 0.0)])))
        d.add(circle(36, 36, 25, fill=None, stroke=t["glow"], sw=4))
        d.add(circle(36, 36, 11, fill=t["glow"]))

    @pic(f"theme/{k}/tile_long_top.png", BLOCK, 180, 200)
    def _(d, t=t):
        d.add(rect(2, 0, 176, 200, 16, fill=d.lin([(0, t["glow"], 1), (0.18, t["accent"], 0.95),
                                                   (0.45, t["accent2"], 0.4), (1, t["accent2"], 0)])))
        d.add(rect(20, 8, 140, 8, 4, fill="#ffffff", op=0.9))

    @pic(f"theme/{k}/spot.png", BLOCK, 40, 40)
    def _(d, t=t):
        d.add(circle(20, 20, 19, fill=d.rad([(0, t["glow"], 0.9), (0.5, t["accent"], 0.5), (1, t["accent"], 0)])))
        d.add(circle(20, 20, 8, fill=t["glow"]))

    @pic(f"theme/{k}/spot_1.png", BLOCK, 120, 120)
    def _(d, t=t):
        d.add(circle(60, 60, 58, fill=d.rad([(0, "#ffffff", 0.95), (0.35, t["glow"], 0.8), (1, t["accent"], 0)])))

    @pic(f"theme/{k}/spot_2.png", BLOCK, 120, 120)
    def _(d, t=t):
        d.add(circle(60, 60, 50, fill=None, stroke=t["glow"], sw=6, op=0.9))
        d.add(circle(60, 60, 56, fill=None, stroke=t["accent"], sw=2, op=0.6))


@pic("block_red.png", BLOCK, 180, 320, insets=[50, 50, 80, 182])
def _(d):
    d.add(rect(2, 2, 176, 316, 16, fill=d.lin([(0, "#ff6d86"), (1, "#d42a50")])))
    d.add(rect(4, 4, 172, 312, 14, fill=None, stroke="#ffd0da", sw=3, op=0.8))


@pic("block_start_loading.png", BLOCK, 72, 72)
def _(d):
    for i in range(8):
        a = math.radians(i * 45 - 90)
        d.add(circle(36 + 25 * math.cos(a), 36 + 25 * math.sin(a), 3 + i * 0.7, fill="#ffffff", op=round(0.25 + i * 0.1, 2)))


@pic("new_block/block_line.png", BLOCK, 10, 40)
def _(d):
    d.add(rect(2, 0, 6, 40, 3, fill=d.lin([(0, "#ffffff", 0.2), (0.5, "#ffffff", 0.75), (1, "#ffffff", 0.2)], x2=1, y2=0)))


# ---- theme skies: stand-alone backgrounds drawn for 720 x 1280 ---------------------------------

def sky(d, top, mid, bottom, seed, stars=160):
    rng = random.Random(seed)
    d.add(rect(0, 0, 720, 1280, 0, fill=d.lin([(0, top), (0.55, mid), (1, bottom)])))
    d.add(starfield(rng, 720, 1280, stars, y_max=820))
    return rng


def hills(d, colour, base, amp, seed, op=1.0):
    rng = random.Random(seed)
    pts = [(0, 1280), (0, base)]
    x = 0
    while x < 720:
        x += rng.uniform(80, 160)
        pts.append((min(720, x), base - rng.uniform(0, amp)))
    pts.append((720, 1280))
    d.add(poly(pts, fill=colour, op=op))


for t in THEMES:
    for i, (top, mid, bot) in enumerate(t["skies"]):
        @standalone(f"theme/{t['key']}/bg_{i}.jpg", 720, 1280)
        def _(d, t=t, i=i, top=top, mid=mid, bot=bot):
            sky(d, top, mid, bot, seed=t["id"] * 10 + i)
            k = t["key"]
            if k == "moon":
                cx, cy = (540, 250) if i == 0 else (190, 300)
                d.add(circle(cx, cy, 220, fill=d.rad([(0, "#ffffff", 0.35), (1, "#ffffff", 0)])))
                if i == 0:
                    d.add(circle(cx, cy, 78, fill=d.rad([(0, "#ffffff"), (1, "#d8defc")])))
                    d.add(circle(cx - 22, cy - 12, 14, fill="#c4cbef", op=0.6))
                    d.add(circle(cx + 24, cy + 22, 9, fill="#c4cbef", op=0.6))
                else:
                    d.add(crescent(cx, cy, 80, fill="#f4f6ff"))
                hills(d, "#1a2466", 1040, 90, 5 + i, op=0.7)
                hills(d, "#0e1446", 1140, 70, 9 + i)
            elif k == "aurora":
                for j, (c, y0) in enumerate([("#6dffc9", 260), ("#38c8ff", 380), ("#a0ff8a", 330)]):
                    y0 += i * 60
                    dd = (f"M-40,{y0} C160,{y0 - 120} 320,{y0 + 120} 480,{y0 - 20} S700,{y0 - 90} 780,{y0 + 10} "
                          f"L780,{y0 + 90} C620,{y0 + 20} 500,{y0 + 160} 320,{y0 + 120} S80,{y0 + 40} -40,{y0 + 110} Z")
                    d.add(path(dd, fill=c, op=0.28 - j * 0.05, extra=f'filter="{d.blur(26)}"'))
                hills(d, "#06303a", 1060, 140, 21 + i, op=0.8)
                hills(d, "#03161d", 1150, 90, 25 + i)
            elif k == "rose":
                d.add(circle(360, 900 if i == 0 else 820, 260, fill=d.rad([(0, "#ffd6c8", 0.7), (1, "#ffd6c8", 0)])))
                d.add(circle(360, 900 if i == 0 else 820, 110, fill="#ffe1d0", op=0.85))
                hills(d, "#5a1f55", 1010, 110, 31 + i, op=0.85)
                hills(d, "#2a0a2c", 1120, 80, 35 + i)
            else:
                cy = 420 if i == 0 else 360
                d.add(circle(360, cy, 300, fill=d.rad([(0, "#ffd27a", 0.55), (0.45, "#f5a623", 0.25), (1, "#f5a623", 0)])))
                d.add(circle(360, cy, 132, fill=None, stroke="#ffe7a8", sw=10, op=0.8, extra=f'filter="{d.blur(6)}"'))
                d.add(circle(360, cy, 126, fill="#07060e"))
                hills(d, "#2a1608", 1080, 80, 41 + i, op=0.9)
                hills(d, "#0e0804", 1160, 60, 45 + i)


for t in THEMES:
    @pic(f"skinshop/avatar/{'default' if t['id'] == 1 else t['key']}.png", HOME, 296, 320)
    def _(d, t=t):
        top, mid, bot = t["skies"][0]
        clip = d.clip(rect(0, 0, 296, 320, 22))
        rng = random.Random(t["id"])
        inner = [rect(0, 0, 296, 320, 0, fill=d.lin([(0, top), (0.6, mid), (1, bot)])),
                 starfield(rng, 296, 320, 40, y_max=200)]
        # A miniature of the play field: four lanes, two resting tiles, one held long tile.
        for x, y, h, kind in ((12, 168, 140, "short"), (158, 40, 140, "short"), (85, 110, 198, "long")):
            g = d.lin([(0, t["dark"][0]), (1, t["dark"][1])])
            inner.append(rect(x, y, 66, h, 9, fill=g))
            inner.append(rect(x + 2, y + 2, 62, h - 4, 8, fill=None, stroke=t["accent"], sw=2, op=0.6))
            if kind == "long":
                inner.append(rect(x + 2, y + 90, 62, h - 92, 8, fill=d.lin([(0, t["accent2"], 0.5), (0.5, t["glow"], 0.9),
                                                                             (1, t["accent2"], 0.5)], x2=1, y2=0)))
                inner.append(circle(x + 33, y + 60, 10, fill=t["glow"]))
        inner.append(rect(231, 30, 54, 96, 9, fill=d.lin([(0, t["start"][0]), (1, t["start"][1])])))
        d.add(group(inner, extra=f'clip-path="{clip}"'))
        d.add(rect(1.5, 1.5, 293, 317, 21, fill=None, stroke="#ffffff", sw=3, op=0.5))


# =============================================================================================
# Loading screen
# =============================================================================================

@pic("loading/loading_icon.png", LOADING, 360, 360)
def _(d):
    d.add(circle(180, 180, 176, fill=d.rad([(0, "#b8c4ff", 0.45), (1, "#b8c4ff", 0)])))
    d.add(circle(180, 180, 128, fill=d.lin([(0, "#3b4bc8"), (1, "#151c62")], x2=1, y2=1)))
    d.add(circle(180, 180, 128, fill=None, stroke="#dfe5ff", sw=4, op=0.8))
    d.add(crescent(160, 182, 96, fill=d.lin([(0, "#ffffff"), (1, "#cfd7ff")])))
    d.add(music_note(232, 176, 92, fill=K.GOLD))
    d.add(sparkle(262, 98, 14, fill="#ffffff"))
    d.add(sparkle(110, 268, 9, fill="#ffffff", op=0.8))


@pic("loading/loading_circle2.png", LOADING, 200, 200)
def _(d):
    d.add(circle(100, 100, 90, fill="#0a0e2e", op=0.55))
    d.add(circle(100, 100, 84, fill=None, stroke="#ffffff", sw=12, op=0.18))


@pic("loading/loading_circle1.png", LOADING, 200, 200)
def _(d):
    d.add(circle(100, 100, 84, fill=None, stroke=d.lin([(0, K.CYAN), (1, K.VIOLET)], x2=1, y2=1), sw=12))


@standalone("ui/splash_bg.jpg", 720, 1280)
def _(d):
    sky(d, "#060925", "#1a2470", "#4a5ac0", seed=3, stars=220)
    d.add(circle(360, 820, 330, fill=d.rad([(0, "#9fb0ff", 0.35), (1, "#9fb0ff", 0)])))
    hills(d, "#141c5a", 1100, 80, 13, op=0.8)
    hills(d, "#0a0f38", 1180, 50, 17)
    d.add(text(360, 215, "Ombrelune", 104, fill=d.lin([(0, "#ffffff"), (1, "#c9d1f2")]), family=K.SERIF,
               weight="bold", style="italic", stroke="#0a0e2e", sw=6))
    d.add(rect(250, 248, 220, 3, 1.5, fill="#ffffff", op=0.5))
    d.add(sparkle(520, 120, 16, fill="#ffffff", op=0.9))
    d.add(sparkle(190, 262, 10, fill="#ffffff", op=0.7))


# =============================================================================================
# Shared dialogs and widgets (ui/home_common.plist)
# =============================================================================================

@pic("mask.9.png", COMMON, 6, 6, insets=[2, 2, 2, 2])
def _(d):
    # Black on purpose: dialogs dim the screen by this picture's opacity alone.
    d.add(rect(0, 0, 6, 6, 0, fill="#000000"))


@pic("dialog_bg.9.png", COMMON, 120, 120, insets=[55, 55, 10, 10])
def _(d):
    d.add(rect(2, 6, 116, 112, 34, fill="#0a0f35", op=0.35))
    d.add(rect(2, 2, 116, 112, 34, fill=d.lin([(0, "#ffffff"), (1, "#eef0fc")])))
    d.add(rect(3.5, 3.5, 113, 109, 32.5, fill=None, stroke="#cdd4f4", sw=3))


def top_band(d, w, h, top, bottom):
    d.add(path(f"M0,{h} V34 A32,32 0 0 1 32,2 H{w - 32} A32,32 0 0 1 {w},34 V{h} Z",
               fill=d.lin([(0, top), (1, bottom)])))
    d.add(rect(24, 8, w - 48, 26, 13, fill="#ffffff", op=0.16))
    rng = random.Random(w + h)
    for _ in range(14):
        d.add(circle(rng.uniform(40, w - 40), rng.uniform(14, h - 30), rng.uniform(1, 2.4), fill="#ffffff", op=0.5))
    d.add(rect(0, h - 4, w, 4, 0, fill="#000000", op=0.15))


@pic("dialog_top_a.png", COMMON, 660, 124)
def _(d):
    top_band(d, 660, 124, "#7b6cff", "#3c46d6")


# Taller than the other strip: the rate and info dialogs put their titles about 110 points below
# the top edge, and a white title must stay on the dark band.
@pic("dialog_top_b.png", COMMON, 660, 160)
def _(d):
    top_band(d, 660, 160, "#2b3aa8", "#141a5c")
    d.add(crescent(56, 50, 20, fill=K.GOLD))   # left: the close button sits at the right end


@pic("dialog_cancel.png", COMMON, 64, 64)
def _(d):
    d.add(circle(32, 32, 29, fill="#0a0e2e", op=0.35))
    d.add(circle(32, 32, 26, fill=None, stroke="#ffffff", sw=3, op=0.85))
    d.add(cross(32, 32, 20, stroke="#ffffff", sw=5))


@pic("circle_progress.png", COMMON, 120, 120)
def _(d):
    d.add(circle(60, 60, 46, fill=None, stroke="#ffffff", sw=10, op=0.2))
    d.add(path("M60,14 A46,46 0 0 1 106,60", fill=None, stroke=d.lin([(0, K.CYAN), (1, K.VIOLET)]), sw=10,
               extra='stroke-linecap="round"'))
    d.add(crescent(60, 60, 20, fill="#ffffff"))


@pic("flash.png", COMMON, 90, 200)
def _(d):
    d.add(poly([(40, 0), (90, 0), (50, 200), (0, 200)],
               fill=d.lin([(0, "#ffffff", 0), (0.5, "#ffffff", 0.75), (1, "#ffffff", 0)], x2=1, y2=0)))


@pic("rateus/five_star.png", COMMON, 460, 100)
def _(d):
    for i in range(5):
        d.add(rounded_star(d, 50 + i * 90, 52, 42))


def primary(d, w, h):
    d.add(pill(d, 0, 0, w, h, "#5fe0ff", "#2a7dff", "#1b4fb8"))


def secondary(d, w, h):
    d.add(pill(d, 0, 0, w, h, "#c2c8e6", "#8b93bd", "#5d6590"))


def gold_btn(d, w, h):
    d.add(pill(d, 0, 0, w, h, "#ffd96a", "#f59d12", "#b8680a"))


def green_btn(d, w, h):
    d.add(pill(d, 0, 0, w, h, "#6af0b4", "#14b27c", "#0b7a55"))


@pic("rateus/btn_yes.png", COMMON, 280, 96)
def _(d):
    primary(d, 280, 96)


@pic("rateus/btn_no.png", COMMON, 280, 96)
def _(d):
    secondary(d, 280, 96)


@pic("terms_accept/txt_bg.png", COMMON, 130, 130, insets=[60, 60, 10, 10])
def _(d):
    d.add(rect(1, 1, 128, 128, 24, fill="#eef1fb", stroke="#d3d9ef", sw=2))


@pic("terms_accept/tips_line.jpg", COMMON, 520, 4)
def _(d):
    d.add(rect(0, 0, 520, 4, 0, fill="#ffffff"))
    d.add(rect(0, 1, 520, 2, 0, fill="#c9d0ea"))


@pic("terms_accept/terms_line.jpg", COMMON, 100, 3)
def _(d):
    d.add(rect(0, 0, 100, 3, 0, fill="#1aaf78"))


@pic("unlock_song/title_bottom.png", COMMON, 560, 110)
def _(d):
    d.add(poly([(0, 30), (60, 22), (60, 100), (0, 92), (22, 61)], fill="#3b2fb0"))
    d.add(poly([(560, 30), (500, 22), (500, 100), (560, 92), (538, 61)], fill="#3b2fb0"))
    d.add(rect(40, 8, 480, 86, 18, fill=d.lin([(0, "#8b7bff"), (1, "#4a45d8")])))
    d.add(rect(56, 14, 448, 26, 13, fill="#ffffff", op=0.18))
    d.add(rect(40, 8, 480, 86, 18, fill=None, stroke="#d8d2ff", sw=3, op=0.8))


@pic("unlock_song/title_stars.png", COMMON, 50, 50)
def _(d):
    d.add(rounded_star(d, 25, 26, 22))


@pic("unlock_song/btn_back.png", COMMON, 300, 96)
def _(d):
    primary(d, 300, 96)


# ---- settings tab and its dialogs --------------------------------------------------------

@pic("setting/item_bg.png", COMMON, 682, 160)
def _(d):
    d.add(card(d, 6, 4, 670, 152, 26))
    d.add(circle(70, 80, 48, fill="#e7ebff"))


def setting_icon(name, glyph):
    @pic(name, COMMON, 84, 84)
    def _(d):
        d.add(circle(42, 42, 40, fill=d.lin([(0, "#7aa8ff"), (1, "#4a5ee8")])))
        d.add(glyph(d))


setting_icon("setting/shop.png", lambda d: bag(42, 44, 48, fill="#ffffff", ink="#4a5ee8"))
setting_icon("setting/sound.png", lambda d: speaker(40, 42, 46, fill="#ffffff"))
setting_icon("setting/rate.png", lambda d: rounded_star(d, 42, 44, 24, fill_top="#ffffff", fill_bottom="#e8ecff", edge="#ffffff"))
setting_icon("setting/language.png", lambda d: globe(42, 42, 52, stroke="#ffffff"))
setting_icon("setting/privacy.png", lambda d: shield(42, 42, 48, fill="#ffffff", mark="#4a5ee8"))
setting_icon("setting/version.png", lambda d: info_i(42, 42, 52, fill="#ffffff", ink="#4a5ee8"))


@pic("setting/next.png", COMMON, 36, 56)
def _(d):
    d.add(chevron(18, 28, 40, stroke="#8e9bd0", sw=7))


@pic("setting/sound_on.png", COMMON, 112, 60)
def _(d):
    d.add(rect(2, 4, 108, 52, 26, fill=d.lin([(0, "#3fe0a0"), (1, "#12a874")])))
    d.add(circle(82, 30, 22, fill="#ffffff"))
    d.add(circle(82, 32, 22, fill="#000000", op=0.08))
    d.add(circle(82, 30, 22, fill="#ffffff"))


@pic("setting/sound_off.png", COMMON, 112, 60)
def _(d):
    d.add(rect(2, 4, 108, 52, 26, fill="#c5cbe3"))
    d.add(circle(30, 32, 22, fill="#000000", op=0.08))
    d.add(circle(30, 30, 22, fill="#ffffff"))


@pic("setting/language/bg_selected.png", COMMON, 620, 100)
def _(d):
    d.add(rect(2, 2, 616, 96, 24, fill="#fff0f2", stroke="#ff9aae", sw=3))


@pic("setting/language/bg_selected_no.png", COMMON, 620, 100)
def _(d):
    d.add(rect(2, 2, 616, 96, 24, fill=d.lin([(0, "#8fa0ff"), (1, "#6a78e8")])))
    d.add(rect(2, 2, 616, 96, 24, fill=None, stroke="#ffffff", sw=2, op=0.4))


@pic("setting/language/icon_selected.png", COMMON, 56, 56)
def _(d):
    d.add(circle(28, 28, 25, fill=d.lin([(0, "#ff8aa0"), (1, "#eb5a5a")])))
    d.add(check(28, 29, 26, stroke="#ffffff", sw=5))


@pic("setting/language/icon_selected_no.png", COMMON, 56, 56)
def _(d):
    d.add(circle(28, 28, 23, fill=None, stroke="#ffffff", sw=4, op=0.8))


# ---- shop dialog ------------------------------------------------------------------------

@pic("purchase/diamond_bg.png", COMMON, 270, 80)
def _(d):
    d.add(rect(2, 4, 266, 72, 36, fill="#1b2470"))
    d.add(rect(2, 4, 266, 72, 36, fill=None, stroke="#5fe0ff", sw=3, op=0.6))
    d.add(gem(d, 40, 40, 46, 40))


@pic("purchase/item_bg.png", COMMON, 600, 116)
def _(d):
    d.add(card(d, 2, 2, 596, 112, 24, fill="#eef2ff"))


@pic("purchase/diamond_1.png", COMMON, 100, 90)
def _(d):
    d.add(circle(50, 45, 44, fill=d.rad([(0, "#bff3ff", 0.9), (1, "#bff3ff", 0)])))
    d.add(gem(d, 50, 46, 78, 66))


@pic("purchase/btn_bg.png", COMMON, 240, 90)
def _(d):
    green_btn(d, 240, 90)


@pic("purchase/video.png", COMMON, 56, 40)
def _(d):
    d.add(camera(28, 20, 52, fill="#ffffff"))


def badge(d, s):
    d.add(circle(s / 2, s / 2, s / 2 - 1, fill=d.lin([(0, "#ff7d8f"), (1, "#e8324f")])))
    d.add(circle(s / 2, s / 2, s / 2 - 2, fill=None, stroke="#ffffff", sw=2.5))


@pic("purchase/dot.png", COMMON, 40, 40)
def _(d):
    badge(d, 40)


# ---- stars dialogs ----------------------------------------------------------------------

@pic("stars_info/stars_bottom.png", COMMON, 560, 64)
def _(d):
    d.add(rect(2, 6, 556, 52, 26, fill="#dfe4fa"))
    d.add(rect(2, 6, 556, 52, 26, fill=None, stroke="#c3cbec", sw=2))
    d.add(circle(36, 32, 30, fill="#ffffff", stroke="#c3cbec", sw=2))


@pic("stars_info/stars_bar.png", COMMON, 486, 40)
def _(d):
    d.add(rect(0, 2, 486, 36, 18, fill=d.lin([(0, "#ffe07a"), (1, "#f5a623")])))
    d.add(rect(14, 6, 458, 10, 5, fill="#ffffff", op=0.35))


@pic("stars_info/star.png", COMMON, 52, 52)
def _(d):
    d.add(rounded_star(d, 26, 27, 24))


@pic("stars_info/stars_music.png", COMMON, 64, 64)
def _(d):
    d.add(circle(32, 32, 30, fill=d.lin([(0, "#8b7bff"), (1, "#4a45d8")])))
    d.add(music_note(32, 32, 40, fill="#ffffff"))


# =============================================================================================
# Home screen (ui/home.plist)
# =============================================================================================

@pic("home_tab/bg.png", HOME, 720, 116)
def _(d):
    d.add(rect(0, 0, 720, 116, 0, fill=d.lin([(0, "#1a2168", 0.96), (1, "#0b0f38", 0.98)])))
    d.add(rect(0, 0, 720, 2, 0, fill="#8f9cff", op=0.6))


# The bar places its highlights with anchors 0.7, 0.5, 0.5, 0.3 at the tab centres (180 apart): the
# edge highlights are 300 wide so that the part on screen is exactly their tab's 180-point cell.
SELECT_LAYOUT = [(300, 210), (180, 90), (180, 90), (300, 90)]   # (frame width, pill centre x)
for i, (fw, px) in enumerate(SELECT_LAYOUT):
    @pic(f"home_tab/select_{i}.png", HOME, fw, 116)
    def _(d, px=px):
        # Centred on the icon, which the bar puts 76 points above its bottom edge.
        d.add(rect(px - 62, 4, 124, 88, 26, fill=d.lin([(0, "#7b6cff", 0.8), (1, "#3c46d6", 0.6)])))
        d.add(rect(px - 56, 8, 112, 28, 14, fill="#ffffff", op=0.14))
        d.add(rect(px - 20, 104, 40, 6, 3, fill=K.GOLD))


TAB_GLYPHS = [
    lambda d: music_note(64, 64, 60, fill="#ffffff"),
    lambda d: palette(64, 64, 58, fill="#ffffff", ink="#1a2168"),
    lambda d: calendar_glyph(64, 64, 56, fill="#ffffff", ink="#1a2168"),
    lambda d: gear(64, 64, 56, fill="#ffffff", hole="#1a2168"),
]
for i in range(4):
    @pic(f"home_tab/icon_{i}.png", HOME, 128, 128)
    def _(d, i=i):
        d.add(circle(64, 64, 44, fill="#ffffff", op=0.06))
        d.add(TAB_GLYPHS[i](d))


def top_button(d, w, h):
    d.add(rect(2, 2, w - 4, h - 4, (h - 4) / 2, fill="#0a0e2e", op=0.55))
    d.add(rect(3.5, 3.5, w - 7, h - 7, (h - 7) / 2, fill=None, stroke="#8f9cff", sw=2.5, op=0.7))


@pic("home_top/btn_diamond.png", HOME, 210, 70)
def _(d):
    top_button(d, 210, 70)


@pic("home_top/btn_video.png", HOME, 210, 70)
def _(d):
    top_button(d, 210, 70)


@pic("home_top/diamond.png", HOME, 60, 52)
def _(d):
    d.add(gem(d, 30, 26, 56, 48))


@pic("home_top/diamind_small.png", HOME, 36, 32)
def _(d):
    d.add(gem(d, 18, 16, 34, 30))


@pic("home_top/star.png", HOME, 60, 60)
def _(d):
    d.add(rounded_star(d, 30, 31, 28))


@pic("home_top/plus.png", HOME, 28, 28)
def _(d):
    d.add(circle(14, 14, 13, fill="#3fe0a0", stroke="#ffffff", sw=2))
    d.add(plus(14, 14, 13, stroke="#ffffff", sw=3.5))


@pic("home_top/ads.png", HOME, 48, 36)
def _(d):
    d.add(rect(0, 0, 48, 36, 9, fill=d.lin([(0, "#ff8aa0"), (1, "#e8324f")])))
    d.add(play_tri(25, 18, 18, fill="#ffffff"))


@pic("home_top/dot.png", HOME, 34, 34)
def _(d):
    badge(d, 34)


# ---- song list ----------------------------------------------------------------------------

# Song rows are nine-patches (centre 40, 50, 90, 58) stretched to 685 x 160: light cards on which
# the list writes its dark blue titles.
ROW_STYLES = {
    0: ("#ffffff", "#eef2ff", "#c9d3f5"),   # playable
    1: ("#fff6f6", "#ffe6e6", "#f5bcbc"),   # buy with diamonds or a video
    2: ("#f1f3f8", "#e2e6ef", "#c8cedd"),   # locked by stars
}
for i, (c1, c2, edge) in ROW_STYLES.items():
    @pic(f"song/item_bg_{i}.png", HOME, 170, 160, insets=[40, 50, 90, 58])
    def _(d, c1=c1, c2=c2, edge=edge):
        d.add(rect(6, 10, 158, 144, 28, fill="#060a2a", op=0.35))
        d.add(rect(6, 6, 158, 144, 28, fill=d.lin([(0, c1), (1, c2)])))
        d.add(rect(7, 7, 156, 142, 27, fill=None, stroke=edge, sw=2))

ICON_STYLES = {0: ("#7b6cff", "#3c46d6"), 1: ("#ff8a9a", "#e04a66"), 2: ("#b0b7cc", "#7e879f")}
for i, (c1, c2) in ICON_STYLES.items():
    @pic(f"song/song_icon_{i}.png", HOME, 160, 150)
    def _(d, c1=c1, c2=c2, i=i):
        d.add(path("M30,0 H160 V150 H30 A30,30 0 0 1 0,120 V30 A30,30 0 0 1 30,0 Z", fill=d.lin([(0, c1), (1, c2)], x2=1, y2=1)))
        rng = random.Random(40 + i)
        for _ in range(10):
            d.add(circle(rng.uniform(10, 150), rng.uniform(10, 140), rng.uniform(1, 2.5), fill="#ffffff", op=0.5))
        d.add(crescent(128, 34, 14, fill="#ffffff"))


@pic("song/listen.png", HOME, 72, 72)
def _(d):
    d.add(circle(36, 36, 34, fill="#ffffff", op=0.25))
    d.add(circle(36, 36, 28, fill="#ffffff"))
    d.add(headphones(36, 36, 36, fill="#4a45d8"))


@pic("song/like_0.png", HOME, 48, 44)
def _(d):
    d.add(heart(24, 24, 40, fill="none", stroke="#a6b2d6", sw=3.5))


@pic("song/like_1.png", HOME, 48, 44)
def _(d):
    d.add(heart(24, 24, 40, fill=d.lin([(0, "#ff8aa0"), (1, "#e8324f")])))
    d.add(ellipse(16, 16, 5, 3, fill="#ffffff", op=0.6, extra='transform="rotate(-30 16 16)"'))


@pic("song/btn_start.png", HOME, 160, 76)
def _(d):
    primary(d, 160, 76)


@pic("song/btn_buy.png", HOME, 160, 76)
def _(d):
    gold_btn(d, 160, 76)


@pic("song/diamond.png", HOME, 40, 36)
def _(d):
    d.add(gem(d, 20, 18, 38, 32))


@pic("song/video.png", HOME, 52, 38)
def _(d):
    d.add(camera(26, 19, 48, fill="#ffffff"))


for filled in (0, 1):
    @pic(f"song/star_0_{filled}.png", HOME, 30, 30)
    def _(d, filled=filled):
        if filled:
            d.add(rounded_star(d, 15, 16, 14))
        else:
            d.add(poly(star_points(15, 16, 14, 7), fill="#dfe3f0", stroke="#bcc4dc", sw=1.5))


@pic("song/star_required_grey.png", HOME, 30, 30)
def _(d):
    d.add(poly(star_points(15, 16, 14, 7), fill="#9cb2c8", stroke="#9cb2c8", sw=1.5))


@pic("song/star_required_white.png", HOME, 30, 30)
def _(d):
    d.add(poly(star_points(15, 16, 14, 7), fill="#ffffff", stroke="#ffffff", sw=1.5))


# Nine-patch with centre (300, 70, 96, 40): the header tab sits in the unstretched top middle.
@pic("song/group_bg.png", HOME, 696, 180, insets=[300, 70, 96, 40])
def _(d):
    d.add(rect(4, 20, 688, 156, 30, fill=d.lin([(0, "#4a45d8", 0.55), (1, "#1b2470", 0.55)])))
    d.add(rect(5, 21, 686, 154, 29, fill=None, stroke="#a596ff", sw=2, op=0.8))
    d.add(path("M228,20 L248,0 H448 L468,20 Z", fill="#a596ff"))
    d.add(rect(238, 0, 220, 56, 28, fill=d.lin([(0, "#8b7bff"), (1, "#5a50e0")])))


@pic("song/home_top_play.png", HOME, 300, 96)
def _(d):
    primary(d, 300, 96)


DISC_LABELS = [("#ffd15c", "#f29b11"), ("#8b7bff", "#3c46d6"), ("#ff8aa0", "#d8315b")]
for i, (a, b) in enumerate(DISC_LABELS):
    @pic(f"song/avatar/cd_{i}.png", HOME, 340, 340)
    def _(d, a=a, b=b):
        d.add(circle(170, 170, 168, fill=d.rad([(0.8, "#8f9cff", 0.35), (1, "#8f9cff", 0)])))
        d.add(disc(d, 170, 170, 150, a, b))


@pic("rank/bg_right.png", HOME, 233, 60)
def _(d):
    d.add(path("M0,2 H203 A28,28 0 0 1 203,58 H0 Z", fill="#0a0e2e", op=0.5))
    d.add(path("M0,3.5 H203 A26.5,26.5 0 0 1 203,56.5 H0", fill=None, stroke="#8f9cff", sw=2.5, op=0.6))


@pic("rank/select_right.png", HOME, 233, 60)
def _(d):
    d.add(path("M0,2 H203 A28,28 0 0 1 203,58 H0 Z", fill=d.lin([(0, "#7b6cff"), (1, "#3c46d6")])))
    d.add(path("M0,8 H200 A14,14 0 0 1 214,20 H0 Z", fill="#ffffff", op=0.15))


# ---- skin shop --------------------------------------------------------------------------

@pic("skinshop/item_bg.png", HOME, 320, 440)
def _(d):
    d.add(rect(4, 10, 312, 426, 30, fill="#060a2a", op=0.4))
    d.add(rect(4, 4, 312, 426, 30, fill=d.lin([(0, "#2a3590"), (1, "#151b5a")])))
    d.add(rect(5.5, 5.5, 309, 423, 28.5, fill=None, stroke="#8f9cff", sw=3, op=0.6))
    d.add(rect(20, 336, 280, 2, 1, fill="#8f9cff", op=0.35))
    rng = random.Random(99)
    for _ in range(12):
        d.add(circle(rng.uniform(24, 296), rng.uniform(344, 420), rng.uniform(0.8, 1.8), fill="#ffffff", op=0.45))


@pic("skinshop/lock.png", HOME, 64, 72)
def _(d):
    d.add(circle(32, 40, 30, fill="#0a0e2e", op=0.5))
    d.add(lock(d, 32, 38, 58))


@pic("skinshop/selected.png", HOME, 220, 72)
def _(d):
    d.add(rect(2, 4, 216, 64, 32, fill="#0a0e2e", op=0.4))
    d.add(rect(3.5, 5.5, 213, 61, 30.5, fill=None, stroke="#3fe0a0", sw=3))
    d.add(circle(110, 36, 22, fill=d.lin([(0, "#6af0b4"), (1, "#14b27c")])))
    d.add(check(110, 37, 22, stroke="#ffffff", sw=5))


@pic("skinshop/use_bg.png", HOME, 220, 72)
def _(d):
    primary(d, 220, 72)


@pic("skinshop/trial_bg.png", HOME, 144, 72)
def _(d):
    green_btn(d, 144, 72)


@pic("skinshop/unlock_bg.png", HOME, 144, 72)
def _(d):
    gold_btn(d, 144, 72)


@pic("skinshop/video.png", HOME, 44, 32)
def _(d):
    d.add(camera(22, 16, 42, fill="#ffffff"))


@pic("skinshop/diamond.png", HOME, 38, 34)
def _(d):
    d.add(gem(d, 19, 17, 36, 30))


# ---- daily challenge ----------------------------------------------------------------------

@pic("challenge/calendar.png", HOME, 700, 660)
def _(d):
    d.add(rect(0, 8, 700, 652, 34, fill="#060a2a", op=0.35))
    d.add(rect(0, 0, 700, 652, 34, fill=d.lin([(0, "#ffffff"), (1, "#eef1fb")])))
    d.add(path("M0,212 V34 A34,34 0 0 1 34,0 H666 A34,34 0 0 1 700,34 V212 Z", fill=d.lin([(0, "#6a5cff"), (1, "#3c46d6")])))
    d.add(rect(0, 140, 700, 72, 0, fill="#000000", op=0.12))
    rng = random.Random(7)
    for _ in range(16):
        d.add(circle(rng.uniform(220, 680), rng.uniform(10, 130), rng.uniform(1, 2.2), fill="#ffffff", op=0.6))
    for r in range(1, 6):
        d.add(rect(20, 212 + 70 * r - 1, 660, 2, 1, fill="#e1e5f4"))


# Centred at x 350 of the calendar, right of the month ribbon (29 .. 179): at most 340 wide.
@pic("challenge/title_en.png", HOME, 330, 60)
def _(d):
    d.add(text(165, 42, "DAILY CHALLENGE", 31, fill="#ffffff", stroke="#2a2a9a", sw=5))


@pic("challenge/month_bg.png", HOME, 150, 104)
def _(d):
    d.add(path("M0,0 H150 V104 L75,84 L0,104 Z", fill=d.lin([(0, "#ffd96a"), (1, "#f29b11")])))
    d.add(rect(0, 0, 150, 8, 0, fill="#000000", op=0.15))


@pic("challenge/calendar_cell_select.jpg", HOME, 99, 69)
def _(d):
    d.add(rect(0, 0, 99, 69, 0, fill=d.lin([(0, "#7b8cff"), (1, "#4a52e0")])))


@pic("challenge/calendar_cell_finish.png", HOME, 30, 30)
def _(d):
    d.add(circle(15, 15, 13, fill=d.lin([(0, "#6af0b4"), (1, "#14b27c")])))
    d.add(check(15, 16, 14, stroke="#ffffff", sw=3.2))


@pic("challenge/reward/progress_bg.png", HOME, 640, 28)
def _(d):
    d.add(rect(0, 2, 640, 24, 12, fill="#0a0e2e", op=0.5))
    d.add(rect(1, 3, 638, 22, 11, fill=None, stroke="#8f9cff", sw=2, op=0.6))


@pic("challenge/reward/progress_front.png", HOME, 640, 28)
def _(d):
    d.add(rect(0, 2, 640, 24, 12, fill=d.lin([(0, "#ffe07a"), (1, "#f5a623")])))
    d.add(rect(10, 5, 620, 7, 3.5, fill="#ffffff", op=0.35))


@pic("challenge/reward/diamond.png", HOME, 68, 60)
def _(d):
    d.add(circle(34, 30, 30, fill="#0a0e2e", op=0.5))
    d.add(gem(d, 34, 31, 48, 42))


@pic("challenge/reward/progress_node.png", HOME, 48, 48)
def _(d):
    d.add(circle(24, 24, 22, fill="#2a3590", stroke="#8f9cff", sw=3))


@pic("challenge/reward/progress_node_arrival.png", HOME, 48, 48)
def _(d):
    d.add(circle(24, 24, 22, fill=d.lin([(0, "#ffd96a"), (1, "#f29b11")]), stroke="#fff3c4", sw=3))


@pic("challenge/reward/tip_bg.png", HOME, 160, 82)
def _(d):
    d.add(path("M18,2 H142 A16,16 0 0 1 158,18 V52 A16,16 0 0 1 142,68 H112 L98,80 L86,68 H18 A16,16 0 0 1 2,52 V18 A16,16 0 0 1 18,2 Z",
               fill="#ffffff", stroke="#c9d1f2", sw=2))


@pic("challenge/reward/tip_diamond.png", HOME, 34, 30)
def _(d):
    d.add(gem(d, 17, 15, 32, 28))


# ---- daily sign-in -----------------------------------------------------------------------

@pic("signin/item_checked.png", HOME, 150, 212)
def _(d):
    d.add(rect(3, 3, 144, 206, 22, fill=d.lin([(0, "#fff6d8"), (1, "#ffe2a0")]), stroke="#f5a623", sw=4))
    d.add(rect(3, 3, 144, 46, 22, fill="#f5a623", op=0.25))


@pic("signin/item_not_checked.png", HOME, 150, 212)
def _(d):
    d.add(rect(3, 3, 144, 206, 22, fill=d.lin([(0, "#f4f6ff"), (1, "#e4e8fa")]), stroke="#c9d1f2", sw=3))
    d.add(rect(3, 3, 144, 46, 22, fill="#8f9cff", op=0.2))


@pic("signin/checked.png", HOME, 44, 44)
def _(d):
    d.add(circle(22, 22, 20, fill=d.lin([(0, "#6af0b4"), (1, "#14b27c")]), stroke="#ffffff", sw=3))
    d.add(check(22, 23, 20, stroke="#ffffff", sw=4.5))


@pic("signin/diamond.png", HOME, 84, 74)
def _(d):
    d.add(circle(42, 37, 36, fill=d.rad([(0, "#bff3ff", 0.9), (1, "#bff3ff", 0)])))
    d.add(gem(d, 42, 38, 66, 56))


@pic("signin/btn.png", HOME, 300, 90)
def _(d):
    gold_btn(d, 300, 90)


BOX_COLOURS = {1: ("#8b7bff", "#4a45d8", K.GOLD), 2: ("#ff8aa0", "#d8315b", K.GOLD), 3: ("#ffd96a", "#e08a0b", "#ff5d7d")}
BOX_FRAMES = [(0.0, 0.0, False), (0.15, -6.0, False), (0.45, -14.0, True), (0.8, -24.0, True), (1.0, -30.0, True)]


def box_frames(prefix, sheet, numbers, frames):
    for n in numbers:
        body, deep, ribbon = BOX_COLOURS[n]
        for f in frames:
            lift, tilt, glow = BOX_FRAMES[f]

            @pic(f"{prefix}/box_{n}_{f}.png", sheet, 100, 100)
            def _(d, body=body, deep=deep, ribbon=ribbon, lift=lift, tilt=tilt, glow=glow):
                d.add(gift_box(d, 50, 56, 92, body, deep, ribbon, lid_lift=lift, lid_tilt=tilt, open_glow=glow))


# Frames 0 (closed) to 3 play as the opening animation; frame 4 is the opened box at rest.
box_frames("signin", HOME, (1, 2, 3), range(5))


# ---- song preview dialog --------------------------------------------------------------------

def round_btn(d, s, glyph):
    d.add(circle(s / 2, s / 2 + 2, s / 2 - 2, fill="#1b4fb8"))
    d.add(circle(s / 2, s / 2, s / 2 - 2, fill=d.lin([(0, "#5fe0ff"), (1, "#2a7dff")])))
    d.add(glyph)


@pic("listen/last.png", HOME, 80, 80)
def _(d):
    round_btn(d, 80, skip(40, 40, 34, forward=False))


@pic("listen/next.png", HOME, 80, 80)
def _(d):
    round_btn(d, 80, skip(40, 40, 34, forward=True))


@pic("listen/stop.png", HOME, 100, 100)
def _(d):
    round_btn(d, 100, pause_bars(50, 50, 40))


@pic("listen/start.png", HOME, 100, 100)
def _(d):
    round_btn(d, 100, play_tri(53, 50, 40))


@pic("listen/progress_b.jpg", HOME, 677, 10)
def _(d):
    d.add(rect(0, 0, 677, 10, 0, fill="#dfe4f6"))


@pic("listen/progress_f.jpg", HOME, 677, 10)
def _(d):
    d.add(rect(0, 0, 677, 10, 0, fill=d.lin([(0, "#5fe0ff"), (1, "#6a5cff")], x2=1, y2=0)))


@standalone("ui/home_bg.jpg", 720, 1280)
def _(d):
    sky(d, "#070a26", "#141c5c", "#2a3590", seed=1, stars=200)
    # A faint nebula band across the middle keeps the large empty sky from looking flat.
    d.add(path("M-60,760 C120,620 300,720 460,600 S720,520 800,560 L800,700 C640,660 520,780 360,800 S60,820 -60,900 Z",
               fill="#7b6cff", op=0.16, extra=f'filter="{d.blur(40)}"'))
    d.add(circle(600, 170, 240, fill=d.rad([(0, "#ffffff", 0.22), (1, "#ffffff", 0)])))
    for x, y, r in ((120, 210, 10), (470, 90, 7), (300, 430, 6)):
        d.add(sparkle(x, y, r, fill="#ffffff", op=0.8))
    d.add(crescent(600, 170, 64, fill="#f4f6ff"))
    hills(d, "#18206a", 1110, 70, 2, op=0.8)
    hills(d, "#0d1246", 1190, 50, 4)


# =============================================================================================
# Game scene, revive and results (ui/game.plist)
# =============================================================================================

@pic("game/star.png", GAME, 120, 120)
def _(d):
    d.add(circle(60, 60, 58, fill=d.rad([(0, "#fff3c4", 0.9), (0.55, "#ffd15c", 0.35), (1, "#ffd15c", 0)])))
    d.add(rounded_star(d, 60, 62, 44))


def word_art(d, w, h, word, size, top, bottom, edge, glow=False):
    if glow:
        d.add(text(w / 2, h / 2 + size * 0.36, word, size, fill=top, stroke=top, sw=18, op=0.8,
                   ).replace("<text ", f'<text filter="{d.blur(8)}" '))
    else:
        d.add(text(w / 2, h / 2 + size * 0.36 + 4, word, size, fill=edge, stroke=edge, sw=10))
        d.add(text(w / 2, h / 2 + size * 0.36, word, size, fill=d.lin([(0, top), (1, bottom)]), stroke=edge, sw=8))


@pic("game/amazing.png", GAME, 500, 140)
def _(d):
    word_art(d, 500, 140, "AMAZING!", 84, "#fff3c4", "#ffb52e", "#7a3200")


@pic("game/amazing_shadow.png", GAME, 500, 140)
def _(d):
    word_art(d, 500, 140, "AMAZING!", 84, "#ffd15c", "#ffd15c", "#ffd15c", glow=True)


@pic("game/great.png", GAME, 400, 140)
def _(d):
    word_art(d, 400, 140, "GREAT!", 84, "#e8fbff", "#5fc8ff", "#14307a")


@pic("game/great_shadow.png", GAME, 400, 140)
def _(d):
    word_art(d, 400, 140, "GREAT!", 84, "#7fd8ff", "#7fd8ff", "#7fd8ff", glow=True)


@pic("game/speed_up.png", GAME, 440, 100)
def _(d):
    word_art(d, 440, 100, "SPEED UP!", 60, "#ffffff", "#ffc1d6", "#7a1840")


@pic("game/endless_tiles.png", GAME, 520, 100)
def _(d):
    word_art(d, 520, 100, "ENDLESS TILES", 56, "#ffffff", "#c9b8ff", "#2a1a7a")


@pic("progressbar/progress_bg.png", GAME, 640, 18)
def _(d):
    d.add(rect(0, 1, 640, 16, 8, fill="#060a2a", op=0.55))
    d.add(rect(0.5, 1.5, 639, 15, 7.5, fill=None, stroke="#ffffff", sw=1.5, op=0.35))


@pic("progressbar/progress_front.png", GAME, 640, 18)
def _(d):
    d.add(rect(0, 1, 640, 16, 8, fill=d.lin([(0, "#5fe0ff"), (1, "#a596ff")], x2=1, y2=0)))
    d.add(rect(8, 3, 624, 5, 2.5, fill="#ffffff", op=0.4))


@pic("progressbar/progress_point.png", GAME, 48, 24)
def _(d):
    d.add(ellipse(30, 12, 18, 10, fill=d.rad([(0, "#ffffff", 1), (1, "#5fe0ff", 0)])))
    d.add(circle(40, 12, 6, fill="#ffffff"))


@pic("progressbar/light.png", GAME, 80, 80)
def _(d):
    d.add(circle(40, 40, 38, fill=d.rad([(0, "#ffffff", 0.9), (0.4, "#a8eaff", 0.45), (1, "#5fe0ff", 0)])))


for lit in (0, 1):
    @pic(f"progressbar/star_{lit}.png", GAME, 50, 50)
    def _(d, lit=lit):
        if lit:
            d.add(rounded_star(d, 25, 26, 23))
        else:
            d.add(poly(star_points(25, 26, 23, 11.5), fill="#060a2a", stroke="#c9d1f2", sw=2.5, op=0.85))


# ---- revive dialog (677 x 572) ------------------------------------------------------------

@pic("relive/bg.png", GAME, 677, 130)
def _(d):
    top_band(d, 677, 130, "#ff8a9a", "#d8315b")
    d.add(circle(338, 62, 40, fill="#ffffff", op=0.18))
    d.add(heart(338, 68, 56, fill="#ffffff"))
    d.add(plus(338, 58, 18, stroke="#e04a66", sw=6))


# The countdown ring sits between the title line and the buttons: 160 points leave room for both.
@pic("relive/counter_bg.png", GAME, 160, 160)
def _(d):
    d.add(circle(80, 80, 78, fill="#1b2470"))
    d.add(circle(80, 80, 62, fill=d.lin([(0, "#2c3b9c"), (1, "#141a5c")])))
    d.add(circle(80, 80, 70, fill=None, stroke="#ffffff", sw=10, op=0.15))


@pic("relive/count_down_round.png", GAME, 160, 160)
def _(d):
    d.add(circle(80, 80, 70, fill=None, stroke=d.lin([(0, "#ffd15c"), (1, "#ff5d7d")], x2=1, y2=1), sw=10))


@pic("relive/star.png", GAME, 56, 56)
def _(d):
    d.add(rounded_star(d, 28, 29, 26))


@pic("relive/btn_video.png", GAME, 400, 88)
def _(d):
    green_btn(d, 400, 88)


@pic("relive/btn_diamond.png", GAME, 400, 88)
def _(d):
    primary(d, 400, 88)


@pic("relive/video.png", GAME, 60, 44)
def _(d):
    d.add(camera(30, 22, 56, fill="#ffffff"))


@pic("relive/diamond.png", GAME, 56, 50)
def _(d):
    d.add(gem(d, 28, 25, 52, 44, light="#e8fbff", deep="#7fd8ff", edge="#ffffff"))


# ---- results scene ----------------------------------------------------------------------

@standalone("ui/over_bg.jpg", 720, 1280, encoded=False)   # stays plain: the mixed case in play
def _(d):
    sky(d, "#0b0826", "#231a66", "#3c2f8f", seed=11, stars=180)
    d.add(circle(360, 250, 380, fill=d.rad([(0, "#a596ff", 0.4), (1, "#a596ff", 0)])))
    hills(d, "#1b1458", 1130, 60, 19, op=0.8)
    hills(d, "#0e0a38", 1200, 40, 23)


@pic("over/challenge_success.png", GAME, 520, 150)
def _(d):
    d.add(poly([(0, 50), (70, 40), (70, 130), (0, 120), (26, 85)], fill="#8a6a00"))
    d.add(poly([(520, 50), (450, 40), (450, 130), (520, 120), (494, 85)], fill="#8a6a00"))
    d.add(rect(40, 22, 440, 100, 24, fill=d.lin([(0, "#7b6cff"), (1, "#3a2fb0")])))
    d.add(rect(40, 22, 440, 100, 24, fill=None, stroke="#ffd15c", sw=4))
    for i, x in enumerate((200, 260, 320)):
        d.add(rounded_star(d, x, 22 - (6 if i == 1 else 0), 20 if i == 1 else 16))


@pic("over/challenge_fail.png", GAME, 420, 90)
def _(d):
    d.add(rect(6, 6, 408, 78, 39, fill=d.lin([(0, "#4a4f7a"), (1, "#2a2e52")])))
    d.add(rect(6, 6, 408, 78, 39, fill=None, stroke="#9aa3c4", sw=3))


@pic("over/diamond_bg.png", GAME, 264, 72)
def _(d):
    d.add(rect(2, 2, 260, 68, 34, fill="#060a2a", op=0.55))
    d.add(rect(3.5, 3.5, 257, 65, 32.5, fill=None, stroke="#5fe0ff", sw=3, op=0.7))
    d.add(gem(d, 42, 36, 50, 42))


@pic("over/star_bg.png", GAME, 92, 92)
def _(d):
    d.add(circle(46, 46, 44, fill="#060a2a", op=0.45))
    d.add(poly(star_points(46, 48, 38, 19), fill="#0a0e2e", stroke="#8f9cff", sw=3, op=0.9))


def over_btn(d, glyph, top, bottom, edge):
    d.add(circle(60, 63, 56, fill=edge))
    d.add(circle(60, 58, 56, fill=d.lin([(0, top), (1, bottom)])))
    d.add(ellipse(60, 30, 34, 14, fill="#ffffff", op=0.22))
    d.add(glyph)


@pic("over/share.png", GAME, 120, 120)
def _(d):
    over_btn(d, share_glyph(60, 58, 60), "#ff9ab0", "#e04a66", "#a52a48")


@pic("over/replay.png", GAME, 120, 120)
def _(d):
    over_btn(d, replay_glyph(60, 58, 72), "#6af0b4", "#14b27c", "#0b7a55")


@pic("over/home.png", GAME, 120, 120)
def _(d):
    over_btn(d, house(60, 58, 58), "#7b8cff", "#3c46d6", "#262c9a")


@pic("over/next_song_bg.png", GAME, 720, 200)
def _(d):
    d.add(rect(0, 0, 720, 200, 0, fill=d.lin([(0, "#0a0e2e", 0), (0.2, "#0a0e2e", 0.55), (0.8, "#0a0e2e", 0.55),
                                               (1, "#0a0e2e", 0)])))
    d.add(rect(0, 0, 720, 2, 0, fill="#a596ff", op=0.6))
    d.add(rect(0, 198, 720, 2, 0, fill="#a596ff", op=0.6))


@pic("over/next.png", GAME, 96, 56)
def _(d):
    d.add(path("M0,4 H70 L94,28 L70,52 H0 Z", fill=d.lin([(0, "#ffd96a"), (1, "#f29b11")])))
    d.add(chevron(30, 28, 26, stroke="#ffffff", sw=5))
    d.add(chevron(48, 28, 26, stroke="#ffffff", sw=5))


def reward_card(d, w, h, accent_a, accent_b, icon):
    d.add(rect(4, 10, w - 8, h - 12, 30, fill="#060a2a", op=0.4))
    d.add(rect(4, 4, w - 8, h - 12, 30, fill=d.lin([(0, accent_a), (1, accent_b)])))
    d.add(rect(18, 12, w - 36, 30, 15, fill="#ffffff", op=0.16))
    d.add(rect(5.5, 5.5, w - 11, h - 15, 28.5, fill=None, stroke="#ffffff", sw=3, op=0.5))
    d.add(icon)


@pic("over/reward/diamond_a_bg.png", GAME, 300, 100)
def _(d):
    d.add(pill(d, 0, 0, 300, 100, "#6af0b4", "#14b27c", "#0b7a55"))
    d.add(camera(52, 48, 50, fill="#ffffff"))


@pic("over/reward/diamond_a.png", GAME, 56, 50)
def _(d):
    d.add(gem(d, 28, 25, 52, 44))


# The amount labels of the reward items are placed by the results screen: "+n" centred at
# (332, 120) on diamond_b and (334, 118) on the gift, left-aligned at (226, 86) on diamond_c
# (y from the bottom). Each card keeps a quiet field there and a "watch a video" sign.
def video_sign(d, cx, cy):
    d.add(rect(cx - 46, cy - 17, 92, 34, 17, fill="#000000", op=0.18))
    d.add(camera(cx - 12, cy, 28, fill="#ffffff"))
    d.add(play_tri(cx + 24, cy, 14, fill="#ffffff"))


@pic("over/reward/diamond_b_bg.png", GAME, 480, 170)
def _(d):
    reward_card(d, 480, 170, "#7b6cff", "#3c46d6", "")
    d.add(circle(110, 80, 52, fill=d.rad([(0, "#bff3ff", 0.8), (1, "#bff3ff", 0)])))
    d.add(gem(d, 110, 82, 84, 72))
    d.add(rect(247, 28, 170, 44, 22, fill="#ffffff", op=0.22))
    video_sign(d, 332, 112)


@pic("over/reward/diamond_c_bg.png", GAME, 480, 170)
def _(d):
    reward_card(d, 480, 170, "#2a7dff", "#1b2470", "")
    for x, y, s in ((70, 100, 60), (126, 72, 72), (180, 104, 54)):
        d.add(gem(d, x, y, s, s * 0.86))
    d.add(rect(214, 52, 180, 64, 32, fill="#ffffff", op=0.16))
    video_sign(d, 420, 40)


@pic("over/reward/gift_bg.png", GAME, 480, 170)
def _(d):
    reward_card(d, 480, 170, "#ff8aa0", "#c7306a", "")
    d.add(gift_box(d, 110, 90, 130, "#ffd96a", "#e08a0b", "#ff5d7d"))
    d.add(rect(264, 34, 140, 36, 18, fill="#ffffff", op=0.22))
    video_sign(d, 334, 112)


@pic("over/reward/lottery_bg.png", GAME, 480, 170)
def _(d):
    reward_card(d, 480, 170, "#ffd96a", "#e0780b", "")
    for r in range(3):
        for c in range(3):
            lit = (r * 3 + c) in (0, 4, 8)
            d.add(rect(40 + c * 44, 30 + r * 40, 38, 34, 8, fill="#ffffff" if not lit else "#ff5d7d", op=0.9))
    d.add(gem(d, 84, 87, 24, 20))
    d.add(text(320, 104, "?", 72, fill="#ffffff", stroke="#a0500a", sw=6))
    d.add(sparkle(392, 70, 16, fill="#ffffff"))
    d.add(sparkle(250, 130, 10, fill="#ffffff"))
    video_sign(d, 420, 134)


# =============================================================================================
# Lottery dialog (ui/lottery.plist, loaded by the dialog itself)
# =============================================================================================

@pic("lottery/bg.png", LOTTERY, 612, 571)
def _(d):
    d.add(rect(0, 6, 612, 565, 40, fill="#060a2a", op=0.4))
    d.add(rect(0, 0, 612, 565, 40, fill=d.lin([(0, "#6a5cff"), (1, "#2a2a9a")])))
    d.add(rect(14, 14, 584, 537, 30, fill="#141a5c"))
    d.add(rect(14, 14, 584, 537, 30, fill=None, stroke="#ffd15c", sw=4, op=0.8))


@pic("lottery/title.png", LOTTERY, 460, 110)
def _(d):
    d.add(poly([(0, 30), (60, 22), (60, 100), (0, 92), (22, 61)], fill="#b8680a"))
    d.add(poly([(460, 30), (400, 22), (400, 100), (460, 92), (438, 61)], fill="#b8680a"))
    d.add(rect(40, 8, 380, 86, 20, fill=d.lin([(0, "#ffd96a"), (1, "#f29b11")])))
    d.add(text(230, 68, "LUCKY SPIN", 50, fill="#ffffff", stroke="#a0500a", sw=6))


def lottery_cell(d, top, bottom, edge):
    d.add(rect(3, 7, 164, 150, 22, fill="#000000", op=0.3))
    d.add(rect(3, 3, 164, 150, 22, fill=d.lin([(0, top), (1, bottom)])))
    d.add(rect(4.5, 4.5, 161, 147, 20.5, fill=None, stroke=edge, sw=3))


@pic("lottery/block_white.png", LOTTERY, 170, 160)
def _(d):
    lottery_cell(d, "#ffffff", "#e9ecfa", "#c9d1f2")


@pic("lottery/block_yellow.png", LOTTERY, 170, 160)
def _(d):
    lottery_cell(d, "#fff3c4", "#ffd15c", "#f29b11")
    d.add(rect(3, 3, 164, 150, 22, fill=None, stroke="#ffffff", sw=6, op=0.7))


@pic("lottery/block_blue.png", LOTTERY, 170, 160)
def _(d):
    lottery_cell(d, "#5fe0ff", "#2a7dff", "#1b4fb8")
    d.add(crescent(85, 80, 44, fill="#ffffff"))
    d.add(sparkle(120, 46, 12, fill="#ffffff"))


@pic("lottery/diamond.png", LOTTERY, 90, 80)
def _(d):
    d.add(gem(d, 45, 40, 80, 68))


box_frames("lottery", LOTTERY, (3,), range(4))


@pic("lottery/btn.png", LOTTERY, 320, 100)
def _(d):
    gold_btn(d, 320, 100)


@pic("lottery/close.png", LOTTERY, 64, 64)
def _(d):
    d.add(circle(32, 32, 29, fill="#ffffff", op=0.2))
    d.add(circle(32, 32, 26, fill=None, stroke="#ffffff", sw=3))
    d.add(cross(32, 32, 20, stroke="#ffffff", sw=5))


def bulbs(d, w, h, inset, n_w, n_h, phase, r):
    """A ring of marquee bulbs; every other bulb is lit, and the two phases swap them."""
    pts = []
    for i in range(n_w):
        x = inset + (w - 2 * inset) * i / (n_w - 1)
        pts += [(x, inset, i), (x, h - inset, i)]
    for j in range(1, n_h - 1):
        y = inset + (h - 2 * inset) * j / (n_h - 1)
        pts += [(inset, y, j), (w - inset, y, j)]
    for x, y, k in pts:
        on = (k + phase) % 2 == 0
        if on:
            d.add(circle(x, y, r * 2, fill=d.rad([(0, "#fff3c4", 0.8), (1, "#fff3c4", 0)])))
        d.add(circle(x, y, r, fill="#fff6d0" if on else "#a0781e"))


for ph in (1, 2):
    @pic(f"lottery/bg_flash{ph}.png", LOTTERY, 620, 590)
    def _(d, ph=ph):
        bulbs(d, 620, 590, 10, 12, 12, ph, 5)

    @pic(f"lottery/inner_flash{ph}.png", LOTTERY, 540, 510)
    def _(d, ph=ph):
        d.add(rect(4, 4, 532, 502, 26, fill=None, stroke="#ffd15c" if ph == 1 else "#ff8aa0", sw=5, op=0.8))
        d.add(rect(12, 12, 516, 486, 20, fill=None, stroke="#ffffff", sw=2, op=0.35 if ph == 1 else 0.7))


# =============================================================================================
# Keyboard guide (ui/keyboard_support.plist): the default keys A S D F over the four columns
# =============================================================================================
for i, letter in enumerate("ASDF", start=1):
    for down in (False, True):
        @pic(f"key_tip_{i}{'_down' if down else ''}.png", KEYS, 120, 120)
        def _(d, letter=letter, down=down):
            off = 8 if down else 0
            d.add(rect(6, 14, 108, 100, 20, fill="#060a2a", op=0.6))
            d.add(rect(6, 6 + off, 108, 100 - off, 20,
                       fill=d.lin([(0, "#a596ff" if down else "#f1f3ff"), (1, "#6a5cff" if down else "#c9d1f2")])))
            d.add(text(60, 76 + off / 2, letter, 56, fill="#ffffff" if down else "#1b2470"))


# =============================================================================================
# Number atlases: fixed-size cells, the first cell holding the character code the label names.
# Digits are white so that labels can tint them (the long-tile score takes the theme colour).
# =============================================================================================

def atlas(name, cw, ch, chars, glyphs, size, fill_top="#ffffff", fill_bottom="#ffffff", edge="#0a0e2e", sw=6,
          encoded=True, widen=1.0):
    @standalone(name, cw * len(chars), ch, encoded=encoded, cells=[cw, ch], first_char=chars[0])
    def _(d):
        g = d.lin([(0, fill_top), (1, fill_bottom)])
        for i, c in enumerate(chars):
            shown = glyphs.get(c, c)
            # Digits of Liberation Sans stand about 0.72 em above the baseline; centre that in the cell.
            # A label advances by whole cells, so the glyphs are widened a little to fill them.
            cx, y = cw * i + cw / 2, ch / 2 + size * 0.36
            d.add(group([text(0, 0, shown, size, fill=g, stroke=edge, sw=sw)],
                        transform=f"translate({f2(cx)} {f2(y)}) scale({widen} 1)"))


atlas("ui/number/game_score.png", 60, 80, "0123456789", {}, 74, edge="#0a0e2e", sw=5, widen=1.12)
# The long-tile score is written "/n" and shown as "+n": the cell of '/' holds the plus sign.
atlas("ui/number/long_tile_score.png", 51, 87, "/0123456789", {"/": "+"}, 72, edge="#0a0e2e", sw=4)
atlas("ui/number/over_score.png", 60, 90, "0123456789", {}, 82, fill_top="#fff6d8", fill_bottom="#ffc94a",
      edge="#4a2a00", sw=6, widen=1.05)
atlas("ui/number/relive.png", 80, 100, "0123456789", {}, 92, edge="#0a0e2e", sw=5, encoded=False)


# =============================================================================================
# Particle textures and the star animation's pictures (stand-alone, next to their files)
# =============================================================================================

@standalone("particle/dot.png", 32, 32, encoded=False)
def _(d):
    d.add(circle(16, 16, 15.5, fill=d.rad([(0, "#ffffff", 1), (0.4, "#ffffff", 0.6), (1, "#ffffff", 0)])))


@standalone("particle/sparkle.png", 48, 48, encoded=False)
def _(d):
    d.add(circle(24, 24, 12, fill=d.rad([(0, "#ffffff", 0.9), (1, "#ffffff", 0)])))
    d.add(sparkle(24, 24, 22, fill="#ffffff"))


@standalone("particle/petal.png", 32, 32, encoded=False)
def _(d):
    d.add(path("M16,2 C28,8 28,24 16,30 C4,24 4,8 16,2 Z", fill=d.lin([(0, "#ffffff"), (1, "#ffd0e4")])))


@standalone("particle/star.png", 48, 48, encoded=False)
def _(d):
    d.add(poly(star_points(24, 25, 22, 10), fill="#ffffff"))


@standalone("ani/stars_flash/star.png", 96, 96)
def _(d):
    d.add(rounded_star(d, 48, 50, 44, sw=3))


@standalone("ani/stars_flash/glow.png", 200, 200)
def _(d):
    d.add(circle(100, 100, 98, fill=d.rad([(0, "#fff6d0", 1), (0.35, "#ffd15c", 0.55), (1, "#ffd15c", 0)])))


@standalone("ani/stars_flash/rays.png", 240, 240)
def _(d):
    for i in range(12):
        a = math.radians(i * 30)
        w = math.radians(5)
        pts = [(120, 120), (120 + 118 * math.cos(a - w), 120 + 118 * math.sin(a - w)),
               (120 + 118 * math.cos(a + w), 120 + 118 * math.sin(a + w))]
        d.add(poly(pts, fill=d.rad([(0, "#ffffff", 0.9), (1, "#ffffff", 0)], cx=0.5, cy=0.5, r=0.5)))


# =============================================================================================
# Particle systems: written as JSON sources, turned into property lists by the pipeline.
# Keys are the common particle-designer keys; colours are 0..1 floats.
# =============================================================================================

def particle(texture, **kw):
    base = dict(
        maxParticles=50, duration=-1.0, emitterType=0, angle=90.0, angleVariance=20.0,
        speed=100.0, speedVariance=20.0, gravityx=0.0, gravityy=0.0,
        radialAcceleration=0.0, radialAccelVariance=0.0, tangentialAcceleration=0.0, tangentialAccelVariance=0.0,
        particleLifespan=1.0, particleLifespanVariance=0.2,
        startParticleSize=24.0, startParticleSizeVariance=6.0, finishParticleSize=8.0, finishParticleSizeVariance=2.0,
        startColor=(1, 1, 1, 1), startColorVariance=(0, 0, 0, 0), finishColor=(1, 1, 1, 0),
        finishColorVariance=(0, 0, 0, 0),
        sourcePositionx=0.0, sourcePositiony=0.0, sourcePositionVariancex=0.0, sourcePositionVariancey=0.0,
        rotationStart=0.0, rotationStartVariance=0.0, rotationEnd=0.0, rotationEndVariance=0.0,
        maxRadius=0.0, maxRadiusVariance=0.0, minRadius=0.0, minRadiusVariance=0.0,
        rotatePerSecond=0.0, rotatePerSecondVariance=0.0,
        blendFuncSource=770, blendFuncDestination=1,
        # Resolved against the folder of the particle file itself, like a sheet's texture name.
        textureFileName=os.path.basename(texture),
    )
    base.update(kw)
    return base


GOLDF = (1.0, 0.84, 0.36, 1.0)
PARTICLES = {
    # Sparks thrown out of a banner's ends when songs are unlocked or a challenge is won.
    "particle/block_fly.plist": particle("particle/sparkle.png", maxParticles=60, duration=0.6, angle=90,
                                         angleVariance=180, speed=320, speedVariance=120, gravityy=-420,
                                         particleLifespan=1.0, particleLifespanVariance=0.3, startParticleSize=30,
                                         finishParticleSize=6, startColor=GOLDF, startColorVariance=(0, 0.1, 0.3, 0),
                                         finishColor=(1, 1, 1, 0), rotationEnd=360, rotationEndVariance=180),
    "particle/game_amazing.plist": particle("particle/star.png", maxParticles=80, duration=0.25, angle=90,
                                            angleVariance=180, speed=420, speedVariance=160, particleLifespan=0.9,
                                            particleLifespanVariance=0.3, startParticleSize=34, startParticleSizeVariance=12,
                                            finishParticleSize=4, startColor=GOLDF, startColorVariance=(0, 0.15, 0.4, 0),
                                            finishColor=(1, 0.6, 0.2, 0), sourcePositionVariancex=160,
                                            sourcePositionVariancey=30, rotationEnd=270, rotationEndVariance=90),
    "particle/game_progress_dot.plist": particle("particle/dot.png", maxParticles=40, angle=180, angleVariance=25,
                                                 speed=40, speedVariance=15, particleLifespan=0.5,
                                                 particleLifespanVariance=0.15, startParticleSize=18,
                                                 finishParticleSize=3, startColor=(0.6, 0.95, 1.0, 0.9),
                                                 finishColor=(0.65, 0.6, 1.0, 0), sourcePositionVariancey=4),
    "particle/game_star_flash.plist": particle("particle/sparkle.png", maxParticles=70, angle=90, angleVariance=180,
                                               speed=90, speedVariance=40, particleLifespan=0.5,
                                               particleLifespanVariance=0.15, startParticleSize=26,
                                               finishParticleSize=4, startColor=GOLDF, finishColor=(1, 1, 1, 0),
                                               sourcePositionVariancex=18, sourcePositionVariancey=18),
    # Slow lavender orbs drifting in from the left edge of the home screen.
    "particle/home_bg_bubble.plist": particle("particle/dot.png", maxParticles=24, angle=15, angleVariance=25,
                                              speed=36, speedVariance=14, particleLifespan=14, particleLifespanVariance=4,
                                              startParticleSize=46, startParticleSizeVariance=26, finishParticleSize=70,
                                              finishParticleSizeVariance=20, startColor=(0.65, 0.6, 1.0, 0.22),
                                              startColorVariance=(0.1, 0.1, 0, 0.08), finishColor=(0.4, 0.8, 1.0, 0),
                                              sourcePositionVariancex=10, sourcePositionVariancey=620),
    # Sparkles rising from the bottom edge across the whole width.
    "particle/home_bg_stars.plist": particle("particle/sparkle.png", maxParticles=40, angle=90, angleVariance=8,
                                             speed=55, speedVariance=20, particleLifespan=16, particleLifespanVariance=5,
                                             startParticleSize=16, startParticleSizeVariance=8, finishParticleSize=6,
                                             startColor=(1, 1, 1, 0.8), startColorVariance=(0, 0, 0, 0.2),
                                             finishColor=(0.75, 0.8, 1, 0), sourcePositionVariancex=380,
                                             rotationEnd=180, rotationEndVariance=180),
    "particle/over_star.plist": particle("particle/sparkle.png", maxParticles=36, duration=0.2, angle=90,
                                         angleVariance=180, speed=220, speedVariance=80, particleLifespan=0.6,
                                         particleLifespanVariance=0.2, startParticleSize=28, finishParticleSize=4,
                                         startColor=GOLDF, finishColor=(1, 1, 1, 0)),
    # Theme backgrounds.
    "particle/theme_stardust.plist": particle("particle/sparkle.png", maxParticles=30, angle=270, angleVariance=10,
                                              speed=30, speedVariance=10, particleLifespan=12, particleLifespanVariance=4,
                                              startParticleSize=14, startParticleSizeVariance=6, finishParticleSize=8,
                                              startColor=(0.9, 0.93, 1, 0.85), finishColor=(0.8, 0.85, 1, 0),
                                              sourcePositionVariancex=380, rotationEnd=180),
    "particle/theme_aurora.plist": particle("particle/dot.png", maxParticles=18, angle=0, angleVariance=30, speed=20,
                                            speedVariance=8, particleLifespan=10, particleLifespanVariance=3,
                                            startParticleSize=90, startParticleSizeVariance=40, finishParticleSize=140,
                                            startColor=(0.45, 1, 0.8, 0.16), startColorVariance=(0.1, 0, 0.2, 0.05),
                                            finishColor=(0.3, 0.7, 1, 0), sourcePositionVariancex=380,
                                            sourcePositionVariancey=120),
    "particle/theme_petals.plist": particle("particle/petal.png", maxParticles=26, angle=260, angleVariance=20,
                                            speed=70, speedVariance=25, gravityx=18, particleLifespan=14,
                                            particleLifespanVariance=3, startParticleSize=22, startParticleSizeVariance=8,
                                            finishParticleSize=18, startColor=(1, 0.82, 0.9, 0.9),
                                            finishColor=(1, 0.7, 0.85, 0), sourcePositionVariancex=400,
                                            rotationStartVariance=180, rotationEnd=360, rotationEndVariance=180,
                                            blendFuncDestination=771),
    "particle/theme_embers.plist": particle("particle/dot.png", maxParticles=40, angle=90, angleVariance=15,
                                            speed=60, speedVariance=25, particleLifespan=9, particleLifespanVariance=3,
                                            startParticleSize=14, startParticleSizeVariance=6, finishParticleSize=4,
                                            startColor=(1, 0.8, 0.35, 0.9), startColorVariance=(0, 0.15, 0.1, 0.1),
                                            finishColor=(1, 0.45, 0.1, 0), sourcePositionVariancex=380),
}


def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


# Long tiles trail a glow of their theme's colour while they are held.
for t in THEMES:
    PARTICLES[f"particle/tile_trail_{t['key']}.plist"] = particle(
        "particle/dot.png", maxParticles=40, angle=270, angleVariance=25, speed=70, speedVariance=25,
        particleLifespan=0.6, particleLifespanVariance=0.2, startParticleSize=26, startParticleSizeVariance=8,
        finishParticleSize=4, startColor=(*hex_rgb(t["glow"]), 0.9), finishColor=(*hex_rgb(t["accent2"]), 0),
        sourcePositionVariancex=50, sourcePositionVariancey=6)

# =============================================================================================
# The star that pops into a results slot: bones and keyed frames of our own small format.
# =============================================================================================
STAR_ANIMATION = {
    "format": "ombrelune-bones",
    "version": 1,
    "name": "piano_js_stars",
    "fps": 60,
    "textures": {"glow": "glow.png", "rays": "rays.png", "star": "star.png"},
    "bones": [
        {"name": "glow", "texture": "glow", "z": 0, "blend": "additive"},
        {"name": "rays", "texture": "rays", "z": 1, "blend": "additive"},
        {"name": "star", "texture": "star", "z": 2, "blend": "normal"},
    ],
    "animations": [
        {"name": "Animation1", "frames": 40, "loop": False, "timelines": {
            "glow": [{"frame": 0, "scale": 0.2, "opacity": 0}, {"frame": 8, "scale": 1.2, "opacity": 255},
                     {"frame": 40, "scale": 0.6, "opacity": 0}],
            "rays": [{"frame": 0, "scale": 0.3, "rotation": 0, "opacity": 0},
                     {"frame": 10, "scale": 1.1, "rotation": 30, "opacity": 230},
                     {"frame": 40, "scale": 1.3, "rotation": 90, "opacity": 0}],
            "star": [{"frame": 0, "scale": 0.0, "rotation": -40, "opacity": 255},
                     {"frame": 10, "scale": 1.3, "rotation": 8, "opacity": 255},
                     {"frame": 16, "scale": 0.9, "rotation": 0, "opacity": 255},
                     {"frame": 22, "scale": 1.0, "rotation": 0, "opacity": 255},
                     {"frame": 40, "scale": 1.0, "rotation": 0, "opacity": 255}],
        }},
    ],
}

# =============================================================================================
# Theme catalogue: backgrounds with their particle effects, in design-space fractions.
# =============================================================================================
THEME_PARTICLES = {
    "moon": [[{"plist": "particle/theme_stardust.plist", "pos": [0.5, 1.0]}],
             [{"plist": "particle/theme_stardust.plist", "pos": [0.5, 1.0]},
              {"plist": "particle/home_bg_bubble.plist", "pos": [0.0, 0.5]}]],
    "aurora": [[{"plist": "particle/theme_aurora.plist", "pos": [0.0, 0.75]}],
               [{"plist": "particle/theme_aurora.plist", "pos": [0.0, 0.7]},
                {"plist": "particle/theme_stardust.plist", "pos": [0.5, 1.0]}]],
    "rose": [[{"plist": "particle/theme_petals.plist", "pos": [0.5, 1.02], "blend_additive": False}],
             [{"plist": "particle/theme_petals.plist", "pos": [0.5, 1.02], "blend_additive": False},
              {"plist": "particle/home_bg_stars.plist", "pos": [0.5, 0.0]}]],
    "eclipse": [[{"plist": "particle/theme_embers.plist", "pos": [0.5, 0.0]}],
                [{"plist": "particle/theme_embers.plist", "pos": [0.5, 0.0]},
                 {"plist": "particle/theme_stardust.plist", "pos": [0.5, 1.0]}]],
}


def theme_list():
    out = []
    for t in THEMES:
        k = t["key"]
        out.append({
            "id": t["id"],
            "name": t["name"],
            "unlock_val": t["price"],
            "score_color": t["score"],
            "avatar": "skinshop/avatar/default.png" if t["id"] == 1 else f"skinshop/avatar/{k}.png",
            "tile_start": f"theme/{k}/tile_start.png",
            "tile_short": f"theme/{k}/tile_short.png",
            "tile_pressed": f"theme/{k}/tile_pressed.png",
            "tile_long": f"theme/{k}/tile_long.png",
            "tile_long_head": f"theme/{k}/tile_long_head.png",
            "tile_long_circle": f"theme/{k}/tile_long_circle.png",
            "tile_long_top": f"theme/{k}/tile_long_top.png",
            "tile_particle": f"particle/tile_trail_{k}.plist",
            "spot": f"theme/{k}/spot.png",
            "spot_1": f"theme/{k}/spot_1.png",
            "spot_2": f"theme/{k}/spot_2.png",
            "bg": [{"image": f"theme/{k}/bg_{i}.jpg", "bg_particle": THEME_PARTICLES[k][i]} for i in range(2)],
        })
    return out


def svg_path_for(name):
    return "svg/" + os.path.splitext(name)[0] + ".svg"


def main():
    manifest_path = os.path.join(SRC, "manifest.json")
    old = {}
    if os.path.exists(manifest_path):
        with open(manifest_path) as f:
            old = json.load(f).get("pictures", {})
    seen_sources = set()
    pictures = {}
    for name in sorted(PICTURES):
        entry = dict(PICTURES[name])
        svg = entry.pop("svg")
        src = svg_path_for(name)
        if src in seen_sources:
            raise SystemExit(f"two pictures share the source {src}")
        seen_sources.add(src)
        entry["source"] = src
        if old.get(name, {}).get("hand_edited"):
            entry["hand_edited"] = True
        else:
            full = os.path.join(SRC, src)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(svg)
        pictures[name] = entry
    # Drop drawings of pictures that no longer exist, so the source tree holds exactly the manifest.
    for folder, _, files in os.walk(os.path.join(SRC, "svg")):
        for f in files:
            rel = os.path.relpath(os.path.join(folder, f), SRC)
            if rel not in seen_sources:
                os.remove(os.path.join(folder, f))
    # The bitmap font's page is made from the TrueType font by the pipeline, not from an SVG.
    pictures["fonts/challenge_num.png"] = {"size": [256, 128], "sheet": None, "format": "png", "encoded": True,
                                           "source": None, "font": "fonts/challenge_num.fnt"}
    particles = {}
    os.makedirs(os.path.join(SRC, "particles"), exist_ok=True)
    for name, body in sorted(PARTICLES.items()):
        src = "particles/" + os.path.basename(name).replace(".plist", ".json")
        with open(os.path.join(SRC, src), "w") as f:
            json.dump(body, f, indent=1, sort_keys=True)
            f.write("\n")
        texture = os.path.dirname(name) + "/" + body["textureFileName"]
        if texture not in pictures:
            raise SystemExit(f"{name}: texture {texture} is not drawn")
        particles[name] = {"source": src, "texture": texture}
    os.makedirs(os.path.join(SRC, "ani"), exist_ok=True)
    with open(os.path.join(SRC, "ani", "piano_js_stars.json"), "w") as f:
        json.dump(STAR_ANIMATION, f, indent=1)
        f.write("\n")
    animations = {"ani/stars_flash/piano_js_stars.ExportJson": {
        "source": "ani/piano_js_stars.json",
        "textures": ["ani/stars_flash/" + v for v in STAR_ANIMATION["textures"].values()]}}
    fonts = {"fonts/challenge_num.fnt": {"page": "fonts/challenge_num.png", "ttf": "LiberationSans-Bold.ttf",
                                         "size": 44, "chars": "0123456789"}}
    manifest = {
        "about": "Every picture, sheet, particle, animation and bitmap font the game names. Written by "
                 "tools/pictures/draw_sources.py; read by tools/pictures/build.py and the tests.",
        "sheets": SHEETS,
        "pictures": pictures,
        "particles": particles,
        "animations": animations,
        "fonts": fonts,
    }
    with open(manifest_path, "w") as f:
        json.dump(manifest, f, indent=1, sort_keys=True)
        f.write("\n")
    themes_path = os.path.join(ROOT, "assets", "db", "theme_list.json")
    os.makedirs(os.path.dirname(themes_path), exist_ok=True)
    with open(themes_path, "w") as f:
        json.dump(theme_list(), f, indent=2)
        f.write("\n")
    print(f"{len(pictures)} pictures, {len(particles)} particle systems, {len(animations)} animation")


if __name__ == "__main__":
    main()
