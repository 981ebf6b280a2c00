#!/usr/bin/env bash
# The sample mission's pre-drawn scenario PATIO: its stage file (MISIONES/MUESTRA/PATIO.ESC), its
# five views painted and cut into cells at levels 1.0 and 0.5 (PATIO.YUV, PATIO_V<v>_N<n>.CEL).
# usage: 60-escena.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2/MISIONES/MUESTRA out=$3/MISIONES/MUESTRA
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
"$tool" stage "$src/PATIO.TXT" "$out/PATIO.ESC"
pictures=()
for v in 0 1 2 3 4; do
  "$tool" paint "$src/PATIO_V$v.TXT" "$tmp/PATIO_V$v.ppm"
  pictures+=("$tmp/PATIO_V$v.ppm")
done
"$tool" cells "$out/PATIO" 0,2 "${pictures[@]}" > /dev/null
rm -f "$out/PATIO.TXT" "$out"/PATIO_V*.TXT
