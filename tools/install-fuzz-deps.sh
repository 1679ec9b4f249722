#!/usr/bin/env bash
# Installs what `make fuzz` needs beyond the normal build: clang and its libFuzzer runtime. Nothing when
# both are present. The normal build and CI need neither (they replay the kept inputs with GCC).
set -euo pipefail
PACKAGES=(clang libclang-rt-14-dev)
"$(dirname "${BASH_SOURCE[0]}")/install-packages.sh" "${PACKAGES[@]}"
