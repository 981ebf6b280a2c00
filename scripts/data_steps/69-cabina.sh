#!/usr/bin/env bash
# The sample mission's tank cabin CABINA (DATA\MISIONES\MUESTRA\CABINA.MBI; its sector map is
# 60-sectores.sh's), the interior where the tank's driver's seat, gunner's seat and hatch stand, and
# the water under the yard's pond FONDO_ESTANQUE (FONDO_ESTANQUE.MBI), where a diver swims.
# usage: 69-cabina.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/MISIONES/MUESTRA"
"$tool" mbi "$src/MISIONES/MUESTRA/CABINA.TXT" "$out/MISIONES/MUESTRA/CABINA.MBI"
"$tool" mbi "$src/MISIONES/MUESTRA/FONDO_ESTANQUE.TXT" "$out/MISIONES/MUESTRA/FONDO_ESTANQUE.MBI"
rm -f "$out/MISIONES/MUESTRA/CABINA.TXT" "$out/MISIONES/MUESTRA/FONDO_ESTANQUE.TXT"
