#!/usr/bin/env bash
# Starts the game in a window; on a machine with no display it says so and plays a headless minute instead.
set -euo pipefail
BIN="$1"; shift || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running the game headless for one simulated minute instead."
    exec "$BIN" --headless --seconds 60 "$@"
fi
exec "$BIN" "$@"
