#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitizer build of the tests (clang, build/test) and runs each
# for a while on its seed corpus, as many side by side as there are cores.
# usage: fuzz.sh [SECONDS_PER_TARGET]   (default 10)
set -euo pipefail
source "$(dirname "$0")/common.sh"
root=$(velta_root)
seconds=${1:-10}
build="$root/build/test"
velta_setup
CC=clang CXX=clang++ velta_configure "$build" "${VELTA_SANITIZED[@]}"
cmake --build "$build" -j "$(nproc)" --target fuzz_targets huella_det
# The deterministic maths must give the same bits as in the GCC build.
"$build/tests/determinismo/huella_det" || { echo "fuzz: the det:: fingerprint differs under clang"; exit 1; }
cd "$build"
VELTA_FUZZ_SECONDS=$seconds ctest --output-on-failure -j "$(nproc)" -L fuzz
