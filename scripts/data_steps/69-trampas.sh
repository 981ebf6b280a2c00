#!/usr/bin/env bash
# The figure and animation definition of the traps the squad makes on the spot (the pit and the
# trip-wire name MORADO.ANI in the definitions they write): DATA\ANIMS\ABI\MORADO.ABI and
# DATA\ANIMS\MORADO.ANI.
# usage: 69-trampas.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS/ABI"
"$tool" abi "$src/ANIMS/ABI/MORADO.TXT" "$out/ANIMS/ABI/MORADO.ABI"
"$tool" ani "$src/ANIMS/MORADO.ANI.TXT" "$out/ANIMS/MORADO.ANI"
rm -f "$out/ANIMS/ABI/MORADO.TXT" "$out/ANIMS/MORADO.ANI.TXT"
