#!/usr/bin/env bash
# The application shell's sample data: the eight global fonts from one text source, the
# FX library (the effect palettes), the mission-logic library (its message background), and the
# default preferences in OUTPUT (processor class set, so that the processor check does not run).
# usage: 30-app.sh VELTATOOL DATA_SOURCE_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3

mkdir -p "$out/FONTS"
for f in Font_14 Font_8 Font_26 Font_8_Libreta Font_6; do
  "$tool" font build "$src/FONTS/FUENTE.TXT" "$out/FONTS/$f.fnm" > /dev/null
done
for f in Font_12_Color Font_19_Color; do
  "$tool" font build "$src/FONTS/FUENTE.TXT" "$out/FONTS/$f.fnc" > /dev/null
done
rm -f "$out/FONTS/FUENTE.TXT"

mkdir -p "$out/FX"
"$tool" grl build "$src/FX/FX.TXT" "$out/FX/FX.GRL" > /dev/null
rm -f "$out/FX/FX.TXT"

mkdir -p "$out/INTENDENCIA"
"$tool" grl build "$src/INTENDENCIA/INTENDENCIA.TXT" "$out/INTENDENCIA/Intendencia.grl" > /dev/null
rm -f "$out/INTENDENCIA/INTENDENCIA.TXT"

# Preferences are the player's: written once, then left to the program.
output="$out/../OUTPUT"
mkdir -p "$output"
if [ ! -f "$output/VELTA.CFG" ]; then
  printf '[\r\n  .TIPOCPU 3\r\n  .ESPECIAL 0\r\n  .ROLLING_EN_VENTANA 1\r\n  .MEGACACHE 700\r\n  .CACHE 1\r\n  .NUMENTRADASCACHE 175\r\n  .SONIDOS [ .MUSICAJUEGO 1 .VOLMUSICAJUEGO 1.0 .VOLGENERAL 1.0 ]\r\n  .QUORV [ .EFECTOS_ATMOSFERICOS 1 .ZOOM_GUAI 1 .CARAS3D 1 .FRAMEADO_ADAPTATIVO 1 .NIVEL 2 ]\r\n  .INFORED [ .VOLCADO 0 ]\r\n]\r\n' > "$output/VELTA.CFG"
fi
