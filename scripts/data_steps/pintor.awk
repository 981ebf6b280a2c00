# Drawing functions for the data steps that write veltatool grl sources (awk -f pintor.awk -f ...):
# a grid of palette indices ("." transparent) drawn with rectangles, frames, ellipses, rings,
# triangles, lines and a 3 x 5 capital font, then printed as one "graphic" entry; the squad's
# faces (data/INTERFAZ/CARAS.TXT) read into CARAS and drawn as portraits.
BEGIN {
  split("A 010101111101101 B 110101110101110 C 011100100100011 D 110101101101110 E 111100110100111 " \
        "F 111100110100100 G 011100101101011 H 101101111101101 I 111010010010111 J 001001001101010 " \
        "K 101101110101101 L 100100100100111 M 101111111101101 N 110101101101101 O 010101101101010 " \
        "P 110101110100100 Q 010101101110011 R 110101110101101 S 011100010001110 T 111010010010010 " \
        "U 101101101101111 V 101101101101010 W 101101111111101 X 101101010101101 Y 101101010010010 " \
        "Z 111001010100111 0 111101101101111 1 010110010010111 2 110001010100111 3 110001010001110 " \
        "4 101101111001001 5 111100110001110 6 011100110101010 7 111001010010010 8 010101010101010 " \
        "9 010101011001110 - 000000111000000 . 000000000000010 : 000010000010000 + 000010111010000 " \
        "/ 001001010100100", _g, " ")
  for (_i = 1; _i < length(_g); _i += 2) GLIFO[_g[_i]] = _g[_i + 1]
}

# The terminal bar's palette under a name: 0 black, 1 light grey, 2 grey, 3 yellow, 4 blue, 5 red,
# 6 green, 7 dark, 8 cream, 9 white, 10 skin, 11 hair, 12 bright red, 13 olive, 14 steel, 15 brown.
function paleta_barra(nombre) {
  print "palette " nombre
  print "0 0 0"; print "200 200 200"; print "70 70 80"; print "220 180 60"; print "60 140 220"
  print "200 60 60"; print "60 170 80"; print "30 30 40"; print "255 240 160"; print "255 255 255"
  print "232 184 140"; print "80 56 32"; print "255 70 60"; print "96 110 60"; print "170 180 190"
  print "130 90 50"
  print "end"
}

function lienzo(w, h, c,   x, y) {
  ANCHO = w; ALTO = h
  delete PX
  for (y = 0; y < h; y++) for (x = 0; x < w; x++) PX[x, y] = c
}
function punto(x, y, c) { if (x >= 0 && y >= 0 && x < ANCHO && y < ALTO) PX[int(x), int(y)] = c }
function rect(x, y, w, h, c,   i, j) { for (j = y; j < y + h; j++) for (i = x; i < x + w; i++) punto(i, j, c) }
function marco(x, y, w, h, c,   i) {
  for (i = x; i < x + w; i++) { punto(i, y, c); punto(i, y + h - 1, c) }
  for (i = y; i < y + h; i++) { punto(x, i, c); punto(x + w - 1, i, c) }
}
# Pixels whose centre lies inside the ellipse of centre (cx, cy) and half axes rx, ry.
function elipse(cx, cy, rx, ry, c,   i, j, dx, dy) {
  for (j = int(cy - ry); j <= cy + ry; j++) for (i = int(cx - rx); i <= cx + rx; i++) {
    dx = (i + 0.5 - cx) / rx; dy = (j + 0.5 - cy) / ry
    if (dx * dx + dy * dy <= 1) punto(i, j, c)
  }
}
function anillo(cx, cy, r, g, c,   i, j, d) {
  for (j = int(cy - r); j <= cy + r; j++) for (i = int(cx - r); i <= cx + r; i++) {
    d = sqrt((i + 0.5 - cx) ^ 2 + (j + 0.5 - cy) ^ 2)
    if (d <= r && d > r - g) punto(i, j, c)
  }
}
function _lado(ax, ay, bx, by, px, py) { return (bx - ax) * (py - ay) - (by - ay) * (px - ax) }
function triangulo(x1, y1, x2, y2, x3, y3, c,   i, j, a, b, d, mx, my, Mx, My) {
  mx = x1 < x2 ? x1 : x2; mx = mx < x3 ? mx : x3; Mx = x1 > x2 ? x1 : x2; Mx = Mx > x3 ? Mx : x3
  my = y1 < y2 ? y1 : y2; my = my < y3 ? my : y3; My = y1 > y2 ? y1 : y2; My = My > y3 ? My : y3
  for (j = int(my); j <= My; j++) for (i = int(mx); i <= Mx; i++) {
    a = _lado(x1, y1, x2, y2, i + 0.5, j + 0.5); b = _lado(x2, y2, x3, y3, i + 0.5, j + 0.5)
    d = _lado(x3, y3, x1, y1, i + 0.5, j + 0.5)
    if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) punto(i, j, c)
  }
}
function linea(x0, y0, x1, y1, c,   n, k, t) {
  n = (x1 - x0) ^ 2 > (y1 - y0) ^ 2 ? x1 - x0 : y1 - y0
  if (n < 0) n = -n
  for (k = 0; k <= n; k++) { t = n ? k / n : 0; punto(int(x0 + (x1 - x0) * t + 0.5), int(y0 + (y1 - y0) * t + 0.5), c) }
}
# A text in the 3 x 5 font, each font pixel e x e; its width is 4e per character less e.
function texto(x, y, s, c, e,   k, g, gx, gy) {
  if (!e) e = 1
  s = toupper(s)
  for (k = 0; k < length(s); k++) {
    g = GLIFO[substr(s, k + 1, 1)]
    for (gy = 0; gy < 5; gy++) for (gx = 0; gx < 3; gx++)
      if (substr(g, gy * 3 + gx + 1, 1) == "1") rect(x + (4 * k + gx) * e, y + gy * e, e, e, c)
  }
}
function ancho_texto(s, e) { return (4 * length(s) - 1) * (e ? e : 1) }
function grafico(nombre, paleta, hx, hy,   x, y, l) {
  print "graphic " nombre " " paleta " " (hx + 0) " " (hy + 0)
  for (y = 0; y < ALTO; y++) {
    l = ""
    for (x = 0; x < ANCHO; x++) l = l (x ? " " : "") PX[x, y]
    print l
  }
  print "end"
}

# The faces table (data/INTERFAZ/CARAS.TXT) into NCARAS rows CARAS[k, "nombre"|"fondo"|"pelo"|
# "gorro"|"largo"]; a short line stops the step.
function lee_caras(fichero,   l, c, n) {
  NCARAS = 0
  while ((getline l < fichero) > 0) {
    if (l ~ /^#/ || l ~ /^[ \t]*$/) continue
    n = split(l, c, " ")
    if (n < 5) { print "pintor.awk: short face line: " l > "/dev/stderr"; exit 1 }
    NCARAS++
    CARAS[NCARAS, "nombre"] = c[1]; CARAS[NCARAS, "fondo"] = c[2]; CARAS[NCARAS, "pelo"] = c[3]
    CARAS[NCARAS, "gorro"] = c[4]; CARAS[NCARAS, "largo"] = c[5] == "LARGO"
  }
  close(fichero)
}
# "COMANDO" -> "Comando": the graphics' names.
function capitalizado(s) { return toupper(substr(s, 1, 1)) tolower(substr(s, 2)) }
# A 44 x 44 portrait with its corner at (x, y): a face with hair of colour pelo, a hat of colour
# gorro ("-" none), long hair down the sides, on the background fondo, a shirt below, framed;
# dead: grey with crossed eyes.
function retrato(x, y, fondo, pelo, gorro, largo, muerto) {
  rect(x, y, 44, 44, muerto ? 2 : fondo)
  rect(x + 12, y + 32, 20, 12, muerto ? 7 : fondo == 6 ? 13 : 6); elipse(x + 22, y + 20, 12, 15, muerto ? 1 : 10)
  if (!muerto) {
    elipse(x + 22, y + 8, 13, 7, pelo); rect(x + 9, y + 8, 3, 8, pelo); rect(x + 32, y + 8, 3, 8, pelo)
    if (largo) { rect(x + 7, y + 8, 5, 26, pelo); rect(x + 32, y + 8, 5, 26, pelo) }
    if (gorro != "-") { rect(x + 6, y + 2, 32, 3, gorro); rect(x + 12, y, 20, 4, gorro) }
    rect(x + 15, y + 17, 4, 3, 0); rect(x + 25, y + 17, 4, 3, 0); rect(x + 16, y + 17, 1, 1, 9); rect(x + 26, y + 17, 1, 1, 9)
  } else {
    linea(x + 14, y + 16, x + 18, y + 20, 0); linea(x + 18, y + 16, x + 14, y + 20, 0)
    linea(x + 26, y + 16, x + 30, y + 20, 0); linea(x + 30, y + 16, x + 26, y + 20, 0)
  }
  rect(x + 21, y + 21, 2, 5, muerto ? 2 : 15); rect(x + 17, y + 28, 10, 2, muerto ? 0 : 5)
  marco(x, y, 44, 44, 1)
}
