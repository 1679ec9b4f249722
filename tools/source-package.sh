#!/usr/bin/env bash
# Fetches and unpacks the distribution's source package NAME (with the distribution's own patches
# applied) into a cache outside the clone, once, and prints the unpacked folder on its last line.
# The native build compiles Box2D from it; nothing of the source is kept in the tree.
#
#   GRAVELMOOR_SOURCE_CACHE  cache folder (default: $XDG_CACHE_HOME/gravelmoor/src, else ~/.cache/...)
set -euo pipefail
name="${1:?usage: source-package.sh NAME}"
cache="${GRAVELMOOR_SOURCE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gravelmoor/src}"
mkdir -p "$cache"

unpacked() {
  ls -d "$cache/$name"-[0-9]* 2>/dev/null | head -1 || true
}

# Two builds configured at once must not unpack into each other.
exec 9>"$cache/.$name.lock"
flock 9
dir="$(unpacked)"
if [ -z "$dir" ]; then
  command -v apt-get >/dev/null || { echo "apt-get is missing: no source package $name" >&2; exit 1; }
  staging="$(mktemp -d "$cache/.fetch-$name.XXXXXX")"
  trap 'rm -rf "$staging"' EXIT
  # When the newest version's files are not on the mirror (a security update not mirrored), the
  # release's own version is taken.
  release="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  (cd "$staging" && { apt-get source -qq "$name" >/dev/null 2>&1 ||
    apt-get source -qq "$name/$release" >/dev/null; }) ||
    { echo "apt-get source $name failed (are deb-src entries configured? tools/install-deps.sh adds them)" >&2; exit 1; }
  folder="$(ls -d "$staging/$name"-[0-9]* | head -1)"
  mv "$folder" "$cache/"
  dir="$(unpacked)"
fi
echo "$dir"
