#!/usr/bin/env bash
# Makes the README's screenshots: a fresh game and a late one at four screen shapes (9:16 and 19.5:9
# phones, a 3:4 tablet, a 16:9 desktop window), into docs/screenshots/. The late game is the autoplayer's
# after LATE_SECONDS simulated seconds from a fresh game (seed 7), loaded again for each picture.
#   tools/screenshots.sh            (after make build; GAME=path picks another binary)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${GAME:-build/gravelmoor}
late_seconds=${LATE_SECONDS:-1800}
out=docs/screenshots
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "Playing a late game (${late_seconds} simulated seconds of autoplay)..."
"$game" --headless --autoplay --seconds "$late_seconds" --seed 7 --data-dir "$scratch/late" > /dev/null 2>&1

for size in 1080x1920 1080x2340 1536x2048 1920x1080; do
  width=${size%x*}
  height=${size#*x}
  "$game" --screenshot "$out/fresh-$size.png" --seconds 45 --seed 7 --width "$width" --height "$height" \
    --data-dir "$scratch/fresh-$size" > /dev/null 2>&1
  # Each picture loads its own copy: a screenshot run saves the game it played.
  cp -r "$scratch/late" "$scratch/late-$size"
  "$game" --screenshot "$out/late-$size.png" --seconds 8 --seed 7 --width "$width" --height "$height" \
    --data-dir "$scratch/late-$size" > /dev/null 2>&1
  echo "  $out/fresh-$size.png, $out/late-$size.png"
done
