// A German script soldier falls for the squad's lures: he walks to a packet of tobacco, picks it up
// at the pick-up's time mark and smokes; he turns to a noisy decoy, walks past it, stares, searches
// round it and kicks it to pieces the third time, after which he ignores decoys.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../Percepcion/PercepcionPrueba.h"
#include "AlemanSueloPrueba.h"
#include "Juego/Comportamientos/ComporLanzables.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// The soldier at (100, 100) facing north, a packet of tobacco or a decoy 60 ahead.
struct AlemanSenuelos : AlemanEnSuelo {
  void SetUp() override {
    AlemanEnSuelo::SetUp();
    bicho.m_fRadioExtraManejo = 1000.0f;  // the packet is at hand once walked to
    for (CBicho* p : {&tabaco, &senuelo}) {
      p->m_Pos = {{100, 160, 0}, suelo};
      p->m_pVolColision = &cuerpo;
      mundo.bichos.push_back(p);
    }
    tabaco.SetToken("TABACO");
    tabaco.m_eTipoInfoEspecial = INFO_ESPECIAL_TABACO;
    tabaco.m_pInfoEspecial = &infoTabaco;
    tabaco.m_pComportamiento = &buzonTabaco;
    senuelo.SetToken("SENUELO");
    senuelo.m_pComportamiento = &buzonSenuelo;
  }
  void TearDown() override {
    Para();
    if (bicho.m_pContenedor) {
      bicho.m_pContenedor->Libera();
      delete bicho.m_pContenedor;
      bicho.m_pContenedor = nullptr;
    }
    for (CBicho* p : {&tabaco, &senuelo}) p->m_pComportamiento = nullptr, p->m_pVolColision = nullptr;
    tabaco.m_pInfoEspecial = nullptr;
    AlemanEnSuelo::TearDown();
  }
  void Soldado() {
    EnSuelo();
    if (!bicho.m_pContenedor) {
      bicho.m_pContenedor = new CContenedor;
      bicho.m_pContenedor->Init(&bicho);
    }
  }
  // Ticks until he is back at his base state, every walk he asks for reached; the sub-states he
  // went through.
  std::vector<int32_t> HastaBase(int32_t eSti) {
    std::vector<int32_t> v;
    for (int i = 0; i < 300 && Estados().eGlobal == STG_INDEPENDIENTE && Estados().eIndep == eSti; ++i) {
      if (v.empty() || v.back() != Estados().eSubIndep) v.push_back(Estados().eSubIndep);
      if (pt->estado == PathTool::EJECUTANDO && pt->estados.empty()) {
        bicho.m_Pos.vPos = pt->pedidos.back();
        pt->estados.push_back(PathTool::CUMPLIDO);
      }
      Tick();
    }
    return v;
  }
  bool Senuelo() {
    CAlemanScript::TParamReaccion param;
    param.pBicho = &senuelo;
    param.pPos = &senuelo.m_Pos;
    return aleman->Reacciona(STI_ATENDIENDO_SENUELO, param);
  }
  int32_t Impactos() const {
    int32_t n = 0;
    for (const auto& m : buzonSenuelo.mensajes) n += m.first == MSG_ERES_IMPACTADO;
    return n;
  }

  CBicho tabaco, senuelo;
  TInfoTabaco infoTabaco;
  percepcion_prueba::ComporRespondon buzonTabaco, buzonSenuelo;
};

TEST_F(AlemanSenuelos, TheTobaccoIsWalkedToTakenAndSmoked) {
  Soldado();
  CAlemanScript::TParamReaccion param;
  param.pBicho = &tabaco;
  ASSERT_TRUE(aleman->Reacciona(STI_ATENDIENDO_TABACO, param));
  ASSERT_FALSE(buzonTabaco.mensajes.empty());
  EXPECT_EQ(buzonTabaco.mensajes[0].first, MSG_VOY_A_RECOGERTE);
  EXPECT_EQ(buzonTabaco.mensajes[0].second, reinterpret_cast<intptr_t>(&bicho));
  EXPECT_EQ(HastaBase(STI_ATENDIENDO_TABACO),
            (std::vector<int32_t>{SSTI_ATT_YENDO_HASTA_TABACO, SSTI_ATT_MIRANDO_FIJO, SSTI_ATT_COGIENDO_TABACO,
                                  SSTI_ATT_FUMA_PITILLO}));
  EXPECT_TRUE(EnBase());
  EXPECT_EQ(tabaco.m_pContenidoEn, &bicho) << "the packet taken";
  EXPECT_TRUE(buzonTabaco.Recibio(MSG_DEJO_DE_IR_A_RECOGERTE)) << "told on leaving";
}

// A packet somebody else comes for, or one already taken when he gets there, is left.
TEST_F(AlemanSenuelos, ATobaccoTakenOrFetchedBySomebodyElseIsLeft) {
  CBicho otro;
  Soldado();
  infoTabaco.pRecogedor = &otro;
  CAlemanScript::TParamReaccion param;
  param.pBicho = &tabaco;
  aleman->Reacciona(STI_ATENDIENDO_TABACO, param);
  EXPECT_TRUE(EnBase());
  infoTabaco.pRecogedor = nullptr;
  ASSERT_TRUE(aleman->Reacciona(STI_ATENDIENDO_TABACO, param));
  tabaco.m_pContenidoEn = &otro;
  Tick();
  EXPECT_TRUE(EnBase());
  tabaco.m_pContenidoEn = nullptr;
}

// The first two decoys are stared at and searched; the third is kicked, and then decoys are ignored.
// A decoy at the last one's place is ignored too.
TEST_F(AlemanSenuelos, TheThirdDecoyIsKickedAndThenDecoysAreIgnored) {
  Soldado();
  const std::vector<int32_t> kBuscado = {SSTI_ASE_ENCARANDO, SSTI_ASE_YENDO_HASTA_SENUELO, SSTI_ASE_MIRANDO_FIJAMENTE,
                                         SSTI_ASE_BUSCANDO_SENUELO};
  std::vector<int32_t> kPateado = kBuscado;
  kPateado.push_back(SSTI_ASE_ROMPIENDO_SENUELO);
  for (int32_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    bicho.m_Pos.vPos = {100, 100, 0};
    ASSERT_TRUE(Senuelo());
    EXPECT_EQ(aleman->SenueloAtendido().iVeces, i);
    EXPECT_EQ(aleman->IgnoraSenuelo(senuelo.m_Pos), true) << "the last decoy's place";
    EXPECT_EQ(aleman->IgnoraSenuelo({{300, 300, 0}, suelo}), i == 3);
    test_support::LogCapture log;
    EXPECT_EQ(HastaBase(STI_ATENDIENDO_SENUELO), i < 3 ? kBuscado : kPateado);
    EXPECT_TRUE(EnBase());
    EXPECT_EQ(Impactos(), i < 3 ? 0 : 1);
    if (i == 3) { EXPECT_NE(log.text.find("ALEMAN1: Falta marca de tiempo en la secuencia de PATADA"), std::string::npos); }
  }
}

// The lures' record goes with the soldier's: saved mid-decoy it loads and saves back alike.
TEST_F(AlemanSenuelos, TheLuresRecordRoundTrips) {
  Soldado();
  ASSERT_TRUE(Senuelo());
  const std::vector<uint8_t> d = Graba(*aleman);
  CAlemanScript cargado;
  RecargaAles(d, cargado);
  EXPECT_EQ(cargado.SenueloAtendido().iVeces, 1);
  EXPECT_EQ(cargado.SenueloAtendido().sonido.pBicho, static_cast<IBicho*>(&senuelo));
  EXPECT_EQ(Graba(cargado), d);
  cargado.Desliga();
}

}  // namespace

}  // namespace VELTA_UNICO
