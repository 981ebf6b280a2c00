#!/usr/bin/env bash
# The barracks' allies' room: the parapet a scripted ally shelters behind
# (DATA\ANIMS\ABI\PARAPETO.ABI, its animation "BASE") and the armed crowd member's figure, the
# soldier's, under the allied pistol look's name (DATA\ANIMS\ALI1.ANI).
# usage: 69-aliados.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS/ABI"
"$tool" abi "$src/ANIMS/ABI/PARAPETO.TXT" "$out/ANIMS/ABI/PARAPETO.ABI"
rm -f "$out/ANIMS/ABI/PARAPETO.TXT"
"$tool" ani "$src/ANIMS/SOLDADO.ANI.TXT" "$out/ANIMS/ALI1.ANI"
