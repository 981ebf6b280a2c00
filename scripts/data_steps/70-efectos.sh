#!/usr/bin/env bash
# The effects' sample data: the sound-ring library DATA\ANIMS\GRL\ONDAS.GRL (19 frames "ONDA_00D" to
# "ONDA_18D" of the top-left quarter of a ring, 32 x 32, its centre at the bottom-right pixel; a
# pixel's value is the ring's strength there) and the sample video DATA\VIDEO\MUESTRA.AVI (the
# committed test video, made by tools/fixtures/make_videos.sh).
# usage: 70-efectos.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$out/ANIMS/GRL"
awk 'BEGIN {
  w = 32; h = 32
  print "palette Ondas"
  for (i = 0; i < 256; ++i) print i, i, i
  print "end"
  for (k = 0; k <= 18; ++k) {
    r = 3 + k * 27 / 18; fuerza = 220 - 8 * k
    printf "graphic ONDA_%02dD Ondas 0 0\n", k
    for (y = 0; y < h; ++y) {
      fila = ""
      for (x = 0; x < w; ++x) {
        dx = x - (w - 1); dy = y - (h - 1)
        t = 1 - (sqrt(dx * dx + dy * dy) - r) / 3
        if (t > 1) t = 2 - t
        d = t > 0 ? int(t * fuerza) : 0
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
