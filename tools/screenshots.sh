#!/usr/bin/env bash
# Remakes docs/game-scene.png and docs/results-scene.png from the real assets through the automation
# driver: a fresh user plays the first song with the autoplay player, the first picture is taken
# during play, then the player leaves a tile untouched, lets the revive countdown run out and the
# second picture is taken once the results scene has counted up and shown its rows.
# Needs `make build` first. Usage: tools/screenshots.sh [OUT_DIR] (default: docs/); OMBRELUNE_BIN and
# OMBRELUNE_ASSETS choose another program or asset tree (the test suite runs the one it built).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${OMBRELUNE_BIN:-$root/build/bin/ombrelune}"
assets="${OMBRELUNE_ASSETS:-$root/build/assets}"
out="$(mkdir -p "${1:-$root/docs}" && cd "${1:-$root/docs}" && pwd)"
[ -x "$bin" ] && [ -d "$assets" ] || { echo "screenshots: run 'make build' first" >&2; exit 1; }

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# The first song scrolls one row in about half a second: after 7 s of play about a dozen tiles are
# played and the field is full. Tile 70, about 40 s in, is left alone, so the run ends with one star;
# the revive countdown (5 s) runs out, and 9 s into the results scene its stars, reward item and
# next-song row are all shown.
# 101, the first song of the catalogue; --play skips the loading scene so the frames count from the run.
song=101
reply="$(printf '%s\n' \
  '{"cmd":"frames","n":60}' \
  '{"cmd":"autoplay","on":true,"miss_at":70}' \
  '{"cmd":"wait","seconds":7}' \
  '{"cmd":"game"}' \
  "{\"cmd\":\"screenshot\",\"path\":\"$out/game-scene.png\"}" \
  '{"cmd":"wait","seconds":45}' \
  '{"cmd":"autoplay","on":false}' \
  '{"cmd":"wait","seconds":9}' \
  '{"cmd":"game"}' \
  "{\"cmd\":\"screenshot\",\"path\":\"$out/results-scene.png\"}" \
  '{"cmd":"quit"}' |
  "$bin" --headless --driver --play "$song" --seed 7 --data-dir "$data" --assets "$assets" 2>"$data/log")" || true

# Every answer must be ok, the first picture must show a run under way and the second the results.
fail=0
grep -q '"ok":false' <<<"$reply" && fail=1
grep -q '"playing":true,"score":[1-9]' <<<"$reply" || fail=1
grep -q '"playing":false.*"scene":"GameOverScene"' <<<"$reply" || fail=1
if [ "$fail" -ne 0 ]; then
  echo "screenshots: the run did not go as planned:" >&2
  echo "$reply" >&2
  tail -5 "$data/log" >&2
  exit 1
fi
echo "screenshots: wrote $out/game-scene.png and $out/results-scene.png"
