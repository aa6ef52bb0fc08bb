"""Small SVG vocabulary shared by every picture of the game.

Each picture is a Doc: a canvas size, a list of gradient/filter definitions with ids unique inside
the document, and a body. The shape helpers return SVG text so that drawings read like a list of
layers. Colours follow one night-sky palette so that all screens look like one game.
"""
import math

# Palette: deep night blues, moonlight silver, a warm gold for rewards and a cyan for diamonds.
NIGHT0 = "#080b24"
NIGHT1 = "#10164a"
NIGHT2 = "#1b2470"
INDIGO = "#2c3b9c"
VIOLET = "#6a5cff"
LAVENDER = "#a596ff"
MOON = "#f1f3ff"
SILVER = "#c9d1f2"
GOLD = "#ffd15c"
GOLD_DEEP = "#f29b11"
CYAN = "#5fe0ff"
CYAN_DEEP = "#1f8cff"
ROSE = "#ff5d7d"
ROSE_DEEP = "#d8315b"
GREEN = "#3fe0a0"
GREEN_DEEP = "#12a874"
GREY = "#9aa3c4"
GREY_DEEP = "#6a7397"
PAPER = "#f6f7ff"
PAPER_EDGE = "#d5dbf6"
INK = "#1e3a6e"

SANS = "Liberation Sans"
SERIF = "Liberation Serif"


class Doc:
    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.defs = []
        self.body = []
        self._next = 0

    def _id(self, prefix):
        self._next += 1
        return f"{prefix}{self._next}"

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        """Linear gradient in bounding-box units; stops are (offset, colour[, opacity])."""
        gid = self._id("g")
        s = "".join(_stop(st) for st in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self._id("r")
        s = "".join(_stop(st) for st in stops)
        focus = "" if fx is None else f' fx="{fx}" fy="{fy}"'
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{focus}>{s}</radialGradient>')
        return f"url(#{gid})"

    def blur(self, std):
        fid = self._id("f")
        self.defs.append(
            f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{std}"/></filter>')
        return f"url(#{fid})"

    def clip(self, shape):
        cid = self._id("c")
        self.defs.append(f'<clipPath id="{cid}">{shape}</clipPath>')
        return f"url(#{cid})"

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n'
                f'<defs>{"".join(self.defs)}</defs>\n' + "\n".join(self.body) + "\n</svg>\n")


def _stop(st):
    off, col = st[0], st[1]
    op = f' stop-opacity="{st[2]}"' if len(st) > 2 else ""
    return f'<stop offset="{off}" stop-color="{col}"{op}/>'


def _attrs(fill=None, stroke=None, sw=None, op=None, extra=""):
    a = []
    a.append(f'fill="{fill}"' if fill is not None else 'fill="none"')
    if stroke:
        a.append(f'stroke="{stroke}"')
        if sw:
            a.append(f'stroke-width="{sw}"')
    if op is not None:
        a.append(f'opacity="{op}"')
    if extra:
        a.append(extra)
    return " ".join(a)


def f2(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def rect(x, y, w, h, r=0, fill="#fff", stroke=None, sw=None, op=None, extra=""):
    return (f'<rect x="{f2(x)}" y="{f2(y)}" width="{f2(w)}" height="{f2(h)}" rx="{f2(r)}" ry="{f2(r)}" '
            f'{_attrs(fill, stroke, sw, op, extra)}/>')


def circle(cx, cy, r, fill="#fff", stroke=None, sw=None, op=None, extra=""):
    return f'<circle cx="{f2(cx)}" cy="{f2(cy)}" r="{f2(r)}" {_attrs(fill, stroke, sw, op, extra)}/>'


def ellipse(cx, cy, rx, ry, fill="#fff", stroke=None, sw=None, op=None, extra=""):
    return (f'<ellipse cx="{f2(cx)}" cy="{f2(cy)}" rx="{f2(rx)}" ry="{f2(ry)}" '
            f'{_attrs(fill, stroke, sw, op, extra)}/>')


def path(d, fill="#fff", stroke=None, sw=None, op=None, extra=""):
    return f'<path d="{d}" {_attrs(fill, stroke, sw, op, extra)}/>'


def line(x1, y1, x2, y2, stroke="#fff", sw=2, op=None, cap="round"):
    o = f' opacity="{op}"' if op is not None else ""
    return (f'<line x1="{f2(x1)}" y1="{f2(y1)}" x2="{f2(x2)}" y2="{f2(y2)}" stroke="{stroke}" '
            f'stroke-width="{f2(sw)}" stroke-linecap="{cap}"{o}/>')


def poly(points, fill="#fff", stroke=None, sw=None, op=None, extra=""):
    pts = " ".join(f"{f2(x)},{f2(y)}" for x, y in points)
    attrs = _attrs(fill, stroke, sw, op, extra + ' stroke-linejoin="round"')
    return f'<polygon points="{pts}" {attrs}/>'


def group(parts, transform=None, op=None, extra=""):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{op}"' if op is not None else ""
    return f"<g{t}{o} {extra}>" + "".join(parts) + "</g>"


def text(x, y, s, size, fill="#fff", family=SANS, weight="bold", anchor="middle", stroke=None, sw=None,
         style="normal", spacing=0, op=None):
    st = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" paint-order="stroke"' if stroke else ""
    ls = f' letter-spacing="{spacing}"' if spacing else ""
    o = f' opacity="{op}"' if op is not None else ""
    return (f'<text x="{f2(x)}" y="{f2(y)}" font-family="{family}" font-weight="{weight}" font-style="{style}" '
            f'font-size="{size}" text-anchor="{anchor}" fill="{fill}"{st}{ls}{o}>{s}</text>')


# ---- shapes --------------------------------------------------------------------------------

def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star(doc, cx, cy, r, fill_top=GOLD, fill_bottom=GOLD_DEEP, edge="#b86a00", sw=None):
    """A plump five-pointed star with a soft highlight: the game's reward star."""
    g = doc.lin([(0, fill_top), (1, fill_bottom)])
    sw = sw if sw is not None else max(1.5, r * 0.08)
    pts = star_points(cx, cy, r, r * 0.5)
    hi = star_points(cx, cy - r * 0.06, r * 0.62, r * 0.3)
    return (poly(pts, fill=g, stroke=edge, sw=sw)
            + poly(hi, fill="#fff", op=0.28))


def gem(doc, cx, cy, w, h, light=CYAN, deep=CYAN_DEEP, edge="#0b4fa8"):
    """Cut diamond: a crown trapezoid over a pavilion triangle, facets in lighter and darker tints."""
    t = cy - h * 0.5
    m = cy - h * 0.12
    b = cy + h * 0.5
    l, r = cx - w * 0.5, cx + w * 0.5
    tl, tr = cx - w * 0.28, cx + w * 0.28
    body = doc.lin([(0, light), (1, deep)])
    parts = [
        poly([(tl, t), (tr, t), (r, m), (cx, b), (l, m)], fill=body, stroke=edge, sw=max(1.2, w * 0.04)),
        poly([(tl, t), (cx, t), (cx - w * 0.12, m)], fill="#ffffff", op=0.55),
        poly([(cx, t), (tr, t), (cx + w * 0.12, m)], fill="#ffffff", op=0.25),
        poly([(l, m), (cx - w * 0.12, m), (cx, b)], fill="#ffffff", op=0.30),
        poly([(cx + w * 0.12, m), (r, m), (cx, b)], fill="#000000", op=0.12),
        line(l + w * 0.02, m, r - w * 0.02, m, stroke="#ffffff", sw=max(1, w * 0.025), op=0.6),
    ]
    return "".join(parts)


def heart(cx, cy, s, fill=ROSE, stroke=None, sw=None):
    d = (f"M{f2(cx)},{f2(cy + s * 0.42)} "
         f"C{f2(cx - s * 0.9)},{f2(cy - s * 0.12)} {f2(cx - s * 0.45)},{f2(cy - s * 0.62)} {f2(cx)},{f2(cy - s * 0.22)} "
         f"C{f2(cx + s * 0.45)},{f2(cy - s * 0.62)} {f2(cx + s * 0.9)},{f2(cy - s * 0.12)} {f2(cx)},{f2(cy + s * 0.42)} Z")
    return path(d, fill=fill, stroke=stroke, sw=sw, extra='stroke-linejoin="round"')


def play_tri(cx, cy, s, fill="#fff"):
    return poly([(cx - s * 0.38, cy - s * 0.5), (cx - s * 0.38, cy + s * 0.5), (cx + s * 0.5, cy)], fill=fill,
                stroke=fill, sw=s * 0.12)


def pause_bars(cx, cy, s, fill="#fff"):
    w = s * 0.26
    return (rect(cx - s * 0.36, cy - s * 0.45, w, s * 0.9, w * 0.3, fill=fill)
            + rect(cx + s * 0.1, cy - s * 0.45, w, s * 0.9, w * 0.3, fill=fill))


def skip(cx, cy, s, fill="#fff", forward=True):
    k = 1 if forward else -1
    tri = poly([(cx - k * s * 0.4, cy - s * 0.42), (cx - k * s * 0.4, cy + s * 0.42), (cx + k * s * 0.25, cy)],
               fill=fill, stroke=fill, sw=s * 0.1)
    bx = cx + k * s * 0.3 - (s * 0.14 if forward else 0)
    return tri + rect(bx, cy - s * 0.42, s * 0.14, s * 0.84, s * 0.04, fill=fill)


def cross(cx, cy, s, stroke="#fff", sw=None):
    sw = sw or s * 0.16
    return (line(cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2, stroke, sw)
            + line(cx + s / 2, cy - s / 2, cx - s / 2, cy + s / 2, stroke, sw))


def check(cx, cy, s, stroke="#fff", sw=None):
    sw = sw or s * 0.18
    return path(f"M{f2(cx - s * 0.42)},{f2(cy + s * 0.02)} L{f2(cx - s * 0.12)},{f2(cy + s * 0.32)} "
                f"L{f2(cx + s * 0.45)},{f2(cy - s * 0.3)}", fill=None, stroke=stroke, sw=sw,
                extra='stroke-linecap="round" stroke-linejoin="round"')


def plus(cx, cy, s, stroke="#fff", sw=None):
    sw = sw or s * 0.22
    return line(cx - s / 2, cy, cx + s / 2, cy, stroke, sw) + line(cx, cy - s / 2, cx, cy + s / 2, stroke, sw)


def chevron(cx, cy, s, stroke="#fff", sw=None, right=True):
    sw = sw or s * 0.16
    k = 1 if right else -1
    return path(f"M{f2(cx - k * s * 0.22)},{f2(cy - s * 0.42)} L{f2(cx + k * s * 0.22)},{f2(cy)} "
                f"L{f2(cx - k * s * 0.22)},{f2(cy + s * 0.42)}", fill=None, stroke=stroke, sw=sw,
                extra='stroke-linecap="round" stroke-linejoin="round"')


def lock(doc, cx, cy, s, body=GOLD, deep=GOLD_DEEP, edge="#9a5a00"):
    g = doc.lin([(0, body), (1, deep)])
    return (path(f"M{f2(cx - s * 0.26)},{f2(cy - s * 0.02)} V{f2(cy - s * 0.2)} "
                 f"A{f2(s * 0.26)},{f2(s * 0.26)} 0 0 1 {f2(cx + s * 0.26)},{f2(cy - s * 0.2)} V{f2(cy - s * 0.02)}",
                 fill=None, stroke=SILVER, sw=s * 0.11, extra='stroke-linecap="round"')
            + rect(cx - s * 0.4, cy - s * 0.06, s * 0.8, s * 0.56, s * 0.12, fill=g, stroke=edge, sw=s * 0.04)
            + circle(cx, cy + s * 0.17, s * 0.07, fill=edge)
            + rect(cx - s * 0.025, cy + s * 0.18, s * 0.05, s * 0.16, 0, fill=edge))


def camera(cx, cy, s, fill="#fff"):
    """Video-camera glyph: the sign for 'watch a video'."""
    return (rect(cx - s * 0.5, cy - s * 0.32, s * 0.68, s * 0.64, s * 0.12, fill=fill)
            + poly([(cx + s * 0.22, cy - s * 0.06), (cx + s * 0.5, cy - s * 0.26), (cx + s * 0.5, cy + s * 0.26),
                    (cx + s * 0.22, cy + s * 0.06)], fill=fill))


def music_note(cx, cy, s, fill="#fff"):
    return (ellipse(cx - s * 0.18, cy + s * 0.3, s * 0.2, s * 0.15, fill=fill, extra=f'transform="rotate(-20 {f2(cx - s * 0.18)} {f2(cy + s * 0.3)})"')
            + rect(cx - s * 0.02, cy - s * 0.45, s * 0.08, s * 0.76, 0, fill=fill)
            + path(f"M{f2(cx + s * 0.02)},{f2(cy - s * 0.45)} C{f2(cx + s * 0.25)},{f2(cy - s * 0.38)} "
                   f"{f2(cx + s * 0.4)},{f2(cy - s * 0.25)} {f2(cx + s * 0.32)},{f2(cy - s * 0.05)} "
                   f"C{f2(cx + s * 0.28)},{f2(cy - s * 0.2)} {f2(cx + s * 0.16)},{f2(cy - s * 0.25)} {f2(cx + s * 0.06)},{f2(cy - s * 0.26)} Z",
                   fill=fill))


def gear(cx, cy, s, fill="#fff", hole="#000", teeth=8):
    pts = []
    ro, ri = s * 0.48, s * 0.36
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = ro if (i % 4) in (1, 2) else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts, fill=fill) + circle(cx, cy, s * 0.15, fill=hole)


def speaker(cx, cy, s, fill="#fff", waves=True):
    parts = [poly([(cx - s * 0.45, cy - s * 0.14), (cx - s * 0.25, cy - s * 0.14), (cx, cy - s * 0.38),
                   (cx, cy + s * 0.38), (cx - s * 0.25, cy + s * 0.14), (cx - s * 0.45, cy + s * 0.14)], fill=fill)]
    if waves:
        for r in (0.22, 0.4):
            parts.append(path(f"M{f2(cx + s * 0.1)},{f2(cy - s * r)} A{f2(s * r)},{f2(s * r)} 0 0 1 "
                              f"{f2(cx + s * 0.1)},{f2(cy + s * r)}", fill=None, stroke=fill, sw=s * 0.08,
                              extra='stroke-linecap="round"'))
    return "".join(parts)


def globe(cx, cy, s, stroke="#fff"):
    sw = s * 0.07
    r = s * 0.42
    return (circle(cx, cy, r, fill=None, stroke=stroke, sw=sw)
            + ellipse(cx, cy, r * 0.45, r, fill=None, stroke=stroke, sw=sw)
            + line(cx - r, cy, cx + r, cy, stroke, sw)
            + path(f"M{f2(cx - r * 0.85)},{f2(cy - r * 0.5)} Q{f2(cx)},{f2(cy - r * 0.3)} {f2(cx + r * 0.85)},{f2(cy - r * 0.5)}",
                   fill=None, stroke=stroke, sw=sw)
            + path(f"M{f2(cx - r * 0.85)},{f2(cy + r * 0.5)} Q{f2(cx)},{f2(cy + r * 0.3)} {f2(cx + r * 0.85)},{f2(cy + r * 0.5)}",
                   fill=None, stroke=stroke, sw=sw))


def shield(cx, cy, s, fill="#fff", mark="#000"):
    d = (f"M{f2(cx)},{f2(cy - s * 0.46)} L{f2(cx + s * 0.38)},{f2(cy - s * 0.3)} "
         f"C{f2(cx + s * 0.38)},{f2(cy + s * 0.12)} {f2(cx + s * 0.2)},{f2(cy + s * 0.36)} {f2(cx)},{f2(cy + s * 0.48)} "
         f"C{f2(cx - s * 0.2)},{f2(cy + s * 0.36)} {f2(cx - s * 0.38)},{f2(cy + s * 0.12)} {f2(cx - s * 0.38)},{f2(cy - s * 0.3)} Z")
    return path(d, fill=fill) + check(cx, cy, s * 0.42, stroke=mark, sw=s * 0.08)


def info_i(cx, cy, s, fill="#fff", ink="#000"):
    return (circle(cx, cy, s * 0.44, fill=fill) + circle(cx, cy - s * 0.2, s * 0.06, fill=ink)
            + rect(cx - s * 0.05, cy - s * 0.08, s * 0.1, s * 0.33, s * 0.03, fill=ink))


def bag(cx, cy, s, fill="#fff", ink="#000"):
    return (path(f"M{f2(cx - s * 0.16)},{f2(cy - s * 0.14)} V{f2(cy - s * 0.24)} A{f2(s * 0.16)},{f2(s * 0.16)} 0 0 1 "
                 f"{f2(cx + s * 0.16)},{f2(cy - s * 0.24)} V{f2(cy - s * 0.14)}", fill=None, stroke=fill, sw=s * 0.07,
                 extra='stroke-linecap="round"')
            + rect(cx - s * 0.38, cy - s * 0.16, s * 0.76, s * 0.6, s * 0.1, fill=fill)
            + circle(cx - s * 0.16, cy - s * 0.02, s * 0.04, fill=ink) + circle(cx + s * 0.16, cy - s * 0.02, s * 0.04, fill=ink))


def calendar_glyph(cx, cy, s, fill="#fff", ink="#000"):
    parts = [rect(cx - s * 0.42, cy - s * 0.34, s * 0.84, s * 0.76, s * 0.1, fill=fill),
             rect(cx - s * 0.42, cy - s * 0.34, s * 0.84, s * 0.2, s * 0.1, fill=ink, op=0.35),
             rect(cx - s * 0.25, cy - s * 0.46, s * 0.08, s * 0.2, s * 0.04, fill=fill),
             rect(cx + s * 0.17, cy - s * 0.46, s * 0.08, s * 0.2, s * 0.04, fill=fill)]
    for r in range(2):
        for c in range(3):
            parts.append(rect(cx - s * 0.3 + c * s * 0.22, cy - s * 0.06 + r * s * 0.2, s * 0.14, s * 0.12, s * 0.03,
                              fill=ink, op=0.55))
    return "".join(parts)


def palette(cx, cy, s, fill="#fff", ink="#000"):
    d = (f"M{f2(cx)},{f2(cy - s * 0.44)} C{f2(cx + s * 0.3)},{f2(cy - s * 0.44)} {f2(cx + s * 0.46)},{f2(cy - s * 0.2)} "
         f"{f2(cx + s * 0.46)},{f2(cy + s * 0.02)} C{f2(cx + s * 0.46)},{f2(cy + s * 0.2)} {f2(cx + s * 0.28)},{f2(cy + s * 0.18)} "
         f"{f2(cx + s * 0.16)},{f2(cy + s * 0.2)} C{f2(cx + s * 0.04)},{f2(cy + s * 0.22)} {f2(cx + s * 0.1)},{f2(cy + s * 0.44)} "
         f"{f2(cx - s * 0.04)},{f2(cy + s * 0.44)} C{f2(cx - s * 0.3)},{f2(cy + s * 0.44)} {f2(cx - s * 0.46)},{f2(cy + s * 0.22)} "
         f"{f2(cx - s * 0.46)},{f2(cy)} C{f2(cx - s * 0.46)},{f2(cy - s * 0.26)} {f2(cx - s * 0.26)},{f2(cy - s * 0.44)} {f2(cx)},{f2(cy - s * 0.44)} Z")
    dots = [(-0.22, -0.12, ROSE), (0.0, -0.26, GOLD), (0.22, -0.14, CYAN), (-0.24, 0.14, GREEN)]
    return path(d, fill=fill) + "".join(circle(cx + dx * s, cy + dy * s, s * 0.075, fill=c) for dx, dy, c in dots)


def house(cx, cy, s, fill="#fff"):
    return (poly([(cx, cy - s * 0.44), (cx + s * 0.46, cy - s * 0.02), (cx + s * 0.32, cy - s * 0.02), (cx + s * 0.32, cy + s * 0.4),
                  (cx + s * 0.09, cy + s * 0.4), (cx + s * 0.09, cy + s * 0.14), (cx - s * 0.09, cy + s * 0.14),
                  (cx - s * 0.09, cy + s * 0.4), (cx - s * 0.32, cy + s * 0.4), (cx - s * 0.32, cy - s * 0.02),
                  (cx - s * 0.46, cy - s * 0.02)], fill=fill, stroke=fill, sw=s * 0.05))


def share_glyph(cx, cy, s, fill="#fff"):
    a, b, c = (cx + s * 0.26, cy - s * 0.28), (cx - s * 0.26, cy), (cx + s * 0.26, cy + s * 0.28)
    sw = s * 0.08
    return (line(*a, *b, stroke=fill, sw=sw) + line(*b, *c, stroke=fill, sw=sw)
            + circle(*a, s * 0.13, fill=fill) + circle(*b, s * 0.13, fill=fill) + circle(*c, s * 0.13, fill=fill))


def replay_glyph(cx, cy, s, fill="#fff"):
    r = s * 0.32
    sw = s * 0.11
    x0, y0 = cx + r * math.cos(math.radians(-60)), cy + r * math.sin(math.radians(-60))
    x1, y1 = cx + r * math.cos(math.radians(-120)), cy + r * math.sin(math.radians(-120))
    return (path(f"M{f2(x0)},{f2(y0)} A{f2(r)},{f2(r)} 0 1 1 {f2(x1)},{f2(y1)}", fill=None, stroke=fill, sw=sw,
                 extra='stroke-linecap="round"')
            + poly([(x1 + s * 0.2, y1 - s * 0.02), (x1 - s * 0.06, y1 - s * 0.16), (x1 - s * 0.02, y1 + s * 0.14)], fill=fill,
                   stroke=fill, sw=s * 0.04))


def headphones(cx, cy, s, fill="#fff"):
    r = s * 0.36
    return (path(f"M{f2(cx - r)},{f2(cy + s * 0.08)} A{f2(r)},{f2(r)} 0 0 1 {f2(cx + r)},{f2(cy + s * 0.08)}", fill=None,
                 stroke=fill, sw=s * 0.09, extra='stroke-linecap="round"')
            + rect(cx - r - s * 0.08, cy - s * 0.02, s * 0.2, s * 0.36, s * 0.08, fill=fill)
            + rect(cx + r - s * 0.12, cy - s * 0.02, s * 0.2, s * 0.36, s * 0.08, fill=fill))


def crescent(cx, cy, r, fill=MOON, bite=0.62, dx=0.38, dy=-0.2):
    """Crescent moon drawn as a single path: an outer circle minus an offset inner circle."""
    # Intersections of circle (0,0,r) and circle (dx*r, dy*r, bite*r), solved numerically in local units.
    ox, oy, rr = dx, dy, bite
    d = math.hypot(ox, oy)
    a = (1 - rr * rr + d * d) / (2 * d)
    h = math.sqrt(max(0.0, 1 - a * a))
    ux, uy = ox / d, oy / d
    px, py = a * ux, a * uy
    p1 = (px + h * -uy, py + h * ux)
    p2 = (px - h * -uy, py - h * ux)
    P = lambda p: (cx + p[0] * r, cy + p[1] * r)
    a1, a2 = P(p1), P(p2)
    return path(f"M{f2(a1[0])},{f2(a1[1])} A{f2(r)},{f2(r)} 0 1 1 {f2(a2[0])},{f2(a2[1])} "
                f"A{f2(rr * r)},{f2(rr * r)} 0 1 0 {f2(a1[0])},{f2(a1[1])} Z", fill=fill)


def gift_box(doc, cx, cy, s, body=ROSE, deep=ROSE_DEEP, ribbon=GOLD, lid_lift=0.0, lid_tilt=0.0, open_glow=False):
    """Gift box; lid_lift (0..1) and lid_tilt (degrees) animate the opening frames."""
    parts = []
    if open_glow:
        parts.append(circle(cx, cy - s * 0.12, s * 0.46, fill=doc.rad([(0, "#fff8d0", 1), (0.5, GOLD, 0.6), (1, GOLD, 0)])))
    bg = doc.lin([(0, body), (1, deep)])
    bw, bh = s * 0.7, s * 0.44
    by = cy - s * 0.02
    parts.append(rect(cx - bw / 2, by, bw, bh, s * 0.05, fill=bg, stroke="#00000033", sw=s * 0.015))
    parts.append(rect(cx - s * 0.06, by, s * 0.12, bh, 0, fill=ribbon))
    if open_glow:
        for i in range(3):
            parts.append(poly(star_points(cx + (i - 1) * s * 0.2, by - s * 0.12 - (i % 2) * s * 0.12,
                                                           s * 0.07, s * 0.03, 4), fill="#fff"))
    lg = doc.lin([(0, body), (1, deep)])
    lw, lh = s * 0.8, s * 0.16
    ly = by - lh - lid_lift * s * 0.3
    lid = [rect(cx - lw / 2, ly, lw, lh, s * 0.05, fill=lg, stroke="#00000033", sw=s * 0.015),
           rect(cx - s * 0.065, ly, s * 0.13, lh, 0, fill=ribbon),
           ellipse(cx - s * 0.11, ly - s * 0.04, s * 0.11, s * 0.06, fill=None, stroke=ribbon, sw=s * 0.05),
           ellipse(cx + s * 0.11, ly - s * 0.04, s * 0.11, s * 0.06, fill=None, stroke=ribbon, sw=s * 0.05)]
    parts.append(group(lid, transform=f"rotate({f2(lid_tilt)} {f2(cx + lw / 2)} {f2(ly + lh)})"))
    return "".join(parts)


def disc(doc, cx, cy, r, label_a, label_b):
    """A vinyl record with a coloured label; the groove rings show its turning."""
    parts = [circle(cx, cy, r, fill=doc.rad([(0, "#2a2f55"), (1, "#0c0f26")])),
             circle(cx, cy, r, fill=None, stroke="#ffffff", sw=2, op=0.18)]
    for k in range(6):
        parts.append(circle(cx, cy, r * (0.5 + 0.08 * k), fill=None, stroke="#ffffff", sw=1.2, op=0.08 + 0.02 * (k % 2)))
    parts.append(path(f"M{f2(cx - r * 0.85)},{f2(cy - r * 0.35)} A{f2(r * 0.92)},{f2(r * 0.92)} 0 0 1 {f2(cx - r * 0.2)},{f2(cy - r * 0.9)}",
                      fill=None, stroke="#ffffff", sw=r * 0.05, op=0.22, extra='stroke-linecap="round"'))
    parts.append(circle(cx, cy, r * 0.36, fill=doc.lin([(0, label_a), (1, label_b)], x2=1, y2=1)))
    parts.append(circle(cx, cy, r * 0.36, fill=None, stroke="#ffffff", sw=2, op=0.5))
    parts.append(crescent(cx - r * 0.05, cy, r * 0.16, fill="#ffffff"))
    parts.append(circle(cx, cy, r * 0.045, fill="#0c0f26"))
    return "".join(parts)


def pill(doc, x, y, w, h, top, bottom, edge, r=None, gloss=True):
    """A raised button face: gradient body over a darker lip, with a soft gloss on the upper half."""
    r = h / 2 if r is None else r
    lip = 5 if h >= 50 else 3
    parts = [rect(x, y + lip, w, h - lip, r, fill=edge),
             rect(x, y, w, h - lip, r, fill=doc.lin([(0, top), (1, bottom)]))]
    if gloss:
        parts.append(rect(x + r * 0.35, y + 3, w - r * 0.7, (h - lip) * 0.42, min(r, (h - lip) * 0.21),
                          fill="#ffffff", op=0.22))
    return "".join(parts)


def card(doc, x, y, w, h, r, fill=PAPER, edge=PAPER_EDGE, shadow=True):
    parts = []
    if shadow:
        parts.append(rect(x, y + 4, w, h - 4, r, fill="#0a0f35", op=0.35))
    parts.append(rect(x, y, w, h - 4, r, fill=doc.lin([(0, "#ffffff"), (1, fill)])))
    parts.append(rect(x + 1, y + 1, w - 2, h - 6, r - 1, fill=None, stroke=edge, sw=2))
    return "".join(parts)


def starfield(rng, w, h, n, y_max=None, min_r=0.6, max_r=2.2, colour="#ffffff"):
    y_max = h if y_max is None else y_max
    parts = []
    for _ in range(n):
        x, y = rng.uniform(0, w), rng.uniform(0, y_max) ** 1.0
        r = rng.uniform(min_r, max_r) * (1 - 0.5 * y / max(1, y_max))
        parts.append(circle(x, y, r, fill=colour, op=round(rng.uniform(0.35, 1.0), 2)))
    return "".join(parts)


def sparkle(cx, cy, s, fill="#fff", op=None):
    d = (f"M{f2(cx)},{f2(cy - s)} Q{f2(cx + s * 0.12)},{f2(cy - s * 0.12)} {f2(cx + s)},{f2(cy)} "
         f"Q{f2(cx + s * 0.12)},{f2(cy + s * 0.12)} {f2(cx)},{f2(cy + s)} Q{f2(cx - s * 0.12)},{f2(cy + s * 0.12)} "
         f"{f2(cx - s)},{f2(cy)} Q{f2(cx - s * 0.12)},{f2(cy - s * 0.12)} {f2(cx)},{f2(cy - s)} Z")
    return path(d, fill=fill, op=op)
