#!/usr/bin/env bash
# Everything from a fresh Debian 12 machine: installs what is missing, builds
# the Debian package and runs every test in its build, runs them again under
# AddressSanitizer and UBSan, and fuzzes
# every reader and the editing operations for a bounded time (scripts/fuzz.sh
# lists them). Exits non-zero on any failure.
#   run-tests.sh --quick   build and run the tests once, for everyday work
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

if [[ ${1:-} == --quick ]]; then
  bash scripts/setup.sh quick  # no clang: only the sanitizer build uses it
  echo "== Build and test"
  bash scripts/build.sh -DBUILD_TESTING=ON -DDOTSMITH_BENCH=ON
  ctest --test-dir build --output-on-failure -j "$jobs"
  exit 0
fi

bash scripts/setup.sh test

echo "== Build the Debian package, running every test in its build, beside the sanitizer tree"
# One optimised, hardened compile serves the suite and the package that is
# then inspected (debian/rules runs the tests; terse shows only failures).
# It runs beside the sanitizer tree, each taking the cores the other leaves
# idle while it configures, links, runs its last tests or lintian; the
# fuzzers take a core once the sanitizer tree is done, and the package's
# report comes last.
package_log=$(mktemp)
package_done=$(mktemp -u)  # made when the package build ends, holding its exit status
(
  status=0
  DEB_BUILD_OPTIONS=terse bash tests/packaging/check-package.sh . >"$package_log" 2>&1 || status=$?
  echo "$status" >"$package_done"
) &
package=$!
# The fuzzers are built meanwhile at the lowest priority, on what the two
# builds leave idle (their links, configures and last tests).
fuzz_log=$(mktemp)
trap 'rm -f "$package_log" "$package_done" "$fuzz_log"' EXIT
nice -n 19 bash scripts/fuzz.sh --build >"$fuzz_log" 2>&1 &
fuzzers=$!
status=0

echo "== Build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
# Built with clang at -O1 with line tables only: half the compile of g++ -O2 -g,
# and every report still names its file and line.
sanitize_flags="-O1 -gline-tables-only -DNDEBUG"
if ! grep -qs '^CMAKE_CXX_COMPILER:.*clang++-14$' build-asan/CMakeCache.txt; then
  rm -rf build-asan  # a tree configured with another compiler cannot switch
fi
# The benchmarks are built here so that they keep building; bench/run-all.sh runs them.
if ! DOTSMITH_BUILD_DIR=build-asan bash scripts/build.sh -DDOTSMITH_SANITIZE=ON \
    -DDOTSMITH_BENCH=ON -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$sanitize_flags" ||
    ! ctest --test-dir build-asan --output-on-failure -j "$jobs" -E debian_package; then
  status=1
fi

if ((status != 0)); then
  wait "$package" || true
  echo "== The Debian package"
  cat "$package_log"
  exit 1
fi

echo "== Fuzz, beside the package build's last steps"
if ! wait "$fuzzers"; then
  cat "$fuzz_log"
  exit 1
fi
DOTSMITH_FUZZ_AFTER=$package_done bash scripts/fuzz.sh "${DOTSMITH_FUZZ_SECONDS:-30}" || status=1

echo "== The Debian package"
wait "$package" || true
cat "$package_log"
[[ $(cat "$package_done" 2>/dev/null) == 0 ]] || status=1
exit "$status"
