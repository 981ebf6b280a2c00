#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each briefly on its seed corpus.
# usage: fuzz.sh [SECONDS_PER_TARGET]   (default 10)
set -euo pipefail
source "$(dirname "$0")/common.sh"
root=$(velta_root)
seconds=${1:-10}
build="$root/build/fuzz"
CC=clang CXX=clang++ velta_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTA_SANITIZE=ON \
  -DVELTA_FUZZ=ON -DVELTA_TESTS=OFF -DVELTA_BENCH=OFF
# The deterministic maths must give the same bits as in the GCC test build.
"$build/tests/determinismo/huella_det" || { echo "fuzz: the det:: fingerprint differs under clang"; exit 1; }
shopt -s nullglob
count=0
for target in "$build"/tests/fuzz/fuzz_*; do
  name=$(basename "$target"); name=${name#fuzz_}
  corpus="$root/tests/fuzz/corpus/$name"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus/." "$work/"
  echo "fuzz: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$work" >"$work.log" 2>&1 \
    || { tail -n 40 "$work.log"; echo "fuzz: $name FAILED"; exit 1; }
  rm -rf "$work" "$work.log"
  count=$((count + 1))
done
echo "fuzz: $count targets ran clean"
