#!/usr/bin/env bash
# The sprite libraries of the 2D animations (DATA\ANIMS\GRL), drawn from their text sources.
# usage: 71-sprites.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS/GRL"
for txt in "$src"/ANIMS/GRL/*.TXT; do
  name=$(basename "$txt" .TXT)
  "$tool" grl build "$txt" "$out/ANIMS/GRL/$name.GRL" > /dev/null
  rm -f "$out/ANIMS/GRL/$name.TXT"
done
