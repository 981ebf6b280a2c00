#!/usr/bin/env bash
# The sample by night: DATA\MISIONES\MUESTRANOCHE is the sample mission's folder with its mission
# file as MUESTRANOCHE.MIS and the world's light mode NOCTURNA on (the yard is lit only by
# spotlights; the house, without NOCTURNO, stays lit). `velta -Warp MUESTRANOCHE` starts it; the
# day mission is unchanged. Runs after every step that writes the sample's folder.
# usage: 79-noche.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
out=$3
dia=$out/MISIONES/MUESTRA noche=$out/MISIONES/MUESTRANOCHE
rm -rf "$noche"
mkdir -p "$noche"
for f in "$dia"/*; do
  case "$(basename "$f")" in *.MIS) ;; *) cp -r "$f" "$noche/" ;; esac
done
noche_de() {
  sed 's/^\( *\)\.DATOS_LUZAMBIENTE \[ \.NOCTURNA 0 \]/\1.DATOS_LUZAMBIENTE [ .NOCTURNA 1 ]/' "$1" > "$2"
  grep -q '\.DATOS_LUZAMBIENTE \[ \.NOCTURNA 1 \]' "$2" || {
    echo "79-noche.sh: $1 has no daylight record to turn to night" >&2
    exit 1
  }
}
noche_de "$dia/MUESTRA.MIS" "$noche/MUESTRANOCHE.MIS"
noche_de "$dia/MUNDO.MSB" "$noche/MUNDO.MSB"
