#!/usr/bin/env bash
# The vehicles' and mounts' sounds (their codes are listed in SONIDOS/SONIDOS.LIS): the jeep's and
# the truck's start, idle, moving and stop (the loops a steady tone, the start and stop a short
# one), the tank's (and the patrol boat's) and its turret's, the inflatable boat's inflating, deflating and puncture, the jeep's skid, the oar, a
# vehicle blowing up and the animals' calls.
# usage: 45-vehiculos.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3/SONIDOS
mkdir -p "$out"
while read -r nombre ms tono volumen; do
  "$tool" wav "$out/$nombre.WAV" --rate 22050 --bits 16 --ms "$ms" --tone "$tono" --volume "$volumen"
done <<'LISTA'
WILLIS_ARRANCA 480 90 0.5
WILLIS_RALENTI 400 60 0.3
WILLIS_MARCHA 400 110 0.4
WILLIS_PARA 360 70 0.4
CAMION_ARRANCA 640 70 0.5
CAMION_RALENTI 400 45 0.3
CAMION_MARCHA 400 80 0.4
CAMION_PARA 480 50 0.4
TANQUE_ARRANCA 720 55 0.5
TANQUE_RALENTI 400 35 0.3
TANQUE_MARCHA 400 60 0.4
TANQUE_PARA 560 40 0.4
TORRETA 400 140 0.2
ZODIAC_INFLA 400 300 0.3
ZODIAC_DESINFLA 400 220 0.3
ZODIAC_PINCHA 160 500 0.4
DERRAPE 300 800 0.3
REMO 120 260 0.3
EXPLOSION_VEHICULO 500 40 0.7
ELEFANTE1 300 150 0.5
ELEFANTE2 300 170 0.5
ELEFANTE3 300 190 0.5
LISTA
