#!/usr/bin/env bash
# Plays one seed headless in two builds (or one build twice, the second time with ENV_B before it) with a
# physics trace each, and prints the first physics step where the two games part, or that they never do.
#   tools/physics-first-difference.sh [BUILD_A] [BUILD_B] [SECONDS] [SEED]
#   e.g. tools/physics-first-difference.sh build build-asan 600 20261223
#        ENV_B="GLIBC_TUNABLES=glibc.malloc.tcache_count=0" tools/physics-first-difference.sh build build
set -euo pipefail
a="${1:-build}"
b="${2:-build-asan}"
seconds="${3:-600}"
seed="${4:-20261223}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
play() {
  env ${2:-} "$1/gravelmoor" --headless --autoplay --seconds "$seconds" --seed "$seed" \
    --data-dir "$work/$3" --physics-trace "$work/$3.trace" >"$work/$3.json" 2>/dev/null
}
play "$a" "" a &
play "$b" "${ENV_B:-}" b
wait
first="$(cmp "$work/a.trace" "$work/b.trace" 2>/dev/null | awk '{print $NF}' || true)"
if [ -z "$first" ] && cmp -s "$work/a.trace" "$work/b.trace"; then
  echo "SAME: every one of $(wc -l <"$work/a.trace") physics steps ($seconds s, seed $seed) in $a and $b"
  exit 0
fi
line="${first:-1}"
echo "DIFFERENT from physics step $line (step, bodies, hash; 50 steps a simulated second):"
echo "  A ($a): $(sed -n "${line}p" "$work/a.trace")"
echo "  B ($b): $(sed -n "${line}p" "$work/b.trace")"
echo "  step $((line - 1)) was the same in both: $(sed -n "$((line > 1 ? line - 1 : 1))p" "$work/a.trace")"
exit 1
