#!/usr/bin/env bash
# Installs the Debian packages that one use of the project needs:
#   scripts/setup.sh play   build the game and play it on the desktop
#   scripts/setup.sh test   build and run every test (the browser test included)
#   scripts/setup.sh web    build the browser version
# Idempotent: it does nothing (and prints nothing) when everything is there.
set -euo pipefail

# Building the desktop game and hearing it.
play=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev
  libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev
)
# The browser build: Debian's emscripten, and Debian's sources of the libraries
# (apt-get source unpacks them with dpkg-source). The JSON headers come from the host.
web=(cmake ninja-build python3 dpkg-dev nlohmann-json3-dev emscripten)
# The tests and benchmarks: a compiler cache, a virtual display, image tools, the
# packaging checks, and the browser test's Chromium on top of the two above.
test=(
  "${play[@]}" "${web[@]}" git ccache
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libssl-dev
  xvfb xauth xdotool imagemagick libgl1-mesa-dri librsvg2-common
  desktop-file-utils appstream chromium
)

case "${1:-}" in
  play) packages=("${play[@]}") ;;
  web) packages=("${web[@]}") ;;
  test) packages=("${test[@]}") ;;
  *) echo "usage: scripts/setup.sh play|test|web" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The browser test installs puppeteer-core with npm; any Node.js with npm will do
# (a newer one may come from elsewhere than Debian).
if [ "$1" = test ] && ! command -v npm >/dev/null 2>&1; then missing+=(nodejs npm); fi
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
