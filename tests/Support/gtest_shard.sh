#!/usr/bin/env bash
# Runs one shard of a GoogleTest executable (GoogleTest's own sharding) and keeps its output for
# the per-case CTest tests, which report each case from it (gtest_resultado.sh). One process per
# shard instead of one per case: under the sanitizers a process costs far more than most cases.
# usage: gtest_shard.sh EXECUTABLE RESULTS_DIR SHARD_INDEX SHARD_COUNT
# Fails when the shard did not finish cleanly (a crash, a sanitizer report, a leak found at exit):
# its cases are then not reported and this test's output says why. A case that fails an
# expectation fails its own test instead, unless the shards run alone (see below).
set -u
exe=$1 dir=$2 index=$3 count=$4
mkdir -p "$dir"
log="$dir/shard$index.log"
rm -f "$log"
GTEST_TOTAL_SHARDS=$count GTEST_SHARD_INDEX=$index "$exe" > "$log" 2>&1
rc=$?
finished=$(grep -c '^\[==========\] .* ran\.' "$log")
sanitizer=$(grep -c 'ERROR: \(Address\|Leak\|UndefinedBehavior\)Sanitizer\|runtime error:' "$log")
if [ "$finished" -eq 0 ] || [ "$sanitizer" -ne 0 ]; then
  cat "$log"
  echo "gtest_shard: shard $index of $count of $(basename "$exe") did not finish cleanly (exit code $rc)"
  exit 1
fi
# Run without the per-case tests (VELTA_SHARDS_SOLOS=1, scripts/test.sh), a failing case fails
# its shard.
if [ -n "${VELTA_SHARDS_SOLOS:-}" ] && grep -q '^\[  FAILED  \]' "$log"; then
  cat "$log"
  exit 1
fi
grep -E '^\[(==========|  PASSED  |  FAILED  )\]' "$log"
exit 0
