#!/usr/bin/env bash
# The sample mission file MUESTRA.MIS: its text with the world record of MUNDO.MSB spliced in at
# the line @MUNDO@, and the two musics its scenarios play.
# usage: 66-mision.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3
dir=$out/MISIONES/MUESTRA
# The template's own header (its first "#" lines) stays out: the mission file starts with its root
# record, as the mission editor reads it.
awk -v mundo="$dir/MUNDO.MSB" '
  !cuerpo && /^#/ { next }
  { cuerpo = 1 }
  $0 == "@MUNDO@" { while ((getline l < mundo) > 0) if (l !~ /^#/) print l; next }
  { print }' "$dir/MUESTRA.MIS.TXT" > "$dir/MUESTRA.MIS"
rm -f "$dir/MUESTRA.MIS.TXT"
mkdir -p "$out/SONIDOS"
"$tool" wav "$out/SONIDOS/M_PATIO.WAV" --rate 22050 --bits 16 --channels 2 --ms 2000 --tone 262 --volume 0.2
"$tool" wav "$out/SONIDOS/M_CASA.WAV" --rate 22050 --bits 16 --channels 2 --ms 2000 --tone 196 --volume 0.2
