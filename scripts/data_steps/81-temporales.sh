#!/usr/bin/env bash
# The developers' scratch files in DATA/Temporales: the test loop's library test.GRL (velta
# -PruebasDolmat; four small graphics, the fourth on a palette of its own that the day/night
# transformation shades) and the water test textures TexturaPruebas/Agua_00.BMP and Agua_01.BMP
# (8-bit, 256 x 256) that the water hot key puts on the viewed background's water pages.
# usage: 81-temporales.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3/Temporales
mkdir -p "$out/TexturaPruebas"

source_file=$(mktemp)
trap 'rm -f "$source_file"' EXIT
{
  echo "palette Base"
  echo "0 0 0"
  echo "255 255 255"
  echo "255 0 0"
  echo "0 255 0"
  echo "end"
  echo "palette Cielo"
  for i in $(seq 0 15); do echo "$((i * 16)) $((64 + i * 8)) $((255 - i * 4))"; done
  echo "end"
  n=0
  for name in Blanco Rojo Verde; do
    n=$((n + 1))
    echo "graphic $name Base 0 0"
    for r in $(seq 1 16); do printf "%s\n" "$(printf "$n %.0s" $(seq 1 16))"; done
    echo "end"
  done
  # The fourth: a ramp over the whole of its palette, one colour a column.
  echo "graphic Degradado Cielo 0 0"
  for r in $(seq 1 32); do echo "$(seq -s ' ' 0 15) $(seq -s ' ' 15 -1 0)"; done
  echo "end"
} > "$source_file"
"$tool" grl build "$source_file" "$out/test.GRL" > /dev/null

# A byte string of a 32-bit little-endian number, as printf escapes.
le32() { printf '\\%03o\\%03o\\%03o\\%03o' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }

# Agua_NN.BMP: a 256 x 256 picture at 8 bits, a blue-green palette; rows run up the picture, each
# a ramp of all 256 indices, turned the other way in the second texture.
bmp_agua() {
  local file=$1 reverse=$2 palette="" row="" i
  for i in $(seq 0 255); do palette+=$(printf '\\%03o\\%03o\\%03o\\000' $((96 + i * 159 / 255)) $((32 + i / 2)) $((i / 4))); done
  if [ "$reverse" = 1 ]; then seq_args="255 -1 0"; else seq_args="0 255"; fi
  for i in $(seq $seq_args); do row+=$(printf '\\%03o' "$i"); done
  {
    printf "BM$(le32 66614)$(le32 0)$(le32 1078)"
    printf "$(le32 40)$(le32 256)$(le32 256)\\001\\000\\010\\000$(le32 0)$(le32 65536)$(le32 2835)$(le32 2835)$(le32 256)$(le32 0)"
    printf "$palette"
    for i in $(seq 1 256); do printf "$row"; done
  } > "$file"
}
bmp_agua "$out/TexturaPruebas/Agua_00.BMP" 0
bmp_agua "$out/TexturaPruebas/Agua_01.BMP" 1
