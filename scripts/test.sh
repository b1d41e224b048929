#!/usr/bin/env bash
# Sets up, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
# ccache keeps the objects of earlier builds, of this clone or another: paths below the
# clone are hashed as relative ones, so a fresh clone of the same sources compiles little.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMG_SANITIZE=ON \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build/test
cd build/test
ctest --output-on-failure -j "$(nproc)"
