#!/usr/bin/env bash
# Files compiled on their own as the plain build compiles them (GCC, no batches, no precompiled
# header; scripts/compila_solos.py): a tree configured in build/solos, nothing built there.
# usage: solos.sh [--todos]   (default: the files changed since main and those that include a changed header directly; on
# main itself, as CI runs it, the files its last commit changed: a landing's merge brings its branch)
set -euo pipefail
source "$(dirname "$0")/common.sh"
root=$(velta_root)
build="$root/build/solos"
velta_setup
CC=gcc CXX=g++ velta_configure "$build" -DCMAKE_BUILD_TYPE=Release -DVELTA_BENCH=OFF
if [ "${1:-}" = "--todos" ]; then
  exec python3 "$root/scripts/compila_solos.py" "$build" -j "$(nproc)"
fi
base=main
head=$(git -C "$root" rev-parse HEAD)
for ref in main origin/main; do
  if [ "$head" = "$(git -C "$root" rev-parse --verify -q "$ref" || true)" ]; then base=HEAD^; fi
done
exec python3 "$root/scripts/compila_solos.py" "$build" --cambiados "$base" -j "$(nproc)"
