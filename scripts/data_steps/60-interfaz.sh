#!/usr/bin/env bash
# The in-game interface's sample data: INTERFAZ.MSB is copied as it is; its graphic libraries
# CONTROLES.GRL and FONDOITEMS.GRL are drawn from their text sources; the terminal bar's
# BARRA.GRL, the console panels' TERMINALCONSOLA.GRL and the progress screen's SAVELOAD.GRL are
# drawn here from boxes (a frame, a fill and a mark), written as veltatool grl sources first.
# usage: 60-interfaz.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/INTERFAZ"
for lib in CONTROLES FONDOITEMS; do
  "$tool" grl build "$src/INTERFAZ/$lib.TXT" "$out/INTERFAZ/$lib.GRL" > /dev/null
  rm -f "$out/INTERFAZ/$lib.TXT"
done

# caja NAME W H FRAME FILL MARK [HOTX HOTY]: a W x H graphic of palette P, its one-pixel frame in
# colour FRAME, its inside FILL, and a centred mark of colour MARK half its size ("." for none).
caja() {
  awk -v n="$1" -v w="$2" -v h="$3" -v b="$4" -v f="$5" -v m="$6" -v hx="${7:-0}" -v hy="${8:-0}" 'BEGIN {
    printf "graphic %s P %d %d\n", n, hx, hy
    for (y = 0; y < h; y++) {
      linea = ""
      for (x = 0; x < w; x++) {
        c = f
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1) c = b
        else if (m != "." && x >= w / 4 && x < w - w / 4 && y >= h / 4 && y < h - h / 4) c = m
        linea = linea (x ? " " : "") c
      }
      print linea
    }
    print "end"
  }'
}
paleta() {
  printf 'palette P\n0 0 0\n200 200 200\n70 70 80\n220 180 60\n60 140 220\n200 60 60\n60 170 80\n30 30 40\n255 240 160\nend\n'
}

# The terminal bar: its background along the bottom of a 640 x 480 screen, the face panel's
# background, and one button per mode, the global batch and each backpack kind.
{
  paleta
  caja FondoBarra 640 32 1 7 .
  caja FondoCaras 48 14 1 2 .
  caja BotonOjo 24 24 1 2 4
  caja BotonCamara 24 24 1 2 3
  caja BotonMapa 24 24 1 2 6
  caja BotonCuaderno 24 24 1 2 8
  caja BotonBatch 24 24 1 2 5
  caja BotonMochila 24 24 3 2 3
  caja BotonArmas 24 24 3 2 5
  caja BotonActuar 24 24 3 2 6
  caja BotonSoltar 24 24 3 2 4
  caja BotonAccion 24 24 3 2 8
  caja BotonMultiple 24 24 4 2 4
  caja BotonChusma 24 24 6 2 6
} > "$out/INTERFAZ/BARRA.TXT"
# The console panels: the face and item cells and the two cursor frames.
{
  paleta
  caja FONDOCARA 78 74 1 7 . 39 37
  caja FONDOITEMS 78 78 1 7 . 39 39
  caja CURSORCARAS1 78 74 3 . . 39 37
  caja CURSORCARAS2 78 74 8 . . 39 37
} > "$out/INTERFAZ/TERMINALCONSOLA.TXT"
# The progress screen: a 480 x 400 picture, the bar, nine spark frames (centred on their hot
# spot) and the two labels.
{
  paleta
  caja DIBUJO 480 400 1 7 .
  caja BARRA 288 12 3 8 .
  for k in 1 2 3 4 5 6 7 8 9; do caja "Chispa0$k" $((4 + k)) $((4 + k)) 8 3 . $(((4 + k) / 2)) $(((4 + k) / 2)); done
  caja LOAD 40 12 1 6 .
  caja SAVE 40 12 1 5 .
} > "$out/INTERFAZ/SAVELOAD.TXT"
# The sample mission's notebook picture (MUESTRA.BAS names it), shown by the map mode.
{
  paleta
  caja LibretaMuestra 96 72 1 8 6
} > "$out/INTERFAZ/LibretaMuestra.TXT"
"$tool" grl build "$out/INTERFAZ/LibretaMuestra.TXT" "$out/MISIONES/MUESTRA/LibretaMuestra.GRL" > /dev/null
rm -f "$out/INTERFAZ/LibretaMuestra.TXT"
for lib in BARRA TERMINALCONSOLA SAVELOAD; do
  "$tool" grl build "$out/INTERFAZ/$lib.TXT" "$out/INTERFAZ/$lib.GRL" > /dev/null
  rm -f "$out/INTERFAZ/$lib.TXT"
done
