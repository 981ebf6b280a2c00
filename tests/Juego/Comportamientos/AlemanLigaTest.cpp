// Binding a German script soldier to his unit: a grenadier gets his grenade and his mark only with
// a weapon of his own made for him, never with a virtual one; the invasion's trigger is the code
// its route-event key packs to.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../Armas/ArmasPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

struct AlemanLiga : ::testing::Test, armas_prueba::MundoArmas {
  void SetUp() override {
    anterior = g_ServiciosMovimiento;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    w.m_pGeneradorTokens = new CRegistroTokens;
    w.m_pGeneradorTokens->Init();
  }
  void TearDown() override {
    if (aleman) aleman->Desliga();
    aleman.reset();
    g_ServiciosMovimiento = anterior;
  }

  TServiciosMovimiento anterior;
  std::unique_ptr<CAlemanScript> aleman;
};

TEST_F(AlemanLiga, OnlyASoldierWithAWeaponMadeForHimBecomesAGrenadier) {
  const struct Caso {
    const char* szQue;
    const char* szClaves;
    bool bVirtual;
    bool bGranadero;
    bool bSinArma;
  } casos[] = {
      {"two grenades", ".ANIMACION alemet.ani .NUM_GRANADAS 2", false, true, false},
      {"no grenades", ".ANIMACION alemet.ani", false, false, false},
      {"zero grenades", ".ANIMACION alemet.ani .NUM_GRANADAS 0", false, false, false},
      {"virtual weapon", ".ANIMACION alemet.ani .NUM_GRANADAS 2", true, false, false},
      {"a figure without weapon", ".ANIMACION nadie.ani .NUM_GRANADAS 2", false, false, true},
  };
  int32_t i = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    entorno.Parametros(c.bVirtual ? "[ .COMPOR [ .ARMA_VIRTUAL 1 .UNIFORME_VIRTUAL 1 ] ]"
                                  : "[ .COMPOR [ .ARMA_VIRTUAL 0 .UNIFORME_VIRTUAL 1 ] ]");
    armas_prueba::Unidad* p = Nueva(("ALEMAN" + std::to_string(++i)).c_str(), ALEMAN, {100, 100, 0});
    p->m_pContenedor = new CContenedor;
    p->m_pContenedor->Init(p);
    mundo_prueba::Documento doc(std::string("[ ") + c.szClaves + " ]");
    test_support::LogCapture log;
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(p), 0);
    EXPECT_EQ((p->m_uFlagsBicho & FL_GRANADERO_ALEMAN) != 0, c.bGranadero);
    EXPECT_EQ(log.count("NO TIENE ARMA.\n"), c.bSinArma ? 1u : 0u) << log.text;
    aleman->Desliga();
    aleman.reset();
  }
}

// "EVU1" in EVENTOS_RUTA packs to the invasion's own trigger, which no route event answers.
TEST(AlemanTrigger, TheInvasionsTriggerIsTheCodeOfEVU1) {
  EXPECT_EQ(uint32_t(CRecPatrulla::Clave("EVU1")), CAlemanScript::EVENTO_INVASION);
}

}  // namespace

}  // namespace VELTA_UNICO
