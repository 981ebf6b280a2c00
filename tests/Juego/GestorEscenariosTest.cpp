// The scenario manager over the sample data: indices (mission list, then base list), lookups,
// entries without a usable type, cameras, streamed pictures registered from the sample's FCDE,
// and the 3D graphic data that come and go with the shown list and pinned units.
#include <gtest/gtest.h>

#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/FiltroColor.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/FuenteBloques.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/EfectoAtmosferico.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "WaitUntil.h"

namespace VELTA_UNICO {

namespace {

struct BichoFijado : IBicho {
  int32_t RecibeMensaje(int32_t, intptr_t) override { return 0; }
  void DebugInfo(DebugTraceList*) override {}
  IBicho* pVehiculo = nullptr;  // the vehicle whose cabin it sits in
};

IEscenario* g_apMostrar[4];
int32_t g_iNumMostrar = 0;
int32_t Mostrados(IEscenario** salida) {
  int32_t n = 0;
  for (int32_t i = 0; i < g_iNumMostrar; ++i)
    if (!g_apMostrar[i]->m_bListado) g_apMostrar[i]->m_bListado = 1, salida[n++] = g_apMostrar[i];
  return n;
}

struct Entorno {
  Entorno() {
    ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
    msb.Init();
    g_iNumMostrar = 0;
  }
  ~Entorno() {
    for (CFicheroMsb* d : docs) msb.Close(d);
  }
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
  test_support::ScopedValue<GestorEscenarios::FnMostrados> conMostrados{GestorEscenarios::s_pfnMostrados, Mostrados};
};

constexpr const char* kCarpeta = "DATA\\MISIONES\\MUESTRA\\";

TEST(GestorEscenarios, IndicesLookupsAndBadEntries) {
  Entorno e;
  const CMsb* mision = e.Lista(
      "( [ .NOMBRE Patio .TIPO 2D .FICHERO PATIO.ESC .CARGADINAMICA PATIO.FCDE .MUSICA CALMA .CAMARAS ( 0 90 )"
      "    .INCLINACION 30 .DESTINOBUCEO Casa .COLORVISTAALEMANCERCA ( 255 0 0 ) ]"
      "  [ .NOMBRE Raro .TIPO 4D ] )");
  const CMsb* base = e.Lista("( [ .NOMBRE Casa .TIPO 3D .FICHERO CASA.MBI .CAMARASINC ( ( 10 20 ) ) .CAMARAS ( 5 ) ] [ ] )");
  ASSERT_TRUE(mision && base);
  GestorEscenarios g;
  ASSERT_EQ(g.Init(mision, base, kCarpeta, 0), 0);
  ASSERT_EQ(g.GetNumEscenarios(), 4);
  EXPECT_EQ(g.GetIndice("casa"), 2);
  EXPECT_STREQ(g.GetNombre(3), "Desconocido");
  {
    test_support::LogCapture log;
    EXPECT_EQ(g.GetIndice("Nadie"), -1);
    EXPECT_TRUE(log.contains("Se Hace referencia a un nombre de escenario descomocido: Nadie"));
  }
  EXPECT_EQ(g.GetEscenario(4), nullptr);
  EXPECT_EQ(g.GetEscenario(-1), nullptr);
  CEscenario* patio = g.Escenario(0);
  ASSERT_NE(patio->m_pFondo, nullptr);
  EXPECT_STREQ(patio->m_szMusica, "CALMA");
  ASSERT_EQ(patio->m_aCamaras.size(), 2u);
  EXPECT_FLOAT_EQ(patio->m_aCamaras[1].fRotacion, 90.0f);
  EXPECT_FLOAT_EQ(patio->m_aCamaras[1].fInclinacion, 30.0f);
  EXPECT_EQ(g.GetDestinoBuceo(0), 2);
  uint32_t c = 0;
  EXPECT_TRUE(g.GetColorVista(0, 0, c));
  EXPECT_EQ(c, 0xF800u);
  EXPECT_FALSE(g.GetColorVista(0, 1, c));
  // A type other than 2D or 3D leaves the scenario without background, and no error result.
  EXPECT_EQ(g.GetFondo(1), nullptr);
  // CAMARASINC replaces CAMARAS.
  ASSERT_EQ(g.Escenario(2)->m_aCamaras.size(), 1u);
  EXPECT_FLOAT_EQ(g.Escenario(2)->m_aCamaras[0].fInclinacion, 20.0f);
  // The sample's streamed pictures: five views.
  const FuenteBloques* f = g.GetFuenteBloques();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->EsCargaDinamica());
  ASSERT_NE(f->GetCatalogo(0), nullptr);
  EXPECT_EQ(f->GetCatalogo(0)->uVistas, 5u);
}

// After the world's start a snowing or raining scenario gets its weather (rain wins over snow),
// active while the preferences want weather effects; the others get none.
TEST(GestorEscenarios, SnowingAndRainingScenariosGetTheirWeatherAfterTheWorldsStart) {
  for (const bool efectos : {true, false}) {
    Entorno e;
    e.prefs.m_bEfectosAtmosfericos = efectos;
    const CMsb* mision = e.Lista(
        "( [ .NOMBRE A .TIPO 2D .FICHERO PATIO.ESC .LLOVIENDO 1 ] [ .NOMBRE B .TIPO 2D .FICHERO PATIO.ESC .NEVANDO 1 ]"
        "  [ .NOMBRE C .TIPO 2D .FICHERO PATIO.ESC ] [ .NOMBRE D .TIPO 2D .FICHERO PATIO.ESC .NEVANDO 1 .LLOVIENDO 1 ] )");
    ASSERT_NE(mision, nullptr);
    GestorEscenarios g;
    ASSERT_EQ(g.Init(mision, nullptr, kCarpeta, 0), 0);
    EXPECT_EQ(g.Escenario(0)->m_pEfectoAtmosferico, nullptr) << "not before the world's start";
    g.PostInitEscenarios();
    const int32_t modos[] = {CEfectoAtmosferico::MODO_LLUVIA, CEfectoAtmosferico::MODO_NIEVE, -1,
                             CEfectoAtmosferico::MODO_LLUVIA};
    for (int32_t i = 0; i < 4; ++i) {
      const CEfectoAtmosferico* c = g.Escenario(i)->m_pEfectoAtmosferico.get();
      if (modos[i] < 0) {
        EXPECT_EQ(c, nullptr) << i;
        continue;
      }
      ASSERT_NE(c, nullptr) << i;
      EXPECT_EQ(c->m_iModo, modos[i]) << i;
      EXPECT_EQ(c->m_iEscenario, i);
      EXPECT_EQ(c->m_bActivo != 0, efectos) << i;
      ASSERT_NE(g.GetFondo(i), nullptr) << i;
      EXPECT_EQ(g.GetFondo(i)->m_pClima, c) << "the background holds its weather";
    }
    g.Run();
    EXPECT_EQ(g.Escenario(0)->m_pEfectoAtmosferico->m_nTicks, efectos ? 1 : 0) << "one tick per run while active";
  }
}

// A night mission: the pictures are registered with the scenario filter, which the night scenario's
// background (and its pond) receives with its visual mode; a scenario not marked NOCTURNO, or a
// mission without the mode, stays unfiltered. Water speeds and the background colour reach the
// background; a water speed without its mesh is logged.
TEST(GestorEscenarios, NightModeFiltersPicturesAndWater) {
  Entorno e;
  const std::string patio =
      "[ .NOMBRE PATIO .TIPO 2D .FICHERO PATIO.ESC .CARGADINAMICA PATIO.FCDE .AGUA PATIO.GMA .SUPERBITMAPS PATIO.DES"
      "  .NOCTURNO 1 .COLOR_FONDO ( 255 255 255 ) .SPEEDAGUA ( [ .MALLA ESTANQUE .VISTA 0 .SPEED ( 2 1 ) ] ) ]";
  const CMsb* lista = e.Lista("( " + patio + " [ .NOMBRE CASA .TIPO 3D .FICHERO CASA.MBI ] )");
  ASSERT_NE(lista, nullptr);
  for (int32_t modo : {1, 0}) {
    SCOPED_TRACE(modo);
    GestorEscenarios g;
    ASSERT_EQ(g.Init(lista, nullptr, kCarpeta, modo), 0);
    const CEscenario* p = g.Escenario(0);
    ASSERT_NE(p->m_pFondo, nullptr);
    EXPECT_EQ(p->m_iModoLuz, modo);
    EXPECT_EQ(p->m_pFondo->m_iLuz, modo);
    EXPECT_EQ(p->m_pFondo->m_pFiltro, modo ? &g_FiltroEscenario : nullptr);
    EXPECT_EQ(g_FiltroEscenario.EstaPreparado(), modo == 1);
    EXPECT_TRUE(p->m_pFondo->m_Agua.EstaCargado());
    EXPECT_TRUE(p->m_pFondo->m_Pegotes.m_bCargado);
    EXPECT_EQ(p->m_pFondo->m_uColorFondo, 0xFFFFu);
    ASSERT_EQ(p->m_aVelocidadesAgua.size(), 1u);
    EXPECT_EQ(p->m_aVelocidadesAgua[0].sMalla, "ESTANQUE");
    EXPECT_FLOAT_EQ(p->m_aVelocidadesAgua[0].fY, 1.0f);
    const CTablasColorYUV* t = g.GetFuenteBloques()->GetTablasColor(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetFiltrada() != nullptr, modo == 1);
    const CEscenario* casa = g.Escenario(1);
    EXPECT_EQ(casa->m_iModoLuz, 0);
    EXPECT_EQ(casa->m_pFondo->m_pFiltro, nullptr);
  }
  EXPECT_FALSE(g_FiltroEscenario.EstaPreparado());  // released with the manager
  test_support::LogCapture log;
  GestorEscenarios g;
  ASSERT_EQ(g.Init(e.Lista("( [ .NOMBRE P .TIPO 2D .FICHERO PATIO.ESC .SPEEDAGUA ( [ .VISTA 0 ] ) .MUSICA M ] )"), nullptr,
                   kCarpeta, 0),
            0);
  EXPECT_TRUE(log.contains("ERR: No he encontrado el nombre de la malla"));
  EXPECT_TRUE(g.Escenario(0)->m_aVelocidadesAgua.empty());
  EXPECT_STREQ(g.Escenario(0)->m_szMusica, "");  // the reading ended there
}

// Map destructions switched by name through the scenario, the list of those on kept once each.
TEST(GestorEscenarios, DecalsSwitchByName) {
  Entorno e;
  GestorEscenarios g;
  ASSERT_EQ(g.Init(e.Lista("( [ .NOMBRE PATIO .TIPO 2D .FICHERO PATIO.ESC .SUPERBITMAPS PATIO.DES ] )"), nullptr, kCarpeta, 0), 0);
  CEscenario* p = g.Escenario(0);
  const GEDestrucciones& d = p->m_pFondo->m_Destrucciones;
  const int32_t n = p->GetPegote("puente");
  ASSERT_EQ(n, 0);
  EXPECT_EQ(p->GetPegote("NINGUNO"), -1);
  p->ConmutaPegote(n, true);
  p->ConmutaPegote(n, true);
  EXPECT_TRUE(d.EstaActiva(n));
  EXPECT_EQ(p->m_aPegotesEncendidos, std::vector<int32_t>{n});
  p->ConmutaPegote(n, false);
  EXPECT_FALSE(d.EstaActiva(n));
  EXPECT_TRUE(p->m_aPegotesEncendidos.empty());
  p->ConmutaPegote(-1, true);
  EXPECT_TRUE(p->m_aPegotesEncendidos.empty());
}

TEST(GestorEscenarios, NoScenariosFails) {
  Entorno e;
  GestorEscenarios g;
  EXPECT_EQ(g.Init(e.Lista("( )"), nullptr, kCarpeta, 0), 1);
  EXPECT_EQ(g.Init(nullptr, nullptr, kCarpeta, 0), 1);
}

TEST(GestorEscenarios, StaticSourceRegistersNothing) {
  Entorno e;
  e.prefs.m_bCargaDinamica = false;
  GestorEscenarios g;
  ASSERT_EQ(g.Init(e.Lista("( [ .NOMBRE Patio .TIPO 2D .FICHERO PATIO.ESC .CARGADINAMICA PATIO.FCDE ] )"), nullptr,
                   kCarpeta, 0),
            0);
  ASSERT_NE(g.GetFuenteBloques(), nullptr);
  EXPECT_FALSE(g.GetFuenteBloques()->EsCargaDinamica());
  EXPECT_EQ(g.GetFuenteBloques()->GetCatalogo(0), nullptr);
}

TEST(GestorEscenarios, UnseenThreeDScenarioUnloadsAfterFiftyFramesUnlessPinned) {
  Entorno e;
  GestorEscenarios g;
  ASSERT_EQ(g.Init(e.Lista("( [ .NOMBRE Patio .TIPO 2D .FICHERO PATIO.ESC ] [ .NOMBRE Casa .TIPO 3D .FICHERO CASA.MBI ] )"),
                   nullptr, kCarpeta, 0),
            0);
  CEscenario* casa = g.Escenario(1);
  EXPECT_FALSE(casa->m_bFondoCargado);  // loaded when first shown
  auto frame = [&] {
    g.PreDibujado();
    g.PostDibujado();
  };
  g_apMostrar[0] = casa, g_iNumMostrar = 1;
  frame();
  ASSERT_TRUE(casa->m_bFondoCargado);
  g_iNumMostrar = 0;
  for (int i = 0; i < 49; ++i) frame();
  EXPECT_TRUE(casa->m_bFondoCargado);
  frame();
  EXPECT_FALSE(casa->m_bFondoCargado);
  // Shown again, then a pinned unit stands in it: kept however long it is unseen.
  g_iNumMostrar = 1;
  frame();
  ASSERT_TRUE(casa->m_bFondoCargado);
  g_iNumMostrar = 0;
  BichoFijado b;
  b.m_iEscenario = 1;
  g.FijaBicho(&b);
  {
    test_support::LogCapture log;
    g.FijaBicho(&b);
    EXPECT_TRUE(log.contains("mas de una vez"));
  }
  for (int i = 0; i < 80; ++i) frame();
  EXPECT_TRUE(casa->m_bFondoCargado);
  // The unit leaves for the 2D scenario: 50 frames later the data go.
  b.m_iEscenario = 0;
  {
    test_support::LogCapture log;
    for (int i = 0; i < 51; ++i) frame();
  }
  EXPECT_FALSE(casa->m_bFondoCargado);
}


// A pinned unit sitting in a vehicle's cabin keeps the vehicle's 3D scenario loaded too, until it
// gets out; a unit in no cabin pins only its own scenario.
TEST(GestorEscenarios, APinnedUnitInACabinKeepsTheVehiclesScenarioLoaded) {
  Entorno e;
  test_support::ScopedValue<IBicho* (*)(const IBicho*)> conHabitaculo{
      g_ServiciosMundo.fnHabitaculoDentro, [](const IBicho* b) { return static_cast<const BichoFijado*>(b)->pVehiculo; }};
  GestorEscenarios g;
  ASSERT_EQ(g.Init(e.Lista("( [ .NOMBRE Patio .TIPO 2D .FICHERO PATIO.ESC ] [ .NOMBRE Casa .TIPO 3D .FICHERO CASA.MBI ] )"),
                   nullptr, kCarpeta, 0),
            0);
  CEscenario* casa = g.Escenario(1);
  auto frame = [&] {
    g.PreDibujado();
    g.PostDibujado();
  };
  BichoFijado vehiculo, b;
  vehiculo.m_iEscenario = 1;
  b.m_iEscenario = 0;
  g.FijaBicho(&b);
  struct Paso {
    const char* szQue;
    IBicho* pVehiculo;
    int32_t iFrames;
    bool bCargada;
  };
  const Paso pasos[] = {
      {"in the yard, in no cabin", nullptr, 60, false},
      {"seated in a vehicle standing in the house", &vehiculo, 1, true},
      {"still seated", &vehiculo, 80, true},
      {"out of the cabin: 50 frames later still there", nullptr, 50, true},
      {"the next frame unloads it", nullptr, 1, false},
  };
  test_support::LogCapture log;
  for (const Paso& p : pasos) {
    b.pVehiculo = p.pVehiculo;
    for (int i = 0; i < p.iFrames; ++i) frame();
    EXPECT_EQ(casa->m_bFondoCargado, p.bCargada) << p.szQue;
  }
}
}  // namespace

namespace {

TEST(Escenario, NearestRiverPoint) {
  Entorno e;
  GestorEscenarios g;
  ASSERT_EQ(g.Init(e.Lista("( [ .NOMBRE Rio .TIPO 3D .FICHERO CASA.MBI .RIVER_LINES ( [ .POINTS ( ( 0 0 0 ) ( 10 0 0 ) ( 10 0 0 ) ( 10 10 0 ) ) ] )"
                           " .COLORBUBBLES ( 1 2 3 4 5 6 ) .ANGULOSOMBRA 90 .ELONGSOMBRA 0.25 ] [ .NOMBRE Seco ] )"),
                   nullptr, kCarpeta, 0),
            0);
  const CEscenario* rio = g.Escenario(0);
  struct Caso {
    TVector3 pos;
    float d, x, y;
  };
  const Caso casos[] = {
      {{5, 3, 0}, 3, 5, 0},         // across the first segment
      {{-3, -4, 0}, 5, 0, 0},       // before its start: the first point
      {{13, 5, 0}, 3, 10, 5},       // beside the last segment (the empty one in between is a point)
      {{10, 14, 0}, 4, 10, 10},     // past the end
  };
  for (const Caso& c : casos) {
    float x = -1, y = -1;
    EXPECT_FLOAT_EQ(rio->GetPuntoRio(c.pos, x, y), c.d);
    EXPECT_FLOAT_EQ(x, c.x);
    EXPECT_FLOAT_EQ(y, c.y);
  }
  float x = 0, y = 0;
  EXPECT_EQ(g.Escenario(1)->GetPuntoRio({1, 1, 1}, x, y), 3.4028235e38f);
  EXPECT_EQ(rio->m_auColorBubbles[5], 6);
  // The shadow as the world's light lookup reads it (through the viewers' scenario interface),
  // and the defaults of a scenario without the keys.
  const IEscenario& luzRio = *rio;
  const IEscenario& luzSeco = *g.Escenario(1);
  EXPECT_FLOAT_EQ(luzRio.m_fAnguloSombra, 90.0f);
  EXPECT_FLOAT_EQ(luzRio.m_fLongitudSombra, 0.25f);
  EXPECT_FLOAT_EQ(luzSeco.m_fAnguloSombra, 160.0f);
  EXPECT_FLOAT_EQ(luzSeco.m_fLongitudSombra, 0.5f);
  EXPECT_EQ(g.Escenario(1)->m_auColorBubbles[1], 128);
}

// A shown scene's static-drawing states: a set one is 1 while the frame draws and 2 after it; an
// ordinary entity stays 0 and a scene not shown keeps its states.
TEST(GestorEscenarios, ShownScenesAdvanceTheirStaticDrawingStates) {
  Entorno e;
  GestorEscenarios g;
  ASSERT_EQ(g.Init(e.Lista("( [ .NOMBRE Patio .TIPO 2D .FICHERO PATIO.ESC ] [ .NOMBRE Casa .TIPO 3D .FICHERO CASA.MBI ] )"),
                   nullptr, kCarpeta, 0),
            0);
  CEscenario* casa = g.Escenario(1);
  g_apMostrar[0] = casa, g_iNumMostrar = 1;
  g.PreDibujado();
  g.PostDibujado();
  ASSERT_NE(casa->m_pFondo, nullptr);
  GEFondo3D& f = *casa->m_pFondo;
  GEEntidadVisual* pEstatica = f.CreaEntidad(&f.m_lBichos);
  GEEntidadVisual* pNormal = f.CreaEntidad(&f.m_lPreferentes);
  ASSERT_TRUE(pEstatica && pNormal);
  pEstatica->m_iClase = 1;
  for (int i = 0; i < 2; ++i) {
    g.PreDibujado();
    EXPECT_EQ(pEstatica->m_iClase, 1);
    g.PostDibujado();
    EXPECT_EQ(pEstatica->m_iClase, 2);
    EXPECT_EQ(pNormal->m_iClase, 0);
  }
  g_iNumMostrar = 0;
  g.PreDibujado();
  g.PostDibujado();
  EXPECT_EQ(pEstatica->m_iClase, 2) << "not shown: untouched";
}

// Each drawn frame the shown scenes prepare their enabled renderers: one number per distinct camera
// view across all scenes of the frame (two renderers on one view share it), a disabled renderer
// left alone; a pre-drawn view's cell cache is pointed at its picture and, once the loading thread
// has served it, the background is ready. A viewer's pre-draw loads a 3D scenario's data.
TEST(GestorEscenarios, ShownScenesNumberTheirViewsAndPrepareTheirRenderers) {
  Entorno e;
  GestorEscenarios g;
  ASSERT_EQ(g.Init(e.Lista("( [ .NOMBRE Patio .TIPO 2D .FICHERO PATIO.ESC .CARGADINAMICA PATIO.FCDE ]"
                           "  [ .NOMBRE Casa .TIPO 3D .FICHERO CASA.MBI ] )"),
                   nullptr, kCarpeta, 0),
            0);
  CEscenario* patio = g.Escenario(0);
  CEscenario* casa = g.Escenario(1);
  ASSERT_TRUE(patio->m_pFondo && casa->m_pFondo);
  auto render = [](GEFondo3D& f) {
    GERenderEscena* r = f.CreaRender();
    r->m_iAncho = 640, r->m_iAlto = 480, r->m_fAnchoCamara = 640, r->m_fAltoCamara = 480;
    r->m_uFlags = 0;
    r->m_iVista = -1;
    return r;
  };
  GERenderEscena* r0 = render(*patio->m_pFondo);
  GERenderEscena* r1 = render(*patio->m_pFondo);
  GERenderEscena* r0bis = render(*patio->m_pFondo);
  GERenderEscena* apagado = render(*patio->m_pFondo);
  GERenderEscena* r3d = render(*casa->m_pFondo);
  r0->SetVista(patio->m_pFondo->GetCamara(0));
  r1->SetVista(patio->m_pFondo->GetCamara(1));
  r0bis->SetVista(patio->m_pFondo->GetCamara(0));
  apagado->SetVista(patio->m_pFondo->GetCamara(2));
  apagado->m_uFlags = GERenderEscena::FLAG_DESACTIVADO;
  r3d->SetVista3D(casa->m_pFondo->GetVista3D(0));
  EXPECT_FALSE(r0->FondoListo()) << "no picture before the first frame";
  g_apMostrar[0] = patio, g_apMostrar[1] = casa, g_iNumMostrar = 2;
  g.PreDibujado();
  g.PostDibujado();
  EXPECT_EQ(r0->m_iVista, 0);
  EXPECT_EQ(r1->m_iVista, 1);
  EXPECT_EQ(r0bis->m_iVista, 0) << "the same camera view, the same number";
  EXPECT_EQ(apagado->m_iVista, -1) << "a disabled renderer is not prepared";
  EXPECT_EQ(r3d->m_iVista, 2) << "numbered after the first scene's views";
  EXPECT_TRUE(test_wait::until([&] {
    g.PreDibujado();
    g.PostDibujado();
    return r0->FondoListo() && r1->FondoListo();
  })) << "the cells of both views are loaded";
  for (GERenderEscena* r : {r0, r1, r0bis, apagado}) patio->m_pFondo->DestruyeRender(r);
  casa->m_pFondo->DestruyeRender(r3d);
  g_iNumMostrar = 0;

  casa->DescargaGraficos();
  ASSERT_FALSE(casa->m_bFondoCargado);
  casa->PreDibuja();
  EXPECT_TRUE(casa->m_bFondoCargado) << "a viewer about to draw the house loads it";
  patio->PreDibuja();
  EXPECT_TRUE(patio->m_bFondoCargado) << "a pre-drawn scenario is loaded from its start";
}

}  // namespace

}  // namespace VELTA_UNICO
