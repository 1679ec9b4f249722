#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (index.html, .js, .wasm, .data): the libraries once
# into the cached prefix, then the game with the distribution's Emscripten.
#   BUILD_WEB  output folder (default build-web)     JOBS  parallel jobs for the game (default 6)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${BUILD_WEB:-build-web}"
"$here/install-deps.sh"
prefix="$("$here/build-prefix.sh" | tail -1)"
# The distribution's emcc runs its JavaScript tools with the distribution's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
cd "$root"
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRAVELMOOR_WEB_PREFIX="$prefix" >/dev/null
nice cmake --build "$out" -j "${JOBS:-6}"
echo "Browser build ready in $out/ (make serve-web serves it)"
