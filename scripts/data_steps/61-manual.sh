#!/usr/bin/env bash
# The manual and objectives book's library, DATA\INTERFAZ\MANUAL.GRL: the open book "MANUAL"
# (400 x 300: two cream pages on a brown cover; the text lines lie at x 44 and 224 from its
# corner, the four buttons at their places: the page arrows at the pages' feet, the two tabs on
# the cover's right edge), the buttons' graphics (their lit look is the game's brightened
# palette row), and the objectives' box "NoOk" and tick "Ok" (drawn 3 right and 11 above the
# box's corner, so that it stands out of it). The book's pages come from data/INTERFAZ/MANUAL.TXT.
# usage: 61-manual.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$(cd "$2" && pwd) out=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/INTERFAZ"

# A tick 18 x 22: a long stroke down from the top right to (6, 19), a short one down from (1, 12).
tick() {
  awk 'BEGIN {
    for (y = 0; y < 22; y++) {
      row = ""
      for (x = 0; x < 18; x++) {
        on = 0
        if (y <= 19) { d = x - (6 + (19 - y) * 11 / 19); if (d >= -1 && d <= 1) on = 1 }
        if (y >= 12 && y <= 19) { d = x - (1 + (y - 12) * 5 / 7); if (d >= -1 && d <= 1) on = 1 }
        row = row (x ? " " : "") (on ? "13" : ".")
      }
      print row
    }
  }'
}

{
  cat <<SRC
font $src/FONTS/FUENTE.TXT
texts $src/STR/GLOBAL.STR
palette Manual
0 0 0
92 60 32
40 24 12
238 228 200
170 150 112
60 40 20
176 56 48
56 84 150
240 240 240
196 170 120
70 50 30
60 60 60
250 250 244
30 130 40
end
canvas MANUAL Manual 0 0 400 300 1
box 0 0 400 300 . 2
box 12 12 188 276 3 4
box 200 12 166 276 3 4
box 198 10 4 280 5 5
end
canvas Boton_Anterior Manual 0 0 24 14 9
box 0 0 24 14 . 10
box 5 6 2 2 10 10
box 7 5 2 4 10 10
box 9 4 2 6 10 10
box 11 3 2 8 10 10
box 13 6 6 2 10 10
end
canvas Boton_Siguiente Manual 0 0 24 14 9
box 0 0 24 14 . 10
box 17 6 2 2 10 10
box 15 5 2 4 10 10
box 13 4 2 6 10 10
box 11 3 2 8 10 10
box 5 6 6 2 10 10
end
canvas Boton_Mission Manual 0 0 30 44 6
box 0 0 30 44 . 2
text MOBJ 8 0 0 30 44
end
canvas Boton_MenuPrincipal Manual 0 0 30 44 7
box 0 0 30 44 . 2
text MIND 8 0 0 30 44
end
canvas NoOk Manual 0 0 14 14 12
box 0 0 14 14 . 11
end
graphic Ok Manual 0 0
SRC
  tick
  echo end
} > "$tmp/manual.txt"
"$tool" grl build "$tmp/manual.txt" "$out/INTERFAZ/MANUAL.GRL" > /dev/null
