#!/usr/bin/env bash
# The main menu's sample data: its animated background (VIDEO/tst.arlc: the picture of
# VIDEO/FONDO.TXT under the lights of VIDEO/TST.TXT) and its music (SONIDOS/MENU.WAV, streamed
# looped). usage: 50-menus.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/VIDEO" "$out/SONIDOS"
"$tool" grl build "$src/VIDEO/FONDO.TXT" "$tmp/FONDO.GRL" > /dev/null
"$tool" grl render "$tmp/FONDO.GRL" FONDO "$tmp/FONDO.ppm" > /dev/null
cp "$src/VIDEO/TST.TXT" "$tmp/TST.TXT"
"$tool" rle anim "$tmp/TST.TXT" "$out/VIDEO/tst.arlc" > /dev/null
rm -f "$out/VIDEO/TST.TXT" "$out/VIDEO/FONDO.TXT" "$out/VIDEO/FONDO.STR"
"$tool" wav "$out/SONIDOS/MENU.WAV" --rate 22050 --bits 16 --channels 2 --ms 2000 --tone 262 --volume 0.2
