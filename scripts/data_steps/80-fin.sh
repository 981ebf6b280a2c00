#!/usr/bin/env bash
# The sample with an ending: DATA\MISIONES\MUESTRAFIN is the sample mission's folder with its
# mission file as MUESTRAFIN.MIS, whose mission logic adds an end of mission (COMANDO is the one
# VIP; the special objectives are met by the flag OBJ_HECHO) and a timed rule that sets OBJ_HECHO
# after 100 ticks of COMANDO alive. `velta -Warp MUESTRAFIN` is won at tick 100; MUESTRA itself
# never ends. Runs after every step that writes the sample's folder.
# usage: 80-fin.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
out=$3
dia=$out/MISIONES/MUESTRA fin=$out/MISIONES/MUESTRAFIN
rm -rf "$fin"
mkdir -p "$fin"
for f in "$dia"/*; do
  case "$(basename "$f")" in *.MIS) ;; *) cp -r "$f" "$fin/" ;; esac
done
awk '
  /^ *\.INTENDENCIA \[/ {
    print
    print "    .FINMISION [ .BICHOSVIP ( [ .BICHO COMANDO ] ) .OBJETIVOS_ESPECIALES [ .FLAG_CONSEGUIDO OBJ_HECHO ] ]"
    fin = 1; next
  }
  /^ *\.REGLAS$/ { print; getline; print
    print "      [ .NOMBRE TIEMPO_FIN .CUANDOEJECUTAR SOLOLAPRIMERAVEZ .TIPOANDOR AND"
    print "        .CONDICIONES ( ( CondBichoMuerto [ .BICHO COMANDO .NEGADA 1 .TICKSPARATRUE 100 ] ) )"
    print "        .OPERACIONES ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG OBJ_HECHO .SETALVALOR 1 ] ) ) ]"
    regla = 1; next
  }
  { print }
  END { if (!fin || !regla) { print "80-fin.sh: no mission logic to give an ending" > "/dev/stderr"; exit 1 } }
' "$dia/MUESTRA.MIS" > "$fin/MUESTRAFIN.MIS"
