// The transfer-use and weapon predicates as tables: shot kinds by weapon and mode, windows with
// and without sisters, looking, squeezing and aiming through windows, facades.
#include <gtest/gtest.h>

#include <string>

#include "FalsosMundo.h"
#include "MundoPrueba.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/Ventana.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// Answers every shot test true and remembers the last one.
struct ApoyoSi final : IApoyoDisparo {
  std::string sOp;
  int32_t iTipo = -1;
  bool Anota(const char* op, int32_t t) {
    sOp = op, iTipo = t;
    return true;
  }
  bool PuedeDispararABicho(int32_t t, CBicho*, CBicho*, int32_t) override { return Anota("B", t); }
  bool PuedeDispararABichoDeOtroEscenario(int32_t t, CBicho*, CBicho*, int32_t) override { return Anota("BO", t); }
  bool PuedeDispararABichoADistancia(int32_t t, CBicho*, CBicho*, int32_t) override { return Anota("BD", t); }
  bool PuedeDispararADummy(int32_t t, CBicho*, CDummy*, int32_t) override { return Anota("D", t); }
  bool PuedeDispararADummyDeOtroEscenario(int32_t t, CBicho*, CDummy*, int32_t) override { return Anota("DO", t); }
  bool PuedeDispararADummyADistancia(int32_t t, CBicho*, CDummy*, int32_t) override { return Anota("DD", t); }
  bool PuedeDispararAPos(int32_t t, CBicho*, const TVector3&, int32_t, int32_t) override { return Anota("P", t); }
  bool PuedeDispararAPosDeOtroEscenario(int32_t t, CBicho*, const TVector3&, int32_t, int32_t) override {
    return Anota("PO", t);
  }
  bool PuedeDispararAPosADistancia(int32_t t, CBicho*, const TVector3&, int32_t, int32_t) override {
    return Anota("PD", t);
  }
  bool DisparaABicho(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaABichoDeOtroEscenario(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaABichoADistancia(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return false; }
  bool DisparaADummy(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaADummyDeOtroEscenario(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaADummyADistancia(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return false; }
  bool DisparaAPos(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return false; }
  bool DisparaAPosDeOtroEscenario(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override {
    return false;
  }
  bool DisparaAPosADistancia(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return false; }
  bool DisparaAnonimoGranada(int32_t, const TVector3&, int32_t, int32_t, int32_t) override { return false; }
};

// Two sector maps (A: scenario 0, 2D; B: scenario 1, 3D) and a third one of nobody.
struct Escena {
  mundo_prueba::MundoPublicado m;
  mundo_prueba::GestorEscenariosFalso escenarios;
  CSector a, b, c;
  ApoyoSi apoyo;
  test_support::ScopedGlobal<IApoyoDisparo> conApoyo{g_pApoyoDisparo, &apoyo};
  CBicho tirador, blanco, ventana, hermana;
  TInfoAliado info;
  TInfoVentana iv, ih;

  Escena() {
    for (int i = 0; i < 2; ++i) escenarios.escenarios.emplace_back();
    escenarios.escenarios[1].registro.m_iTipo = IEscenario::TIPO_3D;
    m.mundo.m_pGestorEscenarios = &escenarios;
    a.m_pMapa = reinterpret_cast<CMapaSectores*>(&a);
    b.m_pMapa = reinterpret_cast<CMapaSectores*>(&b);
    c.m_pMapa = reinterpret_cast<CMapaSectores*>(&c);
    tirador.m_Pos = {{0, 0, 0}, &a};
    tirador.m_pInfoAliado = &info;
    blanco.m_Pos = {{10, 0, 0}, &a};
    blanco.m_uFlagsCursor = 0x2;  // FL_CUR_DISPARABLE
    ventana.SetToken("VENTANA1");
    ventana.m_Pos = {{5, 0, 0}, &a};
    ventana.m_eTipoInfoEspecial = hermana.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
    ventana.m_pInfoEspecial = &iv;
    hermana.m_pInfoEspecial = &ih;
    hermana.m_Pos = {{5, 0, 0}, &b};
    hermana.m_iEscenario = 1;
    iv.m_pHermana = &hermana;
    ih.m_pHermana = &ventana;
    iv.m_wUsos = USO_MIRAR | USO_PASAR | USO_SALTAR;
    info.m_bListoPistola = 1;
  }
  ~Escena() { m.mundo.m_pGestorEscenarios = nullptr; }
};

TEST(PruebasUso, ShotKindsByWeaponAndMode) {
  struct Caso {
    int32_t iArma, iBlanco, iModo, iTipo;
  };
  for (const Caso& k : {Caso{1, 0, 1, ALIADO_DISPARA_PISTOLA_BICHO}, Caso{1, 2, 2, ALIADO_DISPARA_PISTOLA_POS_DE_OTRO_ESCENARIO},
                        Caso{1, 0, 3, -1}, Caso{8, 1, 2, ALIADO_DISPARA_PISTOLA_DUMMY_DE_OTRO_ESCENARIO}, Caso{8, 0, 3, -1},
                        Caso{2, 0, 3, ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO_A_DISTANCIA},
                        Caso{2, 1, 1, ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY}, Caso{3, 2, 1, ALIADO_DISPARA_RIFLE_POS},
                        Caso{4, 0, 2, ALIADO_DISPARA_METRALLETA_BICHO_DE_OTRO_ESCENARIO}, Caso{5, 2, 3, -1},
                        Caso{7, 1, 1, ALIADO_DISPARA_BAZOOKA_DUMMY}, Caso{6, 0, 1, -1}, Caso{9, 0, 1, -1}, Caso{1, 0, 0, -1}})
    EXPECT_EQ(TipoDisparoArma(k.iArma, k.iBlanco, k.iModo), k.iTipo) << k.iArma << " " << k.iBlanco << " " << k.iModo;
}

TEST(PruebasUso, ReadyFlagsPermissionsAndWindows) {
  Escena e;
  EXPECT_TRUE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_PISTOLA));
  EXPECT_EQ(e.apoyo.sOp, "B");
  e.info.m_bListoPistola = 0;
  EXPECT_FALSE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_PISTOLA));
  EXPECT_TRUE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_PISTOLA_SIN_LISTO));

  // The scoped rifle needs permission bits 8 and 10; with a far window it shoots from a distance.
  e.info.m_bListoFusilMira = 1;
  e.info.m_pVentanaLejos = &e.ventana;
  e.blanco.m_Pos = {{50, 0, 0}, &e.b};
  EXPECT_FALSE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_RIFLE_MIRILLA));
  e.info.m_uPermisos[0] = 0x500;
  EXPECT_TRUE(PuedeUsarMirilla(&e.tirador));
  EXPECT_TRUE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_RIFLE_MIRILLA));
  EXPECT_EQ(e.apoyo.sOp, "BD");
  EXPECT_EQ(e.apoyo.iTipo, ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO_A_DISTANCIA);

  // Looking through the near window at the sister's map: the other-scenario kinds; a third map: none.
  e.info.m_pVentanaLejos = nullptr;
  e.info.m_pVentanaCerca = &e.ventana;
  e.tirador.m_pVentanaMirada = &e.ventana;
  EXPECT_EQ(ModoDisparoBicho(&e.tirador, &e.blanco), 2);
  EXPECT_TRUE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_PISTOLA_SIN_LISTO));
  EXPECT_EQ(e.apoyo.iTipo, ALIADO_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO);
  test_support::LogCapture log;
  e.blanco.m_Pos = {{50, 0, 0}, &e.c};
  EXPECT_FALSE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_PISTOLA_SIN_LISTO));
  EXPECT_EQ(log.count("no tiene hermana"), 0u);
  e.iv.m_pHermana = nullptr;
  EXPECT_FALSE(PuedeDispararArmaABicho(&e.blanco, &e.tirador, ARMA_PISTOLA_SIN_LISTO));
  EXPECT_TRUE(log.contains("ERR: Miscelanea: La ventana VENTANA1 no tiene hermana"));
  EXPECT_FALSE(PuedeDispararArmaAPos({{1, 1, 1}, nullptr}, &e.tirador, ARMA_PISTOLA_SIN_LISTO));
}

TEST(PruebasUso, LookingSqueezingAndAimingThroughWindows) {
  Escena e;
  CBicho aliado;
  TInfoAliado ia;
  aliado.m_pInfoAliado = &ia;
  aliado.m_Pos = {{0, 0, 0}, &e.a};
  EXPECT_TRUE(PuedeMirarPorVentana(&e.ventana, &aliado));
  aliado.m_eTipoInfoEspecial = 29;  // a scripted ally in a 2D scenario
  EXPECT_FALSE(PuedeMirarPorVentana(&e.ventana, &aliado));
  e.ventana.m_iEscenario = 1;  // the same window in a 3D scenario
  EXPECT_TRUE(PuedeMirarPorVentana(&e.ventana, &aliado));
  e.ventana.m_iEscenario = 0;
  aliado.m_eTipoInfoEspecial = 0;
  e.iv.m_bBloqueada = 1;
  EXPECT_FALSE(PuedeMirarPorVentana(&e.ventana, &aliado));
  e.iv.m_bBloqueada = 0;

  ia.m_uCapacidades = 0x100;
  e.iv.m_bColarse = 1;
  e.iv.m_iFachada = 7;
  ia.m_iFachadaActual = 7;
  aliado.m_eEstadoFisico = FST_ENFACHADA;
  EXPECT_TRUE(PuedeColarsePorVentana(&e.ventana, &aliado));
  ia.m_iFachadaActual = -1;
  aliado.m_eEstadoFisico = FST_ANDANDO;
  EXPECT_FALSE(PuedeColarsePorVentana(&e.ventana, &aliado));

  // Aiming through a window: the 2D requirement is skipped while the unit aims.
  e.ventana.m_iEscenario = 1;
  EXPECT_FALSE(PuedeUsarTransfer(&e.ventana, &aliado, false));
  ia.m_uEstado = 0x1000;
  EXPECT_TRUE(PuedeUsarTransfer(&e.ventana, &aliado, false));
  ia.m_uEstado |= 0x800000;
  EXPECT_FALSE(PuedeUsarTransfer(&e.ventana, &aliado, false));
  aliado.m_pInfoAliado = nullptr;
  EXPECT_FALSE(PuedeUsarTransfer(&e.ventana, &aliado, false));
  EXPECT_FALSE(PuedeMirarPorVentana(&e.ventana, &aliado));
  EXPECT_FALSE(PuedeMirarPorVentana(nullptr, &aliado));
}

TEST(PruebasUso, WallsAndFacadeAreas) {
  CBicho aliado;
  TInfoAliado ia;
  aliado.m_pInfoAliado = &ia;
  AreaFachada sinFachada;
  EXPECT_FALSE(PuedeUsarAreaFachada(&sinFachada, &aliado));
  MuroEscalable muro;
  EXPECT_FALSE(PuedeEscalarMuro(&muro, &aliado));
  ia.m_uPuedeUsar = 0x200;
  EXPECT_TRUE(PuedeEscalarMuro(&muro, &aliado));
  EXPECT_FALSE(PuedeEscalarMuro(&sinFachada, &aliado));
}

}  // namespace

}  // namespace VELTA_UNICO
