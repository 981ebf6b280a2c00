#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test; then
# the threaded tests under ThreadSanitizer.
set -euo pipefail
source "$(dirname "$0")/common.sh"
root=$(velta_root)
build="$root/build/test"
velta_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTA_SANITIZE=ON
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
cd "$build"
if [ $# -eq 0 ]; then
  # Every case, run in the shards alone (a failing case fails its shard, whose output shows it):
  # the per-case tests would add a process per case. Plain `ctest` in build/test also reports each
  # case on its own; `ctest -N` lists them.
  VELTA_SHARDS_SOLOS=1 ctest --output-on-failure -j "$(nproc)" -LE caso
  # The threads' shared data under ThreadSanitizer, which needs a build of its own (it does not
  # mix with AddressSanitizer); only the test that runs threads is built there.
  tsan="$root/build/tsan"
  cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTA_TSAN=ON -DVELTA_BENCH=OFF >/dev/null
  cmake --build "$tsan" -j "$(nproc)" --target test_tsan
  (cd "$tsan" && ctest --output-on-failure)
else
  ctest --output-on-failure -j "$(nproc)" "$@"
fi
