// Sight display aids: the shown-sight selector's priorities, the witness marker's hand-over and
// its scene entity, and the enemy sight rays against pieces computed by hand.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/VisualFrames.h"
#include "EngineGrafico/VisualesMarca.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Mundo/Testigo.h"
#include "Juego/Mundo/TrazaLaser.h"
#include "Juego/Mundo/VolumenColision.h"
#include "MundoPrueba.h"
#include "PruebaSectores.h"
#include "Support/CapturaLog.h"
#include "Unidades/StreamMemoria.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

struct VistaFalsa : IVista {
  CLista<IBicho*> vistos;
  CLista<CDummy*> dummies;
  TVector3 vOjo{0, 0, 0};
  CSector* pSectorOjo = nullptr;
  void GetColorRayos(uint8_t& r, uint8_t& g, uint8_t& b) const override { r = 255, g = 128, b = 8; }
  int32_t GetNumBichosVistos() const override { return vistos.Num(); }
  IBicho* GetBichoVisto(int32_t i) const override { return En(vistos, i); }
  int32_t GetNumDummiesVistos() const override { return dummies.Num(); }
  CDummy* GetDummyVisto(int32_t i) const override { return En(dummies, i); }
  template <class T>
  static T En(const CLista<T>& l, int32_t i) {
    auto* n = l.Primero();
    while (n && i-- > 0) n = l.Siguiente(n);
    return n ? n->m_Elemento : T{};
  }
  void GetOjo(TVector3& v, CSector*& s) const override { v = vOjo, s = pSectorOjo; }
};

// A unit whose sight is active while bVista is set.
struct Soldado : prueba::BichoPrueba {
  VistaFalsa vista;
  bool bVista = true;
  explicit Soldado(TBando bando = ALEMAN) { m_eBandoInicial = bando; }
  IVista* GetVistaActiva() override { return bVista ? &vista : nullptr; }
};

// The fake scenario manager with a real 3D scene per scenario, the first with a renderer.
struct GestorConEscenas : GestorEscenariosFalso {
  std::vector<std::unique_ptr<GEFondo3D>> escenas;
  explicit GestorConEscenas(int32_t n, bool bVisto = true) {
    for (int32_t i = 0; i < n; ++i) {
      escenarios.push_back({});
      escenas.push_back(std::make_unique<GEFondo3D>());
      EXPECT_EQ(escenas.back()->Init3D(1), 0);
    }
    if (bVisto && n > 0) {
      EXPECT_TRUE(escenas[0]->CreaRender());
    }
  }
  GEFondo3D* GetFondo(int32_t i) override { return Valido(i) ? escenas[size_t(i)].get() : nullptr; }
};

// ---- The selector ----

TEST(SeleccionVista, FirmChoicesHoldUntilAPlainOneReplacesThem) {
  prueba::BichoPrueba a, b, c;
  CSeleccionVista s;
  ASSERT_EQ(s.Init(), 0);
  EXPECT_EQ(s.GetBicho(), nullptr);
  struct Paso {
    bool bFirme;
    prueba::BichoPrueba* p;
    prueba::BichoPrueba* esperado;
  } pasos[] = {
      {true, &a, &a},    // firm over nothing
      {true, &b, &a},    // a firm choice does not replace a firm one
      {false, &c, &c},   // a plain choice always replaces
      {true, &b, &b},    // and a firm one then replaces the plain one
  };
  for (const Paso& p : pasos) {
    if (p.bFirme)
      s.FijaSiPrioridad(p.p, 2);
    else
      s.Fija(p.p, 1);
    EXPECT_EQ(s.GetBicho(), p.esperado);
  }
  s.Apaga();
  EXPECT_EQ(s.GetBicho(), nullptr);
  s.Fija(&a, 1);  // a choice switches it on again
  EXPECT_EQ(s.GetBicho(), &a);
}

TEST(SeleccionVista, FallsBackOnTheListAndForgetsADeletedUnit) {
  prueba::BichoPrueba a;
  CSeleccionVista s;
  s.Init();
  s.AnadeBicho(&a);
  EXPECT_EQ(s.GetBicho(), &a);
  s.SetUsaLista(0);
  EXPECT_EQ(s.GetBicho(), nullptr);
  s.SetUsaLista(1);
  s.QuitaBicho(&a);
  EXPECT_EQ(s.GetBicho(), nullptr);
  {
    prueba::BichoPrueba efimero;
    s.Fija(&efimero, 1);
    EXPECT_EQ(s.GetBicho(), &efimero);
  }
  EXPECT_EQ(s.GetBicho(), nullptr);
}

// ---- The witness hand-over ----

TEST(Testigo, HandOverPeriodFollowsThePendingCount) {
  struct Caso {
    int32_t iPendientes;
    uint32_t uPeriodo;
  } casos[] = {{0, 100}, {1, 100}, {3, 33}, {4, 25}, {8, 25}};
  for (const Caso& c : casos) {
    CTestigo t;
    t.m_iPendientes = c.iPendientes;
    EXPECT_EQ(t.GetPeriodo(), c.uPeriodo) << c.iPendientes;
  }
}

TEST(Testigo, EightApplyingCandidatesAreHandedOverEvery25Ticks) {
  std::vector<std::unique_ptr<Soldado>> soldados;
  CTestigo t;
  t.Muestra();
  for (int i = 0; i < 8; ++i) {
    soldados.push_back(std::make_unique<Soldado>());
    t.AnadeCandidato(soldados.back().get());
  }
  EXPECT_EQ(t.m_iPendientes, 8);
  t.Run();  // no witness yet: the hand-over happens at once, to the newest candidate
  EXPECT_EQ(t.GetElegido(), soldados[7].get());
  EXPECT_EQ(t.m_iPendientes, 7);
  // Everybody keeps applying: with 7 or 8 pending the period is 25.
  for (int i = 0; i < 8; ++i) t.AnadeCandidato(soldados[size_t(i)].get());
  EXPECT_EQ(t.m_iPendientes, 8);
  for (int k = 1; k < 25; ++k) t.Run();
  EXPECT_EQ(t.GetElegido(), soldados[7].get());
  t.Run();
  EXPECT_EQ(t.GetElegido(), soldados[6].get());  // the last witness went to the back
}

TEST(Testigo, ThreePendingGiveAPeriodOf33) {
  Soldado a, b, c, d;
  CTestigo t;
  t.Muestra();
  t.AnadeCandidato(&d);
  t.Run();
  ASSERT_EQ(t.GetElegido(), &d);
  for (Soldado* s : {&a, &b, &c}) t.AnadeCandidato(s);
  for (int k = 1; k < 33; ++k) t.Run();
  EXPECT_EQ(t.GetElegido(), &d);
  t.Run();
  EXPECT_EQ(t.GetElegido(), &c);
}

TEST(Testigo, ACandidateThatStopsApplyingIsDroppedAfterItsSixthHandOver) {
  Soldado silencioso, otro;
  CTestigo t;
  t.Muestra();
  t.AnadeCandidato(&silencioso);
  t.Run();  // it becomes the witness, then never applies again
  ASSERT_EQ(t.GetElegido(), &silencioso);
  t.AnadeCandidato(&otro);
  auto tieneA = [&](IBicho* p) {
    for (auto* n = t.m_lCandidatos.Primero(); n; n = t.m_lCandidatos.Siguiente(n))
      if (n->m_Elemento->m_pBicho.Get() == p) return true;
    return false;
  };
  for (int iTraspaso = 1; iTraspaso <= 6; ++iTraspaso) {
    t.AnadeCandidato(&otro);
    for (uint32_t k = 0, n = t.GetPeriodo(); k < n; ++k) t.Run();
    EXPECT_EQ(tieneA(&silencioso), iTraspaso < 6) << iTraspaso;
  }
}

TEST(Testigo, UnitsWithoutSightNeverApplyAndDeletedOnesDropOut) {
  Soldado ciego;
  ciego.bVista = false;
  CTestigo t;
  t.Muestra();
  t.AnadeCandidato(&ciego);
  EXPECT_EQ(t.m_iPendientes, 0);
  EXPECT_EQ(t.m_lCandidatos.Primero(), nullptr);
  {
    Soldado efimero;
    t.AnadeCandidato(&efimero);
    t.Run();
    EXPECT_EQ(t.GetElegido(), &efimero);
  }
  EXPECT_EQ(t.GetElegido(), nullptr);
  t.Run();  // the record of the deleted unit is dropped at the next hand-over
  EXPECT_EQ(t.m_lCandidatos.Primero(), nullptr);
  // Hidden, it collects nobody's turn.
  Soldado s;
  t.Oculta();
  t.AnadeCandidato(&s);
  t.Run();
  EXPECT_EQ(t.GetElegido(), nullptr);
}

// ---- The marker in the world ----

TEST(TestigoMundo, TheMarkerIsAHiddenEntityThatFollowsItsScenario) {
  EntornoMundo entorno;
  auto mapas = prueba::CargaTexto("SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 100 0\n V 100 100\n V 0 100\nFIN\n");
  ASSERT_TRUE(mapas);
  MundoPublicado w;
  auto* pGestor = new GestorConEscenas(2);
  w.mundo.m_pGestorEscenarios = pGestor;
  w.mundo.m_pTestigo = new CTestigo();
  w.mundo.m_pSeleccionVista = new CSeleccionVista();
  w.mundo.m_pSeleccionVista->Init();
  ASSERT_EQ(w.mundo.m_pTestigo->Init(), 0);
  GEEntidadVisual* e = w.mundo.m_pTestigo->GetEntidad();
  ASSERT_TRUE(e);
  EXPECT_TRUE(pGestor->escenas[0]->m_lBichos.Busca(e));
  EXPECT_TRUE(e->EstaOculta());
  ASSERT_EQ(e->GetNumVisuales(), 1u);
  ASSERT_TRUE(e->GetVisual(0));
  EXPECT_EQ(e->GetVisual(0)->GetTipo(), GEVisualFrames::TIPO);  // "Testigo" of TESTIGO.GRL
  EXPECT_EQ(e->m_Volumen.GetTipo(), GEVolumen::TIPO_CILINDRO);

  TVector3 p;
  CSector* s = nullptr;
  EXPECT_EQ(w.mundo.GetTestigo(&p, &s), 0);
  CSector* pSector = mapas->GetMapa(0)->GetSector2D(50, 50);
  ASSERT_TRUE(pSector);
  Soldado firme;
  w.mundo.MuestraVistaPrioritariaDe(&firme);
  w.mundo.MuestraTestigo({30, 40, 0}, pSector);
  EXPECT_FALSE(e->EstaOculta());
  EXPECT_EQ(e->m_vPosVisual.x, 30.0f);
  EXPECT_EQ(w.mundo.m_pSeleccionVista->GetBicho(), nullptr);  // the marker switched the selector off
  EXPECT_EQ(w.mundo.GetTestigo(&p, &s), 1);
  EXPECT_EQ(p.y, 40.0f);
  EXPECT_EQ(s, pSector);

  // After a load the entity is made again, shown at the marker's place.
  ASSERT_EQ(w.mundo.m_pTestigo->RecreaVisual(), 0);
  GEEntidadVisual* e2 = w.mundo.m_pTestigo->GetEntidad();
  ASSERT_TRUE(e2);
  EXPECT_FALSE(e2->EstaOculta());
  EXPECT_EQ(e2->m_vPosVisual.y, 40.0f);
  EXPECT_EQ(pGestor->escenas[0]->m_lBichos.Num(), 1);

  w.mundo.OcultaTestigo();
  EXPECT_TRUE(e2->EstaOculta());
  EXPECT_EQ(w.mundo.GetTestigo(&p, &s), 0);
}

TEST(TestigoMundo, WithoutItsLibraryTheMarkerWorksWithoutPicture) {
  test_support::LogCapture log;
  MundoPublicado w;  // no file system: the library cannot be read
  auto* pGestor = new GestorConEscenas(1);
  w.mundo.m_pGestorEscenarios = pGestor;
  CTestigo t;
  ASSERT_EQ(t.Init(), 0);
  EXPECT_TRUE(log.contains("Imposible cargar DATA\\INTERFAZ\\TESTIGO.GRL\n"));
  ASSERT_TRUE(t.GetEntidad());
  EXPECT_EQ(t.GetEntidad()->GetVisual(0), nullptr);
  t.Libera();
  EXPECT_EQ(pGestor->escenas[0]->m_lBichos.Num(), 0);
}

// The saved body: initialised byte, place and active byte, sector, scenario; a load shows the
// picture again where the marker stood; broken bodies and cuts leave it released.
TEST(TestigoMundo, TheSavedMarkerComesBackWhereItStood) {
  EntornoMundo entorno;
  MundoPublicado w;
  auto* pGestor = new GestorConEscenas(2);
  w.mundo.m_pGestorEscenarios = pGestor;
  CTestigo t;
  ASSERT_EQ(t.Init(), 0);
  t.Muestra();
  t.m_fX = 30, t.m_fY = 40, t.m_fZ = 5;
  StreamMemoria s;
  ASSERT_EQ(t.GrabaCarga(true, &s), 0);
  ASSERT_EQ(s.datos.size(), 1u + 13 + 8 + 4);
  EXPECT_EQ(s.datos[0], 1);
  EXPECT_EQ(LeeU32(s.datos, 5), 0x42200000u) << "y = 40";
  EXPECT_EQ(s.datos[13], 1) << "active";
  EXPECT_EQ(LeeU32(s.datos, 14), 0xFFFFFFFFu) << "no sector";
  CTestigo leido;
  ASSERT_EQ(leido.GrabaCarga(false, &s), 0);
  EXPECT_EQ(leido.m_bInicializado, 1);
  ASSERT_TRUE(leido.GetEntidad());
  EXPECT_FALSE(leido.GetEntidad()->EstaOculta());
  EXPECT_EQ(leido.GetEntidad()->m_vPosVisual.y, 40.0f);
  StreamMemoria otra;
  ASSERT_EQ(leido.GrabaCarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos);
  // Broken flags and cuts.
  test_support::LogCapture log;
  for (size_t i : {size_t(0), size_t(13)}) {
    StreamMemoria m;
    m.datos = s.datos;
    m.datos[i] = 2;
    CTestigo x;
    EXPECT_NE(x.GrabaCarga(false, &m), 0) << i;
    EXPECT_EQ(x.m_bInicializado, 0);
    EXPECT_EQ(x.GetEntidad(), nullptr);
  }
  EXPECT_TRUE(log.contains("testigo: inicializado"));
  for (size_t n = 1; n < s.datos.size(); ++n) {
    StreamMemoria m;
    m.datos.assign(s.datos.begin(), s.datos.begin() + std::ptrdiff_t(n));
    CTestigo x;
    EXPECT_NE(x.GrabaCarga(false, &m), 0) << n;
    EXPECT_EQ(x.m_bInicializado, 0);
  }
  t.Libera();
  leido.Libera();
}

// ---- Sight rays ----

// Three sectors along x: A (0..100, floor 0), M (100..200, floor 10), B (200..300, floor 0).
std::unique_ptr<CMapasSectores> MapaRayos() {
  return prueba::CargaTexto(
      "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 100 0\n V 100 100\n V 0 100\nFIN\n"
      "SECTOR\n FLAGS TRANSITABLE\n ALTURA 10\n V 100 0\n V 200 0\n V 200 100\n V 100 100\nFIN\n"
      "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 200 0\n V 300 0\n V 300 100\n V 200 100\nFIN\n");
}

struct MundoRayos {
  std::unique_ptr<CMapasSectores> mapas = MapaRayos();
  MundoPublicado w;
  GestorConEscenas* pGestor;
  Soldado* pAleman;
  Soldado* pAliado;
  Cilindro volumen;

  explicit MundoRayos(bool bVisto = true) {
    pGestor = new GestorConEscenas(1, bVisto);
    w.mundo.m_pGestorEscenarios = pGestor;
    w.mundo.m_pTrazaLaser = new CTrazaLaser();
    pAleman = new Soldado(ALEMAN);
    pAliado = new Soldado(ALIADO);
    volumen.m_fAltura = 20.0f;
    pAliado->m_pVolColision = nullptr;
    pAliado->m_Pos = {{250, 50, 0}, Sector(250)};
    pAleman->vista.vOjo = {50, 50, 30};
    pAleman->vista.pSectorOjo = Sector(50);
    pAleman->vista.vistos.Anade(pAliado);
    w.mundo.m_lBichos.m_Lista.Anade(pAleman);
    w.mundo.m_lBichos.m_Lista.Anade(pAliado);
  }
  ~MundoRayos() { pAliado->m_pVolColision = nullptr; }
  CSector* Sector(float x) { return mapas->GetMapa(0)->GetSector2D(x, 50); }
  CLista<GEEntidadVisual*>& Entidades() { return pGestor->escenas[0]->m_lBichos; }
};

TEST(RayosVista, OnePiecePerSectorSplitWhereTheBaseRayMeetsTheFloor) {
  MundoRayos m;
  m.pAliado->m_pVolColision = &m.volumen;  // target raised by 20: upper (250,50,20), lower (250,50,11)
  m.w.mundo.DibujaRayosVista();
  // A: 0..0.25; M: 0.25..f and f..0.75, where the base ray (z = 30 - 30 t) meets M's floor 10 at
  // f = 2/3; B: 0.75..1.
  ASSERT_EQ(m.pAleman->vista.GetNumRayos(), 4u);
  ASSERT_EQ(m.Entidades().Num(), 4);
  struct Pieza {
    float ta, tb;
  } piezas[] = {{0, 0.25f}, {0.25f, 2.0f / 3}, {2.0f / 3, 0.75f}, {0.75f, 1}};
  auto* n = m.Entidades().Primero();
  for (const Pieza& p : piezas) {
    ASSERT_TRUE(n);
    const GEEntidadVisual* e = n->m_Elemento;
    const float xa = 50 + 200 * p.ta, xb = 50 + 200 * p.tb;
    const float zAbajoA = 30 - 19 * p.ta, zAbajoB = 30 - 19 * p.tb, zArribaA = 30 - 10 * p.ta;
    EXPECT_NEAR(e->m_vPosVolumen.x, (xa + xb) / 2, 1e-3);
    EXPECT_NEAR(e->m_vPosVolumen.y, 50, 1e-4);
    EXPECT_NEAR(e->m_vPosVolumen.z, zAbajoB, 1e-3);
    EXPECT_NEAR(-e->m_Volumen.m_afPlano[3], zArribaA - zAbajoA, 1e-3);  // a prism keeps its height as its top plane
    ASSERT_EQ(e->m_Volumen.GetTipo(), GEVolumen::TIPO_PRISMA);
    ASSERT_EQ(e->m_Volumen.m_uNumPuntos, 4u);
    EXPECT_NEAR(e->m_Volumen.m_pPuntos[0].x, (xa - xb) / 2, 1e-3);
    EXPECT_NEAR(e->m_Volumen.m_pPuntos[0].y, 2, 1e-4);
    EXPECT_NEAR(e->m_Volumen.m_pPuntos[2].y, -2, 1e-4);
    ASSERT_TRUE(e->GetVisual(0));
    EXPECT_EQ(e->GetVisual(0)->GetTipo(), GEVisualPoligono::TIPO);
    n = m.Entidades().Siguiente(n);
  }
}

TEST(RayosVista, LowerPointsAreLiftedToTheFloor) {
  MundoRayos m;
  // No volume: upper and lower rays end at 0 and -9 over the target; in M (floor 10) the lower
  // points at 0.25 (z 30 - 39 * 0.25 = 20.25) stay, at 0.75 (0.75) are lifted to 10.
  m.w.mundo.DibujaRayosVista();
  ASSERT_GE(m.Entidades().Num(), 2);
  const GEEntidadVisual* e = m.Entidades().Primero()->m_Elemento;  // A: 0..0.25, floor 0: no lift
  EXPECT_NEAR(e->m_vPosVolumen.z, 30 - 39 * 0.25f, 1e-3);
  bool bLevantada = false;
  for (auto* n = m.Entidades().Primero(); n; n = m.Entidades().Siguiente(n))
    if (std::abs(n->m_Elemento->m_vPosVolumen.x - 175) < 30 && std::abs(n->m_Elemento->m_vPosVolumen.z - 10) < 1e-3)
      bLevantada = true;
  EXPECT_TRUE(bLevantada);
}

TEST(RayosVista, OnlyShownScenesLivingEnemiesAndPlayerTargetsGetRays) {
  {
    MundoRayos m(false);  // no viewer shows the scene
    m.w.mundo.DibujaRayosVista();
    EXPECT_EQ(m.Entidades().Num(), 0);
  }
  {
    MundoRayos m;
    m.pAleman->m_uFlagsBicho |= FL_BICHO_MUERTO;
    m.w.mundo.DibujaRayosVista();
    EXPECT_EQ(m.Entidades().Num(), 0);
  }
  {
    MundoRayos m;
    m.pAliado->m_eBandoInicial = ALEMAN;  // it sees a comrade
    m.w.mundo.DibujaRayosVista();
    EXPECT_EQ(m.Entidades().Num(), 0);
  }
  {
    MundoRayos m;
    m.pAleman->m_eBandoInicial = ALIADO;  // only enemies' sights are drawn
    m.w.mundo.DibujaRayosVista();
    EXPECT_EQ(m.Entidades().Num(), 0);
  }
}

TEST(RayosVista, RaysAreRedrawnEachTickAndGoWhenNothingIsSeen) {
  MundoRayos m;
  m.w.mundo.DibujaRayosVista();
  const int32_t n = m.Entidades().Num();
  ASSERT_GT(n, 0);
  m.w.mundo.DibujaRayosVista();
  EXPECT_EQ(m.Entidades().Num(), n);
  m.pAleman->vista.vistos.Vacia();
  m.w.mundo.DibujaRayosVista();
  EXPECT_EQ(m.Entidades().Num(), 0);
  // A seen dummy without volume: its target is raised by 20.
  CDummy d;
  d.m_Pos = {{250, 50, 0}, m.Sector(250)};
  m.pAleman->vista.dummies.Anade(&d);
  m.w.mundo.DibujaRayosVista();
  EXPECT_EQ(m.Entidades().Num(), 4);
  m.pAleman->vista.dummies.Vacia();
}

}  // namespace

}  // namespace VELTA_UNICO
