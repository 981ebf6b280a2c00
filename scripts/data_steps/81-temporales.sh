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

# The scene tests' models and house: the sample's commando and tank figures and the house "CASA"
# (both tests read the commando: the scene test from DATA\ANIMS\ABI, the default test from here).
src=$2
"$tool" abi "$src/ANIMS/ABI/COMANDO.TXT" "$out/comando.abi" > /dev/null
"$tool" abi "$src/ANIMS/ABI/PANZER3.TXT" "$out/panzer3_sk.abi" > /dev/null
"$tool" mbi "$src/MISIONES/MUESTRA/CASA.TXT" "$out/casa.mbi" > /dev/null

# Cursores.GRL: the default test's pointer "Target", a white cross with a red centre.
{
  echo "palette Cursor"
  echo "0 0 0"
  echo "255 255 255"
  echo "255 0 0"
  echo "end"
  echo "graphic Target Cursor 7 7"
  for r in $(seq 0 14); do
    row=""
    for c in $(seq 0 14); do
      if [ "$r" -ge 6 ] && [ "$r" -le 8 ] && [ "$c" -ge 6 ] && [ "$c" -le 8 ]; then row+="2 "
      elif [ "$r" = 7 ] || [ "$c" = 7 ]; then row+="1 "
      else row+="0 "; fi
    done
    echo "$row"
  done
  echo "end"
} > "$source_file"
"$tool" grl build "$source_file" "$out/Cursores.GRL" > /dev/null

# The two test stages: TEST.MAB (the scene test, over the house: its two wings and a water butt,
# five views) and HLex.MAB (the default test: a wall and a post, three views). No masks: the
# tests draw their own backgrounds.
stage() {
  local file=$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "version 2" "special 1" "$@" > "$source_file"
  "$tool" stage "$source_file" "$file" > /dev/null
}
stage "$3/MISIONES/MISION01/TEST.MAB" \
  "volume prism 0 0 0  0 0 1 -60   20 20  120 20  120 90  20 90" \
  "volume prism 0 0 0  0 0 1 -45   120 40  180 40  180 160  120 160" \
  "volume cylinder 190 30 0 10 20" \
  "view 0 0 0 40" "end" "view 0 0 90 40" "end" "view 0 0 180 40" "end" "view 0 0 270 40" "end" \
  "view 0 0 0 90" "end"
stage "$3/MISIONES/HL/HLex.MAB" \
  "volume prism 0 0 0  0 0 1 -40   -200 100  200 100  200 116  -200 116" \
  "volume cylinder -1700 -160 0 8 30" \
  "view 0 0 45 40" "end" "view 0 0 135 40" "end" "view 0 0 0 90" "end"
