#!/usr/bin/env bash
# The doors' sounds (codes ABPT, CEPU and ALRM in SONIDOS/SONIDOS.LIS): one tone each.
# usage: 45-puertas.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3/SONIDOS
mkdir -p "$out"
"$tool" wav "$out/PUERTA_ABRE.WAV" --rate 22050 --bits 16 --ms 300 --tone 300 --volume 0.5
"$tool" wav "$out/PUERTA_CIERRA.WAV" --rate 22050 --bits 16 --ms 200 --tone 180 --volume 0.5
"$tool" wav "$out/ALARMA.WAV" --rate 22050 --bits 16 --ms 500 --tone 880 --volume 0.6
