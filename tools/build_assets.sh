#!/usr/bin/env bash
# Produces the game's resource tree in OUT (default build/assets): the hand-written data under
# assets/ is copied, everything else is generated from assets-src/ by the steps in tools/assets.d/.
# Each step caches its output by the content of its inputs, so an unchanged source costs nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/assets}"
mkdir -p "$out"
cp -r "$root"/assets/. "$out"/ 2>/dev/null || true
for step in "$root"/tools/assets.d/*.sh; do
  [ -e "$step" ] || continue
  echo "assets: $(basename "$step")"
  bash "$step" "$root" "$out"
done
