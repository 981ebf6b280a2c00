#!/usr/bin/env bash
# Builds the sample DATA tree: copies the text sources of data/ and adds what veltatool generates.
# usage: build_data.sh VELTATOOL DATA_SOURCE_DIR RUN_DIR   (writes RUN_DIR/DATA, RUN_DIR/OUTPUT)
set -euo pipefail
tool=$1 src=$2 run=$3

rm -rf "$run/DATA.new"
mkdir -p "$run/DATA.new" "$run/OUTPUT"
cp -r "$src/." "$run/DATA.new/"
rm -f "$run/DATA.new/README.md"

# Generated parts of the tree (each subsystem adds its steps here).
shopt -s nullglob
for step in "$(dirname "$0")"/data_steps/*.sh; do
  bash "$step" "$tool" "$src" "$run/DATA.new"
done

# The new tree takes the old one's place by renames, so that a test copying the tree meanwhile
# finds one tree or the other, whole.
rm -rf "$run/DATA.old"
if [ -d "$run/DATA" ]; then mv "$run/DATA" "$run/DATA.old"; fi
mv "$run/DATA.new" "$run/DATA"
rm -rf "$run/DATA.old"

# The pack of the whole tree, once packs can be written (veltatool writes it aside and renames it
# when complete, so that a failed build leaves no cut pack for the tests to copy).
if "$tool" --help | grep -q "^  pack "; then
  "$tool" pack create "$run/DATA.PCK" "$run/DATA"
fi
