#!/usr/bin/env bash
# The sample yard's street lamps: DATA\ANIMS\ABI\FAROLA.ABI (the standing lamp) and FAROLA_PIE.ABI
# (the foot a broken lamp leaves).
# usage: 69-farolas.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS/ABI"
for n in FAROLA FAROLA_PIE; do
  "$tool" abi "$src/ANIMS/ABI/$n.TXT" "$out/ANIMS/ABI/$n.ABI"
  rm -f "$out/ANIMS/ABI/$n.TXT"
done
