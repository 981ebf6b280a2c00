#!/usr/bin/env bash
# The sample mission's scenario thumbnails for the developer tools' shortcut window (ALT+A):
# MUESTRA.ATE, one test pattern per scenario (no artists' pictures ship).
# usage: 80-atajo.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3/MISIONES/MUESTRA
mkdir -p "$out"
"$tool" ate build "$out/MUESTRA.ATE" patio:PATIO casa:CASA cuartel:CUARTEL cabina:CABINA fondo_estanque:FONDO_ESTANQUE
