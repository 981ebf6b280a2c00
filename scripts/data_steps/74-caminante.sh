#!/usr/bin/env bash
# The animation of the sample's path walker: DATA\ANIMS\CAMINANTE.ANI (the soldier's figure with
# the climb and vault sequences).
# usage: 74-caminante.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS"
"$tool" ani "$src/ANIMS/CAMINANTE.ANI.TXT" "$out/ANIMS/CAMINANTE.ANI"
rm -f "$out/ANIMS/CAMINANTE.ANI.TXT"
