// Effect groups: the entity in the scenario's scene (and none without scenario or scene), the
// class each kind makes with its scenario's bubble colours (the wake's kind with an emitter), the own frame counter, one-shot
// splashes re-armed every cycle of a bound animator, a flame switched off past its end and on
// again in the next cycle, slots freed once done, stopped slots, and a scene reset under a group.
// The animator's groups: the blowtorch's flame and sparks between its time marks, the six splashes,
// surface bubbles only over water. The harpoon's trail on a group: eight bubble emitters along the shot, moving 25 units a tick,
// its volume, its end, and its saved record.
#include <gtest/gtest.h>

#include <cstring>

#include "EngineGrafico/EfectosParticulas.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RecursosFX.h"
#include "EngineGrafico/Volumen.h"
#include "Juego/Animacion/AnimadoresSimples.h"
#include "Juego/Animacion/ChuminadasAnimacion.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Juego/Animacion/GrupoEfectos.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/FalsosMundo.h"
#include "Juego/MundoPrueba.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/StreamMemoria.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// Scenario 0 has a scene and a full scenario record; scenario 1 a record without scene.
struct Grupos : ::testing::Test {
  struct Escenarios : mundo_prueba::GestorEscenariosFalso {
    GEFondo3D* GetFondo(int32_t i) override { return i == 0 ? &fondo : nullptr; }
    IEscenario* GetEscenario(int32_t i) override { return i == 0 ? &registro : i == 1 ? &otro : nullptr; }
    int32_t GetNumEscenarios() const override { return 2; }
    GEFondo3D fondo;
    CEscenario registro;
    IEscenario otro;
  };
  Escenarios escenarios;
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> conMundo{g_pMundo, &mundo};
  Grupos() { mundo.m_pGestorEscenarios = &escenarios; }
  ~Grupos() override { mundo.m_pGestorEscenarios = nullptr; }

  GEEfecto* Efecto(const CGrupoEfectos& g, int32_t i) const { return g.GetSlot(i)->pEfecto.get(); }
  // What visual slot i shows.
  static GEEfecto* Mostrado(const CGrupoEfectos& g, int32_t i) {
    auto* v = dynamic_cast<GEVisualEfecto*>(g.GetEntidad()->GetVisual(uint32_t(i)));
    return v ? v->GetEfecto() : nullptr;
  }
  static bool Activo(const GEEfecto* e) { return e && (e->GetFlags() & GEEfecto::ACTIVO); }
};

TEST_F(Grupos, EntidadEnLaEscenaYNadaSinEscenarioOEscena) {
  {
    CGrupoEfectos g;
    ASSERT_EQ(g.Init(0, {1, 2, 3}, 0x40000000u, 3, 12.0f, 10.0f), 0);
    GEEntidadVisual* e = g.GetEntidad();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(escenarios.fondo.m_lBichos.Busca(e));
    EXPECT_FALSE(e->EstaOculta());
    EXPECT_EQ(e->GetNumVisuales(), 3u);
    EXPECT_EQ(e->m_vPosVisual.y, 2.0f);
    EXPECT_EQ(e->m_iAngulo, 0x40000000u);
    EXPECT_EQ(g.GetVolumen()->m_fRadio, 12.0f);
    EXPECT_TRUE(g.HaTerminado());
    // The group moves its entity at the next update.
    g.m_vPosicion = {7, 8, 9};
    g.m_aAngulo = 5;
    g.Actualiza();
    EXPECT_EQ(e->m_vPosVolumen.x, 7.0f);
    EXPECT_EQ(e->m_iAngulo, 5u);
    g.Libera();
    EXPECT_FALSE(g.EstaInicializado());
    EXPECT_EQ(escenarios.fondo.m_lBichos.Num(), 0);
  }
  // No cylinder without a radius.
  CGrupoEfectos sinVolumen;
  ASSERT_EQ(sinVolumen.Init(0, {0, 0, 0}, 0, 8, 0.0f, 0.0f), 0);
  EXPECT_EQ(sinVolumen.GetVolumen()->m_fRadio, 0.0f);
  sinVolumen.Libera();
  for (int32_t iEscenario : {1, 7}) {
    CGrupoEfectos g;
    EXPECT_EQ(g.Init(iEscenario, {0, 0, 0}, 0, 2, 10, 5), 1);
    EXPECT_EQ(g.GetEntidad(), nullptr);
    g.SetEfecto(0, 9, {0, 0, 0}, {0, 0, 0}, 0, -1);  // nothing to set
    EXPECT_EQ(g.GetSlot(0), nullptr);
    EXPECT_EQ(g.Actualiza(), 1);
    EXPECT_TRUE(g.HaTerminado());
  }
}

TEST_F(Grupos, CadaTipoSuClaseYLasBurbujasConLosColoresDelEscenario) {
  const uint8_t colores[6] = {10, 20, 30, 40, 50, 60};
  std::copy_n(colores, 6, escenarios.registro.m_auColorBubbles);
  CGrupoEfectos g;
  ASSERT_EQ(g.Init(0, {0, 0, 0}, 0, 11, 10, 5), 0);
  for (int32_t k = 0; k < 11; ++k) g.SetEfecto(k, k, {float(k), 0, 0}, {0, 0, 1}, 0, -1);
  g.Actualiza();
  struct Caso {
    int32_t iTipo;
    bool (*bEs)(const GEEfecto*);
  } casos[] = {
      {0, [](const GEEfecto* e) { return dynamic_cast<const GEEfectoSalpicadura*>(e) != nullptr; }},
      {3, [](const GEEfecto* e) { return dynamic_cast<const GEEfectoSalpicadura*>(e) != nullptr; }},
      {4, [](const GEEfecto* e) { return dynamic_cast<const GEEfectoChispazo*>(e) != nullptr; }},
      {5, [](const GEEfecto* e) { return dynamic_cast<const GEEfectoChispazo*>(e) != nullptr; }},
      {6, [](const GEEfecto* e) { return dynamic_cast<const GEEfectoLlama*>(e) != nullptr; }},
      {7, [](const GEEfecto* e) { return dynamic_cast<const GEEfectoNube*>(e) != nullptr; }},
      {9, [](const GEEfecto* e) { return dynamic_cast<const GEEfectoNube*>(e) != nullptr; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.iTipo);
    GEEfecto* e = Efecto(g, c.iTipo);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(c.bEs(e));
    EXPECT_EQ(Mostrado(g, c.iTipo), e);  // visual slot i shows slot i's effect
  }
  // Kind 3, the boat's wake, emits: the rising splash's emitter (preset 2) with its own amount.
  ASSERT_EQ(Efecto(g, 3)->GetNumEmisores(), 1u);
  const GEDefEmisor* estela = Efecto(g, 3)->GetEmisor(0)->m_pDef;
  EXPECT_EQ(estela->uNum, 50u);
  EXPECT_EQ(estela->uNacimientos, 2u);
  EXPECT_EQ(estela->uRadio, 5u);
  // A kind past the table makes nothing.
  EXPECT_EQ(Efecto(g, 10), nullptr);
  EXPECT_EQ(g.GetEntidad()->GetVisual(10), nullptr);
  // Bubbles: start colour, then end colour; they follow the slot's position.
  const GEDefEmisor* d = Efecto(g, 8)->GetEmisor(0)->m_pDef;
  EXPECT_EQ(d->Particula.aColorNace[2], 30);
  EXPECT_EQ(d->Particula.aColorMuere[0], 40);
  g.SetPosicionEfecto(8, {4, 5, 6});
  g.Actualiza();
  EXPECT_EQ(d->vPosicion.y, 5.0f);
}

TEST_F(Grupos, SinAnimadorCuentaSusPropiosFrames) {
  CGrupoEfectos g;
  ASSERT_EQ(g.Init(0, {0, 0, 0}, 0, 1, 10, 5), 0);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(g.GetFrame(), i);
    EXPECT_EQ(g.Actualiza(), i + 1);
  }
}

// An animator on "Parado" (20 frames, looping) whose frame the test sets.
struct ConAnimador : Grupos {
  test_ani::EntornoAni ani;
  AnimadorSimple a;
  ConAnimador() {
    ani.Escribe("UNO.ANI", "", "[ .SEC QUIETO .USAR Parado .CICLICA 1 ]");
    EXPECT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  }
  // Updates at each frame of the list; what slot 0 holds after each.
  std::vector<GEEfecto*> Recorre(CGrupoEfectos& g, std::initializer_list<int> frames) {
    std::vector<GEEfecto*> v;
    for (int f : frames) {
      a.SetFrame(float(f));
      EXPECT_EQ(g.Actualiza(), 1);
      EXPECT_EQ(g.GetFrame(), f);
      v.push_back(Efecto(g, 0));
    }
    return v;
  }
};

TEST_F(ConAnimador, SalpicaduraRearmadaEnCadaCiclo) {
  for (int32_t iTipo : {0, 1}) {
    SCOPED_TRACE(iTipo);
    CGrupoEfectos g;
    ASSERT_EQ(g.Init(0, {0, 0, 0}, 0, 1, 50, 10), 0);
    g.m_pAnimador = &a;
    g.SetEfecto(0, iTipo, {0, 0, 0}, {0, 0, 1.5f}, 10, -1);
    const std::vector<GEEfecto*> v = Recorre(g, {0, 5, 9, 10, 11, 15, 19, 0, 5, 6, 7, 10, 12});
    for (int i : {0, 1, 2}) EXPECT_EQ(v[size_t(i)], nullptr);
    ASSERT_NE(v[3], nullptr);  // made at its start frame
    for (int i : {4, 5, 6, 7, 8}) EXPECT_EQ(v[size_t(i)], v[3]);  // kept through the wrap
    EXPECT_EQ(v[9], nullptr);  // removed four frames before the start
    EXPECT_EQ(v[10], nullptr);
    EXPECT_NE(v[11], nullptr);  // made anew
    EXPECT_EQ(v[12], v[11]);
    EXPECT_EQ(Mostrado(g, 0), v[12]);
  }
}

TEST_F(ConAnimador, LlamaApagadaTrasSuFinYEncendidaEnElCicloSiguiente) {
  CGrupoEfectos g;
  ASSERT_EQ(g.Init(0, {0, 0, 0}, 0, 1, 12, 10), 0);
  g.m_pAnimador = &a;
  g.SetEfecto(0, 6, {0, 0, 0}, {4, 0, 0}, 3, 9);
  Recorre(g, {0, 2});
  EXPECT_EQ(Efecto(g, 0), nullptr);
  Recorre(g, {3});
  GEEfecto* pLlama = Efecto(g, 0);
  ASSERT_NE(pLlama, nullptr);
  EXPECT_TRUE(Activo(pLlama));
  EXPECT_EQ(pLlama->GetEmisor(0)->m_pDef->vVelocidad.x, 4.0f);  // aimed with the slot's direction
  Recorre(g, {6, 9});
  EXPECT_TRUE(Activo(pLlama));
  Recorre(g, {10, 15, 19, 0, 2});
  EXPECT_EQ(Efecto(g, 0), pLlama);
  EXPECT_FALSE(Activo(pLlama));
  Recorre(g, {3});
  EXPECT_EQ(Efecto(g, 0), pLlama);  // the same flame
  EXPECT_TRUE(Activo(pLlama));
}

TEST_F(Grupos, QuitarAlTerminarLiberaElSlotYElGrupoTermina) {
  CGrupoEfectos g;
  ASSERT_EQ(g.Init(0, {0, 0, 0}, 0, 2, 10, 5), 0);
  g.SetEfecto(0, 9, {0, 0, 0}, {0, 0, 0}, 0, 2);
  g.SetQuitarAlTerminar(0, true);
  g.SetEfecto(1, 4, {0, 0, 0}, {0, 0, 1}, 0, -1);  // sparks without end: never done
  g.Actualiza();
  EXPECT_FALSE(g.HaTerminado());
  int32_t n = 0;
  while (g.GetSlot(0)->bActivo && n < 500) g.Actualiza(), ++n;
  EXPECT_FALSE(g.GetSlot(0)->bActivo);  // freed once its bubbles died out
  EXPECT_GT(n, 3);
  EXPECT_EQ(g.GetEntidad()->GetVisual(0), nullptr);
  EXPECT_FALSE(g.HaTerminado());
  // Stopped: the sparks are switched off, not made again, and end; then the group has finished.
  g.Para(1);
  EXPECT_FALSE(Activo(Efecto(g, 1)));
  for (n = 0; !g.HaTerminado() && n < 500; ++n) g.Actualiza();
  EXPECT_TRUE(g.HaTerminado());
  g.Reanuda(1);
  EXPECT_TRUE(Activo(Efecto(g, 1)));
}

TEST_F(Grupos, SlotsFueraDeRangoYEscenaReiniciadaBajoElGrupo) {
  auto g = std::make_unique<CGrupoEfectos>();
  ASSERT_EQ(g->Init(0, {0, 0, 0}, 0, 2, 10, 5), 0);
  for (int32_t i : {-1, 2}) {
    g->SetEfecto(i, 9, {0, 0, 0}, {0, 0, 0}, 0, -1);
    g->SetQuitarAlTerminar(i, true);
    g->Para(i);
    g->SetPosicionEfecto(i, {1, 1, 1});
  }
  g->SetEfecto(0, 9, {0, 0, 0}, {0, 0, 0}, 0, -1);
  g->Actualiza();
  ASSERT_NE(Efecto(*g, 0), nullptr);
  // The scene drops its entities (a mission that ends): the group lets go of its own.
  escenarios.fondo.DestruyeEntidades(escenarios.fondo.m_lBichos);
  g.reset();
}

float LeeF32(const std::vector<uint8_t>& d, size_t i) {
  const uint32_t u = LeeU32(d, i);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// A diver at (100, 50, 10) facing +x on a sector of scenario 0, without animator.
struct Arpon : Grupos {
  CMapasSectores mapas;
  CSector sector;
  CBicho tirador;
  Arpon() {
    EXPECT_EQ(mapas.Init(1, nullptr), 0);
    mapas.GetMapa(0)->m_pConjunto = &mapas;
    sector.m_pMapa = mapas.GetMapa(0);
    tirador.m_Pos = {{100, 50, 10}, &sector};
  }
  ~Arpon() override { sector.m_pMapa = nullptr; }
};

TEST_F(Arpon, OchoEmisoresQueAvanzanPorElDisparo) {
  ChuminadaArpon a;
  ASSERT_EQ(a.Init(&tirador, {200, 50, 10}), 0);  // 100 units: 4 frames
  const CGrupoEfectos& g = *a.m_pGrupo;
  EXPECT_EQ(g.GetEscenario(), 0);
  EXPECT_EQ(g.GetEntidad()->m_vPosVisual.x, 100.0f);
  const GEVolumen& v = g.GetEntidad()->m_Volumen;
  ASSERT_EQ(v.m_uNumPuntos, 4u);
  EXPECT_EQ(v.m_pPuntos[2].x, 100.0f);
  EXPECT_EQ(v.m_pPuntos[2].y, 3.0f);
  EXPECT_EQ(a.m_vDireccion.x, 25.0f);
  EXPECT_EQ(a.m_vPaso.x, 3.125f);
  for (int32_t i = 0; i < ChuminadaArpon::NUM_EMISORES; ++i) {
    SCOPED_TRACE(i);
    const CGrupoEfectos::TSlot* s = g.GetSlot(i);
    EXPECT_EQ(s->iTipo, 9);
    EXPECT_EQ(s->iFin, 3);
    EXPECT_TRUE(s->bQuitarAlTerminar);
    EXPECT_EQ(s->vPosicion.x, 100.0f + 3.125f * float(i));
  }
  // Each tick the emitters move one direction (25 units) on.
  a.Run();
  EXPECT_EQ(g.GetSlot(0)->vPosicion.x, 125.0f);
  EXPECT_EQ(g.GetSlot(7)->vPosicion.x, 125.0f + 3.125f * 7);
  EXPECT_NE(Efecto(g, 0), nullptr);
  EXPECT_FALSE(a.EstaTerminada());
  int32_t n = 0;
  while (!a.EstaTerminada() && n < 500) a.Run(), ++n;
  EXPECT_TRUE(a.EstaTerminada());  // the bubbles died out after the last frame
  for (int32_t i = 0; i < ChuminadaArpon::NUM_EMISORES; ++i) EXPECT_FALSE(g.GetSlot(i)->bActivo);
}

TEST_F(Arpon, DisparoCortoTerminaYSinEscenaFalla) {
  ChuminadaArpon corto;
  ASSERT_EQ(corto.Init(&tirador, {110, 50, 10}), 0);
  EXPECT_EQ(corto.m_pGrupo->GetSlot(0)->iFin, 0);  // not -1: the trail still ends
  ChuminadaArpon mismo;
  ASSERT_EQ(mismo.Init(&tirador, {100, 50, 10}), 0);
  EXPECT_EQ(mismo.m_vPaso.x, 0.0f);
  for (int i = 0; i < 500 && !(corto.EstaTerminada() && mismo.EstaTerminada()); ++i) corto.Run(), mismo.Run();
  EXPECT_TRUE(corto.EstaTerminada());
  EXPECT_TRUE(mismo.EstaTerminada());
  CSector fuera;  // a sector of no scenario
  tirador.m_Pos.pSector = &fuera;
  ChuminadaArpon sinEscena;
  EXPECT_EQ(sinEscena.Init(&tirador, {200, 50, 10}), 1);
  EXPECT_EQ(sinEscena.m_pGrupo, nullptr);
  EXPECT_TRUE(sinEscena.EstaTerminada());
  EXPECT_EQ(sinEscena.Init(nullptr, {200, 50, 10}), 1);
}

TEST_F(Arpon, RegistroDe36BytesYTiradorSinResolver) {
  ChuminadaArpon a;
  ASSERT_EQ(a.Init(&tirador, {200, 50, 10}), 0);
  a.Run();
  StreamMemoria s;
  ASSERT_EQ(a.GrabaCarga(1, &s), 0);  // the shooter has no token in this world: written as none
  ASSERT_GE(s.datos.size(), 2u + ChuminadaArpon::TAM_REGISTRO);
  EXPECT_EQ(s.datos[0], 1);
  EXPECT_EQ(LeeF32(s.datos, 2), a.m_vEstela.x);
  EXPECT_EQ(LeeF32(s.datos, 2 + 12), 25.0f);     // direction
  EXPECT_EQ(LeeF32(s.datos, 2 + 24), 3.125f);    // step
  ChuminadaArpon b;
  EXPECT_EQ(b.GrabaCarga(0, &s), 1);  // a shooter that does not resolve fails the load
  EXPECT_EQ(b.m_bActivo, 0);
  EXPECT_EQ(b.m_pGrupo, nullptr);
  StreamMemoria corta;
  corta.datos.assign(s.datos.begin(), s.datos.begin() + 20);
  ChuminadaArpon c;
  EXPECT_EQ(c.GrabaCarga(0, &corta), 1);
  // A shooter found by its token: the record loads; no target was saved, so no new trail is
  // built and the harpoon ends at once.
  std::strcpy(tirador.m_szToken, "BUZO");
  TablaBichos tabla;
  tabla.Anota(&tirador);
  ScopedMundoGrabacarga conTabla(tabla);
  StreamMemoria t;
  ASSERT_EQ(a.GrabaCarga(1, &t), 0);
  ChuminadaArpon d;
  ASSERT_EQ(d.GrabaCarga(0, &t), 0);
  EXPECT_EQ(t.cursor, t.datos.size());
  EXPECT_EQ(d.m_pTirador, &tirador);
  EXPECT_EQ(d.m_vDireccion.x, 25.0f);
  EXPECT_TRUE(d.EstaTerminada());
  StreamMemoria otra;
  ASSERT_EQ(d.GrabaCarga(1, &otra), 0);
  EXPECT_EQ(otra.datos, t.datos);
}

// A unit at (10, 20, 30) facing +y whose sequences ask for the blowtorch, the splashes and the
// surface bubbles.
struct EfectosDelAnimador : Grupos {
  test_ani::EntornoAni ani;
  AnimadorSimple a;
  EfectosDelAnimador() {
    ani.Escribe("UNO.ANI", "",
                "[ .SEC QUIETO .USAR Parado .CICLICA 1 ]"
                "[ .SEC ANDAR .USAR Parado .CICLICA 1 .SOPLETE 1 .MARCAS_TIEMPO ( [ .NOMBRE INI_LLAMA .POS 3 ]"
                "  [ .NOMBRE FIN_LLAMA .POS 9 ] [ .NOMBRE INI_CHISPAS .POS 4 ] ) ]"
                "[ .SEC CORRER .USAR Parado .CICLICA 1 .CHAPOTEO 1 .MARCAS_TIEMPO ( [ .NOMBRE CHAPOTEO_FOOTR .POS 6 ] ) ]"
                "[ .SEC BASE .USAR Parado .CICLICA 1 .BUBBLES_SUPERFICIE 1 ]");
    EXPECT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  }
  void Tick() { a.Actualiza(nullptr, 0x40000000, 10, 20, 30, "BUZO", false); }
  void Pon(int32_t iId) { EXPECT_EQ(a.PonSecuencia(iId, true, false, 0, false, -1.0f, true), 0); }
};

TEST_F(EfectosDelAnimador, SopleteEntreSusMarcas) {
  Pon(SEC_ANDAR);
  Tick();
  ASSERT_NE(a.GetGrupoSoplete(), nullptr);
  const CGrupoEfectos& g = *a.GetGrupoSoplete();
  // No torch node in this model: the tip is the model's origin; 3.5 ahead and 6 up.
  EXPECT_NEAR(g.m_vPosicion.x, 10.0f, 1e-5);
  EXPECT_NEAR(g.m_vPosicion.y, 23.5f, 1e-5);
  EXPECT_EQ(g.m_vPosicion.z, 36.0f);
  EXPECT_NEAR(g.GetSlot(1)->vPosicion.y, 43.5f, 1e-4);  // the sparks 20 further on
  EXPECT_EQ(g.GetSlot(0)->iTipo, 6);
  EXPECT_EQ(g.GetSlot(0)->iInicio, 3);
  EXPECT_EQ(g.GetSlot(0)->iFin, 9);
  EXPECT_NEAR(g.GetSlot(0)->vDireccion.y, 4.0f, 1e-5);
  EXPECT_EQ(g.GetSlot(1)->iTipo, 5);
  EXPECT_EQ(g.GetSlot(1)->iInicio, 4);
  EXPECT_EQ(g.GetSlot(1)->iFin, 19);  // a missing end mark: the last frame
  EXPECT_EQ(a.GetGrupoChapoteo(), nullptr);
  // Another sequence drops the torch at once.
  Pon(SEC_QUIETO);
  Tick();
  EXPECT_EQ(a.GetGrupoSoplete(), nullptr);
}

TEST_F(EfectosDelAnimador, ChapoteoSeisSlotsYSinSuFlagSeParaHastaTerminar) {
  Pon(SEC_CORRER);
  Tick();
  ASSERT_NE(a.GetGrupoChapoteo(), nullptr);
  CGrupoEfectos* g = a.GetGrupoChapoteo();
  const int32_t tipos[6] = {0, 0, 1, 1, 1, 1};
  for (int32_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g->GetSlot(i)->iTipo, tipos[i]);
    EXPECT_EQ(g->GetSlot(i)->iInicio, i == 3 ? 6 : 0);  // missing marks start at 0
    EXPECT_EQ(g->GetSlot(i)->iFin, -1);
  }
  EXPECT_EQ(g->GetEntidad()->m_Volumen.m_fRadio, 50.0f);
  Pon(SEC_QUIETO);
  Tick();
  ASSERT_EQ(a.GetGrupoChapoteo(), g);  // kept, stopped, while its splashes end
  EXPECT_TRUE(g->GetSlot(0)->bParado);
  // A slot not started yet is not done: the frames go round until every splash has ended.
  for (int i = 0; i < 500 && a.GetGrupoChapoteo(); ++i) a.SetFrame(float(i % 20)), Tick();
  EXPECT_EQ(a.GetGrupoChapoteo(), nullptr);
  // Without a surfacing scenario the surface bubbles make nothing.
  Pon(SEC_BASE);
  Tick();
  EXPECT_EQ(a.GetGrupoBurbujasSuperficie(), nullptr);
}

// With the sample FX library: the flame takes its five sprites, and a smoke decoration builds its
// entity in the scene.
TEST_F(Grupos, ConLaLibreriaFXLlamaConSpritesYHumoEnLaEscena) {
  test_ani::EntornoAni ani;  // the install folder
  ani.dir.write("DATA/FX/FX.GRL", test_ani::LeeFichero(std::string(VELTA_RUN_DIR) + "/DATA/FX/FX.GRL"));
  ASSERT_EQ(g_RecursosFX.Carga("DATA\\FX\\FX.GRL"), 0);
  struct Libera {
    ~Libera() { g_RecursosFX.Libera(); }
  } libera;
  CGrupoEfectos g;
  ASSERT_EQ(g.Init(0, {0, 0, 0}, 0, 1, 10, 5), 0);
  g.SetEfecto(0, 6, {0, 0, 0}, {4, 0, 0}, 0, -1);
  g.Actualiza();
  auto* pLlama = dynamic_cast<GEEfectoLlama*>(Efecto(g, 0));
  ASSERT_NE(pLlama, nullptr);
  EXPECT_EQ(pLlama->GetNumSprites(), 5u);
  ChuminadaHumo h;
  ASSERT_EQ(h.InitConParametros(0, {1, 2, 3}, 15, 0, true, 60), 0);
  ASSERT_NE(h.m_pEntidad, nullptr);
  EXPECT_TRUE(escenarios.fondo.m_lBichos.Busca(h.m_pEntidad));
  EXPECT_EQ(h.m_pEntidad->GetNumVisuales(), 1u);
  h.Run();
  EXPECT_FALSE(h.EstaTerminada());
}

// A smoke read from mission data: its keys reach the effect; without TICKS it never stops and
// keeps its count (saved as -1 in its 36 bytes); with TICKS it stops when they run out; a missing
// record builds nothing.
TEST_F(Grupos, HumoDeDatosConYSinTicks) {
  test_ani::EntornoAni ani;
  ani.dir.write("DATA/FX/FX.GRL", test_ani::LeeFichero(std::string(VELTA_RUN_DIR) + "/DATA/FX/FX.GRL"));
  ASSERT_EQ(g_RecursosFX.Carga("DATA\\FX\\FX.GRL"), 0);
  struct Libera {
    ~Libera() { g_RecursosFX.Libera(); }
  } libera;
  mundo_prueba::Documento sinFin("[ .ESC 0 .XYZ ( 10 20 5 ) .PARTICULAS 12 .RECARGA 3 .OSCURO 1 ]");
  ChuminadaHumo h;
  ASSERT_EQ(h.Init(sinFin.Raiz()), 0);
  EXPECT_EQ(h.m_iParametro1, 12);
  EXPECT_EQ(h.m_iParametro2, 3);
  EXPECT_EQ(h.m_bEfecto, 1);
  EXPECT_TRUE(h.m_pEfecto->GetFlags() & GEEfecto::TERMINA_ACTIVO) << "OSCURO is the effect's bit 0x10";
  EXPECT_FLOAT_EQ(h.m_vPos.y, 20.0f);
  ASSERT_NE(h.m_pEntidad, nullptr);
  EXPECT_TRUE(escenarios.fondo.m_lBichos.Busca(h.m_pEntidad));
  for (int i = 0; i < 500; ++i) h.Run();
  EXPECT_EQ(h.m_iTicks, ChuminadaHumo::SIN_FIN) << "no count without TICKS";
  EXPECT_EQ(h.m_bParado, 0);
  EXPECT_TRUE(Activo(h.m_pEfecto.get()));
  StreamMemoria s;
  ASSERT_EQ(h.GrabaCarga(1, &s), 0);
  ASSERT_EQ(s.datos.size(), 2u + ChuminadaHumo::TAM_REGISTRO);
  int32_t iTicks = 0;
  std::memcpy(&iTicks, &s.datos[10], 4);
  EXPECT_EQ(iTicks, -1);
  ChuminadaHumo g;
  ASSERT_EQ(g.GrabaCarga(0, &s), 0);
  g.Run();
  EXPECT_EQ(g.m_bParado, 0) << "a loaded endless smoke goes on";

  mundo_prueba::Documento conTicks("[ .XYZ ( 1 2 3 ) .TICKS 3 ]");
  ChuminadaHumo t;
  ASSERT_EQ(t.Init(conTicks.Raiz()), 0);
  EXPECT_EQ(t.m_iParametro1, 15) << "the world's own smoke size by default";
  EXPECT_EQ(t.m_bEfecto, 0);
  for (int i = 0; i < 2; ++i) t.Run();
  EXPECT_EQ(t.m_bParado, 0);
  t.Run();
  EXPECT_EQ(t.m_bParado, 1);
  EXPECT_FALSE(Activo(t.m_pEfecto.get()));

  ChuminadaHumo sinDatos;
  EXPECT_EQ(sinDatos.Init(nullptr), 1);
  EXPECT_EQ(sinDatos.m_pEfecto, nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
