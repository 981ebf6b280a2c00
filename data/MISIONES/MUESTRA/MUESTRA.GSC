[
  # The sample mission's script groups, named by the world record's FILE_GRUPOS_SCRIPT. GUARDIA
  # holds the house's sentry CENTINELA by reference only: it gives him no script (SCRIPTS is empty)
  # and its own script only waits. ESCUADRA holds ALEMAN_SCRIPT in the barracks' squad's room: its
  # own script launches its member script RONDA on him once, and he walks to (9000, 100) and to
  # (9000, 200), waits 50 ticks, faces north and starts again. FRANCOTIRADORES gives the fight
  # room's sniper his rifle by his script's special-mode line. MISIONES holds the barracks'
  # missionary: at tick 400 its own script launches his member script PASEO: seen while he walks
  # it (a script hides its scripted ally unless it says otherwise), he goes east past the soldier
  # of his room to (19840, 200) and waits there. Two global variables; ENTRADO turns
  # true when the mission event ENTR is raised (the rule COMANDO_EN_CASA raises it when COMANDO is
  # in the house).
  .VARIABLES ( TDS_BOOL ENTRADO TDS_NUMERO RONDAS )
  .VAR_EVENTOS ( ( ENTR ENTRADO ) )
  .LISTA_GRUPOS
  (
    [ .NOMBRE GUARDIA .MIEMBROS ( CENTINELA ) .SCRIPTS ( )
      .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_INFINITO ) ] ]
    [ .NOMBRE ESCUADRA .MIEMBROS ( ALEMAN_SCRIPT )
      .SCRIPTS ( [ .NOMBRE RONDA .FLAGS_REACTIVIDAD ( )
        .ORDENES ( ! : INICIO ! IRAPOS ( 9000 100 0 CUARTEL ) ! IRAPOS ( 9000 200 0 CUARTEL ) ! ESPERAR_TIEMPO 50
                   ! SET_ANGULO 90 ! GOTO INICIO ) ] )
      .SCRIPT_DE_GRUPO [ .ORDENES ( ! LANZAR_SCRIPT RONDA ( CUALQUIERA ) ! ESPERAR_INFINITO ) ] ]
    [ .NOMBRE FRANCOTIRADORES .MIEMBROS ( ALEMAN_FRANCOTIRADOR )
      .SCRIPTS ( [ .NOMBRE RIFLE .SIMPLE 1 .ORDENES ( ! PONTE_EN_MODO_ESPECIAL MODO_FRANCOTIRADOR -1 ) ] )
      .SCRIPT_DE_GRUPO [ .ORDENES ( ! LANZAR_SCRIPT RIFLE ( CUALQUIERA ) ! ESPERAR_INFINITO ) ] ]
    [ .NOMBRE MISIONES .MIEMBROS ( MISIONERO )
      .SCRIPTS ( [ .NOMBRE PASEO .FLAGS_REACTIVIDAD ( ) .ORDENES ( ! SET_INVISIBLE FALSE ! IRAPOS ( 19840 200 0 CUARTEL ) ! ESPERAR_INFINITO ) ] )
      .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_TIEMPO 400 ! LANZAR_SCRIPT PASEO ( CUALQUIERA ) ! ESPERAR_INFINITO ) ] ]
  )
]
