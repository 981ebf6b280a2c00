// A German script soldier's configuration: flag keys and their defaults, role order and the
// special view, route events, start-up posture, the searchlight token and the timers of the global
// parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "Juego/Comportamientos/ConfigAleman.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using mundo_prueba::Documento;

// The values all differ, so a timer filled from the wrong name shows up in the comparison.
constexpr const char* kParametros =
    "[ .DATOS_POR_NOMBRE ( (TIEMPO_SENUELO INT 11) (TIEMPO_TABACO INT 12) (TIEMPO_CADAVER INT 13) "
    "(TIEMPO_ATONTADO INT 14) (TIEMPO_EMPUJADO INT 15) (TIEMPO_GOLPE_PARED INT 16) "
    "(TIEMPO_ESPERA_GMOV_FALLADO_INV INT 17) (TIEMPO_EN_TRAMPA_FOSO INT 18) (TIEMPO_APUNTANDO_FIJO INT 19) "
    "(TIEMPO_PARA_LA_CALMA INT 20) (DISTANCIA_LANZAMIENTO_GRUPO FLOAT 150.5) (DISTANCIA_LANZAMIENTO_VENTANA FLOAT 90) ) ]";

struct ConfigAleman : ::testing::Test {
  // The table has to be in place before the first Lee, because the configuration takes its timers
  // from it.
  void SetUp() override { entorno.Parametros(kParametros); }
  // Wraps the keys in a node and reads them. The document is gone when this returns, so the tests
  // also rely on the configuration keeping its own copy of what it read.
  TConfigAleman Lee(const std::string& claves) {
    Documento doc("[ " + claves + " ]");
    TConfigAleman c;
    c.Lee(doc.Raiz());
    return c;
  }
  mundo_prueba::EntornoMundo entorno;
};

TEST_F(ConfigAleman, FlagKeysAndTheirDefaults) {
  // With no keys a soldier may leave his place, may return to his route and hears sounds.
  // QUEDARSE_EN_EL_SITIO and NO_ESCUCHA_SONIDOS work the other way round: setting them to 1 takes
  // something away.
  struct Caso {
    const char* claves;
    uint32_t uFlags;
    uint8_t bOye;
  } casos[] = {
      {"", FA_PUEDE_SALIR | FA_PUEDE_VOLVER_A_RUTA, 1},
      {".QUEDARSE_EN_EL_SITIO 1", FA_PUEDE_VOLVER_A_RUTA, 1},
      {".PUEDE_VOLVER_A_RUTA 0 .NO_ESCANEAR 1", FA_PUEDE_SALIR | FA_NO_ESCANEAR, 1},
      {".EMPIEZA_FANTASMA 1 .NO_ESCUCHA_SONIDOS 1", FA_PUEDE_SALIR | FA_PUEDE_VOLVER_A_RUTA | FA_FANTASMA, 0},
  };
  for (const Caso& c : casos) {
    const TConfigAleman cfg = Lee(c.claves);
    // Compares the whole flag word, so an extra bit fails as surely as a missing one.
    EXPECT_EQ(cfg.uFlags, c.uFlags) << c.claves;
    EXPECT_EQ(cfg.bOyeSonidos, c.bOye) << c.claves;
  }
}

TEST_F(ConfigAleman, TheFirstRoleInOrderWinsAndOnlySomeGetTheSpecialView) {
  // Precedence does not follow the order in the text: SOY_VIGIA comes first in its case, yet
  // SOY_FRANCOTIRADOR wins, and SOY_TORTURADOR beats an earlier SOY_UN_DORMILON. SOY_BUZO gives no
  // role but turns the special view on, alone or beside another role.
  struct Caso {
    const char* claves;
    int32_t eRol;
    uint8_t bVista;
  } casos[] = {
      {"", ROL_NINGUNO, 0},
      {".SOY_VIGIA 1 .SOY_FRANCOTIRADOR 1", SOY_FRANCOTIRADOR, 1},
      {".SOY_UN_DORMILON 1 .SOY_TORTURADOR 1", SOY_TORTURADOR, 0},
      {".SOY_ARTILLERO 1 .SOY_CONDUCTOR_ARMA_ESTATICA 1", SOY_ARTILLERO, 0},
      {".SOY_VIGIA 1", SOY_VIGIA, 1},
      {".SOY_BUZO 1", ROL_NINGUNO, 1},
      {".SOY_CONDUCTOR_ARMA_ESTATICA 1 .SOY_BUZO 1", SOY_CONDUCTOR_ARMA_ESTATICA, 1},
  };
  for (const Caso& c : casos) {
    const TConfigAleman cfg = Lee(c.claves);
    EXPECT_EQ(cfg.eRol, c.eRol) << c.claves;
    EXPECT_EQ(cfg.bVistaEspecial, c.bVista) << c.claves;
  }
  // Gives a lookout the keys of other roles as well. The gunner and the firing zone are read for
  // him, while the name under TORTURADO is passed over.
  const TConfigAleman vigia = Lee(".SOY_VIGIA 1 .ARTILLERO CANONERO .ZONA_DISPARO_CANON Z1 .TORTURADO NADIE "
                                  ".VISTA_ESPECIAL_ANG_DEG 90 .VISTA_ESPECIAL_DISTANCIA 500 .VISTA_ESPECIAL_ANG_DEG_BARRIDO 180");
  EXPECT_STREQ(vigia.szArtillero, "CANONERO");
  EXPECT_STREQ(vigia.szZonaDisparoCanon, "Z1");
  EXPECT_STREQ(vigia.szTorturado, "") << "only a torturer reads TORTURADO";
  for (int i = 0; i < 3; ++i) {
    // Angles are stored as parts of a 2^32 turn: 90 degrees is a quarter, 2^30. The one amplitude
    // and the one distance from the script fill all three entries.
    EXPECT_EQ(vigia.vistaEspecial.aAmplitud[i], 1u << 30);
    EXPECT_FLOAT_EQ(vigia.vistaEspecial.afDistancia[i], 500.0f);
    EXPECT_EQ(vigia.vistaEspecial.auCeros[i], 0u);
    EXPECT_EQ(vigia.vistaEspecialVigilador.aAmplitud[i], 0u) << "the watcher's record stays zero";
  }
  // By the same scale 180 degrees is 2^31, and the default speed of 45 is 2^29.
  EXPECT_EQ(vigia.vistaEspecial.aBarrido, 1u << 31);
  EXPECT_EQ(vigia.vistaEspecial.aVelocidadBarrido, 1u << 29) << "45 degrees by default";
  const TConfigAleman buzo = Lee(".SOY_BUZO 1");
  // 15 degrees is 2^32 / 24 = 178956970.67, and the fraction is dropped.
  EXPECT_EQ(buzo.vistaEspecial.aAmplitud[0], 178956970u) << "15 degrees by default";
  EXPECT_FLOAT_EQ(buzo.vistaEspecial.afDistancia[0], 1000.0f);
}

TEST_F(ConfigAleman, RouteEventsPostureGrenadesInvasionAndSearchlight) {
  test_support::LogCapture log;
  const TConfigAleman c = Lee(
      ".EVENTOS_RUTA ( EVU1 ABCDEFGHI \"\" AB ) .POSTURA_INICIAL TUMBADO .POS_PREDEF_INICIAL P1 .NUM_GRANADAS 2 "
      ".INVASION [ .NODO_INICIAL N0 ] .TENGO_LINTERNA 1 .TOKEN_FOCO_ASOCIADO FOCO_1 .NO_MIRAR_AL_PERRO 1 .ANIMACION alemet.ani");
  // An event name counts only by its first four characters, so ABCDEFGHI gives the same key as
  // ABCD. The order of the list is kept.
  EXPECT_EQ(c.eventosRuta, (std::vector<int32_t>{CRecPatrulla::Clave("EVU1"), CRecPatrulla::Clave("ABCD"), 0,
                                                 CRecPatrulla::Clave("AB")}));
  EXPECT_EQ(c.iPosturaInicial, 2);
  EXPECT_STREQ(c.szPosPredefInicial, "P1");
  EXPECT_EQ(c.iNumGranadas, 2);
  EXPECT_EQ(c.bTieneInvasion, 1);
  EXPECT_STREQ(c.szNodoInicial, "N0");
  EXPECT_EQ(c.bTengoLinterna, 1);
  EXPECT_EQ(c.bTieneFoco, 1);
  EXPECT_STREQ(c.szTokenFoco, "FOCO_1");
  EXPECT_EQ(c.bNoMirarAlPerro, 1);
  EXPECT_STREQ(c.szAnimacion, "alemet.ani");
  // Looks only for error lines, so other messages in the log would not fail this part.
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;

  // Posture names must match in case: tumbado in small letters gives -1 and logs nothing. In the
  // expected lines the accented letters are single bytes written as hex escapes. Such an escape
  // runs on while hex digits follow, so take care when changing the letter after one.
  struct Caso {
    const char* claves;
    int32_t iPostura;
    const char* linea;  // the one line logged, or null for none
  } casos[] = {
      {".POSTURA_INICIAL tumbado", -1, nullptr},
      {".POSTURA_INICIAL BUSCANDO_EN_VENTANA", 11, nullptr},
      {".INVASION [ ]", -1, "Hay un bicho con par\xE1metro de Invasion pero sin nodo inicial configurado.\n"},
      {".TOKEN_FOCO_ASOCIADO \"\"", -1, nullptr},
      {".TOKEN_FOCO_ASOCIADO FOCO_CON_UN_NOMBRE_DE_MAS_DE_32_LETRAS", -1,
       "ERR: Token Excede del tama\xF1o FOCO_CON_UN_NOMBRE_DE_MAS_DE_32_LETRAS \n"},
  };
  for (const Caso& k : casos) {
    test_support::LogCapture caso;
    const TConfigAleman d = Lee(k.claves);
    EXPECT_EQ(d.iPosturaInicial, k.iPostura) << k.claves;
    // The null case needs its own branch, since comparing a string with a null pointer is
    // undefined. Where a line is given, the log must hold exactly that text and nothing more.
    if (k.linea) { EXPECT_EQ(caso.text, k.linea) << k.claves; }
    if (!k.linea) { EXPECT_TRUE(caso.text.empty()) << caso.text; }
  }
  const TConfigAleman largo = Lee(".TOKEN_FOCO_ASOCIADO FOCO_CON_UN_NOMBRE_DE_MAS_DE_32_LETRAS");
  // The token has 38 characters and is cut to its first 31, which with the terminator makes 32. It
  // is cut, not refused, so the searchlight still counts as present.
  EXPECT_STREQ(largo.szTokenFoco, "FOCO_CON_UN_NOMBRE_DE_MAS_DE_32");
  EXPECT_EQ(largo.bTieneFoco, 1);
  EXPECT_EQ(Lee("").bTieneFoco, 0);
}

TEST_F(ConfigAleman, TimersComeFromTheNamedParametersAndAMissingOneIsZeroLoggedOnce) {
  const TConfigAleman c = Lee("");
  const TTiemposAleman& t = c.tiempos;
  // The members are listed in the order of the table, so the expected values simply run from 11 to
  // 20.
  EXPECT_EQ((std::vector<int32_t>{t.iTiempoSenuelo, t.iTiempoTabaco, t.iTiempoCadaver, t.iTiempoAtontado,
                                  t.iTiempoEmpujado, t.iTiempoGolpePared, t.iTiempoEsperaGmovFalladoInv,
                                  t.iTiempoEnTrampaFoso, t.iTiempoApuntandoFijo, t.iTiempoParaLaCalma}),
            (std::vector<int32_t>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  EXPECT_FLOAT_EQ(t.fDistanciaLanzamientoGrupo, 150.5f);
  EXPECT_FLOAT_EQ(t.fDistanciaLanzamientoVentana, 90.0f);

  // A second world with a table of its own. Lee names no world, so the value 7 below shows that
  // the newer table is the one in use.
  mundo_prueba::EntornoMundo otro;
  otro.Parametros("[ .DATOS_POR_NOMBRE ( (TIEMPO_TABACO INT 7) ) ]");
  test_support::LogCapture log;
  const TConfigAleman d = Lee("");
  EXPECT_EQ(d.tiempos.iTiempoTabaco, 7);
  EXPECT_EQ(d.tiempos.iTiempoSenuelo, 0);
  EXPECT_EQ(d.tiempos.fDistanciaLanzamientoGrupo, 0.0f);
  EXPECT_EQ(log.count("ERR: AlemanScript: falta el dato TIEMPO_SENUELO en PARGLOBAL.DAT; se usa 0\n"), 1u);
  // Twelve parameters are looked up and only TIEMPO_TABACO is there, which leaves eleven lines,
  // one for each missing name.
  EXPECT_EQ(log.count("ERR: "), 11u);
  // The capture stays on with its text emptied, so whatever the second read of the same table
  // logged would show.
  log.clear();
  Lee("");
  EXPECT_TRUE(log.text.empty()) << "logged once for a table: " << log.text;
}

}  // namespace

}  // namespace VELTA_UNICO
