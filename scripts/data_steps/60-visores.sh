#!/usr/bin/env bash
# The world viewers' graphic libraries: the binoculars and sight frames, the binoculars
# information panel, the world cursor, and the terminal library (the viewer buttons, the magnifier
# outline CONTORNOLUPA and the cover mark PARAPETO the mission root keeps), drawn from
# their text sources in INTERFAZ/VISORES.
# usage: 60-visores.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
[ -d "$src/INTERFAZ/VISORES" ] || exit 0
mkdir -p "$out/INTERFAZ"
for pair in PRISMATICOS:PRISMATICOS.GRL MIRILLA:MIRILLA.GRL CURMUNDO:CURMUNDO.GRL InfoPrismaticos:InfoPrismaticos.grl \
            TERMINAL:TERMINAL.GRL; do
  name=${pair%%:*} lib=${pair#*:}
  "$tool" grl build "$src/INTERFAZ/VISORES/$name.TXT" "$out/INTERFAZ/$lib" > /dev/null
  rm -f "$out/INTERFAZ/VISORES/$name.TXT"
done
rmdir "$out/INTERFAZ/VISORES" 2>/dev/null || true
