#!/usr/bin/env bash
# The stripped German script soldier's animation DATA\ANIMS\DESNUDO.ANI (the soldier's figure,
# ABI\SOLDADO.ABI).
# usage: 69-desnudo.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS"
"$tool" ani "$src/ANIMS/DESNUDO.ANI.TXT" "$out/ANIMS/DESNUDO.ANI"
rm -f "$out/ANIMS/DESNUDO.ANI.TXT"
