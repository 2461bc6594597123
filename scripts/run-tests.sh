#!/usr/bin/env bash
# Installs everything, builds the default (GCC) and the sanitizer (clang) presets and runs every
# test of both, so each run checks that both compilers build the game and its tests warning-free.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs="${WL_JOBS:-8}"
for preset in default asan; do
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs" --output-on-failure
done
