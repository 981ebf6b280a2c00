#!/usr/bin/env bash
# The world's sample sounds of SONIDOS/SONIDOS.LIS: the courtyard's ambient loop and bird, the rain
# loop and two thunder claps. usage: 45-sonidosmundo.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3/SONIDOS
mkdir -p "$out"
"$tool" wav "$out/RIO.WAV" --rate 22050 --bits 16 --ms 800 --tone 70 --volume 0.3
"$tool" wav "$out/PAJARO.WAV" --rate 22050 --bits 16 --ms 150 --tone 2400 --volume 0.4
"$tool" wav "$out/LLUVIA.WAV" --rate 22050 --bits 16 --ms 600 --tone 50 --volume 0.25
"$tool" wav "$out/TRUENO1.WAV" --rate 22050 --bits 16 --ms 700 --tone 40 --volume 0.8
"$tool" wav "$out/TRUENO2.WAV" --rate 11025 --bits 8 --ms 500 --tone 35 --volume 0.8
