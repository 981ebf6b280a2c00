#!/usr/bin/env bash
# The yard's pond: PATIO.GMA, the water meshes of PATIO's views with their texture page.
# usage: 66-agua.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2/MISIONES/MUESTRA out=$3/MISIONES/MUESTRA
mkdir -p "$out"
"$tool" gma build "$src/PATIO_AGUA.TXT" "$out/PATIO.GMA"
rm -f "$out/PATIO_AGUA.TXT"
