#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) into build/web.
#   scripts/web.sh               build (installing what it needs on Debian 12)
#   scripts/web.sh --serve PORT  build, then serve build/web on http://localhost:PORT/
# The libraries (SDL2, SDL2_ttf, SDL2_image, freetype, Box2D) are built from
# Debian's source packages with Debian's emscripten, once, into build/web-deps.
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

scripts/setup.sh

if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi

# emcc's own scripts need Debian's node modules (acorn), also under a node
# that did not come from Debian.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

deps=$root/build/web-deps
prefix=$deps/prefix
mkdir -p "$deps/src" "$prefix"

have_sources() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# Source of a Debian package, unpacked once under build/web-deps/src. Prints only
# its folder: the caller takes stdout as the path, so messages go to stderr.
fetch_source() {
  local pkg=$1
  if ! ls -d "$deps/src/$pkg"-[0-9]*/ >/dev/null 2>&1; then
    if ! have_sources; then
      # A deb-src twin of every deb source, so that apt-get source finds the packages.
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
    fi
    (cd "$deps/src" && apt-get source -qq "$pkg" >"$deps/source-$pkg.log" 2>&1) ||
      { tail -5 "$deps/source-$pkg.log" >&2; echo "web: apt-get source $pkg failed" >&2; exit 1; }
  fi
  ls -d "$deps/src/$pkg"-[0-9]*/ | head -1
}

# Builds and installs one CMake library into the prefix, once.
build_lib() {
  local name=$1 pkg=$2
  shift 2
  [ -f "$prefix/.built-$name" ] && return 0
  local src
  src=$(fetch_source "$pkg")
  echo "web: building $name (once)"
  local log=$deps/$name.log
  if ! { emcmake cmake -S "$src" -B "$deps/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
           -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
         cmake --build "$deps/build-$name" -j 4 &&
         cmake --install "$deps/build-$name"; } >"$log" 2>&1; then
    tail -30 "$log" >&2
    echo "web: building $name failed (whole log: $log)" >&2
    exit 1
  fi
  touch "$prefix/.built-$name"
}

build_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# SVG through its own nanosvg; PNG (for screenshots) through its stb and miniz copies.
build_lib sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF
build_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
# Fixes to the installed configs: SDL2_image asks for a PNG library that stb made
# unnecessary; static SDL2_ttf and SDL2_image name their targets "-static" only.
sed -i 's/^\( *\)\(find_dependency(PNG\)/\1# \2/' "$prefix"/lib/cmake/SDL2_image/SDL2_imageConfig.cmake
for lib in SDL2_ttf SDL2_image; do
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
if [ ! -f "$prefix/.built-json" ]; then
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  touch "$prefix/.built-json"
fi

echo "web: building the game"
if ! { emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
         -DMG_BUILD_TESTS=OFF -DMG_BUILD_BENCH=OFF -DCMAKE_PREFIX_PATH="$prefix" \
         -DCMAKE_FIND_ROOT_PATH="$prefix" -DMG_WEB_OUT="$root/build/web" >/dev/null &&
       cmake --build build/web-cmake -j 4 --target mindgym_web; } >build/web-cmake.log 2>&1; then
  grep -E ": error:|^CMake Error|^em\+\+: error|wasm-ld: error" build/web-cmake.log | head -30 >&2
  echo "web: the game did not build (whole log: build/web-cmake.log)" >&2
  exit 1
fi
echo "web: built build/web ($(du -sh build/web | cut -f1))"

if [ -n "$port" ]; then
  echo "web: serving http://localhost:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
