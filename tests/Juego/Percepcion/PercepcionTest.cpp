// The scripted soldier's perception: the event table, the rules that choose the tick's candidate,
// the queue, the reaction groups and the saved form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/GestorVentanas/InfoPista.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/ComporPista.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Componentes.h"
#include "PercepcionPrueba.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

using namespace percepcion_prueba;

// The table typed apart from the code: id, debug name, priority, interest, alarm, relayed, main
// group, volatile.
struct Fila {
  int32_t iId;
  // Several rows share the name DESCONOCIDO, so a name does not identify an event; the id does.
  const char* szNombre;
  int32_t iPrioridad, iInteres, iAlarma, iDerivado, iPrincipal, iVolatil;
};
// Ids run from 0 without gaps and equal the row's index. From id 1 down the priority never rises,
// so a lower id wins or ties (9, 10 and 11 share 1840). Two rows are relayed, 21 and 30.
const Fila kTabla[] = {
    {0, "EV_NULO", 0, 0, 0, 0, 0, 0},
    {1, "DESCONOCIDO", 2030, 1, 1, 0, 1, 1},
    {2, "EV_VEB_ALIADO", 2020, 1, 0, 0, 1, 1},
    {3, "DESCONOCIDO", 2010, 1, 1, 0, 1, 1},
    {4, "EV_VED_ALIADO", 2000, 2, 0, 0, 1, 1},
    {5, "EV_COL_ALIADO", 1900, 1, 0, 0, 1, 1},
    {6, "EV_VEB_HAB_ALIADO", 1850, 1, 1, 0, 0, 1},
    {7, "DESCONOCIDO", 1846, 1, 0, 0, 1, 1},
    {8, "DESCONOCIDO", 1845, 1, 0, 0, 1, 1},
    {9, "EV_GOTO_POS", 1840, 3, 0, 0, 0, 0},
    {10, "DESCONOCIDO", 1840, 3, 0, 0, 0, 0},
    {11, "DESCONOCIDO", 1840, 3, 0, 0, 0, 0},
    {12, "EV_VEB_TIBURON", 1825, 1, 1, 0, 0, 1},
    {13, "DESCONOCIDO", 1820, 1, 1, 0, 0, 1},
    {14, "DESCONOCIDO", 1800, 1, 0, 0, 0, 0},
    {15, "EV_VEB_ALEMAN_DISP", 1500, 1, 1, 0, 1, 0},
    {16, "EV_VEB_ALEMAN_HERIDO", 1400, 1, 1, 0, 1, 0},
    {17, "EV_VED_ALEMAN_DISP", 1350, 1, 1, 0, 1, 0},
    {18, "EV_VED_ALEMAN_HERIDO", 1275, 1, 1, 0, 1, 0},
    {19, "EV_VEB_ALEMAN_APUN", 1201, 1, 0, 0, 1, 0},
    {20, "EV_VED_ALEMAN_APUN", 1200, 1, 0, 0, 1, 0},
    {21, "EV_OIR_DISPARO", 1150, 4, 1, 1, 1, 0},
    {22, "EV_OIR_EXPLOSION", 1125, 4, 1, 0, 1, 0},
    {23, "EV_OIR_MOVIMIENTO_PERSONA", 1101, 3, 1, 0, 0, 0},
    {24, "EV_OIR_CAER_CUERPO", 1100, 4, 1, 0, 1, 0},
    {25, "EV_OIR_ALARMA", 1050, 4, 1, 0, 1, 0},
    {26, "EV_VEB_CADAVER_RECIENTE", 1031, 1, 0, 0, 1, 0},
    {27, "EV_VEB_CADAVER_ANTIGUO", 1030, 1, 0, 0, 1, 0},
    {28, "EV_VEB_ALEMAN_ATONTADO_O_ATADO_Y_AMORDAZADO", 1020, 1, 1, 0, 0, 0},
    {29, "DESCONOCIDO", 1010, 1, 0, 0, 0, 0},
    {30, "DESCONOCIDO", 1000, 4, 1, 1, 0, 0},
    {31, "EV_VEB_CADAVER_RECIENTE_VISTO", 990, 1, 0, 0, 1, 0},
    {32, "EV_VEB_CADAVER_ANTIGUO_VISTO", 980, 1, 0, 0, 1, 0},
    {33, "EV_VEB_CHIVATAZO", 970, 1, 0, 0, 0, 0},
    {34, "EV_VEB_PISADA", 950, 5, 0, 0, 1, 0},
    {35, "EV_OIR_MUERTO_VISTO", 500, 4, 1, 0, 1, 0},
    {36, "EV_VEB_HAB_ALIADO_VACIO", 250, 1, 0, 0, 0, 1},
    {37, "EV_OIR_SENUELO", 100, 4, 0, 0, 0, 0},
    {38, "EV_VEB_MISIONERO", 75, 1, 0, 0, 0, 0},
    {39, "EV_VEB_NINO", 50, 1, 0, 0, 0, 0},
    {40, "EV_VEB_PERRO", 25, 1, 0, 0, 0, 0},
    {41, "DESCONOCIDO", 15, 1, 0, 0, 0, 0},
};

TEST(EventoPercepcionTest, TheTableMatchesTheGoldenRows) {
  // Without the size check a row added to the code's table would go unnoticed, since the loop
  // walks the rows typed here.
  ASSERT_EQ(std::size(kTabla), size_t(NUM_EVENTOS_PERCEPCION));
  for (const Fila& f : kTabla) {
    const TFilaEventoPercepcion* r = FilaEventoPercepcion(f.iId);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->iId, f.iId);
    EXPECT_STREQ(r->szNombre, f.szNombre) << f.iId;
    EXPECT_EQ(r->iPrioridad, f.iPrioridad) << f.iId;
    EXPECT_EQ(r->iInteres, f.iInteres) << f.iId;
    EXPECT_EQ(r->bAlarma, f.iAlarma) << f.iId;
    EXPECT_EQ(r->bDerivado, f.iDerivado) << f.iId;
    EXPECT_EQ(r->wPrincipal, f.iPrincipal) << f.iId;
    EXPECT_EQ(r->bVolatil, f.iVolatil) << f.iId;
  }
  // Ids just outside both ends, -1 and 42 with the last valid id at 41, must give null and not a
  // neighbouring row.
  EXPECT_EQ(FilaEventoPercepcion(-1), nullptr);
  EXPECT_EQ(FilaEventoPercepcion(42), nullptr);
}

// A soldier with a sight the test fills, and the allies, corpses and Germans around it.
class PercepcionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    p.Init();
    p.Liga(soldado.get());
    // Turns off the wait that the easiest level puts before an ally sighting, so the tests give
    // the same events whatever level is set. The test of that wait sets it back to 0.
    p.m_bSinEsperaFacil = 1;
    vista.Init(nullptr, soldado.get());
    // Run gets no sight as an argument; the perception reaches it through the soldier, so without
    // this pointer what a test puts in vista would go unseen.
    soldado->m_pVista = &vista;
  }
  // Hands the heard sounds straight to Run. The soldier's own hearing is consulted by the Run
  // without arguments, which has its own test below.
  void Tick(const std::vector<TSonidoOido>& oidos = {}) { p.Run(oidos); }
  // The candidate is what this tick chose and goes back to EV_NULO when nothing is perceived. The
  // head is the front of the queue and can outlast the tick that put it there, as the ladder test
  // shows.
  int32_t Candidato() const { return p.m_Evento.m_iId; }
  int32_t CabezaId() const { return p.Cabeza() ? p.Cabeza()->m_iId : EV_NULO; }
  // The class selects the event; the id is the same 5 for each sound made here, and the place is
  // in the sector shared by the fixture's units.
  TSonidoOido Sonido(int32_t iClase, CBicho* pEmisor, float x = 0.0f) {
    TSonidoOido s;
    s.iId = 5;
    s.iClaseOido = iClase;
    s.pEmisor = pEmisor;
    s.Pos = {{x, 0.0f, 0.0f}, &sector};
    return s;
  }

  CSector sector{};
  // The soldier outlives vista and p, which are declared after him. His destructor sets m_pVista
  // to null before Libera, since the sight is already gone by then.
  Unidad soldado{"SOLDADO", "ALEMAN", 0, &sector};
  VistaFija vista;
  CPercepcion p;
};

TEST_F(PercepcionTest, AnAllyBeatsAShotWhoseAlarmStillCounts) {
  Unidad aliado("A", "ALIADO", V_ALIADO, &sector, 10.0f), tirador("T", "ALIADO", 0, &sector, 50.0f);
  vista.Ve(aliado.get());
  Tick({Sonido(1, tirador.get(), 50.0f)});
  EXPECT_EQ(CabezaId(), EV_VEB_ALIADO);
  // The winning row, EV_VEB_ALIADO, has alarm 0 (priority 2020), so the 1 can only come from the
  // shot that lost with 1150.
  EXPECT_EQ(p.m_bAlarma, 1);
  EXPECT_EQ(p.Cabeza()->m_Target.m_pBicho, aliado.get());
}

TEST_F(PercepcionTest, TiesGoToTheHigherRankThenToTheCloserAlly) {
  Unidad lejos("L", "ALIADO", V_ALIADO, &sector, 100.0f), cerca("C", "ALIADO", V_ALIADO, &sector, 10.0f);
  // The distant ally goes in first, so being first in the list cannot explain the win of the
  // closer one.
  vista.Ve(lejos.get());
  vista.Ve(cerca.get());
  Tick();
  EXPECT_EQ(p.m_Evento.m_Target.m_pBicho, cerca.get());
  // Both sightings have priority 2020, and rank is compared before distance: with rank 3 the ally
  // at 100 now beats the one at 10.
  lejos->m_eRango = 3;
  Tick();
  EXPECT_EQ(p.m_Evento.m_Target.m_pBicho, lejos.get());
  EXPECT_EQ(p.m_Evento.m_iRango, 3);
  // An ally without a sector is not seen.
  vista.Olvida();
  Unidad fuera("F", "ALIADO", V_ALIADO, nullptr);
  vista.Ve(fuera.get());
  Tick();
  EXPECT_EQ(Candidato(), EV_NULO);
}

// His spotlight's lit units are seen as the sight's are, once he is associated with it; he is
// never his own sighting.
TEST_F(PercepcionTest, UnitsLitByHisSpotlightAreSeenOnceHeIsAssociatedWithIt) {
  Unidad aliado("A", "ALIADO", V_ALIADO, &sector, 10.0f);
  FocoLogico foco;
  // The soldier stands in his own spotlight and comes first in its list, so skipping him must not
  // end the walk before the ally is reached.
  foco.m_lBichosIluminados.Anade(soldado.get());
  foco.m_lBichosIluminados.Anade(aliado.get());
  soldado->m_pFoco = &foco;
  Tick();
  EXPECT_EQ(Candidato(), EV_NULO) << "not associated";
  EXPECT_FALSE(soldado->VeBicho(aliado.get()));
  soldado->m_uFlagsBicho |= FL_ASOCIADO_A_FOCO;
  Tick();
  EXPECT_EQ(Candidato(), EV_VEB_ALIADO);
  EXPECT_EQ(p.m_Evento.m_Target.m_pBicho, aliado.get());
  EXPECT_TRUE(soldado->VeBicho(aliado.get()));
  p.m_bVistaActiva = 0;
  Tick();
  EXPECT_EQ(Candidato(), EV_NULO) << "the spotlight is part of the sight";
  // The soldier belongs to the fixture and outlives foco, so his pointer is cleared before this
  // local goes out of scope.
  soldado->m_pFoco = nullptr;
  foco.VaciaListas();
}

// A trail seen this tick is found for a unit that crossed it less than the limit's ticks ago,
// while the candidate ranks below the search limit; one without points on his side is logged.
TEST_F(PercepcionTest, SeenTrailsAreSearchedByCrosserAndAge) {
  // The ally has no visibility kinds and is not put in the sight; the trail is the one way to find
  // him here.
  Unidad aliado("A", "ALIADO", 0, &sector), pista("PISTA_1", "NEUTRAL", CPista::TV_PISTA, &sector, 20.0f);
  TPuntoInspeccion punto{0.0f, 0.0f, 0.0f, &sector};
  TInfoPista info;
  info.m_vInicial = {0.0f, -10.0f};
  info.m_vFinal = {0.0f, 10.0f};
  // One point serves both sides, so the search finds a point whichever side the crossing is
  // recorded on.
  info.m_nPuntosDelante = info.m_nPuntosDetras = 1;
  info.m_pPuntosDelante = info.m_pPuntosDetras = &punto;
  pista->m_eTipoInfoEspecial = INFO_ESPECIAL_PISTA;
  pista->m_pInfoEspecial = &info;
  info.RegistraBicho(aliado.get());
  // The entry is now 3 ticks old. The limit is exclusive: 3 < 4 finds the trail, while with limit
  // 3 the same entry is already too old.
  for (int i = 0; i < 3; ++i) info.EnvejeceRecientes();
  vista.Ve(pista.get());
  Tick();
  EXPECT_EQ(p.BuscaEnPistasVistas(aliado.get(), 4), pista.get());
  EXPECT_EQ(p.BuscaEnPistasVistas(aliado.get(), 3), nullptr) << "crossed 3 ticks ago, limit 3";
  EXPECT_EQ(p.BuscaEnPistasVistas(soldado.get(), 100), nullptr) << "he never crossed it";
  // Written by hand, because the search looks at the current candidate: an id equal to the limit
  // is enough to stop it, and EV_NULO lets it go on.
  p.m_Evento.m_iId = EV_LIMITE_BUSQUEDA_PISTAS;
  EXPECT_EQ(p.BuscaEnPistasVistas(aliado.get(), 4), nullptr) << "a candidate at the limit stops the search";
  p.m_Evento.m_iId = EV_NULO;
  info.m_nPuntosDelante = info.m_nPuntosDetras = 0;
  {
    test_support::LogCapture log;
    EXPECT_EQ(p.BuscaEnPistasVistas(aliado.get(), 4), nullptr);
    EXPECT_NE(log.text.find("ERR: Pista (PISTA_1) sin puntos\n"), std::string::npos) << log.text;
  }
  // info is destroyed before pista, whose destructor still calls Libera, so the unit must let go
  // of the record first.
  pista->m_eTipoInfoEspecial = 0;
  pista->m_pInfoEspecial = nullptr;
}

TEST_F(PercepcionTest, AnOldCorpseIsNewThenSeenThenForgottenOnceAttended) {
  Unidad muerto("M", "ALEMAN", V_CADAVER_VIEJO, &sector);
  vista.Ve(muerto.get());
  // The corpse stays in the sight for all the ticks. The first sighting gives id 27 with priority
  // 1030, and from the second on it is id 32 with 980, however often it is seen again.
  for (int32_t iEsperado : {EV_VEB_CADAVER_ANTIGUO, EV_VEB_CADAVER_ANTIGUO_VISTO, EV_VEB_CADAVER_ANTIGUO_VISTO}) {
    Tick();
    EXPECT_EQ(Candidato(), iEsperado);
  }
  // Attending the corpse silences it for this perception even though it is still in the sight's
  // list.
  p.MarcaCadaverAtendido(muerto.get());
  Tick();
  EXPECT_EQ(Candidato(), EV_NULO);
}

TEST_F(PercepcionTest, AFootprintWithATakenNumberGivesNothing) {
  Unidad dueno("A", "ALIADO", 0, &sector), pisada("P", "NEUTRAL", V_PISADA, &sector);
  TInfoPisada info{dueno.get(), 10.0f, 1, 4};
  pisada->m_eTipoInfoEspecial = INFO_ESPECIAL_PISADA;
  pisada->m_pInfoEspecial = &info;
  vista.Ve(pisada.get());
  Tick();
  EXPECT_EQ(Candidato(), EV_VEB_PISADA);
  EXPECT_EQ(p.m_Evento.m_Pisada.iNumero, 4);
  // The counter moves to one past the footprint taken, 4 + 1 = 5. On the next tick the same
  // footprint still carries number 4, which is below it and gives nothing.
  EXPECT_EQ(p.m_iUltimaPisada, 5);
  Tick();
  EXPECT_EQ(Candidato(), EV_NULO);
}

TEST_F(PercepcionTest, AGermanIsReadByHisAnswer) {
  Unidad aleman("G", "ALEMAN", V_ALEMAN_INTERES, &sector), aliado("A", "ALIADO", 0, &sector);
  vista.Ve(aleman.get());
  // The target travels inside the answer: the ally is not in the soldier's own sight, so he is
  // known through the German alone.
  aleman.compor.respuesta.TargetBicho = TTarget(aliado.get(), aliado->m_Pos);
  struct Caso {
    int32_t iRespuesta, iEsperado;
  } casos[] = {{0, EV_NULO}, {1, EV_VEB_ALEMAN_APUN}, {3, EV_VEB_ALEMAN_DISP}, {5, EV_VEB_ALEMAN_HERIDO}, {7, EV_NULO}};
  // The behaviour copies its respuesta out whenever it is asked what it is doing, so changing the
  // field between ticks changes what the next tick reads. Answers 1, 3 and 5 give ids 19, 15 and
  // 16; 0 and 7 give nothing.
  for (const Caso& c : casos) {
    aleman.compor.respuesta.iRespuesta = c.iRespuesta;
    Tick();
    EXPECT_EQ(Candidato(), c.iEsperado) << c.iRespuesta;
  }
}

TEST_F(PercepcionTest, MinimumPriorityAndAttendFlagsFilterEvents) {
  p.m_iPrioridadMinima = 1000;
  // Class 6 is the decoy sound, id 37 with priority 100, which is under the minimum of 1000.
  Tick({Sonido(6, nullptr)});
  EXPECT_EQ(Candidato(), EV_NULO);
  // The 0 closes the list. The ally's 2020 would pass the minimum of 1000, so in the next tick it
  // is the attend flag that holds him back.
  const int32_t ids[] = {EV_VEB_ALIADO, EV_VED_ALIADO, 0};
  p.IgnoraEventos(ids);
  Unidad aliado("A", "ALIADO", V_ALIADO, &sector);
  vista.Ve(aliado.get());
  Tick();
  EXPECT_EQ(Candidato(), EV_NULO);
  // Resets the minimum priority as well as the attend flags.
  p.AtiendeTodos();
  EXPECT_EQ(p.m_iPrioridadMinima, 0);
  Tick();
  EXPECT_EQ(Candidato(), EV_VEB_ALIADO);
}

TEST_F(PercepcionTest, HeardSoundsGiveTheirIdsAndTheirOwnSoundsAreNotHeard) {
  Unidad otro("O", "ALIADO", 0, &sector, 5.0f);
  // Several classes can lead to one event, as 5 and 13 do for the alarm, and classes 0 and 9 lead
  // to none.
  struct Caso {
    int32_t iClase, iEsperado;
  } casos[] = {{4, EV_OIR_MOVIMIENTO_PERSONA}, {5, EV_OIR_ALARMA}, {13, EV_OIR_ALARMA}, {6, EV_OIR_SENUELO},
               {8, EV_OIR_EXPLOSION},          {12, EV_OIR_CAER_CUERPO}, {0, EV_NULO}, {9, EV_NULO}};
  for (const Caso& c : casos) {
    Tick({Sonido(c.iClase, otro.get(), 5.0f)});
    EXPECT_EQ(Candidato(), c.iEsperado) << c.iClase;
  }
  // Class 8 gave EV_OIR_EXPLOSION in the loop when another unit made it; here the emitter is the
  // listener himself, and that alone drops it.
  Tick({Sonido(8, soldado.get())});
  EXPECT_EQ(Candidato(), EV_NULO);
}

// A hearing whose heard list the test fills.
class OidoFijo final : public Oido {
 public:
  // Adds to the inherited list directly, with no distance or map test. The list holds the pointer,
  // so the event must outlive its use.
  void Oye(EventoSonido* e) { m_lOidos.Anade(e); }
};

TEST_F(PercepcionTest, TheSoldiersOwnHearingFeedsHisTick) {
  Unidad otro("O", "ALIADO", 0, &sector, 5.0f);
  EventoSonido pasos;
  pasos.m_iId = 7;
  pasos.m_uTipoOido = 4;
  pasos.m_vPos = {5.0f, 0.0f, 0.0f};
  pasos.m_pSector = &sector;
  pasos.m_pEmisor = otro.get();
  OidoFijo oido;
  oido.Oye(&pasos);
  p.Run();
  EXPECT_EQ(Candidato(), EV_NULO) << "no hearing: nothing heard";
  soldado->m_pOido = &oido;
  p.Run();
  // Both the hearing and the sound are locals and the soldier is not, so he must not keep the
  // pointer.
  soldado->m_pOido = nullptr;
  EXPECT_EQ(Candidato(), EV_OIR_MOVIMIENTO_PERSONA);
}

TEST_F(PercepcionTest, ASoldierOnALadderPerceivesNothingAndKeepsHisQueue) {
  Unidad aliado("A", "ALIADO", V_ALIADO, &sector);
  vista.Ve(aliado.get());
  Tick();
  ASSERT_EQ(CabezaId(), EV_VEB_ALIADO);
  // With an ally in sight and an explosion heard, the tick would normally have two events to
  // choose from; the climbing state suppresses both and leaves the queue as it was.
  soldado->m_eEstadoFisico = FST_ESCALANDO;
  Tick({Sonido(8, nullptr)});
  EXPECT_EQ(Candidato(), EV_NULO);
  EXPECT_EQ(CabezaId(), EV_VEB_ALIADO);
  EXPECT_EQ(p.m_aCola.size(), 1u);
}

TEST_F(PercepcionTest, SeeingTheSameAllyEveryTickRefreshesTheHead) {
  Unidad aliado("A", "ALIADO", V_ALIADO, &sector, 10.0f);
  vista.Ve(aliado.get());
  Tick();
  // A cleared flag means the behaviour has already taken the head. The repeated sighting must set
  // it again, or the new position would go unnoticed.
  p.m_bCabezaNueva = 0;  // the behaviour has taken it
  aliado->m_Pos.vPos.x = 20.0f;
  // The sight was handed the position when the unit was added, so he is added again after moving
  // for the tick to get x = 20.
  vista.Olvida();
  vista.Ve(aliado.get());
  Tick();
  ASSERT_EQ(p.m_aCola.size(), 1u);
  EXPECT_EQ(p.m_bCabezaNueva, 1);
  EXPECT_EQ(p.Cabeza()->m_Target.m_PosBicho.vPos.x, 20.0f);
}

TEST_F(PercepcionTest, ATakenVolatileHeadGivesWayToALowerEvent) {
  Unidad aliado("A", "ALIADO", V_ALIADO, &sector), perro("P", "NEUTRAL", V_PERRO, &sector);
  vista.Ve(aliado.get());
  Tick();
  // The ally's row is volatile, so once taken it yields even to the dog with priority 25 against
  // 2020. It is dropped, not moved back, which leaves one entry.
  p.m_bCabezaNueva = 0;
  vista.Olvida();
  vista.Ve(perro.get());
  Tick();
  EXPECT_EQ(CabezaId(), EV_VEB_PERRO);
  EXPECT_EQ(p.m_aCola.size(), 1u);
  // Not yet taken, the head stays and the lower event queues behind it.
  CPercepcion q;
  q.Init();
  q.Liga(soldado.get());
  q.m_bSinEsperaFacil = 1;
  vista.Olvida();
  vista.Ve(aliado.get());
  q.Run({});
  vista.Olvida();
  vista.Ve(perro.get());
  q.Run({});
  // In q the head's flag is still set, so the ally stays and the queue is in order of priority,
  // 2020 before 25.
  ASSERT_EQ(q.m_aCola.size(), 2u);
  EXPECT_EQ(q.m_aCola[0].m_iId, EV_VEB_ALIADO);
  EXPECT_EQ(q.m_aCola[1].m_iId, EV_VEB_PERRO);
}

TEST_F(PercepcionTest, OnTheEasiestLevelTheSameAllyWaitsTPlusOneTicks) {
  CGestorMsb msb;
  msb.Init();
  test_support::ScopedGlobal<CGestorMsb> conMsb(g_pGestorMsb, &msb);
  CParametrosGlobales parametros;
  {
    test_support::LogCapture log;  // the parameters without their other sections assert
    mundo_prueba::Documento doc("[ .DATOS_POR_NOMBRE ( (TICKS_ESPERA_VISTA_MODO_FACIL INT 2) ) ]");
    parametros.CargaDe(doc.Raiz());
  }
  test_support::ScopedGlobal<CParametrosGlobales> conParametros(g_pParametrosGlobales, &parametros);
  // The level is global to the program, so the old one is kept and put back before the final
  // check, where a failure can no longer leak it into other tests.
  const uint32_t uNivel = GetNivelDificultad();
  SetNivelDificultad(FACIL);
  p.m_bSinEsperaFacil = 0;
  Unidad aliado("A", "ALIADO", V_ALIADO, &sector);
  vista.Ve(aliado.get());
  std::vector<int32_t> ids;
  for (int i = 0; i < 5; ++i) {
    Tick();
    ids.push_back(Candidato());
  }
  SetNivelDificultad(uNivel);
  // With the parameter at 2 the wait lasts 2 + 1 = 3 ticks, and the fourth tick gives the real
  // sighting. He stays in sight throughout, so the wait does not start again on the fifth.
  EXPECT_EQ(ids, (std::vector<int32_t>{EV_VEB_ALIADO_ESPERA, EV_VEB_ALIADO_ESPERA, EV_VEB_ALIADO_ESPERA, EV_VEB_ALIADO,
                                       EV_VEB_ALIADO}));
}

TEST_F(PercepcionTest, ToldEventsCompeteAtTheEndOfTheTick) {
  Unidad aliado("A", "ALIADO", V_ALIADO, &sector), chivato("C", "ALEMAN", 0, &sector), perro("P", "NEUTRAL", V_PERRO, &sector);
  TChoque choque{aliado.get(), 0, 0, 0, true};
  // A message is stored in m_aDiferidos and does not change the candidate at once. The tick then
  // weighs it against what is seen, 1900 for the collision against 25 for the dog, and empties the
  // list.
  p.RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&choque));
  vista.Ve(perro.get());
  Tick();
  EXPECT_EQ(Candidato(), EV_COL_ALIADO);
  EXPECT_TRUE(p.m_aDiferidos.empty());
  // A tip-off that loses to the seen ally sends its informer to the confinement point.
  vista.Olvida();
  vista.Ve(aliado.get());
  TChivatazo c{chivato.get(), TTarget(aliado.get(), aliado->m_Pos)};
  p.RecibeMensaje(MSG_TE_ESTOY_DICIENDO_LA_POSICION_DE_UN_ALIADO, reinterpret_cast<intptr_t>(&c));
  Tick();
  EXPECT_EQ(Candidato(), EV_VEB_ALIADO);
  // The informer's behaviour records the messages it gets, which is how the test sees the order
  // sent when his tip-off lost.
  EXPECT_TRUE(chivato.compor.Recibio(MSG_VE_A_PUNTO_DE_CONFINAMIENTO));
  // Position orders reach only the soldiers they are for.
  TDescriptorPos destino = {{1.0f, 2.0f, 0.0f}, &sector};
  p.RecibeMensaje(MSG_FRANCOTIRADOR_ACUDE_A_POS, reinterpret_cast<intptr_t>(&destino));
  // Without the sniper flag the order is dropped on arrival, so nothing is left for the next tick
  // to consider.
  EXPECT_TRUE(p.m_aDiferidos.empty());
  soldado->m_uFlagsBicho |= FL_FRANCOTIRADOR_ALEMAN;
  p.RecibeMensaje(MSG_FRANCOTIRADOR_ACUDE_A_POS, reinterpret_cast<intptr_t>(&destino));
  // The ally has to leave the sight first: his 2020 would beat the 1840 of EV_GOTO_POS.
  vista.Olvida();
  Tick();
  EXPECT_EQ(Candidato(), EV_GOTO_POS);
  EXPECT_EQ(p.m_Evento.m_Pos.vPos.y, 2.0f);
}

TEST_F(PercepcionTest, TheDebugPanelShowsTheEventsAndSwitches) {
  Unidad muerto("M", "ALEMAN", V_CADAVER_VIEJO, &sector);
  vista.Ve(muerto.get());
  Tick();
  // Ignored after the tick, so the panel shows the event already chosen next to switches changed
  // since then.
  const int32_t ids[] = {EV_VEB_PERRO, 0};
  p.IgnoraEventos(ids);
  DebugTraceList traza;
  traza.Init();
  p.DebugInfo(&traza);
  ASSERT_EQ(traza.GetNumEntradas(), 1);
  const std::string cuerpo = traza.GetBody(0);
  // A find result of 0 means the panel must begin with this text, while the later checks accept
  // theirs at whatever place.
  EXPECT_EQ(cuerpo.find("Evento: EV_VEB_CADAVER_ANTIGUO \nBicho Interes: M ("), 0u) << cuerpo;
  EXPECT_NE(cuerpo.find("Eventos Ignorados: EV_VEB_PERRO \n"), std::string::npos) << cuerpo;
  EXPECT_NE(cuerpo.find("Cadaveres Ignorables: (No ha sido atendido) M"), std::string::npos) << cuerpo;
  EXPECT_NE(cuerpo.find("Hace caso a vista: Si\nHace caso a oido: Si\nIgnorando sonidos: No (-1)\nPrioridad Minima: 0"),
            std::string::npos)
      << cuerpo;
}

// ---- The reaction groups ----

class PercepcionReaccionesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gestor.Init();
    mundo.mundo.m_pGestorReacciones = &gestor;
  }
  // gestor is declared after mundo and is destroyed first, so the world must drop its pointer
  // before that happens.
  void TearDown() override { mundo.mundo.m_pGestorReacciones = nullptr; }
  mundo_prueba::MundoPublicado mundo;
  CGestorReacciones gestor;
  CSector sector{};
};

TEST_F(PercepcionReaccionesTest, AShotHeardByThreeSoldiersIsOneGroupDecidedTheNextTick) {
  Unidad tirador("T", "ALIADO", 0, &sector, 30.0f);
  Unidad s1("S1", "ALEMAN", 0, &sector, 1.0f), s2("S2", "ALEMAN", 0, &sector, 2.0f), s3("S3", "ALEMAN", 0, &sector, 3.0f);
  CPercepcion p[3];
  Unidad* soldados[3] = {&s1, &s2, &s3};
  // The three soldiers are given the same sound, with one id and one emitter, and their reports
  // end up in a single group of three.
  TSonidoOido disparo;
  disparo.iId = 9;
  disparo.iClaseOido = 1;
  disparo.pEmisor = tirador.get();
  disparo.Pos = tirador->m_Pos;
  for (int i = 0; i < 3; ++i) {
    p[i].Init();
    p[i].Liga(soldados[i]->get());
    p[i].m_bSinEsperaFacil = 1;
    // A shot is a relayed event: it goes to the reactions manager and leaves the soldier a
    // reference in m_aReacciones, with neither a candidate nor a queue entry this tick.
    p[i].Run({disparo});
    EXPECT_EQ(p[i].Cabeza(), nullptr) << "relayed events never queue";
    EXPECT_EQ(p[i].m_Evento.m_iId, EV_NULO);
    ASSERT_EQ(p[i].m_aReacciones.size(), 1u);
  }
  ASSERT_EQ(gestor.m_aGrupos.size(), 1u);
  EXPECT_EQ(gestor.m_aGrupos[0]->m_nUnidades, 3u);
  // The manager has to run between the two ticks. It decides for the group, and the soldiers
  // collect the outcome in their next Run.
  gestor.Run();
  for (int i = 0; i < 3; ++i) {
    p[i].Run({});
    EXPECT_EQ(p[i].Cabeza() ? p[i].Cabeza()->m_iId : EV_NULO, EV_OIR_DISPARO) << i;
    EXPECT_EQ(p[i].Cabeza()->m_bDeGestorReacciones, 1);
    EXPECT_TRUE(p[i].m_aReacciones.empty());
  }
  // The units leave the group as they collect their reactions; the group itself is still in the
  // manager's list with a count of 0.
  EXPECT_EQ(gestor.m_aGrupos[0]->m_nUnidades, 0u);
}

TEST_F(PercepcionReaccionesTest, ADecidedShotTakesTheHeadFromAnOldCorpse) {
  Unidad soldado("S", "ALEMAN", 0, &sector), muerto("M", "ALEMAN", V_CADAVER_VIEJO, &sector),
      tirador("T", "ALIADO", 0, &sector);
  VistaFija vista;
  vista.Init(nullptr, soldado.get());
  soldado->m_pVista = &vista;
  CPercepcion p;
  p.Init();
  p.Liga(soldado.get());
  vista.Ve(muerto.get());
  p.Run({});
  ASSERT_EQ(p.Cabeza()->m_iId, EV_VEB_CADAVER_ANTIGUO);
  vista.Olvida();
  TSonidoOido disparo;
  disparo.iClaseOido = 1;
  disparo.pEmisor = tirador.get();
  p.Run({disparo});
  gestor.Run();
  p.Run({});
  // The corpse is not volatile (1030 against the shot's 1150), yet it does not wait behind the
  // decided shot; the queue holds the shot alone.
  ASSERT_EQ(p.m_aCola.size(), 1u);
  EXPECT_EQ(p.Cabeza()->m_iId, EV_OIR_DISPARO);
}

TEST_F(PercepcionReaccionesTest, LoadedPairsOutOfRangeAreDroppedWithAnError) {
  Unidad soldado("S", "ALEMAN", 0, &sector);
  CPercepcion p;
  p.Init();
  p.Liga(soldado.get());
  // Set by hand, as a loaded record could leave them. No group exists in the manager, so 5 is past
  // the end, and -1 is below the start.
  p.m_aReacciones = {{5, 0}, {-1, 2}};
  test_support::LogCapture log;
  p.Run({});
  EXPECT_TRUE(p.m_aReacciones.empty());
  EXPECT_TRUE(log.contains("ERR: Percepcion: reaccion (5, 0) fuera de rango, descartada\n"));
}

// ---- Saved form ----

std::vector<uint8_t> Graba(CPercepcion& x) {
  StreamMemoria m;
  EXPECT_EQ(x.grabacarga(true, &m), 0);
  return m.datos;
}
// The same grabacarga saves and loads, chosen by its first argument. It returns 0 on success and
// the broken records below get 1.
int32_t Carga(CPercepcion& x, const std::vector<uint8_t>& d) {
  StreamMemoria m;
  m.datos = d;
  return x.grabacarga(false, &m);
}

TEST_F(PercepcionTest, ARecordWithEveryPartRoundTripsByteIdentical) {
  TablaBichos tabla;
  ScopedMundoGrabacarga servicios(tabla);
  Unidad aliado("A", "ALIADO", V_ALIADO, nullptr, 3.0f), muerto("M", "ALEMAN", V_CADAVER_VIEJO, nullptr),
      puerta("D", "NEUTRAL", V_TRANSFER, nullptr);
  // The record refers to these four units, so they are entered in the table from which a load gets
  // them back.
  for (CBicho* b : {soldado.get(), aliado.get(), muerto.get(), puerta.get()}) tabla.Anota(b);
  // The ally needs a sector just for the tick, as one without it is not seen. Afterwards it is
  // cleared on him and in the two copies the tick made, in the queue and in the candidate.
  aliado->m_Pos.pSector = &sector;
  vista.Ve(muerto.get());
  vista.Ve(puerta.get());
  vista.Ve(aliado.get());
  Tick();
  aliado->m_Pos.pSector = nullptr;
  p.m_aCola[0].m_Target.m_PosBicho.pSector = nullptr;
  p.m_Evento.m_Target.m_PosBicho.pSector = nullptr;
  // Leaves one deferred event waiting, so that part of the record is not empty either.
  p.VeAliado(TTarget(aliado.get(), aliado->m_Pos));
  p.IgnoraBicho(muerto.get(), true);
  p.m_aReacciones = {{1, 2}};
  // A non-zero byte inside the reserved block shows that the block is carried through the round
  // trip and not written as zeros.
  p.m_aReservado[100] = 0x5A;
  const std::vector<uint8_t> d = Graba(p);
  EXPECT_EQ(std::string(d.begin() + 1, d.begin() + 5), "SENT");
  EXPECT_EQ(std::string(d.end() - 4, d.end()), "SENT");
  CPercepcion x;
  ASSERT_EQ(Carga(x, d), 0);
  EXPECT_EQ(Graba(x), d);
  EXPECT_EQ(x.m_pBicho, soldado.get());
  EXPECT_EQ(x.m_aCola.size(), 1u);
  EXPECT_EQ(x.m_aDiferidos.size(), 1u);
  EXPECT_EQ(x.m_TransfersVistos.aBichos, std::vector<CBicho*>{puerta.get()});
  EXPECT_EQ(x.m_aCadaveres.size(), 1u);
  EXPECT_EQ(x.m_aReservado[100], 0x5A);
  CPercepcion vacio;
  // A perception that was not initialised saves as a single zero byte, with no tags.
  EXPECT_EQ(Graba(vacio), std::vector<uint8_t>{0});
}

TEST_F(PercepcionTest, BrokenRecordsFailCleanly) {
  const std::vector<uint8_t> d = Graba(p);
  CPercepcion x;
  // Every cut, a step of 7 through the reserved block.
  for (size_t n = 1; n < d.size(); n += (n > 300 && n < d.size() - 300 ? 7 : 1)) {
    test_support::LogCapture log;
    EXPECT_EQ(Carga(x, std::vector<uint8_t>(d.begin(), d.begin() + std::ptrdiff_t(n))), 1) << n;
    // x is reused from one cut to the next, so a failed load must leave it uninitialised and fit
    // for another attempt.
    EXPECT_EQ(x.m_bInicializado, 0) << n;
  }
  // Returns a copy of the good record with four bytes replaced, lowest byte first: 0x80000000 is
  // written as 00 00 00 80.
  const auto Con = [&](size_t i, uint32_t v) {
    std::vector<uint8_t> r = d;
    for (int k = 0; k < 4; ++k) r[i + size_t(k)] = uint8_t(v >> (8 * k));
    return r;
  };
  // Both tags are compared.
  for (size_t i : {size_t(1), d.size() - 4}) {
    std::vector<uint8_t> r = d;
    r[i] = 'X';
    test_support::LogCapture log;
    EXPECT_EQ(Carga(x, r), 1) << i;
  }
  // The candidate's id follows the tag and the owner (a null reference: a length word and a NUL).
  const size_t iId = 1 + 4 + 5;
  // The offset is 1 + 4 + 5 = 10. The first id is one past the last row, 41, and the second is -1
  // as a signed number.
  for (uint32_t id : {42u, 0xFFFFFFFFu}) {
    test_support::LogCapture log;
    EXPECT_EQ(Carga(x, Con(iId, id)), 1) << id;
  }
  // The first kept list's header follows the easy-wait byte and the 42 attend bytes (all ones).
  size_t iLista = 0;
  // Looks for 42 bytes of 1 in a row, then steps over further ones to the first byte that differs.
  // An iLista of 0 doubles as not found, which the ASSERT_GT after the loop catches.
  for (size_t i = iId; i + 42 < d.size() && !iLista; ++i)
    if (std::all_of(d.begin() + std::ptrdiff_t(i), d.begin() + std::ptrdiff_t(i + 42), [](uint8_t b) { return b == 1; }))
      for (iLista = i; d[iLista] == 1;) ++iLista;
  ASSERT_GT(iLista, iId);
  ASSERT_EQ(LeeU32(d, iLista), 0u);
  ASSERT_EQ(LeeU32(d, iLista + 4), 8u);
  // Offsets 0, 4 and 8 are the three words of the list's header. The 9 is one more than the 8 held
  // in the second word, and the larger values are negative when read as signed.
  struct Caso {
    size_t iDesp;
    uint32_t v;
  } casos[] = {{0, 0x80000000u}, {0, 0xFFFFFFFFu}, {0, 9u}, {4, 0xFFFFFFFFu}, {8, 0u}, {8, 0xFFFFFFFFu}};
  for (const Caso& c : casos) {
    test_support::LogCapture log;
    EXPECT_EQ(Carga(x, Con(iLista + c.iDesp, c.v)), 1) << c.iDesp << " " << c.v;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
