#!/usr/bin/env bash
# The interface's faces, one per squad member of data/INTERFAZ/CARAS.TXT: his still picture
# Cara<Name>Sel in DATA\INTERFAZ\CARASSELECC.GRL (his face over his name), his animated face
# DATA\ANIMS\ABI\CARA<NAME>.ABI (data/ANIMS/ABI/CARA.TXT in his colours) and their entry CARA<NAME>
# in DATA\ANIMS\SECUENCIAS3D.MSB.
# usage: 72-caras.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
tabla=$src/INTERFAZ/CARAS.TXT
mkdir -p "$out/INTERFAZ" "$out/ANIMS/ABI"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The stills, 40 x 44 (the selected-face window's size): the bar's portrait without its sides,
# the name in white on a dark band over the shirt, split after six letters when it is too long.
awk -v tabla="$tabla" -f "$(dirname "$0")/pintor.awk" -f <(cat <<'AWK'
  BEGIN {
    print "# The still faces of the selected squad member (veltatool grl build)."
    paleta_barra("Caras")
    lee_caras(tabla)
    for (k = 1; k <= NCARAS; k++) {
      n = CARAS[k, "nombre"]
      lienzo(40, 44, ".")
      retrato(-2, 0, CARAS[k, "fondo"], CARAS[k, "pelo"], CARAS[k, "gorro"], CARAS[k, "largo"], 0)
      rect(0, 31, 40, 13, 7)
      if (ancho_texto(n) > 38) {
        texto(int((40 - ancho_texto(substr(n, 1, 6))) / 2), 32, substr(n, 1, 6), 9)
        texto(int((40 - ancho_texto(substr(n, 7))) / 2), 38, substr(n, 7), 9)
      } else {
        texto(int((40 - ancho_texto(n)) / 2), 35, n, 9)
      }
      marco(0, 0, 40, 44, 1)
      grafico("Cara" capitalizado(n) "Sel", "Caras")
    }
  }
AWK
) > "$tmp/CARASSELECC.TXT"
"$tool" grl build "$tmp/CARASSELECC.TXT" "$out/INTERFAZ/CARASSELECC.GRL" > /dev/null

# The bar palette's colours by index, for the animated faces' materials.
rgb=("0 0 0" "200 200 200" "70 70 80" "220 180 60" "60 140 220" "200 60 60" "60 170 80" "30 30 40"
     "255 240 160" "255 255 255" "232 184 140" "80 56 32" "255 70 60" "96 110 60" "170 180 190" "130 90 50")
# A material ramp from an eighth of the colour up to the colour.
rampa() { read -r r g b <<< "${rgb[$1]}"; echo "$((r / 8)) $((g / 8)) $((b / 8)) $r $g $b"; }
{
  echo '# The faces of the interface windows: ID names the face, GRL its still picture in'
  echo '# DATA\INTERFAZ\CARASSELECC.GRL, ABI its animation in DATA\ANIMS\ABI (rendered while CARAS3D is on).'
  echo '[ .SECUENCIAS ('
} > "$out/ANIMS/SECUENCIAS3D.MSB"
grep -v '^#' "$tabla" | while read -r nombre fondo pelo gorro corte; do
  [ -n "$nombre" ] || continue
  nombre_grl="$(tr '[:upper:]' '[:lower:]' <<< "${nombre:1}")"
  cajas=""
  if [ "$gorro" != "-" ]; then cajas="box Cabeza 2    -9 -9 27   9 9 29"$'\n'"box Cabeza 2    -7 -7 29   7 7 31"; fi
  if [ "$corte" = LARGO ]; then cajas+=$'\n'"box Cabeza 1    -9 -4 8    -7 8 24"$'\n'"box Cabeza 1    7 -4 8     9 8 24"; fi
  awk -v pelo="$(rampa "$pelo")" -v gorro="$(rampa "${gorro/-/0}")" -v cajas="$cajas" '
    /^@CAJAS@$/ { if (cajas != "") print cajas; next }
    { gsub(/@PELO@/, pelo); gsub(/@GORRO@/, gorro); print }' "$src/ANIMS/ABI/CARA.TXT" > "$tmp/CARA$nombre.TXT"
  "$tool" abi "$tmp/CARA$nombre.TXT" "$out/ANIMS/ABI/CARA$nombre.ABI"
  echo "    [ .ID CARA$nombre .GRL Cara${nombre:0:1}$nombre_grl""Sel .ABI CARA$nombre ]" >> "$out/ANIMS/SECUENCIAS3D.MSB"
done
echo ') ]' >> "$out/ANIMS/SECUENCIAS3D.MSB"
rm -f "$out/ANIMS/ABI/CARA.TXT" "$out/INTERFAZ/CARAS.TXT"
