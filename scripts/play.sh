#!/usr/bin/env bash
# Sets up, builds the release game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMG_BUILD_TESTS=OFF -DMG_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target mindgym
exec build/release/mindgym "$@"
