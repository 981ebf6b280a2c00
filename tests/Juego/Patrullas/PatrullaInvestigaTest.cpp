// A patrol's distraction and investigations, each run from the event that starts it to its
// regrouping: the states it goes through, the waits its director is given (the TPAT_* values
// among them, found again when the table is read again in place), the thresholds of a corpse,
// giving up after a failed order, the decoys and a patrol of one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PatrullaPrueba.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace patrulla_prueba;
using E = EventoSentidos;
using O = TOrdenPatrulla;

// The states a run went through (one entry per change) and the waits the director was given.
struct Recorrido {
  std::vector<int32_t> estados;
  std::vector<uint32_t> esperas;
  int32_t nTicks = 0;
};

struct PatrullaInvestiga : ::testing::Test {
  MundoPatrullas m;

  static E Evento(int32_t iTipo, CBicho* pBicho, const TDescriptorPos& pos) {
    E e;
    e.m_iTipo = iTipo;
    e.m_bValido = 1;
    e.m_pBicho = pBicho;
    e.m_Pos = pos;
    return e;
  }
  // A patrol of the sergeant and n - 1 soldiers in one column, at home and settled.
  EntePatrulla* Patrulla(uint32_t n, const char* szToken = "P") {
    EntePatrulla* p = m.Patrulla(szToken, int32_t(n - 1), 1, kEnCasa);
    for (int i = 0; i < 2; ++i) m.Tick();
    return p;
  }
  // The event is heard; then ticks, every walk ending, until the patrol regroups. With bRechaza
  // every walk the soldiers are sent on is refused.
  Recorrido Investiga(EntePatrulla* p, const E& e, bool bRechaza = false, int32_t n = 400) {
    Recorrido r;
    for (uint32_t i = 0; i < p->GetCantBichos(); ++i) MundoPatrullas::Path(p->GetMiembro(i))->rechaza = bRechaza;
    p->GetSentidos().Inserta(e);
    int32_t eAntes = p->GetEstado();
    const CPatrullero* d = p->GetPatrullero(0);
    for (r.nTicks = 1; r.nTicks <= n; ++r.nTicks) {
      m.Llegan();
      m.Tick();
      if (p->GetEstado() == eAntes) continue;
      eAntes = p->GetEstado();
      r.estados.push_back(eAntes);
      if (d->GetOrden().Tipo == O::ESPERA) r.esperas.push_back(d->GetOrden().Tiempo);
      if (eAntes == EP_REAGRUPANDO) break;
    }
    return r;
  }
};

// Each investigation of a patrol of three, to its regrouping, with the waits of the table's
// TPAT_* values (20 at a corpse, 10 at tobacco, 5 at a knocked wall, 10 at a decoy) and the fixed
// ones (4 after a sound, 50 after a movement and beside a stunned comrade).
TEST_F(PatrullaInvestiga, EachInvestigationRunsToItsRegrouping) {
  struct Caso {
    const char* szCaso;
    int32_t iTipo;
    uint32_t uVisto;  // the unit the event names and its visibility kinds; 0: no unit
    std::vector<int32_t> estados;
    std::vector<uint32_t> esperas;
  };
  const Caso casos[] = {
      {"a corpse", E::VEO_MUERTO_DESCONOCIDO, 1,
       {EP_CADAVER_YENDO, EP_CADAVER_EMPARRADOS, EP_CADAVER_ATENDIENDO, EP_REAGRUPANDO}, {20}},
      {"footprints", E::VEO_PISADAS, 0, {EP_PISADAS, EP_PISADAS_MIRANDO, EP_REAGRUPANDO}, {}},
      {"a shot", E::OIGO_DISPARO_ALIADO, 0,
       {EP_SONIDO_ENCARANDO, EP_SONIDO_EMPARRADOS, EP_SONIDO_YENDO, EP_SONIDO_MIRANDO, EP_REAGRUPANDO}, {4}},
      {"a knock on a wall", E::OIGO_GOLPE_PARED, 0,
       {EP_GOLPE_ENCARANDO, EP_GOLPE_YENDO, EP_GOLPE_EMPARRADOS, EP_GOLPE_MIRANDO, EP_REAGRUPANDO}, {5}},
      {"a body falling", E::OIGO_CAER_CUERPO, 0, {EP_MOVIMIENTO_ENCARANDO, EP_MOVIMIENTO_EMPARRADOS, EP_REAGRUPANDO},
       {50}},
      {"a decoy", E::OIGO_SENUELO, 1,
       {EP_SENUELO_YENDO, EP_SENUELO_EMPARRADOS, EP_SENUELO_BUSCANDO, EP_SENUELO_PATEANDO, EP_REAGRUPANDO}, {10}},
      {"a civilian", E::VEO_MISIONERO, 1, {EP_CIVIL_YENDO, EP_CIVIL_ECHANDO_BULLA, EP_REAGRUPANDO}, {}},
      {"a stunned comrade", E::VEO_ATONTADO, 1, {EP_ATONTADO_YENDO, EP_ATONTADO_ESPERANDO, EP_REAGRUPANDO}, {50}},
      {"tobacco", E::VEO_TABACO, 1, {EP_TABACO_YENDO, EP_TABACO_EMPARRADOS, EP_TABACO_COGIENDO, EP_REAGRUPANDO}, {10}},
      {"a distraction", E::MSG_TE_DISTRAIGO, 1, {EP_DISTRAIDO, EP_REAGRUPANDO}, {}},
  };
  int32_t k = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szCaso);
    const std::string sNombre = "P" + std::to_string(k++);
    EntePatrulla* p = Patrulla(3, sNombre.c_str());
    CBicho* u = c.uVisto ? m.Unidad((sNombre + "_U").c_str(), NEUTRAL, 620, 560) : nullptr;
    if (c.iTipo == E::VEO_MUERTO_DESCONOCIDO) u->m_uFlagsBicho |= FL_BICHO_MUERTO;
    const TDescriptorPos donde = u ? u->m_Pos : m.Pos(620, 560);
    test_support::LogCapture log;
    const Recorrido r = Investiga(p, Evento(c.iTipo, u, donde));
    EXPECT_EQ(r.estados, c.estados);
    EXPECT_EQ(r.esperas, c.esperas);
    EXPECT_EQ(log.count("ERR"), 0u) << log.text;
    EXPECT_EQ(p->GetSentidos().m_uPrioridadIgnorada, 0u) << "regrouped: every event again";
    EXPECT_TRUE(p->GetSinFallos());
  }
}

// The followers stand round the point investigated, on the half circle facing the director, 60 to
// 72 from it; a patrol of one investigates alone.
TEST_F(PatrullaInvestiga, TheFollowersSpreadRoundThePointAndALonePatrolGoesAlone) {
  for (const uint32_t n : {1u, 4u}) {
    SCOPED_TRACE(n);
    EntePatrulla* p = Patrulla(n, n == 1 ? "P1" : "P4");
    const TDescriptorPos punto = m.Pos(700, 500);
    p->GetSentidos().Inserta(Evento(E::OIGO_SENUELO, nullptr, punto));
    m.Tick();
    ASSERT_EQ(p->GetEstado(), EP_SENUELO_YENDO);
    for (uint32_t i = 1; i < n; ++i) {
      const TOrdenPatrulla& o = p->GetPatrullero(i)->GetOrden();
      EXPECT_EQ(o.Tipo, O::VE_A_PUNTO) << i;
      const float dx = o.DescPos.vPos.x - punto.vPos.x, dy = o.DescPos.vPos.y - punto.vPos.y;
      const float d = std::sqrt(dx * dx + dy * dy);
      EXPECT_GE(d, 59.9f) << i;
      EXPECT_LE(d, 72.1f) << i;
      EXPECT_LT(o.DescPos.vPos.x, punto.vPos.x + 0.1f) << "on the director's side " << i;
    }
    if (n == 1) {
      EXPECT_EQ(p->GetPatrullero(0)->GetOrden().Tipo, O::VE_A_TARGET) << "the director alone";
    }
  }
}

// A corpse not known before lets footprints (priority 4) interrupt; a known one sets 7; while it
// is attended only events of priority 11 or more (kinds up to 27) get through.
TEST_F(PatrullaInvestiga, ACorpsesThresholds) {
  EntePatrulla* p = Patrulla(3);
  CBicho* muerto = m.Unidad("MUERTO", ALEMAN, 620, 560);
  muerto->m_uFlagsBicho |= FL_BICHO_MUERTO;
  p->GetSentidos().Inserta(Evento(E::VEO_MUERTO_DESCONOCIDO, muerto, muerto->m_Pos));
  m.Tick();
  ASSERT_EQ(p->GetEstado(), EP_CADAVER_YENDO);
  EXPECT_EQ(p->GetSentidos().m_uPrioridadIgnorada, 4u);
  EntePatrulla* q = Patrulla(3, "Q");
  q->GetSentidos().Inserta(Evento(E::VEO_MUERTO_CONOCIDO, muerto, muerto->m_Pos));
  m.Tick();
  ASSERT_EQ(q->GetEstado(), EP_CADAVER_YENDO);
  EXPECT_EQ(q->GetSentidos().m_uPrioridadIgnorada, 7u);
  EXPECT_GT(m.Hasta([&] { return p->GetEstado() == EP_CADAVER_ATENDIENDO; }), 0);
  EXPECT_EQ(p->GetSentidos().m_uPrioridadIgnorada, 11u);
  // Kind 28 (priority 10) is not reported; kind 27 (priority 11) is, and interrupts.
  EXPECT_FALSE(p->GetSentidos().TipoActivo(E::OIGO_VOZ_ALARMA));
  EXPECT_TRUE(p->GetSentidos().TipoActivo(E::OIGO_GOLPE_PARED));
  p->GetSentidos().Inserta(Evento(E::OIGO_GOLPE_PARED, nullptr, m.Pos(400, 400)));
  m.Tick();
  EXPECT_EQ(p->GetEstado(), EP_GOLPE_ENCARANDO);
}

// When a walk of the investigation fails it gives up at its next test: the corpse and the stunned
// comrade also ignore their event from then on; tobacco just regroups (a decoy is ignored from the
// moment it is heard).
TEST_F(PatrullaInvestiga, AFailedOrderGivesUp) {
  struct Caso {
    const char* szCaso;
    int32_t iTipo;
    bool bIgnora;  // the event is not reported again
  };
  int32_t k = 0;
  for (const Caso& c : {Caso{"a corpse", E::VEO_MUERTO_DESCONOCIDO, true}, Caso{"a stunned comrade", E::VEO_ATONTADO, true},
                        Caso{"tobacco", E::VEO_TABACO, false},
                        Caso{"a decoy", E::OIGO_SENUELO, true}}) {
    SCOPED_TRACE(c.szCaso);
    const std::string sNombre = "F" + std::to_string(k++);
    EntePatrulla* p = Patrulla(3, sNombre.c_str());
    CBicho* u = m.Unidad((sNombre + "_U").c_str(), NEUTRAL, 620, 560);
    if (c.iTipo == E::VEO_MUERTO_DESCONOCIDO) u->m_uFlagsBicho |= FL_BICHO_MUERTO;
    const E e = Evento(c.iTipo, u, u->m_Pos);
    const Recorrido r = Investiga(p, e, true);
    ASSERT_EQ(r.estados.size(), 2u) << "straight back to regrouping";
    EXPECT_EQ(r.estados.back(), EP_REAGRUPANDO);
    Sentidos& sentidos = p->GetSentidos();
    sentidos.Inserta(e);
    sentidos.Ordena();
    EXPECT_EQ(sentidos.GetEventos().size(), c.bIgnora ? 1u : 2u) << "with the queue's closing NINGUNO";
    sentidos.Vacia();
  }
}

// The first two decoys are searched for and left lying; the third is kicked. A decoy taken away
// before the search ends is not kicked.
TEST_F(PatrullaInvestiga, TheThirdDecoyIsKicked) {
  EntePatrulla* p = Patrulla(3);
  std::vector<CBicho*> senuelos;
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    senuelos.push_back(m.Unidad(("SENUELO" + std::to_string(i)).c_str(), NEUTRAL, 620.0f + 40.0f * float(i), 560));
    auto* buzon = new percepcion_prueba::ComporRespondon;
    senuelos.back()->m_pComportamiento = buzon;
    CBicho* s = senuelos.back();
    if (i == 3) {
      // Taken away while the patrol searches for it.
      p->GetSentidos().IgnoraTipo(E::OIGO_SENUELO, false);
      p->GetSentidos().Inserta(Evento(E::OIGO_SENUELO, s, s->m_Pos));
      EXPECT_GT(m.Hasta([&] { return p->GetEstado() == EP_SENUELO_BUSCANDO; }), 0);
      s->m_Pos = m.Pos(100, 100);
      EXPECT_GT(m.Hasta([&] { return p->GetEstado() == EP_REAGRUPANDO; }), 0);
      EXPECT_FALSE(buzon->Recibio(MSG_ERES_IMPACTADO)) << "gone from where it was heard: not kicked";
      continue;
    }
    const Recorrido r = Investiga(p, Evento(E::OIGO_SENUELO, s, s->m_Pos));
    ASSERT_GE(r.estados.size(), 4u);
    EXPECT_EQ(r.estados[3], EP_SENUELO_PATEANDO);
    EXPECT_EQ(buzon->Recibio(MSG_ERES_IMPACTADO), i == 2) << "kicked the third time";
    EXPECT_EQ(p->GetSentidos().TipoActivo(E::OIGO_SENUELO), i < 2) << "no decoy reported after the third";
  }
  EXPECT_EQ(p->GetCantSenuelos(), 4u);
}

// A distraction without further messages regroups on the sixth tick after the last one; a
// message meanwhile starts the count again.
TEST_F(PatrullaInvestiga, ADistractionRegroupsOnTheSixthTickAfterTheLastMessage) {
  EntePatrulla* p = Patrulla(3);
  CBicho* u = m.Unidad("DISTRACTOR", ALIADO, 620, 560);
  const E e = Evento(E::MSG_TE_DISTRAIGO, u, u->m_Pos);
  p->GetSentidos().Inserta(e);
  m.Tick();
  ASSERT_EQ(p->GetEstado(), EP_DISTRAIDO);
  for (int32_t t = 0; t < 3; ++t) m.Tick();
  ASSERT_EQ(p->GetContador(), 2);
  p->GetSentidos().Inserta(e);
  m.Tick();
  EXPECT_GE(p->GetContador(), 4) << "a fresh count";
  EXPECT_EQ(p->GetEstado(), EP_DISTRAIDO);
  EXPECT_GT(m.Hasta([&] { return p->GetEstado() == EP_REAGRUPANDO; }, 6, false), 3);
  // From the first message, without another: the sixth tick after it.
  EntePatrulla* q = Patrulla(3, "Q");
  q->GetSentidos().Inserta(e);
  m.Tick();
  ASSERT_EQ(q->GetEstado(), EP_DISTRAIDO);
  EXPECT_EQ(m.Hasta([&] { return q->GetEstado() == EP_REAGRUPANDO; }, 20, false), 6);
}

// The global parameters read again in place, another table at the same address holding its
// entries in another order: the corpse's wait is the new table's TPAT_CADAVER; a table without
// it waits 0 and says so once for that load.
TEST_F(PatrullaInvestiga, TheWaitsFollowATableReadAgainInPlace) {
  CBicho* muerto = m.Unidad("MUERTO", ALEMAN, 620, 560);
  muerto->m_uFlagsBicho |= FL_BICHO_MUERTO;
  auto espera = [&](const char* szToken) {
    EntePatrulla* p = Patrulla(1, szToken);
    const Recorrido r = Investiga(p, Evento(E::VEO_MUERTO_DESCONOCIDO, muerto, muerto->m_Pos));
    return r.esperas.empty() ? -1 : int32_t(r.esperas[0]);
  };
  EXPECT_EQ(espera("A"), 20);
  m.entorno.Parametros(
      "[ .DATOS_POR_NOMBRE ( (TPAT_SENUELO INT 1) (TPAT_GOLPE_PARED INT 2) (TPAT_TABACO INT 3) (TPAT_CADAVER INT 33) ) ]");
  EXPECT_EQ(espera("B"), 33);
  m.entorno.Parametros("[ .DATOS_POR_NOMBRE ( (TPAT_SENUELO INT 1) ) ]");
  test_support::LogCapture log;
  EXPECT_EQ(espera("C"), 0);
  EXPECT_EQ(espera("D"), 0);
  EXPECT_EQ(log.count("ERR: EntePatrulla: falta el dato TPAT_CADAVER en PARGLOBAL.DAT; se usa 0\n"), 1u) << log.text;
  m.entorno.Parametros("[ .DATOS_POR_NOMBRE ( ) ]");
  EXPECT_EQ(espera("E"), 0);
  EXPECT_EQ(log.count("ERR: EntePatrulla: falta el dato TPAT_CADAVER en PARGLOBAL.DAT; se usa 0\n"), 2u)
      << "once more for the new load";
}

}  // namespace

}  // namespace VELTA_UNICO
