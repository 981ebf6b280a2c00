#!/usr/bin/env bash
# The in-game interface's sample data: INTERFAZ.MSB is copied as it is; its graphic libraries
# CONTROLES.GRL and FONDOITEMS.GRL are drawn from their text sources; the terminal bar's
# BARRA.GRL is painted here (scripts/data_steps/pintor.awk), the console panels'
# TERMINALCONSOLA.GRL and the progress screen's SAVELOAD.GRL are drawn from boxes (a frame, a fill
# and a mark); each is written as a veltatool grl source first.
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

# The terminal bar (BARRA.GRL, palette B): its background, 48 pixels along the bottom of a 640 x 480
# screen; the faces' frame; and a 28 x 28 button per mode, batch button, backpack button and item,
# each in three looks (N resting, R under the pointer, P pressed or on) with a picture of what it
# does: an eye, a camera, a map, a notebook, a record dot, a play arrow, two play arrows, a
# backpack, the multiple selection's and the crowd's heads, a knife, a grenade, a pair of pliers, a
# lockpick, a club; the group's crouch and stand-up (one figure low, one tall beside a small one)
# and the crowd ally's postures (standing, lying, kneeling) and attack and hold fire (a fist, a
# crossed fist), and the group's pistol. The faces' portraits (one per squad member of
# data/INTERFAZ/CARAS.TXT, and the dead one's) are 44 x 44.
awk -v tabla_caras="$src/INTERFAZ/CARAS.TXT" -f "$(dirname "$0")/pintor.awk" -f <(cat <<'AWK'
  BEGIN {
    paleta_barra("B")
    lienzo(640, 48, 7); rect(0, 0, 640, 1, 1); rect(0, 1, 640, 1, 2); grafico("FondoBarra", "B")
    # The faces group's frame: round the left arrow (10 x 20, from 10 above the cells), the four
    # 60 x 48 cells and the right arrow, from (4, 4) on the screen, two pixels clear.
    lienzo(264, 62, "."); marco(0, 0, 264, 62, 3); marco(1, 1, 262, 60, 3); grafico("FondoCaras", "B")
    nb = split("Ojo Camara Mapa Cuaderno Batch Grabar Reproducir Mochila Multiple Chusma Cuchillo Granada Tenazas Ganzua " \
                "Porra Agachar Levantar DePie Tumbado Arrodillado Atacar NoAtacar Pistola TecladoOn TecladoOff Sumergir Emerger " \
                "Muneco", iconos, " ")
    for (b = 1; b <= nb; b++) {
      boton(iconos[b], "N"); boton(iconos[b], "R"); boton(iconos[b], "P")
    }
    lee_caras(tabla_caras)
    for (k = 1; k <= NCARAS; k++) {
      lienzo(44, 44, ".")
      retrato(0, 0, CARAS[k, "fondo"], CARAS[k, "pelo"], CARAS[k, "gorro"], CARAS[k, "largo"], 0)
      grafico("Cara" capitalizado(CARAS[k, "nombre"]) "Barra", "B")
    }
    lienzo(44, 44, "."); retrato(0, 0, 2, "-", "-", 0, 1); grafico("CaraMuertoBarra", "B")
  }
  # A button's look: N grey on a light frame, R a white frame round a cream one, P dark inside a
  # double yellow frame, its picture a pixel lower and to the right.
  function boton(icono, look,   d) {
    lienzo(28, 28, look == "P" ? 7 : 2)
    if (look == "N") marco(0, 0, 28, 28, 1)
    if (look == "R") { marco(0, 0, 28, 28, 9); marco(1, 1, 26, 26, 8) }
    if (look == "P") { marco(0, 0, 28, 28, 3); marco(1, 1, 26, 26, 3) }
    d = look == "P" ? 1 : 0
    dibujo(icono, 4 + d, 4 + d, look)
    grafico("Boton" icono (look == "N" ? "" : look), "B")
  }
  # The picture of a button in the 20 x 20 square from (x, y).
  function dibujo(icono, x, y, look,   j, k) {
    if (icono == "Ojo") {
      elipse(x + 10, y + 10, 10, 6, 9); anillo(x + 10, y + 10, 5, 5, 4); elipse(x + 10, y + 10, 2, 2, 0)
    } else if (icono == "Camara") {
      rect(x + 1, y + 5, 18, 13, 14); marco(x + 1, y + 5, 18, 13, 0); rect(x + 4, y + 2, 6, 3, 14)
      anillo(x + 10, y + 11, 5, 2, 0); elipse(x + 10, y + 11, 3, 3, 4)
    } else if (icono == "Mapa") {
      rect(x, y + 2, 20, 16, 8); linea(x + 7, y + 2, x + 7, y + 17, 3); linea(x + 13, y + 2, x + 13, y + 17, 3)
      linea(x + 2, y + 13, x + 9, y + 7, 6); linea(x + 9, y + 7, x + 17, y + 11, 4)
      linea(x + 14, y + 4, x + 17, y + 7, 5); linea(x + 17, y + 4, x + 14, y + 7, 5)
    } else if (icono == "Cuaderno") {
      rect(x + 3, y, 15, 20, 8); marco(x + 3, y, 15, 20, 15)
      for (j = 3; j < 20; j += 4) { linea(x + 6, y + j, x + 16, y + j, 4); rect(x + 1, y + j - 1, 3, 2, 14) }
    } else if (icono == "Batch") {
      triangulo(x + 1, y + 3, x + 1, y + 17, x + 9, y + 10, 6); triangulo(x + 10, y + 3, x + 10, y + 17, x + 18, y + 10, 6)
    } else if (icono == "Grabar") {
      elipse(x + 10, y + 8, 7, 7, look == "P" ? 12 : 5); texto(x + 4, y + 16, "REC", look == "P" ? 9 : 1)
    } else if (icono == "Reproducir") {
      triangulo(x + 4, y + 1, x + 4, y + 15, x + 16, y + 8, 6); texto(x + 2, y + 16, "PLAY", look == "P" ? 9 : 1)
    } else if (icono == "Mochila") {
      rect(x + 3, y + 4, 14, 15, 13); marco(x + 3, y + 4, 14, 15, 11); rect(x + 3, y + 4, 14, 6, 15)
      marco(x + 3, y + 4, 14, 6, 11); anillo(x + 10, y + 4, 4, 1, 11); rect(x + 9, y + 8, 2, 3, 3)
    } else if (icono == "Multiple") {
      for (k = 0; k < 3; k++) { elipse(x + 4 + 6 * k, y + 7, 3, 3, 10); rect(x + 1 + 6 * k, y + 11, 7, 7, 6) }
    } else if (icono == "Chusma") {
      for (k = 0; k < 2; k++) { elipse(x + 6 + 8 * k, y + 6, 4, 4, 10); rect(x + 2 + 8 * k, y + 11, 9, 8, 15) }
    } else if (icono == "Cuchillo") {
      triangulo(x + 19, y, x + 6, y + 11, x + 9, y + 14, 14); linea(x + 19, y, x + 8, y + 12, 9)
      rect(x + 4, y + 12, 4, 3, 3); linea(x + 1, y + 18, x + 6, y + 13, 15); linea(x + 2, y + 18, x + 6, y + 14, 15)
      linea(x + 1, y + 17, x + 5, y + 13, 15)
    } else if (icono == "Granada") {
      elipse(x + 10, y + 12, 7, 8, 13); marco(x + 8, y + 2, 4, 3, 14); anillo(x + 15, y + 3, 3, 1, 14)
      linea(x + 4, y + 12, x + 16, y + 12, 0); linea(x + 10, y + 5, x + 10, y + 19, 0)
    } else if (icono == "Tenazas") {
      # Two crossed jaws, red handles below.
      linea(x + 4, y + 1, x + 13, y + 11, 14); linea(x + 5, y + 1, x + 14, y + 11, 14)
      linea(x + 16, y + 1, x + 7, y + 11, 14); linea(x + 15, y + 1, x + 6, y + 11, 14)
      elipse(x + 10, y + 10, 2, 2, 0)
      linea(x + 7, y + 11, x + 2, y + 19, 5); linea(x + 8, y + 12, x + 3, y + 19, 5)
      linea(x + 13, y + 11, x + 18, y + 19, 5); linea(x + 12, y + 12, x + 17, y + 19, 5)
    } else if (icono == "Ganzua") {
      # A ring, a thin shaft and a hooked tip.
      anillo(x + 5, y + 14, 4, 1, 3); linea(x + 8, y + 11, x + 17, y + 2, 14); linea(x + 8, y + 12, x + 17, y + 3, 14)
      linea(x + 17, y + 2, x + 19, y + 5, 14); rect(x + 12, y + 6, 2, 2, 14)
    } else if (icono == "Agachar") {
      # A figure down on its heels, an arrow pointing down.
      elipse(x + 6, y + 9, 3, 3, 10); rect(x + 3, y + 12, 7, 5, 6); rect(x + 2, y + 17, 9, 2, 6)
      linea(x + 15, y + 3, x + 15, y + 16, 9); triangulo(x + 12, y + 13, x + 18, y + 13, x + 15, y + 18, 9)
    } else if (icono == "Levantar") {
      # A tall figure, an arrow pointing up.
      elipse(x + 6, y + 3, 3, 3, 10); rect(x + 4, y + 6, 5, 8, 6); rect(x + 4, y + 14, 2, 6, 6); rect(x + 7, y + 14, 2, 6, 6)
      linea(x + 15, y + 4, x + 15, y + 18, 9); triangulo(x + 12, y + 6, x + 18, y + 6, x + 15, y + 1, 9)
    } else if (icono == "DePie") {
      elipse(x + 10, y + 3, 3, 3, 10); rect(x + 7, y + 6, 7, 8, 15); rect(x + 7, y + 14, 3, 6, 15); rect(x + 11, y + 14, 3, 6, 15)
    } else if (icono == "Tumbado") {
      elipse(x + 3, y + 14, 3, 3, 10); rect(x + 6, y + 12, 13, 5, 15); linea(x, y + 19, x + 19, y + 19, 13)
    } else if (icono == "Arrodillado") {
      elipse(x + 9, y + 4, 3, 3, 10); rect(x + 6, y + 7, 7, 7, 15); rect(x + 6, y + 14, 9, 3, 15); rect(x + 13, y + 14, 3, 6, 15)
    } else if (icono == "Atacar") {
      # A fist.
      rect(x + 5, y + 6, 10, 9, 10); marco(x + 5, y + 6, 10, 9, 11)
      for (k = 0; k < 3; k++) linea(x + 8 + 3 * k, y + 6, x + 8 + 3 * k, y + 10, 11)
      rect(x + 7, y + 15, 6, 4, 5)
    } else if (icono == "NoAtacar") {
      rect(x + 5, y + 6, 10, 9, 10); marco(x + 5, y + 6, 10, 9, 11); rect(x + 7, y + 15, 6, 4, 5)
      linea(x + 1, y + 1, x + 18, y + 18, 12); linea(x + 2, y + 1, x + 19, y + 18, 12)
      linea(x + 18, y + 1, x + 1, y + 18, 12); linea(x + 19, y + 1, x + 2, y + 18, 12)
    } else if (icono == "Pistola") {
      # A steel barrel and slide over a brown grip, the trigger guard between.
      rect(x + 2, y + 5, 16, 5, 14); marco(x + 2, y + 5, 16, 5, 0); rect(x + 16, y + 3, 2, 2, 14)
      rect(x + 4, y + 10, 6, 9, 15); marco(x + 4, y + 10, 6, 9, 11); anillo(x + 12, y + 12, 2, 1, 0)
    } else if (icono == "TecladoOn" || icono == "TecladoOff") {
      # A steering wheel; crossed out while the keys drive (the button stops them).
      anillo(x + 10, y + 10, 9, 2, 0); elipse(x + 10, y + 10, 2, 2, 0)
      linea(x + 2, y + 10, x + 18, y + 10, 0); linea(x + 10, y + 10, x + 10, y + 18, 0)
      if (icono == "TecladoOn") { linea(x + 1, y + 1, x + 18, y + 18, 12); linea(x + 2, y + 1, x + 19, y + 18, 12) }
    } else if (icono == "Sumergir" || icono == "Emerger") {
      # Waves and an arrow down into them, or up out of them.
      for (k = 0; k < 3; k++) linea(x + 1 + 6 * k, y + 7, x + 4 + 6 * k, y + 5, 4)
      rect(x, y + 8, 20, 12, 4); linea(x + 10, y + 2, x + 10, y + 17, 9)
      if (icono == "Sumergir") triangulo(x + 6, y + 13, x + 14, y + 13, x + 10, y + 18, 9)
      else triangulo(x + 6, y + 6, x + 14, y + 6, x + 10, y + 1, 9)
    } else if (icono == "Muneco") {
      # A grey rat with its key on its back.
      elipse(x + 9, y + 13, 7, 4, 1); elipse(x + 16, y + 12, 3, 2, 1); rect(x + 17, y + 11, 1, 1, 0)
      linea(x + 2, y + 14, x, y + 18, 15); rect(x + 8, y + 5, 2, 5, 3); rect(x + 6, y + 4, 6, 2, 3)
    } else if (icono == "Porra") {
      # A brown club thickening to its head.
      linea(x + 3, y + 18, x + 10, y + 11, 15); linea(x + 4, y + 18, x + 11, y + 11, 15)
      elipse(x + 13, y + 7, 5, 5, 15); anillo(x + 13, y + 7, 5, 1, 11); rect(x + 2, y + 17, 3, 3, 0)
    }
  }
AWK
) > "$out/INTERFAZ/BARRA.TXT"
# The console panels: the face and item cells, the two cursor frames and the sniper's sight.
{
  paleta
  caja FONDOCARA 78 74 1 7 . 39 37
  caja FONDOITEMS 78 78 1 7 . 39 39
  caja CURSORCARAS1 78 74 3 . . 39 37
  caja CURSORCARAS2 78 74 8 . . 39 37
  # The sight a sniper's aim marker shows, as in the mouse-driven terminal's library.
  printf 'graphic MIRA P 4 4\n'
  printf '%s\n' '. . . . 5 . . . .' '. . 5 5 5 5 5 . .' '. 5 . . 5 . . 5 .' '. 5 . . . . . 5 .' '5 5 5 . . . 5 5 5' \
    '. 5 . . . . . 5 .' '. 5 . . 5 . . 5 .' '. . 5 5 5 5 5 . .' '. . . . 5 . . . .' end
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
