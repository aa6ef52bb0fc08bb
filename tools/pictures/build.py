#!/usr/bin/env python3
"""Builds every picture of the game from assets-src/pictures into a resource tree.

    build.py ROOT OUT [--contact FILE]

Rasterises the SVG sources with rsvg-convert, packs each sheet into one texture and its property
list, writes the stand-alone pictures (JPEG or PNG), the bitmap font, the particle property lists
and the star animation, and obfuscates the pictures that the manifest marks as encoded. With
--contact it also writes an overview of every picture for a quick visual review.
"""
import argparse
import concurrent.futures as futures
import io
import json
import os
import plistlib
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import codec  # noqa: E402
import sheets  # noqa: E402

from PIL import Image, ImageChops, ImageDraw, ImageFont  # noqa: E402

FONT_DIRS = ["/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/liberation2"]
JPEG_QUALITY = 92


def load_manifest(root):
    with open(os.path.join(root, "assets-src", "pictures", "manifest.json")) as f:
        return json.load(f)


def rasterise(src, dst, w, h):
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", dst, src], check=True)
    with Image.open(dst) as im:
        if im.size != (w, h):
            raise RuntimeError(f"{src}: rasterised to {im.size}, expected {(w, h)}")


def png_bytes(im):
    buf = io.BytesIO()
    im.save(buf, "PNG", compress_level=6)
    return buf.getvalue()


def jpg_bytes(im, seed=0):
    """Full-resolution colour and a one-step dither: dark sky gradients otherwise show bands and blocks."""
    rgb = im.convert("RGB")
    rng = random.Random(seed)
    noise = bytes(rng.choice((0, 1, 2)) for _ in range(rgb.width * rgb.height))
    mask = Image.frombytes("L", rgb.size, noise)
    # Adds -1, 0 or +1 to every channel: (pixel + noise) - 1, computed on bands so it stays in C.
    bands = [ImageChops.subtract(ImageChops.add(b, mask), Image.new("L", rgb.size, 1)) for b in rgb.split()]
    rgb = Image.merge("RGB", bands)
    buf = io.BytesIO()
    rgb.save(buf, "JPEG", quality=JPEG_QUALITY, optimize=True, subsampling=0)
    return buf.getvalue()


def write_file(out, name, data, encoded, key):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(codec.encode(data, key) if encoded else data)


def font_path(ttf):
    for d in FONT_DIRS:
        p = os.path.join(d, ttf)
        if os.path.exists(p):
            return p
    raise FileNotFoundError(f"{ttf} not found (Debian package fonts-liberation)")


def build_bitmap_font(name, font_def, page_size):
    """Renders the font's characters in white into one page; returns (fnt text, page image)."""
    font = ImageFont.truetype(font_path(font_def["ttf"]), font_def["size"])
    ascent, descent = font.getmetrics()
    pw, ph = page_size
    page = Image.new("RGBA", (pw, ph), (255, 255, 255, 0))
    draw = ImageDraw.Draw(page)
    pad = 2
    x, y, row_h = pad, pad, 0
    chars = []
    for c in font_def["chars"]:
        left, top, right, bottom = font.getbbox(c)
        gw, gh = right - left + 2, bottom - top + 2
        if x + gw + pad > pw:
            x, y = pad, y + row_h + pad
            row_h = 0
        if y + gh + pad > ph:
            raise RuntimeError(f"{name}: characters do not fit on a {pw} x {ph} page")
        draw.text((x + 1 - left, y + 1 - top), c, font=font, fill=(255, 255, 255, 255))
        chars.append((ord(c), x, y, gw, gh, left - 1, top - 1, round(font.getlength(c))))
        x += gw + pad
        row_h = max(row_h, gh)
    face = font.getname()[0]
    lines = [
        f'info face="{face}" size={font_def["size"]} bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        f'padding=0,0,0,0 spacing={pad},{pad}',
        f"common lineHeight={ascent + descent} base={ascent} scaleW={pw} scaleH={ph} pages=1 packed=0",
        f'page id=0 file="{os.path.basename(font_def["page"])}"',
        f"chars count={len(chars)}",
    ]
    for cid, cx, cy, cw, ch, xo, yo, adv in chars:
        lines.append(f"char id={cid} x={cx} y={cy} width={cw} height={ch} xoffset={xo} yoffset={yo} "
                     f"xadvance={adv} page=0 chnl=15")
    lines.append("kernings count=0")
    return "\n".join(lines) + "\n", page


COLOUR_KEYS = ("startColor", "startColorVariance", "finishColor", "finishColorVariance")


def particle_plist(body):
    """Expands the source's colour quadruples into the per-channel keys of the particle format."""
    d = {}
    for k, v in body.items():
        if k in COLOUR_KEYS:
            for ch, val in zip(("Red", "Green", "Blue", "Alpha"), v):
                d[f"{k}{ch}"] = float(val)
        elif isinstance(v, bool) or isinstance(v, str):
            d[k] = v
        elif isinstance(v, int) and k in ("maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination"):
            d[k] = v
        else:
            d[k] = float(v)
    return plistlib.dumps(d, fmt=plistlib.FMT_XML, sort_keys=True)


def build(root, out, contact=None, jobs=None):
    manifest = load_manifest(root)
    key = codec.picture_key(root)
    src_dir = os.path.join(root, "assets-src", "pictures")
    pictures = manifest["pictures"]
    jobs = jobs or max(1, len(os.sched_getaffinity(0)))
    tmp = tempfile.mkdtemp(prefix="pictures-")
    try:
        rendered = {}
        work = []
        for name, e in sorted(pictures.items()):
            if not e.get("source"):
                continue
            dst = os.path.join(tmp, name.replace("/", "__") + ".png")
            rendered[name] = dst
            work.append((os.path.join(src_dir, e["source"]), dst, e["size"][0], e["size"][1]))
        with futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            for f in [pool.submit(rasterise, *w) for w in work]:
                f.result()

        # Sheets.
        by_sheet = {}
        for name, e in pictures.items():
            if e.get("sheet"):
                by_sheet.setdefault(e["sheet"], []).append(name)
        for plist_name, names in sorted(by_sheet.items()):
            sheet = manifest["sheets"][plist_name]
            w, h, placed = sheets.pack({n: tuple(pictures[n]["size"]) for n in names})
            tex = Image.new("RGBA", (w, h), (0, 0, 0, 0))
            rects = {}
            for n in names:
                x, y = placed[n]
                with Image.open(rendered[n]) as im:
                    tex.paste(im.convert("RGBA"), (x, y))
                sheets.extrude(tex, x, y, *pictures[n]["size"])
                rects[n] = (x, y, *pictures[n]["size"])
            write_file(out, sheet["texture"], png_bytes(tex), sheet["encoded"], key)
            write_file(out, plist_name, sheets.frames_plist(sheet["texture"], (w, h), rects), False, key)
            print(f"  {plist_name}: {len(names)} frames on {w} x {h}")

        # Stand-alone pictures.
        for name, e in sorted(pictures.items()):
            if e.get("sheet") or not e.get("source"):
                continue
            with Image.open(rendered[name]) as im:
                data = jpg_bytes(im) if e["format"] == "jpg" else png_bytes(im.convert("RGBA"))
            write_file(out, name, data, e["encoded"], key)

        # Bitmap fonts.
        for fnt_name, font_def in sorted(manifest["fonts"].items()):
            page_entry = pictures[font_def["page"]]
            text, page = build_bitmap_font(fnt_name, font_def, tuple(page_entry["size"]))
            page_file = os.path.join(tmp, "font_page.png")
            page.save(page_file)
            rendered[font_def["page"]] = page_file
            write_file(out, font_def["page"], png_bytes(page), page_entry["encoded"], key)
            write_file(out, fnt_name, text.encode(), False, key)

        for name, e in sorted(manifest["particles"].items()):
            with open(os.path.join(src_dir, e["source"])) as f:
                write_file(out, name, particle_plist(json.load(f)), False, key)

        for name, e in sorted(manifest["animations"].items()):
            with open(os.path.join(src_dir, e["source"]), "rb") as f:
                write_file(out, name, f.read(), False, key)

        if contact:
            contact_sheet(contact, pictures, rendered)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def contact_sheet(path, pictures, rendered, width=2400):
    """All pictures on one checkered page, grouped by sheet, each labelled with its name."""
    font = ImageFont.truetype(font_path("LiberationSans-Regular.ttf"), 13)
    groups = {}
    for name, e in pictures.items():
        groups.setdefault(e.get("sheet") or "(stand-alone)", []).append(name)
    tiles = []
    for g in sorted(groups):
        tiles.append(("header", g))
        for n in sorted(groups[g]):
            tiles.append(("pic", n))
    # Lay out rows; big pictures are shown at half size so that the page stays readable.
    rows, row, x, row_h = [], [], 10, 0
    for kind, n in tiles:
        if kind == "header":
            if row:
                rows.append((row, row_h))
            rows.append(([("header", n, 0, 0, 0)], 30))
            row, x, row_h = [], 10, 0
            continue
        w, h = pictures[n]["size"]
        s = 0.5 if max(w, h) > 400 else 1.0
        cw, ch = int(w * s), int(h * s) + 18
        if x + cw + 10 > width and row:
            rows.append((row, row_h))
            row, x, row_h = [], 10, 0
        row.append(("pic", n, x, cw, s))
        x += max(cw, 120) + 14
        row_h = max(row_h, ch)
    if row:
        rows.append((row, row_h))
    total_h = sum(h + 12 for _, h in rows) + 10
    page = Image.new("RGB", (width, total_h), (60, 60, 70))
    checker = Image.new("RGB", (16, 16), (90, 90, 100))
    ImageDraw.Draw(checker).rectangle([0, 0, 7, 7], fill=(120, 120, 130))
    ImageDraw.Draw(checker).rectangle([8, 8, 15, 15], fill=(120, 120, 130))
    draw = ImageDraw.Draw(page)
    y = 10
    for items, h in rows:
        for it in items:
            if it[0] == "header":
                draw.text((10, y + 6), it[1], font=ImageFont.truetype(font_path("LiberationSans-Bold.ttf"), 20),
                          fill=(255, 230, 120))
                continue
            _, n, x, cw, s = it
            if n not in rendered:
                continue
            with Image.open(rendered[n]) as im:
                im = im.convert("RGBA")
                if s != 1.0:
                    im = im.resize((max(1, int(im.width * s)), max(1, int(im.height * s))), Image.LANCZOS)
                bg = Image.new("RGB", im.size)
                for cx in range(0, im.width, 16):
                    for cy in range(0, im.height, 16):
                        bg.paste(checker, (cx, cy))
                bg.paste(im, (0, 0), im)
                page.paste(bg, (x, y))
                draw.text((x, y + im.height + 2), n, font=font, fill=(230, 230, 240))
        y += h + 12
    page.save(path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("root")
    ap.add_argument("out")
    ap.add_argument("--contact")
    a = ap.parse_args()
    build(os.path.abspath(a.root), os.path.abspath(a.out), a.contact)


if __name__ == "__main__":
    main()
