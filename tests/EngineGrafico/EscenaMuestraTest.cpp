// The sample mission's pre-drawn scenario PATIO, as the data build made it, loaded with the least
// block source and drawn headless: frames of two views compared with golden text grids.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/FuenteBloquesMemoria.h"
#include "EngineGrafico/RenderEscena.h"
#include "EscenaPrueba.h"
#include "SuperficiePrueba.h"

using namespace prueba;

namespace {

uint16_t Rgb(int r, int g, int b) { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }

char Letra(uint16_t p) {
  static const std::map<uint16_t, char> letras = {
      {Rgb(40, 40, 48), ' '},   {Rgb(176, 152, 104), '.'}, {Rgb(120, 120, 112), ':'}, {Rgb(200, 200, 184), '='},
      {Rgb(128, 96, 72), '#'},  {Rgb(224, 208, 64), 'o'},  {Rgb(112, 88, 32), 'x'},   {0xF800, 'R'},
      {0x001F, 'B'},            {0, '_'},                  {0xF81F, 'C'},             {0x07FF, 'E'},
      {0xFFFF, 'W'},            {0x07E0, 'G'}};
  const auto it = letras.find(p);
  return it == letras.end() ? '?' : it->second;
}

struct Muestra {
  PoolListas pool;
  CGestorFicheros ficheros;
  CGestorFicheros* anterior = g_pGestorFicheros;
  FuenteBloquesMemoria fuente;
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

// `encima` draws over the finished frame (the developer views).
std::string Cuadro(Muestra& m, uint32_t vista, float ox, float oy, float zoom,
                   void (*encima)(GERenderEscena&, GEContextoGrafico&) = nullptr) {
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
    m.fuente.ProcesaPeticiones();
    const void* vistas[8];
    int32_t n = 0;
    m.escena.PreparaRenders(vistas, n);
    r->Draw(&ctx, nullptr);
  }
  EXPECT_TRUE(r->FondoListo());
  if (encima) encima(*r, ctx);
  std::string s;
  for (int y = 2; y < 240; y += 5) {
    for (int x = 2; x < 320; x += 5) s += Letra(sup.at(x, y));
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
  ASSERT_TRUE(m.fuente.RegistraFichero(0, "DATA\\MISIONES\\MUESTRA\\PATIO", nullptr));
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
  ASSERT_TRUE(m.fuente.RegistraFichero(0, "DATA\\MISIONES\\MUESTRA\\PATIO", nullptr));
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
  ASSERT_TRUE(m.fuente.RegistraFichero(0, "DATA\\MISIONES\\MUESTRA\\PATIO", nullptr));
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

}  // namespace
