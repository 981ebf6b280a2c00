#!/usr/bin/env bash
# The processor check's mission: DATA\MISIONES\DV\DV.MIS, which the program plays unseen for 500
# frames on a first start (no OUTPUT\VELTA.CFG, or one whose TIPOCPU is 0) to choose the
# graphics level. It is the sample mission's folder with its mission file as DV.MIS. Runs after
# every step that writes the sample's folder.
# usage: 79-dv.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
out=$3
dia=$out/MISIONES/MUESTRA dv=$out/MISIONES/DV
rm -rf "$dv"
mkdir -p "$dv"
for f in "$dia"/*; do
  case "$(basename "$f")" in *.MIS) ;; *) cp -r "$f" "$dv/" ;; esac
done
cp "$dia/MUESTRA.MIS" "$dv/DV.MIS"
