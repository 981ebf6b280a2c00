#!/usr/bin/env bash
# The barracks' explosives room: the figures and animation definitions of its objects
# (DATA\ANIMS\ABI\<name>.ABI and DATA\ANIMS\<name>.ANI), the sounds it adds to SONIDOS.LIS (the
# time bomb's ticking loop, a blast under water, a splash) and the radio's recorded messages
# (DATA\SONIDOS\RADIO\*.WAV, streamed from disk; checked with sox when it is installed).
# usage: 69-explosivos.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/ANIMS/ABI" "$out/SONIDOS/RADIO"
for n in BOMBA MINASUELO BARRIL CEPO BOMBILLA PALANCA RADIO CAJON; do
  "$tool" abi "$src/ANIMS/ABI/$n.TXT" "$out/ANIMS/ABI/$n.ABI"
  "$tool" ani "$src/ANIMS/$n.ANI.TXT" "$out/ANIMS/$n.ANI"
  rm -f "$out/ANIMS/ABI/$n.TXT" "$out/ANIMS/$n.ANI.TXT"
done
"$tool" wav "$out/SONIDOS/TICTAC.WAV" --rate 22050 --bits 16 --ms 500 --tone 1800 --volume 0.3 --loop 0 11024
"$tool" wav "$out/SONIDOS/EXAGUA.WAV" --rate 22050 --bits 16 --ms 700 --tone 45 --volume 0.8
"$tool" wav "$out/SONIDOS/CHAPOTEO.WAV" --rate 22050 --bits 16 --ms 200 --tone 900 --volume 0.4
# The radio's messages: one per stage for the squad, two for DUVE in the stages he uses it.
i=0
for n in RADINI1 RADINI2 RADDUV1 RADDUV2 RADESP1 RADFIN1 RADINV1; do
  i=$((i + 1))
  "$tool" wav "$out/SONIDOS/RADIO/$n.WAV" --rate 22050 --bits 16 --ms $((300 + 40 * i)) --tone $((500 + 60 * i)) --volume 0.5
done
if command -v soxi > /dev/null; then
  for f in "$out"/SONIDOS/RADIO/*.WAV; do
    [ "$(soxi -r "$f")" = 22050 ] && [ "$(soxi -c "$f")" = 1 ] || { echo "bad radio message $f" >&2; exit 1; }
  done
fi
