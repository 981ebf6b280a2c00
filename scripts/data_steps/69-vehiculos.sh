#!/usr/bin/env bash
# The sample vehicles' and moving objects' figures and animation definitions:
# DATA\ANIMS\ABI\WILLIS.ABI (the jeep), CAMION.ABI (the truck), PANZER3.ABI (the tank), PATRULLERA.ABI (the patrol boat),
# PLATAFORMA.ABI (the lift and the trolley), MINA.ABI (the mine), TIBURON.ABI (the shark),
# BANCOPARQUE.ABI (the bench), CAMA.ABI (the guard room's bed) and CANION.ABI (the east yard's light cannon), each with its
# DATA\ANIMS\<name>.ANI naming the model filter it is posed by.
# usage: 69-vehiculos.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS/ABI"
for n in WILLIS CAMION PANZER3 PATRULLERA PLATAFORMA MINA TIBURON BANCOPARQUE CAMA CANION; do
  "$tool" abi "$src/ANIMS/ABI/$n.TXT" "$out/ANIMS/ABI/$n.ABI"
  "$tool" ani "$src/ANIMS/$n.ANI.TXT" "$out/ANIMS/$n.ANI"
  rm -f "$out/ANIMS/ABI/$n.TXT" "$out/ANIMS/$n.ANI.TXT"
done
