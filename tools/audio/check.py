#!/usr/bin/env python3
"""Listens to the rendered samples the way a careful player would, and fails on what would be heard.

    check.py ASSETS [SRC]    (SRC defaults to assets-src/audio beside this tool)

Every file is decoded with libmpg123, the desktop build's decoder. For every note sample it estimates
the pitch and compares it with the key the sample number stands for; for every sample and effect it
measures the loudness with the ear weighting the renderer levels with. It prints one line per file
and exits non-zero when a note is off pitch by more than a quarter tone, when pitch does not rise
with the sample number, when the loudness of the set spreads too far, when a sound starts late
(a tap must be heard at once), or when a chord of samples sounding together would clip.
"""
import ctypes
import ctypes.util
import json
import os
import subprocess
import sys

import numpy as np

RATE = 44100
PITCH_TOLERANCE_CENTS = 50
NOTE_LOUDNESS_SPREAD_DB = 3.0
EFFECT_LOUDNESS_DEVIATION_DB = 3.0
MAX_ONSET_MS = 10.0
# What the game means by a note number, independent of how the renderer is set up: sample i is
# piano key i counted from the lowest A (27.5 Hz, MIDI key 21), in equal temperament.
NOTE_COUNT = 88
LOWEST_A_HZ = 27.5
TOP_HZ = 12000.0
# Major triads and four-note root-position chords on every key; summed they must stay clear of
# full scale (the MP3 decoder overshoots a little).
CHORD_SHAPES = ((0, 4, 7), (0, 4, 7, 12))
CHORD_PEAK_CEILING_DB = -0.5  # partials above this say nothing about the pitch that those below do not


class Mpg123:
    """The decoder the desktop build plays MP3 through (SDL_mixer links libmpg123), so what is
    measured here is what the player hears, encoder delay and padding removed as there."""

    def __init__(self):
        self.lib = ctypes.CDLL(ctypes.util.find_library("mpg123") or "libmpg123.so.0")
        self.lib.mpg123_new.restype = ctypes.c_void_p
        self.lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
        self.lib.mpg123_init()

    def decode(self, path):
        err = ctypes.c_int()
        handle = ctypes.c_void_p(self.lib.mpg123_new(None, ctypes.byref(err)))
        if not handle:
            raise SystemExit("check: libmpg123 refused a decoder (%d)" % err.value)
        try:
            # 16-bit mono at 44.1 kHz, what the game ships (the header check of the asset test holds
            # the files to that; here it only fixes the sample layout).
            self.lib.mpg123_format_none(handle)
            self.lib.mpg123_format(handle, ctypes.c_long(RATE), 1, 0xD0)  # 0xD0: signed 16 bit
            if self.lib.mpg123_open(handle, path.encode()) != 0:
                raise SystemExit("check: cannot open %s" % path)
            buf = ctypes.create_string_buffer(1 << 16)
            done = ctypes.c_size_t()
            out = bytearray()
            while True:
                status = self.lib.mpg123_read(handle, buf, ctypes.c_size_t(len(buf)), ctypes.byref(done))
                out += buf.raw[:done.value]
                if status == -12:  # MPG123_DONE
                    break
                if status not in (0, -10, -11):  # OK, NEED_MORE, NEW_FORMAT
                    raise SystemExit("check: %s does not decode (libmpg123 status %d)" % (path, status))
            self.lib.mpg123_close(handle)
        finally:
            self.lib.mpg123_delete(handle)
        return np.frombuffer(bytes(out), dtype="<i2").astype(np.float64) / 32768.0


def weighted(x, weighting):
    done = subprocess.run(["sox", "-t", "f32", "-r", str(RATE), "-c", "1", "-", "-t", "f32", "-"] + weighting,
                          input=x.astype("<f4").tobytes(), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise SystemExit("check: sox weighting failed: %s" % done.stderr.decode().strip())
    return np.frombuffer(done.stdout, dtype="<f4").astype(np.float64)


def onset_ms(x):
    """Time until the sound first reaches 1 % of its peak: a tap has to be heard at once."""
    return 1000.0 * int(np.argmax(np.abs(x) >= 0.01 * np.abs(x).max())) / RATE


def db(x):
    return 20 * np.log10(x) if x > 0 else float("-inf")


def loudest_window_db(x, window_s=0.4):
    n = min(len(x), int(window_s * RATE))
    if n == 0:
        return float("-inf")
    acc = np.concatenate(([0.0], np.cumsum(x * x)))
    energy = acc[n:] - acc[:-n]
    return db(np.sqrt(energy.max() / n))


def spectral_peaks(seg, floor_db=-30.0, spacing=0.035, min_spacing_hz=3.0):
    """Peaks of the magnitude spectrum, strongest first, none closer than `spacing` (relative, and at
    least `min_spacing_hz`) to a stronger one: a decaying or beating partial smears into a cluster of
    bins that must count as one."""
    size = 1 << 18
    bin_hz = RATE / size
    spectrum = np.abs(np.fft.rfft(seg * np.hanning(len(seg)), size))[:int(TOP_HZ / bin_hz)]
    spectrum[:int(20 / bin_hz)] = 0.0
    strongest = spectrum.max()
    order = np.argsort(spectrum)[::-1]
    order = order[spectrum[order] >= strongest * 10 ** (floor_db / 20)]
    freqs, amps = [], []
    for j in order:
        f = j * bin_hz
        if all(abs(f - g) > max(spacing * g, min_spacing_hz) for g in freqs):
            freqs.append(f)
            amps.append(spectrum[j])
    return np.array(freqs), np.array(amps)


def pitch_hz(x, strong_db=-15.0, band=8):
    """Fundamental from the partials: the highest frequency of which every strong peak within its
    first `band` multiples is a multiple. Taking the highest rules out the sub-octaves (they fit
    too); a missing fundamental (the lowest piano strings) still reads as the key struck, because
    its upper partials fix the spacing."""
    seg = x[int(0.05 * RATE):int(1.05 * RATE)]
    if len(seg) < RATE // 4:
        return float("nan")
    freqs, amps = spectral_peaks(seg)
    strong = freqs[amps >= amps[0] * 10 ** (strong_db / 20)]

    def tolerance(h):
        # A piano's partials run progressively sharp of the exact multiples. Kept below the 1/(2h+1)
        # at which an over-octave's odd partials would start to pass as multiples.
        return 0.015 + 0.0025 * h

    for k in range(1, 41):
        f0 = strong[0] / k
        if f0 < 25.0:
            break
        # The hammer's knock leaves strong low rumble far under the tone; it is not a partial.
        near = strong[(strong >= 0.4 * f0) & (strong <= (band + 0.5) * f0)]
        h = np.maximum(1, np.round(near / f0))
        if np.all(np.abs(near - h * f0) <= tolerance(h) * near):
            # Refine on the lowest partials, where the stretch is smallest.
            low = h <= 4
            return float(np.median(near[low] / h[low])) if np.any(low) else f0
    return float("nan")


def main(argv):
    if len(argv) not in (2, 3):
        raise SystemExit(__doc__)
    assets = argv[1]
    src = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                       "..", "..", "assets-src", "audio")
    with open(os.path.join(src, "effects.json"), encoding="utf-8") as f:
        effects = json.load(f)
    with open(os.path.join(src, "master.json"), encoding="utf-8") as f:
        master = json.load(f)
    mpg = Mpg123()
    faults = []

    def measure(name, window_s=master["loudness_window_s"]):
        x = mpg.decode(os.path.join(assets, name))
        if len(x) == 0 or not np.any(x):
            faults.append("%s is silent" % name)
            return x, float("-inf"), float("-inf"), 0.0
        loud = loudest_window_db(weighted(x, master["loudness_weighting"]), min(window_s, len(x) / RATE / 2))
        peak = db(np.abs(x).max())
        onset = onset_ms(x)
        if peak > -0.5:
            faults.append("%s peaks at %.1f dBFS" % (name, peak))
        if onset > MAX_ONSET_MS:
            faults.append("%s starts %.0f ms late" % (name, onset))
        return x, loud, peak, onset

    samples = {}
    row = "%-24s %8s %9s %6s %6s %8s %8s %8s"
    print(row % ("file", "key Hz", "heard Hz", "cents", "dur s", "onset ms", "loud dB", "peak dB"))
    note_levels = []
    last_hz = 0.0
    for i in range(NOTE_COUNT):
        name = "notes/%d.mp3" % i
        key = 21 + i
        want = LOWEST_A_HZ * 2 ** (i / 12)
        x, loud, peak, onset = measure(name)
        samples[i] = x
        heard = pitch_hz(x) if len(x) else float("nan")
        cents = 1200 * np.log2(heard / want) if heard > 0 else float("nan")
        note_levels.append(loud)
        print(row % (name, "%.1f" % want, "%.1f" % heard, "%+.0f" % cents, "%.2f" % (len(x) / RATE),
                     "%.1f" % onset, "%.1f" % loud, "%.1f" % peak))
        if not abs(cents) <= PITCH_TOLERANCE_CENTS:
            faults.append("%s sounds at %.1f Hz, key %d is %.1f Hz" % (name, heard, key, want))
        if not heard > last_hz:
            faults.append("%s is not higher than the sample below it" % name)
        last_hz = heard if heard > 0 else last_hz

    # Tiles strike chords: the samples of a chord sound together and must not clip when summed.
    worst = (float("-inf"), None)
    for root in range(NOTE_COUNT):
        for shape in CHORD_SHAPES:
            keys = [root + k for k in shape]
            if keys[-1] >= NOTE_COUNT:
                continue
            mixed = np.zeros(max(len(samples[k]) for k in keys))
            for k in keys:
                mixed[:len(samples[k])] += samples[k]
            worst = max(worst, (db(np.abs(mixed).max()), keys))
    print("chords: loudest %s at %.1f dBFS" % (worst[1], worst[0]))
    if worst[0] > CHORD_PEAK_CEILING_DB:
        faults.append("chord %s peaks at %.1f dBFS when its samples sound together" % (worst[1], worst[0]))

    spread = max(note_levels) - min(note_levels)
    median = float(np.median(note_levels))
    if not spread <= NOTE_LOUDNESS_SPREAD_DB:
        faults.append("note loudness spreads over %.1f dB" % spread)
    for e in effects["effects"]:
        x, loud, peak, onset = measure(e["file"])
        print(row % (e["file"], "", "", "", "%.2f" % (len(x) / RATE), "%.1f" % onset, "%.1f" % loud, "%.1f" % peak))
        if not abs(loud - median) <= EFFECT_LOUDNESS_DEVIATION_DB:
            faults.append("%s is %.1f dB off the notes' loudness" % (e["file"], loud - median))
    print("notes: loudness median %.1f dB, spread %.1f dB" % (median, spread))
    for fault in faults:
        print("FAULT: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
