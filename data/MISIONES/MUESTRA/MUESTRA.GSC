[
  # The sample mission's script groups, named by the world record's FILE_GRUPOS_SCRIPT. One group,
  # GUARDIA, holds the house's sentry CENTINELA by reference only: it gives him no script (SCRIPTS
  # is empty) and its own script only waits. Two global variables; ENTRADO turns true when the
  # mission event ENTR is raised (the rule COMANDO_EN_CASA raises it when COMANDO is in the house).
  .VARIABLES ( TDS_BOOL ENTRADO TDS_NUMERO RONDAS )
  .VAR_EVENTOS ( ( ENTR ENTRADO ) )
  .LISTA_GRUPOS
  (
    [ .NOMBRE GUARDIA .MIEMBROS ( CENTINELA ) .SCRIPTS ( )
      .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_INFINITO ) ] ]
  )
]
