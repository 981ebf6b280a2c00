// The scenario manager's saved record: empty and small managers round-trip byte for byte,
// and broken records fail naming the record and leave no manager behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/FuenteBloques.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/EfectoAtmosferico.h"
#include "BytesRegistro.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {


// Loads g from a copy of the bytes and hands back GrabaCarga's result: 0 when the record was
// accepted, 1 when it was refused.
int32_t Lee(GestorEscenarios& g, const std::vector<uint8_t>& bytes) {
  StreamMemoria s;
  s.datos = bytes;
  return g.GrabaCarga(false, &s);
}

// The same GrabaCarga call with true writes instead of reading, so comparing its bytes with those
// given to Lee checks both directions.
std::vector<uint8_t> Graba(GestorEscenarios& g, int32_t* pRes = nullptr) {
  StreamMemoria s;
  const int32_t r = g.GrabaCarga(true, &s);
  if (pRes) *pRes = r;
  return s.datos;
}

// A manager of n uninitialised scenarios with the given container names.
std::vector<uint8_t> Gestor(uint32_t uModo, const std::vector<std::string>& contenedores) {
  // Order of the record: an initialised byte, the scenario count, the light mode, the folder
  // behind its presence word, the table of 16-byte container names, then the scenario records
  // behind theirs. The folder's length word is 23: 22 characters and the closing zero.
  Bytes b;
  b.u8(1).u32(uint32_t(contenedores.size())).u32(uModo).u32(1).str("DATA\\MISIONES\\MUESTRA\\").u32(1);
  for (const auto& c : contenedores) b.nombre16(c);
  b.u32(contenedores.empty() ? 0 : 1);
  // A single zero byte stands for a scenario that was not set up, just as it does for a whole
  // manager.
  for (size_t i = 0; i < contenedores.size(); ++i) b.u8(0);
  return b.d;
}

TEST(GestorEscenariosGraba, UninitialisedManagerIsOneZeroByte) {
  GestorEscenarios g;
  EXPECT_EQ(Graba(g), std::vector<uint8_t>{0});
  EXPECT_EQ(Lee(g, {0}), 0);
  EXPECT_FALSE(g.EstaIniciado());
}

TEST(GestorEscenariosGraba, RoundTripsByteForByte) {
  const std::vector<std::vector<uint8_t>> casos = {
      Gestor(0, {}),                // 0 scenarios: table presence 1, records presence 0
      Gestor(2, {"PATIO", ""}),     // a container name and an empty one
      Gestor(3, {"A", "B", "ABCDEFGHIJKLMNO"}),
  };
  for (const auto& bytes : casos) {
    GestorEscenarios g;
    ASSERT_EQ(Lee(g, bytes), 0);
    EXPECT_TRUE(g.EstaIniciado());
    // The mode starts at offset 5, after the initialised byte and the four bytes of the count. Its
    // low byte is enough for the values used here.
    EXPECT_EQ(g.GetModoVisual(), int32_t(bytes[5]));
    EXPECT_EQ(Graba(g), bytes);
  }
}

TEST(GestorEscenariosGraba, BrokenRecordsFailNamingTheRecordAndReleaseTheManager) {
  struct Caso {
    const char* nombre;
    std::vector<uint8_t> bytes;
    const char* registro;
  };
  // After the names come 4 bytes of presence word and 2 scenario bytes. Cutting 20 therefore takes
  // 14 bytes from the 32 of the names and leaves 18, so the table ends two bytes into CASA's name.
  std::vector<uint8_t> corta = Gestor(0, {"PATIO", "CASA"});
  corta.resize(corta.size() - 20);
  // Each case stops the reader at a different point. The count of 100000 has only four bytes
  // behind it, and the folder announces 50 bytes with one left. The last column is the text the
  // log must hold to say which part failed.
  const std::vector<Caso> casos = {
      {"empty stream", {}, "gestor de escenarios"},
      {"count past the bytes left", Bytes{}.u8(1).u32(100000).u32(0).d, "gestor de escenarios"},
      {"unknown light mode", Bytes{}.u8(1).u32(0).u32(7).d, "gestor de escenarios"},
      {"folder cut short", Bytes{}.u8(1).u32(0).u32(0).u32(1).u32(50).u8('A').d, "carpeta"},
      {"container table cut short", corta, "contenedores"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    test_support::LogCapture log;
    GestorEscenarios g;
    // A refused load must also leave the object as if never initialised, with no scenarios, so the
    // state is checked as well as the result.
    EXPECT_EQ(Lee(g, c.bytes), 1);
    EXPECT_FALSE(g.EstaIniciado());
    EXPECT_EQ(g.GetNumEscenarios(), 0);
    EXPECT_TRUE(log.contains("ERR: Seccion MUND: falla")) << log.text;
    EXPECT_TRUE(log.contains(c.registro)) << log.text;
  }
}


// A scenario record written from the field table, apart from the game's writer: a 2D scenario
// without background file (so no background), with the values below; the broken cases change one.
struct Escena {
  // The defaults make a record that loads. A test changes the fields it needs before calling
  // Registro, and the rest of the record stays valid around them.
  float fZoom = 1.0f, fZoomBase = 2.0f;
  int32_t iModo = 0, iLimite = 1, iSobreSector = 1, iTipo = 0, iDestinoBuceo = 1, iSalidaBuceo = -1;
  std::string sNombre = "Patio", sContenedor = "PATIO";
  std::vector<int32_t> adicionales = {1};  // scenario index per entry
  // Two numbers, so that a case can announce 0x7FFFFFFF entries while a single one is written.
  uint32_t nAgua = 1, nAguaEscrito = 1;     // entries written, count stored
  // The record has room for two shadow zones, iZonaSombra and a fixed 8, so 2 is the full count
  // and 3 is refused.
  int32_t iZonasSombra = 2;
  int32_t iZonaSombra = 7, iZonaCamara = 4, iZonaBuceo = -1;
  // The -1 entry is kept on loading, not dropped; the round trip expects both values back.
  std::vector<int32_t> resonantes = {1, -1};
  uint32_t nPegotes = 0;
  int32_t iScroll = 1, iPivote = 2;
  uint32_t nHuellas = 0;
  // When false, the weather shrinks to its zero presence word and no cycles follow.
  bool bClima = true;

  // Writes the fields strictly in the order the loader takes them. Nothing in the stream names a
  // field, so one value added, dropped or resized shifts everything behind it.
  std::vector<uint8_t> Registro() const {
    Bytes b;
    b.u8(1).f32(fZoom).f32(fZoomBase).i32(iModo).u8(1).u8(0).u8(1).u8(1).u8(0);
    // Three view colours with their flags, then the background colour; the next line has the other
    // three. The flags 1, 0, 1 and 0, 1, 0 make indices 0, 2 and 4 present, so index 4 reads the
    // second colour of the second group, 2.
    b.u32(0xF800).u32(0x07E0).u32(0x001F).u8(1).u8(0).u8(1).u32(0x1234);
    b.u32(1).u32(2).u32(3).u8(0).u8(1).u8(0);
    // The 0.5 is the surface height over the sector floor: asked with floor 3.0, the scenario
    // answers 3.5. The 2 after the kind is the default camera.
    b.i32(iLimite).i32(iSobreSector).f32(0.5f).i32(iTipo).i32(2).u8(1);
    b.f32(1).f32(2).f32(3).f32(4).f32(5).f32(6).i32(iDestinoBuceo);
    b.u32(uint32_t(adicionales.size())).u32(adicionales.empty() ? 0 : 1);
    for (int32_t a : adicionales) {
      b.i32(a).u32(1).u32(1).u32(0x10000000).u32(0x20000000).u32(0);
      for (int k = 0; k < 4; ++k) b.f32(float(k));
      b.u32(1).f32(-1.0f).f32(3.0f);
    }
    // An empty text is only a zero presence word, with no length and no characters. The container
    // name must fit 16 bytes with its zero, so 15 characters load and 16 are refused.
    b.i32(iSalidaBuceo).texto(sNombre).texto("").texto("DATA\\MISIONES\\MUESTRA\\PATIO.DES")
        .texto("DATA\\MISIONES\\MUESTRA\\").texto(sContenedor);
    b.u32(0).u32(0);                  // windows, doors
    // These three counts stand apart from their tables, which come after the contours, each behind
    // a presence word. Changing the number of entries below means changing the count here too.
    b.u32(2).u32(1).u32(1);           // cameras, dive zones, automatic-camera zones
    b.u32(nAgua).u32(nAgua ? 1 : 0);  // water speeds
    for (uint32_t i = 0; i < nAguaEscrito; ++i) b.texto("AGUA").i32(3).f32(0.25f).f32(-0.5f);
    b.u32(1).u32(1).i32(2).u32(3).f32(0).f32(0).f32(10).f32(0).f32(0).f32(10);  // one triangle contour
    // Two cameras of two floats each; the second float is the tilt, 30 for camera 1.
    b.u32(1).f32(0).f32(40).f32(90).f32(30);                                   // cameras
    b.u32(1).i32(0).i32(1).i32(iZonaBuceo);                                     // dive zone
    b.u32(1).i32(iZonaCamara).i32(0).i32(1).f32(45).f32(30).f32(1.5f).f32(1).f32(2).f32(3).f32(1);
    b.u8(0).u8(128).u8(128).u8(0).u8(0).u8(0);                       // bubbles
    // Two colours of three bytes come first, so byte 2 of the second one is 6. The zone count is
    // followed by both slots, whatever the count says.
    b.u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).u8(0).u8(0).f32(160).f32(0.5f).i32(iZonasSombra).i32(iZonaSombra).i32(8);
    b.u32(nPegotes);
    // At most four entries are written even if the count is 0x40000000, which keeps the broken
    // record small while its count stays huge.
    for (uint32_t i = 0; i < nPegotes && i < 4; ++i) b.i32(int32_t(i));
    b.i32(50).i32(0).u8(0).u8(0).u8(0).u8(0).u32(0);  // 16-byte block, no pin left
    b.u8(1);                                           // binoculars
    b.u32(uint32_t(resonantes.size())).u32(resonantes.empty() ? 0 : 1);
    for (int32_t r : resonantes) b.i32(r);
    b.u32(1);  // river lines
    for (int k = 0; k < 8; ++k) b.u32(0);
    // One river of two points, from (0, 0, 0) to (10, 0, 0); the round trip measures the distance
    // to it from y = 3.
    b.u32(1).u32(2).u32(1).f32(0).f32(0).f32(0).f32(10).f32(0).f32(0);
    b.u32(1).i32(iScroll).u32(2).u32(1).f32(1.0f).f32(2.0f);
    b.u32(1).i32(iPivote).f32(7.5f);
    // Footprints need a background to belong to, and this scenario has none, so a count other than
    // 0 is refused here.
    b.u32(nHuellas).u32(bClima ? 1 : 0);
    if (bClima) b.u8(1).i32(12).i32(CEfectoAtmosferico::MODO_NIEVE).i32(0).i32(-1).u8(1).add(Ciclos());
    return b.d;
  }
  // The weather's two cycles (next, current, phase, value).
  static std::vector<uint8_t> Ciclos() {
    Bytes b;
    b.i32(1).i32(0).f32(0.5f).f32(0.25f).i32(2).i32(1).f32(0).f32(0);
    return b.d;
  }
};

// The manager around scenario records: scenario 0 as given, scenario 1 not set up.
std::vector<uint8_t> GestorCon(const std::vector<uint8_t>& escena, uint32_t uModo = 0) {
  // Two scenarios make index 1 a valid target for dives, additional scenes and resonant entries,
  // although scenario 1 itself is not set up. Index 2 is the first one out of range.
  Bytes b;
  b.u8(1).u32(2).u32(uModo).u32(1).str("DATA\\MISIONES\\MUESTRA\\").u32(1).nombre16("PATIO").nombre16("");
  b.u32(1).add(escena).u8(0);
  return b.d;
}

// Publishes the file manager, the MSB manager and the preferences as the globals the game code
// reads. The three objects are declared before their ScopedGlobal guards, so the guards are
// destroyed first and no global is left pointing at a destroyed object.
struct EntornoMuestra {
  EntornoMuestra() {
    ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
    msb.Init();
  }
  // The documents are closed here, while msb is still alive and published, because members are
  // destroyed only after this body ends.
  ~EntornoMuestra() {
    for (CFicheroMsb* d : docs) msb.Close(d);
  }
  // The root returned belongs to its document, which stays open in docs until the environment is
  // destroyed. A caller may use the pointer for that long and must not close anything. Text that
  // fails to load gives null.
  const CMsb* Lista(const std::string& texto) {
    CFicheroMsb* d = msb.LoadText(texto.c_str());
    if (!d) return nullptr;
    docs.push_back(d);
    return d->GetRaiz();
  }
  CGestorFicheros ficheros;
  CGestorMsb msb;
  Preferencias prefs;
  std::vector<CFicheroMsb*> docs;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
  test_support::ScopedGlobal<Preferencias> conPrefs{g_pPreferencias, &prefs};
};

// The independent record reads into the named values and is written back byte for byte.
TEST(GestorEscenariosGraba, ScenarioRecordFromTheFieldTableRoundTrips) {
  EntornoMuestra entorno;
  const std::vector<uint8_t> bytes = GestorCon(Escena{}.Registro());
  GestorEscenarios g;
  ASSERT_EQ(Lee(g, bytes), 0);
  const CEscenario* e = g.Escenario(0);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->m_bInicializado);
  EXPECT_EQ(e->GetNombreCompleto(), "Patio");
  EXPECT_STREQ(e->m_szNombre, "Patio");
  EXPECT_FLOAT_EQ(e->m_fZoomBase, 2.0f);
  EXPECT_TRUE(e->m_bParedesFinMundo && !e->m_bParedesGolpeables && e->m_bFrio && e->m_bNevando && !e->m_bLloviendo);
  // A present colour returns true and fills c; an absent one, such as index 1, returns false.
  uint32_t c = 0;
  EXPECT_TRUE(g.GetColorVista(0, 0, c));
  EXPECT_EQ(c, 0xF800u);
  EXPECT_FALSE(g.GetColorVista(0, 1, c));
  EXPECT_TRUE(g.GetColorVista(0, 4, c));
  EXPECT_EQ(c, 2u);
  EXPECT_EQ(e->m_uColorFondo, 0x1234u);
  EXPECT_EQ(e->GetZSuperficie(3.0f, true), 3.5f) << "above the sector floor";
  EXPECT_EQ(e->m_iCamaraDefecto, 2);
  EXPECT_EQ(g.GetDestinoBuceo(0), 1);
  EXPECT_EQ(g.GetSalidaBuceo(0), -1);
  ASSERT_EQ(e->m_aAdicionales.size(), 1u);
  EXPECT_EQ(e->m_aAdicionales[0].pRegistro->uHasta, 0x20000000u);
  EXPECT_FLOAT_EQ(e->m_aAdicionales[0].pRegistro->fZMax, 3.0f);
  ASSERT_EQ(e->m_aVelocidadesAgua.size(), 1u);
  EXPECT_EQ(e->m_aVelocidadesAgua[0].sMalla, "AGUA");
  ASSERT_NE(e->BuscaContorno(2), nullptr);
  EXPECT_EQ(e->BuscaContorno(2)->GetNumPuntos(), 3u);
  ASSERT_EQ(e->m_aCamaras.size(), 2u);
  EXPECT_FLOAT_EQ(e->m_aCamaras[1].fInclinacion, 30.0f);
  EXPECT_EQ(g.GetNumZonasBuceo(0), 1);
  EXPECT_EQ(g.GetDestinoZonaBuceo(0, 0), 1);
  EXPECT_EQ(g.GetZonaBuceo(0, 0), -1);
  EXPECT_EQ(e->m_iNumZonasCamara, 1);
  EXPECT_FLOAT_EQ(e->m_aZonasCamara[0].fZoom, 1.5f);
  EXPECT_EQ(e->m_auColorSombraAlternativo[2], 6);
  EXPECT_EQ(e->m_aiZonasSombra[1], 8);
  EXPECT_TRUE(e->m_bPrismaticos);
  EXPECT_EQ(e->m_aiResonantes, (std::vector<int32_t>{1, -1}));
  ASSERT_EQ(e->m_aRios.size(), 1u);
  float x = 0, y = 0;
  // The point (5, 3) lies over the middle of the river line on y = 0, so the distance is 3.
  EXPECT_FLOAT_EQ(e->GetPuntoRio({5, 3, 0}, x, y), 3.0f);
  ASSERT_NE(e->m_pScroll3D, nullptr);
  EXPECT_EQ(e->m_pScroll3D->aZooms, (std::vector<float>{1.0f, 2.0f}));
  EXPECT_EQ(e->m_iTipoPivote, IEscenario::LIMITE_CIRCULAR);
  EXPECT_FLOAT_EQ(e->m_fRadioPivote, 7.5f);
  EXPECT_EQ(e->m_pFondo, nullptr) << "no background file, no background";
  ASSERT_NE(e->m_pEfectoAtmosferico, nullptr);
  EXPECT_EQ(e->m_pEfectoAtmosferico->m_nTicks, 12);
  EXPECT_FALSE(g.Escenario(1)->m_bInicializado);
  // Writing after all the reads above also shows that asking for values changed nothing that is
  // saved.
  EXPECT_EQ(Graba(g), bytes);
}

// Field edge cases: no ADICIONALES is a zero count and a zero presence word; no weather is one
// zero word; no resonant scenarios likewise.
TEST(GestorEscenariosGraba, EmptyListsAreACountAndAZeroPresenceWord) {
  EntornoMuestra entorno;
  // Only the optional lists and the weather are emptied; the water, cameras and zones stay, so the
  // fields after each empty list must still be found in their place.
  Escena s;
  s.adicionales.clear();
  s.resonantes.clear();
  s.bClima = false;
  const std::vector<uint8_t> bytes = GestorCon(s.Registro());
  GestorEscenarios g;
  ASSERT_EQ(Lee(g, bytes), 0);
  EXPECT_TRUE(g.Escenario(0)->m_aAdicionales.empty());
  EXPECT_EQ(g.Escenario(0)->m_pEfectoAtmosferico, nullptr);
  EXPECT_EQ(Graba(g), bytes);
}

// Three doors and two windows come back as the same units in the saved order; a token that
// names no unit is dropped.
TEST(GestorEscenariosGraba, DoorsAndWindowsAreRegisteredAgainInOrder) {
  EntornoMuestra entorno;
  CBicho b[4];
  TablaBichos tabla;
  const char* tokens[] = {"PUERTA1", "PUERTA2", "PUERTA3", "VENTANA"};
  for (int i = 0; i < 4; ++i) {
    std::strcpy(b[i].m_szToken, tokens[i]);
    tabla.Anota(&b[i]);
  }
  // Doors and windows are saved by token and looked up again on loading, so the table of units has
  // to be published before the records are read.
  ScopedMundoGrabacarga conTabla(tabla);
  GestorEscenarios g;
  ASSERT_EQ(Lee(g, GestorCon(Escena{}.Registro())), 0);
  CEscenario* e = g.Escenario(0);
  // The order 2, 0, 1 differs from the table's 0, 1, 2, so a list rebuilt in table order would be
  // noticed. PUERTA1 is added twice and must appear once.
  e->AnadePuerta(&b[2]), e->AnadePuerta(&b[0]), e->AnadePuerta(&b[1]), e->AnadePuerta(&b[0]);
  e->AnadeVentana(&b[3]);
  const std::vector<uint8_t> bytes = Graba(g);
  GestorEscenarios h;
  ASSERT_EQ(Lee(h, bytes), 0);
  EXPECT_EQ(h.Escenario(0)->m_apPuertas, (std::vector<CBicho*>{&b[2], &b[0], &b[1]}));
  EXPECT_EQ(h.Escenario(0)->m_apVentanas, (std::vector<CBicho*>{&b[3]}));
  EXPECT_EQ(Graba(h), bytes);
  // The window was noted last, so pop_back removes exactly its entry. The same bytes must still
  // load, with the window list empty and no failure.
  tabla.bichos.pop_back();  // the window's unit is gone
  GestorEscenarios k;
  ASSERT_EQ(Lee(k, bytes), 0);
  EXPECT_TRUE(k.Escenario(0)->m_apVentanas.empty());
}

// Scenarios read from the mission over the sample files (a streamed 2D one with its pond,
// decals and rain, a 3D one with its data loaded, one without a usable type) save, load and save
// again byte for byte; the load makes their backgrounds again.
TEST(GestorEscenariosGraba, MissionScenariosRoundTripAndGetTheirBackgroundsBack) {
  EntornoMuestra entorno;
  // The names used as references become indices: the resonant scenario Casa is expected back as 1,
  // its place in this list.
  const CMsb* mision = entorno.Lista(
      "( [ .NOMBRE Patio .TIPO 2D .FICHERO PATIO.ESC .CARGADINAMICA PATIO.FCDE .AGUA PATIO.GMA"
      "    .SUPERBITMAPS PATIO.DES .LLOVIENDO 1 .CAMARAS ( 0 90 ) .DESTINOBUCEO Casa"
      "    .SPEEDAGUA ( [ .MALLA AGUA .VISTA 0 .SPEED ( 0.5 0.25 ) ] ) .ESCENARIOS_RESONANTES ( Casa )"
      "    .RIVER_LINES ( [ .POINTS ( ( 0 0 0 ) ( 10 0 0 ) ) ] ) .COLORBUBBLES ( 1 2 3 4 5 6 )"
      "    .SCROLL3D [ .TIPO ANULADO_POR_ZOOM .ZOOMS ( 1 2 ) ] .PIVOTADO3D [ .TIPO LIMITE_CIRCULAR .RADIO 3 ] ]"
      "  [ .NOMBRE Casa .TIPO 3D .FICHERO CASA.MBI .ZSUPERFICIESOBRESECTOR 1.5 .POSGIRO ( 1 2 3 ) ]"
      "  [ .NOMBRE Raro .TIPO 4D ] )");
  ASSERT_NE(mision, nullptr);
  GestorEscenarios g;
  ASSERT_EQ(g.Init(mision, nullptr, "DATA\\MISIONES\\MUESTRA\\", 0), 0);
  g.PostInitEscenarios();
  // Some frames run before saving, so the record is taken from a manager in use and not straight
  // after Init.
  for (int i = 0; i < 5; ++i) g.Run();
  const std::vector<uint8_t> bytes = Graba(g);
  GestorEscenarios h;
  ASSERT_EQ(Lee(h, bytes), 0);
  // Saved before the checks below, straight after loading, so the bytes depend only on what the
  // load restored.
  EXPECT_EQ(Graba(h), bytes);
  ASSERT_NE(h.GetFondo(0), nullptr);
  EXPECT_TRUE(h.GetFondo(0)->EstaCargado());
  ASSERT_NE(h.GetFuenteBloques(), nullptr);
  EXPECT_NE(h.GetFuenteBloques()->GetCatalogo(0), nullptr) << "the container is registered again";
  ASSERT_NE(h.GetFondo(1), nullptr);
  // Compared with the manager that was saved, not with a fixed value: the load has to reproduce
  // the state the 3D background had.
  EXPECT_EQ(h.GetFondo(1)->EstaCargado(), g.GetFondo(1)->EstaCargado());
  EXPECT_EQ(h.GetFondo(2), nullptr);
  EXPECT_EQ(h.Escenario(0)->m_aiResonantes, (std::vector<int32_t>{1}));
  ASSERT_NE(h.Escenario(0)->m_pEfectoAtmosferico, nullptr);
  EXPECT_EQ(h.Escenario(0)->m_pEfectoAtmosferico->m_nTicks, g.Escenario(0)->m_pEfectoAtmosferico->m_nTicks);
  // The scenario owns the weather and the background only points at it, so the load must link the
  // new background to the new object.
  EXPECT_EQ(h.GetFondo(0)->m_pClima, h.Escenario(0)->m_pEfectoAtmosferico.get()) << "the new background has the weather";
  EXPECT_TRUE(h.Escenario(0)->m_bPivotado);
}

// Broken scenario records fail naming the scenario's field and leave no manager.
TEST(GestorEscenariosGraba, BrokenScenarioRecordsFailNamingTheirField) {
  EntornoMuestra entorno;
  struct Caso {
    const char* nombre;
    Escena escena;
    const char* campo;
  };
  // Builds a default record and applies one change to it. The unchanged record loads, so a refusal
  // can only come from the field the case names.
  auto con = [](auto cambio) {
    Escena s;
    cambio(s);
    return s;
  };
  // Several cases sit right at the edge of a range. With two scenarios, destination 2 is the first
  // past the end; -1 is accepted as a surfacing destination, so -2 is the first below; zone 128 is
  // the first refused.
  const std::vector<Caso> casos = {
      {"light mode 5", con([](Escena& s) { s.iModo = 5; }), "modo de luz"},
      {"kind 2", con([](Escena& s) { s.iTipo = 2; }), "tipo"},
      {"3D limit 2", con([](Escena& s) { s.iLimite = 2; }), "limite 3D"},
      {"dive destination past the scenarios", con([](Escena& s) { s.iDestinoBuceo = 2; }), "destino de buceo"},
      {"surfacing destination -2", con([](Escena& s) { s.iSalidaBuceo = -2; }), "salida de buceo"},
      {"additional scene of scenario 9", con([](Escena& s) { s.adicionales = {9}; }), "adicionales"},
      {"water speeds past the bytes left", con([](Escena& s) { s.nAgua = 0x7FFFFFFF; }), "velocidades de agua"},
      {"three shadow zones", con([](Escena& s) { s.iZonasSombra = 3; }), "sombra alternativa"},
      {"shadow zone past the map bits", con([](Escena& s) { s.iZonaSombra = 128; }), "sombra alternativa"},
      {"camera zone past the map bits", con([](Escena& s) { s.iZonaCamara = 128; }), "camara automatica"},
      {"dive zone past the map bits", con([](Escena& s) { s.iZonaBuceo = 128; }), "zonas de buceo"},
      {"decal count past the bytes left", con([](Escena& s) { s.nPegotes = 0x40000000; }), "pegotes"},
      {"resonant scenario 7", con([](Escena& s) { s.resonantes = {7}; }), "escenarios resonantes"},
      {"scroll kind 2", con([](Escena& s) { s.iScroll = 2; }), "scroll 3D"},
      {"pivot kind 3", con([](Escena& s) { s.iPivote = 3; }), "pivotado 3D"},
      {"footprints without a background", con([](Escena& s) { s.nHuellas = 1; }), "huellas"},
      {"container name of 16 characters", con([](Escena& s) { s.sContenedor = "ABCDEFGHIJKLMNOP"; }), "contenedor"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    test_support::LogCapture log;
    GestorEscenarios g;
    EXPECT_EQ(Lee(g, GestorCon(c.escena.Registro())), 1);
    EXPECT_FALSE(g.EstaIniciado());
    EXPECT_EQ(g.GetNumEscenarios(), 0);
    // The log has to give both the scenario's index and the field, so the two are looked for
    // separately.
    EXPECT_TRUE(log.contains("ERR: Seccion MUND: falla escenario 0")) << log.text;
    EXPECT_TRUE(log.contains(c.campo)) << log.text;
  }
}

// Cut anywhere inside, the record fails with a log line and leaves no manager.
TEST(GestorEscenariosGraba, ScenarioRecordCutAnywhereFails) {
  EntornoMuestra entorno;
  const std::vector<uint8_t> entero = GestorCon(Escena{}.Registro());
  // Runs over each proper prefix, from the empty stream to the record without its last byte, the
  // zero that stands for scenario 1. The whole record is left out because it loads.
  for (size_t n = 0; n < entero.size(); ++n) {
    std::vector<uint8_t> cortado(entero.begin(), entero.begin() + std::ptrdiff_t(n));
    test_support::LogCapture log;
    GestorEscenarios g;
    // ASSERT stops at the first length that is accepted, and the printed n tells where the record
    // was cut.
    ASSERT_EQ(Lee(g, cortado), 1) << n;
    EXPECT_EQ(g.GetNumEscenarios(), 0) << n;
    EXPECT_TRUE(log.contains("ERR:")) << n;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
