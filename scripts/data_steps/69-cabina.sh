#!/usr/bin/env bash
# The sample mission's tank cabin CABINA (DATA\MISIONES\MUESTRA\CABINA.MBI; its sector map is
# 60-sectores.sh's), the interior where the tank's driver's seat, gunner's seat and hatch stand.
# usage: 69-cabina.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/MISIONES/MUESTRA"
"$tool" mbi "$src/MISIONES/MUESTRA/CABINA.TXT" "$out/MISIONES/MUESTRA/CABINA.MBI"
rm -f "$out/MISIONES/MUESTRA/CABINA.TXT"
