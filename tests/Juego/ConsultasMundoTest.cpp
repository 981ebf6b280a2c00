// Lookups by token and name (with queued operations and load tables), and the world's queries,
// registers and placement operations.
#include <gtest/gtest.h>

#include "Base/MatematicaDet.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "MundoPrueba.h"
#include "PruebaSectores.h"
#include "Support/CapturaLog.h"
#include "Utils/Angulos.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

constexpr uint32_t kManejable = 0x1;  // a cursor flag of the unit

// The members are built in declaration order and destroyed in reverse, so `entorno` must come
// before `m`, and `m` before `w`, which is only a reference into it.
struct Consultas : ::testing::Test {
  EntornoMundo entorno;
  MundoPublicado m;
  CMundo& w = m.mundo;
  void SetUp() override {
    // Two scenarios: PATIO gets index 0 and CASA index 1. The tests below use these numbers
    // directly, so another entry here changes GetNumEscenarios and the first index that is out of
    // range.
    Documento doc("[ .ESCENARIOS ( [ .NOMBRE PATIO .SECTORES PATIO.SEC ] [ .NOMBRE CASA .SECTORES CASA.SEC ] ) ]");
    ASSERT_EQ(w.Init(doc.Raiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\"), 0);
  }
  // Hands a new unit to the world, which only queues it: it reaches the list at the next w.Run(),
  // though lookups already find it. The sector is taken from the map of the same scenario, so
  // iEscenario must be one that has a map, since the result is used unchecked.
  BichoFalso* Bicho(const char* szToken, TVector3 p = {100, 80, 0}, int32_t iEscenario = 0) {
    auto* b = new BichoFalso;
    b->CopiaToken(szToken);
    b->m_iEscenario = iEscenario;
    b->m_Pos = {p, w.GetMapaSectores(iEscenario)->GetSector2D(p.x, p.y)};
    w.MeteBicho(b);
    return b;
  }
  // An unchecked downcast: the manager held by the world has to be a GestorEscenariosFalso. The
  // reference lets a test edit scenario data after Init.
  GestorEscenariosFalso& Escenarios() { return *static_cast<GestorEscenariosFalso*>(w.m_pGestorEscenarios); }
};

// ---- Lookups ----

TEST_F(Consultas, UnitTokensIgnoreCaseOutsideALoad) {
  BichoFalso* a = Bicho("COMANDO");
  EXPECT_EQ(w.GetBicho("comando"), a) << "queued earlier in the tick";
  w.Run();
  EXPECT_EQ(w.GetBicho("Comando"), a);
  // Case folding is ASCII only: bytes above 127 compare exactly.
  BichoFalso* b = Bicho("\xC1RBOL");
  // The first byte is the same and only the ASCII letters differ in case, so this matches. The
  // next lookup starts with 0xE1, the lower-case form of 0xC1 in Windows-1252, and misses because
  // that pair is not folded.
  EXPECT_EQ(w.GetBicho("\xC1rbol"), b);
  EXPECT_EQ(w.GetBicho("\xE1RBOL", false), nullptr);
  w.Run();  // in the list, so that the release deletes it
  // A unit whose removal is queued is not found; one queued back in is.
  w.m_lBichos.Encola(OP_SACAR, a);
  EXPECT_EQ(w.GetBicho("COMANDO", false), nullptr);
  // The queue is read in order and the last operation on a unit decides: the removal hides it, and
  // this insertion brings it back before anything is applied.
  w.m_lBichos.Encola(OP_METER, a);
  EXPECT_EQ(w.GetBicho("COMANDO", false), a);
  // Emptying names no unit, yet it also hides the one queued in just before it.
  w.m_lBichos.Encola(OP_VACIAR, nullptr);
  EXPECT_EQ(w.GetBicho("COMANDO", false), nullptr);
  w.m_lBichos.VaciaPendientes();
  test_support::LogCapture log;
  // With the second argument left at its default, a miss returns null and also writes the error
  // line.
  EXPECT_EQ(w.GetBicho("NADIE"), nullptr);
  EXPECT_TRUE(log.contains("ERR: No se ha encontrado el bicho con token: 'NADIE'\n"));
}

TEST_F(Consultas, LoadTablesCompareExactlyAndTheLastEntryWins) {
  BichoFalso* a = Bicho("COMANDO");
  w.Run();
  CTablaCarga<IBicho> tabla;
  // Room for three entries: two are used by the same token below, the third by "Z", and "W" is
  // then refused.
  ASSERT_TRUE(tabla.Inicia(3));
  BichoFalso x, y;
  EXPECT_TRUE(tabla.Anota(&x, "COMANDO"));
  EXPECT_TRUE(tabla.Anota(&y, "COMANDO"));
  // Valid indexes are 0 to 2 here; one past the capacity and a negative index both give null
  // instead of reading outside the table.
  EXPECT_EQ(tabla.GetEntrada(3), nullptr);
  EXPECT_EQ(tabla.GetEntrada(-1), nullptr);
  // While this pointer is set, GetBicho answers from the table alone. "COMANDO" gives y, the later
  // of the two entries, and "comando" gives null even though the world's own list holds a unit
  // that would match without regard to case.
  w.m_pTablaCargaBichos = &tabla;
  EXPECT_EQ(w.GetBicho("COMANDO"), &y);
  EXPECT_EQ(w.GetBicho("comando", false), nullptr) << "exact during a load";
  // The table is a local and the world outlives it, so the pointer has to be cleared before the
  // test ends. Lookups then go back to the list and ignore case again.
  w.m_pTablaCargaBichos = nullptr;
  EXPECT_EQ(w.GetBicho("comando"), a);
  EXPECT_TRUE(tabla.Anota(&x, "Z"));
  EXPECT_FALSE(tabla.Anota(&x, "W")) << "a full table is not extended";
}

TEST_F(Consultas, EntitiesAndUnitsByToken) {
  BichoFalso* a = Bicho("DOBLE");
  auto* e = new EnteFalso;
  CopiaCortada(e->m_szToken, sizeof e->m_szToken, "DOBLE");
  w.MeteEnte(e);
  IBicho* pBicho = nullptr;
  Ente* pEnte = nullptr;
  // Unit and entity share the token, and this call settles the tie in favour of the unit.
  w.BuscaBichoOEnte("DOBLE", &pBicho, &pEnte);
  EXPECT_EQ(pBicho, a);
  EXPECT_EQ(pEnte, nullptr);
  // With true as the second argument the entity wins the same tie. pBicho still held the unit from
  // the call before, so the null check below shows that the output not chosen is reset.
  EXPECT_TRUE(w.GetBichoOEnte("DOBLE", true, &pBicho, &pEnte));
  EXPECT_EQ(pEnte, e);
  EXPECT_EQ(pBicho, nullptr);
  EXPECT_EQ(w.GetEnte("doble", false), nullptr) << "entity tokens compare exactly";
  test_support::LogCapture log;
  EXPECT_FALSE(w.GetBichoOEnte("NADA", true, &pBicho, &pEnte));
  // The accented letter is one byte, 0xFA, as in the log text itself. A hex escape takes in every
  // hex digit that follows, so it works here only because the next letter is not one of A to F.
  EXPECT_TRUE(log.contains("ERR: No se ha encontrado ning\xFAn bicho ni ente con token: 'NADA'\n"));
  EXPECT_EQ(w.GetEnte("NADA"), nullptr);
  EXPECT_TRUE(log.contains("ERR: No se ha encontrado el ente con token: 'NADA'\n"));
}

// The code's accented words and a token from data are both Windows-1252 bytes, so the terminal
// (standard error, UTF-8) shows both as written: "ningún" and "CAÑON", never "ningÃºn".
TEST_F(Consultas, AccentedLinesReachTheTerminalAsUtf8) {
  IBicho* pBicho = nullptr;
  Ente* pEnte = nullptr;
  // The capture has to start before the lookup, which writes its error line during the call.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(w.GetBichoOEnte("CA\xD1ON", true, &pBicho, &pEnte));
  const std::string terminal = testing::internal::GetCapturedStderr();
  // Each single byte above 127 becomes two: 0xFA turns into C3 BA and 0xD1 into C3 91. The second
  // comes from the token passed in, so the whole finished line is converted and not just the fixed
  // message.
  EXPECT_NE(terminal.find("ERR: No se ha encontrado ning\xC3\xBAn bicho ni ente con token: 'CA\xC3\x91ON'\n"),
            std::string::npos)
      << terminal;
}

TEST_F(Consultas, DummiesByTheirOwner) {
  BichoFalso* a = Bicho("DUENO");
  auto* d = new CDummy;
  d->m_bInicializado = 1;
  d->m_pBicho = a;
  ASSERT_EQ(w.MeteDummy(d), 0);
  // The dummy is given no token here; it is found through the token of the unit in m_pBicho,
  // without regard to case.
  EXPECT_EQ(w.GetDummyPorToken("dueno"), d) << "queued";
  EXPECT_EQ(w.GetDummyDeBicho(a), d);
  w.Run();
  EXPECT_EQ(w.GetDummyPorToken("DUENO"), d);
  w.m_lDummies.Encola(OP_SACAR, d);
  // As with units, a queued removal hides the dummy at once, although the list still holds it.
  EXPECT_EQ(w.GetDummyDeBicho(a), nullptr);
  w.m_lDummies.VaciaPendientes();
}

// ---- Scenario queries and sight colours ----

TEST_F(Consultas, ScenarioQueries) {
  EXPECT_EQ(w.GetNumEscenarios(), 2);
  EXPECT_EQ(w.GetIndiceEscenario("casa"), 1);
  EXPECT_EQ(w.GetIndiceEscenario("NINGUNO"), -1);
  EXPECT_STREQ(w.GetNombreEscenario(0), "PATIO");
  // The valid indexes are 0 and 1, so 2 is the first one outside and gives null.
  EXPECT_EQ(w.GetNombreEscenario(2), nullptr);
  GestorEscenariosFalso& g = Escenarios();
  CSector* pSector = w.GetMapaSectores(0)->GetSector2D(100, 80);
  ASSERT_TRUE(pSector);
  EXPECT_EQ(w.GetEscenarioDestinoBuceo(pSector), -1) << "no zones and no DESTINOBUCEO";
  g.escenarios[0].iDestinoBuceo = 1;
  EXPECT_EQ(w.GetEscenarioDestinoBuceo(pSector), 1);
  int32_t iZona = -1;
  // Finds the lowest zone number that holds the sector, so the test does not depend on how the
  // sample map numbers its zones.
  for (uint32_t k = 0; k < 128 && iZona < 0; ++k)
    if (pSector->EnZona(k)) iZona = static_cast<int32_t>(k);
  ASSERT_GE(iZona, 0) << "the yard's sector lies in a zone";
  // Each pair is a zone and the scenario it leads to. The second pair names a different zone: with
  // iZona = 5 the pairs are {5, 0} and {0, 1}. The expected 0 differs from the fallback of 1 set
  // above, so only the zone can have produced it.
  g.escenarios[0].zonasBuceo = {{iZona, 0}, {iZona == 0 ? 1 : 0, 1}};
  EXPECT_EQ(w.GetEscenarioDestinoBuceo(pSector), 0) << "the zone holding the sector";
  g.escenarios[0].zonasBuceo = {{iZona, -1}};
  EXPECT_EQ(w.GetEscenarioDestinoBuceo(pSector), 1) << "a zone leading to -1 gives DESTINOBUCEO";
  EXPECT_EQ(w.GetEscenarioDestinoBuceo(nullptr), -1);
  // Sight colours: the scenario's own, else the world's.
  EXPECT_EQ(w.GetColorVistaAlemanCerca(0), 0x11C3u);
  // The flag says that the scenario has its own value for this one colour. Another colour of the
  // same scenario, asked for below, still comes from the world.
  g.escenarios[1].abColor[CMundo::COLOR_ALEMAN_CERCA] = true;
  g.escenarios[1].auColor[CMundo::COLOR_ALEMAN_CERCA] = 0x1234;
  EXPECT_EQ(w.GetColorVistaAlemanCerca(1), 0x1234u);
  EXPECT_EQ(w.GetColorVistaAliadoRangoFoco(1), 0xF81Fu);
  EXPECT_EQ(w.BuscaElementoFondo(0, "PUERTA"), -1);
}

// ---- Registers ----

TEST_F(Consultas, PerScenarioListsAndKindsInPlay) {
  BichoFalso* a = Bicho("A", {100, 80, 0}, 0);
  EXPECT_EQ(w.MeteEnListaEscenario(a), 0);
  // The sector alone leads to the unit: the lookup is given no scenario index and no token.
  EXPECT_EQ(w.BuscaEnListaEscenario(a->m_Pos.pSector), a);
  EXPECT_EQ(w.SacaDeListaEscenario(a), 0);
  // These calls return 0 when done and 1 when refused; the unit has already left the list, so the
  // second removal is refused.
  EXPECT_EQ(w.SacaDeListaEscenario(a), 1);
  a->m_iEscenario = 2;
  EXPECT_EQ(w.MeteEnListaEscenario(a), 1) << "a scenario index outside the lists is refused";
  a->m_iEscenario = -1;
  EXPECT_EQ(w.MeteEnListaEscenario(a), 1);
  // 98 is kept, while 99 lies outside the table and is ignored without an error.
  w.MarcaTipoEnJuego(98);
  w.MarcaTipoEnJuego(99);
  w.MarcaTipoEnJuego(-1);
  EXPECT_TRUE(w.TipoEnJuego(98));
  EXPECT_FALSE(w.TipoEnJuego(99));
  // Loose objects and those a squad member carries count; others do not.
  a->m_iEscenario = 0;
  a->m_uFlagsCogible = 0x10;  // a weapon
  a->m_eTipoInfoEspecial = 7;
  BichoFalso* b = Bicho("B");
  b->m_uFlagsCogible = 0x10;
  b->m_eTipoInfoEspecial = 8;
  BichoFalso* c = Bicho("C");
  c->m_uFlagsCogible = 0x1;  // a body
  c->m_eTipoInfoEspecial = 9;
  BichoFalso* soldado = Bicho("SOLDADO");
  // Puts the weapon inside a unit. Without this it would be loose like the first one, and kind 8
  // would be marked.
  b->m_pContenidoEn = soldado;
  // Moves the queued units into the world's list before the marking pass.
  w.Run();
  w.MarcaTiposEnJuego();
  EXPECT_TRUE(w.TipoEnJuego(7));
  EXPECT_FALSE(w.TipoEnJuego(8)) << "carried by a unit outside the squad";
  EXPECT_FALSE(w.TipoEnJuego(9));
  EXPECT_FALSE(w.TipoEnJuego(98)) << "the table is cleared first";
  // Scripted allies and door volumes.
  EXPECT_EQ(w.MeteAliadoScript(a), 0);
  EXPECT_EQ(w.MeteAliadoScript(a), 1);
  EXPECT_EQ(w.SacaAliadoScript(a), 0);
  // Only the address serves as the volume's identity, so any object will do.
  int volumen = 0;
  w.AnadeVolumenPuerta(&volumen);
  EXPECT_EQ(w.m_lVolumenesPuerta.Num(), 1);
  w.QuitaVolumenPuerta(&volumen);
  EXPECT_EQ(w.m_lVolumenesPuerta.Num(), 0);
  EXPECT_FALSE(w.MeteAccesoEscala(nullptr, a));
  // Ladder accesses answer true on success, the opposite of the list calls above, where success is
  // 0.
  EXPECT_TRUE(w.MeteAccesoEscala(a->m_Pos.pSector, a));
  ASSERT_NE(w.BuscaAccesosEscala(a->m_Pos.pSector), nullptr);
  EXPECT_TRUE(w.SacaAccesoEscala(a->m_Pos.pSector, a));
}

// ---- Picking in a direction ----

TEST_F(Consultas, UnitsInADirection) {
  const TVector3 o{100, 80, 0};
  CSector* pSector = w.GetMapaSectores(0)->GetSector2D(o.x, o.y);
  ASSERT_TRUE(pSector);
  // Places a unit at a distance and an angle from the origin, 0 being along +x. The degrees pass
  // through the engine's angle type and the deterministic sine and cosine, and the unit gets both
  // the cursor flag and a place in the selection list.
  auto en = [&](const char* szToken, float fDist, double fGrados) {
    const double r = det::radians_from_angle(det::angle_from_degrees(fGrados));
    BichoFalso* b = Bicho(szToken, {o.x + fDist * static_cast<float>(det::cos(r)), o.y + fDist * static_cast<float>(det::sin(r)), 0});
    b->m_uFlagsCursor = kManejable;
    w.MeteBichoEnListas(b, FL_LISTA_SELE);
    return b;
  };
  BichoFalso* a = en("A44", 100, 44);
  en("B46", 100, 46);
  // At distance 100 the accepted angle ends between 44 and 46 degrees, yet at distance 60 a unit
  // 89 degrees off still counts: the fan is wider for near units.
  BichoFalso* c = en("C89", 60, -89);
  BichoFalso* sinCursor = en("SINCURSOR", 100, 0);
  // This unit stands straight ahead, so only the missing cursor flag can keep it out.
  sinCursor->m_uFlagsCursor = 0;
  w.Run();
  CLista<IBicho*> bichos;
  CLista<CDummy*> dummies;
  w.BuscaEnDireccion(bichos, dummies, o, pSector, 0, kManejable);
  ASSERT_EQ(bichos.Num(), 2);
  // The first result is 100 away and the last 60, so callers can't take the first as the nearest.
  EXPECT_EQ(bichos.Primero()->m_Elemento, a);
  EXPECT_EQ(bichos.Ultimo()->m_Elemento, c);
  EXPECT_EQ(dummies.Num(), 0);
}

// ---- Ladders ----

// Two sectors of one map joined by a side 20 long (x = 100, y 40..60), and one joined by a side
// 100 long (x = 300, y 0..100).
struct EscalasMundo : ::testing::Test {
  // Sectors are numbered in the order of this text, and S(i) relies on it: 0 and 1 share the short
  // side, 2 and 3 the long one.
  std::unique_ptr<CMapasSectores> mapas = prueba::CargaTexto(
      "SECTOR\n FLAGS TRANSITABLE\n ALTURA 100\n V 0 40\n V 100 40\n V 100 60\n V 0 60\nFIN\n"
      "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 100 40\n V 200 40\n V 200 60\n V 100 60\nFIN\n"
      "SECTOR\n FLAGS TRANSITABLE\n ALTURA 100\n V 200 0\n V 300 0\n V 300 100\n V 200 100\nFIN\n"
      "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 300 0\n V 400 0\n V 400 100\n V 300 100\nFIN\n");
  CMundo w;
  CSector* S(uint32_t i) { return mapas->GetMapa(0)->GetSectorPorIndice(i); }
};

TEST_F(EscalasMundo, DeployPointStandsBeforeTheTwinSide) {
  CLadoSector* pLado = S(0)->GetLadoHacia(S(1));
  ASSERT_TRUE(pLado && pLado->m_pGemelo);
  TVector3 p;
  CSector* s = nullptr;
  uint32_t a = 0;
  EXPECT_EQ(w.PuntoDespliegueEscala(pLado, {0, 0, 0}, &p, &s, &a), 1) << "the twin cannot take a ladder";
  // The flag is read from the twin, the same border seen from the lower sector where the ladder
  // will stand, and not from the side passed in.
  pLado->m_pGemelo->m_uFlags |= LADO_ESCALA_DESPLEGABLE;
  ASSERT_EQ(w.PuntoDespliegueEscala(pLado, {-500, 900, 0}, &p, &s, &a), 0);
  // 10 units out from the wall at x = 100, into the lower sector. In y, two end margins of 12 do
  // not fit in a length of 20, so the point is the middle of 40 and 60.
  EXPECT_FLOAT_EQ(p.x, 110.0f);
  EXPECT_FLOAT_EQ(p.y, 50.0f) << "a side 20 long: its middle, wherever the unit is";
  EXPECT_FLOAT_EQ(p.z, 0.0f);
  EXPECT_EQ(s, S(1));
  EXPECT_EQ(a, ANG_180) << "facing the wall";
  // A long side: the nearest point, kept 12 from the ends.
  CLadoSector* pLargo = S(2)->GetLadoHacia(S(3));
  ASSERT_TRUE(pLargo && pLargo->m_pGemelo);
  pLargo->m_pGemelo->m_uFlags |= LADO_ESCALA_DESPLEGABLE;
  // The unit's y of 3 is raised to 12, the near end of the allowed range of 12 to 88; the y of 40
  // further down lies inside it and is kept.
  ASSERT_EQ(w.PuntoDespliegueEscala(pLargo, {250, 3, 0}, &p, &s, &a), 0);
  EXPECT_FLOAT_EQ(p.x, 310.0f);
  EXPECT_FLOAT_EQ(p.y, 12.0f);
  ASSERT_EQ(w.PuntoDespliegueEscala(pLargo, {250, 40, 0}, &p, &s, &a), 0);
  EXPECT_FLOAT_EQ(p.y, 40.0f);
}

TEST_F(EscalasMundo, PointInFrontOfASideStaysInItsSector) {
  CLadoSector* pLado = S(1)->GetLadoHacia(S(0));  // x = 100, facing +x into sector 1
  TVector3 p;
  ASSERT_EQ(w.PuntoFrenteALado(pLado, {100, 50, 0}, 30, &p), 0);
  EXPECT_FLOAT_EQ(p.x, 130.0f);
  // The sector ends at x = 200, 100 units ahead of the side, so a request for 300 is cut to 50.
  ASSERT_EQ(w.PuntoFrenteALado(pLado, {100, 50, 0}, 300, &p), 0);
  EXPECT_FLOAT_EQ(p.x, 150.0f) << "half way to the sector's exit";
  EXPECT_EQ(w.PuntoFrenteALado(nullptr, {0, 0, 0}, 1, &p), 1);
}

TEST_F(EscalasMundo, LadderOrdersGoStraightToTheLadder) {
  CLadoSector* pLado = S(0)->GetLadoHacia(S(1));
  TInfoEscala info{};
  BichoFalso escala, bicho;
  escala.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA_PORTATIL;
  escala.m_pInfoEspecial = &info;
  bicho.m_Pos.vPos = {100, 55, 0};
  // The last argument must carry the portable ladder kind; a plain unit is refused.
  EXPECT_EQ(w.ReposicionaEscalaEnLado(pLado, &bicho, &bicho), 1) << "not a ladder";
  ASSERT_EQ(w.ReposicionaEscalaEnLado(pLado, &bicho, &escala), 0);
  ASSERT_EQ(escala.mensajes.size(), 2u);
  // The ladder has to be moved before it unrolls, so the order of the two messages matters. The
  // second one carries the unit as its parameter.
  EXPECT_EQ(escala.mensajes[0].first, MSG_REPOSICIONAESCALA);
  EXPECT_EQ(escala.mensajes[1], (std::pair<int32_t, intptr_t>{MSG_DESENROLLATE, reinterpret_cast<intptr_t>(&bicho)}));
  BichoFalso ventana;
  ventana.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  ASSERT_EQ(w.ReposicionaEscalaEnVentana(&bicho, &ventana, &escala), 0);
  EXPECT_EQ(escala.mensajes[2].first, MSG_REPOSICIONAESCALA_EN_VENTANA);
  // The recorder is never emptied, so indexes run on: 0 and 1 from the side, 2 and 3 from the
  // window, 4 from this call. The ladder comes first here, while the two calls above take it last.
  ASSERT_EQ(w.EnrollaEscala(&escala, &bicho), 0);
  EXPECT_EQ(escala.mensajes[4].first, MSG_ENROLLATE);
}

}  // namespace

}  // namespace VELTA_UNICO
