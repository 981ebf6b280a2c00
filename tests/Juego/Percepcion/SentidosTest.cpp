// The patrol's shared perception: classification of seen units, dummies, sounds and messages,
// the tick's sort and the saved form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "PercepcionPrueba.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Utils/ParametrosGlobales.h"

namespace VELTA_UNICO {

namespace {

using namespace percepcion_prueba;
using E = EventoSentidos;

// The 39 types as the debug panel names them, typed apart from the code's table.
const char* const kNombresTipos[] = {
    "MSG_COMENZAD_INVASION", "MSG_CAMION_EN_DESTINO", "MSG_SAL_DE_CASA", "MSG_COLISION", "MSG_FINALIZA_SCRIPT",
    "MSG_CAMBIA_RUTA", "MSG_EJECUTA_SCRIPT", "VEO_ALIADO", "VEO_ALIADO_CHUSMA", "VDU_ALIADO", "VDU_ALIADO_CHUSMA",
    "VEO_VEHICULO_ALIADO", "VEO_VEHICULO_ALIADO_VACIO", "VEO_ESPOSADO", "VEO_TRANSFER", "VEO_ATONTADO",
    "VEO_ALEMAN_INTERESANTE", "VDU_ALEMAN_INTERESANTE", "OIGO_DISPARO_ALEMAN", "VEO_MUERTO_DESCONOCIDO",
    "VEO_ALIADO_MUERTO_DESCONOCIDO", "OIGO_NO_IGNORABLE", "MSG_CHIVATAZO", "OIGO_DISPARO_ALIADO", "OIGO_EXPLOSION",
    "OIGO_CAER_CUERPO", "OIGO_MOVIMIENTO_PERSONA", "OIGO_GOLPE_PARED", "OIGO_VOZ_ALARMA", "OIGO_VOZ_ALTO",
    "OIGO_VER_MUERTO", "VEO_MISIONERO", "VEO_MUERTO_CONOCIDO", "VEO_ALIADO_MUERTO_CONOCIDO", "VEO_PISADAS",
    "VEO_TABACO", "OIGO_SENUELO", "MSG_TE_DISTRAIGO", "NINGUNO"};

// The list holds 39 names, so type 0 has priority 38 and the last one, NINGUNO (38), has priority
// 0. A new type in the middle shifts the priority of its neighbours and fails here.
TEST(EventoSentidosTest, TypesMatchTheGoldenListWithPriorityThirtyEightMinusType) {
  ASSERT_EQ(std::size(kNombresTipos), size_t(E::NUM_TIPOS));
  for (int32_t t = 0; t < E::NUM_TIPOS; ++t) {
    EXPECT_STREQ(E::GetNombre(t), kNombresTipos[t]) << t;
    E e;
    e.m_iTipo = t;
    EXPECT_EQ(e.GetPrioridad(), 38 - t);
  }
  for (int32_t t : {-1, 39, 40, 41, 1000}) EXPECT_STREQ(E::GetNombre(t), "EVENTO ERRONEO!!") << t;
  // A fresh event is not the same as a reset one: it starts with type 40, outside the named types,
  // and is not valid, while Reset turns it into a valid NINGUNO.
  E sinPoner;
  EXPECT_EQ(sinPoner.m_iTipo, 40);
  EXPECT_EQ(sinPoner.m_bValido, 0);
  sinPoner.Reset();
  EXPECT_EQ(sinPoner.m_iTipo, E::NINGUNO);
  EXPECT_EQ(sinPoner.m_bValido, 1);
}

TEST(EventoSentidosTest, DegreesBecomeWrappedBinaryAnglesForAnyFloat) {
  // A full turn is 2^32, so 90 degrees is a quarter of it, 0x40000000. Negative angles count back
  // from the top (-90 gives 0xC0000000), and 450 = 360 + 90 wraps to the same value as 90.
  struct Caso {
    float fGrados;
    uint32_t aEsperado;
  } casos[] = {{0.0f, 0u}, {90.0f, 0x40000000u}, {180.0f, 0x80000000u}, {-90.0f, 0xC0000000u}, {450.0f, 0x40000000u},
               {-450.0f, 0xC0000000u}};
  for (const Caso& c : casos) EXPECT_EQ(GradosABinario(c.fGrados), c.aEsperado) << c.fGrados;
  // Out of every range a plain cast would be undefined; these must just give some value.
  (void)GradosABinario(3.0e38f);
  (void)GradosABinario(-3.0e38f);
  (void)GradosABinario(std::numeric_limits<float>::quiet_NaN());
}

// Each test starts from a Sentidos just initialised, whose event list already holds one NINGUNO.
// That is why the events of a test are expected from index 1 on until Ordena moves them ahead of
// it.
class SentidosTest : public ::testing::Test {
 protected:
  void SetUp() override { s.Init(); }
  CSector sector{};
  Sentidos s;
  std::vector<int32_t> Tipos() const {
    std::vector<int32_t> v;
    for (const E& e : s.GetEventos()) v.push_back(e.m_iTipo);
    return v;
  }
  // Classifies the unit where it stands. The event is returned and not queued, but the call can
  // still change the state of `s`: it records corpses, holds footprints and queues what an
  // interesting German reports.
  E Clasifica(CBicho* p) { return s.ClasificaBicho(p, p->m_Pos); }
};

TEST_F(SentidosTest, SeenUnitsAreClassifiedByTheFirstRuleThatApplies) {
  // Several rows depend on the order of the rules. The second one carries both ally flags: with
  // VEO_ALIADO switched off the search goes on and ends at VEO_ALIADO_CHUSMA. In the same way a
  // corpse with type 19 off falls through to VEO_MUERTO_CONOCIDO although it was not seen before.
  struct Caso {
    const char* szNombre;
    const char* szBando;
    uint32_t uVisto, uFlags;
    int32_t iApagado;  // a type switched off first, or -1
    int32_t iEsperado;
  } casos[] = {
      {"aliado", "ALIADO", V_ALIADO, 0, -1, E::VEO_ALIADO},
      {"aliado de chusma sin el tipo 7", "ALIADO", V_ALIADO | V_ALIADO_CHUSMA, 0, E::VEO_ALIADO, E::VEO_ALIADO_CHUSMA},
      {"vehiculo aliado", "NEUTRAL", V_HAB_ALIADO, 0, -1, E::VEO_VEHICULO_ALIADO},
      {"atontado", "ALEMAN", V_ATONTADO, 0, -1, E::VEO_ATONTADO},
      {"misionero", "NEUTRAL", V_MISIONERO, 0, -1, E::VEO_MISIONERO},
      {"misionero ignorable", "NEUTRAL", V_MISIONERO, FL_BICHO_IGNORABLE, -1, E::SIN_PONER},
      {"cadaver aleman", "ALEMAN", V_CADAVER, 0, -1, E::VEO_MUERTO_DESCONOCIDO},
      {"cadaver aliado", "ALIADO", V_CADAVER, 0, -1, E::VEO_ALIADO_MUERTO_DESCONOCIDO},
      {"cadaver aleman sin el tipo 19", "ALEMAN", V_CADAVER, 0, E::VEO_MUERTO_DESCONOCIDO, E::VEO_MUERTO_CONOCIDO},
      {"tabaco sin patrulla", "NEUTRAL", V_TABACO, 0, -1, E::SIN_PONER},
      {"nada", "NEUTRAL", V_PERRO, 0, -1, E::SIN_PONER},
  };
  for (const Caso& c : casos) {
    // Init runs again for each row because known corpses are kept as pointers, and the unit of a
    // new row may get the address of the previous one.
    s.Init();
    if (c.iApagado >= 0) s.IgnoraTipo(c.iApagado, true);
    Unidad u("U", c.szBando, c.uVisto, &sector);
    u->m_uFlagsBicho |= c.uFlags;
    const E e = Clasifica(u.get());
    EXPECT_EQ(e.m_iTipo, c.iEsperado) << c.szNombre;
    // SIN_PONER and an invalid event must go together: a row that no rule takes has to come back
    // as not valid, not as a NINGUNO.
    EXPECT_EQ(e.m_bValido, c.iEsperado != E::SIN_PONER) << c.szNombre;
    if (e.m_bValido) { EXPECT_EQ(e.m_pBicho, u.get()) << c.szNombre; }
  }
}

// The unit carries the cover flag throughout; only m_bTeatrillo changes between the two calls, so
// the flag alone must not hide it.
TEST_F(SentidosTest, CoverHidesAlliesOnlyWhileTheStageRuleIsOn) {
  Unidad u("A", "ALIADO", V_ALIADO, &sector);
  u->m_uFlagsBicho |= FL_BICHO_A_CUBIERTO;
  CParametrosGlobales p;
  test_support::ScopedGlobal<CParametrosGlobales> g(g_pParametrosGlobales, &p);
  EXPECT_EQ(Clasifica(u.get()).m_iTipo, E::VEO_ALIADO);
  p.m_bTeatrillo = true;
  EXPECT_FALSE(Clasifica(u.get()).m_bValido);
}

// Each soldier has its own view, but both feed the same Sentidos. The second RecogeSentidos brings
// the same ally again and must add no second event. NINGUNO has priority 0, so after the sort it
// closes the list.
TEST_F(SentidosTest, TwoSoldiersSeeingOneAllyGiveOneEventAndAnEmptyTickEndsOnNinguno) {
  Unidad aliado("A", "ALIADO", V_ALIADO, &sector);
  Unidad s1("S1", "ALEMAN", 0, &sector), s2("S2", "ALEMAN", 0, &sector);
  VistaFija v1, v2;
  v1.Init(nullptr, s1.get());
  v2.Init(nullptr, s2.get());
  v1.Ve(aliado.get());
  v2.Ve(aliado.get());
  s.RecogeSentidos(v1.GetVistos(), v1.GetDummiesVistos(), {});
  s.RecogeSentidos(v2.GetVistos(), v2.GetDummiesVistos(), {});
  s.Ordena();
  EXPECT_EQ(Tipos(), (std::vector<int32_t>{E::VEO_ALIADO, E::NINGUNO}));
  ASSERT_EQ(s.GetTargets().size(), 1u);
  EXPECT_EQ(s.GetTargets()[0].m_pBicho, aliado.get());
  EXPECT_EQ(s.SacaEvento().m_iTipo, E::VEO_ALIADO);
  // Vacia clears the tick's events, and Ordena builds the targets anew from those events, so the
  // ally's target from the previous tick must be gone as well.
  s.Vacia();
  s.Ordena();
  EXPECT_EQ(Tipos(), (std::vector<int32_t>{E::NINGUNO}));
  EXPECT_TRUE(s.GetTargets().empty());
  // This call takes the last NINGUNO and leaves the list empty. The next one must log the error
  // and still return a NINGUNO, so that a caller always has an event to work with.
  s.SacaEvento();
  test_support::LogCapture log;
  EXPECT_EQ(s.SacaEvento().m_iTipo, E::NINGUNO);
  EXPECT_TRUE(log.contains("ERR: No hay elementos en la lista de Eventos Interesantes\n"));
}

TEST_F(SentidosTest, TheExchangeSortMovesLaterEqualEventsPastEachOther) {
  // NINGUNO, two sounds of priority 12 from X1 and X2, an ally (31): the exchange sort ends
  // ally, X2, X1, NINGUNO (a stable sort would keep X1 before X2).
  Unidad x1("X1", "ALIADO", 0, &sector, 1.0f), x2("X2", "ALIADO", 0, &sector, 2.0f), a("A", "ALIADO", V_ALIADO, &sector);
  const TSonidoOido paso1{0, 0, 4, 0.0f, 0, x1->m_Pos, x1.get(), nullptr};
  const TSonidoOido paso2{0, 0, 4, 0.0f, 0, x2->m_Pos, x2.get(), nullptr};
  s.RecogeSentidos(nullptr, nullptr, {paso1, paso2});
  s.VeTarget(TTarget(a.get(), a->m_Pos));
  // Priorities start as NINGUNO 0, X1 12, X2 12, A 31. For the first place X1 replaces NINGUNO, X2
  // ties and stays, then A swaps with X1: A, NINGUNO, X2, X1. For the second place X2 swaps with
  // NINGUNO, and X1 ties. For the third X1 swaps with NINGUNO, which gives A, X2, X1, NINGUNO.
  s.Ordena();
  ASSERT_EQ(s.GetEventos().size(), 4u);
  EXPECT_EQ(s.GetEventos()[0].m_pBicho, a.get());
  EXPECT_EQ(s.GetEventos()[1].m_pBicho, x2.get());
  EXPECT_EQ(s.GetEventos()[2].m_pBicho, x1.get());
  EXPECT_EQ(s.GetEventos()[3].m_iTipo, E::NINGUNO);
}

// The sort against the plain two-loop exchange sort on (priority, place) pairs: sizes around the
// four-wide scan's steps, and priorities all equal, rising, falling, with many ties, and over the
// whole range (the ends included).
TEST(OrdenaPorIntercambioTest, EndsAsThePlainExchangeSortForEveryShapeAndSize) {
  struct Caso {
    const char* szNombre;
    int32_t (*fnPrioridad)(size_t i, std::mt19937& azar);
  };
  const Caso casos[] = {
      {"equal", [](size_t, std::mt19937&) { return int32_t(5); }},
      {"rising", [](size_t i, std::mt19937&) { return int32_t(i); }},
      {"falling", [](size_t i, std::mt19937&) { return -int32_t(i); }},
      {"ties", [](size_t, std::mt19937& azar) { return int32_t(azar() % 4); }},
      {"types", [](size_t, std::mt19937& azar) { return int32_t(azar() % 39); }},
      {"whole range",
       [](size_t, std::mt19937& azar) {
         // About two draws in seven give an end of the range. Comparing by subtraction or by
         // changing the sign would overflow there, so these values force a true signed comparison.
         const uint32_t u = azar();
         if (u % 7 == 0) return std::numeric_limits<int32_t>::min();
         if (u % 7 == 1) return std::numeric_limits<int32_t>::max();
         return int32_t(azar());
       }},
  };
  // The fixed seed makes every run try the same lists, so a failure can be repeated from the name,
  // size and index in its message.
  std::mt19937 azar(133);
  for (const Caso& c : casos) {
    for (size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 12u, 13u, 31u, 64u, 65u, 200u}) {
      std::vector<int32_t> prioridades(n);
      for (size_t i = 0; i < n; ++i) prioridades[i] = c.fnPrioridad(i, azar);
      std::vector<std::pair<int32_t, uint32_t>> esperado;
      for (size_t i = 0; i < n; ++i) esperado.push_back({prioridades[i], uint32_t(i)});
      // The reference result. Only a strictly greater priority swaps, so ties stay put at the
      // comparison itself, yet they can still change order when a later element is swapped across
      // them. Using >= here, or in the sort under test, would give another order for equal
      // priorities.
      for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
          if (esperado[j].first > esperado[i].first) std::swap(esperado[i], esperado[j]);
      // The places move along with their priorities. They start as 0 to n-1, so at the end they
      // tell which element went where; with priorities alone a wrong order among ties would not
      // show.
      std::vector<uint32_t> lugares(n);
      for (size_t i = 0; i < n; ++i) lugares[i] = uint32_t(i);
      OrdenaPorIntercambio(prioridades.data(), lugares.data(), n);
      for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(prioridades[i], esperado[i].first) << c.szNombre << " n=" << n << " at " << i;
        ASSERT_EQ(lugares[i], esperado[i].second) << c.szNombre << " n=" << n << " at " << i;
      }
    }
  }
}

// Kinds 1 and 4 depend on who made the sound: footsteps (4) count from an ally or a neutral, but
// not from a German or without an emitter. The other kinds that give an event do so with no
// emitter at all, so a null pEmisor must be accepted.
TEST_F(SentidosTest, HeardSoundsByHearingKind) {
  Unidad aliado("A", "ALIADO", 0, &sector), aleman("G", "ALEMAN", 0, &sector), neutral("N", "NEUTRAL", 0, &sector);
  struct Caso {
    int32_t iClase;
    CBicho* pEmisor;
    int32_t iEsperado;
  } casos[] = {
      {1, aliado.get(), E::SIN_PONER},  // type 18 takes shots (the German step) before 23
      {4, aliado.get(), E::OIGO_MOVIMIENTO_PERSONA}, {4, neutral.get(), E::OIGO_MOVIMIENTO_PERSONA},
      {4, aleman.get(), E::SIN_PONER},    {4, nullptr, E::SIN_PONER},
      {8, nullptr, E::OIGO_EXPLOSION},    {12, nullptr, E::OIGO_CAER_CUERPO},
      {14, nullptr, E::OIGO_GOLPE_PARED}, {5, nullptr, E::OIGO_VOZ_ALARMA},
      {11, nullptr, E::OIGO_VOZ_ALTO},    {7, nullptr, E::OIGO_VER_MUERTO},
      {6, nullptr, E::OIGO_SENUELO},      {-1, nullptr, E::OIGO_NO_IGNORABLE},
      {0, aliado.get(), E::SIN_PONER},    {15, aliado.get(), E::SIN_PONER},
  };
  for (const Caso& c : casos) {
    TSonidoOido o;
    o.iClaseOido = c.iClase;
    o.pEmisor = c.pEmisor;
    o.Pos = {{1.0f, 2.0f, 99.0f}, nullptr};
    EXPECT_EQ(s.ClasificaSonido(o).m_iTipo, c.iEsperado) << c.iClase;
  }
  // With the German step off, an ally's shot is heard as one.
  s.IgnoraTipo(E::OIGO_DISPARO_ALEMAN, true);
  TSonidoOido disparo;
  disparo.iClaseOido = 1;
  disparo.pEmisor = aliado.get();
  EXPECT_EQ(s.ClasificaSonido(disparo).m_iTipo, E::OIGO_DISPARO_ALIADO);
}

// The setting has a ceiling: 40 is stored as 17. The decoy has priority 38 - 36 = 2 and falls
// below it. MSG_TE_DISTRAIGO has only 38 - 37 = 1, but it arrives as a message, and messages pass
// by this filter.
TEST_F(SentidosTest, IgnoredPriorityStopsADecoyButNotADistraction) {
  s.SetPrioridadIgnorada(40);
  EXPECT_EQ(s.m_uPrioridadIgnorada, 17u);
  TSonidoOido senuelo;
  senuelo.iClaseOido = 6;
  EXPECT_FALSE(s.ClasificaSonido(senuelo).m_bValido);
  Unidad d("D", "ALIADO", 0, &sector, 5.0f);
  // The parameter is the distracting unit's pointer carried as an integer. The event takes both
  // the unit and its position from it.
  s.RecibeMensaje(MSG_TE_ESTOY_DISTRAYENDO, reinterpret_cast<intptr_t>(d.get()));
  ASSERT_EQ(s.GetEventos().size(), 2u);
  EXPECT_EQ(s.GetEventos()[1].m_iTipo, E::MSG_TE_DISTRAIGO);
  EXPECT_EQ(s.GetEventos()[1].m_pBicho, d.get());
  EXPECT_EQ(s.GetEventos()[1].m_Pos.vPos.x, 5.0f);
}

TEST_F(SentidosTest, MessagesBecomeTheirEventsWithTheParameter) {
  // Packs four characters into one word with the first in the highest byte, so "EVU1" gives
  // 0x45565531. The casts through uint8_t keep a negative char from spreading its sign over the
  // other bytes.
  const auto Codigo = [](const char* c) {
    return intptr_t(uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
                    uint8_t(c[3]));
  };
  // A script start carries a copy of its launch request (its sender's record lives for the call
  // only); its parameter word stays 0, as it is saved.
  static int s_iCopias = 0;
  // The services are shared by the whole process, so the previous function is kept and put back at
  // the end of the test.
  const auto anterior = g_ServiciosUnidades.fnCopiaPeticionScript;
  g_ServiciosUnidades.fnCopiaPeticionScript = [](const void* p) {
    ++s_iCopias;
    return std::shared_ptr<const void>(std::make_shared<intptr_t>(reinterpret_cast<intptr_t>(p)));
  };
  int iPeticion = 0;
  const intptr_t iPeticionDir = reinterpret_cast<intptr_t>(&iPeticion);
  struct Caso {
    int32_t iMensaje;
    intptr_t iParam;
    int32_t iEsperado;
    int32_t iParamEsperado;
  } casos[] = {
      {MSG_TRIGGER, Codigo("EVU1"), E::MSG_COMENZAD_INVASION, int32_t(Codigo("EVU1"))},
      {MSG_TRIGGER, Codigo("CDES"), E::MSG_CAMION_EN_DESTINO, int32_t(Codigo("CDES"))},
      {MSG_TRIGGER, Codigo("SALC"), E::MSG_SAL_DE_CASA, int32_t(Codigo("SALC"))},
      {MSG_TRIGGER, Codigo("RUTA"), E::MSG_CAMBIA_RUTA, int32_t(Codigo("RUTA"))},
      {MSG_FINALIZA_SCRIPT, 0, E::MSG_FINALIZA_SCRIPT, 0},
      {MSG_EJECUTA_SCRIPT, iPeticionDir, E::MSG_EJECUTA_SCRIPT, 0},
      {MSG_ORDEN_USUARIO, 77, E::SIN_PONER, 0},
      {MSG_IMPACTO_ANGULAR, 78, E::SIN_PONER, 0},
      {MSG_MUERTE, 0, E::SIN_PONER, 0},
  };
  s.SetPrioridadIgnorada(17);  // messages are not subject to the ignore settings
  for (const Caso& c : casos) {
    const E e = s.ClasificaMensaje(c.iMensaje, c.iParam);
    EXPECT_EQ(e.m_iTipo, c.iEsperado) << c.iMensaje;
    if (e.m_bValido) { EXPECT_EQ(e.m_iParametro, c.iParamEsperado) << c.iMensaje; }
    const bool bCopia = c.iMensaje == MSG_EJECUTA_SCRIPT;
    // Only a script start may carry a request. This holds for the invalid events too, so it is
    // checked outside the validity test.
    ASSERT_EQ(e.m_pPeticion != nullptr, bCopia) << c.iMensaje;
    if (bCopia) { EXPECT_EQ(*static_cast<const intptr_t*>(e.m_pPeticion.get()), iPeticionDir); }
  }
  // One row starts a script, so exactly one copy is expected; a second one would mean that the
  // request is copied again on the way, or for other messages.
  EXPECT_EQ(s_iCopias, 1);
  g_ServiciosUnidades.fnCopiaPeticionScript = anterior;
}

TEST_F(SentidosTest, ReportedAndCollidingAlliesFollowTypeSeven) {
  Unidad a("A", "ALIADO", V_ALIADO, &sector);
  // Both messages pass the address of a local record as their parameter, so `c` and `choque` must
  // outlive the calls.
  TChivatazo c{nullptr, TTarget(a.get(), a->m_Pos)};
  s.IgnoraTipo(E::VEO_ALIADO, true);
  s.RecibeMensaje(MSG_TE_ESTOY_DICIENDO_LA_POSICION_DE_UN_ALIADO, reinterpret_cast<intptr_t>(&c));
  TChoque choque{a.get(), 0, 0, 0, true};
  s.RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&choque));
  // With VEO_ALIADO off, neither the report nor the collision gets in. The same switch governs all
  // three ways to learn of an ally: seeing, being told and bumping into him.
  EXPECT_EQ(Tipos(), (std::vector<int32_t>{E::NINGUNO}));
  s.IgnoraTipo(E::VEO_ALIADO, false);
  s.RecibeMensaje(MSG_TE_ESTOY_DICIENDO_LA_POSICION_DE_UN_ALIADO, reinterpret_cast<intptr_t>(&c));
  s.RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&choque));
  // The collision is inserted without the duplicate check.
  EXPECT_EQ(Tipos(), (std::vector<int32_t>{E::NINGUNO, E::VEO_ALIADO, E::VEO_ALIADO}));
}

// Classifying has a side effect: the first call enters the corpse among the known ones, so the
// second call, with the same arguments, gives another type. Code that classifies a corpse just to
// look at it uses up its one unknown event.
TEST_F(SentidosTest, CorpsesAreUnknownOnceThenKnown) {
  Unidad muerto("M", "ALEMAN", V_CADAVER, &sector);
  EXPECT_EQ(Clasifica(muerto.get()).m_iTipo, E::VEO_MUERTO_DESCONOCIDO);
  EXPECT_EQ(Clasifica(muerto.get()).m_iTipo, E::VEO_MUERTO_CONOCIDO);
}

TEST_F(SentidosTest, InterestingGermansAreAskedOneLevelDeep) {
  Unidad aliado("A", "ALIADO", V_ALIADO, &sector), g1("G1", "ALEMAN", V_ALEMAN_INTERES, &sector),
      g2("G2", "ALEMAN", V_ALEMAN_INTERES, &sector);
  // G1 shoots at the ally: the ally's event is queued, never one for G1 itself.
  g1.compor.respuesta.iRespuesta = 3;
  // The answer is read during Clasifica. The ally it names goes into the queue on its own, which
  // is why the returned event is invalid and yet the list grows by one.
  g1.compor.respuesta.TargetBicho = TTarget(aliado.get(), aliado->m_Pos);
  EXPECT_FALSE(Clasifica(g1.get()).m_bValido);
  EXPECT_EQ(Tipos(), (std::vector<int32_t>{E::NINGUNO, E::VEO_ALIADO}));
  // G1 names G2, which names the ally: G2 is classified but not asked again.
  s.Vacia();
  g1.compor.respuesta.TargetBicho = TTarget(g2.get(), g2->m_Pos);
  g2.compor.respuesta = g1.compor.respuesta;
  // G2's answer does name the ally, so asking G2 as well would queue a VEO_ALIADO. An unchanged
  // list therefore shows that the chain stops after one step, which also keeps two Germans naming
  // each other from going round without end.
  g2.compor.respuesta.TargetBicho = TTarget(aliado.get(), aliado->m_Pos);
  Clasifica(g1.get());
  EXPECT_FALSE(g2.compor.Recibio(MSG_DIME_LO_QUE_HACES));
  EXPECT_EQ(Tipos(), (std::vector<int32_t>{E::NINGUNO}));
  // No answer is logged.
  test_support::LogCapture log;
  g1.compor.respuesta.iRespuesta = 0;
  Clasifica(g1.get());
  EXPECT_TRUE(log.contains("ERR: Sentidos: G1 tiene puesto el flag de aleman interesante y no tiene target\n"));
}

TEST_F(SentidosTest, FootprintsGiveOneEventWithTheirAngle) {
  Unidad dueno("A", "ALIADO", 0, &sector), pisada("P", "NEUTRAL", V_PISADA, &sector, 7.0f);
  // The last field is iNumero, 0 here. The angle of 90 degrees must reach the event as the binary
  // angle 0x40000000.
  TInfoPisada info{dueno.get(), 90.0f, 3, 0};
  pisada->m_eTipoInfoEspecial = INFO_ESPECIAL_PISADA;
  pisada->m_pInfoEspecial = &info;
  EXPECT_FALSE(Clasifica(pisada.get()).m_bValido);
  // Clasifica only holds the footprint; its event appears in Ordena. It names the owner of the
  // footprint as its unit but keeps the position of the print itself, and with priority 38 - 34 =
  // 4 it goes ahead of NINGUNO.
  s.Ordena();
  ASSERT_EQ(s.GetEventos().size(), 2u);
  const E& e = s.GetEventos()[0];
  EXPECT_EQ(e.m_iTipo, E::VEO_PISADAS);
  EXPECT_EQ(e.m_pBicho, dueno.get());
  EXPECT_EQ(e.m_aAngulo, 0x40000000u);
  EXPECT_EQ(e.m_Pos.vPos.x, 7.0f);
  // Held, a footprint with no greater number is not taken again; a newer one is.
  s.Vacia();
  // Vacia does not forget the held footprint. Its number is still 0, which is not greater than 0,
  // so nothing is queued; once it becomes 4 the print counts as new.
  Clasifica(pisada.get());
  s.Ordena();
  EXPECT_EQ(Tipos(), (std::vector<int32_t>{E::NINGUNO}));
  info.iNumero = 4;
  Clasifica(pisada.get());
  s.Ordena();
  EXPECT_EQ(s.GetEventos()[0].m_iTipo, E::VEO_PISADAS);
}

TEST_F(SentidosTest, TargetsComeFromAllyEventsExceptArrestedOnes) {
  Unidad a("A", "ALIADO", V_ALIADO, &sector), preso("P", "ALIADO", V_ALIADO | V_DETENIDO, &sector),
      vehiculo("V", "NEUTRAL", V_HAB_ALIADO, &sector);
  // All three are queued as events, but being an event is not enough to be a target: the arrested
  // ally and the vehicle must not reach the list.
  for (CBicho* p : {a.get(), preso.get(), vehiculo.get()}) s.VeTarget(TTarget(p, p->m_Pos));
  // The capture starts before Ordena because the targets are built, and a bad one is reported, in
  // that call.
  test_support::LogCapture log;
  s.Ordena();
  ASSERT_EQ(s.GetTargets().size(), 1u);
  EXPECT_EQ(s.GetTargets()[0].m_pBicho, a.get());
  EXPECT_TRUE(log.contains("ERR: Sentidos: Se intenta insertar un target chungo en la lista de targets\n"));
}

TEST_F(SentidosTest, IgnoredUnitsAndEventsAreDropped) {
  Unidad a("A", "ALIADO", V_ALIADO, &sector), b("B", "ALIADO", V_ALIADO, &sector, 3.0f);
  s.IgnoraBicho(a.get());
  s.IgnoraEvento(s.ClasificaBicho(b.get(), b->m_Pos));
  s.VeTarget(TTarget(a.get(), a->m_Pos));
  s.VeTarget(TTarget(b.get(), b->m_Pos));
  // One of the two sightings is turned away on entry and the other is queued until Ordena removes
  // it. Events read before the sort may therefore still include an ignored one.
  EXPECT_EQ(Tipos(), (std::vector<int32_t>{E::NINGUNO, E::VEO_ALIADO}));
  s.Ordena();
  EXPECT_EQ(Tipos(), (std::vector<int32_t>{E::NINGUNO}));
}

TEST_F(SentidosTest, DebugPanelsListEveryTypeFromNingunoDown) {
  DebugTraceList traza;
  traza.Init();
  s.IgnoraTipo(E::VEO_TABACO, true);
  // Only priorities below the setting are ignored. With 2, NINGUNO (0) shows as ignored and
  // OIGO_SENUELO, at exactly 2, does not; VEO_TABACO (3) is above it and is ignored through its
  // own switch.
  s.SetPrioridadIgnorada(2);
  s.DebugInfo(&traza);
  E e;
  e.Reset();
  e.DebugInfo(&traza);
  ASSERT_EQ(traza.GetNumEntradas(), 2);
  EXPECT_STREQ(traza.GetTitulo(0), "Sentidos");
  const std::string cuerpo = traza.GetBody(0);
  EXPECT_EQ(cuerpo.find("Numero de eventos ignorados: 0\nNumero de bichos ignorados: 0\nPrioridad ignorada: 2\n"), 0u);
  EXPECT_LT(cuerpo.find("Evento NINGUNO Prioridad: 0 Ignorado: Si\n"), cuerpo.find("Evento MSG_COMENZAD_INVASION"));
  EXPECT_NE(cuerpo.find("Evento VEO_TABACO Prioridad: 3 Ignorado: Si\n"), std::string::npos);
  EXPECT_NE(cuerpo.find("Evento OIGO_SENUELO Prioridad: 2 Ignorado: No\n"), std::string::npos);
  EXPECT_STREQ(traza.GetTitulo(1), "Evento");
  EXPECT_EQ(std::string(traza.GetBody(1)).find("Tipo: NINGUNO\nPrioridad: 0\nBicho: Ninguno\n"), 0u);
}

// ---- Saved form ----

class SentidosGrabaTest : public SentidosTest {
 protected:
  std::vector<uint8_t> Graba(Sentidos& x) {
    StreamMemoria m;
    EXPECT_EQ(x.grabacarga(true, &m), 0);
    return m.datos;
  }
  int32_t Carga(Sentidos& x, const std::vector<uint8_t>& d) {
    StreamMemoria m;
    m.datos = d;
    return x.grabacarga(false, &m);
  }
};

TEST_F(SentidosGrabaTest, ARecordWithEveryPartRoundTripsByteIdentical) {
  TablaBichos tabla;
  // Units are saved by token and found again by it on loading, so the table and these services
  // must stay in place for both directions.
  ScopedMundoGrabacarga servicios(tabla);
  Unidad a("A", "ALIADO", V_ALIADO, nullptr, 1.0f), m("M", "ALEMAN", V_CADAVER, nullptr), p("P", "NEUTRAL", V_PISADA, nullptr);
  for (CBicho* b : {a.get(), m.get(), p.get()}) tabla.Anota(b);
  TInfoPisada info{a.get(), 45.0f, 2, 9};
  p->m_eTipoInfoEspecial = INFO_ESPECIAL_PISADA;
  p->m_pInfoEspecial = &info;
  s.VeTarget(TTarget(a.get(), a->m_Pos));
  s.ClasificaBicho(m.get(), m->m_Pos);
  s.ClasificaBicho(p.get(), p->m_Pos);
  // The word is the code "EVU1", so this queues MSG_COMENZAD_INVASION, the type with the highest
  // priority.
  s.RecibeMensaje(MSG_TRIGGER, 0x45565531);
  s.Ordena();
  s.IgnoraBicho(m.get());
  // After the sort, index 0 is the invasion message. It is ignored only now, after Ordena, so the
  // record holds it both in the event list and among the ignored events.
  s.IgnoraEvento(s.GetEventos()[0]);
  s.IgnoraTipo(E::VEO_TABACO, true);
  s.SetPrioridadIgnorada(5);
  const std::vector<uint8_t> d = Graba(s);
  Sentidos x;
  ASSERT_EQ(Carga(x, d), 0);
  EXPECT_EQ(Graba(x), d);
  // Equal bytes alone would not reveal a part that is left out of the saved form in both
  // directions, so some of the loaded state is compared directly.
  EXPECT_EQ(x.GetEventos().size(), s.GetEventos().size());
  EXPECT_EQ(x.m_Rastreador.m_Pisada.iNumero, 9);
  EXPECT_EQ(x.m_aCadaveresConocidos, std::vector<CBicho*>{m.get()});
  EXPECT_EQ(x.GetTargets().size(), 1u);
  // The closing block repeats the initialised byte: 44 bytes at the end.
  ASSERT_GE(d.size(), 44u);
  // The ignored priority set above opens the closing block, and the initialised byte is the very
  // last one.
  EXPECT_EQ(LeeU32(d, d.size() - 44), 5u);
  EXPECT_EQ(d.back(), 1);
  // Not initialised: one byte.
  Sentidos vacio;
  EXPECT_EQ(Graba(vacio), std::vector<uint8_t>{0});
}

TEST_F(SentidosGrabaTest, BrokenRecordsFailCleanly) {
  const std::vector<uint8_t> d = Graba(s);  // initialised, one NINGUNO event
  Sentidos x;
  // Every cut is tried, from the first byte alone up to one byte short of the whole. Each must
  // fail and leave the object uninitialised, although the same `x` is used again for the next
  // length.
  for (size_t n = 1; n < d.size(); ++n) {
    test_support::LogCapture log;
    EXPECT_EQ(Carga(x, std::vector<uint8_t>(d.begin(), d.begin() + std::ptrdiff_t(n))), 1) << n;
    EXPECT_EQ(x.m_bInicializado, 0) << n;
  }
  // The event count at byte 1, the type of the first event at byte 1 + 4 + 1 + 4.
  const auto Con = [&](size_t i, uint32_t v) {
    std::vector<uint8_t> r = d;
    // Writes the word with its lowest byte first, as the record stores it: 0x80000000 becomes 0,
    // 0, 0, 0x80.
    for (int k = 0; k < 4; ++k) r[i + size_t(k)] = uint8_t(v >> (8 * k));
    return r;
  };
  // As signed numbers these counts are the lowest negative, -1 and the highest positive. The first
  // two must not pass as small, nor the last lead to reading or reserving that many events.
  for (uint32_t n : {0x80000000u, 0xFFFFFFFFu, 0x7FFFFFFFu}) {
    test_support::LogCapture log;
    EXPECT_EQ(Carga(x, Con(1, n)), 1) << n;
  }
  // Type 38 is the last one a record may hold. The 40 of an event never filled in is refused as
  // well.
  for (uint32_t t : {39u, 40u, 41u, 0xFFFFFFFFu}) {
    test_support::LogCapture log;
    EXPECT_EQ(Carga(x, Con(10, t)), 1) << t;
  }
  // The counterpart: a proper type in the same place loads. It shows that the refusals above come
  // from the value and not from the patching, and that an object whose loads have failed can still
  // take a good record.
  EXPECT_EQ(Carga(x, Con(10, 7)), 0);
}

}  // namespace

}  // namespace VELTA_UNICO
