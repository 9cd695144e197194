#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a bounded time (default 30 s)
# from the seed corpus; any finding fails the run and is kept in build-fuzz/.
#   fuzz.sh --build   only builds them
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
for compiler in clang-14 clang++-14; do
  command -v "$compiler" >/dev/null || {
    echo "fuzz.sh: $compiler is missing; 'bash scripts/setup.sh test' installs it" >&2
    exit 1
  }
done
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDOTSMITH_FUZZ=ON -DDOTSMITH_UI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null
[[ $seconds == --build ]] && exit 0

# Large seeds of the shapes that have broken readers, made here rather than kept.
seeds=(build-fuzz/seeds/read build-fuzz/seeds/edit build-fuzz/seeds/source build-fuzz/seeds/u8g2
  build-fuzz/seeds/sheet build-fuzz/seeds/bdf build-fuzz/seeds/gzip build-fuzz/seeds/lvgl
  build-fuzz/seeds/lvgl-bin)
mkdir -p "${seeds[@]}"
build-fuzz/fuzz/seed_corpus "${seeds[@]}"
# A small quarantine keeps AddressSanitizer's own memory well under the limit below.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}

# The fuzzers run side by side, one a core, each for the same seconds as alone.
jobs=${DOTSMITH_FUZZ_JOBS:-$(nproc)}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

fuzz() {  # fuzzer, seed folder, extra options; says what it found in one piece
  local fuzzer=$1 seeds=$2
  shift 2
  local work=build-fuzz/corpus/$fuzzer log=$logs/$fuzzer
  mkdir -p "$work" build-fuzz/findings
  if ! "build-fuzz/fuzz/$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix=build-fuzz/findings/ "$@" "$work" "$seeds" >"$log" 2>&1; then
    printf '%s\n%s found a fault; the input is in build-fuzz/findings/\n' \
      "$(tail -n 40 "$log")" "$fuzzer" >&2
    return 1
  fi
  printf '%s: %s\n' "$fuzzer" \
    "$(grep -E '^(stat::number_of_executed_units|Done)' "$log" | tr '\n' ' ' || true)"
}

# Until the file DOTSMITH_FUZZ_AFTER names appears (the test command's
# package build has ended), that build keeps a core and the fuzzers take the rest.
after=${DOTSMITH_FUZZ_AFTER:-}
slots() {
  if [[ -n $after && ! -e $after ]] && ((jobs > 1)); then
    echo $((jobs - 1))
  else
    echo "$jobs"
  fi
}
fuzzers=()
failed=0
reap() {  # forgets the fuzzers that have ended, noting any that failed
  local running=() still=() pid
  jobs -rp >"$logs/running"  # in this shell: a command substitution's has no jobs
  mapfile -t running <"$logs/running"
  for pid in "${fuzzers[@]}"; do
    if [[ " ${running[*]} " == *" $pid "* ]]; then still+=("$pid"); else wait "$pid" || failed=1; fi
  done
  fuzzers=("${still[@]}")
}
run() {  # starts a fuzzer once a core is free
  reap
  while ((${#fuzzers[@]} >= $(slots))); do
    sleep 0.2
    reap
  done
  echo "Fuzzing $1 for ${seconds}s"
  fuzz "$@" &
  fuzzers+=("$!")
}

run ReadImageMapFuzzer fuzz/corpus/read -max_len=1048576 -timeout=10 -rss_limit_mb=256
run EditFontFuzzer fuzz/corpus/edit
run CodeListFuzzer fuzz/corpus/codes -max_len=256
# The readers of font files take inputs up to 1 MB; a slow unit or a balloon
# of memory is a finding, so a quadratic path or an unbounded read fails.
readers=(-max_len=1048576 -timeout=10 -rss_limit_mb=256 -dict=fuzz/dictionaries/source.dict)
run ImportFontFuzzer fuzz/corpus/import "${readers[@]}" build-fuzz/seeds/source
run SourceFontFuzzer fuzz/corpus/source "${readers[@]}" build-fuzz/seeds/source
run U8g2FontFuzzer build-fuzz/seeds/u8g2 -max_len=1048576 -timeout=10 -rss_limit_mb=256
run SheetFuzzer build-fuzz/seeds/sheet -max_len=1048576 -timeout=10 -rss_limit_mb=256
run BdfFontFuzzer build-fuzz/seeds/bdf -max_len=1048576 -timeout=10 -rss_limit_mb=256 \
  -dict=fuzz/dictionaries/bdf.dict
run GzipFuzzer build-fuzz/seeds/gzip -max_len=1048576 -timeout=10 -rss_limit_mb=256
run LvglFontFuzzer build-fuzz/seeds/lvgl -max_len=1048576 -timeout=10 -rss_limit_mb=256 \
  -dict=fuzz/dictionaries/lvgl.dict
run LvglBinaryFuzzer build-fuzz/seeds/lvgl-bin -max_len=1048576 -timeout=10 -rss_limit_mb=256
run UnifontHexFuzzer fuzz/corpus/hex -max_len=1048576 -timeout=10 -rss_limit_mb=256
run VlwFontFuzzer fuzz/corpus/vlw -max_len=1048576 -timeout=10 -rss_limit_mb=256
while ((${#fuzzers[@]} > 0)); do
  sleep 0.2
  reap
done
exit $failed
