#!/usr/bin/env bash
# The main menu's sample data: its animated background (VIDEO/tst.arlc) and its music
# (SONIDOS/MENU.WAV, streamed looped). usage: 50-menus.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/VIDEO" "$out/SONIDOS"
"$tool" rle anim "$src/VIDEO/TST.TXT" "$out/VIDEO/tst.arlc" > /dev/null
rm -f "$out/VIDEO/TST.TXT"
"$tool" wav "$out/SONIDOS/MENU.WAV" --rate 22050 --bits 16 --channels 2 --ms 2000 --tone 262 --volume 0.2
