#!/usr/bin/env bash
# Song files: assets-src/songs/*.song -> OUT/tiles/, checked and written by tools/songs/convert.py.
# The result is cached under the hash of everything that shapes it, so an unchanged song set is a copy.
set -euo pipefail
root="$1"
out="$2"
cache_root="${OMBRELUNE_CACHE:-$HOME/.cache/ombrelune}/songs"
hash="$(cd "$root" && { ls assets-src/songs; cat tools/songs/convert.py assets/db/song_list.csv settings/build.txt \
          assets-src/songs/*.song; } | sha256sum | cut -c1-32)"
cached="$cache_root/$hash"
if [ ! -d "$cached" ]; then
  mkdir -p "$cache_root"
  tmp="$(mktemp -d "$cache_root/.tmp.XXXXXX")"
  if ! python3 "$root/tools/songs/convert.py" "$root" "$tmp"; then
    rm -rf "$tmp"
    echo "songs: conversion failed" >&2
    exit 1
  fi
  # Another build may have finished the same hash meanwhile; either copy is the same.
  mv "$tmp" "$cached" 2>/dev/null || rm -rf "$tmp"
fi
# tiles/ holds nothing but song files, so a song dropped from the set leaves no stale copy.
rm -rf "$out/tiles"
mkdir -p "$out/tiles"
cp "$cached"/* "$out/tiles/"
