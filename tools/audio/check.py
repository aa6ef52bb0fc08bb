#!/usr/bin/env python3
"""Listens to the rendered samples the way a careful player would, and fails on what would be heard.

    check.py ASSETS [SRC]    (SRC defaults to assets-src/audio beside this tool)

For every note sample it decodes the MP3 (sox), estimates the pitch and compares it with the key the
sample number stands for; for every sample and effect it measures the loudness with the same ear
weighting that the renderer levels with. It prints one line per file and exits non-zero when a note
is off pitch by more than a quarter tone, when pitch does not rise with the sample number, or when
the loudness of the set spreads too far.
"""
import json
import os
import subprocess
import sys

import numpy as np

RATE = 44100
WEIGHTING = ["highpass", "100", "treble", "4", "2000"]
PITCH_TOLERANCE_CENTS = 50
NOTE_LOUDNESS_SPREAD_DB = 3.0
EFFECT_LOUDNESS_DEVIATION_DB = 3.0


def decode(path, effects=()):
    done = subprocess.run(["sox", path, "-t", "f32", "-r", str(RATE), "-c", "1", "-"] + list(effects),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise SystemExit("check: cannot decode %s: %s" % (path, done.stderr.decode().strip()))
    return np.frombuffer(done.stdout, dtype="<f4").astype(np.float64)


def db(x):
    return 20 * np.log10(x) if x > 0 else float("-inf")


def loudest_window_db(x, window_s=0.4):
    n = min(len(x), int(window_s * RATE))
    if n == 0:
        return float("-inf")
    acc = np.concatenate(([0.0], np.cumsum(x * x)))
    energy = acc[n:] - acc[:-n]
    return db(np.sqrt(energy.max() / n))


def spectral_peaks(seg, floor_db=-30.0, spacing=0.035):
    """Peaks of the magnitude spectrum, strongest first, none closer than `spacing` (relative) to a
    stronger one: a decaying or beating partial smears into a cluster of bins that must count as one."""
    size = 1 << 18
    bin_hz = RATE / size
    spec = np.abs(np.fft.rfft(seg * np.hanning(len(seg)), size))[:int(TOP_HZ / bin_hz)]
    spec[:int(20 / bin_hz)] = 0.0
    strongest = spec.max()
    order = np.argsort(spec)[::-1]
    order = order[spec[order] >= strongest * 10 ** (floor_db / 20)]
    freqs, amps = [], []
    for j in order:
        f = j * bin_hz
        if all(abs(f - g) > spacing * g for g in freqs):
            freqs.append(f)
            amps.append(spec[j])
    return np.array(freqs), np.array(amps)


TOP_HZ = 12000.0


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
    with open(os.path.join(src, "notes.json"), encoding="utf-8") as f:
        notes = json.load(f)
    with open(os.path.join(src, "effects.json"), encoding="utf-8") as f:
        effects = json.load(f)

    faults = []
    note_levels = []
    last_hz = 0.0
    print("%-22s %8s %9s %7s %7s %7s %7s" % ("file", "key Hz", "heard Hz", "cents", "dur s", "loud dB", "peak dB"))
    for i in range(notes["count"]):
        path = os.path.join(assets, "notes", "%d.mp3" % i)
        key = notes["first_key"] + i
        want = 440.0 * 2 ** ((key - 69) / 12)
        x = decode(path)
        heard = pitch_hz(x)
        cents = 1200 * np.log2(heard / want) if heard > 0 else float("nan")
        loud = loudest_window_db(decode(path, WEIGHTING))
        peak = db(np.abs(x).max())
        note_levels.append(loud)
        print("%-22s %8.1f %9.1f %+7.0f %7.2f %7.1f %7.1f" % ("notes/%d.mp3" % i, want, heard, cents, len(x) / RATE, loud, peak))
        if not abs(cents) <= PITCH_TOLERANCE_CENTS:
            faults.append("notes/%d.mp3 sounds at %.1f Hz, key %d is %.1f Hz" % (i, heard, key, want))
        if not heard > last_hz:
            faults.append("notes/%d.mp3 is not higher than the sample below it" % i)
        last_hz = heard if heard > 0 else last_hz
        if peak > -0.5:
            faults.append("notes/%d.mp3 peaks at %.1f dBFS" % (i, peak))

    spread = max(note_levels) - min(note_levels)
    median = float(np.median(note_levels))
    if spread > NOTE_LOUDNESS_SPREAD_DB:
        faults.append("note loudness spreads over %.1f dB" % spread)
    for e in effects["effects"]:
        path = os.path.join(assets, e["file"])
        x = decode(path)
        loud = loudest_window_db(decode(path, WEIGHTING), min(0.4, len(x) / RATE / 2))
        peak = db(np.abs(x).max())
        print("%-22s %8s %9s %7s %7.2f %7.1f %7.1f" % (e["file"], "", "", "", len(x) / RATE, loud, peak))
        if abs(loud - median) > EFFECT_LOUDNESS_DEVIATION_DB:
            faults.append("%s is %.1f dB off the notes' loudness" % (e["file"], loud - median))
        if peak > -0.5:
            faults.append("%s peaks at %.1f dBFS" % (e["file"], peak))
    print("notes: loudness median %.1f dB, spread %.1f dB" % (median, spread))
    for fault in faults:
        print("FAULT: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
