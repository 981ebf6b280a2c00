#!/usr/bin/env bash
# The sample with a group: DATA\MISIONES\MUESTRAGRUPO is the sample mission's folder with its
# mission file as MUESTRAGRUPO.MIS, a second squad member ESPIA on the house's lawn 30 west of
# COMANDO (his pistol, a clip and a pack of cigarettes in his backpack), his backpack entry in the
# interface, the multiple selection's items (crouch, stand up, the pistols) and every viewer on the
# lawn, so that a band round both men selects the group. `velta -Warp MUESTRAGRUPO` starts it; the
# sample is unchanged. Runs after every step that writes the sample's folder.
# usage: 79-grupo.sh VELTATOOL DATA_SRC_DIR OUT_DATA_DIR
set -euo pipefail
out=$3
muestra=$out/MISIONES/MUESTRA grupo=$out/MISIONES/MUESTRAGRUPO
rm -rf "$grupo"
mkdir -p "$grupo"
for f in "$muestra"/*; do
  case "$(basename "$f")" in *.MIS) ;; *) cp -r "$f" "$grupo/" ;; esac
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat > "$tmp/espia.msb" <<'MSB'
    # The spy on the lawn beside COMANDO: the group's second member.
    [ .TOKEN ESPIA .POS [ .ESC CASA .XYZ ( 30 30 0 ) ] .ANGULO 270 .BANDO ALIADO
      .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 12 ] ) .TIPOCOLISION PEATON
      .ANIMADOR ( AnimadorHumano [ .ANIM CONDUCTOR.ANI .VOL ( Cilindro [ .RADIO 12 .ALTURA 50 ] ) ] )
      .MOTOR ( MotorPeaton [ ] ) .GEL [ ]
      .ZONASELECCION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .CONTENEDOR 1
      .COMPORTAMIENTO ( ComporUsuario [ .ACCIONES ( ( AUGoTo [ ] ) ( AUCambiarPostura [ ] ) ( AUUsarTransfer [ ] ) ) ] )
      .BICHOS
      (
        [ .TOKEN PISTOLA_ESPIA .BANDO NEUTRAL .HTIP PIST .PESOENGRAMOS 900
          .BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 .GFX CPISTOLA ] .COMPORTAMIENTO ( ComporPistola [ ] ) .LISTAS ( SELE EJEC ) ]
        [ .TOKEN CARGADOR_ESPIA .BANDO NEUTRAL .HTIP CARG .PESOENGRAMOS 300
          .BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 .GFX CCARGA ] .COMPORTAMIENTO ( ComporCargador [ ] ) .LISTAS ( SELE EJEC ) ]
        [ .TOKEN TABACO_ESPIA .BANDO NEUTRAL .HTIP TABA .PESOENGRAMOS 50
          .BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 .GFX CTABACO ] .COMPORTAMIENTO ( ComporTabaco [ ] ) .LISTAS ( SELE EJEC ) ]
      )
      .LISTAS ( SELE VISI CHOC EJEC ) ]
MSB
# grupo_de SOURCE TARGET: the spy before the lawn's hiding place, the viewers on the lawn, the spy's
# backpack and the group's items; each change must take.
grupo_de() {
  awk -v espia="$tmp/espia.msb" '
    /# A hiding place on the lawn in front of the living room/ && !hecho {
      while ((getline linea < espia) > 0) print linea
      hecho = 1
    }
    { print }
    END { if (!hecho) exit 1 }' "$1" |
    sed -e 's/^\( *\)\.VISORES \[ \.ESC [A-Z]* .*\]$/\1.VISORES [ .ESC CASA .XYZ ( 70 30 0 ) .CAMARA 0 ]/' \
        -e 's/^\( *\)\.VISOR_POR_DEFECTO \[ \.ESC PATIO .*\]$/\1.VISOR_POR_DEFECTO [ .ESC CASA .XYZ ( 70 30 0 ) .CAMARA 0 ]/' \
        -e 's/\(IT_GANZUA_S IT_PORRA_S ) \] )\)$/\1 ( MOCHILA [ .TOKEN ESPIA ] )/' \
        -e 's/^\( *( MOCHILA \[ \.TOKEN RATERO .* \] )\) ) \]$/\1 )\n    .MULTIPLE [ .ITEMS ( IT_AGACHARSE_M IT_LEVANTARSE_M IT_PISTOLA_M ) ] ]/' > "$2"
  grep -q '\.TOKEN ESPIA \.POS' "$2" || { echo "79-grupo.sh: $1 has no lawn to put the spy on" >&2; exit 1; }
}
grupo_de "$muestra/MUNDO.MSB" "$grupo/MUNDO.MSB"
grupo_de "$muestra/MUESTRA.MIS" "$grupo/MUESTRAGRUPO.MIS"
for clave in '\.VISORES \[ \.ESC CASA' '\.MULTIPLE \[ \.ITEMS' 'MOCHILA \[ \.TOKEN ESPIA'; do
  grep -q "$clave" "$grupo/MUESTRAGRUPO.MIS" || { echo "79-grupo.sh: MUESTRAGRUPO.MIS lacks $clave" >&2; exit 1; }
done
