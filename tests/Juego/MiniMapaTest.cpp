// The mini-map: world <-> picture, the dots of the units outside, the active viewer's rectangle
// and dragging the viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <array>
#include <vector>
#include <string>

#include "InterfazPrueba.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminalMapa.h"
#include "Juego/GestorVentanas/Ventanas/Ventanas_local.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

TEST(TransformacionMapa, WorldAndPicturePointsGoBothWays) {
  struct Caso {
    float largo;
    int32_t x0, y0, x1, y1;
    float wx, wy;
    int32_t px, py;
  } casos[] = {{1000, 10, 10, 110, 10, 500, 250, 60, -15},
               {1000, 0, 0, 0, 100, 100, 0, 0, 10},
               {100, 5, 5, 5, -95, 50, 20, -15, -45}};
  for (const Caso& c : casos) {
    TransformacionMapa t;
    ASSERT_TRUE(t.Init(c.largo, c.x0, c.y0, c.x1, c.y1));
    int32_t p[2];
    t.AMapa(c.wx, c.wy, p);
    EXPECT_EQ(p[0], c.px);
    EXPECT_EQ(p[1], c.py);
    float w[3];
    t.AMundo(p[0], p[1], w);
    EXPECT_FLOAT_EQ(w[0], c.wx);
    EXPECT_FLOAT_EQ(w[1], c.wy);
    EXPECT_EQ(w[2], 0.0f);
  }
  TransformacionMapa t;
  EXPECT_FALSE(t.Init(0, 0, 0, 10, 0)) << "no length";
  EXPECT_FALSE(t.Init(100, 3, 3, 3, 3)) << "no picture distance";
}

// The world and its viewer as the mini-map sees them.
struct MundoFalso {
  std::vector<TBichoMapa> bichos;
  bool bMundo = true;
  uint32_t uFlags = 0;
  float centro[2] = {0, 0}, tam[2] = {0, 0};
  bool bVisor = false;
  std::vector<std::array<float, 4>> centrados;  // x, y, z, scenario
  size_t uBloque = 2;                             // units per call of the walk
};
MundoFalso* g_pMundo = nullptr;

struct MiniMapa : Interfaz {
  MundoFalso mundo;
  TServiciosMiniMapa anterior = g_ServiciosMiniMapa;
  ControlTerminalMapa* mapa = nullptr;
  MiniMapa() {
    g_pMundo = &mundo;
    TServiciosMiniMapa& s = g_ServiciosMiniMapa;
    s.fnCentroYTamActivo = [](float c[2], float t[2]) {
      std::copy(g_pMundo->centro, g_pMundo->centro + 2, c);
      std::copy(g_pMundo->tam, g_pMundo->tam + 2, t);
      return g_pMundo->bVisor;
    };
    s.fnCentraEnEscenario = [](const float p[3], int32_t e) {
      g_pMundo->centrados.push_back({p[0], p[1], p[2], float(e)});
    };
    s.fnHayMundo = [] { return g_pMundo->bMundo; };
    s.fnIndiceEscenario = [](const char* n) { return std::string(n) == "EXTERIOR" ? 2 : -1; };
    // In blocks of two by default, so that the map meets block boundaries and a short last block.
    s.fnRecorreBichos = [](void (*fn)(const TBichoMapa*, size_t, void*), void* ctx) {
      const auto& v = g_pMundo->bichos;
      const size_t n = g_pMundo->uBloque;
      for (size_t i = 0; i < v.size(); i += n) fn(&v[i], std::min<size_t>(n, v.size() - i), ctx);
    };
    s.fnAlturaSuelo = [](float x, float, float z, float& h) {
      h = z > 0 && x >= 0 ? 7.5f : 0;
      return x >= 0;
    };
    s.fnFlagsJuego = [] { return g_pMundo->uFlags; };
    // The mission's graphics hold the picture (16 x 12); it maps the world 1000 wide: 1 pixel per
    // 62.5 units, y downwards.
    recursos.AnadeLibreria("DATA\\INTERFAZ\\CONTROLES.GRL");
    elementos.aMapa[0] = 0;
    elementos.aMapa[1] = 0;
    elementos.aMapa[2] = 16;
    elementos.aMapa[3] = 0;
    mapa = static_cast<ControlTerminalMapa*>(Crea(ELEM_LIBRETA));
    EXPECT_NE(mapa, nullptr);
    if (!mapa) return;
    mapa->SetDisponible(true);
    mapa->ActualizaVisibilidad();
    const int32_t pos[2] = {2, 2};
    mapa->SetPos(pos);
  }
  ~MiniMapa() {
    g_ServiciosMiniMapa = anterior;
    g_pMundo = nullptr;
  }
  // A unit outside whose dot's corner is picture pixel (px, py): world (px + 0.5, -(py + 0.5)) x 62.5.
  void Bicho(float px, float py, int32_t tipo, int32_t bando = 0, int32_t escenario = 2, bool enMapas = true) {
    TBichoMapa b;
    b.x = (px + 0.5f) * 62.5f;
    b.y = -(py + 0.5f) * 62.5f;
    b.iEscenario = escenario;
    b.bEnMapas = enMapas;
    b.iTipoMapa = tipo;
    b.iBando = bando;
    mundo.bichos.push_back(b);
  }
  std::string Dibuja() {
    Lienzo l(20, 16);
    g.Draw(l.ctx);
    return l.Rejilla({{0, '.'},
                      {Rgb(0, 255, 0), ','},
                      {Rgb(0, 0, 255), 'U'},
                      {Rgb(255, 0, 0), 'R'},
                      {Rgb(255, 0, 255), 'M'},
                      {l.ctx.RGBToPixel(VentanaControlTerminalMapa::s_nParpadeo, VentanaControlTerminalMapa::s_nParpadeo,
                                        VentanaControlTerminalMapa::s_nParpadeo),
                       'o'}});
  }
};

TEST(VentanaControlTerminalMapa, TheMapShowsTheViewAndTheUnitsOutside) {
  MiniMapa m;
  ASSERT_NE(m.mapa, nullptr);
  EXPECT_EQ(static_cast<VentanaControlTerminalMapa*>(m.mapa->m_pVentana)->m_nEscenarioExterior, 2);
  m.mundo.bVisor = true;
  // The view: centre at picture (8, 6), 6 x 4 pixels.
  m.mundo.centro[0] = 8.5f * 62.5f;
  m.mundo.centro[1] = -6.5f * 62.5f;
  m.mundo.tam[0] = 6.5f * 62.5f;
  m.mundo.tam[1] = -4.5f * 62.5f;
  m.Bicho(1, 1, 1);
  m.Bicho(4, 1, 2);
  m.Bicho(7, 1, 3);
  m.Bicho(10, 1, 4);
  m.Bicho(1, 9, 6, 0);
  m.Bicho(4, 9, 6, 1);
  m.Bicho(7, 9, 6, 2);
  m.Bicho(10, 9, 6, 3);   // an unknown side: no dot
  m.Bicho(13, 9, 7);      // an unknown kind: no dot
  m.Bicho(13, 1, 0);      // kind 0: no dot
  m.Bicho(13, 5, 1, 0, 1);  // an interior scenario
  m.Bicho(1, 5, 1, 0, 2, false);  // not shown on maps
  m.Bicho(13, 3, 5);      // blinking: not while the mission flag is clear
  VentanaControlTerminalMapa::s_nParpadeo = 0;
  EXPECT_EQ(m.Dibuja(),
            "....................\n"
            "....................\n"
            "...,,,,,,,,,,,,,,...\n"
            "..,UU,RR,MM,,,,,,,..\n"
            "..,UU,RR,MM,,,,,,,..\n"
            "..,,,,,,,,,,,,,,,,..\n"
            "..,,,,,UUUUUU,,,,,..\n"
            "..,,,,,U,,,,U,,,,,..\n"
            "..,,,,,U,,,,U,,,,,..\n"
            "..,,,,,UUUUUU,,,,,..\n"
            "..,,,,,,,,,,,,,,,,..\n"
            "..,UU,RR,,,,,,,,,,..\n"
            "..,UU,RR,,,,,,,,,,..\n"
            "...,,,,,,,,,,,,,,...\n"
            "....................\n"
            "....................\n");
}

// Units far off the map or at no place: their dots saturate (drawn nowhere) or fall at the map's
// origin (a NaN position truncates to 0), as the exact steps say.
TEST(VentanaControlTerminalMapa, DotsOfUnitsFarOffOrAtNoPlaceSaturate) {
  MiniMapa m;
  ASSERT_NE(m.mapa, nullptr);
  const float lejos[][2] = {{1e30f, 0}, {0, -1e30f}, {-3e9f, 3e9f}, {std::numeric_limits<float>::infinity(), 0},
                            {std::nanf(""), std::nanf("")}};
  for (const auto& p : lejos) {
    TBichoMapa b;
    b.x = p[0], b.y = p[1];
    b.iEscenario = 2, b.bEnMapas = true, b.iTipoMapa = 2;
    m.mundo.bichos.push_back(b);
  }
  m.Bicho(4, 4, 1);
  EXPECT_EQ(m.Dibuja(),
            "....................\n"
            "....................\n"
            "..RR,,,,,,,,,,,,,...\n"
            "..RR,,,,,,,,,,,,,,..\n"
            "..,,,,,,,,,,,,,,,,..\n"
            "..,,,,,,,,,,,,,,,,..\n"
            "..,,,,UU,,,,,,,,,,..\n"
            "..,,,,UU,,,,,,,,,,..\n"
            "..,,,,,,,,,,,,,,,,..\n"
            "..,,,,,,,,,,,,,,,,..\n"
            "..,,,,,,,,,,,,,,,,..\n"
            "..,,,,,,,,,,,,,,,,..\n"
            "..,,,,,,,,,,,,,,,,..\n"
            "...,,,,,,,,,,,,,,...\n"
            "....................\n"
            "....................\n");
}

TEST(VentanaControlTerminalMapa, KindFiveBlinksOnlyWhileTheMissionSaysSo) {
  MiniMapa m;
  ASSERT_NE(m.mapa, nullptr);
  m.Bicho(5, 5, 5);
  std::vector<int32_t> grises;
  for (uint32_t flags : {0u, 2u, 2u, 2u}) {
    m.mundo.uFlags = flags;
    const uint8_t g = VentanaControlTerminalMapa::s_nParpadeo;
    Lienzo l(20, 16);
    m.g.Draw(l.ctx);
    const bool punto = l.sup.at(7, 7) == l.ctx.RGBToPixel(g, g, g);
    EXPECT_EQ(punto, flags != 0) << flags;
    EXPECT_EQ(VentanaControlTerminalMapa::s_nParpadeo, uint8_t(g + 30));
    grises.push_back(g);
  }
  EXPECT_EQ(grises[2] - grises[1], 30);
}

// The dots against a model of the plain rule: for each unit in order with a dot, a copy-mode 2 x 2
// fill at its map point, clipped to the map's window. Units in, across and beyond every edge, of
// every kind and side, inside and outside, overlapping so that the order shows; some far away,
// huge, infinite or NaN. Every painter variant, with the units handed over in blocks of 2, 64 (as
// the world does) and all at once.
TEST(VentanaControlTerminalMapa, DotsMatchOneClippedFillPerUnitInOrder) {
  const std::vector<const char*> variantes = ventanas::VariantesPuntosMapa();
  ASSERT_EQ(std::string(variantes.back()), "portable");
  for (const char* variante : variantes)
    for (const size_t bloque : {size_t(2), size_t(64), size_t(1000)}) {
      SCOPED_TRACE(std::string(variante) + " in blocks of " + std::to_string(bloque));
      ASSERT_TRUE(ventanas::EligeVariantePuntosMapa(variante));
      MiniMapa m;
      ASSERT_NE(m.mapa, nullptr);
      m.mundo.uFlags = 2;  // kind 5 blinks on
      m.mundo.uBloque = bloque;
      Lienzo vacio(20, 16);
      m.g.Draw(vacio.ctx);
      uint32_t semilla = 12345;
      const auto siguiente = [&semilla](uint32_t n) {
        semilla = semilla * 1103515245u + 12345u;
        return (semilla >> 8) % n;
      };
      const float raros[] = {1e30f, -1e30f, 3e9f, -3e9f, 5e8f, std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
      for (int32_t i = 0; i < 400; ++i) {
        TBichoMapa b;
        // Picture pixels -4 to 19.9 across, -4 to 15.9 down, in tenths.
        b.x = (float(siguiente(240)) / 10.0f - 4.0f) * 62.5f;
        b.y = -(float(siguiente(200)) / 10.0f - 4.0f) * 62.5f;
        b.iEscenario = siguiente(8) == 0 ? 1 : 2;
        b.bEnMapas = siguiente(10) != 0;
        b.iTipoMapa = int32_t(siguiente(9)) - 1;
        b.iBando = int32_t(siguiente(5)) - 1;
        if (i % 23 == 7) b.x = raros[siguiente(8)];
        if (i % 29 == 11) b.y = raros[siguiente(8)];
        if (i % 31 == 5) b.iTipoMapa = int32_t(siguiente(2)) == 0 ? 1000 : -7;
        if (i % 37 == 3) b.iBando = 1 << 30;
        m.mundo.bichos.push_back(b);
      }
      const uint8_t gris = VentanaControlTerminalMapa::s_nParpadeo;
      Lienzo l(20, 16);
      m.g.Draw(l.ctx);

      GEContextoGrafico ventana;
      ventana.InitSubContexto(vacio.ctx, TRect{2, 2, 16, 12});
      const uint16_t colores[] = {Rgb(0, 0, 255), Rgb(255, 0, 0), Rgb(255, 0, 255), Rgb(0, 255, 0)};
      const uint16_t bandos[] = {Rgb(0, 0, 255), Rgb(255, 0, 0), Rgb(0, 255, 0)};
      const auto& t = static_cast<VentanaControlTerminalMapa*>(m.mapa->m_pVentana)->m_tTransformacion;
      int32_t puntos = 0;
      for (const TBichoMapa& b : m.mundo.bichos) {
        if (b.iEscenario != 2 || !b.bEnMapas) continue;
        uint16_t color;
        if (b.iTipoMapa >= 1 && b.iTipoMapa <= 4) color = colores[b.iTipoMapa - 1];
        else if (b.iTipoMapa == 5) color = vacio.ctx.RGBToPixel(gris, gris, gris);
        else if (b.iTipoMapa == 6 && b.iBando >= 0 && b.iBando <= 2) color = bandos[b.iBando];
        else continue;
        int32_t p[2];
        t.AMapa(b.x, b.y, p);
        ventana.RellenaRect(TRect{p[0], p[1], 2, 2}, color, 1);  // copy mode
        ++puntos;
      }
      EXPECT_GT(puntos, 150);
      for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 20; ++x) ASSERT_EQ(l.sup.at(x, y), vacio.sup.at(x, y)) << x << ", " << y;
    }
  ASSERT_TRUE(ventanas::EligeVariantePuntosMapa(variantes.front()));
  EXPECT_FALSE(ventanas::EligeVariantePuntosMapa("none"));
}

TEST(VentanaControlTerminalMapa, DraggingMovesTheActiveViewerAPressDoesNot) {
  MiniMapa m;
  ASSERT_NE(m.mapa, nullptr);
  m.g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, 6, 6));
  EXPECT_TRUE(m.mundo.centrados.empty());
  m.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 10, 6));
  ASSERT_EQ(m.mundo.centrados.size(), 1u);
  EXPECT_FLOAT_EQ(m.mundo.centrados[0][0], 8 * 62.5f);
  EXPECT_FLOAT_EQ(m.mundo.centrados[0][1], -4 * 62.5f);
  EXPECT_FLOAT_EQ(m.mundo.centrados[0][2], 7.5f) << "the floor under the point";
  EXPECT_EQ(m.mundo.centrados[0][3], 0.0f) << "scenario 0";
  m.g.EventoRaton(4, Raton(EVI_MOUSEMOVE, 11, 6));
  EXPECT_EQ(m.mundo.centrados.size(), 1u) << "only from the running mission";
  m.g.EventoRaton(0, Raton(EVI_LBUTTONUP, 10, 6));
  m.g.EventoRaton(0, Raton(EVI_MOUSEMOVE, 9, 6));
  EXPECT_EQ(m.mundo.centrados.size(), 1u) << "not without a held button";
}

TEST(VentanaControlTerminalMapa, WithoutItsPictureOrWithABadRelationTheSetUpFails) {
  Interfaz i;
  i.recursos.AnadeLibreria("DATA\\INTERFAZ\\CONTROLES.GRL");
  i.elementos.szMapa = "NoHay";
  EXPECT_EQ(i.Crea(ELEM_LIBRETA), nullptr);
  i.elementos.szMapa = "MapaExterior";
  i.elementos.fLargo = 0;
  EXPECT_EQ(i.Crea(ELEM_LIBRETA), nullptr);
  i.elementos.fLargo = 10;
  ControlTerminal* e = i.Crea(ELEM_LIBRETA);
  ASSERT_NE(e, nullptr);
  const TRect r = e->m_pVentana->GetRect();
  EXPECT_EQ(r.x, -16);
  EXPECT_EQ(r.y, 80);
  EXPECT_EQ(r.ancho, 16);
  EXPECT_EQ(r.alto, 12);
  EXPECT_EQ(e->m_pVentana->GetCapa(), 201);
  EXPECT_TRUE(e->m_pVentana->m_uFlags & VentanaControlTerminal::FL_DOBLECLICK);
}

}  // namespace

}  // namespace VELTA_UNICO
