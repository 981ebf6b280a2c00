// The 3D model visual: its tree of children, effects and cache, rendering once per key, levels of
// detail, and drawing its image into a frame.
#include "EngineGrafico/VisualModelo3D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "AnimacionPrueba.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/CacheImagenes3D.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/GraficoCache.h"
#include "EngineGrafico/VisualSilueta.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

namespace {

using animprueba::CargaAbi;
using prueba::RaizPrueba;

TEST(VisualModelo3D, ArbolDeHijos) {
  GEVisualModelo3D raiz, v[9];
  EXPECT_FALSE(raiz.AnadeHijo(&v[0])) << "not set up";
  ASSERT_EQ(raiz.Init(), 0);
  EXPECT_EQ(raiz.GetTipo(), GEVisualModelo3D::TIPO);
  for (auto& h : v) ASSERT_EQ(h.Init(), 0);
  EXPECT_FALSE(raiz.AnadeHijo(nullptr));
  // Three children, the second with one of its own: tree size 5.
  ASSERT_TRUE(raiz.AnadeHijo(&v[0]));
  ASSERT_TRUE(raiz.AnadeHijo(&v[1]));
  ASSERT_TRUE(raiz.AnadeHijo(&v[2]));
  ASSERT_TRUE(v[1].AnadeHijo(&v[3]));
  EXPECT_EQ(raiz.GetTamArbol(), 5);
  EXPECT_EQ(v[1].GetTamArbol(), 2);
  EXPECT_FALSE(v[3].AnadeHijo(&raiz)) << "a cycle";
  EXPECT_FALSE(v[2].AnadeHijo(&v[3])) << "already has a parent";
  // Removing the first of three children moves the third into its place.
  ASSERT_TRUE(raiz.QuitaHijo(&v[0]));
  EXPECT_EQ(raiz.GetHijo(0), &v[2]);
  EXPECT_EQ(raiz.GetHijo(1), &v[1]);
  EXPECT_EQ(raiz.GetNumHijos(), 2u);
  EXPECT_EQ(v[0].GetPadre(), nullptr);
  EXPECT_FALSE(raiz.QuitaHijo(&v[0]));
  EXPECT_EQ(raiz.GetTamArbol(), 4);
  // The whole tree holds at most eight visuals: the ninth is refused.
  for (int i = 4; i < 8; ++i) ASSERT_TRUE(raiz.AnadeHijo(&v[i])) << i;
  EXPECT_EQ(raiz.GetTamArbol(), 8);
  EXPECT_FALSE(raiz.AnadeHijo(&v[8]));
  EXPECT_FALSE(v[3].AnadeHijo(&v[8])) << "through a descendant too";
}

TEST(VisualModelo3D, EfectosYCache) {
  GEVisualModelo3D v;
  EXPECT_FALSE(v.PonEfecto(4, 2)) << "not set up";
  ASSERT_EQ(v.Init(), 0);
  ASSERT_EQ(GECacheImagenes3D::Crea(v), 0);
  const GECacheImagenes3D* antes = v.m_pCache.get();
  int sentinela = 0;
  v.m_apElementos[3] = reinterpret_cast<GEImagenCache3D*>(&sentinela);
  // The same effect and parameters keep the cache but clear the per-view elements.
  EXPECT_TRUE(v.QuitaEfecto());
  EXPECT_EQ(v.m_pCache.get(), antes);
  EXPECT_EQ(v.m_apElementos[3], nullptr);
  EXPECT_TRUE(v.PonEfecto(4, 2));
  EXPECT_EQ(v.m_pCache, nullptr);
  EXPECT_EQ(v.m_iModoEfecto, GEVisualModelo3D::EFECTO_PRIMERO);
  ASSERT_EQ(GECacheImagenes3D::Crea(v), 0);
  EXPECT_EQ(v.m_pCache->GetValor(), 2);
  EXPECT_TRUE(v.PonEfectoAlterno(4, 2));
  EXPECT_EQ(v.m_pCache, nullptr);
}

// A posed two-bone model, drawn into a frame.
struct Escena {
  RaizPrueba raiz;
  GEDatosAnimacion3d datos;
  GEReproductorAnimacion rep;
  GEVisualModelo3D v;
  GECamara camara;
  TRegistroVisor visor{0x40000000u, 0x20000000u, &camara};  // from the side, 45 degrees down
  TRegistroEscala escala{0, 1.0f, 1.0f};
  TParametrosVista vista{-20, -30, 1.0f};
  Escena() {
    EXPECT_EQ(CargaAbi(raiz, datos, animprueba::kDosHuesos), 0);
    rep.SetDatos(&datos);
    rep.PlaySecuenciaIndice(0, 0.0f, true);
    camara.Init(visor.uRotacion, visor.uInclinacion, TVector3{0, 0, 0});
    EXPECT_EQ(v.Init(), 0);
    v.SetReproductor(&rep);
  }
  bool Prepara(int32_t nivel) {
    v.Prepara(0, visor, TVector3{0, 0, 0}, 0, escala);
    return v.PreparaDibujo(nullptr, 0, visor, vista, nivel, false);
  }
};

TEST(VisualModelo3D, UnaImagenPorClave) {
  Escena e;
  ASSERT_TRUE(e.Prepara(0));
  EXPECT_EQ(e.v.GetNumRenderizados(), 1u);
  const GEGraficoCache* img = e.v.GetImagen(0);
  ASSERT_NE(img, nullptr);
  TRectVista r{};
  ASSERT_TRUE(e.v.GetRect(r, 0));
  EXPECT_EQ(r.w, int32_t(img->m_uAncho));
  EXPECT_EQ(r.h, int32_t(img->m_uAlto));
  // The same key again: the image is reused, nothing is rasterised.
  ASSERT_TRUE(e.Prepara(0));
  EXPECT_EQ(e.v.GetNumRenderizados(), 1u);
  // Drawn into a frame at the viewer's origin.
  prueba::SuperficiePrueba sup(60, 60);
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  e.v.Dibuja(&ctx, 0, e.visor, e.vista, nullptr);
  int pintados = 0;
  for (uint32_t y = 0; y < 60; ++y)
    for (uint32_t x = 0; x < 60; ++x) pintados += sup.at(x, y) != 0;
  EXPECT_GT(pintados, 20);
  // The do-not-draw flag keeps it out of the frame.
  prueba::SuperficiePrueba otra(60, 60);
  otra.llena(0);
  GEContextoGrafico ctx2;
  ctx2.Init(&otra.s);
  e.v.SetNoDibujar(true);
  e.v.Dibuja(&ctx2, 0, e.visor, e.vista, nullptr);
  EXPECT_EQ(otra.at(20, 30), 0);
  // Without an effect the key is the view alone: a new pose is drawn when the owner releases the
  // view's element (the scale record's flag).
  e.v.SetNoDibujar(false);
  e.rep.SetFrame(5.0f);
  ASSERT_TRUE(e.Prepara(0));
  EXPECT_EQ(e.v.GetNumRenderizados(), 1u);
  e.escala.bFlag = 1;
  ASSERT_TRUE(e.Prepara(0));
  EXPECT_EQ(e.v.GetNumRenderizados(), 2u);
  // With the first effect the frame is part of the key: another frame renders, the same reuses.
  e.escala.bFlag = 0;
  ASSERT_TRUE(e.v.PonEfecto(8, 0));
  ASSERT_TRUE(e.Prepara(0));
  EXPECT_EQ(e.v.GetNumRenderizados(), 3u);
  e.rep.SetFrame(7.0f);
  e.v.m_apElementos[0] = nullptr;
  ASSERT_TRUE(e.Prepara(0));
  EXPECT_EQ(e.v.GetNumRenderizados(), 4u);
  e.rep.SetFrame(5.0f);
  e.v.m_apElementos[0] = nullptr;
  ASSERT_TRUE(e.Prepara(0));
  EXPECT_EQ(e.v.GetNumRenderizados(), 4u) << "frame 5 is still cached";
}

// A rider's visual hangs from its vehicle's and is drawn with it; one hidden with its owner is left
// out: a hidden rider's position is not kept up (here it never left the origin), and drawn with a
// vehicle far east it would stretch the picture past what can be drawn.
TEST(VisualModelo3D, UnHijoOcultoQuedaFueraDeLaImagen) {
  Escena e;
  GEVisualModelo3D jinete;
  ASSERT_EQ(jinete.Init(), 0);
  jinete.SetReproductor(&e.rep);
  const auto prepara = [&](const TVector3& p) {
    e.v.m_apElementos[0] = nullptr;
    if (e.v.m_pCache) e.v.m_pCache->Libera(), e.v.m_pCache.reset();
    e.v.Prepara(0, e.visor, p, 0, e.escala);
    return e.v.PreparaDibujo(nullptr, 0, e.visor, e.vista, 0, false);
  };
  ASSERT_TRUE(prepara({20000, 0, 0}));
  const uint32_t anchoSolo = e.v.GetImagen(0)->m_uAncho;
  ASSERT_TRUE(e.v.AnadeHijo(&jinete));
  EXPECT_FALSE(prepara({20000, 0, 0})) << "a rider left at the origin: no picture";
  jinete.SetOculto(true);
  ASSERT_TRUE(prepara({20000, 0, 0})) << "hidden, the rider is left out";
  EXPECT_EQ(e.v.GetImagen(0)->m_uAncho, anchoSolo);
  e.v.QuitaHijo(&jinete);
}

// Level 1 halves the resolution: the image is about half as wide, its rectangle twice the image.
TEST(VisualModelo3D, NivelDeDetalle) {
  Escena e;
  ASSERT_TRUE(e.Prepara(0));
  const uint32_t ancho0 = e.v.GetImagen(0)->m_uAncho;
  e.v.m_apElementos[0] = nullptr;
  if (e.v.m_pCache) e.v.m_pCache->Libera(), e.v.m_pCache.reset();
  ASSERT_TRUE(e.Prepara(1));
  const GEGraficoCache* img = e.v.GetImagen(0);
  ASSERT_NE(img, nullptr);
  EXPECT_LE(img->m_uAncho, ancho0 / 2 + 2);
  TRectVista r{};
  ASSERT_TRUE(e.v.GetRect(r, 0));
  EXPECT_EQ(r.w, int32_t(img->m_uAncho) * 2);
  EXPECT_EQ(r.x % 2, 0);
}

std::string Golden(const std::string& nombre, const std::string& actual) {
  const std::string ruta = std::string(VELTA_SOURCE_DIR) + "/tests/fixtures/modelo/" + nombre;
  if (std::getenv("VELTA_ACTUALIZA_GOLDEN")) std::ofstream(ruta) << actual;
  std::ifstream in(ruta);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The frame as letters: '.' untouched, 'r' / 'b' where red or blue dominates (the base and the
// arm under their shading), '?' anything else.
std::string Rejilla(prueba::SuperficiePrueba& sup, int x0, int y0, int x1, int y1) {
  std::string s;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint16_t p = sup.at(x, y);
      const int r = p >> 11, b = p & 0x1F;
      s += p == 0 ? '.' : r > b ? 'r' : b > r ? 'b' : '?';
    }
    s += '\n';
  }
  return s;
}

// The posed model (frame 5: the base turned, the arm bent) drawn at levels 0 and 1 into the same
// frame: level 1 renders half the pixels and draws them doubled.
TEST(VisualModelo3D, NivelesCeroYUnoComoSusGolden) {
  for (int32_t nivel : {0, 1}) {
    SCOPED_TRACE(nivel);
    Escena e;
    e.rep.SetFrame(5.0f);
    ASSERT_TRUE(e.Prepara(nivel));
    prueba::SuperficiePrueba sup(40, 48);
    sup.llena(0);
    GEContextoGrafico ctx;
    ctx.Init(&sup.s);
    e.v.Dibuja(&ctx, 0, e.visor, e.vista, nullptr);
    const std::string s = Rejilla(sup, 8, 12, 32, 36);
    EXPECT_EQ(s, Golden("dos_huesos_nivel" + std::to_string(nivel) + ".txt", s));
  }
}

// Neither a mesh object nor a shadow: width 0 and no rectangle.
TEST(VisualModelo3D, SinObjetoNoHayRect) {
  Escena e;
  e.rep.GetEstado().m_iObjeto = -1;
  e.rep.GetEstado().m_iObjetoSombra = -1;
  EXPECT_FALSE(e.Prepara(0));
  TRectVista r{};
  EXPECT_FALSE(e.v.GetRect(r, 0));
  // A child never draws by itself.
  GEVisualModelo3D padre;
  ASSERT_EQ(padre.Init(), 0);
  Escena h;
  ASSERT_TRUE(padre.AnadeHijo(&h.v));
  EXPECT_FALSE(h.Prepara(0));
  padre.QuitaHijo(&h.v);
}

// A ground quad that faces away from the camera hides the model in that view.
TEST(VisualModelo3D, CuadroDeSueloDeEspaldas) {
  Escena e;
  GEEstadoModelo3D& est = e.rep.GetEstado();
  est.m_bCuadroLimite = true;
  const float puntos[4][3] = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};
  auto pon = [&](bool alReves) {
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 3; ++k) est.m_aCuadroLimite[i][k] = puntos[alReves ? 3 - i : i][k];
  };
  pon(true);
  const bool a = e.Prepara(0);
  e.v.m_apElementos[0] = nullptr;
  if (e.v.m_pCache) e.v.m_pCache->Libera(), e.v.m_pCache.reset();
  pon(false);
  const bool b = e.Prepara(0);
  EXPECT_NE(a, b) << "one winding faces the camera, the other does not";
}

// The silhouette attached to the visual gets the outline of its image.
TEST(VisualModelo3D, SiluetaConstruida) {
  Escena e;
  GEVisualSilueta s;
  ASSERT_EQ(s.Init(GEVisualSilueta::BANDA_UNIFORME), 0);
  e.v.SetSilueta(&s);
  ASSERT_TRUE(e.Prepara(0));
  const GEGraficoCache* c = s.GetContorno(0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_uAncho, e.v.GetImagen(0)->m_uAncho + 4);
}

}  // namespace

}  // namespace VELTA_UNICO
