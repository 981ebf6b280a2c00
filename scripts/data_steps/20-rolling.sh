#!/usr/bin/env bash
# The rolling-demo library DATA/BRIEFING/Rolling.grl: the pictures of the input overlay (keyboard,
# modifier keys, mouse and its buttons, each pressed, normal and double-click form) and one
# picture "Demo" for picture lines, each a small block in a colour of its own.
# usage: 20-rolling.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 out=$3
source_file=$(mktemp)
trap 'rm -f "$source_file"' EXIT
names="Teclado shift_control SHIFT CONTROL ALT TAB Mouse LeftPush Left LeftDoublePush CenterPush Center RightPush Right Demo"
{
  echo "palette Rolling"
  echo "0 0 0"
  for i in $(seq 1 15); do echo "$((i * 16)) $(((i * 53) % 256)) $((255 - i * 16))"; done
  echo "end"
  n=0
  for name in $names; do
    c=$((n % 15 + 1))
    n=$((n + 1))
    echo "graphic $name Rolling 0 0"
    echo "$c $c $c $c"
    echo "$c $c $c $c"
    echo "$c $c $c $c"
    echo "end"
  done
} > "$source_file"
mkdir -p "$out/BRIEFING"
"$tool" grl build "$source_file" "$out/BRIEFING/Rolling.grl"
