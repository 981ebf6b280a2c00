// Saved route references are served by the mission logic's route bank: after the mission logic is
// loaded, a reference (and a route set standing on a bank route) comes back as the loaded bank's
// route; names are matched exactly, the first of two equal names wins, and without a mission logic
// nothing is found.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "../Juego/Unidades/StreamMemoria.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mundo/Mundo.h"
#include "Main/Cableado.h"
#include "Support/GlobalScope.h"
#include "Utils/GrabaCarga.h"
#include "Utils/ServiciosGrabacarga.h"

namespace VELTA_UNICO {

namespace {

class BancoRutasCableado : public ::testing::Test {
 protected:
  void SetUp() override {
    DesconectaServicios();
    ConectaServicios();
    // The bank as a saved game holds it: read back from the mission logic's record.
    CIntendencia origen;
    origen.Init(nullptr);
    for (const char* sz : {"NORTE", "SUR", "Norte", "SUR"}) {
      CRuta r;
      std::strcpy(r.szNombre, sz);
      r.eTipo = CRuta::TOTAL_STOPPED;
      r.m_bInicializado = true;  // as the bank keeps only routes it could read
      origen.m_BancoRutas.m_Rutas.push_back(std::move(r));
    }
    StreamMemoria s;
    ASSERT_EQ(origen.GrabaCarga(true, &s), 0);
    auto* p = new CIntendencia();
    ASSERT_EQ(p->GrabaCarga(false, &s), 0);
    ASSERT_EQ(p->m_BancoRutas.m_Rutas.size(), 4u);
    mundo.m_pIntendencia = p;
    banco = p;
  }
  void TearDown() override { DesconectaServicios(); }

  // A reference saved from one route and loaded again.
  CRuta* Vuelta(CRuta* pGuardada) {
    StreamMemoria s;
    EXPECT_EQ(GrabaCargaRutaRef(1, &pGuardada, &s), 0);
    CRuta* pLeida = reinterpret_cast<CRuta*>(uintptr_t{1});
    EXPECT_EQ(GrabaCargaRutaRef(0, &pLeida, &s), 0);
    return pLeida;
  }

  CMundo mundo;
  test_support::ScopedGlobal<CMundo> conMundo{g_pMundo, &mundo};
  CIntendencia* banco = nullptr;
};

TEST_F(BancoRutasCableado, ReferencesComeBackAsTheLoadedBanksRoutes) {
  ASSERT_NE(g_ServiciosGrabacarga.pRutas, nullptr);
  std::vector<CRuta>& r = banco->m_BancoRutas.m_Rutas;
  EXPECT_EQ(Vuelta(&r[0]), &r[0]);
  EXPECT_EQ(Vuelta(&r[2]), &r[2]) << "names are matched with their case";
  EXPECT_EQ(Vuelta(&r[3]), &r[1]) << "the first of two equal names";
  EXPECT_EQ(Vuelta(nullptr), nullptr);
  CRuta ajena;
  std::strcpy(ajena.szNombre, "OESTE");
  EXPECT_EQ(Vuelta(&ajena), nullptr) << "a name the bank lacks";
  CRuta norte;
  std::strcpy(norte.szNombre, "NORTE");
  delete mundo.m_pIntendencia;
  mundo.m_pIntendencia = nullptr;
  EXPECT_EQ(Vuelta(&norte), nullptr) << "no mission logic";
}

TEST_F(BancoRutasCableado, ARouteSetOnABankRouteStandsOnItAgain) {
  CRecPatrulla rec;
  rec.SetRuta(&banco->m_BancoRutas.m_Rutas[1]);
  ASSERT_TRUE(rec.m_bRutaBanco);
  StreamMemoria s;
  ASSERT_EQ(rec.GrabaCargaRuta(true, &s), 0);
  CRecPatrulla leido;
  leido.m_bRutaBanco = 1;
  ASSERT_EQ(leido.GrabaCargaRuta(false, &s), 0);
  EXPECT_EQ(leido.m_Pos.pRuta, &banco->m_BancoRutas.m_Rutas[1]);
}

}  // namespace

}  // namespace VELTA_UNICO
