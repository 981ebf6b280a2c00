#!/usr/bin/env bash
# The sample's briefing and tutorial: DATA\MISIONES\MUESTRABRIEF is the sample mission's folder
# with its mission file as MUESTRABRIEF.MIS naming the briefing MUESTRA.BRF (a camera travel over
# the yard and the house, a voice, a timed hold, a video and an interlude of the box commando);
# DATA\MISIONES\MUESTRATUTO names the tutorial script MUESTRA.TUT instead, and its mission logic
# raises the event the script waits for. Their files are written here: the briefings and the
# script in DATA\BRIEFING, the interlude and its library in DATA\INTERLUDIOS, the voice in
# DATA\SONIDOS and the video in DATA\VIDEO. The day mission is unchanged. Runs after every step that writes the sample's folder.
# usage: 80-briefing.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
tool=$1 src=$2 out=$3
mkdir -p "$out/BRIEFING" "$out/INTERLUDIOS" "$out/SONIDOS" "$out/VIDEO"
"$tool" briefing build "$src/BRIEFING/MUESTRA.BRF.TXT" "$out/BRIEFING/MUESTRA.BRF"
"$tool" briefing build "$src/BRIEFING/MUESTRATUTO.BRF.TXT" "$out/BRIEFING/MUESTRATUTO.BRF"
"$tool" tutorial build "$src/BRIEFING/MUESTRA.TUT.TXT" "$out/BRIEFING/MUESTRA.TUT"
"$tool" interludio build "$src/INTERLUDIOS/MUESTRA.INT.TXT" "$out/INTERLUDIOS/MUESTRA.INT"
"$tool" grl build "$src/INTERLUDIOS/MUESTRA.GRL.TXT" "$out/INTERLUDIOS/MUESTRA.GRL" > /dev/null
"$tool" wav "$out/SONIDOS/BRIEFING.WAV" --rate 22050 --bits 16 --ms 1000 --tone 440 --volume 0.3
"$tool" avi "$out/VIDEO/MUESTRA.AVI" 32 24 10 10

dia=$out/MISIONES/MUESTRA
deriva() {  # NAME KEY VALUE: the sample's folder with the key's empty text set to the value
  local dir=$out/MISIONES/$1
  rm -rf "$dir"
  mkdir -p "$dir"
  for f in "$dia"/*; do
    case "$(basename "$f")" in *.MIS) ;; *) cp -r "$f" "$dir/" ;; esac
  done
  sed "s/^\( *\)\.$2 \"\"$/\1.$2 $3/" "$dia/MUESTRA.MIS" > "$dir/$1.MIS"
  grep -q "^ *\.$2 $3$" "$dir/$1.MIS" || {
    echo "80-briefing.sh: the sample mission has no empty .$2 to set" >&2
    exit 1
  }
}
deriva MUESTRABRIEF BRIEFING MUESTRA.BRF
deriva MUESTRATUTO TUTORIAL MUESTRA.TUT
# The tutorial script waits for the event TUT1: a rule of MUESTRATUTO's mission logic raises it
# once COMANDO has been alive for 75 ticks (three seconds), so that the script runs to its end.
tuto=$out/MISIONES/MUESTRATUTO/MUESTRATUTO.MIS
awk '
  /^ *\.REGLAS$/ { print; getline; print
    print "      [ .NOMBRE TUTORIAL_TUT1 .CUANDOEJECUTAR SOLOLAPRIMERAVEZ .TIPOANDOR AND"
    print "        .CONDICIONES ( ( CondBichoMuerto [ .BICHO COMANDO .NEGADA 1 .TICKSPARATRUE 75 ] ) )"
    print "        .OPERACIONES ( ( OperLanzaEvento [ .EVENTO TUT1 ] ) ) ]"
    regla = 1; next
  }
  { print }
  END { if (!regla) { print "80-briefing.sh: no mission logic to raise TUT1" > "/dev/stderr"; exit 1 } }
' "$tuto" > "$tuto.new"
mv "$tuto.new" "$tuto"
