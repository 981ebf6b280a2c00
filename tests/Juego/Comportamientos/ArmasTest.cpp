// Weapon items: the kind, record and carryable-as flags each class publishes, its use count, the
// German counts taken from the global parameters, and the bazooka's, flame-thrower's and clip's
// own rules.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "../MundoPrueba.h"
#include "Juego/Comportamientos/ComporArmas.h"
#include "Juego/Comportamientos/ComporBotella.h"
#include "Juego/Comportamientos/ComporLanzables.h"
#include "Juego/Unidades/Bicho.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using mundo_prueba::Documento;
using mundo_prueba::EntornoMundo;

// Every test gets a new world environment and a new unit. The tests run Init on a small text
// document, attach the behaviour with Liga, then read what it published on the unit:
// m_eTipoInfoEspecial, m_pInfoEspecial and m_uFlagsCogible.
struct Armas : ::testing::Test {
  EntornoMundo entorno;
  CBicho unidad;
  void SetUp() override {
    std::strcpy(unidad.m_szToken, "ARMA");
    // The four counts differ, so a class that took its count from another weapon's key would fail.
    // They must be set before Init, which is where a German weapon takes its count.
    entorno.Parametros(
        "[ .DATOS_POR_NOMBRE ( (NUMBALASPISTOLAALEMANA INT 12) (NUMBALASRIFLEALEMAN INT 5)"
        " (NUMBALASMETRALLETAALEMANA INT 32) (NUMBALASARPONALEMAN INT 3) ) ]");
  }
  // Init with the keys of the text, then Liga.
  void Prepara(CComportamiento& c, const std::string& claves) {
    // An empty text gives a document with no keys, which tests the defaults.
    Documento d("[ " + claves + " ]");
    // ASSERT needs a function returning void and leaves only this helper when it fails; the
    // calling test goes on.
    ASSERT_EQ(c.Init(d.Raiz()), 0);
    ASSERT_EQ(c.Liga(&unidad), 0);
  }
};

TEST_F(Armas, EachClassPublishesItsKindRecordAndFlags) {
  struct Caso {
    const char* szClase;
    std::function<std::unique_ptr<CComportamiento>()> crea;
    // The kinds are written as plain numbers, so a change in the value of a constant fails here.
    int32_t iTipo;
    // Whether Liga leaves a non-null record pointer; the knife, for example, has a kind but no
    // record.
    bool bRegistro;
    // Compared as a whole word, so an extra flag fails as well as a missing one.
    uint32_t uCogible;
  };
  const Caso casos[] = {
      {"pistol", [] { return std::make_unique<ComporPistola>(); }, 12, true, FC_ARMA},
      {"rifle", [] { return std::make_unique<ComporRifle>(); }, 13, true, FC_ARMA},
      {"sniper rifle", [] { return std::make_unique<ComporRifleFranco>(); }, 14, false, FC_ARMA},
      {"knife", [] { return std::make_unique<ComporCuchillo>(); }, 15, false, FC_ARMA},
      {"clip", [] { return std::make_unique<ComporCargador>(); }, 17, true, FC_CARGADOR},
      {"flame-thrower", [] { return std::make_unique<ComporLanzallamas>(); }, 36, true, FC_LANZALLAMAS},
      {"hand grenade", [] { return std::make_unique<ComporGranada>(); }, 38, true, FC_ARMA},  // the record: its trap
      {"bazooka", [] { return std::make_unique<ComporBazooka>(); }, 37, true, FC_ARMA | FC_BAZOOKA},
      {"sub-machine gun", [] { return std::make_unique<ComporMetralleta>(); }, 57, true, FC_ARMA},
      {"harpoon gun", [] { return std::make_unique<ComporArpon>(); }, 61, true, FC_ARMA},
      {"club", [] { return std::make_unique<ComporPorra>(); }, 71, false, FC_GENERICO},
      {"grenadier's grenade", [] { return std::make_unique<ComporGranadaGranadero>(); }, 93, true, FC_ARMA},
      {"slingshot", [] { return std::make_unique<ComporTirachinas>(); }, 85, false, FC_GENERICO},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szClase);
    // A new unit for each row keeps flags of one class from reaching the next. It is declared
    // before the behaviour, so it is destroyed after it.
    CBicho u;
    auto a = c.crea();
    Documento d("[ ]");
    a->Init(d.Raiz());
    ASSERT_EQ(a->Liga(&u), 0);
    EXPECT_EQ(u.m_eTipoInfoEspecial, c.iTipo);
    EXPECT_EQ(u.m_pInfoEspecial != nullptr, c.bRegistro);
    EXPECT_EQ(u.m_uFlagsCogible, c.uCogible);
  }
}

TEST_F(Armas, OnlyGermanWeaponsCountTheirAmmunition) {
  ComporPistola nuestra;
  Prepara(nuestra, "");
  // Both start at values the checks do not accept, so a GetUsos call has to write through the
  // pointers.
  int32_t n = -1;
  bool b = true;
  EXPECT_FALSE(nuestra.GetUsos(&n, &b)) << "unlimited";
  // The record of these weapons is the count itself, published even when it is the unlimited mark.
  EXPECT_EQ(*static_cast<int32_t*>(unidad.m_pInfoEspecial), ComporArmaConMunicion::ILIMITADA);
  const struct {
    std::function<std::unique_ptr<ComporArmaConMunicion>()> crea;
    int32_t iBalas;
    // What GetUsos must return, apart from whether a count exists.
    bool bMuestra;
  } alemanas[] = {{[] { return std::make_unique<ComporPistola>(); }, 12, true},
                  {[] { return std::make_unique<ComporRifle>(); }, 5, true},
                  {[] { return std::make_unique<ComporMetralleta>(); }, 32, true},
                  {[] { return std::make_unique<ComporArpon>(); }, 3, false}};
  for (const auto& c : alemanas) {
    auto a = c.crea();
    CBicho u;
    // This key makes the weapon take its count from the parameters: the rifle gets 5, GetUsos
    // returns true and n becomes 5.
    Documento d("[ .ALEMANA 1 ]");
    ASSERT_EQ(a->Init(d.Raiz()), 0);
    ASSERT_EQ(a->Liga(&u), 0);
    EXPECT_EQ(a->m_iMunicion, c.iBalas);
    EXPECT_EQ(a->GetUsos(&n, &b), c.bMuestra) << "the harpoon gun never shows its count";
    // The harpoon gun holds 3 rounds but GetUsos returns false, so n is not compared for it.
    if (c.bMuestra) {
      EXPECT_EQ(n, c.iBalas);
    }
    EXPECT_FALSE(b);
  }
  // A German weapon whose count is missing from the parameters is unlimited and says so.
  entorno.Parametros("[ .DATOS_POR_NOMBRE ( (OTRA INT 1) ) ]");
  // Opened before Init, because Init is the call that logs the missing key.
  test_support::LogCapture log;
  ComporRifle sin;
  Documento d("[ .ALEMANA 1 ]");
  ASSERT_EQ(sin.Init(d.Raiz()), 0);
  EXPECT_EQ(sin.m_iMunicion, ComporArmaConMunicion::ILIMITADA);
  EXPECT_NE(log.text.find("NUMBALASRIFLEALEMAN"), std::string::npos);
  // The grenadier's grenade has no German count: its rounds are unlimited either way.
  ComporGranadaGranadero granadas;
  // The same document with .ALEMANA 1 is used, so the key alone does not give a class a count.
  ASSERT_EQ(granadas.Init(d.Raiz()), 0);
  EXPECT_EQ(granadas.m_iMunicion, ComporArmaConMunicion::ILIMITADA);
}

TEST_F(Armas, BazookaFlameThrowerAndClipRules) {
  test_support::LogCapture log;
  ComporBazooka z;
  Prepara(z, ".CANT_DE_MUNICION 0");
  // A count of 0 in the data is raised to 1 and logged, so an attached bazooka starts with a
  // rocket.
  EXPECT_EQ(z.m_iCohetes, 1);
  EXPECT_NE(log.text.find("WAR: Se ha inicializado un Bazooka sin municion. Muy util. Le pongo un misil.\n"),
            std::string::npos);
  int32_t n = 0;
  bool b = true;
  EXPECT_FALSE(z.GetUsos(&n, &b)) << "its rockets are never shown";
  // GetUsos writes the count even though it returns false, so the return value decides whether it
  // is shown.
  EXPECT_EQ(n, 1);
  z.Desliga();
  EXPECT_EQ(unidad.m_eTipoInfoEspecial, 0);
  // Liga had set FC_ARMA and FC_BAZOOKA; only the second is removed.
  EXPECT_EQ(unidad.m_uFlagsCogible, FC_ARMA) << "detaching leaves FC_ARMA";

  // The first unit still carries FC_ARMA from the bazooka, so the check for no flags at all needs
  // another one.
  CBicho u;
  ComporLanzallamas l;
  Documento vacio("[ ]");
  ASSERT_EQ(l.Init(vacio.Raiz()), 0);
  ASSERT_EQ(l.Liga(&u), 0);
  const auto* i = static_cast<const TInfoLanzallamas*>(u.m_pInfoEspecial);
  ASSERT_NE(i, nullptr);
  // With no keys the fuel and the loaded fuel are both 100. The sizes are whole numbers that a
  // float holds exactly, so they can be compared with ==.
  EXPECT_EQ(i->iCombustible, 100);
  EXPECT_EQ(i->iCombustibleCargado, 100);
  EXPECT_EQ(i->fAncho, 60.0f);
  EXPECT_EQ(i->fLargo, 150.0f);
  EXPECT_EQ(i->fAlto, 60.0f);
  EXPECT_TRUE(l.GetUsos(&n, &b));
  EXPECT_EQ(n, 100);
  l.Desliga();
  EXPECT_EQ(u.m_uFlagsCogible, 0u);

  // The lower-case name still gives type 1, and an unknown name falls back to 0 like the rifle's.
  // Naming std::pair in the first element fixes the type the other braces convert to.
  for (auto [szTipo, iTipo] : {std::pair{"cargador_bazooka", 1}, {"CARGADOR_RIFLE", 0}, {"OTRO", 0}}) {
    CBicho c;
    ComporCargador k;
    Documento d(std::string("[ .NUMBALAS 8 .TIPO_CARGADOR ") + szTipo + " ]");
    ASSERT_EQ(k.Init(d.Raiz()), 0);
    ASSERT_EQ(k.Liga(&c), 0);
    const auto* r = static_cast<const TInfoCargador*>(c.m_pInfoEspecial);
    EXPECT_EQ(r->iBalas, 8);
    EXPECT_EQ(r->iTipo, iTipo) << szTipo;
    char sz[32];
    k.GetNombreIcono(sz);
    EXPECT_STREQ(sz, "CCarga5");
  }
}

// A bottle shows its swallows and no icon until it is down to three.
TEST_F(Armas, ABottleShowsItsIconOnlyForItsLastThreeSwallows) {
  ComporBotella b;
  Prepara(b, ".NUMTRAGOS 4");
  EXPECT_EQ(b.m_iTragos, 4);
  // The unit points at the member itself, so changing m_iTragos below changes what the unit
  // publishes without a new Liga.
  EXPECT_EQ(unidad.m_pInfoEspecial, &b.m_iTragos);
  EXPECT_NE(unidad.m_uFlagsCogible & FC_BOTELLA, 0u);
  // Indexed by the swallows left: 3 gives CBotella, 2 gives CBote2, 1 gives CBote3, while 4 and 0
  // give an empty name.
  const char* const aszIconos[] = {"", "CBote3", "CBote2", "CBotella", ""};
  for (int32_t n = 4; n >= 0; --n) {
    b.m_iTragos = n;
    // The X shows that an empty name is really written and the buffer not just left alone.
    char sz[32] = "X";
    b.GetNombreIcono(sz);
    EXPECT_STREQ(sz, aszIconos[n]) << n;
    int32_t iUsos = -1;
    bool bBajo = true;
    // The count is shown for all five values, including 4 and 0, which have no icon.
    EXPECT_TRUE(b.GetUsos(&iUsos, &bBajo));
    EXPECT_EQ(iUsos, n);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
