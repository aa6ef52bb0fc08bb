"""Packing of sheet frames and the property list that tells the engine where each frame lies."""
import os
import plistlib

# Each frame sits in a cell one pixel wider on every side; that border repeats the frame's edge pixels,
# so linear filtering at a frame's edge reads the frame itself, never a neighbour or empty space.
BORDER = 1
PADDING = 2 * BORDER
MAX_SIDE = 2048      # the largest texture side every supported device accepts


class PackError(Exception):
    pass


def _skyline_pack(sizes, width):
    """Bottom-left skyline packing; returns positions and the used height, or None if a frame is too wide."""
    sky = [(0, 0, width)]  # segments (x, y, w), left to right, covering the width
    placed = {}
    for key, (w, h) in sizes:
        w += PADDING
        h += PADDING
        if w > width:
            return None
        best = None
        for i in range(len(sky)):
            x = sky[i][0]
            if x + w > width:
                break
            y, j, covered = 0, i, 0
            while covered < w:
                y = max(y, sky[j][1])
                covered = sky[j][0] + sky[j][2] - x
                j += 1
            if best is None or (y + h, x) < (best[0] + h, best[1]):
                best = (y, x)
        y, x = best
        placed[key] = (x, y)
        # Raise the skyline under the new frame.
        new = []
        for sx, sy, sw in sky:
            left, right = sx, sx + sw
            if right <= x or left >= x + w:
                new.append((sx, sy, sw))
                continue
            if left < x:
                new.append((left, sy, x - left))
            if right > x + w:
                new.append((x + w, sy, right - x - w))
        new.append((x, y + h, w))
        sky = _merge(new)
    height = max(placed[k][1] + h for k, (_, h) in sizes) + PADDING
    return placed, height


def _merge(sky):
    out = []
    for seg in sorted(sky):
        if out and out[-1][1] == seg[1] and out[-1][0] + out[-1][2] == seg[0]:
            out[-1] = (out[-1][0], out[-1][1], out[-1][2] + seg[2])
        else:
            out.append(seg)
    return out


def pack(frames):
    """frames: {name: (w, h)}. Returns (sheet_w, sheet_h, {name: (x, y)}) of the smallest area found;
    (x, y) is the frame's own corner, inside its bordered cell."""
    order = sorted(frames.items(), key=lambda kv: (-kv[1][1], -kv[1][0], kv[0]))
    widest = max(w for w, _ in frames.values()) + PADDING
    best = None
    for width in sorted({widest, 256, 512, 768, 1024, 1280, 1536, 1792, 2048}):
        if width < widest or width > MAX_SIDE:
            continue
        res = _skyline_pack(order, width)
        if res is None:
            continue
        placed, height = res
        height = (height + 3) // 4 * 4
        if height > MAX_SIDE:
            continue
        score = (max(width, height), width * height)
        if best is None or score < best[0]:
            best = (score, width, height, placed)
    if best is None:
        raise PackError(f"frames do not fit in {MAX_SIDE} x {MAX_SIDE}")
    _, width, height, cells = best
    return width, height, {n: (x + BORDER, y + BORDER) for n, (x, y) in cells.items()}


def extrude(texture, x, y, w, h):
    """Copies the outermost rows and columns of the frame at (x, y, w, h) into its border."""
    for b in range(1, BORDER + 1):
        texture.paste(texture.crop((x, y, x + 1, y + h)), (x - b, y))
        texture.paste(texture.crop((x + w - 1, y, x + w, y + h)), (x + w - 1 + b, y))
    for b in range(1, BORDER + 1):
        texture.paste(texture.crop((x - BORDER, y, x + w + BORDER, y + 1)), (x - BORDER, y - b))
        texture.paste(texture.crop((x - BORDER, y + h - 1, x + w + BORDER, y + h)), (x - BORDER, y + h - 1 + b))


def frames_plist(texture_file, sheet_size, frames):
    """Property list of a sheet. frames: {name: (x, y, w, h)}; frames are stored whole, never rotated or trimmed."""
    fr = {}
    for name, (x, y, w, h) in sorted(frames.items()):
        fr[name] = {
            "frame": f"{{{{{x},{y}}},{{{w},{h}}}}}",
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": f"{{{{0,0}},{{{w},{h}}}}}",
            "sourceSize": f"{{{w},{h}}}",
        }
    meta = {
        "format": 2,
        "realTextureFileName": os.path.basename(texture_file),
        "size": f"{{{sheet_size[0]},{sheet_size[1]}}}",
        "textureFileName": os.path.basename(texture_file),
    }
    return plistlib.dumps({"frames": fr, "metadata": meta}, fmt=plistlib.FMT_XML, sort_keys=True)


def parse_rect(text):
    """'{{x,y},{w,h}}' -> (x, y, w, h)."""
    nums = text.replace("{", " ").replace("}", " ").replace(",", " ").split()
    if len(nums) != 4:
        raise ValueError(f"not a rectangle: {text!r}")
    return tuple(int(float(n)) for n in nums)


def parse_size(text):
    nums = text.replace("{", " ").replace("}", " ").replace(",", " ").split()
    if len(nums) != 2:
        raise ValueError(f"not a size: {text!r}")
    return tuple(int(float(n)) for n in nums)
