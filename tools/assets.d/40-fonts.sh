#!/usr/bin/env bash
# Fonts, each with its licence beside it. Usage: 40-fonts.sh ROOT OUT
#  fonts/arial.ttf            every TTF label of the game names this file. Liberation Sans has
#                             Arial's metrics, so texts laid out for Arial keep their widths; its
#                             version 2 also covers Vietnamese.
#  fonts/fallback_cjk.otf     Chinese (both scripts), Japanese and Korean, which no Arial-like font
#                             carries, for a label renderer that falls back glyph by glyph.
#  fonts/fallback_arabic.ttf  Arabic and Farsi, likewise.
set -euo pipefail
root="$1"
out="$2"
py=/usr/bin/python3
[ -x "$py" ] || py=python3
mkdir -p "$out/fonts"

fail() { echo "40-fonts: $*" >&2; exit 1; }
# Plain copies of files that are small next to a content hash of them: a copy is skipped when the
# output is already identical, which is all a cache would buy there.
copy() {
  [ -r "$1" ] || fail "$1 missing (see tools/packages/audio.txt)"
  cmp -s "$1" "$2" || cp "$1" "$2"
}
# A licence made of several files (a package's copyright notice and the licence text it refers to).
licence() {
  local target="$1"; shift
  for f in "$@"; do [ -r "$f" ] || fail "$f missing"; done
  for f in "$@"; do cat "$f"; echo; done > "$target.part"
  if cmp -s "$target.part" "$target"; then rm "$target.part"; else mv "$target.part" "$target"; fi
}

copy /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf "$out/fonts/arial.ttf"
licence "$out/fonts/LICENSE-LiberationSans.txt" /usr/share/doc/fonts-liberation2/copyright

copy /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf "$out/fonts/fallback_arabic.ttf"
licence "$out/fonts/LICENSE-NotoSansArabic.txt" /usr/share/doc/fonts-noto-core/copyright

# The CJK cut takes a quarter of a minute, so it is cached under the hash of what shapes it.
cjk_source=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
cjk_face=2  # the simplified-Chinese face; all faces carry the same pan-CJK glyph set
[ -r "$cjk_source" ] || fail "$cjk_source missing (package fonts-noto-cjk)"
hash="$( {
  cat "$0" "$root/tools/fonts/cjk_fallback.py"
  echo "$cjk_face"
  dpkg-query -W -f='${Version}\n' fonts-noto-cjk python3-fonttools 2>/dev/null || true
  stat -L -c '%s' "$cjk_source"
} | sha256sum | cut -c1-16 )"
cache="${OMBRELUNE_CACHE:-$HOME/.cache/ombrelune}/fonts/$hash"
if [ ! -f "$cache/fallback_cjk.otf" ]; then
  mkdir -p "$cache"
  "$py" "$root/tools/fonts/cjk_fallback.py" "$cjk_source" "$cjk_face" "$cache/fallback_cjk.otf.part"
  mv "$cache/fallback_cjk.otf.part" "$cache/fallback_cjk.otf"
  # Worktrees share the cache: keep the latest few cuts (3 MB each).
  ls -1dt "$(dirname "$cache")"/*/ 2>/dev/null | tail -n +9 | xargs -r rm -rf
fi
copy "$cache/fallback_cjk.otf" "$out/fonts/fallback_cjk.otf"
licence "$out/fonts/LICENSE-NotoSansCJK.txt" /usr/share/doc/fonts-noto-cjk/copyright
