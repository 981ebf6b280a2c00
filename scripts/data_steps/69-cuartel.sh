#!/usr/bin/env bash
# The sample mission's barracks CUARTEL (DATA\MISIONES\MUESTRA\CUARTEL.MBI; its sector map is
# 60-sectores.sh's), the German script soldiers' animation DATA\ANIMS\ALEMET.ANI, the squad
# dog's DATA\ANIMS\PERRO.ANI and the other animals' DATA\ANIMS\ANIMAL.ANI.
# usage: 69-cuartel.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/MISIONES/MUESTRA" "$out/ANIMS"
"$tool" mbi "$src/MISIONES/MUESTRA/CUARTEL.TXT" "$out/MISIONES/MUESTRA/CUARTEL.MBI"
"$tool" ani "$src/ANIMS/ALEMET.ANI.TXT" "$out/ANIMS/ALEMET.ANI"
"$tool" ani "$src/ANIMS/PERRO.ANI.TXT" "$out/ANIMS/PERRO.ANI"
"$tool" ani "$src/ANIMS/ANIMAL.ANI.TXT" "$out/ANIMS/ANIMAL.ANI"
rm -f "$out/MISIONES/MUESTRA/CUARTEL.TXT" "$out/ANIMS/ALEMET.ANI.TXT" "$out/ANIMS/PERRO.ANI.TXT" "$out/ANIMS/ANIMAL.ANI.TXT"
