#!/usr/bin/env bash
# The animals' sounds (codes PER1, PER2, MORS, PNGN, RATA and PCHU in SONIDOS/SONIDOS.LIS): the
# dogs' two barks, the walrus, the penguin, the wind-up rat and the dog food's scent, one tone each.
# usage: 45-animales.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3/SONIDOS
mkdir -p "$out"
"$tool" wav "$out/LADRIDO1.WAV" --rate 22050 --bits 16 --ms 180 --tone 420 --volume 0.6
"$tool" wav "$out/LADRIDO2.WAV" --rate 22050 --bits 16 --ms 220 --tone 360 --volume 0.6
"$tool" wav "$out/MORSA.WAV" --rate 22050 --bits 16 --ms 400 --tone 140 --volume 0.5
"$tool" wav "$out/PINGUINO.WAV" --rate 22050 --bits 16 --ms 250 --tone 700 --volume 0.4
"$tool" wav "$out/RATA.WAV" --rate 22050 --bits 16 --ms 300 --tone 1200 --volume 0.3
"$tool" wav "$out/OLOR.WAV" --rate 22050 --bits 16 --ms 100 --tone 60 --volume 0.05
