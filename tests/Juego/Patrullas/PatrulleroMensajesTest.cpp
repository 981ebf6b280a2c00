// A patrol soldier's binding and messages: the ranks and uniforms his patrol gives, what he answers
// when asked what he does, a vehicle bearing down on him twice, the comrade who stalks him, and a
// hit, which tells his patrol of an enemy attacker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PatrullaPrueba.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/InfoTraje.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace patrulla_prueba;
using O = TOrdenPatrulla;
using P = CPatrullero;

int32_t Uniformes(const CBicho* b) { return b->m_pContenedor ? b->m_pContenedor->CuentaTipo(INFO_ESPECIAL_TRAJE) : 0; }

// The sergeant is a corporal and the soldiers are privates; with uniforms real each gets one, and
// bound again he gets another only when he wears none of kind 4 (a uniform).
TEST(PatrulleroBinding, RanksAndUniforms) {
  for (const bool bVirtual : {true, false}) {
    SCOPED_TRACE(bVirtual ? "virtual uniforms" : "real uniforms");
    MundoPatrullas m;
    if (!bVirtual) {
      std::string texto = kParametrosPatrulla;
      texto.replace(texto.find(".UNIFORME_VIRTUAL 1"), 19, ".UNIFORME_VIRTUAL 0");
      m.entorno.Parametros(texto.c_str());
    }
    EntePatrulla* p = m.Patrulla("P", 1, 2, kEnCasa);
    ASSERT_EQ(p->GetCantBichos(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(p->GetMiembro(i)->m_eRango, i == 0 ? 2 : 1) << i;
      EXPECT_EQ(Uniformes(p->GetMiembro(i)), bVirtual ? 0 : 1) << i;
    }
    if (bVirtual) continue;
    // Bound again: the uniform he wears (kind 4) is enough; one of another kind is not.
    CBicho* b = p->GetMiembro(1);
    P* s = p->GetPatrullero(1);
    EXPECT_EQ(s->IniciaEnPatrulla(p), 0);
    EXPECT_EQ(Uniformes(b), 1);
    const CBicho* pPuesto = b->m_pContenedor->BuscaPorTipo(INFO_ESPECIAL_TRAJE);
    ASSERT_NE(pPuesto, nullptr);
    static_cast<TInfoTraje*>(pPuesto->m_pInfoEspecial)->eTipo = TInfoTraje::PRESO;
    EXPECT_EQ(s->IniciaEnPatrulla(p), 0);
    EXPECT_EQ(Uniformes(b), 2);
  }
}

// The sergeant at (500, 500), a squad member 60 east of him and that one's window dummy.
struct PatrulleroMensajes : SargentoSolo {
  CBicho* u = m.Unidad("ENEMIGO", ALIADO, 560, 500);  // not seen as an enemy: no fight starts
  CDummy dummy;
  void SetUp() override {
    dummy.m_pBicho = u;
    dummy.m_Pos = m.Pos(540, 520);
    for (int i = 0; i < 2; ++i) m.Tick();
  }
  TRespuestaQueHaces Pregunta() {
    TRespuestaQueHaces r;
    r.iRespuesta = 9;
    b->RecibeMensaje(MSG_DIME_LO_QUE_HACES, reinterpret_cast<intptr_t>(&r));
    return r;
  }
  // Aims at the target until he holds it (ApuntandoFijo), seeing it.
  void Fija(const TTarget& t, int32_t eOrden = O::APUNTA) {
    VistaPatrulla* v = MundoPatrullas::VistaDe(b);
    if (t.m_pDummy)
      v->VeDummy(t.m_pDummy);
    else
      v->Ve(t.m_pBicho);
    s->Orden(O(eOrden, t));
    for (int i = 0; i < 6 && s->GetEstado() != P::ApuntandoFijo && s->GetEstado() != P::DisparandoYendoLaBala; ++i)
      m.Tick();
  }
  void Hiere(IBicho* pOrigen, CDummy* pDummy, int32_t iTipo = TImpacto::TIPO_PISTOLA) {
    TImpacto impacto;
    impacto.InitDeTabla(iTipo);
    TMensajeImpacto msg{pOrigen, pDummy, &impacto, 560, 500, 0, u->m_Pos.pSector, 0};
    b->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&msg));
  }
};

// What he does: the unit he holds in his sights (1) or fires at (3), the dummy (2, 4), nothing
// otherwise (0); wounded, who hit him: a unit (5) or a dummy (6).
TEST_F(PatrulleroMensajes, AskedWhatHeDoesHeNamesHisTargetOrWhoHitHim) {
  EXPECT_EQ(Pregunta().iRespuesta, 0) << "at home";
  TTarget tu, td;
  tu.SetBichoEnPos(u, u->m_Pos);
  td.SetDummy(&dummy);
  Fija(tu);
  ASSERT_EQ(s->GetEstado(), P::ApuntandoFijo);
  TRespuestaQueHaces r = Pregunta();
  EXPECT_EQ(r.iRespuesta, 1);
  EXPECT_EQ(r.TargetBicho.GetBicho(), u);
  Fija(td);
  ASSERT_EQ(s->GetEstado(), P::ApuntandoFijo);
  r = Pregunta();
  EXPECT_EQ(r.iRespuesta, 2) << "a dummy held in his sights";
  EXPECT_EQ(r.TargetDummy.m_pDummy, &dummy);
  Fija(td, O::DISPARA);
  ASSERT_TRUE(s->GetEstado() == P::DisparandoFijo || s->GetEstado() == P::DisparandoYendoLaBala)
      << P::NombreEstado(s->GetEstado());
  EXPECT_EQ(Pregunta().iRespuesta, 4);
  Hiere(nullptr, &dummy);
  r = Pregunta();
  EXPECT_EQ(r.iRespuesta, 6) << "hit through the window";
  EXPECT_EQ(r.TargetDummy.m_pDummy, &dummy);
}

TEST_F(PatrulleroMensajes, AskedWhileWoundedByAUnitHeNamesIt) {
  Hiere(u, nullptr);
  ASSERT_TRUE(s->GetFlags() & P::FL_HERIDO);
  const TRespuestaQueHaces r = Pregunta();
  EXPECT_EQ(r.iRespuesta, 5);
  EXPECT_EQ(r.TargetBicho.GetBicho(), u);
}

// A vehicle bearing down on him: he runs to the escape point the message gives; a second warning
// while he runs does not change it; the escape over, his order is carried out again.
TEST_F(PatrulleroMensajes, ASecondRunOverWarningKeepsHisEscapePoint) {
  s->Orden(O(O::ESPERA, O::TTiempo{100}));
  pt->pedidos.clear();
  TPuntoEscape primero{{520, 560, 0}}, segundo{{440, 440, 0}};
  b->RecibeMensaje(MSG_ESTAS_EN_ZONA_DE_ATROPELLO, reinterpret_cast<intptr_t>(&primero));
  ASSERT_TRUE(s->GetFlags() & P::FL_EN_ZONA_DE_ATROPELLO);
  ASSERT_EQ(pt->pedidos.size(), 1u);
  EXPECT_EQ(pt->pedidos.back().x, 520.0f);
  EXPECT_FLOAT_EQ(pt->velocidades.back(), 6.5f);
  b->RecibeMensaje(MSG_ESTAS_EN_ZONA_DE_ATROPELLO, reinterpret_cast<intptr_t>(&segundo));
  EXPECT_EQ(pt->pedidos.size(), 1u) << "the escape point stays";
  m.Tick();
  EXPECT_EQ(s->GetEstado(), P::Esperando);
  EXPECT_GT(m.Hasta([&] { return !(s->GetFlags() & P::FL_EN_ZONA_DE_ATROPELLO); }, 10), 0);
  EXPECT_EQ(s->GetEstado(), P::Esperando) << "his order again";
  EXPECT_EQ(s->GetOrden().Tiempo, 100u) << "from its start";
}

// A bump by the unit that stalks him reaches nobody; by anybody else it reaches his patrol's
// senses (an enemy bumping into him is seen).
TEST_F(PatrulleroMensajes, TheStalkersBumpIsNotPassedOn) {
  CBicho* otro = m.Unidad("OTRO", ALIADO, 520, 500, percepcion_prueba::V_ALIADO);
  b->RecibeMensaje(MSG_TE_ACECHO_SIGILOSO, reinterpret_cast<intptr_t>(u));
  EXPECT_EQ(s->GetAcechador(), u);
  const size_t nAntes = p->GetSentidos().GetEventos().size();
  TChoque choque;
  choque.m_pBicho = u;
  b->RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&choque));
  EXPECT_EQ(p->GetSentidos().GetEventos().size(), nAntes) << "the stalker's bump";
  choque.m_pBicho = otro;
  b->RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&choque));
  EXPECT_EQ(p->GetSentidos().GetEventos().size(), nAntes + 1);
  b->RecibeMensaje(MSG_DEJO_DE_ACECHARTE_SIGILOSO, 0);
  EXPECT_EQ(s->GetAcechador(), nullptr);
}

// A hit tells the patrol: it is nervous and watches transfers, and an attacker of the squad's
// side becomes one of its targets; a German or neutral one does not (the senses take targets of
// that side only).
TEST_F(PatrulleroMensajes, AHitTellsThePatrolOfTheAttacker) {
  // Only a squad member, or a window dummy of one, becomes the patrol's target: a German, a
  // neutral or a German's dummy only sets the patrol on edge.
  struct Caso {
    const char* szCaso;
    TBando eBando;
    bool bPorDummy;
    bool bTarget;
  };
  const int32_t iVida = b->m_iVida;
  for (const Caso& c : {Caso{"a squad member's dummy", ALIADO, true, true}, Caso{"a German's dummy", ALEMAN, true, false},
                        Caso{"a squad member", ALIADO, false, true}, Caso{"a German", ALEMAN, false, false},
                        Caso{"a neutral", NEUTRAL, false, false}}) {
    SCOPED_TRACE(c.szCaso);
    u->m_eBando = c.eBando;
    b->m_iVida = iVida;  // each row's hit finds him as whole as the first
    test_support::LogCapture log;
    if (c.bPorDummy)
      Hiere(nullptr, &dummy);
    else
      Hiere(u, nullptr);
    EXPECT_TRUE(p->GetNerviosos());
    EXPECT_TRUE(p->GetSentidos().TipoActivo(EventoSentidos::VEO_TRANSFER));
    ASSERT_EQ(p->GetSentidos().GetTargets().size(), c.bTarget ? 1u : 0u);
    if (c.bTarget) {
      const TTarget& t = p->GetSentidos().GetTargets()[0];
      EXPECT_EQ(t.m_pDummy, c.bPorDummy ? &dummy : nullptr);
      EXPECT_EQ(t.GetBicho(), u);
    }
    if (c.bPorDummy) {
      EXPECT_EQ(s->GetTargetHeridor().m_pDummy, &dummy);
    } else {
      EXPECT_EQ(s->GetTargetHeridor().GetBicho(), u);
    }
    EXPECT_EQ(s->GetTargetContado(), nullptr);
    EXPECT_EQ(log.count("ERR"), 0u) << log.text;
    p->GetSentidos().Vacia();
  }
}

// A deadly hit: once his death has played, the soldier is dead and out of his patrol.
TEST(PatrulleroHerido, ADeadlyHitEndsWithTheSoldierOutOfHisPatrol) {
  MundoPatrullas m;
  EntePatrulla* p = m.Patrulla("P", 1, 1, kEnCasa);
  CBicho* u = m.Unidad("ENEMIGO", ALIADO, 600, 500);
  CBicho* b = p->GetMiembro(1);
  P* s = p->GetPatrullero(1);
  m.Tick();
  TImpacto impacto;
  impacto.InitDeTabla(TImpacto::TIPO_MORTAL);
  TMensajeImpacto msg{u, nullptr, &impacto, 600, 500, 0, u->m_Pos.pSector, 0};
  b->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&msg));
  ASSERT_TRUE(s->GetFlags() & P::FL_HERIDO);
  test_support::LogCapture log;
  EXPECT_GT(m.Hasta([&] { return s->GetEstado() == P::Muerto; }, 300, false), 0);
  EXPECT_EQ(log.count("ERR"), 0u) << log.text;
  EXPECT_TRUE(b->EstaMuerto());
  EXPECT_EQ(p->GetCantBichos(), 1u);
  EXPECT_EQ(p->IndiceDe(b), -1);
}

// Kind 2 of a hit on the patrol's last member, alone at the start of the last row, is not told.
TEST(PatrulleroHerido, TheLoneLastMemberDoesNotTellAKindTwoHit) {
  for (const int32_t iTipo : {2, 1}) {
    SCOPED_TRACE(iTipo);
    MundoPatrullas m;
    EntePatrulla* p = m.Patrulla("P", 2, 2, kEnCasa);
    CBicho* u = m.Unidad("ENEMIGO", ALIADO, 600, 500);
    p->QuitaBicho(p->GetMiembro(4));
    ASSERT_EQ(p->GetCantBichos(), 4u);
    CBicho* pUltimo = p->GetMiembro(3);
    ASSERT_TRUE(p->EsUltimoEnFilaNueva(pUltimo));
    TImpacto impacto;
    impacto.InitDeTabla(iTipo);
    TMensajeImpacto msg{u, nullptr, &impacto, 600, 500, 0, u->m_Pos.pSector, 0};
    pUltimo->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&msg));
    EXPECT_EQ(p->GetNerviosos(), iTipo != 2);
    EXPECT_EQ(p->GetSentidos().GetTargets().size(), iTipo == 2 ? 0u : 1u);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
