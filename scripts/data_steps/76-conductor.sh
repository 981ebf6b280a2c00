#!/usr/bin/env bash
# The animation of the sample's squad driver: DATA\ANIMS\CONDUCTOR.ANI (the soldier's figure with
# the vault and pick-up sequences).
# usage: 76-conductor.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS"
"$tool" ani "$src/ANIMS/CONDUCTOR.ANI.TXT" "$out/ANIMS/CONDUCTOR.ANI"
rm -f "$out/ANIMS/CONDUCTOR.ANI.TXT"
