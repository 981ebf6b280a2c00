// The weapon list: entries mirror the carried items, the best pair wins on priority (a sniper
// rifle without rounds leaves nothing selected), the default weapon loses every tie, the last
// round takes the magazine away, and the saved record comes back the same.
#include <gtest/gtest.h>

#include "ArmasPrueba.h"
#include "Juego/Armas/ListaArmas.h"
#include "Juego/Unidades/Contenedor.h"

namespace VELTA_UNICO {

namespace {

using namespace armas_prueba;

struct ListaArmasPrueba : ::testing::Test, MundoArmas {
  Unidad* dueno = nullptr;
  int32_t info[8][2] = {};
  int n = 0;
  void SetUp() override {
    dueno = Nueva("SOLDADO", ALEMAN, {100, 100, 0});
    dueno->m_pContenedor = new CContenedor;
    dueno->m_pContenedor->Init(dueno);
  }
  void TearDown() override {
    if (dueno->m_pContenedor) dueno->m_pContenedor->Libera();
  }
  Unidad* Objeto(const char* szToken, int32_t iTipo, int32_t iBalas = 0, int32_t iAlimenta = 0) {
    Unidad* u = Nueva(szToken, NEUTRAL, {100, 100, 0});
    u->m_eTipoInfoEspecial = iTipo;
    info[n][0] = iBalas;
    info[n][1] = iAlimenta;
    u->m_pInfoEspecial = info[n++];
    EXPECT_EQ(dueno->m_pContenedor->MeteBicho(u), 0);
    return u;
  }
};

TEST_F(ListaArmasPrueba, KindsPrioritiesAndTheBestPair) {
  EXPECT_EQ(TipoArmaDeObjeto(ALEMAN, 12), 2);
  EXPECT_EQ(TipoArmaDeObjeto(ALIADO, 12), 6);
  EXPECT_EQ(TipoArmaDeObjeto(ALEMAN, 37), 0) << "a German bazooka has no kind";
  EXPECT_EQ(TipoArmaDeObjeto(NEUTRAL, 57), 0);
  EXPECT_STREQ(NombreTipoArma(8), "ARMA_ALEMAN_RIFLEF");
  Objeto("RIFLEF", 14);
  Unidad* pistola = Objeto("PISTOLA", 12);
  CListaArmas l;
  EXPECT_FALSE(l.Liga(dueno));
  ASSERT_EQ(l.Pares().size(), 2u);
  TParArma par;
  EXPECT_FALSE(l.SeleccionaMejor(par)) << "a sniper rifle without rounds first leaves nothing selected";
  Objeto("CARGADOR", TIPO_OBJETO_CARGADOR, 1, 0);
  l.AvanzaTick();
  l.Refresca(false);
  ASSERT_TRUE(l.SeleccionaMejor(par));
  EXPECT_EQ(par.pArma->m_iTipoArma, 8);
  ASSERT_TRUE(par.pCargador);
  EXPECT_FALSE(par.pCargador->GastaBala());
  EXPECT_EQ(par.pCargador->GetBichoCargador(), nullptr) << "the last round took the magazine away";
  EXPECT_EQ(dueno->m_pContenedor->CuentaTipo(TIPO_OBJETO_CARGADOR), 0);
  l.Refresca(true);
  EXPECT_TRUE(l.BuscaPorTipo(2, par));
  EXPECT_EQ(par.pArma->GetBichoArma(), pistola);
  EXPECT_TRUE(l.ContienePar(par));
  EXPECT_FALSE(l.BuscaPorTipo(1, par));
  l.Limpia();
}

TEST_F(ListaArmasPrueba, TheDefaultWeaponLosesTies) {
  Objeto("Z", 57);
  CListaArmas l;
  l.Liga(dueno);
  l.SetArmaPorDefecto(57, dueno);
  ASSERT_EQ(l.Pares().size(), 2u);
  EXPECT_EQ(l.Pares().back().pArma, &l.ArmaPorDefecto());
  TParArma par;
  ASSERT_TRUE(l.SeleccionaMejor(par));
  EXPECT_NE(par.pArma, &l.ArmaPorDefecto());
  ASSERT_TRUE(par.pArma->m_pShoot);
  EXPECT_NE(dynamic_cast<CShootMetralleta*>(par.pArma->m_pShoot.get()), nullptr);
  l.Limpia();
}

TEST_F(ListaArmasPrueba, SavedRecordComesBackTheSame) {
  EnMundo(dueno);
  Unidad* r = Objeto("RIFLEF", 14);
  Unidad* c = Objeto("CARGADOR", TIPO_OBJETO_CARGADOR, 5, 0);
  EnMundo(r);
  EnMundo(c);
  CListaArmas l;
  l.Liga(dueno);
  StreamMemoria s;
  ASSERT_EQ(l.grabacarga(true, &s), 0);
  CListaArmas k;
  StreamMemoria e;
  e.datos = s.datos;
  ASSERT_EQ(k.grabacarga(false, &e), 0);
  ASSERT_EQ(k.Pares().size(), 1u);
  EXPECT_EQ(k.Pares()[0].pCargador->GetBichoCargador(), c);
  StreamMemoria s2;
  ASSERT_EQ(k.grabacarga(true, &s2), 0);
  EXPECT_EQ(s2.datos, s.datos);
  e.datos.resize(e.datos.size() - 1);
  e.cursor = 0;
  CListaArmas mal;
  EXPECT_EQ(mal.grabacarga(false, &e), 1);
  EXPECT_EQ(mal.m_bInicializado, 0);
  l.Limpia();
  k.Limpia();
}

}  // namespace

}  // namespace VELTA_UNICO
