#!/usr/bin/env bash
# The yard's decals and map destructions: PATIO.DES over a library of its decal graphics.
# usage: 65-pegotes.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2/MISIONES/MUESTRA out=$3/MISIONES/MUESTRA
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
"$tool" grl build "$src/PATIO_PEGOTES.TXT" "$tmp/PEGOTES.GRL"
"$tool" des build "$src/PATIO_DES.TXT" "$tmp/PEGOTES.GRL" "$out/PATIO.DES"
rm -f "$out/PATIO_PEGOTES.TXT" "$out/PATIO_DES.TXT"
