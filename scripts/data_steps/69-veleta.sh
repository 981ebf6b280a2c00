#!/usr/bin/env bash
# The sample's animated prop: DATA\ANIMS\ABI\VELETA.ABI (a weather vane whose arrow turns) and
# DATA\ANIMS\VELETA.ANI (its looping sequence with a sound mark and two node events).
# usage: 69-veleta.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS/ABI"
"$tool" abi "$src/ANIMS/ABI/VELETA.TXT" "$out/ANIMS/ABI/VELETA.ABI"
"$tool" ani "$src/ANIMS/VELETA.ANI.TXT" "$out/ANIMS/VELETA.ANI"
rm -f "$out/ANIMS/ABI/VELETA.TXT" "$out/ANIMS/VELETA.ANI.TXT"
