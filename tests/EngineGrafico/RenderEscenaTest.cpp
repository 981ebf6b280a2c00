// The scene renderer over a small pre-drawn scenario (stage and cells written by veltatool): the
// passes of each draw option as 64 x 48 text grids, scenery masks over an entity behind a wall,
// additional scenes by camera arc, level of detail, coordinates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "AguaPrueba.h"
#include "DatosPrueba.h"
#include "EngineGrafico/Agua.h"
#include "EngineGrafico/CacheFondo.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "EngineGrafico/MallaAgua.h"
#include "EngineGrafico/Modelo3D.h"
#include "EngineGrafico/RenderEscena.h"
#include "EscenaPrueba.h"
#include "SuperficiePrueba.h"
#include "Support/FuenteFcde.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

constexpr uint16_t kAzul = (0 >> 3) << 11 | (0 >> 2) << 5 | (160 >> 3);
constexpr uint16_t kVerde = (0 >> 3) << 11 | (160 >> 2) << 5 | (0 >> 3);
constexpr uint16_t kGris = (200 >> 3) << 11 | (200 >> 2) << 5 | (200 >> 3);
constexpr uint16_t kDetras = 0xF800, kDelante = 0xFFE0;

char Letra(uint16_t p) {
  static const std::map<uint16_t, char> letras = {{kAzul, 'a'}, {kVerde, 'b'}, {kGris, 'c'},   {0, '.'},
                                                  {kDetras, 'R'}, {kDelante, 'Y'}, {0x0841, '#'}};
  const auto it = letras.find(p);
  return it == letras.end() ? '?' : it->second;
}

struct Escenario {
  PoolListas pool;
  RaizPrueba raiz;
  FuenteBloquesDinamica fuente;
  GEFondo3D escena;
  GERenderEscena* render = nullptr;
  SuperficiePrueba sup{64, 48};
  GEContextoGrafico ctx;
  GEEntidadVisual* detras = nullptr;
  GEEntidadVisual* delante = nullptr;

  Escenario() {
    EXPECT_TRUE(raiz.construye("paint",
                               "size 64 48\nfill 0 0 160\nrect 0 24 64 24 0 160 0\nrect 24 16 24 10 200 200 200\n",
                               "p.ppm"));
    EXPECT_TRUE(raiz.herramienta("cells P 0 p.ppm"));
    EXPECT_TRUE(raiz.herramienta("fcde build P.FCDE P"));
    EXPECT_TRUE(raiz.construye("stage",
                               "version 2\nvolume prism 16 20 0  0 0 1 -10  0 0 24 0 24 4 0 4\n"
                               "view 8 40 0 45\n  mask 0 auto\nend\n",
                               "S.ESC"));
    fuente.Init();
    EXPECT_TRUE(fuente.RegistraFichero(0, "P.FCDE", nullptr));
    EXPECT_EQ(escena.Init("S.ESC", 0, nullptr, nullptr, &fuente, true), 0);
    escena.m_uColorFondo = 0x0841;
    render = escena.CreaRender();
    render->SetVista(escena.GetCamara(0));
    render->m_iAncho = 64, render->m_iAlto = 48;
    render->m_fAnchoCamara = 64, render->m_fAltoCamara = 48;
    ctx.Init(&sup.s);
    detras = Entidad({30, 30, 0}, kDetras);
    delante = Entidad({10, 5, 0}, kDelante);
  }
  GEEntidadVisual* Entidad(TVector3 pos, uint16_t color) {
    GEEntidadVisual* e = escena.CreaEntidad(&escena.m_lBichos);
    e->SetVisual(new VisualRelleno(color, -3, -9, 6, 10), 0);
    e->m_Volumen.SetCilindro(3, 10);
    e->m_vPosVolumen = e->m_vPosVisual = pos;
    return e;
  }
  // One frame: the block source's service, the scene's preparation, the draw.
  void Frame(uint32_t opciones) {
    EXPECT_TRUE(test_support::ProcesaYEspera(fuente));
    const void* vistas[8];
    int32_t n = 0;
    escena.PreparaRenders(vistas, n);
    sup.llena(0x1234);
    TOpcionesRender o;
    o.uFlags = opciones;
    render->Draw(&ctx, &o);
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

std::string Golden(const std::string& nombre, const std::string& actual) {
  const std::string ruta = std::string(VELTA_SOURCE_DIR) + "/tests/fixtures/escena/" + nombre;
  if (std::getenv("VELTA_ACTUALIZA_GOLDEN")) std::ofstream(ruta) << actual;
  std::ifstream in(ruta);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RenderEscena, DrawOptionsGoldens) {
  for (uint32_t opc : {0u, 1u, 2u, 4u, 8u}) {
    SCOPED_TRACE(opc);
    Escenario e;
    e.Frame(opc);  // the first frame asks for the cells
    e.Frame(opc);
    EXPECT_TRUE(e.render->FondoListo());
    const std::string grid = e.Rejilla();
    EXPECT_EQ(grid, Golden("opciones_" + std::to_string(opc) + ".txt", grid));
  }
}

TEST(RenderEscena, EntityBehindTheWallLosesExactlyItsMaskedPixels) {
  Escenario con, sin;
  for (int i = 0; i < 2; ++i) con.Frame(0), sin.Frame(TOpcionesRender::SIN_MASCARAS);
  // The wall's mask over the entity's rectangle.
  GEMascaraGraficaDelta* m = con.escena.GetCamara(0)->GetGrupo(0)->GetMascara(0);
  TRectVista r;
  ASSERT_TRUE(con.detras->GetRect(r, 0));
  m->Prepara(0, r);
  int ocultos = 0;
  for (int y = 0; y < r.h; ++y) {
    uint8_t fila[16];
    ASSERT_EQ(m->DibujaFila(0, y, 0, r.w, fila), 0);
    for (int x = 0; x < r.w; ++x) {
      const int px = r.x + x - 8 + 8, py = r.y + y;  // origin (0, 0): camera plane = pixels
      const bool oculto = fila[x] != 0;
      ocultos += oculto;
      EXPECT_EQ(sin.sup.at(px, py), kDetras);
      EXPECT_EQ(con.sup.at(px, py) == kDetras, !oculto) << px << "," << py;
    }
  }
  EXPECT_GT(ocultos, 0);
  EXPECT_LT(ocultos, r.w * r.h);
  // Nothing else differs.
  int distintos = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) distintos += con.sup.at(x, y) != sin.sup.at(x, y);
  EXPECT_EQ(distintos, ocultos);
}

// The background services over the cells: the picture's size, and copies of its pixels at the
// picture's own coordinates (left of the picture the buffer keeps what it held).
TEST(RenderEscena, BackgroundServicesOverCells) {
  Escenario e;
  e.Frame(0), e.Frame(0);
  const auto imagen = [](int x, int y) {
    if (x >= 24 && x < 48 && y >= 16 && y < 26) return kGris;
    return y >= 24 ? kVerde : kAzul;
  };
  TRect r;
  e.render->GetTamanoFondo(r);
  EXPECT_EQ(r.ancho, 64);
  EXPECT_EQ(r.alto, 48);
  EXPECT_TRUE(e.render->FondoCargado());
  GEBitmap b;
  ASSERT_EQ(b.Crea(30, 12, 16), 0);
  const auto pixel = [&b](int i, int j) -> uint16_t& { return reinterpret_cast<uint16_t*>(b.m_pPixeles + b.m_pFilas[j])[i]; };
  const auto limpia = [&] {
    for (int j = 0; j < 12; ++j)
      for (int i = 0; i < 30; ++i) pixel(i, j) = 0x1234;
  };
  limpia();
  e.render->CopiaFondo(&b, -10, 15, 30, 12, 0);
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 30; ++i) ASSERT_EQ(pixel(i, j), i < 10 ? 0x1234 : imagen(i - 10, 15 + j)) << i << "," << j;
  // At magnification 1 the scaled copy takes the cells 1:1 from one viewer pixel up and left.
  limpia();
  e.render->CopiaFondoEscalado(&b, 21, 14, 30, 12, 0x10000);
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 30; ++i) ASSERT_EQ(pixel(i, j), imagen(20 + i, 13 + j)) << i << "," << j;
  // Without the cells, the view's picture is not loaded: no size.
  e.render->m_bUsaCache = false;
  e.render->GetTamanoFondo(r);
  EXPECT_EQ(r.ancho, 0);
  EXPECT_EQ(r.alto, 0);
}

// The copies paint the water of the view being drawn at the picture's own columns: from x = -10
// buffer column 10 shows picture column 0, with its water; outside a draw no water is painted.
TEST(RenderEscena, BackgroundCopyPaintsWaterAtThePictureColumns) {
  Escenario e;
  e.Frame(0), e.Frame(0);
  GEMascaraAgua& agua = e.escena.GetCamara(0)->m_MascaraAgua;
  // Every row: two pixels without water, then water to the picture's edge.
  ASSERT_EQ(agua.Init(64, 48, 48 * 4), 0);
  for (uint32_t f = 0; f < 48; ++f) {
    agua.GetOffsetsFilas()[f] = f * 4;
    uint8_t* r = agua.GetFilas() + f * 4;
    r[0] = 0, r[1] = 2, r[2] = 1, r[3] = 62;
  }
  e.raiz.escribe("A.GMA", AlmacenAgua());
  ASSERT_EQ(e.escena.m_Agua.Carga("A.GMA"), 0);
  ASSERT_EQ(e.escena.m_Agua.CargaVista(0, &agua), 0);
  ASSERT_EQ(agua.GetNumMallas(), 1u);
  agua.SeleccionaPaleta(0);
  agua.Avanza();
  agua.PreparaZona(0, 0, 64, 48);
  const auto imagen = [](int x, int y) {
    if (x >= 24 && x < 48 && y >= 16 && y < 26) return kGris;
    return y >= 24 ? kVerde : kAzul;
  };
  GEBitmap b;
  ASSERT_EQ(b.Crea(30, 12, 16), 0);
  const auto pixel = [&b](int i, int j) -> uint16_t& { return reinterpret_cast<uint16_t*>(b.m_pPixeles + b.m_pFilas[j])[i]; };
  const auto copia = [&](bool enDibujo) {
    for (int j = 0; j < 12; ++j)
      for (int i = 0; i < 30; ++i) pixel(i, j) = 0x1234;
    if (enDibujo) GERenderEscena::SetRenderEnDibujo(e.render);
    e.render->CopiaFondo(&b, -10, 0, 30, 12, 0);
    GERenderEscena::SetRenderEnDibujo(nullptr);
  };
  copia(false);
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 30; ++i) ASSERT_EQ(pixel(i, j), i < 10 ? 0x1234 : imagen(i - 10, j)) << i << "," << j;
  copia(true);
  int mojados = 0;
  for (int j = 0; j < 12; ++j) {
    // The mesh's own row j from column 0: water on columns 0 .. 19 - j.
    std::vector<uint16_t> ref(20, 0xDEAD);
    int32_t n = 20;
    uint16_t* d = ref.data();
    agua.GetMallas()->PintaTramo(j, 0, n, d);
    for (int c = 0; c < 20 - j; ++c) ASSERT_NE(ref[size_t(c)], 0xDEAD) << c << "," << j;
    for (int i = 0; i < 30; ++i) {
      const int c = i - 10;
      const bool mojado = c >= 2 && c < 20 - j;
      mojados += mojado;
      const uint16_t esperado = i < 10 ? 0x1234 : mojado ? ref[size_t(c)] : imagen(c, j);
      ASSERT_EQ(pixel(i, j), esperado) << i << "," << j;
    }
  }
  EXPECT_GT(mojados, 100);
}

TEST(RenderEscena, AdditionalSceneByCameraArc) {
  PoolListas pool;
  GEFondo3D a, b;
  ASSERT_EQ(a.InitPrueba(1), 0);
  ASSERT_EQ(b.InitPrueba(1), 0);
  std::vector<std::string> dibujos;
  GEEntidadVisual* e = b.CreaEntidad(&b.m_lBichos);
  auto* v = new VisualPrueba({0, 0, 4, 4});
  v->dibujos = &dibujos;
  v->nombre = "adicional";
  e->SetVisual(v, 0);
  e->m_Volumen.SetCilindro(1, 1);
  const TArcoEscenaAdicional arco{1, 0xC0000000u, 0x40000000u};
  ASSERT_TRUE(a.AnadeEscenaAdicional(&b, &arco));
  GERenderEscena* r = a.CreaRender();
  r->m_iAncho = r->m_iAlto = 8;
  r->m_fAnchoCamara = r->m_fAltoCamara = 8;
  SuperficiePrueba s(8, 8);
  GEContextoGrafico ctx;
  ctx.Init(&s.s);
  struct Caso {
    uint32_t rot;
    bool visto;
  } casos[] = {{0, true}, {0x80000000u, false}, {0xC0000000u, true}, {0x40000000u, true}, {0x40000001u, false}};
  for (const Caso& k : casos) {
    dibujos.clear();
    r->SetCamara(k.rot, 0x40000000u, {0, 0});
    const void* vistas[8];
    int32_t n = 0;
    a.PreparaRenders(vistas, n);
    r->Draw(&ctx, nullptr);
    EXPECT_EQ(dibujos.size(), k.visto ? 1u : 0u) << std::hex << k.rot;
  }
  // Without a view, the viewer is black and the entities are drawn.
  EXPECT_EQ(s.at(7, 7), 0);
}

// The model settings are process-wide and every viewer's draw hands on its own, the pre-drawn
// scenario's too: models there are drawn as this viewer says, whatever another viewer (a 3D
// scene's, one of an earlier mission) left before it.
TEST(RenderEscena, APreDrawnScenesDrawHandsOnItsOwnModelSettings) {
  const TAjustesModelo3D antes = GEModelo3D::Ajustes();
  const struct {
    uint32_t uFlags;
    uint32_t uFiltro;
    bool bPlano, bHuesos;
  } casos[] = {
      {GERenderEscena::FLAGS_INICIALES, 3, false, false},
      {0x00, 0, false, false},
      {0x04, 4, false, false},
      {0x0C, 2, false, false},  // the world viewer's default detail
      {0x2C, 2, true, false},
      {0x4C, 2, false, true},
  };
  Escenario e;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.uFlags);
    // What another viewer left.
    TAjustesModelo3D& a = GEModelo3D::Ajustes();
    a.uNivelFiltro = k.uFiltro == 3 ? 4 : 3;
    a.bColorPlano = !k.bPlano;
    a.bTrazaEsqueleto = !k.bHuesos;
    e.render->m_uFlags = k.uFlags;
    e.Frame(0);
    EXPECT_EQ(a.uNivelFiltro, k.uFiltro);
    EXPECT_EQ(a.bColorPlano, k.bPlano);
    EXPECT_EQ(a.bTrazaEsqueleto, k.bHuesos);
    EXPECT_EQ(a.uModo, 1u) << "the draw mode is not the renderer's to set";
  }
  GEModelo3D::Ajustes() = antes;
}

TEST(RenderEscena, LevelOfDetailAndCoordinates) {
  PoolListas pool;
  GEFondo3D a;
  ASSERT_EQ(a.InitPrueba(1), 0);
  GERenderEscena* r = a.CreaRender();
  const struct {
    float zoom;
    int32_t detalle;
  } casos[] = {{2.0f, 0}, {0.66f, 0}, {0.659f, 1}, {0.33f, 1}, {0.329f, 2}, {0.1f, 2}};
  for (const auto& k : casos) {
    r->m_fZoom = k.zoom;
    EXPECT_EQ(r->NivelDetalle(), k.detalle) << k.zoom;
  }
  r->SetCamara(0, 0x40000000u, {0, 0});
  r->m_fZoom = 2, r->m_fInvZoom = 0.5f;
  r->m_iAncho = 100, r->m_iAlto = 60;
  r->m_fAnchoCamara = 50, r->m_fAltoCamara = 30;
  r->Centra({40, -20, 0});
  EXPECT_FLOAT_EQ(r->m_fOrigenX, 15);
  EXPECT_FLOAT_EQ(r->m_fOrigenY, 5);
  const TPunto2F p = r->MundoAVisor({40, -20, 0});
  EXPECT_FLOAT_EQ(p.x, 50);
  EXPECT_FLOAT_EQ(p.y, 30);
  const TVector3 c = r->GetPosCentro();
  EXPECT_NEAR(c.x, 40, 1e-4);
  EXPECT_NEAR(c.y, -20, 1e-4);
  const TRectVista rv = r->GetRectVisor();
  EXPECT_EQ(rv.x, 15);
  EXPECT_EQ(rv.w, 50);
}

}  // namespace

}  // namespace VELTA_UNICO
