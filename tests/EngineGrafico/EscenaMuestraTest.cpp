// The sample mission's pre-drawn scenario PATIO, as the data build made it, loaded with the least
// block source and drawn headless: frames of two views compared with golden text grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/FiltroColor.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/MallaAgua.h"
#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "EscenaPrueba.h"
#include "SuperficiePrueba.h"
#include "Support/FuenteFcde.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

uint16_t Rgb(int r, int g, int b) { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }

// Scene colours as letters; anything else (the figure's shaded materials) is '?', or `otra`.
char Letra(uint16_t p, char otra = '?') {
  static const std::map<uint16_t, char> letras = {
      {Rgb(40, 40, 48), ' '},   {Rgb(176, 152, 104), '.'}, {Rgb(120, 120, 112), ':'}, {Rgb(200, 200, 184), '='},
      {Rgb(128, 96, 72), '#'},  {Rgb(224, 208, 64), 'o'},  {Rgb(112, 88, 32), 'x'},   {0xF800, 'R'},
      {0x001F, 'B'},            {0, '_'},                  {0xF81F, 'C'},             {0x07FF, 'E'},
      {0xFFFF, 'W'},            {0x07E0, 'G'}};
  const auto it = letras.find(p);
  return it == letras.end() ? otra : it->second;
}

struct Muestra {
  PoolListas pool;
  CGestorFicheros ficheros;
  CGestorFicheros* anterior = g_pGestorFicheros;
  FuenteBloquesDinamica fuente;
  GEFondo3D escena;
  Muestra() {
    ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
    g_pGestorFicheros = &ficheros;
    fuente.Init();
  }
  ~Muestra() { g_pGestorFicheros = anterior; }
  GEEntidadVisual* Entidad(TVector3 pos, uint16_t color) {
    GEEntidadVisual* e = escena.CreaEntidad(&escena.m_lBichos);
    e->SetVisual(new VisualRelleno(color, -4, -20, 8, 20), 0);
    e->m_Volumen.SetCilindro(4, 20);
    e->m_vPosVolumen = e->m_vPosVisual = pos;
    return e;
  }
};

// `encima` draws over the finished frame (the developer views); `otra` is the letter of colours
// the scene does not use.
std::string Cuadro(Muestra& m, uint32_t vista, float ox, float oy, float zoom,
                   void (*encima)(GERenderEscena&, GEContextoGrafico&) = nullptr, char otra = '?') {
  GERenderEscena* r = m.escena.CreaRender();
  r->SetVista(m.escena.GetCamara(vista));
  r->m_iAncho = 320, r->m_iAlto = 240;
  r->m_fZoom = zoom, r->m_fInvZoom = 1.0f / zoom;
  r->m_fAnchoCamara = 320 / zoom, r->m_fAltoCamara = 240 / zoom;
  r->m_fOrigenX = ox, r->m_fOrigenY = oy;
  SuperficiePrueba sup(320, 240);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_TRUE(test_support::ProcesaYEspera(m.fuente));
    const void* vistas[8];
    int32_t n = 0;
    m.escena.PreparaRenders(vistas, n);
    r->Draw(&ctx, nullptr);
  }
  EXPECT_TRUE(r->FondoListo());
  if (encima) encima(*r, ctx);
  std::string s;
  for (int y = 2; y < 240; y += 5) {
    for (int x = 2; x < 320; x += 5) s += Letra(sup.at(x, y), otra);
    s += '\n';
  }
  m.escena.DestruyeRender(r);
  return s;
}

std::string Golden(const std::string& nombre, const std::string& actual) {
  const std::string ruta = std::string(VELTA_SOURCE_DIR) + "/tests/fixtures/escena/" + nombre;
  if (std::getenv("VELTA_ACTUALIZA_GOLDEN")) std::ofstream(ruta) << actual;
  std::ifstream in(ruta);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(EscenaMuestra, PatioFramesMatchTheirGoldens) {
  Muestra m;
  ASSERT_TRUE(m.fuente.RegistraFichero(0, "DATA\\MISIONES\\MUESTRA\\PATIO.FCDE", nullptr));
  ASSERT_EQ(m.escena.Init("DATA\\MISIONES\\MUESTRA\\PATIO.ESC", 0, nullptr, nullptr, &m.fuente, true), 0);
  ASSERT_EQ(m.escena.m_uNumVistas, 5u);
  EXPECT_TRUE(m.escena.GetCamara(4)->m_bEspecial);
  EXPECT_EQ(m.escena.m_uNumVolumenes, 3u);
  m.escena.m_uColorFondo = 0;
  m.Entidad({240, 260, 0}, 0xF800);  // behind the wall: its lower part hidden in view 0
  m.Entidad({300, 60, 0}, 0x001F);   // in front of everything
  const std::string v0 = Cuadro(m, 0, 96, 40, 1.0f);
  EXPECT_EQ(v0, Golden("patio_v0.txt", v0));
  const std::string v2 = Cuadro(m, 2, 0, -40, 0.5f);  // the 0.5 level, 1:1
  EXPECT_EQ(v2, Golden("patio_v2_medio.txt", v2));
}

// The developer views over view 0: the scenery volumes, the entities' order and the masks.
TEST(EscenaMuestra, PatioDeveloperViews) {
  Muestra m;
  ASSERT_TRUE(m.fuente.RegistraFichero(0, "DATA\\MISIONES\\MUESTRA\\PATIO.FCDE", nullptr));
  ASSERT_EQ(m.escena.Init("DATA\\MISIONES\\MUESTRA\\PATIO.ESC", 0, nullptr, nullptr, &m.fuente, true), 0);
  m.escena.m_uColorFondo = 0;
  m.Entidad({240, 260, 0}, 0xF800);
  m.Entidad({300, 60, 0}, 0x001F);
  const std::string v = Cuadro(m, 0, 96, 40, 1.0f, [](GERenderEscena& r, GEContextoGrafico& ctx) {
    r.DibujaVolumenesEscenario(&ctx);
    r.DibujaOrdenEntidades(&ctx);
    r.DibujaMascaras(&ctx);
  });
  EXPECT_EQ(v, Golden("patio_v0_depuracion.txt", v));
}

// The yard's .DES: the crater decal in view 0, the initially active "VALLA" and the switch of
// "PUENTE" (the crater becomes rubble and the wall's mask goes), then back.
TEST(EscenaMuestra, PatioDecalsAndTheBridgeDestruction) {
  Muestra m;
  ASSERT_TRUE(m.fuente.RegistraFichero(0, "DATA\\MISIONES\\MUESTRA\\PATIO.FCDE", nullptr));
  ASSERT_EQ(m.escena.Init("DATA\\MISIONES\\MUESTRA\\PATIO.ESC", 0, nullptr, "DATA\\MISIONES\\MUESTRA\\PATIO.DES",
                          &m.fuente, true),
            0);
  ASSERT_TRUE(m.escena.m_Pegotes.m_bCargado);
  ASSERT_EQ(m.escena.m_Pegotes.GetNumPegotes(), 2);
  GEDestrucciones& d = m.escena.m_Destrucciones;
  ASSERT_TRUE(d.EstaCargado());
  const int32_t valla = d.Busca("valla"), puente = d.Busca("PUENTE");
  EXPECT_TRUE(d.EstaActiva(valla));
  EXPECT_FALSE(m.escena.GetCamara(1)->GetGrupo(2)->GetMascara(0)->EsActiva());
  m.escena.m_uColorFondo = 0;
  m.Entidad({240, 260, 0}, 0xF800);  // behind the wall
  const std::string antes = Cuadro(m, 0, 96, 40, 1.0f);
  EXPECT_EQ(antes, Golden("patio_v0_pegotes.txt", antes));
  EXPECT_NE(antes.find('C'), std::string::npos);
  ASSERT_TRUE(d.Activa(puente));
  const std::string despues = Cuadro(m, 0, 96, 40, 1.0f);
  EXPECT_EQ(despues, Golden("patio_v0_puente.txt", despues));
  EXPECT_EQ(despues.find('C'), std::string::npos);
  EXPECT_NE(despues.find('E'), std::string::npos);
  d.Desactiva(puente);
  EXPECT_EQ(Cuadro(m, 0, 96, 40, 1.0f), antes);
}

// The pond's frames: the known colours by their letters, water (blue over red and green) by its
// shade 'a' (dark) to 'h', anything else '?'.
char LetraAgua(uint16_t p) {
  const char c = Letra(p);
  if (c != '?') return c;
  const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
  return b > r && b > g ? char('a' + (b >> 5)) : '?';
}

// Night frames: every colour by its brightness, '0' (black) to '9'.
char LetraNoche(uint16_t p) {
  const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
  return char('0' + (r * 3 + g * 6 + b) / 10 * 10 / 256);
}

// The night filter of the scenario's night mode: four curves over x = 0, 64, 128, 192, 255.
void FiltroNoche(GEFiltroColor& f) {
  static const struct {
    uint32_t canales;
    uint8_t y[5];
  } curvas[] = {{1, {0, 49, 90, 118, 146}}, {2, {0, 50, 99, 146, 193}}, {4, {0, 100, 178, 217, 225}},
                {7, {0, 24, 61, 114, 182}}};
  f.InitCurvas(4, GEFiltroColor::TIPO_CURVAS);
  for (int32_t i = 0; i < 4; ++i) {
    TCurvaFiltro& c = *f.GetCurva(i);
    c.uCanales = curvas[i].canales;
    c.nPuntos = 5;
    for (int k = 0; k < 5; ++k) c.aX[k] = uint8_t(k == 4 ? 255 : 64 * k), c.aY[k] = curvas[i].y[k];
  }
}

// The yard with its pond (PATIO.GMA) and decals, view 0 kept by one renderer across updates.
struct Estanque {
  Muestra m;
  GERenderEscena* r = nullptr;
  SuperficiePrueba sup{320, 240};
  GEContextoGrafico ctx;
  explicit Estanque(const GEFiltroColor* filtro) {
    ReiniciaAleatorioEfectos();
    EXPECT_TRUE(m.fuente.RegistraFichero(0, "DATA\\MISIONES\\MUESTRA\\PATIO.FCDE", filtro));
    EXPECT_EQ(m.escena.Init("DATA\\MISIONES\\MUESTRA\\PATIO.ESC", 0, "DATA\\MISIONES\\MUESTRA\\PATIO.GMA",
                            "DATA\\MISIONES\\MUESTRA\\PATIO.DES", &m.fuente, true),
              0);
    m.escena.m_uColorFondo = 0;
    if (filtro) m.escena.SetFiltro(filtro), m.escena.m_iLuz = 1;
    r = m.escena.CreaRender();
    r->SetVista(m.escena.GetCamara(0));
    r->m_iAncho = 320, r->m_iAlto = 240;
    r->m_fZoom = r->m_fInvZoom = 1.0f;
    r->m_fAnchoCamara = 320, r->m_fAltoCamara = 240;
    r->m_fOrigenX = 96, r->m_fOrigenY = 40;
    ctx.Init(&sup.s);
  }
  ~Estanque() { m.escena.DestruyeRender(r); }
  std::string Cuadro(char (*letra)(uint16_t)) {
    for (int frame = 0; frame < 2; ++frame) {
      EXPECT_TRUE(test_support::ProcesaYEspera(m.fuente));
      const void* vistas[8];
      int32_t n = 0;
      m.escena.PreparaRenders(vistas, n);
      r->Draw(&ctx, nullptr);
    }
    EXPECT_TRUE(r->FondoListo());
    std::string s;
    for (int y = 2; y < 240; y += 5) {
      for (int x = 2; x < 320; x += 5) s += letra(sup.at(x, y));
      s += '\n';
    }
    return s;
  }
};

size_t CuentaAgua(const std::string& s) {
  return size_t(std::count_if(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'h'; }));
}

// The pond in view 0: its hexagon of water inside the water layer, the same after a reload with
// the effects' generator reset, moving after an update.
TEST(EscenaMuestra, PatioPondFrames) {
  std::string primero, segundo;
  {
    Estanque e(nullptr);
    ASSERT_TRUE(e.m.escena.m_Agua.EstaCargado());
    ASSERT_EQ(e.m.escena.m_Agua.GetNumVistas(), 5u);
    primero = e.Cuadro(LetraAgua);
    EXPECT_EQ(primero, Golden("patio_v0_estanque.txt", primero));
    // The hexagon covers 3,200 pixels: about 128 samples one in 5 x 5.
    EXPECT_GT(CuentaAgua(primero), 110u);
    EXPECT_LT(CuentaAgua(primero), 150u);
    e.m.escena.Actualiza();
    segundo = e.Cuadro(LetraAgua);
    EXPECT_NE(segundo, primero);
    EXPECT_EQ(CuentaAgua(segundo), CuentaAgua(primero));
  }
  Estanque otra(nullptr);
  EXPECT_EQ(otra.Cuadro(LetraAgua), primero);
}

// The pond's mesh as veltatool gma rasterised it: on every row the water covers exactly the
// hexagon (120,236) (180,236) (200,256) (180,276) (120,276) (104,256), columns ceil(left x) to
// ceil(right x) - 1 on rows 236 to 275, with no gap where its six triangles meet.
TEST(EscenaMuestra, PatioPondCoversItsHexagon) {
  Muestra m;
  ReiniciaAleatorioEfectos();
  GMA gma;
  ASSERT_EQ(gma.Carga("DATA\\MISIONES\\MUESTRA\\PATIO.GMA"), 0);
  ASSERT_EQ(gma.CargaVista(0, nullptr), 0);
  ASSERT_EQ(gma.GetNumMallas(0), 1u);
  GEMallaAgua& malla = *gma.GetMallas(0);
  EXPECT_EQ(std::string(malla.m_szNombre, 8), "ESTANQUE");
  EXPECT_EQ(malla.m_uNumTriangulos, 6u);
  malla.SeleccionaPaleta(0);
  malla.Avanza();
  malla.AnimaRegion(0, 0, 512, 384);
  constexpr int32_t kDesde = 90, kAncho = 130;
  for (int32_t r = 230; r < 282; ++r) {
    std::vector<uint16_t> fila(kAncho, 0xDEAD);
    // Pixel by pixel: a run starting left of an entry would be painted from its start.
    for (int32_t x = 0; x < kAncho; ++x) {
      uint16_t* d = &fila[size_t(x)];
      int32_t n = 1;
      malla.PintaTramo(r, kDesde + x, n, d);
    }
    const double y = r;
    const double izq = y < 256 ? 120 - 16 * (y - 236) / 20 : 104 + 16 * (y - 256) / 20;
    const double der = y < 256 ? 180 + (y - 236) : 200 - (y - 256);
    for (int32_t x = 0; x < kAncho; ++x) {
      const int32_t c = kDesde + x;
      const bool dentro = r >= 236 && r < 276 && c >= std::ceil(izq) && c < std::ceil(der);
      ASSERT_EQ(fila[size_t(x)] != 0xDEAD, dentro) << "column " << c << " row " << r;
    }
  }
}

// Night: the cells through the filtered colour tables, the pond through its page's filtered
// palette row; darker everywhere than the same frame by day.
TEST(EscenaMuestra, PatioNightFrame) {
  GEFiltroColor noche;
  FiltroNoche(noche);
  std::string dia, oscuro;
  {
    Estanque e(nullptr);
    dia = e.Cuadro(LetraNoche);
  }
  Estanque e(&noche);
  oscuro = e.Cuadro(LetraNoche);
  EXPECT_EQ(oscuro, Golden("patio_v0_noche.txt", oscuro));
  ASSERT_EQ(dia.size(), oscuro.size());
  size_t mas_oscuros = 0;
  for (size_t i = 0; i < dia.size(); ++i) {
    EXPECT_LE(oscuro[i], dia[i]) << i;
    mas_oscuros += oscuro[i] < dia[i];
  }
  EXPECT_GT(mas_oscuros, dia.size() / 2);
}

}  // namespace

namespace {

// The sample units' figure, standing where the red box stood: a model visual rendered into its
// image and drawn through the wall's masks, so that the wall cuts its legs in view 0 ('M').
TEST(EscenaMuestra, TheSampleFigureBehindTheWallMatchesItsGolden) {
  GEDatosAnimacion3d datos;
  GEReproductorAnimacion rep;
  Muestra m;
  ASSERT_EQ(datos.Carga("DATA\\ANIMS\\ABI\\COMANDO.ABI"), 0);
  ASSERT_NE(rep.SetDatos(&datos), nullptr);
  ASSERT_EQ(rep.PlaySecuencia("Parado", 0.0f, true), 0);
  ASSERT_TRUE(m.fuente.RegistraFichero(0, "DATA\\MISIONES\\MUESTRA\\PATIO.FCDE", nullptr));
  ASSERT_EQ(m.escena.Init("DATA\\MISIONES\\MUESTRA\\PATIO.ESC", 0, nullptr, nullptr, &m.fuente, true), 0);
  m.escena.m_uColorFondo = 0;
  auto* figura = new GEVisualModelo3D;
  ASSERT_EQ(figura->Init(), 0);
  figura->SetReproductor(&rep);
  GEEntidadVisual* e = m.escena.CreaEntidad(&m.escena.m_lBichos);
  ASSERT_TRUE(e->SetVisual(figura, 0));
  e->m_Volumen.SetCilindro(8, 36);
  e->m_vPosVolumen = e->m_vPosVisual = TVector3{240, 260, 0};
  const std::string v0 = Cuadro(m, 0, 96, 40, 1.0f, nullptr, 'M');
  EXPECT_EQ(v0, Golden("patio_v0_figura.txt", v0));
  EXPECT_NE(v0.find('M'), std::string::npos) << "the figure shows above the wall";
}

}  // namespace

}  // namespace VELTA_UNICO
