#!/usr/bin/env bash
# Measures how much CPU the game's window takes in steady play: starts build/gravelmoor in a window on
# $DISPLAY (or on a private Xvfb when there is none), lets it settle, then reads the process's and its
# main thread's CPU time over a stretch of wall time.
#   tools/window-cpu.sh [MAX_FPS [SECONDS]]     e.g. tools/window-cpu.sh 60 20; tools/window-cpu.sh 0 20
# SDL_RENDER_DRIVER may be set (software, opengl) to compare renderers.
set -euo pipefail
cd "$(dirname "$0")/.."
fps=${1:-60}
seconds=${2:-20}
game=${GAME:-build/gravelmoor}
data=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "needs a display or Xvfb (Debian package xvfb)"; exit 1; }
  export DISPLAY=:$((90 + RANDOM % 400))
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
fi
"$game" --data-dir "$data" --max-fps "$fps" >/dev/null 2>&1 &
game_pid=$!
sleep 5
ticks() { awk '{print $14 + $15}' "$1"; }
hz=$(getconf CLK_TCK)
p0=$(ticks /proc/$game_pid/stat); m0=$(ticks /proc/$game_pid/task/$game_pid/stat)
sleep "$seconds"
p1=$(ticks /proc/$game_pid/stat); m1=$(ticks /proc/$game_pid/task/$game_pid/stat)
awk -v p=$((p1 - p0)) -v m=$((m1 - m0)) -v hz="$hz" -v s="$seconds" -v fps="$fps" \
  'BEGIN { printf "max-fps %s: process %.2f cores, main thread %.2f cores over %s s\n", fps, p/hz/s, m/hz/s, s }'
