#!/usr/bin/env bash
# The sample yard's street lamps: DATA\ANIMS\ABI\FAROLA.ABI (the standing lamp) and FAROLA_PIE.ABI
# (the foot a broken lamp leaves), and the two pieces a broken lamp throws, each a figure with its
# animation definition: DATA\ANIMS\FAROLA_POSTE.ANI (the falling post, ABI\FAROLA_POSTE.ABI) and
# FAROLA_FAROL.ANI (the tumbling lantern, ABI\FAROLA_FAROL.ABI).
# usage: 69-farolas.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS/ABI"
for n in FAROLA FAROLA_PIE FAROLA_POSTE FAROLA_FAROL; do
  "$tool" abi "$src/ANIMS/ABI/$n.TXT" "$out/ANIMS/ABI/$n.ABI"
  rm -f "$out/ANIMS/ABI/$n.TXT"
done
for n in FAROLA_POSTE FAROLA_FAROL; do
  "$tool" ani "$src/ANIMS/$n.ANI.TXT" "$out/ANIMS/$n.ANI"
  rm -f "$out/ANIMS/$n.ANI.TXT"
done
