#!/usr/bin/env bash
# The help picture DATA\MENUS\AYUDA.JPG that F1 shows during a mission: a 640 x 480 JPEG listing the
# mouse and the keys of data/INTERFAZ/MAPEADOINPUT.MSB a player needs, each line a key (yellow) and
# what it does (white), in two columns under a title. Drawn with veltatool's grl canvas and the
# global font's source (data/FONTS/FUENTE.TXT; the texts become Windows-1252 as every game text),
# rendered to PPM and compressed with libjpeg's cjpeg.
# usage: 53-ayuda.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$(cd "$2" && pwd) out=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Column | key | what it does (the key's text may be empty for a line that goes on).
lineas() {
  cat <<'TXT'
1|Clic izquierdo|andar, usar el objeto
1|Doble clic|correr
1|Clic derecho|parar, soltar objeto
1|Clic en cara|elegirlo y centrarlo
1|1 a 9|elegir un comando
1|0|deseleccionar
1|May+1 a 9|varios a la vez
1|Tab (pulsada)|cursor sensible
1|F11 (pulsada)|cursor de armas
1|Intro|agacharse, levantarse
1|Espacio|resaltar objetos
1|May+Espacio|resaltar enemigos
1|E (asiento)|conducir con teclas
1|F (asiento)|dejar las teclas
2|Flechas|mover la vista
2|Al volante|flechas conducen
2|+  -  *|acercar, alejar, 1:1
2|Alt+Flechas|girar la cámara
2|F2|ojo: ver lo que ven
2|F4|cámara: seguir a uno
2|F5|mapa
2|F6 y clic|abre el libro
2|F10 (pulsada)|mirar
2|F12|mostrar/ocultar barra
2|Ctrl+S Ctrl+L|grabar, cargar rápido
2|Pausa|pausa
2|Esc|menú del juego
2|F1|esta ayuda; Esc sale
TXT
}

# The text table of the picture: T000 the title, then two ids per line.
{
  echo "T000 Ayuda: el ratón y las teclas"
  lineas | awk -F'|' '{ printf "K%03d %s\nA%03d %s\n", NR, $2, NR, $3 }'
} | iconv -f UTF-8 -t CP1252 > "$tmp/AYUDA.STR"

# Each text is placed in a box of its own width (the font's glyphs are 8 pixels wide, the boxes
# centre it), so that the lines start at their column; a line 26 rows below the one before. A
# line that would leave the picture stops the build (the picture tool refuses its box).
{
  echo "palette Ayuda"
  echo "0 0 0"; echo "255 255 255"; echo "16 22 36"; echo "236 196 72"; echo "96 112 150"; echo "40 52 80"
  echo "end"
  echo "font $src/FONTS/FUENTE.TXT"
  echo "texts $tmp/AYUDA.STR"
  echo "canvas AYUDA Ayuda 0 0 640 480 2"
  echo "box 0 0 640 480 . 4"
  echo "box 1 1 638 478 . 4"
  echo "text T000 3 0 20 640 40 2"
  echo "box 24 76 592 1 4 ."
  LC_ALL=C awk -F' ' -v tabla="$tmp/AYUDA.STR" '
    BEGIN { while ((getline l < tabla) > 0) texto[substr(l, 1, 4)] = substr(l, 6) }
    function pon(id, color, x, y,   n) {
      n = length(texto[id])
      if (n > 0) printf "text %s %d %d %d %d 18\n", id, color, x, y, 8 * n
    }
    { col[NR] = $0 }
    END {
      for (i = 1; i in col; i++) {
        c = col[i]; fila[c]++
        x = c == 1 ? 24 : 328
        y = 92 + (fila[c] - 1) * 26
        pon(sprintf("K%03d", i), 3, x, y)
        pon(sprintf("A%03d", i), 1, x + (c == 1 ? 124 : 120), y)
      }
    }' < <(lineas | cut -d'|' -f1)
  echo "end"
} > "$tmp/ayuda.txt"
"$tool" grl build "$tmp/ayuda.txt" "$tmp/AYUDA.GRL" > /dev/null
"$tool" grl render "$tmp/AYUDA.GRL" AYUDA "$tmp/AYUDA.ppm" > /dev/null
mkdir -p "$out/MENUS"
cjpeg -quality 90 -baseline "$tmp/AYUDA.ppm" > "$out/MENUS/AYUDA.JPG"
