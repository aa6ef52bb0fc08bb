#!/usr/bin/env python3
"""Renders the piano note samples and the sound effects to MP3.

    render.py jobs SRC                   one line per job ("note 0" ... "effect audio/x.mp3")
    render.py run SRC WORK OUT KIND ARG  renders one job into OUT (scratch files go to WORK)

SRC is the folder holding master.json, notes.json and effects.json. Each job is independent so that
the build step can spread them over every core with xargs -P.

A job: write a small MIDI file, let fluidsynth play it through the General MIDI sound font, cut it
to length with a fade (sox), bring it to the common loudness, encode with lame.
"""
import array
import json
import math
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import smf  # noqa: E402


def load(src, name):
    with open(os.path.join(src, name), encoding="utf-8") as f:
        return json.load(f)


def note_length(notes, index):
    """Low strings ring far longer than high ones, so the sample length falls with the key."""
    span = max(1, notes["count"] - 1)
    t = index / span
    return notes["length_lowest_s"] + (notes["length_highest_s"] - notes["length_lowest_s"]) * t


def note_song(notes, index):
    length = note_length(notes, index)
    song = smf.Song()
    song.program(0, notes["program"])
    song.note(0, notes["first_key"] + index, 0.0, length - notes["release_before_end_s"], notes["velocity"])
    # Let the synth run past the cut so the release is there to be faded rather than chopped.
    song.end_at(length + 0.5)
    return song, length, notes["fade_out_s"]


def effect_song(effects, file_name):
    matches = [e for e in effects["effects"] if e["file"] == file_name]
    if len(matches) != 1:
        raise SystemExit("render: effect %r is listed %d times" % (file_name, len(matches)))
    effect = matches[0]
    song = smf.Song()
    channel = 0
    for part in effect["parts"]:
        if part.get("percussion"):
            ch = smf.PERCUSSION_CHANNEL
        else:
            if channel == smf.PERCUSSION_CHANNEL:
                channel += 1
            if channel > 15:
                raise SystemExit("render: %s has more melodic parts than MIDI channels" % file_name)
            ch = channel
            channel += 1
            song.program(ch, part["program"])
        for start, duration, key, velocity in part["notes"]:
            if start + duration > effect["length_s"]:
                raise SystemExit("render: %s has a note past its length" % file_name)
            song.note(ch, key, start, duration, velocity)
    song.end_at(effect["length_s"] + 0.5)
    return song, effect["length_s"], min(effects["fade_out_s"], effect["length_s"] / 2)


def run(cmd):
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise SystemExit("render: %s failed (%d): %s" % (cmd[0], done.returncode, done.stderr.strip()))
    return done.stderr


def samples(path, effects=()):
    """The file's samples as mono floats, after an optional sox effect chain."""
    done = subprocess.run(["sox", path, "-t", "f32", "-c", "1", "-"] + list(effects),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise SystemExit("render: sox failed reading %s: %s" % (path, done.stderr.decode().strip()))
    data = array.array("f")
    data.frombytes(done.stdout)
    if sys.byteorder != "little":
        data.byteswap()
    return data


def db(value):
    return 20 * math.log10(value) if value > 0 else float("-inf")


def loudest_window_db(data, rate, window_s):
    """RMS of the loudest window, in dB of full scale; windows step by 10 ms."""
    n = max(1, int(window_s * rate))
    step = max(1, rate // 100)
    acc = [0.0]
    total = 0.0
    for x in data:
        total += x * x
        acc.append(total)
    if len(data) <= n:
        return db(math.sqrt(total / max(1, len(data))))
    best = max(acc[i + n] - acc[i] for i in range(0, len(data) - n + 1, step))
    return db(math.sqrt(best / n))


def render(src, work, out, kind, arg):
    master = load(src, "master.json")
    if kind == "note":
        index = int(arg)
        song, length, fade = note_song(load(src, "notes.json"), index)
        target = os.path.join(out, "notes", "%d.mp3" % index)
        stem = "note%d" % index
    elif kind == "effect":
        song, length, fade = effect_song(load(src, "effects.json"), arg)
        target = os.path.join(out, arg)
        stem = "effect_" + re.sub(r"[^A-Za-z0-9]+", "_", arg)
    else:
        raise SystemExit("render: unknown job kind %r" % kind)

    os.makedirs(work, exist_ok=True)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    mid, raw, cut, final = (os.path.join(work, stem + ext) for ext in (".mid", ".raw.wav", ".cut.wav", ".wav"))
    song.write(mid)
    reverb = master["reverb"]
    run(["fluidsynth", "-ni", "-q", "-g", str(master["synth_gain"]), "-r", str(master["sample_rate"]),
         "-R", "1", "-C", "0",
         "-o", "synth.reverb.room-size=%s" % reverb["room_size"],
         "-o", "synth.reverb.damp=%s" % reverb["damp"],
         "-o", "synth.reverb.width=%s" % reverb["width"],
         "-o", "synth.reverb.level=%s" % reverb["level"],
         # Only the presets this job plays are read from the 140 MB font: most of a job's time otherwise.
         "-o", "synth.dynamic-sample-loading=1",
         "-o", "audio.file.format=float",
         "-F", raw, master["soundfont"], mid])
    remix = ["remix", "-"] if master["channels"] == 1 else []
    # Float all the way to the last step, so the level change below neither clips nor loses bits.
    run(["sox", raw, "-e", "floating-point", "-b", "32", cut] + remix +
        ["pad", "0", "%.3f" % length, "trim", "0", "%.3f" % length, "fade", "h", "0", "%.3f" % length, "%.3f" % fade])

    window = min(master["loudness_window_s"], length / 2)
    rate = master["sample_rate"]
    # Loudness as the ear judges it, roughly (the weighting is in master.json), over the loudest
    # window: the attack of a note is what a player hears in a busy passage, not its long tail.
    loudness = loudest_window_db(samples(cut, master["loudness_weighting"]), rate, window)
    peak = db(max(abs(x) for x in samples(cut)))
    if loudness == float("-inf"):
        raise SystemExit("render: %s came out silent" % target)
    gain = master["loudness_db"] - loudness
    # A chord stacks several samples, so keep every one of them clear of full scale.
    gain = min(gain, master["peak_ceiling_db"] - peak)
    run(["sox", cut, "-b", "16", final, "gain", "%.2f" % gain])
    mode = "m" if master["channels"] == 1 else "j"
    tmp = target + ".part"
    run(["lame", "--quiet", "--noreplaygain", "-b", str(master["mp3_bitrate_kbps"]), "-m", mode, final, tmp])
    os.replace(tmp, target)
    for path in (mid, raw, cut, final):
        os.remove(path)


def jobs(src):
    notes = load(src, "notes.json")
    lines = ["note %d" % i for i in range(notes["count"])]
    lines += ["effect %s" % e["file"] for e in load(src, "effects.json")["effects"]]
    # The effects are few and long-ish; starting them first keeps the tail of the parallel run short.
    return lines[notes["count"]:] + lines[:notes["count"]]


def main(argv):
    if len(argv) == 3 and argv[1] == "jobs":
        print("\n".join(jobs(argv[2])))
    elif len(argv) == 7 and argv[1] == "run":
        render(*argv[2:])
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
