#!/usr/bin/env bash
# The fish shoal's two multi-fish figures, DATA\ANIMS\ABI\BANCOA.ABI and BANCOB.ABI, which the
# shoal's behaviour loads for its groups of fish in turn.
# usage: 69-peces.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS/ABI"
for n in BANCOA BANCOB; do
  "$tool" abi "$src/ANIMS/ABI/$n.TXT" "$out/ANIMS/ABI/$n.ABI"
  rm -f "$out/ANIMS/ABI/$n.TXT"
done
