#!/usr/bin/env bash
# The sample mission's real 3D scenario: the geometry of the house "CASA" (.mbi, compact layout).
# usage: 60-casa.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3/MISIONES/MUESTRA
mkdir -p "$out"
"$tool" mbi "$src/MISIONES/MUESTRA/CASA.TXT" "$out/CASA.MBI"
rm -f "$out/CASA.TXT"
