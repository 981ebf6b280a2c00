#!/usr/bin/env bash
# The squad's voice replies: DATA\SONIDOS\ESA\ESA.MSB is copied as it is; each recording it names
# is a short tone here (a pitch per voice and reply, so that replies can be told apart).
# usage: 41-esa.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3/SONIDOS/ESA
mkdir -p "$out"
tono=300
for nombre in COM_SEL1 COM_SEL2 COM_SEL3 COM_SEL4 COM_SEL5 COM_SELRARA COM_SELGRUPO COM_SELBAJO COM_MOV1 COM_MOV2 \
              COM_MOVGRUPO COM_NO COM_HERIDO COM_MUERTO CHU1_SEL CHU2_SEL ESP_SEL1 ESP_SELGRUPO ESP_MOV1 ESP_MOVGRUPO \
              ESP_NO; do
  "$tool" wav "$out/$nombre.WAV" --rate 22050 --bits 16 --ms 200 --tone "$tono" --volume 0.5
  tono=$((tono + 40))
done
# The other squad members' voices: five replies each.
for voz in CON FRA LAN TAM RAT; do
  for respuesta in SEL1 SELGRUPO MOV1 EMPIEZA NO HECHO; do
    "$tool" wav "$out/${voz}_$respuesta.WAV" --rate 22050 --bits 16 --ms 200 --tone "$tono" --volume 0.5
    tono=$((tono + 20))
  done
done
