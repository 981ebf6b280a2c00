#!/usr/bin/env bash
# The interface's faces: the still pictures DATA\INTERFAZ\CARASSELECC.GRL and the animated face
# DATA\ANIMS\ABI\CARACOMANDO.ABI that DATA\ANIMS\SECUENCIAS3D.MSB (copied as it is) names.
# usage: 72-caras.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/INTERFAZ" "$out/ANIMS/ABI"
"$tool" grl build "$src/INTERFAZ/CARASSELECC.TXT" "$out/INTERFAZ/CARASSELECC.GRL" > /dev/null
"$tool" abi "$src/ANIMS/ABI/CARACOMANDO.TXT" "$out/ANIMS/ABI/CARACOMANDO.ABI"
rm -f "$out/INTERFAZ/CARASSELECC.TXT" "$out/ANIMS/ABI/CARACOMANDO.TXT"
