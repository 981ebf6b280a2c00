// The scenario keys read against the scenario's sector map (alternative-shadow zones,
// automatic-camera zones, dive zones, water currents), the contours and the additional scenes,
// over small maps written by veltatool: good and bad entries, what is logged and where the
// reading stops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/Fondo3D.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/Mundo.h"
#include "PruebaSectores.h"
#include "Unidades/StreamMemoria.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// Three squares along x: dry land (zones TIERRA and SOMBRA), a lake (LAGO) and open water
// (MAR), each 100 wide.
const char* kMapa = R"(MAPA M
ZONA TIERRA
ZONA SOMBRA
ZONA LAGO
ZONA MAR
SECTOR ORILLA_SECA
 FLAGS TRANSITABLE
 ALTURA 0
 ZONAS TIERRA SOMBRA
 V 0 0
 V 100 0
 V 100 100
 V 0 100
FIN
SECTOR LAGO
 TIPO AGUA
 FLAGS TRANSITABLE
 ALTURA 0
 ZONAS LAGO
 V 100 0
 V 200 0
 V 200 100
 V 100 100
FIN
SECTOR MAR
 TIPO AGUA
 FLAGS TRANSITABLE
 ALTURA 0
 ZONAS MAR
 V 200 0
 V 300 0
 V 300 100
 V 200 100
FIN
)";

constexpr const char* kCarpeta = "DATA\\MISIONES\\MUESTRA\\";

struct Entorno {
  Entorno() : mapas(prueba::CargaTexto(kMapa)) {
    ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
    msb.Init();
    prefs.m_bCargaDinamicaEscenarios3D = false;
  }
  ~Entorno() {
    for (CFicheroMsb* d : docs) msb.Close(d);
  }
  // A manager over the list, with the map set as scenario 0's map (or none).
  int32_t Inicia(GestorEscenarios& g, const std::string& lista, bool bConMapas = true) {
    CFicheroMsb* d = msb.LoadText(lista.c_str());
    if (!d) return -1;
    docs.push_back(d);
    g.SetMapasSectores(bConMapas ? mapas.get() : nullptr);
    return g.Init(d->GetRaiz(), nullptr, kCarpeta, 0);
  }
  CSector* Sector(uint32_t i) const { return mapas->GetMapa(0)->GetSectorPorIndice(i); }
  CGestorFicheros ficheros;
  CGestorMsb msb;
  Preferencias prefs;
  std::unique_ptr<CMapasSectores> mapas;
  std::vector<CFicheroMsb*> docs;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
  test_support::ScopedGlobal<Preferencias> conPrefs{g_pPreferencias, &prefs};
};

// The expected line was logged; without one, no error or warning was.
void CompruebaLog(const test_support::LogCapture& log, const char* szEsperado) {
  if (szEsperado) {
    EXPECT_TRUE(log.contains(szEsperado)) << log.text;
  } else {
    EXPECT_FALSE(log.contains("ERR") || log.contains("WAR")) << log.text;
  }
}

// One scenario list read over the map (or without maps): the check sees the world's map and the
// manager, then the log is checked.
template <class F>
void Lee(const std::string& lista, bool bConMapas, const char* szLog, F&& comprueba) {
  SCOPED_TRACE(lista);
  Entorno e;
  test_support::LogCapture log;
  GestorEscenarios g;
  ASSERT_EQ(e.Inicia(g, lista, bConMapas), 0);
  comprueba(e, g);
  CompruebaLog(log, szLog);
}

// One 2D scenario over the map with the extra keys (and MUSICA M, to see whether the reading got
// past the check).
std::string Escenario(const std::string& claves) {
  return "( [ .NOMBRE E .TIPO 2D .FICHERO PATIO.ESC " + claves + " .MUSICA M ] )";
}

TEST(EscenarioZonas, AlternativeShadowZones) {
  struct Caso {
    const char* claves;
    bool bConMapas;
    int32_t iNum;
    int32_t aiZonas[2];
    bool bLeidoEntero;   // MUSICA read
    const char* szLog;   // expected in the log, or null for no ERR or WAR
    bool abEnZona[3];    // per sector
  };
  const Caso casos[] = {
      {"", true, 0, {-1, -1}, true, nullptr, {false, false, false}},
      {".ZONAS_SOMBRA_ALTERNATIVA ( )", true, 0, {-1, -1}, true, nullptr, {false, false, false}},
      {".ZONAS_SOMBRA_ALTERNATIVA ( SOMBRA )", true, 1, {1, -1}, true, nullptr, {true, false, false}},
      {".ZONAS_SOMBRA_ALTERNATIVA ( SOMBRA LAGO )", true, 2, {1, 2}, true, nullptr, {true, true, false}},
      {".ZONAS_SOMBRA_ALTERNATIVA ( SOMBRA LAGO MAR )", true, 0, {-1, -1}, true, "2 como mucho",
       {false, false, false}},
      // An unknown zone is the reading's error: the zones before it stay, the reading ends.
      {".ZONAS_SOMBRA_ALTERNATIVA ( SOMBRA NINGUNA )", true, 1, {1, -1}, false,
       "ERR: Escenario E, zona NINGUNA: no se pudo encontrar en el mapa de sectores", {true, false, false}},
      {".ZONAS_SOMBRA_ALTERNATIVA ( SOMBRA )", false, 0, {-1, -1}, false,
       "ERR: Escenario E, zona SOMBRA: no se pudo encontrar en el mapa de sectores", {false, false, false}},
  };
  for (const Caso& c : casos)
    Lee(Escenario(c.claves), c.bConMapas, c.szLog, [&c](Entorno& e, GestorEscenarios& g) {
      const CEscenario* s = g.Escenario(0);
      EXPECT_EQ(s->m_iNumZonasSombra, c.iNum);
      EXPECT_EQ(s->m_aiZonasSombra[0], c.aiZonas[0]);
      EXPECT_EQ(s->m_aiZonasSombra[1], c.aiZonas[1]);
      EXPECT_EQ(std::string(s->m_szMusica) == "M", c.bLeidoEntero);
      for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(g.EnZonaSombraAlternativa(0, e.Sector(i)), c.abEnZona[i]) << i;
      EXPECT_FALSE(g.EnZonaSombraAlternativa(1, e.Sector(0))) << "no such scenario";
      EXPECT_FALSE(g.EnZonaSombraAlternativa(0, nullptr));
    });
}

// The world's sector test asks the running world's scenario manager.
TEST(EscenarioZonas, TheSectorAsksTheRunningWorld) {
  Entorno e;
  GestorEscenarios g;
  ASSERT_EQ(e.Inicia(g, Escenario(".ZONAS_SOMBRA_ALTERNATIVA ( LAGO )")), 0);
  EXPECT_FALSE(e.Sector(1)->EnZonaSombraAlternativa()) << "no world";
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> conMundo(g_pMundo, &mundo);
  mundo.m_pGestorEscenarios = &g;
  EXPECT_TRUE(e.Sector(1)->EnZonaSombraAlternativa());
  EXPECT_FALSE(e.Sector(0)->EnZonaSombraAlternativa());
  mundo.m_pGestorEscenarios = nullptr;
}

TEST(EscenarioZonas, AutomaticCameraZones) {
  Entorno e;
  test_support::LogCapture log;
  GestorEscenarios g;
  ASSERT_EQ(e.Inicia(g, Escenario(".ZONAS_CAMARA_AUTOMATICA ("
                                  "  [ .ZONA LAGO .TIPO travelling .ZOOM 2 .GIRO 90 .INC 30 ]"
                                  "  [ .ZONA NINGUNA .TIPO FIJA .ZOOM 3 ]"
                                  "  [ .ZONA MAR .TIPO FIJA .GIRO 45 .ZOOM 1.5 .POS ( 1 2 3 ) ]"
                                  "  [ .ZONA MAR .ZOOM 4 ]"
                                  "  [ .TIPO FIJA .GIRO 10 .ZOOM 1 .POS ( 0 0 0 ) ] )")),
            0);
  const CEscenario* s = g.Escenario(0);
  ASSERT_EQ(s->m_aZonasCamara.size(), 5u);
  EXPECT_EQ(s->m_iNumZonasCamara, 5);
  const auto& z = s->m_aZonasCamara;
  EXPECT_EQ(z[0].iZona, 2);
  EXPECT_EQ(z[0].iTravelling, 1);
  EXPECT_EQ(z[0].iEscenario, 0);
  EXPECT_FLOAT_EQ(z[0].fInc, 30.0f);
  // Not found: the rest of the record is not read.
  EXPECT_EQ(z[1].iZona, -1);
  EXPECT_FLOAT_EQ(z[1].fZoom, 1.0f);
  EXPECT_EQ(z[2].iTravelling, 0);
  EXPECT_FLOAT_EQ(z[2].vPos.z, 3.0f);
  EXPECT_FLOAT_EQ(z[2].fInc, 40.0f);
  EXPECT_FLOAT_EQ(z[2].fUno, 1.0f);
  // Without zone name: zone -1, the rest read.
  EXPECT_EQ(z[4].iZona, -1);
  EXPECT_FLOAT_EQ(z[4].fGiro, 10.0f);
  for (const char* sz : {"zona NINGUNA: no se pudo encontrar en el mapa de sectores",
                         "c\xe1mara autom\xe1tica MAR: no hay tipo configurado",
                         "c\xe1mara autom\xe1tica MAR: no hay giro configurado",
                         "c\xe1mara autom\xe1tica MAR: no hay posici\xf3n configurada",
                         "c\xe1mara autom\xe1tica n\xba 4: no est\xe1 configurado el nombre de zona"})
    EXPECT_TRUE(log.contains(sz)) << sz;
  EXPECT_FALSE(log.contains("LAGO: no hay")) << log.text;
  // The first record whose zone holds the sector; the lake's follows the unit (travelling).
  TZonaCamara zona;
  EXPECT_FALSE(s->GetZonaCamara(e.Sector(0), zona));
  EXPECT_FALSE(s->GetZonaCamara(nullptr, zona));
  ASSERT_TRUE(s->GetZonaCamara(e.Sector(1), zona));
  EXPECT_EQ(zona.iModo, 1);
  EXPECT_FLOAT_EQ(zona.fRotacion, 90.0f);
  EXPECT_FLOAT_EQ(zona.fZoom, 2.0f);
  ASSERT_TRUE(s->GetZonaCamara(e.Sector(2), zona));
  EXPECT_EQ(zona.iZona, 3);
  EXPECT_EQ(zona.iModo, 0);
  EXPECT_FLOAT_EQ(zona.fRotacion, 45.0f);
  EXPECT_FLOAT_EQ(zona.vPos.y, 2.0f);
}

TEST(EscenarioZonas, DiveZonesFindTheirZone) {
  Entorno e;
  test_support::LogCapture log;
  GestorEscenarios g;
  ASSERT_EQ(e.Inicia(g, Escenario(".ZONASBUCEO ( [ .ZONA LAGO .DESTINO E ] [ .ZONA SECA .DESTINO E ] )")), 0);
  EXPECT_EQ(g.GetNumZonasBuceo(0), 2);
  EXPECT_EQ(g.GetZonaBuceo(0, 0), 2);
  EXPECT_EQ(g.GetZonaBuceo(0, 1), -1);
  EXPECT_TRUE(log.contains("zona SECA: no se pudo encontrar")) << log.text;
}

TEST(EscenarioZonas, Contours) {
  struct Caso {
    const char* claves;
    bool bLeidoEntero;
    int32_t iPuntosVista0;  // -1: no contour
    int32_t iPuntosVista2;
    float fY2;  // y of the third point of view 0's outline
    const char* szLog;
  };
  const Caso casos[] = {
      {".CONTORNOS ( [ .VISTA 0 .POLY ( ( 0 0 ) ( 640 0 ) ( 640 480 ) ) ] )", true, 3, -1, 480, nullptr},
      // The last entry of a view wins.
      {".CONTORNOS ( [ .VISTA 0 .POLY ( ( 0 0 ) ( 9 0 ) ( 9 9 ) ) ] [ .VISTA 2 .POLY ( ( 0 0 ) ( 1 0 ) ( 1 1 ) ) ]"
       "  [ .VISTA 0 .POLY ( ( 0 0 ) ( 9 0 ) ( 9 9 ) ( 0 9 ) ) ] )",
       true, 4, 3, 9, nullptr},
      // Fewer than three points bound nothing.
      {".CONTORNOS ( [ .VISTA 0 .POLY ( ( 0 0 ) ( 1 1 ) ) ] [ .VISTA 2 .RECT ( ( 0 0 ) ( 5 5 ) ) ] )", true, -1, -1, 0,
       "WAR: Escenario E, contorno de la vista 2: POLY necesita 3 puntos o mas"},
      // An entry without its view ends the reading, the entries before it kept.
      {".CONTORNOS ( [ .VISTA 0 .POLY ( ( 0 0 ) ( 9 0 ) ( 9 9 ) ) ] [ .POLY ( ( 0 0 ) ( 1 0 ) ( 1 1 ) ) ] )", false, 3,
       -1, 9, "ERR: no hay .VISTA"},
  };
  for (const Caso& c : casos)
    Lee(Escenario(c.claves), true, c.szLog, [&c](Entorno&, GestorEscenarios& g) {
      const CEscenario* s = g.Escenario(0);
      EXPECT_EQ(std::string(s->m_szMusica) == "M", c.bLeidoEntero);
      const CPoligono2D* p0 = s->BuscaContorno(0);
      const CPoligono2D* p2 = s->BuscaContorno(2);
      EXPECT_EQ(p0 ? int32_t(p0->GetNumPuntos()) : -1, c.iPuntosVista0);
      EXPECT_EQ(p2 ? int32_t(p2->GetNumPuntos()) : -1, c.iPuntosVista2);
      if (p0) {
        EXPECT_FLOAT_EQ((*p0)[2].y, c.fY2);
      }
    });
}

// Additional scenes: indices, binary angles, the separating line and height range; the other
// scenario's background joins this one's at the start.
TEST(EscenarioZonas, AdditionalScenes) {
  Entorno e;
  test_support::LogCapture log;
  GestorEscenarios g;
  ASSERT_EQ(e.Inicia(g, "( [ .NOMBRE CASA .TIPO 3D .FICHERO CASA.MBI .ADICIONALES ("
                        "    [ .ESCENARIO jardin .ANGULOS_VISIBLE ( 270 -90 ) .RECTA_SEPARADORA ( ( 1 2 ) ( 3 4 ) )"
                        "      .RANGO_ZETAS ( -1 5 ) ]"
                        "    [ .ESCENARIO NADIE .ANGULOS_VISIBLE ( 90.5 0 ) ] ) ]"
                        "  [ .NOMBRE JARDIN .TIPO 3D .FICHERO CASA.MBI ] )"),
            0);
  const CEscenario* casa = g.Escenario(0);
  ASSERT_EQ(casa->m_aAdicionales.size(), 2u);
  const auto& a = casa->m_aAdicionales[0];
  EXPECT_EQ(a.iEscenario, 1);
  ASSERT_TRUE(a.pRegistro);
  EXPECT_EQ(a.pRegistro->bAngulos, 1);
  EXPECT_EQ(a.pRegistro->uDesde, 0xC0000000u);
  EXPECT_EQ(a.pRegistro->uHasta, 0xC0000000u);
  EXPECT_EQ(a.pRegistro->bRecta, 1);
  EXPECT_FLOAT_EQ(a.pRegistro->p1.y, 4.0f);
  EXPECT_EQ(a.pRegistro->bZetas, 1);
  EXPECT_FLOAT_EQ(a.pRegistro->fZMin, -1.0f);
  const auto& b = casa->m_aAdicionales[1];
  EXPECT_EQ(b.iEscenario, -1);
  EXPECT_EQ(b.pRegistro->uDesde, 0x405B05B0u);  // 90.5 * 2^32 / 360, truncated
  EXPECT_EQ(b.pRegistro->bRecta, 0);
  EXPECT_TRUE(log.contains("descomocido: NADIE")) << log.text;
  // The garden's background is seen from the house (once); the unknown one is skipped.
  ASSERT_TRUE(casa->m_pFondo && g.GetFondo(1));
  ASSERT_EQ(casa->m_pFondo->m_lEscenasAdicionales.Num(), 1);
  EXPECT_EQ(casa->m_pFondo->m_lEscenasAdicionales.Primero()->m_Elemento->pEscena, g.GetFondo(1));
  EXPECT_EQ(g.GetFondo(1)->m_lEscenasAdicionales.Num(), 0);
}

// Water currents: a zone's water sectors flow away from a point; the water sectors still without
// flow take the nearest line's; dry land gets none.
TEST(EscenarioZonas, WaterCurrents) {
  struct Caso {
    const char* claves;
    uint8_t auCorriente[3];  // per sector: direction in 5.625-degree steps | strength << 6
    const char* szLog;
  };
  const char* kLineas =
      " .LINEAS ( [ .P0 ( 0 200 0 ) .P1 ( -100 200 0 ) .VEL 1 ] [ .P0 ( 250 -10 9 ) .P1 ( 250 -50 0 ) .VEL 3 ] )";
  const std::string ambas = std::string(".CORRIENTES [ .ZONAS ( [ .ZONA LAGO .CORRIENTE ( desde_punto [ .XYZ ( 150 -50 0 ) .VEL 2.9 ] ) ] )") +
                            kLineas + " ]";
  const std::string soloLineas = std::string(".CORRIENTES [") + kLineas + " ]";
  const Caso casos[] = {
      // Lake: north (16 steps), strength 2; sea: south (48), strength 3 from the nearer line.
      {ambas.c_str(), {0, 16 | 2 << 6, 48 | 3 << 6}, nullptr},
      // Without the zone current the lake takes the second line too (its start is nearest).
      {soloLineas.c_str(), {0, 48 | 3 << 6, 48 | 3 << 6}, nullptr},
      {".CORRIENTES [ .ZONAS ( [ .ZONA LAGO .CORRIENTE ( REMOLINO [ .VEL 3 ] ) ]"
       "  [ .ZONA POZA .CORRIENTE ( DESDE_PUNTO [ .XYZ ( 0 0 0 ) .VEL 1 ] ) ] ) ]",
       {0, 0, 0}, "zona POZA: no se pudo encontrar"},
      // The whole zone's water, strength clamped to 3.
      {".CORRIENTES [ .ZONAS ( [ .ZONA MAR .CORRIENTE ( DESDE_PUNTO [ .XYZ ( 350 50 0 ) .VEL 9 ] ) ] ) ]",
       {0, 0, 32 | 3 << 6}, nullptr},
  };
  for (const Caso& c : casos)
    Lee(Escenario(c.claves), true, c.szLog, [&c](Entorno& e, GestorEscenarios&) {
      for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(e.Sector(i)->m_uCorriente, c.auCorriente[i]) << i;
    });
  // Without a sector map the currents are refused with a line.
  Lee(Escenario(ambas), false, "ERR: Escenario E: hay CORRIENTES pero no mapa de sectores",
      [](Entorno& e, GestorEscenarios&) { EXPECT_EQ(e.Sector(1)->m_uCorriente, 0); });
}

// The sector records do not hold the currents: a load takes them again from the mission's entry
// of the scenario, onto the map read again from its file.
TEST(EscenarioZonas, WaterCurrentsComeBackAfterALoad) {
  Entorno e;
  const std::string lista =
      Escenario(".CORRIENTES [ .ZONAS ( [ .ZONA LAGO .CORRIENTE ( DESDE_PUNTO [ .XYZ ( 150 -50 0 ) .VEL 2 ] ) ] ) ]");
  GestorEscenarios g;
  ASSERT_EQ(e.Inicia(g, lista), 0);
  const uint8_t uLago = e.Sector(1)->m_uCorriente;
  ASSERT_EQ(uLago, 16 | 2 << 6);
  StreamMemoria s;
  ASSERT_EQ(g.GrabaCarga(true, &s), 0);
  e.Sector(1)->m_uCorriente = 0;  // as a map read again from its file
  CFicheroMsb* pMision = e.msb.LoadText(("[ .ESCENARIOS " + lista + " ]").c_str());
  ASSERT_NE(pMision, nullptr);
  e.docs.push_back(pMision);
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> conMundo(g_pMundo, &mundo);
  mundo.m_pMapasSectores = e.mapas.get();
  GestorEscenarios sinMision;
  StreamMemoria s1;
  s1.datos = s.datos;
  ASSERT_EQ(sinMision.GrabaCarga(false, &s1), 0);
  EXPECT_EQ(e.Sector(1)->m_uCorriente, 0) << "no mission entry: nothing to take them from";
  mundo.m_pNodoMisionCarga = pMision->GetRaiz();
  GestorEscenarios h;
  StreamMemoria s2;
  s2.datos = s.datos;
  ASSERT_EQ(h.GrabaCarga(false, &s2), 0);
  EXPECT_EQ(e.Sector(1)->m_uCorriente, uLago);
  EXPECT_EQ(e.Sector(0)->m_uCorriente, 0) << "dry land";
  mundo.m_pNodoMisionCarga = nullptr;
  mundo.m_pMapasSectores = nullptr;  // the test's own maps
}

}  // namespace

}  // namespace VELTA_UNICO
