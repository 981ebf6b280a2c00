#!/usr/bin/env bash
# The walkers' sounds (codes ZAMB, SAHI, NDR4, BUZ1, BUZ3 and ESF1 in SONIDOS/SONIDOS.LIS), which
# every pedestrian motor preloads: one tone each.
# usage: 45-peatones.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3/SONIDOS
mkdir -p "$out"
"$tool" wav "$out/ZAMBULLIDA.WAV" --rate 22050 --bits 16 --ms 300 --tone 140 --volume 0.5
"$tool" wav "$out/CAIDA.WAV" --rate 22050 --bits 16 --ms 150 --tone 70 --volume 0.6
"$tool" wav "$out/CAIDA_ORILLA.WAV" --rate 22050 --bits 16 --ms 200 --tone 110 --volume 0.5
"$tool" wav "$out/BURBUJAS1.WAV" --rate 22050 --bits 16 --ms 250 --tone 600 --volume 0.3
"$tool" wav "$out/BURBUJAS3.WAV" --rate 22050 --bits 16 --ms 250 --tone 520 --volume 0.3
"$tool" wav "$out/CABLE.WAV" --rate 22050 --bits 16 --ms 200 --tone 900 --volume 0.3
