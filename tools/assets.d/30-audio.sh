#!/usr/bin/env bash
# Piano note samples (notes/0.mp3 .. notes/87.mp3) and sound effects (audio/*.mp3), rendered from the
# General MIDI sound font. Usage: 30-audio.sh ROOT OUT
# The result is cached under the hash of everything that shapes it (sources, tools, tool versions), so
# only a change to one of those renders again.
set -euo pipefail
root="$1"
out="$2"
src="$root/assets-src/audio"
tools="$root/tools/audio"
# Debian's interpreter: the tools rely on nothing outside its standard library, and a user-level
# Python earlier on PATH must not decide which one runs.
py=/usr/bin/python3
[ -x "$py" ] || py=python3

soundfont="$("$py" -c 'import json,sys; print(json.load(open(sys.argv[1]))["soundfont"])' "$src/master.json")"
[ -r "$soundfont" ] || { echo "30-audio: sound font $soundfont missing (package fluid-soundfont-gm)" >&2; exit 1; }

hash="$( {
  # The listening check is not an input: changing it must not render again.
  for f in "$0" "$src"/*.json "$tools/render.py" "$tools/smf.py"; do echo "== $(basename "$f")"; cat "$f"; done
  fluidsynth --version 2>/dev/null | head -1
  lame --version 2>/dev/null | head -1
  sox --version 2>/dev/null
  # The font is large; its package version and size stand for its content.
  dpkg-query -W -f='${Version}\n' fluid-soundfont-gm 2>/dev/null || true
  stat -L -c '%s' "$soundfont"
} | sha256sum | cut -c1-16 )"
cache_root="${OMBRELUNE_CACHE:-$HOME/.cache/ombrelune}/audio"
cache="$cache_root/$hash"

if [ ! -f "$cache/.complete" ]; then
  start=$(date +%s)
  mkdir -p "$cache_root"
  build="$(mktemp -d "$cache_root/.build.XXXXXX")"
  trap 'rm -rf "$build"' EXIT
  "$py" "$tools/render.py" jobs "$src" |
    xargs -P "$(nproc)" -L 1 "$py" "$tools/render.py" run "$src" "$build/work" "$build/out"
  rm -rf "$build/work"
  touch "$build/out/.complete"
  rm -rf "$cache"
  # A rename, so an interrupted run never leaves a cache entry that looks finished.
  mv "$build/out" "$cache"
  echo "30-audio: rendered $(find "$cache" -name '*.mp3' | wc -l) files in $(( $(date +%s) - start )) s"
  # Worktrees share the cache: keep the latest few renders, drop older ones (3-4 MB each).
  ls -1dt "$cache_root"/*/ 2>/dev/null | tail -n +9 | xargs -r rm -rf
fi

# The notes folder is ours alone: replace it whole so that no stale sample survives.
rm -rf "$out/notes"
mkdir -p "$out/audio"
cp -r "$cache/notes" "$out/notes"
cp "$cache"/audio/*.mp3 "$out/audio/"
