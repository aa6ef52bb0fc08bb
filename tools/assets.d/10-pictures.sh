#!/usr/bin/env bash
# Pictures, sheets, number atlases, the bitmap font, particle files and the star animation.
# Usage: 10-pictures.sh ROOT OUT. The result is cached under the hash of everything it is made
# from (sources, tools, the picture key), so an unchanged tree is restored by a copy.
set -euo pipefail
root="$1"
out="$2"
# Debian's interpreter carries python3-pil; a python3 earlier on PATH (pyenv, venv) may not.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
cache_root="${OMBRELUNE_CACHE:-$HOME/.cache/ombrelune}/pictures"
hash=$(
  cd "$root"
  {
    find assets-src/pictures tools/pictures -type f ! -name '*.pyc' -print0 | sort -z | xargs -0 sha256sum
    sha256sum tools/assets.d/10-pictures.sh
    grep '^PICTURE_KEY=' settings/build.txt
    rsvg-convert --version
  } | sha256sum | cut -c1-20
)
cached="$cache_root/$hash"
if [ ! -f "$cached/.complete" ]; then
  tmp="$cache_root/.tmp.$$"
  rm -rf "$tmp"
  mkdir -p "$tmp"
  trap 'rm -rf "$tmp"' EXIT
  "$py" "$root/tools/pictures/build.py" "$root" "$tmp/tree"
  touch "$tmp/tree/.complete"
  rm -rf "$cached"
  mv "$tmp/tree" "$cached"
  # Keep the cache small: the eight most recent builds stay (other worktrees share it).
  ls -1dt "$cache_root"/*/ 2>/dev/null | tail -n +9 | xargs -r rm -rf
else
  echo "  pictures: cached ($hash)"
fi
mkdir -p "$out"
cp -r "$cached"/. "$out"/
rm -f "$out/.complete"
