#!/usr/bin/env bash
# The sample units' animation definition: DATA\ANIMS\COMANDO.ANI, over the box figure
# ABI\COMANDO.ABI ("Parado" and "Andar").
# usage: 67-ani.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS"
"$tool" ani "$src/ANIMS/COMANDO.ANI.TXT" "$out/ANIMS/COMANDO.ANI"
rm -f "$out/ANIMS/COMANDO.ANI.TXT"
