// The sight trace (15) over a small world seen from the side: a German soldier at the west end of
// a row of sectors looks east at a unit or a dummy at the east end. Each case draws the trace and
// compares it with the same world changed in one thing: a raised middle sector lifts the band of
// the line of sight there and nowhere else; a seen dummy gets a band as a seen unit does; a
// pitched head raises the cone's tip; a band is filled whichever way it runs on screen; a walk
// stopped by a gap in the floor still reaches the target.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Base/Memoria.h"
#include "Desarrollo/PasoTraza.h"
#include "Desarrollo/TrazasPercepcion.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Juego/Unidades/Bicho.h"
#include "Support/GlobalScope.h"
#include "veltatool/sectormap_writer.h"

namespace VELTA_UNICO {

namespace {

constexpr int kAncho = 160, kAlto = 100;

// A sight whose seen lists the test fills.
struct VistaPrueba : VistaTriangular {
  void Ve(CBicho& b) { AnadeVisto(*m_pVistos, &b, 1, b.m_Pos); }
  void Ve(CDummy& d) { AnadeVisto(*m_pDummiesVistos, &d, 1, d.m_Pos); }
};

struct Escena {
  float fAlturaMedio = 0;      // floor of the middle sector (x 40 to 80)
  bool bHueco = false;         // no middle sector: a gap the walk cannot cross
  bool bDummy = false;         // the target is a dummy, not a unit
  float fInclinacion = 0;      // the head's pitch, degrees
  uint32_t uFlags = 1;         // bit 0: lines of sight only
  bool bOeste = false;         // the soldier at the east end looking west
};

// The world of the scene drawn through a camera from the south, 20 degrees up, with world x
// along the pixels' x.
std::vector<uint16_t> Dibuja(const Escena& e) {
  if (!BaseIniciada()) InicializaBase();
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> conMundo{g_pMundo, &mundo};
  std::string t = "MAPA FILA\n";
  const auto sector = [&](float x0, float x1, float z) {
    t += "SECTOR\nFLAGS 0x1\nALTURA " + std::to_string(z) + "\n";
    for (auto [a, b] : {std::pair{x0, 0.0f}, {x1, 0.0f}, {x1, 40.0f}, {x0, 40.0f}})
      t += "V " + std::to_string(a) + " " + std::to_string(b) + "\n";
    t += "FIN\n";
  };
  sector(0, 40, 0);
  if (!e.bHueco) sector(40, 80, e.fAlturaMedio);
  sector(80, 120, 0);
  sectormap::Mapa mapa;
  std::string error;
  EXPECT_TRUE(sectormap::lee_texto(t, mapa, error)) << error;
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(sectormap::escribe(mapa, bytes, error)) << error;
  CCargadorMapasSectores carga;
  EXPECT_EQ(carga.Prepara(1), 0);
  EXPECT_EQ(carga.LeeMemoria(bytes.data(), bytes.size(), "fila.sec", 0), 0);
  mundo.m_pMapasSectores = carga.GetMapas();
  carga.PreparaMapas();
  CMapaSectores* m = mundo.GetMapaSectores(0);
  std::vector<uint16_t> px;
  if (!m) {
    ADD_FAILURE() << "no map";
    return px;
  }

  // The soldier: eye 40 above (10, 20), looking east 100 units; the target 40 high at (110, 20).
  CBicho soldado, blanco;
  CDummy dummy;
  soldado.SetToken("SOLDADO");
  soldado.m_eBando = ALEMAN;
  const float xSoldado = e.bOeste ? 110.0f : 10.0f, xBlanco = e.bOeste ? 10.0f : 110.0f;
  soldado.m_Pos = {{xSoldado, 20, 0}, m->GetSector2D(xSoldado, 20)};
  soldado.m_aAngulo = det::angle_from_degrees(e.bOeste ? 180.0 : 0.0);
  auto* pVol = new Cilindro;
  pVol->Init(40, 10);
  soldado.m_pVolColision = pVol;
  auto* pVista = new VistaPrueba;
  EXPECT_EQ(pVista->Init(nullptr, &soldado), 0);
  pVista->SetRangoMaximo(100);
  pVista->m_aInclinacionCabeza = det::angle_from_degrees(e.fInclinacion);
  soldado.m_pVista = pVista;
  blanco.SetToken("BLANCO");
  blanco.m_Pos = {{xBlanco, 20, 0}, m->GetSector2D(xBlanco, 20)};
  auto* pVolBlanco = new Cilindro;
  pVolBlanco->Init(40, 10);
  blanco.m_pVolColision = pVolBlanco;
  dummy.m_Pos = blanco.m_Pos;
  auto* pVolDummy = new Cilindro;
  pVolDummy->Init(40, 10);
  dummy.m_pVolColision = pVolDummy;
  if (e.bDummy)
    pVista->Ve(dummy);
  else
    pVista->Ve(blanco);
  mundo.m_lBichos.m_Lista.Anade(&soldado);

  prueba::SuperficiePrueba sup{kAncho, kAlto};
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  GECamara cam;
  cam.Init(0, det::angle_from_degrees(20), {0, 0, 0});
  const TPasoTraza paso(TProyeccionTraza(&cam, TParametrosVista{-20, -90, 1}), 0, e.uFlags);
  EXPECT_TRUE(DibujaTrazaPercepcion(TRAZA_VISTAS, ctx, paso));
  mundo.m_lBichos.m_Lista.Vacia();
  delete dummy.m_pVolColision;
  dummy.m_pVolColision = nullptr;
  for (int y = 0; y < kAlto; ++y)
    for (int x = 0; x < kAncho; ++x) px.push_back(sup.at(x, y));
  return px;
}

// The pixel column of a world x.
int Columna(float x) { return int(x) + 20; }

// The band of a German's line of sight: reddish pixels below the title line.
bool EsBanda(uint16_t c) { return (c >> 11) != 0 && (c & 0x07FF) == 0; }

// The lowest band pixel of a column (-1 without one).
int FondoBanda(const std::vector<uint16_t>& px, int x) {
  for (int y = kAlto - 1; y >= 12; --y)
    if (EsBanda(px[size_t(y * kAncho + x)])) return y;
  return -1;
}

int Cuenta(const std::vector<uint16_t>& px, uint16_t c) { return int(std::count(px.begin(), px.end(), c)); }

TEST(TrazasVistas, TheSightTraceFollowsTheWalkTheDummiesAndTheHeadsPitch) {
  const uint16_t uPunta = [] {
    prueba::SuperficiePrueba s{1, 1};
    GEContextoGrafico c;
    c.Init(&s.s);
    return c.RGBToPixel(0, 0, 128);
  }();
  struct Caso {
    const char* szQue;
    Escena e, base;
    std::function<void(const std::vector<uint16_t>&, const std::vector<uint16_t>&)> comprueba;
  };
  const Caso casos[] = {
      {"a raised sector lifts the band over it and nowhere else", Escena{30}, Escena{0},
       [](const auto& px, const auto& base) {
         for (float x : {50.f, 60.f, 70.f}) {
           SCOPED_TRACE(x);
           ASSERT_GE(FondoBanda(base, Columna(x)), 0);
           EXPECT_LT(FondoBanda(px, Columna(x)), FondoBanda(base, Columna(x)) - 4) << "raised to the floor at 30";
         }
         for (float x : {20.f, 30.f, 90.f, 100.f}) EXPECT_EQ(FondoBanda(px, Columna(x)), FondoBanda(base, Columna(x))) << x;
       }},
      {"a seen dummy gets its band as a seen unit does", Escena{0, false, true}, Escena{0, false, false},
       [](const auto& px, const auto& base) {
         EXPECT_GT(std::count_if(px.begin(), px.end(), EsBanda), 100);
         for (float x : {20.f, 60.f, 100.f}) EXPECT_EQ(FondoBanda(px, Columna(x)), FondoBanda(base, Columna(x))) << x;
       }},
      {"a pitched head raises the cone's tip", Escena{0, false, false, 20, 0}, Escena{0, false, false, 0, 0},
       [uPunta](const auto& px, const auto& base) {
         EXPECT_EQ(Cuenta(base, uPunta), 0) << "a level head: the tip is the flat one, drawn over";
         EXPECT_GT(Cuenta(px, uPunta), 40) << "the line to the raised tip";
         // The raised tip stands 100 sin 20 (34) above the flat one at x 110: up the screen.
         int yAlto = kAlto;
         for (int y = 0; y < kAlto; ++y)
           if (px[size_t(y * kAncho + Columna(107))] == uPunta) yAlto = std::min(yAlto, y);
         EXPECT_LT(yAlto, 20);
       }},
      {"a band is filled whichever way it runs on screen", Escena{30, false, false, 0, 1, true}, Escena{30},
       [](const auto& px, const auto& base) {
         EXPECT_GT(std::count_if(px.begin(), px.end(), EsBanda), 100) << "looking west";
         for (float x : {50.f, 60.f, 70.f}) EXPECT_EQ(FondoBanda(px, Columna(x)), FondoBanda(base, Columna(x))) << x;
       }},
      {"a walk stopped by a gap still reaches the target", Escena{0, true}, Escena{0},
       [](const auto& px, const auto& base) {
         for (float x : {45.f, 75.f, 105.f, 107.f}) {
           SCOPED_TRACE(x);
           EXPECT_GE(FondoBanda(px, Columna(x)), 0) << "the last stretch up to the target";
           EXPECT_EQ(FondoBanda(px, Columna(x)), FondoBanda(base, Columna(x)));
         }
         EXPECT_EQ(FondoBanda(px, Columna(118)), -1) << "nothing past the target";
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    const std::vector<uint16_t> px = Dibuja(c.e), base = Dibuja(c.base);
    ASSERT_EQ(px.size(), size_t(kAncho * kAlto));
    ASSERT_EQ(base.size(), size_t(kAncho * kAlto));
    c.comprueba(px, base);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
