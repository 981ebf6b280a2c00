#!/usr/bin/env bash
# The witness marker's graphic library TESTIGO.GRL, drawn from its text source.
# usage: 75-testigo.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/INTERFAZ"
"$tool" grl build "$src/INTERFAZ/TESTIGO.TXT" "$out/INTERFAZ/TESTIGO.GRL" > /dev/null
rm -f "$out/INTERFAZ/TESTIGO.TXT"
