#!/usr/bin/env bash
# Runs one libFuzzer target for a while on its seeds (a CTest test of the sanitizer build, and
# scripts/fuzz.sh). New inputs go to a scratch folder, so the seed corpus stays as committed.
# usage: fuzz_one.sh TARGET SECONDS SEED_DIR   (VELTA_FUZZ_SECONDS, when set, overrides SECONDS)
set -u
target=$1 seconds=${VELTA_FUZZ_SECONDS:-$2} seeds=$3
name=$(basename "$target")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Whatever the target makes in the temporary folder goes with the work folder.
export TMPDIR="$work"
dirs=("$work/nuevos")
mkdir -p "${dirs[0]}"
[ -d "$seeds" ] && dirs+=("$seeds")
# An input that fails is kept in the current folder (the log names it).
if ! "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 \
     "${dirs[@]}" >"$work/log" 2>&1; then
  tail -n 40 "$work/log"
  echo "fuzz: $name FAILED"
  exit 1
fi
echo "fuzz: $name ran clean for ${seconds}s"
