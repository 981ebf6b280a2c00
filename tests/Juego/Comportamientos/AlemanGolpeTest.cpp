// The source of a hit a German script soldier keeps while the hit lasts: a shooter unit and where
// the shot came from, or the shooter's dummy (a shot through a window); what he answers about it,
// what his senses are told when the hit ends, and its saved form.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Bicho.h"
#include "AlemanOidoPrueba.h"

namespace VELTA_UNICO {

namespace {

bool IgualPos(const TDescriptorPos& a, const TDescriptorPos& b) {
  return a.vPos.x == b.vPos.x && a.vPos.y == b.vPos.y && a.vPos.z == b.vPos.z && a.pSector == b.pSector;
}

struct AlemanGolpe : AlemanOido {
  void SetUp() override {
    AlemanOido::SetUp();
    bicho.m_eBando = bicho.m_eBandoInicial = ALEMAN;
    bicho.m_iVidaInicial = bicho.m_iVida = 1000;
    emisor.m_eTipoInfoEspecial = INFO_ESPECIAL_ALIADO_SCRIPT;
    emisor.m_Pos = {{300, 40, 0}, nullptr};
    dummy.m_pBicho = &emisor;
    dummy.m_Pos = {{150, 60, 0}, nullptr};
  }
  void TearDown() override {
    emisor.m_eTipoInfoEspecial = 0;
    bicho.m_uFlagsVisibilidad[0] = 0;
    AlemanOido::TearDown();
  }
  // A pistol shot from the emitter at (90, 100), or through a window from its dummy.
  void Golpea(bool bPorVentana) {
    impacto.InitDeTabla(TImpacto::TIPO_PISTOLA);
    golpe = bPorVentana ? TMensajeImpacto{nullptr, &dummy, &impacto, 90, 100, 0, nullptr, 0}
                        : TMensajeImpacto{&emisor, nullptr, &impacto, 90, 100, 0, nullptr, 0};
    aleman->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&golpe));
  }
  TRespuestaQueHaces Pregunta(int32_t iMensaje) {
    TRespuestaQueHaces r;
    r.iRespuesta = 9;
    r.TargetDummy.SetBicho(&bicho);
    aleman->RecibeMensaje(iMensaje, reinterpret_cast<intptr_t>(&r));
    return r;
  }
  CDummy dummy;
  TImpacto impacto;
  TMensajeImpacto golpe{};
};

// Hit by a unit he keeps it and the shot's origin; hit through a window, the dummy and its owner's
// place. Asked what he does he names the unit (5) or the dummy (6); asked what he is about, the
// source (3). When the hit ends his senses are told of the shooter as seen, unit or dummy, and the
// source is forgotten.
TEST_F(AlemanGolpe, TheHitSourceIsKeptAnsweredAndToldToTheSenses) {
  const TDescriptorPos origen = {{90, 100, 0}, nullptr};
  for (const bool bPorVentana : {false, true}) {
    SCOPED_TRACE(bPorVentana ? "through a window" : "by a unit");
    EnPuesto();
    Golpea(bPorVentana);
    ASSERT_TRUE(aleman->Flags() & FA_GOLPEADO);
    if (bPorVentana) {
      EXPECT_EQ(aleman->OrigenGolpe(), nullptr);
      EXPECT_EQ(aleman->DummyGolpe().m_pDummy, &dummy);
      EXPECT_TRUE(IgualPos(aleman->DummyGolpe().m_PosDummy, dummy.m_Pos));
      EXPECT_TRUE(IgualPos(aleman->DummyGolpe().m_PosDuenoDummy, emisor.m_Pos));
    } else {
      EXPECT_EQ(aleman->OrigenGolpe(), &emisor);
      EXPECT_TRUE(IgualPos(aleman->PosOrigenGolpe(), origen));
      EXPECT_TRUE(aleman->DummyGolpe().EstaVacio());
    }

    const TRespuestaQueHaces dime = Pregunta(MSG_DIME_LO_QUE_HACES);
    EXPECT_EQ(dime.iRespuesta, bPorVentana ? 6 : 5);
    if (bPorVentana) {
      EXPECT_TRUE(dime.TargetBicho.EstaVacio());
      EXPECT_EQ(dime.TargetDummy.m_pDummy, &dummy);
      EXPECT_EQ(dime.Target().GetBicho(), &emisor);
    } else {
      EXPECT_EQ(dime.TargetBicho.m_pBicho, &emisor);
      EXPECT_TRUE(IgualPos(dime.TargetBicho.m_PosBicho, origen));
      EXPECT_TRUE(dime.TargetDummy.EstaVacio()) << "the record is cleared first";
    }
    const TRespuestaQueHaces que = Pregunta(MSG_QUE_HACES);
    EXPECT_EQ(que.iRespuesta, 3);
    EXPECT_EQ(que.TargetBicho.m_pBicho, bPorVentana ? nullptr : &emisor);
    EXPECT_EQ(que.TargetBicho.m_pDummy, bPorVentana ? &dummy : nullptr);
    EXPECT_EQ(que.TargetBicho.GetBicho(), &emisor);

    std::vector<EventoPercepcion>& diferidos = aleman->Percepcion()->m_aDiferidos;
    diferidos.clear();
    for (int i = 0; i < 400 && (aleman->Flags() & FA_GOLPEADO); ++i) Tick();
    ASSERT_FALSE(aleman->Flags() & FA_GOLPEADO);
    ASSERT_EQ(diferidos.size(), 1u);
    EXPECT_EQ(diferidos[0].m_iId, bPorVentana ? EV_VED_ALIADO : EV_VEB_ALIADO);
    EXPECT_EQ(diferidos[0].m_Target.m_pDummy, bPorVentana ? &dummy : nullptr);
    if (!bPorVentana) {
      EXPECT_EQ(diferidos[0].m_Target.m_pBicho, &emisor);
      EXPECT_TRUE(IgualPos(diferidos[0].m_Target.m_PosBicho, origen)) << "where the shot came from";
    }
    EXPECT_EQ(aleman->OrigenGolpe(), nullptr);
    EXPECT_TRUE(aleman->DummyGolpe().EstaVacio());
    EXPECT_EQ(Pregunta(MSG_DIME_LO_QUE_HACES).iRespuesta, 0);
  }
}

// A dead shooter is not told to the senses.
TEST_F(AlemanGolpe, ADeadShooterIsNotToldToTheSenses) {
  EnPuesto();
  Golpea(false);
  emisor.m_uFlagsBicho = FL_BICHO_MUERTO;
  std::vector<EventoPercepcion>& diferidos = aleman->Percepcion()->m_aDiferidos;
  diferidos.clear();
  for (int i = 0; i < 400 && (aleman->Flags() & FA_GOLPEADO); ++i) Tick();
  emisor.m_uFlagsBicho = 0;
  ASSERT_FALSE(aleman->Flags() & FA_GOLPEADO) << "the hit has ended, when the senses would be told";
  EXPECT_TRUE(diferidos.empty());
}

// The hit source is saved where the record has always kept it: the unit by token and the shot's
// origin, the dummy by its owner's token and its two places. Both load back and save byte for
// byte.
TEST_F(AlemanGolpe, TheHitSourceRoundTrips) {
  EnPuesto();
  const size_t uSinGolpe = Graba(*aleman).size();
  mundo_prueba::MundoPublicado publicado;
  // Queued in the world, where its searches find them; dropped again at the end.
  publicado.mundo.m_lBichos.Encola(OP_METER, &emisor);
  publicado.mundo.m_lDummies.Encola(OP_METER, &dummy);
  for (const bool bPorVentana : {false, true}) {
    SCOPED_TRACE(bPorVentana ? "through a window" : "by a unit");
    EnPuesto();
    Golpea(bPorVentana);
    const std::vector<uint8_t> datos = Graba(*aleman);
    EXPECT_GT(datos.size(), uSinGolpe) << "the source's token";
    CAlemanScript cargado;
    StreamMemoria s;
    s.datos = datos;
    ASSERT_EQ(cargado.grabacarga(false, &s), 0);
    EXPECT_EQ(s.DameRestantes(), 0u);
    EXPECT_EQ(cargado.OrigenGolpe(), bPorVentana ? nullptr : &emisor);
    EXPECT_EQ(cargado.DummyGolpe().m_pDummy, bPorVentana ? &dummy : nullptr);
    if (bPorVentana) {
      EXPECT_TRUE(IgualPos(cargado.DummyGolpe().m_PosDummy, dummy.m_Pos));
      EXPECT_TRUE(IgualPos(cargado.DummyGolpe().m_PosDuenoDummy, emisor.m_Pos));
    } else {
      EXPECT_TRUE(IgualPos(cargado.PosOrigenGolpe(), {{90, 100, 0}, nullptr}));
    }
    EXPECT_EQ(Graba(cargado), datos) << "saved back byte for byte";
    cargado.Desliga();
  }
  Para();
  publicado.mundo.m_lBichos.VaciaPendientes();
  publicado.mundo.m_lDummies.VaciaPendientes();
}

}  // namespace

}  // namespace VELTA_UNICO
