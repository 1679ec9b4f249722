#!/usr/bin/env bash
# Installs the distribution packages Gravelmoor builds and runs with, and turns on source packages for
# `apt-get source` (the native build compiles Box2D from the distribution's source); does nothing when
# all are present.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
PACKAGES=(
  build-essential dpkg-dev cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libgmp-dev libsqlite3-dev libcurl4-openssl-dev zlib1g-dev
  nlohmann-json3-dev libcli11-dev libimgui-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core python3
)
"$here/install-packages.sh" "${PACKAGES[@]}"
# Without source packages the build still works, on the distribution's shared Box2D.
"$here/web/enable-deb-src.sh" ||
  echo "Source packages could not be enabled: the build links the distribution's shared Box2D" >&2
