#!/usr/bin/env bash
# Builds the program and the sample data, then runs velta on them: windowed where a display
# exists, headless (SDL's dummy drivers) otherwise. Extra arguments go to velta.
set -euo pipefail
source "$(dirname "$0")/common.sh"
root=$(velta_root)
build="$root/build/release"
# The benchmarks are not the program: bench/run_all.sh builds them in this tree, the test tree builds them too.
velta_build "$build" -DCMAKE_BUILD_TYPE=Release -DVELTA_TESTS=OFF -DVELTA_BENCH=OFF "${VELTA_RELEASE[@]}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fi
cd "$build/run"
exec "$build/src/Main/velta" "$@"
