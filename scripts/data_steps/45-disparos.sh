#!/usr/bin/env bash
# The shot sounds a mission start preloads and the blasts' sounds (their codes are listed in
# SONIDOS/SONIDOS.LIS): one short tone each. usage: 45-disparos.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3/SONIDOS
mkdir -p "$out"
tono=200
for codigo in PIST PING DMEL DMET DTNK DRFL DRFS EXGR PIS2 ARPN RS2E EXB1 EXB2; do
  "$tool" wav "$out/T$codigo.WAV" --rate 22050 --bits 16 --ms 80 --tone "$tono" --volume 0.6
  tono=$((tono + 40))
done
