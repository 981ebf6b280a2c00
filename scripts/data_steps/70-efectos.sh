#!/usr/bin/env bash
# The effects' sample data: the sound-ring library DATA\ANIMS\GRL\ONDAS.GRL (19 frames "ONDA_00D" to
# "ONDA_18D" of the top-left quarter of a ring, 128 x 128, its centre at the bottom-right pixel; a
# pixel's value is the ring's strength there) and the sample video DATA\VIDEO\MUESTRA.AVI (the
# committed test video, made by tools/fixtures/make_videos.sh).
# The ring is a thin band (about 5 pixels across) that grows from a radius of 6 to 120 pixels. A
# pixel of strength d shows the picture d / 8 x (its distance from the centre) / 128 pixels farther
# out, so the strength is chosen for a small shift: from 5 pixels in the first frames down to 2 in
# the last. The quarter is the largest that 16-bit indices allow (4 x 128 x 128 = 65536), so that
# a ring is scaled up little on the screen.
# usage: 70-efectos.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$out/ANIMS/GRL"
awk 'BEGIN {
  w = 128; h = 128; banda = 2.5
  print "palette Ondas"
  for (i = 0; i < 256; ++i) print i, i, i
  print "end"
  for (k = 0; k <= 18; ++k) {
    r = 6 + k * (120 - 6) / 18
    desplazamiento = 5 - 3 * k / 18
    fuerza = desplazamiento * 8 * w / r; if (fuerza > 255) fuerza = 255
    printf "graphic ONDA_%02dD Ondas 0 0\n", k
    for (y = 0; y < h; ++y) {
      fila = ""
      for (x = 0; x < w; ++x) {
        dx = x - (w - 1); dy = y - (h - 1)
        e = sqrt(dx * dx + dy * dy) - r; if (e < 0) e = -e
        t = 1 - e / banda
        d = t > 0 ? int(t * fuerza + 0.5) : 0
        fila = fila (x ? " " : "") (d > 0 ? d : ".")
      }
      print fila
    }
    print "end"
  }
}' > "$tmp/ONDAS.TXT"
"$tool" grl build "$tmp/ONDAS.TXT" "$out/ANIMS/GRL/ONDAS.GRL" > /dev/null

mkdir -p "$out/VIDEO"
cp "$root/tests/fixtures/video/CUADRO.AVI" "$out/VIDEO/MUESTRA.AVI"
