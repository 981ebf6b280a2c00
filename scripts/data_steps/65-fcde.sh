#!/usr/bin/env bash
# The sample scenario PATIO's pictures packed into its streamed container (PATIO.FCDE) from the
# cells of 60-escena.sh; the cell files stay for the readers that take them directly.
# usage: 65-fcde.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3/MISIONES/MUESTRA
"$tool" fcde build "$out/PATIO.FCDE" "$out/PATIO" > /dev/null
"$tool" fcde list "$out/PATIO.FCDE" > /dev/null
