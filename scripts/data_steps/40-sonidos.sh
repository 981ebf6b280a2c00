#!/usr/bin/env bash
# The sample sounds: short tones for the sound list (SONIDOS/SONIDOS.LIS) and a longer stretch of
# music that streams from disk. usage: 40-sonidos.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3/SONIDOS
mkdir -p "$out"
"$tool" wav "$out/CLIC.WAV" --rate 22050 --bits 8 --ms 40 --tone 1500
"$tool" wav "$out/PASO1.WAV" --rate 22050 --bits 16 --ms 120 --tone 180
"$tool" wav "$out/PASO2.WAV" --rate 22050 --bits 16 --ms 120 --tone 200
"$tool" wav "$out/PASO3.WAV" --rate 11025 --bits 8 --ms 120 --tone 220
# A sub-loop from frame 2205 to the last frame (0.5 s at 22050 Hz: 11025 frames).
"$tool" wav "$out/VIENTO.WAV" --rate 22050 --bits 16 --channels 2 --ms 500 --tone 90 --volume 0.3 --loop 2205 11024
# The inventory screen's button press (code BOTO), its opening and closing (MOCH), an object picked
# up (ENGN), a refused drop (DEEN) and an object dropped on the ground (SOLL).
"$tool" wav "$out/BOTON.WAV" --rate 22050 --bits 16 --ms 60 --tone 1200 --volume 0.5
"$tool" wav "$out/MOCHILA.WAV" --rate 22050 --bits 16 --ms 120 --tone 500 --volume 0.5
"$tool" wav "$out/ENGANCHA.WAV" --rate 22050 --bits 16 --ms 60 --tone 900 --volume 0.5
"$tool" wav "$out/DENIEGA.WAV" --rate 22050 --bits 16 --ms 150 --tone 140 --volume 0.5
"$tool" wav "$out/SUELTA.WAV" --rate 22050 --bits 16 --ms 90 --tone 260 --volume 0.5
"$tool" wav "$out/DISPARO.WAV" --rate 22050 --bits 16 --ms 300 --tone 60 --volume 0.8
"$tool" wav "$out/MUSICA.WAV" --rate 22050 --bits 16 --channels 2 --ms 3000 --tone 330 --volume 0.25
