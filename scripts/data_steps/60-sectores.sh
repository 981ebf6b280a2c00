#!/usr/bin/env bash
# The sector maps of the sample mission's scenarios: MISIONES/MUESTRA/*.SEC.TXT become *.SEC
# (PATIO with a shared "HAS2" hash section, CASA with "HASH", as their sources say).
# usage: 60-sectores.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3/MISIONES/MUESTRA
shopt -s nullglob
for source in "$out"/*.SEC.TXT; do
  "$tool" sectormap build "$source" "${source%.TXT}"
  rm -f "$source"
done
