#!/usr/bin/env bash
# Plays the same seeds (the golden run's among them) headless in the desktop build and in the browser build under node, and fails
# when their summaries differ (wall time aside): the same seed must give the same game everywhere.
#   compare-headless.sh [NATIVE_BUILD] [WEB_BUILD]   RUNS="seconds:seed ..." picks the runs
set -euo pipefail
native="${1:-build}"
web="${2:-build-web}"
runs="${RUNS:-60:1 600:20261223 600:7}"
summary() { python3 -c 'import json,sys; d=json.loads(sys.stdin.read().strip().splitlines()[-1]); d.pop("wallSeconds"); print(json.dumps(d, sort_keys=True))'; }
failed=0
for run in $runs; do
  seconds="${run%%:*}"
  seed="${run##*:}"
  folder="$(mktemp -d)"
  here="$("$native/gravelmoor" --headless --autoplay --seconds "$seconds" --seed "$seed" --data-dir "$folder" 2>/dev/null | summary)"
  rm -rf "$folder"
  there="$(cd "$web" && node --no-experimental-fetch index.js --headless --autoplay --seconds "$seconds" --seed "$seed" 2>/dev/null | summary)"
  if [ "$here" = "$there" ]; then
    echo "SAME ${seconds} s, seed ${seed}: $(echo "$here" | cut -c1-120)..."
  else
    echo "DIFFERENT ${seconds} s, seed ${seed}"
    echo "  desktop: $here"
    echo "  browser: $there"
    failed=1
  fi
done
exit $failed
