#!/usr/bin/env bash
# The cursor library DATA/INTERFAZ/CURSORES.GRL: one small arrow per graphic name of
# data/INTERFAZ/CURSORES.NOMBRES, each frame of an animation in its own colour so that frame
# changes show. usage: 20-cursores.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
names="$src/INTERFAZ/CURSORES.NOMBRES"
[ -f "$names" ] || exit 0
source_file=$(mktemp)
trap 'rm -f "$source_file"' EXIT
{
  echo "palette Cursores"
  echo "0 0 0"
  for i in $(seq 1 15); do echo "$((i * 16)) $((255 - i * 16)) $(((i * 97) % 256))"; done
  echo "end"
  n=0
  grep -v '^#' "$names" | while read -r name; do
    [ -n "$name" ] || continue
    c=$((n % 15 + 1))
    n=$((n + 1))
    echo "graphic $name Cursores 0 0"
    echo "$c . . . . ."
    echo "$c $c . . . ."
    echo "$c $c $c . . ."
    echo "$c $c $c $c . ."
    echo "$c $c $c $c $c ."
    echo "$c $c . . . ."
    echo "$c . . . . ."
    echo "end"
  done
} > "$source_file"
mkdir -p "$out/INTERFAZ"
"$tool" grl build "$source_file" "$out/INTERFAZ/CURSORES.GRL"
rm -f "$out/INTERFAZ/CURSORES.NOMBRES"
