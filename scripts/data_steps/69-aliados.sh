#!/usr/bin/env bash
# The barracks' allies' room: the parapet a scripted ally shelters behind
# (DATA\ANIMS\ABI\PARAPETO.ABI, its animation "BASE") and the armed crowd member's figure, the
# soldier's with a standing cover and the ladder's sequences, under the allied pistol look's name
# (DATA\ANIMS\ALI1.ANI).
# usage: 69-aliados.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS/ABI"
"$tool" abi "$src/ANIMS/ABI/PARAPETO.TXT" "$out/ANIMS/ABI/PARAPETO.ABI"
rm -f "$out/ANIMS/ABI/PARAPETO.TXT"
# The soldier's sequences and the standing cover's, which he holds standing still.
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
{
  cat "$src/ANIMS/SOLDADO.ANI.TXT"
  echo "sec DE_PIE_A_APO_ALT USAR=Parado PONERYOLVIDAR"
  echo "sec APO_ALT_QUIETO USAR=Parado CICLICA"
  echo "sec APO_ALT_A_DE_PIE USAR=Parado PONERYOLVIDAR"
  # Getting on, climbing and getting off a ladder at either end, as the sample climber does.
  grep -E "^sec (INC_ESCALA_DESDE_(ABAJO|ARRIBA)|QUIETO_EN_ESCALA|(SUBIR|BAJAR)_ESCALA|SAL_ESCALA_POR_(ARRIBA|ABAJO)) " \
    "$src/ANIMS/TREPADOR.ANI.TXT"
  echo "sec ESCALAR USAR=Andar CICLICA"
} > "$tmp"
"$tool" ani "$tmp" "$out/ANIMS/ALI1.ANI"
