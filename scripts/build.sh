#!/usr/bin/env bash
# Configures and builds Dotsmith into build/ (or $DOTSMITH_BUILD_DIR); the
# arguments go to CMake (-DDOTSMITH_BENCH=ON, -DBUILD_TESTING=OFF, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${DOTSMITH_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
