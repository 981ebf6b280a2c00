// The weapon list: entries mirror the carried items, the best pair wins on priority (a sniper
// rifle without rounds leaves nothing selected), the default weapon loses every tie, the last
// round takes the magazine away, and the saved record comes back the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ArmasPrueba.h"
#include "Base/GestorFicheros.h"
#include "Base/GestorStr.h"
#include "Juego/Armas/ListaArmas.h"
#include "Juego/Unidades/Contenedor.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

using namespace armas_prueba;

// Fixture with a German soldier and a container, like the one for the shooter manager, but with a
// second info cell per item. CListaArmas builds its pairs from what this container holds, and the
// tests change the container to see the list follow.
struct ListaArmasPrueba : ::testing::Test, MundoArmas {
  Unidad* dueno = nullptr;
  // One row per item in call order, at most eight per test: the rounds first, then the iAlimenta
  // value given for a magazine. The units point into these rows, so they must outlive the items'
  // use.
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
  // The weapon kind depends on the side as well as on the item: type 12 is kind 2 for a German and
  // 6 for an ally. Kind 0 means that the side has no such weapon.
  EXPECT_EQ(TipoArmaDeObjeto(ALEMAN, 12), 2);
  EXPECT_EQ(TipoArmaDeObjeto(ALIADO, 12), 6);
  EXPECT_EQ(TipoArmaDeObjeto(ALEMAN, 37), 0) << "a German bazooka has no kind";
  EXPECT_EQ(TipoArmaDeObjeto(NEUTRAL, 57), 0);
  EXPECT_STREQ(NombreTipoArma(8), "ARMA_ALEMAN_RIFLEF");
  Objeto("RIFLEF", 14);
  Unidad* pistola = Objeto("PISTOLA", 12);
  CListaArmas l;
  // The false answer is not a failure, since both pairs are in place right after it.
  EXPECT_FALSE(l.Liga(dueno));
  ASSERT_EQ(l.Pares().size(), 2u);
  TParArma par;
  // The choice does not fall back to the pistol, although it is in the list; the rifle comes first
  // and blocks it until there are rounds for it.
  EXPECT_FALSE(l.SeleccionaMejor(par)) << "a sniper rifle without rounds first leaves nothing selected";
  Objeto("CARGADOR", TIPO_OBJETO_CARGADOR, 1, 0);
  l.AvanzaTick();
  // The magazine entered the container after Liga, so the pairs must be refreshed before the rifle
  // can be chosen with it.
  l.Refresca(false);
  ASSERT_TRUE(l.SeleccionaMejor(par));
  EXPECT_EQ(par.pArma->m_iTipoArma, 8);
  ASSERT_TRUE(par.pCargador);
  // The magazine held a single round. Spending it answers false, clears the unit behind the entry
  // and takes that unit out of the container, as the next two checks show.
  EXPECT_FALSE(par.pCargador->GastaBala());
  EXPECT_EQ(par.pCargador->GetBichoCargador(), nullptr) << "the last round took the magazine away";
  EXPECT_EQ(dueno->m_pContenedor->CuentaTipo(TIPO_OBJETO_CARGADOR), 0);
  // The container has just lost the magazine, so the list is refreshed before it is searched
  // again.
  l.Refresca(true);
  EXPECT_TRUE(l.BuscaPorTipo(2, par));
  EXPECT_EQ(par.pArma->GetBichoArma(), pistola);
  EXPECT_TRUE(l.ContienePar(par));
  EXPECT_FALSE(l.BuscaPorTipo(1, par));
  l.Limpia();
}

// The kinds' texts come from the program's global texts: the kinds firing alike share a text,
// kind 0 (no weapon) reads ANUL, and a kind out of range reads as kind 0.
TEST(TiposDisparador, EachKindShowsItsTextFromTheGlobalTexts) {
  test_support::ScratchDir dir;
  // The real text file is copied into a scratch directory, and both globals are replaced for this
  // test alone. The file manager has to be in place before Load, which reads through it.
  std::ifstream in(std::filesystem::path(VELTA_SOURCE_DIR) / "data/STR/GLOBAL.STR", std::ios::binary);
  dir.write("DATA/STR/GLOBAL.STR", std::string(std::istreambuf_iterator<char>(in), {}));
  CGestorFicheros ficheros;
  ficheros.Init(dir.root().c_str());
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  CGestorStr textos;
  ASSERT_EQ(textos.Load("DATA\\STR\\GLOBAL.STR"), 0);
  test_support::ScopedGlobal<CGestorStr> conTextos{g_pGestorStr, &textos};
  // Indexed by weapon kind, so the order matters; a new kind needs its text id at the matching
  // place.
  const char* const kIds[NUM_TIPOS_ARMA_DISPARADOR] = {"ANUL", "ARMZ", "APIS", "A2PI", "APIS", "AFUS", "APIS", "AFUS",
                                                       "ARIF", "AFUS", "ABAZ", "AARP", "AARP", "AGRA", "AGRA"};
  for (int32_t k = 0; k < NUM_TIPOS_ARMA_DISPARADOR; ++k) {
    // Starts at 1 so that the check for 0 proves that GetStrId found the id and cleared the flag.
    int32_t iNoEncontrado = 1;
    EXPECT_STREQ(GetTextoTipoDisparador(k), textos.GetStrId(kIds[k], &iNoEncontrado)) << k;
    EXPECT_EQ(iNoEncontrado, 0) << kIds[k] << " is in the global texts";
  }
  const int32_t kIguales[][2] = {{2, 4}, {2, 6}, {5, 7}, {5, 9}, {11, 12}, {13, 14}};
  for (const auto& [a, b] : kIguales)
    EXPECT_STREQ(GetTextoTipoDisparador(a), GetTextoTipoDisparador(b)) << a << " and " << b;
  // Guards the equalities above against passing just because one text is given for each kind.
  EXPECT_STRNE(GetTextoTipoDisparador(2), GetTextoTipoDisparador(3));
  EXPECT_STREQ(NombreTipoArma(0), "");
  EXPECT_STREQ(GetTextoTipoDisparador(0), textos.GetStrId("ANUL"));
  EXPECT_STREQ(GetTextoTipoDisparador(15), GetTextoTipoDisparador(0));
  EXPECT_STREQ(GetTextoTipoDisparador(-1), GetTextoTipoDisparador(0));
  EXPECT_STREQ(NombreTipoArma(14), "ALIADO_GRANADA_GRANADERO");
}

TEST_F(ListaArmasPrueba, TheDefaultWeaponLosesTies) {
  Objeto("Z", 57);
  CListaArmas l;
  l.Liga(dueno);
  // The default weapon has the same item type as the carried one, so the two tie and only the tie
  // rule can decide. It is also placed last in the list.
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
  // The same pointer, not an equal copy: the record leads back to the unit that is in the world.
  EXPECT_EQ(k.Pares()[0].pCargador->GetBichoCargador(), c);
  StreamMemoria s2;
  ASSERT_EQ(k.grabacarga(true, &s2), 0);
  EXPECT_EQ(s2.datos, s.datos);
  e.datos.resize(e.datos.size() - 1);
  e.cursor = 0;
  CListaArmas mal;
  EXPECT_EQ(mal.grabacarga(false, &e), 1);
  // A failed load must leave the list marked as not initialised.
  EXPECT_EQ(mal.m_bInicializado, 0);
  l.Limpia();
  k.Limpia();
}

}  // namespace

}  // namespace VELTA_UNICO
