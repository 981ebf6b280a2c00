#!/usr/bin/env bash
# The sample soldier's figure and human animation: DATA\ANIMS\ABI\SOLDADO.ABI (the box commando
# with a run and a crouch) and DATA\ANIMS\SOLDADO.ANI; the sample animal's figure and animal
# animation: DATA\ANIMS\ABI\CABALLO.ABI (a box horse that grazes, walks and runs) and
# DATA\ANIMS\CABALLO.ANI; the sample climber's human animation on the soldier's figure,
# DATA\ANIMS\TREPADOR.ANI.
# usage: 68-figuras.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS/ABI"
for n in SOLDADO CABALLO; do
  "$tool" abi "$src/ANIMS/ABI/$n.TXT" "$out/ANIMS/ABI/$n.ABI"
  "$tool" ani "$src/ANIMS/$n.ANI.TXT" "$out/ANIMS/$n.ANI"
  rm -f "$out/ANIMS/ABI/$n.TXT" "$out/ANIMS/$n.ANI.TXT"
done
"$tool" ani "$src/ANIMS/TREPADOR.ANI.TXT" "$out/ANIMS/TREPADOR.ANI"
rm -f "$out/ANIMS/TREPADOR.ANI.TXT"
# The sample cable walker's, DATA\ANIMS\COLGADOR.ANI.
"$tool" ani "$src/ANIMS/COLGADOR.ANI.TXT" "$out/ANIMS/COLGADOR.ANI"
rm -f "$out/ANIMS/COLGADOR.ANI.TXT"
