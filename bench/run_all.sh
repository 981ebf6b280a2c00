#!/usr/bin/env bash
# Every benchmark program in one run: configures and builds the optimised tree (build/release,
# tests left out: the tree of the Release check), runs each bench_* program in turn and prints
# every ratio and goal line again at the end, by program. Not part of the test suite. Extra
# arguments go to every program (for example --benchmark_repetitions=5 for medians, the
# repetitions interleaved).
# usage: bench/run_all.sh [benchmark arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
build="$root/build/release"
velta_setup
velta_configure "$build" -DCMAKE_BUILD_TYPE=Release -DVELTA_TESTS=OFF -DVELTA_BENCH=ON "${VELTA_RELEASE[@]}"
cmake --build "$build" -j "$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Repeated runs interleave their repetitions: a drift of the machine's speed then falls on both
# benchmarks of a ratio alike instead of on whichever ran during it.
for a in "$@"; do
  case $a in --benchmark_repetitions=*) [ "${a#*=}" -gt 1 ] && set -- "$@" --benchmark_enable_random_interleaving=true; break ;; esac
done
salida=$(mktemp -d)
trap 'rm -rf "$salida"' EXIT
fallos=0
for programa in "$build"/bench/bench_*; do
  [ -x "$programa" ] || continue
  nombre=$(basename "$programa")
  echo "=== $nombre"
  if ! "$programa" "$@" 2>/dev/null | tee "$salida/$nombre"; then
    echo "!!! $nombre failed"
    fallos=$((fallos + 1))
  fi
done
echo
echo "=== Ratios and goals of every program"
for f in "$salida"/bench_*; do
  lineas=$(grep -E 'goal|not measured|restated' "$f" || true)
  [ -n "$lineas" ] && printf '%s\n%s\n' "$(basename "$f")" "$lineas"
done
echo
echo "unmet: $(cat "$salida"/bench_* | grep -c 'NOT MET' || true), not measured: $(cat "$salida"/bench_* | grep -c 'not measured' || true), programs failed: $fallos"
