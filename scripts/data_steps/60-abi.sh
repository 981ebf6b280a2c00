#!/usr/bin/env bash
# The sample units' 3D figure: DATA\ANIMS\ABI\COMANDO.ABI (a box commando, "Parado" and "Andar").
# usage: 60-abi.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3/ANIMS/ABI
mkdir -p "$out"
"$tool" abi "$src/ANIMS/ABI/COMANDO.TXT" "$out/COMANDO.ABI"
