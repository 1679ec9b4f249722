#!/usr/bin/env bash
# Builds the C and C++ libraries of the browser build with Emscripten, from the distribution's own
# source packages, into a prefix cached outside the clone. Prints the prefix on its last line.
#
# The prefix is keyed by the recipe number below and a hash of the patches: bump the number when a
# change to this script must rebuild the libraries. A complete prefix is reused as it is; an
# interrupted build resumes at the first library it had not finished. Emscripten's ports are never used.
#
#   GRAVELMOOR_WEB_CACHE  cache folder (default: $XDG_CACHE_HOME/gravelmoor-web, else ~/.cache/...)
#   WEB_JOBS              parallel compile jobs (default 6), run under nice
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cache="${GRAVELMOOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gravelmoor-web}"
jobs="${WEB_JOBS:-6}"
RECIPE=2
key="r$RECIPE-$(cat /dev/null $(ls "$here"/patches/*.patch 2>/dev/null || true) | sha256sum | cut -c1-8)"
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# The distribution's emcc runs its JavaScript tools with the distribution's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
src="$cache/src"
work="$cache/work-$key"
log="$cache/build-$key.log"
mkdir -p "$src" "$cache"
mkdir -p "$work" "$prefix/include" "$prefix/lib" "$prefix/.steps"
echo "Building the browser libraries into $prefix (log: $log)" >&2
exec 4>&1 3>&2 >>"$log" 2>&1

NICE="nice -n 10"
source_package() {
  # $1: source package name; echoes the unpacked folder. When the newest version's files are not on
  # the mirror (a security update not mirrored), the release's own version is taken.
  local dir
  dir="$(ls -d "$src/$1"-[0-9]* 2>/dev/null | head -1 || true)"
  if [ -z "$dir" ]; then
    local release
    release="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
    (cd "$src" && { apt-get source -qq "$1" >/dev/null || apt-get source -qq "$1/$release" >/dev/null; }) ||
      { echo "apt-get source $1 failed" >&3; return 1; }
    dir="$(ls -d "$src/$1"-[0-9]* | head -1)"
  fi
  echo "$dir"
}

copy_tree() {
  # A private copy to build in, with our patch applied when there is one.
  local name="$1" from="$2"
  [ -n "$from" ] && [ -d "$from" ] || { echo "no source folder for $name" >&3; return 1; }
  rm -rf "$work/$name"
  cp -a "$from" "$work/$name"
  if [ -f "$here/patches/$name.patch" ]; then
    patch -d "$work/$name" -p1 <"$here/patches/$name.patch"
  fi
  echo "$work/$name"
}

CMAKE_COMMON=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2"
)
cmake_build() {
  # $1: source folder, rest: options.
  local dir="$1"; shift
  $NICE emcmake cmake -S "$dir" -B "$dir/_build" "${CMAKE_COMMON[@]}" "$@"
  $NICE cmake --build "$dir/_build" -j "$jobs"
  cmake --install "$dir/_build"
}

# step NAME TITLE: true when the step must run (not done by an earlier, interrupted build).
current=""
step() {
  finish_step
  if [ -f "$prefix/.steps/$1" ]; then current=""; return 1; fi
  current="$1"
  echo "== $2" >&3
  echo "== $2"
}
finish_step() {
  if [ -n "$current" ]; then touch "$prefix/.steps/$current"; fi
  current=""
}

if step zlib "zlib"; then
  z="$(copy_tree zlib "$(source_package zlib)")"
  # Its own configure: the CMake build wants Windows files the distribution's source leaves out.
  (cd "$z" && $NICE emconfigure ./configure --static --prefix="$prefix" && $NICE emmake make -j "$jobs" libz.a &&
    emmake make install-libs install-headers 2>/dev/null || { cp libz.a "$prefix/lib/" && cp zlib.h zconf.h "$prefix/include/"; })
fi

if step freetype "FreeType on the zlib above"; then
  ft="$(copy_tree freetype "$(source_package freetype)")"
  # With zlib of its own, FreeType would bring a second copy of zlib's functions into the program.
  cmake_build "$ft" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
fi

if step sdl2 "SDL2"; then
  sdl="$(copy_tree libsdl2 "$(source_package libsdl2)")"
  cmake_build "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
fi

if step sdl2-image "SDL2_image (PNG through stb, SVG through nanosvg)"; then
  img="$(copy_tree libsdl2-image "$(source_package libsdl2-image)")"
  cmake_build "$img" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG_SAVE=OFF
fi

if step sdl2-ttf "SDL2_ttf with FreeType"; then
  ttf="$(copy_tree libsdl2-ttf "$(source_package libsdl2-ttf)")"
  cmake_build "$ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
fi

if step sdl2-mixer "SDL2_mixer (WAV)"; then
  mix="$(copy_tree libsdl2-mixer "$(source_package libsdl2-mixer)")"
  cmake_build "$mix" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
fi

if step box2d "Box2D"; then
  b2="$(copy_tree box2d "$(source_package box2d)")"
  cmake_build "$b2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
fi

if step sqlite "SQLite (amalgamation made natively, compiled with emcc)"; then
  sq="$(copy_tree sqlite3 "$(source_package sqlite3)")"
  (cd "$sq" && mkdir -p _native && cd _native && ../configure --disable-tcl >/dev/null && $NICE make sqlite3.c >/dev/null)
  $NICE emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$sq/_native/sqlite3.c" -o "$sq/_native/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$sq/_native/sqlite3.o"
  cp "$sq/_native/sqlite3.h" "$sq/_native/sqlite3ext.h" "$prefix/include/"
fi

if step gmp "GMP (generic C, no assembly)"; then
  gmp="$(copy_tree gmp "$(source_package gmp)")"
  # The distribution's source leaves the manual out; configure still lists its folder.
  if [ ! -f "$gmp/doc/Makefile.in" ]; then
    mkdir -p "$gmp/doc"
    printf '.DEFAULT:\n\t@:\n' >"$gmp/doc/Makefile.in"
  fi
  (cd "$gmp" && $NICE emconfigure ./configure --host=none --build="$(./config.guess)" --disable-assembly \
    --enable-cxx --disable-shared --enable-static --prefix="$prefix" CFLAGS="-O2" CXXFLAGS="-O2" \
    && $NICE emmake make -j "$jobs" && emmake make install)
fi

if step imgui "Dear ImGui with its SDL backend"; then
  imgui="$(copy_tree imgui "$(source_package imgui)")"
  mkdir -p "$prefix/include/imgui/backends" "$prefix/share/imgui/backends"
  for f in imgui imgui_draw imgui_tables imgui_widgets; do
    $NICE em++ -O2 -c "$imgui/$f.cpp" -I"$imgui" -o "$imgui/$f.o"
  done
  # As the distribution's library: the core and the SDL platform backend; the SDL_Renderer backend is
  # left as a source file, which the game builds itself.
  $NICE em++ -O2 -c "$imgui/backends/imgui_impl_sdl.cpp" -I"$imgui" -I"$prefix/include/SDL2" -o "$imgui/imgui_impl_sdl.o"
  emar rcs "$prefix/lib/libimgui.a" "$imgui"/imgui*.o
  cp "$imgui"/*.h "$prefix/include/imgui/"
  cp "$imgui"/backends/imgui_impl_sdl*.h "$prefix/include/imgui/backends/"
  cp "$imgui"/backends/imgui_impl_sdlrenderer.cpp "$prefix/share/imgui/backends/"
fi

if step headers "header-only libraries (nlohmann/json, CLI11) from the installed packages"; then
  cp -a /usr/include/nlohmann "$prefix/include/"
  cp -a /usr/include/CLI "$prefix/include/"
fi
finish_step
rm -rf "$work"
touch "$prefix/.complete"
exec 1>&4 2>&3
echo "$prefix"
