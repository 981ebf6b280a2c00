// A unit's tick in the world: the phase order, a disabled unit, deferred messages after every
// unit ran, a passenger at its cabin, the sight pause while the menu is open, flashing and the
// staged position.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Componentes.h"
#include "Support/GlobalScope.h"
#include "Utils/Profiler.h"
#include "StreamMemoria.h"
#include "UnidadesPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace unidades_prueba;

constexpr const char* kRegistro =
    "[ .TOKEN %s .POS [ .ESC PATIO .XYZ ( 100 80 0 ) ] .MOTOR ( MotorPrueba [ ] ) .VISTA ( VistaPrueba [ ] ) "
    ".COMPORTAMIENTO ( ComporPrueba [ ] ) .ANIMADOR ( AnimadorPrueba [ ] ) .BANDO ALEMAN ]";

struct TickBichos : ::testing::Test {
  EntornoUnidades e;
  std::vector<CBicho*> bichos;  // owned by the world once in it

  CBicho* Nuevo(const char* szToken) {
    char sz[512];
    std::snprintf(sz, sizeof sz, kRegistro, szToken);
    mundo_prueba::Documento doc{std::string(sz)};
    auto* b = new CBicho();
    EXPECT_EQ(b->Init(doc.Raiz(), nullptr), 0);
    e.m.mundo.MeteBicho(b);
    e.m.mundo.MeteBichoEnListas(b, FL_LISTA_EJEC, 1);
    bichos.push_back(b);
    return b;
  }
  ComporPrueba& Compor(CBicho* b) { return *static_cast<ComporPrueba*>(b->m_pComportamiento); }
  // The phases of our units only (the world's own fake units record elsewhere).
  std::vector<std::string> Tick() {
    Fases().clear();
    e.m.mundo.Run();
    return Fases();
  }
};

TEST_F(TickBichos, PhasesRunInOrderAndADisabledUnitRunsItsBehaviourOnly) {
  CBicho* a = Nuevo("UNO");
  CBicho* b = Nuevo("DOS");
  b->m_uFlagsBicho |= FL_INUTILIZADO | FL_BICHO_VISTO_AUX;
  Tick();  // the lists take the units in
  const std::vector<std::string> esperadas = {"motor UNO", "vista UNO", "compor UNO", "compor DOS"};
  EXPECT_EQ(Tick(), esperadas);
  // A disabled unit's sight flags do not rotate.
  EXPECT_NE(b->m_uFlagsBicho & FL_BICHO_VISTO_AUX, 0u);
  a->m_uFlagsBicho |= FL_BICHO_VISTO_AUX;
  Tick();
  EXPECT_NE(a->m_uFlagsBicho & FL_BICHO_VISTO_POR_ALEMANES, 0u);
  EXPECT_EQ(a->m_uFlagsBicho & FL_BICHO_VISTO_AUX, 0u);
  Tick();
  EXPECT_EQ(a->m_uFlagsBicho & FL_BICHO_VISTO_POR_ALEMANES, 0u);
}

TEST_F(TickBichos, DeferredMessagesArriveAfterEveryUnitRan) {
  CBicho* a = Nuevo("EMISOR");
  Nuevo("RECEPTOR");
  Tick();
  Compor(a).fnRun = [](ComporPrueba&) { g_pMundo->EncolaMensaje(g_pMundo->GetBicho("RECEPTOR"), 7, 0); };
  const std::vector<std::string> esperadas = {"motor EMISOR",   "vista EMISOR",   "compor EMISOR",
                                              "motor RECEPTOR", "vista RECEPTOR", "compor RECEPTOR",
                                              "mensaje RECEPTOR 7"};
  EXPECT_EQ(Tick(), esperadas);
}

TEST_F(TickBichos, AUnitWithoutBehaviourIgnoresMessages) {
  CBicho b;
  EXPECT_EQ(b.RecibeMensaje(7, 0), 0);
  EXPECT_EQ(b.RecibeMensajeDirecto(7, 0), 0);
}

TEST_F(TickBichos, MenuOpenPausesSightOnly) {
  Nuevo("GUARDIA");
  Tick();
  EstadoServicios::bPausa = true;
  const std::vector<std::string> esperadas = {"motor GUARDIA", "compor GUARDIA"};
  EXPECT_EQ(Tick(), esperadas);
}

TEST_F(TickBichos, APassengerEndsAtItsCabinAndAStagedMoveAppliesAtTheStart) {
  CBicho* coche = Nuevo("COCHE");
  CBicho* pasajero = Nuevo("PASAJERO");
  Tick();
  pasajero->SetHabitaculoDentro(coche);
  coche->m_Pos.vPos = {150, 60, 0};
  Tick();
  EXPECT_FLOAT_EQ(pasajero->m_Pos.vPos.x, 150);
  EXPECT_EQ(pasajero->m_Pos.pSector, coche->m_Pos.pSector);
  coche->SetPosicionPendiente({120, 70, 0}, coche->m_Pos.pSector, 0x1000);
  EXPECT_FLOAT_EQ(coche->m_Pos.vPos.x, 150);
  Tick();
  EXPECT_FLOAT_EQ(coche->m_Pos.vPos.x, 120);
  EXPECT_EQ(coche->m_aAngulo, 0x1000u);
  EXPECT_EQ(coche->m_bPosPendiente, 0);
}

// The unit ticks its cabin use every tick it is not disabled, and the use saves the ticked byte
// as 1 once it has been ticked (0 from its set-up until then).
TEST_F(TickBichos, TheCabinUseIsTickedEveryTickAndSavesItsTickedByte) {
  CBicho* b = Nuevo("PASAJERO");
  CBicho* inutil = Nuevo("INUTIL");
  for (CBicho* p : {b, inutil}) {
    p->m_pUsoHabitaculo = new CUsoHabitaculo;  // the unit frees it
    p->m_pUsoHabitaculo->Init(p, nullptr);
  }
  inutil->m_uFlagsBicho |= FL_INUTILIZADO;
  TablaBichos tabla;
  tabla.Anota(b);
  ScopedMundoGrabacarga servicio(tabla);
  const auto byteMarcado = [](CUsoHabitaculo& u) {
    StreamMemoria s;
    EXPECT_EQ(u.grabacarga(true, &s), 0);
    return s.datos.size() > 1 ? int(s.datos[1]) : -1;  // after the initialised byte
  };
  EXPECT_EQ(byteMarcado(*b->m_pUsoHabitaculo), 0);
  Tick();  // the lists take the units in
  Tick();
  EXPECT_EQ(byteMarcado(*b->m_pUsoHabitaculo), 1);
  EXPECT_EQ(inutil->m_pUsoHabitaculo->m_bMarcado, 0) << "a disabled unit runs its behaviour only";
}

TEST_F(TickBichos, FlashingFollowsTheHighlightWordAndAForcedFlashLastsTenTicks) {
  CBicho* b = Nuevo("OBJETO");
  Tick();
  b->m_uFlagsFlasheo = FL_BICHO_FLASHEABLE;
  Tick();
  EXPECT_EQ(b->GetFlash().iModo, 0);
  EstadoServicios::iResaltado = 0x3;
  Tick();
  EXPECT_EQ(b->GetFlash(), (TFlash{176, 176, 0, 3}));
  b->m_uFlagsFlasheo = FL_BICHO_ENEMIGO_FLASHEABLE;
  EstadoServicios::iResaltado = 0x4;
  Tick();
  EXPECT_EQ(b->GetFlash(), (TFlash{200, 0, 0, 3}));
  b->m_uFlagsFlasheo = 0;
  EstadoServicios::iResaltado = 0;
  b->FlashForzado();
  for (int i = 0; i < 10; ++i) {
    Tick();
    EXPECT_EQ(b->GetFlash(), (TFlash{216, 24, 8, 4})) << i;
  }
  Tick();
  EXPECT_EQ(b->GetFlash().iModo, 0);
  // Picked up: the forced flash ends at once.
  b->FlashForzado();
  b->SetPortador(bichos[0]);
  EXPECT_EQ(b->m_iTicksFlasheo, 0);
  EXPECT_EQ(b->GetFlash().iModo, 0);
}

// What a unit flashes by its flash flags, its life and the highlight word, tick after tick (so that
// each case also ends the previous one's flash).
TEST_F(TickBichos, TheFlashFollowsFlagsLifeAndHighlightWord) {
  CBicho* b = Nuevo("OBJETO");
  Tick();
  constexpr TFlash kNinguno{}, kOscuro{80, 0, 0, 3}, kAviso{216, 24, 8, 3}, kResaltado{176, 176, 0, 3},
      kEnemigo{200, 0, 0, 3};
  struct Caso {
    uint32_t uFlasheo;
    bool bMuerto;
    int32_t iResaltado;
    TFlash esperado;
  } casos[] = {
      {FL_BICHO_FLASHEABLE, false, 0x1, kResaltado},
      {0, false, 0x7, kNinguno},  // no flashable bit: the word does not matter
      {FL_BICHO_ENEMIGO_FLASHEABLE, false, 0x4, kEnemigo},
      {0, true, 0x5, kNinguno},  // a body holding nothing
      {FL_BICHO_FLASHEABLE, false, 0x4, kNinguno},
      {FL_BICHO_FLASHEABLE | FL_BICHO_ENEMIGO_FLASHEABLE, false, 0x4, kEnemigo},
      {FL_BICHO_ENEMIGO_FLASHEABLE, true, 0x4, kNinguno},
      {FL_BICHO_FLASHEABLE, true, 0x1, kResaltado},
      {0x4, false, 0, kOscuro},
      {FL_FLASHEABLE_PRISMATICOS, true, 0, kAviso},
      {FL_FLASHEABLE_FRANCOTIRADOR, false, 0, kAviso},
      {0, false, 0, kNinguno},
  };
  for (const Caso& c : casos) {
    b->m_uFlagsFlasheo = c.uFlasheo;
    b->m_uFlagsBicho = c.bMuerto ? (b->m_uFlagsBicho | FL_BICHO_MUERTO) : (b->m_uFlagsBicho & ~FL_BICHO_MUERTO);
    EstadoServicios::iResaltado = c.iResaltado;
    Tick();
    EXPECT_EQ(b->GetFlash(), c.esperado) << c.uFlasheo << " " << c.bMuerto << " " << c.iResaltado;
  }
}

// The action list is held only while its actions run: after a tick, with actions or without, it
// takes insertions again.
TEST_F(TickBichos, TheActionListIsReleasedAfterTheTick) {
  CBicho* b = Nuevo("ACTOR");
  Tick();
  EXPECT_EQ(b->m_ListaAcciones.Bloqueo(), 0);
  ASSERT_TRUE(b->m_ListaAcciones.Anade(new AccionPrueba));
  Tick();
  EXPECT_EQ(b->m_ListaAcciones.Bloqueo(), 0);
  EXPECT_TRUE(b->m_ListaAcciones.Anade(new AccionPrueba));
  EXPECT_EQ(b->m_ListaAcciones.Num(), 2);
}

// A measured tick times its phases back to back inside the unit's own section: each phase begins
// at the reading that ended the one before, and nothing is left running.
TEST_F(TickBichos, AMeasuredTickTimesItsPhasesBackToBack) {
  test_support::ScopedValue<TServiciosProfiler> servicios{g_ServiciosProfiler,
                                                          TServiciosProfiler{[] { return true; }}};
  ASSERT_EQ(g_Profiler.Init(), 0);
  g_Profiler.m_Juego.pBichos = g_Profiler.NewRoot("Bichos", true);
  CBicho* b = Nuevo("MEDIDO");
  b->Run();
  std::map<std::string, const CSeccionPerfil*> s;
  for (const CSeccionPerfil* h : g_Profiler.m_Juego.pBichos->m_Hijos) s[h->m_szNombre] = h;
  for (const char* sz : {"MEDIDO", "Motor", "Vistas", "Otros", "Compor", "Animador", "Acciones"}) {
    ASSERT_TRUE(s.count(sz)) << sz;
    EXPECT_FALSE(s[sz]->m_bCorriendo) << sz;
  }
  auto fin = [&](const char* sz) { return s[sz]->m_uInicio + s[sz]->m_uAcumulado; };
  EXPECT_EQ(s["Vistas"]->m_uInicio, fin("Motor"));
  EXPECT_EQ(s["Otros"]->m_uInicio, fin("Vistas"));
  EXPECT_EQ(s["Compor"]->m_uInicio, fin("Otros"));
  EXPECT_EQ(s["Acciones"]->m_uInicio, fin("Animador"));
  uint64_t uFases = 0;
  for (const char* sz : {"Motor", "Vistas", "Otros", "Compor", "Animador", "Acciones"}) uFases += s[sz]->m_uAcumulado;
  EXPECT_GE(uint64_t{s["MEDIDO"]->m_uAcumulado}, uFases);
  g_Profiler.Libera();
}

}  // namespace

namespace {

// The unit the profiler watches ticks inside a top-level section of its own, named by its token,
// with its own six phase sections; moving the watch to another unit drops the first unit's.
TEST_F(TickBichos, TheWatchedUnitGetsItsOwnSections) {
  g_Profiler.Init();
  ASSERT_TRUE(g_Profiler.EstaInicializado());
  CBicho* a = Nuevo("VIGILADO");
  CBicho* b = Nuevo("OTRO");
  auto raiz = [](const char* sz) -> const CSeccionPerfil* {
    for (const CSeccionPerfil* r : g_Profiler.Raices())
      if (std::string(r->m_szNombre) == sz) return r;
    return nullptr;
  };
  g_Profiler.SetBichoPerfilado(a);
  Tick();
  Tick();
  const CSeccionPerfil* r = raiz("VIGILADO");
  ASSERT_TRUE(r);
  std::vector<std::string> hijos;
  for (const CSeccionPerfil* h : r->m_Hijos) hijos.push_back(h->m_szNombre);
  EXPECT_EQ(hijos, (std::vector<std::string>{"Motor", "Vista", "Otros", "Compor", "Animador Bicho", "Acciones"}));
  EXPECT_FALSE(raiz("OTRO"));
  const int32_t iLibres = g_Profiler.SeccionesLibres();
  Tick();
  EXPECT_EQ(g_Profiler.SeccionesLibres(), iLibres) << "a tick makes no section";
  g_Profiler.SetBichoPerfilado(b);
  Tick();
  EXPECT_FALSE(raiz("VIGILADO"));
  EXPECT_TRUE(raiz("OTRO"));
  g_Profiler.SetBichoPerfilado(nullptr);
  g_Profiler.Libera();
}

}  // namespace

}  // namespace VELTA_UNICO
