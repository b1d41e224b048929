#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) into build/web.
#   scripts/web.sh               build (installing what it needs on Debian 12)
#   scripts/web.sh --serve PORT  build, then serve build/web on http://localhost:PORT/
# The libraries (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, freetype, Box2D) are
# built from Debian's source packages with Debian's emscripten, once per machine,
# into ${XDG_CACHE_HOME:-~/.cache}/mindgym/web-libs (MG_WEB_LIBS_CACHE overrides it).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

port=""
case "${1:-}" in
  "") ;;
  --serve)
    port=${2:-}
    [[ $port =~ ^[0-9]+$ ]] || { echo "usage: scripts/web.sh [--serve PORT]" >&2; exit 2; }
    ;;
  *) echo "usage: scripts/web.sh [--serve PORT]" >&2; exit 2 ;;
esac

scripts/setup.sh web

if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi

# emcc's own scripts need Debian's node modules (acorn), also under a node
# that did not come from Debian.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The libraries are built once per machine into a cache outside the clone, in a
# folder named by what they are made of: the Debian source versions, the
# toolchain's versions and the recipe below. A fresh clone finds them there.
cache=${MG_WEB_LIBS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mindgym/web-libs}
libs=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer box2d)

have_sources() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# A deb-src twin of every deb source, so that apt-get source finds the packages.
add_sources() {
  have_sources && return 0
  local twin=/etc/apt/sources.list.d/mindgym-deb-src.sources
  echo "web: adding $twin for apt-get source" >&2
  for f in /etc/apt/sources.list.d/*.sources; do
    if [ -f "$f" ]; then sed -n '/^Types:/,$p' "$f" | sed 's/^Types:.*/Types: deb-src/'; echo; fi
  done | "${sudo_cmd[@]}" tee "$twin" >/dev/null
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/mindgym-deb-src.list >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -qq >&2
}

# The source version apt-get source would unpack (from the package lists, offline).
source_version() {
  local dsc
  dsc=$(apt-get source --print-uris -qq "$1" 2>/dev/null | awk '$2 ~ /\.dsc$/ {print $2; exit}')
  [ -n "$dsc" ] || { echo "web: no Debian source package $1" >&2; exit 1; }
  echo "${dsc%.dsc}"
}

# Source of a Debian package, unpacked once under $src_dir. Prints only its
# folder: the caller takes stdout as the path, so messages go to stderr.
fetch_source() {
  local pkg=$1
  if ! ls -d "$src_dir/$pkg"-[0-9]*/ >/dev/null 2>&1; then
    mkdir -p "$src_dir"
    (cd "$src_dir" && apt-get source -qq "$pkg" >"$logs/source-$pkg.log" 2>&1) ||
      { tail -5 "$logs/source-$pkg.log" >&2; echo "web: apt-get source $pkg failed" >&2; exit 1; }
  fi
  ls -d "$src_dir/$pkg"-[0-9]*/ | head -1
}

# Builds and installs one CMake library into the prefix.
build_lib() {
  local name=$1 pkg=$2
  shift 2
  [ -f "$prefix/.built-$name" ] && return 0
  local src
  src=$(fetch_source "$pkg")
  echo "web: building $name"
  local log=$logs/$name.log
  if ! { emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
           -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
         cmake --build "$work/build-$name" -j 3 &&
         cmake --install "$work/build-$name"; } >"$log" 2>&1; then
    tail -30 "$log" >&2
    echo "web: building $name failed (whole log: $log)" >&2
    exit 1
  fi
  touch "$prefix/.built-$name"
}

# The recipe: what is built and how. Its text is part of the cache's key.
build_libs() {
  build_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  build_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  # SVG through its own nanosvg; PNG (for screenshots) through its stb and miniz copies.
  build_lib sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF
  # The effects are WAV files, which SDL_mixer reads itself: no codec library.
  build_lib sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON
  build_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
  # Fixes to the installed configs: SDL2_image asks for a PNG library that stb made
  # unnecessary; the static SDL2 libraries name their targets "-static" only.
  sed -i 's/^\( *\)\(find_dependency(PNG\)/\1# \2/' \
    "$prefix"/lib/cmake/SDL2_image/SDL2_imageConfig.cmake
  local lib config
  for lib in SDL2_ttf SDL2_image SDL2_mixer; do
    config=$prefix/lib/cmake/$lib/${lib}Config.cmake
    grep -q "mindgym alias" "$config" || cat >>"$config" <<EOF_ALIAS
# mindgym alias: the plain target name for the static library
if(TARGET $lib::$lib-static AND NOT TARGET $lib::$lib)
  add_library($lib::$lib INTERFACE IMPORTED)
  set_target_properties($lib::$lib PROPERTIES INTERFACE_LINK_LIBRARIES $lib::$lib-static)
endif()
EOF_ALIAS
  done
  # nlohmann-json is header-only: the host's copy serves.
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

add_sources
key_text=$(
  for pkg in "${libs[@]}"; do source_version "$pkg"; done
  emcc --version | head -1
  dpkg-query -W emscripten clang-14 lld-14 binaryen libc++-14-dev nlohmann-json3-dev 2>/dev/null
  declare -f build_libs build_lib
)
key=$(printf '%s\n' "$key_text" | sha256sum | cut -c1-16)
libs_dir=$cache/$key
prefix=$libs_dir/prefix
mkdir -p "$cache"
# One builder per key at a time; another clone waits and then finds them built.
exec 9>"$libs_dir.lock"
flock 9
if [ ! -f "$libs_dir/complete" ]; then
  start=$(date +%s)
  echo "web: building the web libraries once into $libs_dir"
  work=$libs_dir/work
  src_dir=$work/src
  logs=$libs_dir/logs
  mkdir -p "$prefix" "$logs" "$work"
  printf '%s\n' "$key_text" >"$libs_dir/key.txt"
  build_libs
  rm -rf "$work"
  touch "$libs_dir/complete"
  echo "web: the web libraries took $(($(date +%s) - start)) s"
fi
flock -u 9
exec 9>&-

echo "web: building the game"
mkdir -p build
if ! { emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
         -DMG_BUILD_TESTS=OFF -DMG_BUILD_BENCH=OFF -DCMAKE_PREFIX_PATH="$prefix" \
         -DCMAKE_FIND_ROOT_PATH="$prefix" -DMG_WEB_OUT="$root/build/web" >/dev/null &&
       cmake --build build/web-cmake --target mindgym_web -j 3; } >build/web-cmake.log 2>&1; then
  grep -E ": error:|^CMake Error|^em\+\+: error|wasm-ld: error" build/web-cmake.log | head -30 >&2
  echo "web: the game did not build (whole log: build/web-cmake.log)" >&2
  exit 1
fi
echo "web: built build/web ($(du -sh build/web | cut -f1))"

if [ -n "$port" ]; then
  echo "web: serving http://localhost:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
