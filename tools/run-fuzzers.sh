#!/usr/bin/env bash
# Runs every fuzz target of a GRAVELMOOR_FUZZ build for a set time each: run-fuzzers.sh BUILD SECONDS [NAME...].
# Each starts from its seed corpus (fuzz/corpus/NAME, copied so the tree only changes on purpose) with its
# dictionary; a crash input lands in fuzz/crashes/NAME/, where the normal tests replay it from then on.
set -euo pipefail
build=$1
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in "$root"/fuzz/*Fuzz.cpp; do names+=("$(basename "$source" .cpp)"); done
fi
status=0
for name in "${names[@]}"; do
  work="$build/fuzz-corpus/$name"
  mkdir -p "$work" "$root/fuzz/crashes/$name"
  cp -n "$root/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
  echo "== $name for ${seconds}s"
  if ! "$build/fuzz/$name" "$work" -max_total_time="$seconds" -dict="$root/fuzz/dict/$name.dict" \
      -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$root/fuzz/crashes/$name/" >"$build/fuzz-$name.log" 2>&1; then
    echo "   $name found a failure: see $build/fuzz-$name.log and fuzz/crashes/$name/"
    status=1
  fi
  grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$build/fuzz-$name.log" | sed 's/^/   /' || true
done
exit $status
