#!/usr/bin/env bash
# Everything from a fresh Debian 12 machine: installs what is missing, builds,
# runs every test, runs them again under AddressSanitizer and UBSan, and fuzzes
# every reader and the editing operations for a bounded time (scripts/fuzz.sh
# lists them). Exits non-zero on any failure.
#   run-tests.sh --quick   build and run the tests once, for everyday work
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

bash scripts/setup.sh test

echo "== Build and test"
bash scripts/build.sh -DBUILD_TESTING=ON -DDOTSMITH_BENCH=ON
ctest --test-dir build --output-on-failure -j "$jobs"
[[ ${1:-} == --quick ]] && exit 0

echo "== Build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
DOTSMITH_BUILD_DIR=build-asan bash scripts/build.sh -DDOTSMITH_SANITIZE=ON -DDOTSMITH_BENCH=OFF \
  -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The package is made and inspected once, from the release build above.
ctest --test-dir build-asan --output-on-failure -j "$jobs" -E debian_package

echo "== Fuzz"
bash scripts/fuzz.sh "${DOTSMITH_FUZZ_SECONDS:-30}"
