#!/usr/bin/env bash
# The cursor library DATA/INTERFAZ/CURSORES.GRL: one picture per graphic name of
# data/INTERFAZ/CURSORES.NOMBRES. Every picture is an arrow whose tip is the hot spot; a name
# other than the plain arrow "Flecha" carries a tag under the arrow made from its name without
# the frame number (one word: its first five letters; several: two letters of the first and three
# of the second, then the initials), so that the player tells the cursors apart: "Puerta1" shows
# PUERT, "SalirFachada2" SAFAC. A name that says the action cannot be done ("N" before a capital,
# as "NPistola") has its tag in red and a red bar across the arrow. The frames of an animation
# differ in the arrow's colour, so that frame changes show.
# usage: 20-cursores.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
names="$src/INTERFAZ/CURSORES.NOMBRES"
[ -f "$names" ] || exit 0
source_file=$(mktemp)
trap 'rm -f "$source_file"' EXIT
grep -v '^#' "$names" | awk -f "$(dirname "$0")/pintor.awk" -f <(cat <<'AWK'
  BEGIN {
    # 0 black (outline and plate), 1 white (tag), 2 red (cannot), 3 to 14 the frames' colours.
    print "palette Cursores"
    print "0 0 0"; print "255 255 255"; print "230 40 40"
    print "80 220 80"; print "250 210 60"; print "90 170 250"; print "250 130 40"; print "200 110 240"
    print "60 220 210"; print "250 120 170"; print "170 230 60"; print "150 150 255"; print "230 230 120"
    print "120 200 140"; print "255 170 110"
    print "end"
    # The arrow: 1 inside, 0 edge, . outside; 8 x 12, tip at (0, 0).
    split("0....... 00...... 010..... 0110.... 01110... 011110.. 0111110. 01111110 0111000. 010110.. " \
          "00.0110. .....00.", flecha, " ")
  }
  function palabras(b, w,   n, i, c, cur) {
    n = 0; cur = ""
    for (i = 1; i <= length(b); i++) {
      c = substr(b, i, 1)
      if (c ~ /[A-Z]/ && cur != "" && substr(b, i - 1, 1) !~ /[A-Z]/) { w[++n] = cur; cur = "" }
      cur = cur c
    }
    if (cur != "") w[++n] = cur
    return n
  }
  function etiqueta(b,   w, n, t, i) {
    n = palabras(b, w)
    if (n == 1) t = substr(w[1], 1, 5)
    else {
      t = substr(w[1], 1, 2) substr(w[2], 1, 3)
      for (i = 3; i <= n; i++) t = t substr(w[i], 1, 1)
    }
    return toupper(substr(t, 1, 5))
  }
  $1 != "" {
    nombre = $1
    base = nombre; sub(/[0-9]+$/, "", base)
    neg = base ~ /^N[A-Z]/
    if (neg) base = substr(base, 2)
    tag = base == "Flecha" ? "" : etiqueta(base)
    # One word whose first five letters others share: its first three letters and its last two.
    if (base ~ /^Inter/ && base != "Interr") tag = toupper(substr(base, 1, 3) substr(base, length(base) - 1))
    color = 3 + (nfr[base]++ % 12)
    lienzo(tag == "" ? 8 : 6 + ancho_texto(tag) + 2, tag == "" ? 12 : 18, ".")
    for (y = 0; y < 12; y++) for (x = 0; x < 8; x++) {
      c = substr(flecha[y + 1], x + 1, 1)
      if (c == "1") punto(x, y, color)
      else if (c == "0") punto(x, y, 0)
    }
    if (neg) linea(0, 9, 7, 2, 2)
    # The tag: its letters on a black plate from (5, 11).
    if (tag != "") {
      rect(5, 11, ANCHO - 5, 7, 0)
      texto(6, 12, tag, neg ? 2 : 1)
    }
    grafico(nombre, "Cursores", 0, 0)
  }
AWK
) > "$source_file"
mkdir -p "$out/INTERFAZ"
"$tool" grl build "$source_file" "$out/INTERFAZ/CURSORES.GRL"
# The pad-driven interface loads its own cursor library: the same pictures, which its actions panel
# shows by cursor number.
cp "$out/INTERFAZ/CURSORES.GRL" "$out/INTERFAZ/CURSORESCONSOLA.GRL"
rm -f "$out/INTERFAZ/CURSORES.NOMBRES"
