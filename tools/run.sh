#!/usr/bin/env bash
# Starts the desktop program: a window when a display is there, the headless demo otherwise.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/build/bin/ombrelune"
args=(--assets "$root/build/assets" --data-dir "$root/build/userdata")
mkdir -p "$root/build/userdata"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "${args[@]}" "$@"
fi
echo "run: no display found, starting the headless demo"
exec "$bin" --headless --demo "${args[@]}" "$@"
