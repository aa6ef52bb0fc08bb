#!/usr/bin/env bash
# Runs tools/screenshots.sh into a scratch folder: the script must finish its run (it checks the
# driver's answers itself) and leave two different PNG pictures of the 360 x 640 frame.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$root/tools/screenshots.sh" "$out"
for name in game-scene results-scene; do
  file="$out/$name.png"
  [ -s "$file" ] || { echo "no $name.png" >&2; exit 1; }
  # PNG signature, then the IHDR chunk: width and height as big-endian 32-bit numbers.
  head="$(od -An -tx1 -N24 "$file" | tr -d ' \n')"
  [ "${head:0:16}" = "89504e470d0a1a0a" ] || { echo "$name.png is not a PNG" >&2; exit 1; }
  size="${head:32:16}"
  [ "$size" = "0000016800000280" ] || { echo "$name.png is not 360 x 640 (IHDR $size)" >&2; exit 1; }
done
if cmp -s "$out/game-scene.png" "$out/results-scene.png"; then
  echo "the two pictures are the same" >&2
  exit 1
fi
echo "screenshots test: both pictures written"
