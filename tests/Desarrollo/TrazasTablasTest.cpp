// The trace families' tables and drawings that need no running mission: the trace-kind colours,
// the cursor panel's sector and side texts and its empty and stale records, the allocator's
// cleared record, the rows each family puts into the two tables, and a collision volume of each
// kind drawn through a fixed camera on a 64 x 48 surface, checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "Base/EstadisticasMemoria.h"
#include "Base/MatematicaDet.h"
#include "Base/Memoria.h"
#include "Desarrollo/PasoTraza.h"
#include "Desarrollo/Trazas.h"
#include "Desarrollo/TrazasFachadas.h"
#include "Desarrollo/TrazasGlobales.h"
#include "Desarrollo/TrazasNavegacion.h"
#include "Desarrollo/TrazasPercepcion.h"
#include "Desarrollo/TrazasUnidades.h"
#include "Desarrollo/TrazasVisor.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"

namespace VELTA_UNICO {

namespace {

std::string LeeGolden(const std::string& nombre, const std::string& actual) {
  const std::string ruta = std::string(VELTA_SOURCE_DIR) + "/tests/fixtures/trazas/" + nombre;
  // VELTA_ACTUALIZA_GOLDEN=1 writes what the run drew.
  if (std::getenv("VELTA_ACTUALIZA_GOLDEN")) std::ofstream(ruta) << actual;
  std::ifstream in(ruta);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One letter per colour the traces use; '.' the cleared surface.
char Letra(uint16_t p) {
  static const std::map<uint16_t, char> letras = {{0x0000, '.'}, {0xFFFF, 'W'}, {0xF800, 'R'}, {0x07E0, 'G'},
                                                  {0x001F, 'B'}, {0xFFE0, 'Y'}, {0xF81F, 'M'}, {0x07FF, 'C'}};
  const auto it = letras.find(p);
  return it == letras.end() ? '#' : it->second;
}

struct Lienzo {
  prueba::SuperficiePrueba sup{64, 48};
  GEContextoGrafico ctx;
  GECamara cam;
  Lienzo() {
    ctx.Init(&sup.s);
    sup.llena(0);
    // A view from the south-west, tilted 45 degrees.
    cam.Init(det::angle_from_degrees(30), det::angle_from_degrees(45), {0, 0, 0});
  }
  // The world point p at the surface's centre, at zoom 1.
  TPasoTraza Paso(const TVector3& p, uint32_t uFlags = 0) const {
    const TPunto2F c = cam.MundoAPantalla(p);
    return TPasoTraza(TProyeccionTraza(&cam, TParametrosVista{c.x - 32, c.y - 24, 1}), 0, uFlags);
  }
  std::string Rejilla() {
    std::string s;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) s += Letra(sup.at(x, y));
      s += '\n';
    }
    return s;
  }
};

TEST(TrazasTablas, TraceKindsAndSubtypesHaveTheirColoursAndAnythingElseIsWhite) {
  struct Caso {
    int32_t iTipo;
    TColorTraza esperado;
  };
  const Caso tipos[] = {{0, {255, 255, 255}}, {1, {255, 0, 0}},   {2, {0, 255, 0}},     {3, {0, 0, 255}},
                        {4, {255, 255, 0}},   {5, {255, 0, 255}}, {6, {255, 255, 255}}, {-1, {255, 255, 255}}};
  for (const Caso& c : tipos) {
    const TColorTraza t = ColorTipoTraza(c.iTipo);
    EXPECT_EQ((std::tuple(t.r, t.g, t.b)), (std::tuple(c.esperado.r, c.esperado.g, c.esperado.b))) << c.iTipo;
  }
  const Caso subtipos[] = {{1, {255, 0, 0}},   {2, {0, 255, 0}},   {3, {0, 0, 255}},     {4, {255, 255, 0}},
                           {5, {255, 0, 255}}, {6, {0, 255, 255}}, {0, {255, 255, 255}}, {7, {255, 255, 255}}};
  for (const Caso& c : subtipos) {
    const TColorTraza t = ColorSubtipoTraza(c.iTipo);
    EXPECT_EQ((std::tuple(t.r, t.g, t.b)), (std::tuple(c.esperado.r, c.esperado.g, c.esperado.b))) << c.iTipo;
  }
}

TEST(TrazasTablas, TheSectorTextsNameItsNumberTransferLadderFlagsAndKind) {
  struct Caso {
    uint32_t uFlags;
    uint8_t uTipo;
    const char* szFlags;
  };
  const Caso casos[] = {
      {0, TIERRA, " NO_TRANSIT. TIERRA"},
      {SECTOR_TRANSITABLE, NIEVE, " TRANSIT. NIEVE"},
      {SECTOR_TRANSITABLE | SECTOR_OCLUSOR | SECTOR_VALLA, AGUA, " TRANSIT. SECTOR-VALLA. OCLUSOR. AGUA"},
      // In the panel's order, not the bits'.
      {SECTOR_FUERA_MAPA | SECTOR_HASTA_TECHO | SECTOR_SOLOAGACHADO, ORILLA,
       " NO_TRANSIT. HASTA TECHO. SOLO_AGACH. FUERA_MAPA. ORILLA"},
      {SECTOR_PUERTA_INTERIOR | SECTOR_VALLA_OCLUSORA | SECTOR_NOVISTAS | SECTOR_DOBLE | SECTOR_CUBIERTO, SUBMARINO,
       " NO_TRANSIT. SECTOR-PUERTA-INTERIOR VALLA-OCLUSORA. NO_DIBU_VISTA. DOBLE. CUBIERTO. SUBMARINO"},
      {SECTOR_ESCALERA | SECTOR_DEJAN_HUELLAS | SECTOR_FUERA_DE_MUNDO | SECTOR_OCLUSOREXPLOS | SECTOR_ALAMBRADA, TIERRA,
       " NO_TRANSIT. NO_PERM_EXPL. ESCALERA. DEJAN_HUELLAS. FUERA DE MUNDO. OCLUSOR EXPLO. ALAMBRADA. TIERRA"},
      // Bit 6 carries both of its labels: the first right after crouching only.
      {SECTOR_SOLOAGACHADO | SECTOR_OCLUSOREXPLOS | SECTOR_NOVISTAS, TIERRA,
       " NO_TRANSIT. SOLO_AGACH. NO_PERM_EXPL. NO_DIBU_VISTA. OCLUSOR EXPLO. TIERRA"},
      {SECTOR_AUTOTRANSFER | SECTOR_RALENTIZA | SECTOR_HAY_BICHOS_ESQUIV | SECTOR_SOLO_CANIJOS | SECTOR_ENTERRABLE |
           SECTOR_SOMBRA,
       TIERRA, " NO_TRANSIT. AUTOTRANSFER. RALENTIZA. HAY BICHOS ESQUIV. SOLO CANIJOS. ENTERRABLE. SOMBRA. TIERRA"},
      // A kind the table does not know.
      {0, 5, " NO_TRANSIT. DESCONOCIDO (actualizar TRAZAS.CPP)"},
  };
  for (const Caso& c : casos) {
    CSector s;
    s.m_nIndice = 17;
    s.m_uFlags = c.uFlags;
    s.m_uTipo = c.uTipo;
    const TTextosSector t = TextosSector(s);
    EXPECT_EQ(t.sNumero, "17");
    EXPECT_EQ(t.sTiene, " TIENE...");
    EXPECT_EQ(t.sFlags, c.szFlags);
  }
  CSector s;
  CBicho transfer, escala;
  s.m_pTransfer = &transfer;
  s.m_pEscala = &escala;
  EXPECT_EQ(TextosSector(s).sTiene, " TIENE... TRANSFER ESCALA");
}

TEST(TrazasTablas, TheSideTextNamesItsSectorsGroupFlagsAndLadder) {
  CSector propio, vecino;
  propio.m_nIndice = 3, vecino.m_nIndice = 8;
  CLadoSector gemelo{};
  CLadoSector l{};
  l.m_pSector = &propio;
  l.m_nGrupo = -1;
  EXPECT_EQ(TextoLado(l), " 3->(null) (G:-1)");
  l.m_pVecino = &vecino;
  l.m_nGrupo = 5;
  l.m_uFlags = LADO_ENCARAMABLE | LADO_ESCALABLE | LADO_BAJADA | LADO_SOLIDA | LADO_GOLPEABLE;
  EXPECT_EQ(TextoLado(l), " 3->8 (G:5) ENCARAMABLE ESCALABLE BAJADA SOLIDA GOLPEABLE ");
  l.m_uFlags = LADO_ESCALA;
  l.m_pGemelo = &gemelo;
  gemelo.m_uFlags = LADO_ESCALA_DESPLEGABLE;
  EXPECT_EQ(TextoLado(l),
            " 3->8 (G:5) ESCALA-DESPLEGABLE\t090 Escala:\t990NULL. \xA1"
            "ESTO NO DEBERIA PASAR!")
      << "a ladder side without its ladder";
  CBicho escala;
  std::snprintf(escala.m_szToken, sizeof escala.m_szToken, "ESCALA1");
  l.m_pEscala = &escala;
  gemelo.m_uFlags = 0;
  EXPECT_EQ(TextoLado(l), " 3->8 (G:5) \t090 Escala:\t990ESCALA1");
}

TEST(TrazasTablas, AnEmptyOrStalePickShowsNullsAndNoCells) {
  const std::string vacio = TextoPanelCursor(PickCursorTrazas{});
  EXPECT_NE(vacio.find("\t090Bicho \t990NULL\n"), std::string::npos) << vacio;
  EXPECT_NE(vacio.find("\t090Dummy \t990NULL\n"), std::string::npos);
  EXPECT_NE(vacio.find("\t090Sector: \t990\t090 GrupoTramos: \t990\n"), std::string::npos) << "no sector texts";
  EXPECT_NE(vacio.find("Pared: \t990NULL\t090\n"), std::string::npos);
  EXPECT_NE(vacio.find("Area: \t990NULL\n"), std::string::npos);
  EXPECT_NE(vacio.find("Celda Hash Bichos (-1,-1)\nCelda Hash Bichos Visibles(-1,-1)\n"), std::string::npos);
  // A unit and a sector the world does not hold (gone since the last pick, or no world at all)
  // are not read.
  CBicho ido;
  std::snprintf(ido.m_szToken, sizeof ido.m_szToken, "IDO");
  CSector s;
  PickCursorTrazas p;
  p.pBicho = &ido;
  p.pSector = &s;
  p.fMapaX = 1.5f;
  const std::string viejo = TextoPanelCursor(p);
  EXPECT_EQ(viejo.find("IDO"), std::string::npos) << viejo;
  EXPECT_NE(viejo.find("\t090Mapa:  \t9901.500000, 0.000000 \n"), std::string::npos) << viejo;
}

TEST(TrazasTablas, TheAllocatorsRecordComesBackCleared) {
  TEstadisticasMemoria e;
  e.lNews = 5, e.uBytesMaximos = 9, e.iBloquesLiberados = 2;
  GetEstadisticasMemoria(&e);
  const TEstadisticasMemoria cero;
  EXPECT_EQ(std::memcmp(&e, &cero, sizeof e), 0);
  GetEstadisticasMemoria(nullptr);
}

TEST(TrazasTablas, EachFamilyFillsItsRowsAndLeavesTheOthers) {
  for (int32_t i = 0; i < NUM_TRAZAS_MUNDO; ++i) RegistraTrazaMundo(i, nullptr);
  for (int32_t i = 0; i < NUM_TRAZAS_GLOBALES; ++i) RegistraTrazaGlobal(i, nullptr);
  RegistraTrazasUnidades();
  RegistraTrazasVisor();
  RegistraTrazasPercepcion();
  RegistraTrazasFachadas();
  RegistraTrazasNavegacion();
  RegistraTrazasGlobales();
  for (int32_t i : {7,  8,  9,  10, 11, 12, 13, 14, 19, 25, 36, 40, 41, 29, 34, 35, 38, 42, 43, 47,
                    15, 16, 17, 18, 20, 21, 30, 39, 26, 27, 44, 45, 46, 22, 23, 24, 28, 31, 32, 37})
    EXPECT_NE(GetTrazaMundo(i), nullptr) << i;
  for (int32_t i : {0, 1, 2, 3, 4, 5, 6, 33}) EXPECT_EQ(GetTrazaMundo(i), nullptr) << "the sector traces' " << i;
  for (int32_t i : {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12}) EXPECT_NE(GetTrazaGlobal(i), nullptr) << i;
  EXPECT_EQ(GetTrazaGlobal(8), nullptr) << "global trace 8 draws nothing";
  EXPECT_EQ(GetTrazaGlobal(7), nullptr) << "the hot-key listing is the hot keys' own";
  for (int32_t i = 0; i < NUM_TRAZAS_MUNDO; ++i) RegistraTrazaMundo(i, nullptr);
  for (int32_t i = 0; i < NUM_TRAZAS_GLOBALES; ++i) RegistraTrazaGlobal(i, nullptr);
}

// A cylinder, a two-coloured cylinder, a point and a prism at the centre, heading 0.
TEST(TrazasTablas, VolumesDrawAsTheirGoldenGrids) {
  Cilindro cil;
  cil.Init(20, 8);
  Punto pun;
  pun.m_fAltura = 10;
  Poligono pri;
  CPoligono2D c;
  c.SetNumPuntos(4);
  c[0] = {-10, -6}, c[1] = {-10, 6}, c[2] = {10, 6}, c[3] = {10, -6};
  ASSERT_EQ(pri.InitDePuntos(12, c), 0);
  struct Caso {
    const char* szNombre;
    const CVolumenColision* pVol;
    bool bDos;
  };
  const Caso casos[] = {{"volumen_cilindro.txt", &cil, false},
                        {"volumen_cilindro_dos.txt", &cil, true},
                        {"volumen_punto.txt", &pun, false},
                        {"volumen_prisma.txt", &pri, false}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szNombre);
    Lienzo l;
    const TVector3 o{100, 50, 0};
    TrazaVolumen(l.ctx, l.Paso(o), o, 0, *k.pVol, 0x001F, k.bDos, 0xFFE0);
    const std::string grid = l.Rejilla();
    EXPECT_NE(grid, std::string(48, '.')) << "something drawn";
    EXPECT_EQ(grid, LeeGolden(k.szNombre, grid));
  }
}

// The compass keeps its size on screen at every zoom.
TEST(TrazasTablas, TheCompassIsTheSameSizeAtEveryZoom) {
  std::string grids[2];
  for (int i = 0; i < 2; ++i) {
    Lienzo l;
    const float zoom = i == 0 ? 1.0f : 2.0f;
    const TVector3 o{0, 0, 0};
    const TPunto2F cen = l.cam.MundoAPantalla(o);
    const TPasoTraza paso(TProyeccionTraza(&l.cam, TParametrosVista{cen.x - 32 / zoom, cen.y - 24 / zoom, zoom}), 0, 0);
    TrazaCoordenadas(l.ctx, paso, o);
    grids[i] = l.Rejilla();
  }
  EXPECT_EQ(grids[0], grids[1]);
  EXPECT_EQ(grids[0], LeeGolden("coordenadas.txt", grids[0]));
}

// A unit held (through another) by itself, as a damaged record could leave it: the token trace
// lists the contents a few levels deep and ends, each level 12 pixels lower and 10 to the right.
TEST(TrazasTablas, TheTokenTraceEndsAContainmentCycle) {
  InicializaBase();
  CMundo mundo;
  CMundo* pAntes = g_pMundo;
  g_pMundo = &mundo;
  {
    CBicho a, b;
    a.SetToken("A");
    b.SetToken("B");
    a.m_Pos = b.m_Pos = {{100, 50, 0}, nullptr};
    for (auto [p, q] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
      p->m_pContenedor = new CContenedor;
      p->m_pContenedor->Init(p);
      p->m_pContenedor->GetLista().Anade(new TEntradaContenedor{q, 0, 0});
    }
    b.m_pContenidoEn = &a;  // only A stands in the world
    mundo.m_lBichos.m_Lista.Anade(&a);
    prueba::SuperficiePrueba sup{400, 300};
    sup.llena(0);
    GEContextoGrafico ctx;
    ctx.Init(&sup.s);
    GECamara cam;
    cam.Init(0, det::angle_from_degrees(90), {0, 0, 0});
    const TPunto2F c = cam.MundoAPantalla(a.m_Pos.vPos);
    const TPasoTraza paso(TProyeccionTraza(&cam, TParametrosVista{c.x - 10, c.y - 10, 1}), 0, 0);
    EXPECT_TRUE(DibujaTrazaUnidades(TRAZA_TOKEN_BICHOS, ctx, paso));
    // The unit at (10, 10), then each level of its contents 10 pixels right and 12 lower: eight
    // levels, and nothing past them.
    auto hayTexto = [&](int x0, int x1, int y0, int y1) {
      for (int y = std::max(y0, 0); y < std::min(y1, 300); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, 400); ++x)
          if (sup.at(x, y) != 0) return true;
      return false;
    };
    for (int k = 0; k <= 8; ++k) EXPECT_TRUE(hayTexto(10 + 10 * k, 18 + 10 * k, 10 + 12 * k, 26 + 12 * k)) << k;
    EXPECT_FALSE(hayTexto(100, 400, 0, 300)) << "no ninth level";
    mundo.m_lBichos.m_Lista.Vacia();
    b.m_pContenidoEn = nullptr;
  }
  g_pMundo = pAntes;
}

// Two rail graphs of the scenario, one curved edge each: the first draws from its kept points with
// its manoeuvre's number, the second from points computed again; a mission of another name builds
// the kept points again.
TEST(TrazasTablas, RailCurvesWithTheirNodesAndTheFirstGraphsKeptPoints) {
  InicializaBase();
  LiberaCacheRailes();
  auto mundo = std::make_unique<CMundo>();
  CMundo* pAntes = g_pMundo;
  g_pMundo = mundo.get();
  std::snprintf(mundo->m_szMision, sizeof mundo->m_szMision, "RAILES");
  auto* grafos = new CGrafosRutas;
  mundo->m_pGrafosRutas = grafos;
  for (int k = 0; k < 2; ++k) {
    auto g = std::make_unique<CGrafoRuta>();
    g->m_iEscenario = 0;
    g->m_Nodos.resize(2);
    g->m_Nodos[0].iId = 1 + 2 * k, g->m_Nodos[0].vPos = {70, 30.0f + 40 * k, 0};
    g->m_Nodos[1].iId = 2 + 2 * k, g->m_Nodos[1].vPos = {130, 30.0f + 40 * k, 0};
    TAristaRuta a;
    a.iId = 7 + k, a.pNodo0 = &g->m_Nodos[0], a.pNodo1 = &g->m_Nodos[1];
    a.vR1 = {60, 60}, a.vR4 = {60, -60};
    a.bManiobras = 1, a.iComponente = 3;
    g->m_Aristas.push_back(a);
    grafos->m_Grafos.push_back(std::move(g));
  }
  prueba::SuperficiePrueba sup{64, 48};
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  GECamara cam;
  cam.Init(0, det::angle_from_degrees(90), {0, 0, 0});
  const TPunto2F c = cam.MundoAPantalla({100, 50, 0});
  // Half size, so that both graphs fit.
  const TPasoTraza paso(TProyeccionTraza(&cam, TParametrosVista{c.x - 64, c.y - 48, 0.5f}), 0, 0);
  Lienzo lienzo;  // for its grid's letters
  EXPECT_TRUE(DibujaTrazaNavegacion(TRAZA_RAILES, ctx, paso));
  EXPECT_EQ(TickCacheRailes(), 0) << "kept from the mission's tick";
  std::string grid;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) grid += Letra(sup.at(x, y));
    grid += '\n';
  }
  EXPECT_EQ(grid, LeeGolden("railes.txt", grid));
  // Drawn again from the kept points: the same picture.
  sup.llena(0);
  DibujaTrazaNavegacion(TRAZA_RAILES, ctx, paso);
  std::string otra;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) otra += Letra(sup.at(x, y));
    otra += '\n';
  }
  EXPECT_EQ(otra, grid);
  LiberaCacheRailes();
  EXPECT_EQ(TickCacheRailes(), -1);
  g_pMundo = pAntes;
  mundo.reset();
}

}  // namespace

}  // namespace VELTA_UNICO
