#!/usr/bin/env bash
# Many pairs of network machines at once, by hand: COPIES copies of the two-process network cases
# (GARedProcesos, two ENet processes on 127.0.0.1 each) run together, ROUNDS times, on the test
# tree's build. The copies are the load. Prints how many runs passed and keeps the logs of those
# that did not. Not part of the test suite.
# usage: scripts/stress_red.sh [COPIES (16)] [ROUNDS (5)]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
programa="$root/build/test/tests/test_GestionAplicacion"
copias=${1:-16}
rondas=${2:-5}
[ -x "$programa" ] || { echo "build the test tree first (build/test)"; exit 2; }
salida=$(mktemp -d /tmp/stress_red.XXXXXX)
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); logs in $salida"
for ((r = 1; r <= rondas; r++)); do
  pids=()
  for ((i = 1; i <= copias; i++)); do
    (
      inicio=$(date +%s)
      nice "$programa" --gtest_filter='GARedProcesos.*' >"$salida/$r-$i.log" 2>&1
      echo "$? $(($(date +%s) - inicio))" >"$salida/$r-$i.rc"
    ) &
    pids+=($!)
  done
  wait "${pids[@]}"
  echo "round $r: load $(cut -d' ' -f1 /proc/loadavg)"
done
total=$(cat "$salida"/*.rc | wc -l)
bien=$(cat "$salida"/*.rc | grep -c '^0 ' || true)
lento=$(cat "$salida"/*.rc | awk '{ if ($2 > m) m = $2 } END { print m }')
echo "passed $bien of $total runs ($((2 * total)) pairs); slowest run ${lento}s"
for f in "$salida"/*.rc; do
  if grep -q '^0 ' "$f"; then rm -f "$f" "${f%.rc}.log"; fi
done
[ "$bien" -eq "$total" ] && rm -rf "$salida" && exit 0
echo "failed runs' logs: $salida"
exit 1
