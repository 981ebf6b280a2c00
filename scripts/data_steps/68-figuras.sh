#!/usr/bin/env bash
# The sample soldier's figure and human animation: DATA\ANIMS\ABI\SOLDADO.ABI (the box commando
# with a run and a crouch) and DATA\ANIMS\SOLDADO.ANI.
# usage: 68-figuras.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS/ABI"
"$tool" abi "$src/ANIMS/ABI/SOLDADO.TXT" "$out/ANIMS/ABI/SOLDADO.ABI"
"$tool" ani "$src/ANIMS/SOLDADO.ANI.TXT" "$out/ANIMS/SOLDADO.ANI"
rm -f "$out/ANIMS/ABI/SOLDADO.TXT" "$out/ANIMS/SOLDADO.ANI.TXT"
