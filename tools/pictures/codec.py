"""Picture obfuscation shared by the asset pipeline and its tests.

An encoded file is the original bytes, each XORed with the low 8 bits of the build's picture key,
followed by the 12 ASCII bytes of MARK. The game's reader undoes this for "png" and "jpg" files and
passes every file without the mark through unchanged, so plain and encoded pictures can be mixed.
"""
import os

MARK = b"dataencrypto"


def _xor(data, key):
    k = key & 0xFF
    if k == 0:
        return bytes(data)
    # bytes.translate runs the XOR through a 256-entry table at C speed; pictures are megabytes.
    table = bytes(i ^ k for i in range(256))
    return bytes(data).translate(table)


def encode(data, key):
    return _xor(data, key) + MARK


def decode(data, key):
    """Mirror of the game's decoder: only data that ends in the mark is changed."""
    if len(data) < len(MARK) or bytes(data[-len(MARK):]) != MARK:
        return bytes(data)
    return _xor(data[:-len(MARK)], key)


def is_encoded(data):
    return len(data) >= len(MARK) and bytes(data[-len(MARK):]) == MARK


def read_setting(root, name):
    """Reads KEY=VALUE from settings/build.txt; the value is used as it stands."""
    path = os.path.join(root, "settings", "build.txt")
    with open(path) as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith("#") or "=" not in line:
                continue
            k, v = line.split("=", 1)
            if k == name:
                return v
    raise KeyError(f"{name} is not set in {path}")


def picture_key(root):
    return int(read_setting(root, "PICTURE_KEY"), 0)
