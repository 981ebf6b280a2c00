// The shaded 3D polygon list of the developer traces: order, back faces, shading, growth, entities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineGrafico/Camara.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/ListaPoligonos3D.h"
#include "EngineGrafico/ServiciosDesarrollo.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

namespace {

constexpr uint16_t ROJO = 0xF800, AZUL = 0x001F, VERDE = 0x07E0;

// Seen from straight above (rotation 0, inclination 90 degrees): screen x = world x, screen
// y = -world y, the eye high over the origin, so higher polygons are nearer.
struct Lienzo {
  prueba::SuperficiePrueba sup{12, 8};
  GEContextoGrafico ctx;
  GECamara camara;
  TParametrosVista vista{0, 0, 1};
  CListaPoligonos3D lista;
  Lienzo() {
    sup.llena(0);
    ctx.Init(&sup.s);
    camara.Init(0, 0x40000000u, TVector3{0, 0, 0});
    EXPECT_EQ(lista.Init(&camara, &vista, 0, 0x40000000u), 0);
  }
  // A square of side 4 at screen (x, y) and height z; `horario` winds it so that the back-face
  // rule hides it.
  TPoligono3D* cuadrado(float x, float y, float z, uint16_t color, bool horario, bool cara = true, bool sombra = false) {
    TPoligono3D* p = lista.AnadePoligono(1, cara, 4, color, color, sombra);
    const float xs[4] = {x, x + 4, x + 4, x}, ys[4] = {y, y, y + 4, y + 4};
    for (int i = 0; i < 4; ++i) {
      const int k = horario ? i : 3 - i;
      p->pVertices[i] = TVector3{xs[k], -ys[k], z};
    }
    return p;
  }
  // The frame as text: '.' empty, R, B, G.
  std::string rejilla() {
    std::string s;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 12; ++x) {
        const uint16_t v = sup.at(x, y);
        s += v == 0 ? '.' : v == ROJO ? 'R' : v == AZUL ? 'B' : v == VERDE ? 'G' : '?';
      }
      s += '\n';
    }
    return s;
  }
  void dibuja() { lista.Dibuja(&ctx, nullptr, TRectVista{0, 0, 12, 8}, TRegistroVisor{}); }
};

TEST(ListaPoligonos3D, FartherFirstAndBackFaces) {
  Lienzo l;
  l.cuadrado(3, 2, 10, AZUL, false);  // near, added first
  l.cuadrado(1, 1, 0, ROJO, false);   // far: drawn first, the blue one over it
  l.cuadrado(8, 2, 5, VERDE, true);   // wound the other way with the back-face flag: hidden
  l.dibuja();
  // The filler covers ceil(x) - 1 .. ceil(x) - 2 of each span (the raster core's rule); the
  // outlines lie on the corners.
  EXPECT_EQ(l.rejilla(),
            "............\n"
            "RRRRRR......\n"
            "RRBBBBBB....\n"
            "RRBBBB.B....\n"
            "RRBBBB.B....\n"
            ".RBBBB.B....\n"
            "...BBBBB....\n"
            "............\n");
  // Without the flag the same winding is drawn (its outline; the filler draws only the other).
  Lienzo m;
  m.cuadrado(8, 2, 5, VERDE, true, false);
  m.dibuja();
  EXPECT_EQ(m.sup.at(8, 3), VERDE);
}

TEST(ListaPoligonos3D, ShadingByFacingAndHeight) {
  Lienzo l;
  TPoligono3D p;
  p.uColorRelleno = 0xFFFF, p.bSombreado = 1;
  p.fOrientacion = 1, p.vCentro = {0, 0, 200};
  const uint16_t lleno = CListaPoligonos3D::ColorSombreado(p, l.ctx);
  const prueba::Rgb c = prueba::Separa(lleno);
  EXPECT_GE(c.r, 30);
  EXPECT_GE(c.g, 62);
  EXPECT_GE(c.b, 30);
  p.fOrientacion = -1, p.vCentro = {0, 0, -200};
  EXPECT_EQ(CListaPoligonos3D::ColorSombreado(p, l.ctx), 0);
  p.bSombreado = 0;
  EXPECT_EQ(CListaPoligonos3D::ColorSombreado(p, l.ctx), 0xFFFF);
}

TEST(ListaPoligonos3D, GrowsPastFiveThousandItemsKeepingThem) {
  Lienzo l;
  std::vector<TPoligono3D*> items;
  for (int i = 0; i < 5001; ++i) items.push_back(l.lista.AnadePoligono(1, false, 3, i, i, false));
  EXPECT_EQ(l.lista.GetNum(), 5001);
  EXPECT_EQ(l.lista.GetCapacidad(), 10000);
  for (int i : {0, 4998, 5000}) {
    EXPECT_EQ(l.lista.GetItem(i), items[size_t(i)]);
    EXPECT_EQ(l.lista.GetItem(i)->uColorRelleno, uint32_t(i));
  }
  CListaPoligonos3D sinIniciar;
  EXPECT_EQ(sinIniciar.AnadePoligono(1, false, 3, 0, 0, false), nullptr);
}

int g_nEntidades = 0;

TEST(ListaPoligonos3D, EntitiesGoToTheDeveloperTools) {
  const TServiciosDesarrollo antes = g_ServiciosDesarrollo;
  g_nEntidades = 0;
  g_ServiciosDesarrollo.fnDibujaEntidadEnVisor = [](void*, GEContextoGrafico*, const TRectVista&, const TRegistroVisor&,
                                                    GEEntidadVisual* e) { g_nEntidades += e != nullptr; };
  Lienzo l;
  GEEntidadVisual e;
  l.lista.AnadeObjeto(&e);
  l.cuadrado(1, 1, 0, ROJO, false);
  l.dibuja();
  EXPECT_EQ(g_nEntidades, 1);
  EXPECT_EQ(l.sup.at(2, 2), ROJO);
  g_ServiciosDesarrollo = antes;
}

}  // namespace

}  // namespace VELTA_UNICO
