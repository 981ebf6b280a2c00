#!/usr/bin/env bash
# The in-game interface's sample data: INTERFAZ.MSB is copied as it is; its graphic libraries
# CONTROLES.GRL and FONDOITEMS.GRL are drawn from their text sources.
# usage: 60-interfaz.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/INTERFAZ"
for lib in CONTROLES FONDOITEMS; do
  "$tool" grl build "$src/INTERFAZ/$lib.TXT" "$out/INTERFAZ/$lib.GRL" > /dev/null
  rm -f "$out/INTERFAZ/$lib.TXT"
done
