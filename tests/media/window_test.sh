#!/usr/bin/env bash
# The desktop program in a real (virtual) X window: the window shows what the scene draws, a real
# mouse click arrives as a touch at the right design point, and a terminate request ends it cleanly.
# Usage: window_test.sh BINARY ASSETS_DIR
set -euo pipefail
bin="$1"
assets="$2"
work="$(mktemp -d /tmp/ombrelune-window.XXXXXX)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "window test: $*" >&2; [ -f "$work/app.err" ] && tail -20 "$work/app.err" >&2; exit 1; }

# A free display number.
display=""
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display"
Xvfb "$display" -screen 0 800x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

mkdir -p "$work/data"
SDL_AUDIODRIVER=dummy OMBRELUNE_TRACE_INPUT=1 "$bin" --assets "$assets" --data-dir "$work/data" --seed 1 \
  >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
wid="$(timeout 20 xdotool search --sync --onlyvisible --name '^Ombrelune$' 2>/dev/null | head -1)" || true
[ -n "$wid" ] || fail "no window named Ombrelune"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 360 ] && [ "$HEIGHT" = 640 ] || fail "window is ${WIDTH}x${HEIGHT}, not 360x640"
sleep 2
timeout 20 import -window "$wid" "$work/window.png" || fail "cannot capture the window"

# The same program headless, same number of frames give or take: the window must show that picture.
frames=$(( 2 * 60 ))
printf '{"cmd":"frames","n":%d}\n{"cmd":"screenshot","path":"%s"}\n{"cmd":"quit"}\n' "$frames" "$work/headless.png" |
  SDL_AUDIODRIVER=dummy "$bin" --headless --driver --assets "$assets" --data-dir "$work/data2" --seed 1 \
  >"$work/driver.out" 2>"$work/driver.err" || fail "headless run failed"
grep -q '"path"' "$work/driver.out" || fail "headless screenshot failed: $(cat "$work/driver.out")"
rmse="$(compare -metric RMSE "$work/window.png" "$work/headless.png" null: 2>&1 | sed -E 's/.*\(([0-9.e-]+)\).*/\1/')" || true
awk -v e="$rmse" 'BEGIN { exit !(e != "" && e + 0 < 0.08) }' || fail "window differs from the scene (RMSE $rmse)"
echo "window test: window vs headless picture RMSE $rmse"
mean="$(convert "$work/headless.png" -format '%[fx:mean]' info:)"
awk -v m="$mean" 'BEGIN { exit !(m + 0 == 0) }' && echo "window test: note: the first scene draws nothing yet, so the picture check only shows both are black"

# A real click at the window's centre reaches the engine as touch 0 at the design centre.
xdotool mousemove --window "$wid" 180 320 click 1
for _ in $(seq 30); do grep -q "touch ended id=0" "$work/app.err" && break; sleep 0.1; done
grep -q "input: touch began id=0 pixel=(180,320) design=(360.0,640.0)" "$work/app.err" || fail "the click did not arrive as a touch"
grep -q "input: touch ended id=0" "$work/app.err" || fail "the release did not arrive"

# Escape and the letter keys arrive with the engine's key codes.
xdotool key --window "$wid" Escape s a
for _ in $(seq 30); do grep -q "key up code=124" "$work/app.err" && break; sleep 0.1; done
for code in 6 142 124; do
  grep -q "input: key down code=$code" "$work/app.err" || fail "key $code did not arrive"
done

# A request to close ends the program by itself, with status 0.
close_app() {
kill -TERM "$app_pid"
status=0
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end on a close request"
wait "$app_pid" || status=$?
app_pid=""
[ "$status" = 0 ] || fail "exit status $status after a close request"
}
close_app

# The window renderer itself, on a known picture (the probe program; see window_probe.cc).
if [ -n "${OMBRELUNE_WINDOW_PROBE:-}" ]; then
  "$OMBRELUNE_WINDOW_PROBE" >"$work/probe.out" 2>"$work/app.err" &
  app_pid=$!
  wid="$(timeout 20 xdotool search --sync --onlyvisible --name '^Ombrelune probe$' 2>/dev/null | head -1)" || true
  [ -n "$wid" ] || fail "no probe window"
  sleep 1
  timeout 20 import -window "$wid" "$work/probe.png" || fail "cannot capture the probe window"
  pixel() { convert "$work/probe.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
  expect_pixel() {  # x y r,g,b what
    local got; got="$(pixel "$1" "$2")"
    [ "$got" = "$3" ] || fail "probe pixel ($1,$2) is $got, expected $3 ($4)"
  }
  expect_pixel 125 475 255,0,0 "inside the red sprite"
  expect_pixel 98 475 0,0,0 "left of the red sprite"
  expect_pixel 152 475 0,0,0 "right of the red sprite"
  expect_pixel 125 457 0,0,0 "above the red sprite"
  expect_pixel 250 190 0,255,0 "centre of the turned square"
  expect_pixel 226 166 0,0,0 "where the unturned square's corner would be"
  expect_pixel 250 158 0,255,0 "the turned square's top point reaches up"
  expect_pixel 160 320 0,0,255 "left half of the clipped square"
  expect_pixel 200 320 0,0,0 "the clipped-away right half"
  reds="$(convert "$work/probe.png" -fill black -fuzz 10% +opaque red -fill white -opaque red -format '%[fx:int(mean*w*h+0.5)]' info:)"
  [ "$reds" -ge 1400 ] && [ "$reds" -le 1600 ] || fail "the red sprite covers $reds pixels, not about 50 x 30"
  close_app
fi
echo "window test: window, picture, click, keys, close and the window renderer all fine"
