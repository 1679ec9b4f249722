#!/usr/bin/env bash
# Adds deb-src entries mirroring the configured Debian suites, so `apt-get source` can fetch the
# distribution's own sources of the libraries the browser build compiles. Does nothing when source
# indexes are already configured.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

has_sources() {
  apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources
}

if has_sources; then
  exit 0
fi
tmp=$(mktemp)
python3 - "$tmp" <<'PY'
import glob, re, sys
out = []
# deb822 stanzas of Debian suites, copied with Types: deb-src.
for name in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    if "gravelmoor" in name:
        continue
    for stanza in re.split(r"\n\s*\n", open(name).read()):
        types = re.search(r"^Types:(.*)$", stanza, re.M)
        if types and "deb" in types.group(1).split() and "debian" in stanza:
            out.append(re.sub(r"^Types:.*$", "Types: deb-src", stanza, flags=re.M).strip())
# One-line entries of sources.list, turned into stanzas.
try:
    for line in open("/etc/apt/sources.list"):
        parts = line.split()
        if len(parts) >= 4 and parts[0] == "deb" and "debian" in line and not parts[1].startswith("["):
            out.append("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s" % (parts[1], parts[2], " ".join(parts[3:])))
except FileNotFoundError:
    pass
open(sys.argv[1], "w").write("\n\n".join(out) + "\n")
PY
if [ -s "$tmp" ]; then
  $SUDO install -m 644 "$tmp" /etc/apt/sources.list.d/gravelmoor-deb-src.sources
fi
rm -f "$tmp"
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
has_sources || { echo "No deb-src entries could be configured for apt-get source" >&2; exit 1; }
