#!/usr/bin/env bash
# The campaign's second mission (data/MISIONES/MISIONES.DAT): the sample mission file under the
# name SEGUNDA, so that finishing the first mission has a next one to start.
# usage: 69-campana.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
out=$3
cp "$out/MISIONES/MUESTRA/MUESTRA.MIS" "$out/MISIONES/MUESTRA/SEGUNDA.MIS"
