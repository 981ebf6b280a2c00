#!/usr/bin/env bash
# The menu pages' sample data: the libraries of DATA\MENUS with every graphic the pages ask for
# (a small background block and one button block each, in colours of their own), the sixteen
# tutorial desks DATA\TUTORIAL\tutorial_N.GRL, the tutorial hand MANOTUTO.ABI with its 256x256
# "HOJA.BMP" sheet, and the fifth tutorial's demo OUTPUT\DV05.ROL (the sample mission for two
# seconds). The credits pictures are committed JPEGs (data/CREDITOS, tools/fixtures/make_creditos.sh).
# The pages' fonts are the global ones (30-app.sh).
# usage: 52-paginas.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A block of w x h pixels of colour c with a border of colour 1.
block() {
  local name=$1 w=$2 h=$3 c=$4
  echo "graphic $name Menus 0 0"
  awk -v w="$w" -v h="$h" -v c="$c" 'BEGIN {
    for (y = 0; y < h; y++) {
      line = "";
      for (x = 0; x < w; x++) line = line ((x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 1 : c) (x < w - 1 ? " " : "");
      print line;
    }
  }'
  echo "end"
}

# library FILE BACKGROUND [BUTTON...]: the background is 64 x 48, every button 32 x 16.
library() {
  local file=$1 background=$2
  shift 2
  {
    echo "palette Menus"
    echo "0 0 0"
    echo "255 255 255"
    for i in $(seq 2 15); do echo "$(((i * 37) % 256)) $(((i * 91) % 256)) $(((i * 53 + 40) % 256))"; done
    echo "end"
    block "$background" 64 48 2
    local n=3
    for name in "$@"; do
      block "$name" 32 16 $((n % 14 + 2))
      n=$((n + 1))
    done
  } > "$tmp/lib.txt"
  "$tool" grl build "$tmp/lib.txt" "$file" > /dev/null
}

mkdir -p "$out/MENUS" "$out/TUTORIAL"
library "$out/MENUS/PLAYERS.GRL" PLAYERS accept delete new edit
library "$out/MENUS/MISSIONS.GRL" MISSIONS start savedgames BotonBarra
library "$out/MENUS/DIFICULTAD.GRL" DIFICULTAD easy normal hard
library "$out/MENUS/save_game.GRL" savegame save
library "$out/MENUS/LOADSAVE.GRL" LOADSAVE start QuickLoad
library "$out/MENUS/OPTIONS.GRL" OPTIONS video CONTROLS SOUNDO GAMEO
library "$out/MENUS/soundopts.GRL" soundopts botonbarra
library "$out/MENUS/NOTA.GRL" NOTA
library "$out/MENUS/gameoptions.GRL" gameoptions check botonbarra
library "$out/MENUS/INGAME.GRL" INGAME exit ql qs restart load save options
library "$out/MENUS/SCORE.GRL" SCORE SCORECONTINUE MEDALLA
library "$out/MENUS/TUTORIALLISTA.GRL" TUTORIAL start
for i in $(seq 1 16); do
  library "$out/TUTORIAL/tutorial_$i.GRL" ESCRITORIO
done

"$tool" abi "$src/TUTORIAL/MANOTUTO.TXT" "$out/TUTORIAL/MANOTUTO.ABI" > /dev/null
rm -f "$out/TUTORIAL/MANOTUTO.TXT"

# The demo: the sample mission, 50 frames of waiting, then its end.
output="$out/../OUTPUT"
mkdir -p "$output"
printf 'MUESTRA\r\nMUESTRA\r\n640 480\r\n0 0 0 0 0\r\n1 1\r\nWAIT 50 0\r\n' > "$output/DV05.ROL"
