#!/usr/bin/env bash
# fonts/arial.ttf: every TTF label of the game names this file. Liberation Sans has Arial's metrics,
# so texts laid out for Arial keep their widths; its version 2 also covers Vietnamese. Its licence
# travels beside it. Scripts it lacks (Arabic, CJK) come from the label renderer's fallback fonts.
# Usage: 40-fonts.sh ROOT OUT
set -euo pipefail
out="$2"
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
licence=/usr/share/doc/fonts-liberation2/copyright
for f in "$font" "$licence"; do
  [ -r "$f" ] || { echo "40-fonts: $f missing (package fonts-liberation2)" >&2; exit 1; }
done
mkdir -p "$out/fonts"
# Plain copies of two small files: comparing them costs as much as a content hash, and the copy is
# skipped when the output is already identical, which is all a cache would buy here.
copy() { cmp -s "$1" "$2" || cp "$1" "$2"; }
copy "$font" "$out/fonts/arial.ttf"
copy "$licence" "$out/fonts/LICENSE-LiberationSans.txt"
