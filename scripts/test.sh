#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (clang, in build/test) and
# runs every test, every fuzz target briefly on its seeds and the det:: fingerprint; meanwhile the
# threaded tests and the fingerprint again under ThreadSanitizer (GCC, in build/tsan).
# usage: test.sh [ctest arguments...]   (with arguments: only that ctest run in build/test)
set -euo pipefail
source "$(dirname "$0")/common.sh"
root=$(velta_root)
build="$root/build/test"
jobs=$(nproc)
velta_setup
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
# Every fuzz target runs briefly on its seeds: shorter on a machine of few cores, where the 75
# targets would otherwise take most of the run (an explicit setting wins).
export VELTA_FUZZ_SECONDS=${VELTA_FUZZ_SECONDS:-$(( jobs >= 6 ? 5 : 2 ))}
# This tree only compiles the benchmark programs, never runs them (their figures come from
# bench/run_all.sh's optimised tree): a machine of few cores leaves them out, where they would take
# a tenth of the build; the larger machines' runs still compile every one of them.
sanitized=("${VELTA_SANITIZED[@]}" -DVELTA_BENCH=$([ "$jobs" -ge 6 ] && echo ON || echo OFF))

if [ $# -ne 0 ]; then
  CC=clang CXX=clang++ velta_configure "$build" "${sanitized[@]}"
  cmake --build "$build" -j "$jobs"
  cd "$build" && exec ctest --output-on-failure -j "$jobs" "$@"
fi

# ThreadSanitizer does not mix with AddressSanitizer: its own build, of the one threaded test and
# the fingerprint only, with GCC (the program's compiler). It runs at a lower priority beside the
# main build, filling the cores that the main build and run leave idle.
tsan="$root/build/tsan"
mkdir -p "$tsan"
setsid bash -c '
  set -e
  source "$1/scripts/common.sh"
  CC=gcc CXX=g++ velta_configure "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTA_TSAN=ON -DVELTA_BENCH=OFF -DVELTA_PCH=ON -DVELTA_UNITY=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
  nice -n 10 cmake --build "$2" -j "$3" --target test_tsan huella_det
  cd "$2" && ctest --output-on-failure
' tsan "$root" "$tsan" "$jobs" >"$tsan/test.log" 2>&1 &
tsan_pid=$!
trap 'kill -- -"$tsan_pid" 2>/dev/null || true' EXIT

CC=clang CXX=clang++ velta_configure "$build" "${sanitized[@]}"
cmake --build "$build" -j "$jobs"
# Every case, run in the shards alone (a failing case fails its shard, whose output shows it):
# the per-case tests would add a process per case. Plain `ctest` in build/test also reports each
# case on its own; `ctest -N` lists them. The fuzz targets (label fuzz) run among the shards.
(cd "$build" && VELTA_SHARDS_SOLOS=1 ctest --output-on-failure -j "$jobs" -LE caso)

echo "test: waiting for the ThreadSanitizer run (build/tsan)"
status=0
wait "$tsan_pid" || status=$?
trap - EXIT
if [ "$status" -ne 0 ]; then
  tail -n 200 "$tsan/test.log"
  echo "test: the ThreadSanitizer run FAILED"
  exit 1
fi
sed -n '/^Test project/,$p' "$tsan/test.log"
