#!/usr/bin/env bash
# The inventory screen's libraries in DATA\INTERFAZ: INVENTARIO.GRL (its four mode buttons, each
# plain, active "A" and lit "I", 40 x 40 with a word; the partners' portraits "Retrato" + the kind
# word, 70 x 100; the cell under a placed object "CellCuadGrid"; the four corner marks of the pad's
# cursor, 6 x 6), the grids' backgrounds CUADRIC.GRL (a squad member's 4 x 6 cells) and CUADPERR.GRL (the
# dog's, greener), and one picture library per kind of object the sample's units carry, named by
# its picture class (CCUCHI.GRL holds "CCUCHI"), a box of the object's cells with its short name.
# usage: 62-inventario.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$(cd "$2" && pwd) out=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/INTERFAZ"

# The words the graphics write, in a text table of their own.
{
  printf 'ISAL Salir\nIINT Dar\nIEXA Ver\nIUSA Usar\n'
  printf 'RCOM COMANDO\nRESP ESPIA\nRCON CONDUC.\nRFRA FRANCO.\nRART ARTIFIC.\nRLAN LANCHERO\nRRAT RATERO\n'
  printf 'RTAM TAMSIRA\nRALE ALEMAN\nRVEH VEHICULO\nRBRO BROSKO\n'
} > "$tmp/inventario.str"

paleta() {
  # 0 black, 1 light grey, 2 dark slate, 3 yellow, 4 cream, 5 brown, 6 green, 7 white, 8 steel,
  # 9 dark green, 10 olive, 11 skin, 12 hair, 13 slate.
  printf 'palette Inv\n0 0 0\n200 200 200\n40 44 52\n220 180 60\n236 224 196\n110 80 50\n60 150 80\n250 250 250\n'
  printf '150 160 170\n28 58 52\n96 110 60\n232 184 140\n80 56 32\n70 76 90\nend\n'
}

# boton NAME WORD: the three looks, plain slate, active yellow-framed and dark, lit cream-framed.
boton() {
  printf 'canvas %s Inv 0 0 40 40 2\nbox 0 0 40 40 . 1\ntext %s 1 0 12 40 16\nend\n' "$1" "$2"
  printf 'canvas %sA Inv 0 0 40 40 0\nbox 0 0 40 40 . 3\nbox 1 1 38 38 . 3\ntext %s 3 0 12 40 16\nend\n' "$1" "$2"
  printf 'canvas %sI Inv 0 0 40 40 13\nbox 0 0 40 40 . 4\ntext %s 7 0 12 40 16\nend\n' "$1" "$2"
}

# retrato KIND ID: a head on a slate card with the kind's word below.
retrato() {
  printf 'canvas Retrato%s Inv 0 0 70 100 2\nbox 0 0 70 100 . 8\nbox 20 12 30 36 11 .\nbox 18 8 34 10 12 .\n' "$1"
  printf 'box 27 24 4 4 0 .\nbox 39 24 4 4 0 .\nbox 30 38 10 3 5 .\nbox 15 50 40 22 6 .\ntext %s 7 0 78 70 16\nend\n' "$2"
}

{
  printf 'font %s/FONTS/FUENTE.TXT\ntexts %s\n' "$src" "$tmp/inventario.str"
  paleta
  boton Salir ISAL; boton Intercambiar IINT; boton Examinar IEXA; boton Usar IUSA
  for r in "COMANDO RCOM" "ESPIA RESP" "CONDUCTOR RCON" "FRANCOTIRADOR RFRA" "ARTIFICIERO RART" "LANCHERO RLAN" \
           "RATERO RRAT" "TAMSIRA RTAM" "ALEMAN RALE" "VEHICULO RVEH" "BROSKO RBRO"; do
    retrato $r
  done
  printf 'canvas CellCuadGrid Inv 0 0 50 50 13\nbox 0 0 50 50 . 8\nend\n'
  for esquina in EsqSupI EsqSupD EsqInfI EsqInfD; do printf 'canvas %s Inv 0 0 6 6 3\nend\n' "$esquina"; done
} > "$tmp/inventario.txt"
"$tool" grl build "$tmp/inventario.txt" "$out/INTERFAZ/INVENTARIO.GRL" > /dev/null

# A grid's background: a frame, the title band and a dark square per cell of a 4 x 6 grid (its
# first cell 15 right of and 18 below the corner, cells of 50).
fondo() {
  printf 'canvas %s Inv 0 0 230 330 %s\nbox 0 0 230 330 . 1\nbox 1 1 228 16 2 .\n' "$1" "$2"
  for r in 0 1 2 3 4 5; do
    for c in 0 1 2 3; do printf 'box %d %d 50 50 %s 8\n' $((15 + 50 * c)) $((18 + 50 * r)) "$3"; done
  done
  printf 'end\n'
}
{ paleta; fondo CUADRIC 13 2; } > "$tmp/cuadric.txt"
{ paleta; fondo CUADPERR 9 10; } > "$tmp/cuadperr.txt"
"$tool" grl build "$tmp/cuadric.txt" "$out/INTERFAZ/CUADRIC.GRL" > /dev/null
"$tool" grl build "$tmp/cuadperr.txt" "$out/INTERFAZ/CUADPERR.GRL" > /dev/null

# The objects' pictures, from the footprints the sample mission's units declare: a box of the
# object's cells in a colour of its class, its name without the leading C, cut to six letters.
n=0
grep -o 'BICHOENCUAD \[ \.DIMBICHOX [0-9]* \.DIMBICHOY [0-9]* \.GFX [A-Z0-9_]* \]' "$src/MISIONES/MUESTRA/MUNDO.MSB" |
  awk '{ print $8, $4, $6 }' | sort -u -k1,1 | while read -r clase w h; do
    n=$((n + 1))
    id=$(printf 'C%03d' "$n")
    nombre=${clase#C}
    printf '%s %s\n' "$id" "${nombre:0:6}" > "$tmp/$clase.str"
    {
      printf 'font %s/FONTS/FUENTE.TXT\ntexts %s\n' "$src" "$tmp/$clase.str"
      paleta
      printf 'canvas %s Inv 0 0 %d %d %d\nbox 2 2 %d %d . 7\n' "$clase" $((50 * w)) $((50 * h)) $((3 + n % 8)) \
        $((50 * w - 4)) $((50 * h - 4))
      printf 'text %s 0 0 %d %d 16\nend\n' "$id" $((25 * h - 8)) $((50 * w))
    } > "$tmp/$clase.txt"
    "$tool" grl build "$tmp/$clase.txt" "$out/INTERFAZ/$clase.GRL" > /dev/null
  done
