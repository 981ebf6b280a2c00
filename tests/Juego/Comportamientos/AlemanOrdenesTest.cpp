// The German script soldier's script orders over a follower that hands out a fixed list of lines:
// waits, immediate lines and their loop guard, refused and unknown lines, ghost mode, reactivity,
// walking to a position, interruption and resumption, and the saved fields of an order.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "SemillaAlesPrueba.h"
#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "../UtilesCompor/MundoMotorPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "SigueScriptPrueba.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Armas/TiemposDisparador.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Comportamientos/ComporVallas.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

struct Linea {
  Linea(int32_t t, std::vector<int32_t> n = {}, bool b = false, const char* sz = nullptr)
      : iTipo(t), numeros(std::move(n)), bBool(b), szCadena(sz) {}
  int32_t iTipo = 0;
  std::vector<int32_t> numeros;
  bool bBool = false;
  const char* szCadena = nullptr;
};

// A follower over a list of lines; with bCiclico the list never ends.
class SigueScriptLista final : public SigueScriptPrueba {
 public:
  bool AlFinal() const override { return !bCiclico && i >= lineas.size(); }
  void SiguienteOrden(CEstadoScript*) override {
    ++i;
    if (bCiclico && i >= lineas.size()) i = 0;
  }
  void FinScript(CEstadoScript* p) override {
    bTiene = false;
    ++nFines;
    if (p) p->m_bSigue = 0;
  }
  void Recontinua() override { ++nRecontinua; }
  void ActualizaPosMiembro() override {
    ++nActualiza;
    posRecontinua = pMiembro->m_Pos;
  }
  uint32_t FlagsReactividad() const override { return uFlags; }
  int32_t GetTipoLineaActual() const override { return lineas[i].iTipo; }
  int32_t LeeParamNumero(int32_t k) override {
    return size_t(k) < lineas[i].numeros.size() ? lineas[i].numeros[size_t(k)] : 0;
  }
  uint32_t LeeParamAngulo(int32_t k) override { return uint32_t(LeeParamNumero(k)); }
  int32_t LeeParamEstadoLogico(int32_t k) override { return LeeParamNumero(k); }
  bool LeeParamBool(int32_t) override { return lineas[i].bBool; }
  const char* LeeParamCadena(int32_t) override { return lineas[i].szCadena; }
  bool LeeParamPos(int32_t, TDescriptorPos& pos) override {
    pos = posParam;
    return bPosValida;
  }
  CPosPredef* LeeParamPosPredef(int32_t, TDescriptorPos& pos, bool& bPos) override {
    bPos = LeeParamPos(0, pos);
    return nullptr;
  }
  CBicho* LeeParamBicho(int32_t) override { return pBichoParam; }
  CBicho* LeeParamMiembro(int32_t) override { return pBichoParam; }

  std::vector<Linea> lineas;
  size_t i = 0;
  bool bCiclico = false;
  uint32_t uFlags = REACTIVO_VER_ENEMIGOS | REACTIVO_OIR_SONIDOS | ATENDER_CADAVERES;
  int32_t nFines = 0, nRecontinua = 0, nActualiza = 0;
  // The position, unit and member every line's parameters read.
  TDescriptorPos posParam = {{500.0f, 100.0f, 0.0f}, nullptr};
  bool bPosValida = false;
  CBicho* pBichoParam = nullptr;
};

// Counts the killing impacts its unit receives.
class ComporImpactos final : public CComportamiento {
 public:
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
    if (iMensaje == MSG_ERES_IMPACTADO && m && m->pImpacto && m->pImpacto->iTipo == TImpacto::TIPO_MORTAL) ++n;
  }
  int n = 0;
};

SigueScriptLista* g_pUltimoSigue = nullptr;
PathToolPrueba* g_pUltimaPath = nullptr;

struct AlemanOrdenes : ::testing::Test {
  void SetUp() override {
    anterior = g_ServiciosMovimiento;
    anteriorUnidades = g_ServiciosUnidades;
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(g_pUltimaPath = new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* { return g_pUltimoSigue = new SigueScriptLista; };
    bicho.SetToken("ALEMAN1");
    bicho.m_pMotor = &motor;
    bicho.m_Pos = {{100, 100, 0}, nullptr};
    bicho.m_aAngulo = 0x40000000u;
  }
  void TearDown() override {
    if (aleman) {
      aleman->Desliga();
      aleman.reset();
    }
    bicho.m_pMotor = nullptr;
    g_ServiciosMovimiento = anterior;
    g_ServiciosUnidades = anteriorUnidades;
  }
  // A soldier at its post is handed a script of these lines.
  void ConScript(std::vector<Linea> lineas, bool bCiclico = false, const char* szInit = "[ ]") {
    mundo_prueba::Documento doc(szInit);
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(&bicho), 0);
    sigue = g_pUltimoSigue;
    aleman->Run();
    for (int i = 0; i < 2; ++i) {
      motor.m_eEstadoOrden = Motor::CUMPLIDO;
      aleman->Run();
    }
    ASSERT_EQ(Estados().ePatrulla, STP_EN_PUNTO_PATRULLA);
    sigue->lineas = std::move(lineas);
    sigue->bCiclico = bCiclico;
    aleman->RecibeMensaje(MSG_EJECUTA_SCRIPT, 0);
  }
  const TEstadosAleman& Estados() const { return aleman->Estados(); }
  bool EnScript(int32_t eScript) const { return Estados().eGlobal == STG_SCRIPT && Estados().eScript == eScript; }

  mundo_prueba::EntornoMundo entorno;
  TServiciosMovimiento anterior;
  TServiciosUnidades anteriorUnidades;
  CBicho bicho;
  MotorOrdenes motor;
  std::unique_ptr<CAlemanScript> aleman;
  SigueScriptLista* sigue = nullptr;
};

// A wait of n ends on its (n+1)-th tick and the script goes on; -1 never ends by itself.
TEST_F(AlemanOrdenes, AWaitEndsOnItsTickAfterTheCountOrNever) {
  for (int32_t n : {0, 1, 4}) {
    ConScript({{TL_ESPERAR_TIEMPO, {n}}, {TL_ESPERAR_INFINITO}});
    ASSERT_TRUE(EnScript(STS_ESPERANDO)) << n;
    EXPECT_EQ(bicho.m_uFlagsCursor & FL_CUR_DISTRAIBLE, FL_CUR_DISTRAIBLE);
    for (int32_t t = 0; t < n; ++t) aleman->Run();
    EXPECT_EQ(sigue->i, 0u) << n;
    aleman->Run();
    EXPECT_EQ(sigue->i, 1u) << "ends on tick " << n + 1;
    ASSERT_TRUE(EnScript(STS_ESPERANDO));
    for (int t = 0; t < 50; ++t) aleman->Run();
    EXPECT_EQ(sigue->i, 1u) << "the endless wait";
    aleman->Desliga();
    aleman.reset();
  }
}

// Immediate lines all run in the call that starts the script; past the last line the script is
// closed and the soldier takes its default state in the same tick.
TEST_F(AlemanOrdenes, ImmediateLinesRunToTheEndInOneCall) {
  ConScript({{TL_DEJA_DE_ESCANEAR}, {TL_SET_INVISIBLE, {}, true}, {TL_PONTE_A_ESCANEAR}, {TL_NOSEAS_FANTASMA}});
  EXPECT_EQ(sigue->nFines, 1);
  EXPECT_EQ(aleman->EstadoScript()->m_bSigue, 0);
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO);
  EXPECT_EQ(bicho.m_uFlagsVisibilidad[0] & 1u, 0u) << "no longer seen as a soldier";
  EXPECT_FALSE(aleman->Flags() & FA_FANTASMA) << "NOSEAS_FANTASMA alone does nothing";
}

// A script that never stops on a line is cut after 256 immediate lines with a warning.
TEST_F(AlemanOrdenes, EndlessImmediateLinesEndTheScript) {
  test_support::LogCapture log;
  ConScript({{TL_PONTE_A_ESCANEAR}, {TL_DEJA_DE_ESCANEAR}}, true);
  EXPECT_NE(log.text.find("WAR: ALEMAN1 ha ejecutado 256 ordenes de script seguidas"), std::string::npos);
  EXPECT_EQ(sigue->nFines, 1);
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO);
}

// Lines the soldier has no order for, window states given as postures and needless postures are
// logged; the first wait a tick, the others go on at once.
TEST_F(AlemanOrdenes, RefusedAndUnknownLinesAreLoggedAndTheScriptGoesOn) {
  struct Caso {
    Linea linea;
    const char* szLog;
    bool bEspera;
  };
  const Caso casos[] = {
      {{TL_ESCANEA_POR_DEFECTO}, "no tiene contemplada. Bicho: ALEMAN1  Orden: ESCANEA_POR_DEFECTO\n", true},
      {{TL_ENGANCHA_POSTE}, "Orden: ENGANCHA_POSTE\n", true},
      {{TL_BAJA_DE_POSTE}, "Orden: BAJA_DE_POSTE\n", true},
      {{TL_SUBE_POSTE}, "Orden: SUBE_POSTE\n", true},
      {{99}, "Orden: DESCONOCIDA \n", true},
      {{TL_SET_ESTADO_LOGICO, {EL_VENTANA_ABAJO}}, "No se debe utilizar TL_SET_ESTADO_LOGICO", false},
      {{TL_SET_ESTADO_LOGICO, {EL_VENTANA_LATERAL}}, "No se debe utilizar TL_SET_ESTADO_LOGICO", false},
      {{TL_SET_ESTADO_LOGICO, {EL_VIGILANDO_VENTANA}}, "Usado en ALEMAN1 \n", false},
      {{TL_SET_ESTADO_LOGICO, {EL_NORMAL}}, "ERR: En el script de ALEMAN1, no hacia falta cambio de postura. \n",
       false},
      {{TL_PON_ANIMSECUENCIA, {}, false, "NO_EXISTE"}, "no se encuentra  NO_EXISTE en el bicho ALEMAN1.\n", false},
  };
  for (const Caso& c : casos) {
    test_support::LogCapture log;
    ConScript({c.linea, {TL_ESPERAR_INFINITO}});
    EXPECT_NE(log.text.find(c.szLog), std::string::npos) << c.szLog << "\n" << log.text;
    EXPECT_EQ(sigue->i, c.bEspera ? 0u : 1u) << c.szLog;
    if (c.bEspera) {
      EXPECT_TRUE(EnScript(STS_ESPERANDO));
      aleman->Run();
      aleman->Run();
      EXPECT_EQ(sigue->i, 1u) << c.szLog;
    }
    aleman->Desliga();
    aleman.reset();
  }
}

// A ghost leaves the world's lists, is put out of action and comes back into the same lists.
TEST_F(AlemanOrdenes, AGhostLeavesAndRetakesItsLists) {
  ConScript({{TL_SE_FANTASMA}, {TL_ESPERAR_INFINITO}});
  EXPECT_TRUE(aleman->Flags() & FA_FANTASMA);
  EXPECT_TRUE(bicho.m_uFlagsBicho & FL_INUTILIZADO);
  EXPECT_EQ(bicho.m_iTipoTraza, 0);
  sigue->lineas = {{TL_NOSEAS_FANTASMA}, {TL_ESPERAR_INFINITO}};
  sigue->i = 0;
  aleman->EjecutaOrdenScript();
  EXPECT_FALSE(aleman->Flags() & FA_FANTASMA);
  EXPECT_FALSE(bicho.m_uFlagsBicho & FL_INUTILIZADO);
  EXPECT_EQ(bicho.m_iTipoTraza, 3);
}

// Each line's reactivity bits reach the perception and the stay-in-place bit.
TEST_F(AlemanOrdenes, ReactivityBitsOfEachLineReachThePerception) {
  ConScript({{TL_ESPERAR_TIEMPO, {0}}, {TL_ESPERAR_INFINITO}});
  const CPercepcion& p = *aleman->Percepcion();
  EXPECT_TRUE(aleman->Flags() & FA_QUIETO_EN_SCRIPT);
  EXPECT_EQ(p.m_bOidoActivo, 1);
  sigue->uFlags = SALIR_DEL_SITIO;
  aleman->Run();
  ASSERT_EQ(sigue->i, 1u);
  for (int32_t iId : {EV_VEB_ALIADO, EV_VED_ALIADO, EV_VEB_HAB_ALIADO, EV_VEB_ALIADO_ESPERA, EV_VED_ALIADO_ESPERA,
                      EV_VEB_CADAVER_RECIENTE, EV_VEB_CADAVER_ANTIGUO})
    EXPECT_EQ(p.m_abyAtiende[iId], 0) << iId;
  EXPECT_EQ(p.m_bOidoActivo, 0);
  EXPECT_FALSE(aleman->Flags() & FA_QUIETO_EN_SCRIPT);
}

// A walk ends the line whether it arrives or fails (then with a log line); a run order moves at
// 5.5, a walk at 3.0.
TEST_F(AlemanOrdenes, AWalkOrRunAdvancesTheScriptWhenDoneOrFailed) {
  struct Caso {
    bool bCorrer, bFalla;
    float fVelocidad;
  };
  for (const Caso& c : {Caso{false, false, 3.0f}, Caso{true, false, 5.5f}, Caso{false, true, 3.0f}}) {
    test_support::LogCapture log;
    ConScript({{TL_IRAPOS, {0, EL_NORMAL}, c.bCorrer}, {TL_ESPERAR_INFINITO}});
    ASSERT_TRUE(EnScript(STS_YENDO_A_POSICION));
    PathToolPrueba& pt = *g_pUltimaPath;
    ASSERT_FALSE(pt.velocidades.empty());
    EXPECT_FLOAT_EQ(pt.velocidades.back(), c.fVelocidad);
    aleman->Run();
    EXPECT_EQ(sigue->i, 0u) << "still walking";
    pt.estados.push_back(c.bFalla ? PathTool::FALLADO : PathTool::CUMPLIDO);
    for (int t = 0; t < 3 && sigue->i == 0; ++t) aleman->Run();
    EXPECT_EQ(sigue->i, 1u);
    EXPECT_TRUE(EnScript(STS_ESPERANDO));
    EXPECT_EQ(log.text.find("ERR: El bicho ALEMAN1 ha fallado en YendoAPosicion por script \n") != std::string::npos,
              c.bFalla);
    aleman->Desliga();
    aleman.reset();
  }
}

// A reaction out of a script line marks the line for running again from where the soldier stood;
// the end of the reaction walks him back there first.
TEST_F(AlemanOrdenes, AnInterruptedLineIsMarkedAndTheSoldierWalksBack) {
  ConScript({{TL_ESPERAR_TIEMPO, {5}}, {TL_ESPERAR_INFINITO}});
  CBicho otro;
  otro.SetToken("OTRO");
  aleman->RecibeMensaje(MSG_MATA_AL_BICHO, reinterpret_cast<intptr_t>(&otro));
  EXPECT_TRUE(aleman->ReejecutarLinea());
  EXPECT_EQ(sigue->nActualiza, 1);
  // The target has no sector: the kill order ends at once and the script is taken up again.
  EXPECT_EQ(sigue->nRecontinua, 1);
  ASSERT_TRUE(EnScript(STS_YENDO_A_POS_PARA_RECONTINUAR_CON_SCRIPT));
  aleman->Run();
  EXPECT_TRUE(EnScript(STS_YENDO_A_POS_PARA_RECONTINUAR_CON_SCRIPT)) << "still walking back";
}

// A kill order turns the soldier to his victim; once the watcher has the point fixed he draws and
// fires, the victim is killed whatever the shot did, and after holstering the script is taken up
// again from where he stood.
TEST_F(AlemanOrdenes, AKillOrderFixesOnItsVictimFiresAndGoesOn) {
  CSector sector;
  bicho.m_Pos.pSector = &sector;
  bicho.m_iEscenario = -1;
  ConScript({{TL_ESPERAR_TIEMPO, {50}}, {TL_ESPERAR_INFINITO}});
  CBicho otro;
  otro.SetToken("OTRO");
  otro.m_Pos = {{160, 100, 0}, &sector};
  ComporImpactos impactos;
  otro.m_pComportamiento = &impactos;
  motor.m_eEstadoOrden = Motor::EJECUTANDO;
  aleman->RecibeMensaje(MSG_MATA_AL_BICHO, reinterpret_cast<intptr_t>(&otro));
  ASSERT_EQ(Estados().eIndep, STI_DISPARANDO_MATA);
  EXPECT_EQ(Estados().eSubIndep, SSTI_DIM_ENCARANDO);
  aleman->Run();
  EXPECT_EQ(Estados().eSubIndep, SSTI_DIM_ENCARANDO) << "still turning";
  motor.m_eEstadoOrden = Motor::CUMPLIDO;
  for (int t = 0; t < 3 && Estados().eSubIndep == SSTI_DIM_ENCARANDO; ++t) aleman->Run();
  ASSERT_EQ(Estados().eSubIndep, SSTI_DIM_DISPARADOR) << "the watcher fixed the point";
  GestorDisparador& d = *aleman->Disparador();
  d.m_uEstado = GestorDisparador::ST_CUMPLIDO;
  aleman->Run();
  EXPECT_EQ(impactos.n, 1);
  EXPECT_EQ(d.GetEstado(), GestorDisparador::ST_CUMP_ENFUNDA);
  aleman->Run();
  EXPECT_EQ(Estados().eGlobal, STG_SCRIPT);
  EXPECT_EQ(sigue->nRecontinua, 1);
  EXPECT_EQ(impactos.n, 1);
  otro.m_pComportamiento = nullptr;
}

// ---- Long orders ----

// A soldier in a sector of his scenario with a target unit in the same sector. Armed() gives him
// a selected weapon without a gun model: it draws and holsters, but no shot can start.
struct AlemanOrdenesLargas : AlemanOrdenes {
  void SetUp() override {
    AlemanOrdenes::SetUp();
    bicho.m_Pos.pSector = &sector;
    bicho.m_iEscenario = -1;
    otro.SetToken("OTRO");
    otro.m_Pos = {{160, 100, 0}, &sector};
    otro.m_aAngulo = 0x40000000u;
    otro.m_pComportamiento = &impactos;
  }
  void TearDown() override {
    otro.m_pComportamiento = nullptr;
    bicho.m_pGEL = nullptr;
    bicho.m_pPosPredef = nullptr;
    AlemanOrdenes::TearDown();
  }
  GestorDisparador& Disp() const { return *aleman->Disparador(); }
  void Armado() { Disp().m_bSeleccionada = 1; }
  void Dispara(uint32_t e) { Disp().m_uEstado = e; }
  // Runs until the sub-state is eSub (at most n ticks); the ticks taken, or -1.
  int32_t HastaSub(int32_t eSub, int32_t n = 20) {
    for (int32_t t = 0; t < n; ++t) {
      if (Estados().eSubScript == eSub) return t;
      aleman->Run();
    }
    return Estados().eSubScript == eSub ? n : -1;
  }
  CSector sector;
  CBicho otro;
  ComporImpactos impactos;
};

// Firing at a position: from a window the soldier leans out and draws before facing, elsewhere he
// faces first; the watcher's fix starts the draw, the drawn weapon fires, and once holstered the
// script goes on with the pre-shot time and the motor as before.
TEST_F(AlemanOrdenesLargas, FiringAtAPositionFacesOrLeansOutFiresAndHolsters) {
  for (bool bVentana : {false, true}) {
    SCOPED_TRACE(bVentana ? "window" : "standing");
    GestorEstadosLogicos gel;
    gel.SetBicho(&bicho);
    if (bVentana) {
      test_support::LogCapture log;
      gel.SetEstado(EL_VENTANA_LATERAL, nullptr);
      bicho.m_pGEL = &gel;
    }
    ConScript({{TL_ESPERAR_INFINITO}});
    Armado();
    sigue->lineas = {{TL_DISPARA_POS}, {TL_ESPERAR_INFINITO}};
    sigue->posParam = {{160, 100, 0}, &sector};
    sigue->bPosValida = true;
    sigue->i = 0;
    motor.m_eEstadoOrden = Motor::EJECUTANDO;
    aleman->EjecutaOrdenScript();
    ASSERT_TRUE(EnScript(STS_DISPARANDO_POS));
    EXPECT_FALSE(motor.apartable);
    EXPECT_EQ(Disp().m_Tiempos.m_uTiempoPredisparo, TiemposDisparador::TM_CORTO);
    if (bVentana) {
      EXPECT_EQ(Estados().eSubScript, SSTS_DIP_ASOMANDOSE);
      EXPECT_EQ(Disp().GetEstado(), GestorDisparador::ST_EJEC_DESENFUNDA);
      aleman->Run();
      EXPECT_EQ(Estados().eSubScript, SSTS_DIP_ASOMANDOSE) << "waits for the draw";
      Dispara(GestorDisparador::ST_CUMP_DESENFUNDA);
      aleman->Run();
    }
    EXPECT_EQ(Estados().eSubScript, SSTS_DIP_ENCARANDO);
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    ASSERT_GE(HastaSub(SSTS_DIP_DISPARADOR, 3), 0);
    if (!bVentana) { EXPECT_TRUE(Disp().EstaDesenfundada()) << "draws once faced"; }
    Dispara(GestorDisparador::ST_CUMPLIDO);  // the shot is done
    aleman->Run();
    EXPECT_EQ(Estados().eSubScript, SSTS_DIP_ENFUNDANDO);
    EXPECT_FALSE(Disp().EstaDesenfundada());
    EXPECT_EQ(sigue->i, 0u);
    Dispara(GestorDisparador::ST_CUMP_ENFUNDA);
    aleman->Run();
    EXPECT_EQ(sigue->i, 1u);
    EXPECT_TRUE(EnScript(STS_ESPERANDO));
    EXPECT_TRUE(motor.apartable);
    EXPECT_EQ(Disp().m_Tiempos.m_uTiempoPredisparo, TiemposDisparador::TM_LARGO);
    EXPECT_EQ(impactos.n, 0) << "a bare position hits nobody";
    bicho.m_pGEL = nullptr;
    aleman->Desliga();
    aleman.reset();
  }
}

// Firing at a member kills him once, on the step where the drawn weapon fires; a shot that cannot
// start still kills him once and the soldier holsters instead of standing drawn. An unarmed
// soldier has nothing to fire and goes on once faced, killing nobody.
TEST_F(AlemanOrdenesLargas, FiringAtAMemberHitsHimOnceWhenTheWeaponFires) {
  for (bool bArmado : {true, false}) {
    SCOPED_TRACE(bArmado ? "armed" : "unarmed");
    impactos.n = 0;
    ConScript({{TL_ESPERAR_INFINITO}});
    if (bArmado) Armado();
    sigue->lineas = {{TL_DISPARA_MATA}, {TL_ESPERAR_INFINITO}};
    sigue->pBichoParam = &otro;
    sigue->i = 0;
    aleman->EjecutaOrdenScript();
    ASSERT_TRUE(EnScript(STS_DISPARANDO_POS));
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    if (!bArmado) {
      for (int t = 0; t < 3 && sigue->i == 0; ++t) aleman->Run();
      EXPECT_EQ(sigue->i, 1u);
      EXPECT_EQ(impactos.n, 0);
      aleman->Desliga();
      aleman.reset();
      continue;
    }
    ASSERT_GE(HastaSub(SSTS_DIP_DISPARADOR, 3), 0);
    EXPECT_EQ(impactos.n, 0) << "not before the weapon is out";
    Dispara(GestorDisparador::ST_CUMP_DESENFUNDA);
    aleman->Run();
    EXPECT_EQ(impactos.n, 1);
    EXPECT_EQ(Estados().eSubScript, SSTS_DIP_ENFUNDANDO);
    for (int t = 0; t < 4; ++t) aleman->Run();
    EXPECT_EQ(impactos.n, 1);
    Dispara(GestorDisparador::ST_CUMP_ENFUNDA);
    aleman->Run();
    EXPECT_EQ(sigue->i, 1u);
    EXPECT_EQ(impactos.n, 1);
    aleman->Desliga();
    aleman.reset();
  }
}

// A firing line without a target: no position waits a tick; no member is passed over when the
// state the soldier is in next asks for a line.
TEST_F(AlemanOrdenesLargas, FiringLinesWithoutATargetArePassedOver) {
  for (int32_t iTipo : {TL_DISPARA_POS, TL_DISPARA_MATA}) {
    SCOPED_TRACE(iTipo);
    ConScript({{TL_ESPERAR_TIEMPO, {0}}, {iTipo}, {TL_ESPERAR_INFINITO}});
    ASSERT_TRUE(EnScript(STS_ESPERANDO));
    aleman->Run();
    EXPECT_EQ(sigue->i, 1u);
    EXPECT_TRUE(EnScript(STS_ESPERANDO));
    for (int t = 0; t < 3 && sigue->i == 1; ++t) aleman->Run();
    EXPECT_EQ(sigue->i, 2u);
    EXPECT_EQ(impactos.n, 0);
    aleman->Desliga();
    aleman.reset();
  }
}

// Posting at a window: walk there (a failed walk is logged and the posting goes on), face it,
// stand in it facing out, take the window's posture, then the script goes on.
TEST_F(AlemanOrdenesLargas, PostingAtAWindowWalksFacesTeleportsAndTakesThePosture) {
  for (bool bFalla : {false, true}) {
    SCOPED_TRACE(bFalla ? "walk failed" : "walk done");
    test_support::LogCapture log;
    ConScript({{TL_ESPERAR_INFINITO}});
    sigue->lineas = {{TL_SET_EL_VENTANA_ABAJO}, {TL_ESPERAR_INFINITO}};
    sigue->pBichoParam = &otro;
    sigue->i = 0;
    motor.traza.clear();
    aleman->EjecutaOrdenScript();
    ASSERT_TRUE(EnScript(STS_APOSTANDOSE));
    EXPECT_EQ(Estados().eSubScript, SSTS_APO_YENDO_A_VENTANA);
    aleman->Run();
    EXPECT_EQ(Estados().eSubScript, SSTS_APO_YENDO_A_VENTANA) << "still walking";
    g_pUltimaPath->estados.push_back(bFalla ? PathTool::FALLADO : PathTool::CUMPLIDO);
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    motor.estadoGira = Motor::CUMPLIDO;
    ASSERT_GE(HastaSub(SSTS_APO_ANIMACION, 6), 0);
    EXPECT_NE(motor.traza.find("Teleport(160," + std::to_string(0x40000000u + 0x80000000u) + ")"), std::string::npos)
        << motor.traza;
    EXPECT_EQ(log.text.find("ERR: En ALEMAN1 ha fallado al ir a la ventana en Apostandose") != std::string::npos,
              bFalla);
    for (int t = 0; t < 6 && sigue->i == 0; ++t) aleman->Run();
    EXPECT_EQ(sigue->i, 1u);
    EXPECT_EQ(aleman->VentanaOcupada(), &otro);
    aleman->Desliga();
    aleman.reset();
  }
}

// Watching a zone that stays free ends after its ticks (0: on the first tick) whether or not the
// soldier is hooked to a position with a zone; the missing hook or zone is logged. Leaving puts
// the pre-shot time and the motor back.
TEST_F(AlemanOrdenesLargas, AFreeZoneIsWatchedForItsTicksAndTheOrderEnds) {
  struct Caso {
    const char* szQue;
    bool bEnganchado, bZona;
    int32_t iTicks;
    const char* szLog;
  };
  const Caso casos[] = {
      {"free zone, 0", true, true, 0, nullptr},
      {"free zone, 3", true, true, 3, nullptr},
      {"not hooked", false, false, 2, "ERR: A ALEMAN1 se la ha mandado vigilar una zona y no est\xE1 enganchado"},
      {"no zone", true, false, 1, "ERR: A ALEMAN1 se le manda vigilar una zona desde la posicion PUESTO que no tiene "
                                  "ZonaTarget.\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    CZonaSectores zona;
    CPosPredef pos;
    std::snprintf(pos.m_szNombre, sizeof pos.m_szNombre, "PUESTO");
    if (c.bZona) pos.m_pZonaTarget = &zona;
    bicho.m_pPosPredef = c.bEnganchado ? &pos : nullptr;
    test_support::LogCapture log;
    ConScript({{TL_VIGILA_ZONAPOSACT, {c.iTicks}}, {TL_ESPERAR_INFINITO}});
    ASSERT_TRUE(EnScript(STS_VIGILANDO_ZONA));
    EXPECT_EQ(Estados().eSubScript, SSTS_VIZ_VIGILANDO);
    EXPECT_FALSE(motor.apartable);
    for (int32_t t = 0; t < c.iTicks; ++t) aleman->Run();
    EXPECT_EQ(sigue->i, 0u);
    aleman->Run();
    EXPECT_EQ(sigue->i, 1u) << "ends on tick " << c.iTicks + 1;
    EXPECT_TRUE(motor.apartable);
    EXPECT_EQ(Disp().m_Tiempos.m_uTiempoPredisparo, TiemposDisparador::TM_LARGO);
    if (c.szLog) { EXPECT_NE(log.text.find(c.szLog), std::string::npos) << log.text; }
    bicho.m_pPosPredef = nullptr;
    aleman->Desliga();
    aleman.reset();
  }
}

// Someone in the zone of an endless watch: a short wait, the draw, a burst of one to three blanks,
// holstering, a longer wait, and again; the soldier never leaves the order by himself. Once the
// zone empties he goes back to watching.
TEST_F(AlemanOrdenesLargas, AnOccupiedZoneDrawsFiresBlanksAndHolstersForever) {
  CZonaSectores zona;
  zona.m_uPresencia = 1;
  CPosPredef pos;
  pos.m_pZonaTarget = &zona;
  bicho.m_pPosPredef = &pos;
  ConScript({{TL_VIGILA_ZONAPOSACT, {-1}}, {TL_ESPERAR_INFINITO}});
  Armado();
  ASSERT_TRUE(EnScript(STS_VIGILANDO_ZONA));
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    SCOPED_TRACE(vuelta);
    ASSERT_EQ(Estados().eSubScript, SSTS_VIZ_ESPERANDO_ENTRE_DISP);
    const int32_t iEspera = HastaSub(SSTS_VIZ_DESENFUNDANDO, 20);
    if (vuelta == 0) {
      EXPECT_GE(iEspera, 2);
      EXPECT_LE(iEspera, 6);
    } else {
      EXPECT_GE(iEspera, 6);
      EXPECT_LE(iEspera, 16);
    }
    EXPECT_TRUE(Disp().EstaDesenfundada());
    Dispara(GestorDisparador::ST_CUMP_DESENFUNDA);
    aleman->Run();
    EXPECT_GE(aleman->DisparosFogueo(), 1);
    EXPECT_LE(aleman->DisparosFogueo(), 3);
    // No blank can start here (no gun model): the soldier holsters rather than stand drawn.
    EXPECT_EQ(Estados().eSubScript, SSTS_VIZ_ENFUNDANDO);
    Dispara(GestorDisparador::ST_CUMP_ENFUNDA);
    aleman->Run();
  }
  EXPECT_EQ(sigue->i, 0u);
  zona.m_uPresencia = 0;
  EXPECT_GE(HastaSub(SSTS_VIZ_VIGILANDO, 20), 1);
  for (int t = 0; t < 30; ++t) aleman->Run();
  EXPECT_EQ(Estados().eSubScript, SSTS_VIZ_VIGILANDO);
  EXPECT_EQ(sigue->i, 0u);
}

// Saved halfway through a wait, the soldier reads back its count and state and writes the same
// bytes again.
TEST_F(AlemanOrdenes, AWaitRoundTripsInTheSavedRecord) {
  const TServiciosGrabacarga anteriorGraba = g_ServiciosGrabacarga;
  prueba::MundoMotor mundo;
  g_ServiciosGrabacarga.pMundo = &mundo;
  mundo.bichos = {&bicho};
  ConScript({{TL_ESPERAR_TIEMPO, {9}}, {TL_ESPERAR_INFINITO}});
  for (int t = 0; t < 3; ++t) aleman->Run();
  StreamMemoria s;
  ASSERT_EQ(aleman->grabacarga(true, &s), 0);
  CAlemanScript cargado;
  StreamMemoria l;
  l.datos = s.datos;
  ASSERT_EQ(cargado.grabacarga(false, &l), 0);
  EXPECT_EQ(l.DameRestantes(), 0u);
  EXPECT_EQ(cargado.Estados().eScript, STS_ESPERANDO);
  EXPECT_EQ(cargado.TicksEspera(), 6);
  StreamMemoria s2;
  ASSERT_EQ(cargado.grabacarga(true, &s2), 0);
  EXPECT_EQ(s2.datos, s.datos);
  cargado.Desliga();
  g_ServiciosGrabacarga = anteriorGraba;
}

// Saved in the middle of each long order, the soldier reads back its order's fields and writes
// the same bytes again.
TEST_F(AlemanOrdenesLargas, LongOrdersRoundTripInTheSavedRecord) {
  const TServiciosGrabacarga anteriorGraba = g_ServiciosGrabacarga;
  prueba::MundoMotor mundo;
  g_ServiciosGrabacarga.pMundo = &mundo;
  mundo.bichos = {&bicho, &otro};
  CZonaSectores zona;
  zona.m_uPresencia = 1;
  CPosPredef pos;
  pos.m_pZonaTarget = &zona;
  struct Caso {
    const char* szQue;
    Linea linea;
    int32_t eScript, eSub;
    bool bNombraOtro;
  };
  const Caso casos[] = {
      {"firing at a member", {TL_DISPARA_MATA}, STS_DISPARANDO_POS, SSTS_DIP_ENCARANDO, true},
      {"posting at a window", {TL_SET_EL_VENTANA_LATERAL}, STS_APOSTANDOSE, SSTS_APO_YENDO_A_VENTANA, true},
      {"watching a zone", {TL_VIGILA_ZONAPOSACT, {40}}, STS_VIGILANDO_ZONA, SSTS_VIZ_ESPERANDO_ENTRE_DISP, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    bicho.m_pPosPredef = &pos;
    ConScript({{TL_ESPERAR_INFINITO}});
    sigue->lineas = {c.linea, {TL_ESPERAR_INFINITO}};
    sigue->pBichoParam = &otro;
    sigue->i = 0;
    aleman->EjecutaOrdenScript();
    aleman->Run();
    ASSERT_TRUE(EnScript(c.eScript));
    ASSERT_EQ(Estados().eSubScript, c.eSub);
    StreamMemoria s;
    ASSERT_EQ(aleman->grabacarga(true, &s), 0);
    CAlemanScript cargado;
    StreamMemoria l;
    l.datos = s.datos;
    ASSERT_EQ(cargado.grabacarga(false, &l), 0);
    EXPECT_EQ(l.DameRestantes(), 0u);
    EXPECT_EQ(cargado.Estados().eSubScript, c.eSub);
    EXPECT_EQ(cargado.TicksVigilar(), aleman->TicksVigilar());
    if (c.eScript == STS_VIGILANDO_ZONA) { EXPECT_EQ(cargado.TicksVigilar(), 39); }
    StreamMemoria s2;
    ASSERT_EQ(cargado.grabacarga(true, &s2), 0);
    EXPECT_EQ(s2.datos, s.datos);
    // The unit the order names comes back by name: the loaded soldier writes it again.
    EXPECT_EQ(std::string(s2.datos.begin(), s2.datos.end()).find("OTRO") != std::string::npos, c.bNombraOtro);
    cargado.Desliga();
    aleman->Desliga();
    aleman.reset();
  }
  g_ServiciosGrabacarga = anteriorGraba;
}

// The look-out with binoculars: his watcher takes the special view for the line's ticks (-1: for
// ever) and the normal one back when the script goes on.
TEST_F(AlemanOrdenesLargas, TheLookOutWatchesWithTheSpecialViewForItsTicks) {
  constexpr const char* kFranco = "[ .SOY_FRANCOTIRADOR 1 .VISTA_ESPECIAL_ANG_DEG 20 .VISTA_ESPECIAL_DISTANCIA 700 ]";
  for (int32_t n : {0, 3, -1}) {
    SCOPED_TRACE(n);
    ConScript({{TL_ESPERAR_INFINITO}}, false, kFranco);
    Vigilador::TConfiguracion normal;
    aleman->Vigila()->GetConfiguracion(normal);
    sigue->lineas = {{TL_PONTE_EN_MODO_ESPECIAL, {0, n}}, {TL_ESPERAR_INFINITO}};
    sigue->i = 0;
    aleman->EjecutaOrdenScript();
    ASSERT_TRUE(EnScript(STS_VIGIA_MIRANDO_POR_PRISMATICOS));
    const Vigilador::TConfiguracion& c = aleman->Vigila()->Configuracion();
    EXPECT_FLOAT_EQ(c.fLongNormal, 700.0f);
    EXPECT_EQ(c.aAmplNormal, Vigilador::GradosABinario(20.0f));
    EXPECT_EQ(c.uTipoNormal, normal.uTipoNormal) << "the sight kinds stay";
    const int32_t nTicks = n < 0 ? 50 : n;
    for (int32_t t = 0; t < nTicks; ++t) aleman->Run();
    EXPECT_EQ(sigue->i, 0u);
    if (n >= 0) {
      aleman->Run();
      EXPECT_EQ(sigue->i, 1u) << "ends on tick " << n + 1;
      EXPECT_FLOAT_EQ(c.fLongNormal, normal.fLongNormal);
      EXPECT_EQ(c.aAmplNormal, normal.aAmplNormal);
    }
    aleman->Desliga();
    aleman.reset();
  }
}

// A lookout starts on his binoculars (and their special view) without end. A squad member seen
// alive near him takes him off them, back to his normal view; a dead one is passed over and he
// keeps watching.
TEST_F(AlemanOrdenesLargas, ALookoutStartsOnHisBinocularsAndAttacksTheLivingHeSees) {
  for (bool bMuerto : {true, false}) {
    SCOPED_TRACE(bMuerto ? "dead" : "alive");
    otro.m_uFlagsBicho = bMuerto ? FL_BICHO_MUERTO : 0u;
    mundo_prueba::Documento doc("[ .SOY_VIGIA 1 .VISTA_ESPECIAL_ANG_DEG 20 .VISTA_ESPECIAL_DISTANCIA 700 ]");
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(&bicho), 0);
    aleman->Run();
    ASSERT_TRUE(EnScript(STS_VIGIA_MIRANDO_POR_PRISMATICOS));
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = EV_VEB_ALIADO;
    ev.m_Target.SetBicho(&otro);
    ev.m_Pos = otro.m_Pos;
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
    aleman->Run();
    EXPECT_EQ(p.m_bCabezaNueva, 0) << "the event is taken";
    const float fLong = aleman->Vigila()->Configuracion().fLongNormal;
    if (bMuerto) {
      EXPECT_TRUE(EnScript(STS_VIGIA_MIRANDO_POR_PRISMATICOS));
      EXPECT_FLOAT_EQ(fLong, 700.0f) << "the binoculars' view";
    } else {
      EXPECT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
      EXPECT_NE(fLong, 700.0f) << "back to the normal view";
    }
    aleman->Desliga();
    aleman.reset();
  }
  otro.m_uFlagsBicho = 0;
}

// The torturer finds his victim by token at the start. Mode 2 holds him on the spot; he starts a
// slap sequence only once the victim is ready, then counts it down and picks again.
TEST_F(AlemanOrdenesLargas, TheTorturerWaitsForHisVictimThenCountsDownEachSequence) {
  mundo_prueba::MundoPublicado m;
  m.mundo.m_lBichos.Encola(OP_METER, &otro);
  m.mundo.m_lBichos.AplicaPendientes();
  ConScript({{TL_PONTE_EN_MODO_ESPECIAL, {2, 0}}, {TL_ESPERAR_INFINITO}}, false, "[ .SOY_TORTURADOR 1 .TORTURADO OTRO ]");
  ASSERT_EQ(aleman->Torturado(), &otro);
  ASSERT_TRUE(EnScript(STS_TORTURADOR));
  EXPECT_FALSE(motor.apartable);
  for (int t = 0; t < 10; ++t) aleman->Run();
  EXPECT_EQ(aleman->ContadorTortura(), 0) << "the victim is not ready";
  otro.m_uFlagsChusma = 0x4;
  aleman->Run();
  const int32_t n = aleman->ContadorTortura();
  EXPECT_GE(n, 26);
  EXPECT_LE(n, 1 + 30 + 35);
  for (int32_t t = 0; t < n; ++t) aleman->Run();
  EXPECT_EQ(aleman->ContadorTortura(), 0);
  aleman->Run();
  EXPECT_GE(aleman->ContadorTortura(), 26) << "the next sequence";
  EXPECT_EQ(sigue->i, 0u) << "the state never asks for the next line";
  otro.m_uFlagsChusma = 0;
  aleman->Desliga();
  aleman.reset();
  m.mundo.m_lBichos.Encola(OP_SACAR, &otro);
  m.mundo.m_lBichos.AplicaPendientes();
}

// The record writer's seeds taken in each sub-state of the long orders and of the torturer: each
// loads with its state, saves back to the same bytes and plays on.
TEST_F(AlemanOrdenes, TheLongOrderSeedsLoadInTheirSubStates) {
  const TServiciosGrabacarga anteriorGraba = g_ServiciosGrabacarga;
  prueba::MundoMotor mundo;
  g_ServiciosGrabacarga.pMundo = &mundo;
  CBicho soldado;
  soldado.SetToken("SOLDADO");
  soldado.m_pMotor = &motor;
  CBicho a;  // the unit the seeds' perception names
  a.SetToken("A");
  mundo.bichos = {&soldado, &a};
  struct Caso {
    const char* szSemilla;
    int32_t eScript, eSub;
  };
  const Caso casos[] = {
      {"script_vigia", STS_VIGIA_MIRANDO_POR_PRISMATICOS, SSTS_NULO},
      {"script_disparando_encarando", STS_DISPARANDO_POS, SSTS_DIP_ENCARANDO},
      {"script_disparando_disparador", STS_DISPARANDO_POS, SSTS_DIP_DISPARADOR},
      {"script_disparando_enfundando", STS_DISPARANDO_POS, SSTS_DIP_ENFUNDANDO},
      {"script_disparando_asomandose", STS_DISPARANDO_POS, SSTS_DIP_ASOMANDOSE},
      {"script_apostandose_yendo", STS_APOSTANDOSE, SSTS_APO_YENDO_A_VENTANA},
      {"script_apostandose_encarando", STS_APOSTANDOSE, SSTS_APO_ENCARANDO},
      {"script_apostandose_animacion", STS_APOSTANDOSE, SSTS_APO_ANIMACION},
      {"script_zona_vigilando", STS_VIGILANDO_ZONA, SSTS_VIZ_VIGILANDO},
      {"script_zona_esperando", STS_VIGILANDO_ZONA, SSTS_VIZ_ESPERANDO_ENTRE_DISP},
      {"script_zona_enfundando", STS_VIGILANDO_ZONA, SSTS_VIZ_ENFUNDANDO},
      {"script_zona_disparando", STS_VIGILANDO_ZONA, SSTS_VIZ_DISPARANDO},
      {"script_zona_desenfundando", STS_VIGILANDO_ZONA, SSTS_VIZ_DESENFUNDANDO},
      {"script_torturador", STS_TORTURADOR, SSTS_NULO},
      {"script_alambrada_yendo", STS_CORTANDO_ALAMBRADA, SSTS_CAL_CORTANDO},
      {"script_alambrada_cortando", STS_CORTANDO_ALAMBRADA, SSTS_CAL_CORTANDO},
      {"script_alambrada_esperando", STS_CORTANDO_ALAMBRADA, SSTS_CAL_ENGANCHADO_ESPERANDO},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szSemilla);
    const std::vector<uint8_t> datos = LeeSemillaAles(c.szSemilla);
    ASSERT_FALSE(datos.empty());
    CAlemanScript cargado;
    StreamMemoria l;
    l.datos = datos;
    ASSERT_EQ(cargado.grabacarga(false, &l), 0);
    EXPECT_EQ(l.DameRestantes(), 0u);
    EXPECT_EQ(cargado.Estados().eGlobal, STG_SCRIPT);
    EXPECT_EQ(cargado.Estados().eScript, c.eScript);
    EXPECT_EQ(cargado.Estados().eSubScript, c.eSub);
    StreamMemoria s;
    ASSERT_EQ(cargado.grabacarga(true, &s), 0);
    EXPECT_EQ(s.datos, datos) << "saved back byte for byte";
    for (int t = 0; t < 5; ++t) cargado.Run();
    cargado.Desliga();
  }
  soldado.m_pMotor = nullptr;
  g_ServiciosGrabacarga = anteriorGraba;
}

// A soldier sent to cut a barbed-wire fence: a fence unit with its cutting place and two waiting
// places, the line naming it.
struct AlemanAlambrada : AlemanOrdenesLargas {
  void SetUp() override {
    AlemanOrdenesLargas::SetUp();
    valla.SetToken("ALAMBRADA");
    valla.m_Pos = {{240, 100, 0}, &sector};
    valla.m_pComportamiento = &alambrada;
    alambrada.m_Info.PosicionCortarParaAleman = {{230, 100, 0}, &sector};
    for (int i = 0; i < 2; ++i) {
      std::snprintf(espera[i].m_szNombre, sizeof espera[i].m_szNombre, "ESPERA%d", i);
      espera[i].m_Pos = {{220.0f, 120.0f + 10.0f * float(i), 0}, &sector};
      alambrada.m_Info.posEspera.push_back(&espera[i]);
    }
    alambrada.m_Info.nEspera = 2;
  }
  void TearDown() override {
    AlemanOrdenesLargas::TearDown();
    valla.m_pComportamiento = nullptr;
  }
  // The script is handed the cutting line, then an endless wait.
  void Corta(CBicho* pValla, bool bRechaza = false) {
    ConScript({{TL_ESPERAR_INFINITO}});
    sigue->lineas = {{TL_CORTA_ALAMBRADA}, {TL_ESPERAR_INFINITO}};
    sigue->pBichoParam = pValla;
    sigue->i = 0;
    g_pUltimaPath->pedidos.clear();
    g_pUltimaPath->rechaza = bRechaza;
    aleman->EjecutaOrdenScript();
  }
  CBicho valla;
  ComporAlambrada alambrada;
  CPosPredef espera[2];
};

// A whole fence nobody cuts: the soldier runs to its cutting place, tells the fence, plays his
// cutting sequence, cuts it and goes on; leaving tells the fence he stopped.
TEST_F(AlemanAlambrada, ASoldierRunsToTheCuttingPlaceCutsTheFenceAndGoesOn) {
  test_support::LogCapture log;
  Corta(&valla);
  ASSERT_TRUE(EnScript(STS_CORTANDO_ALAMBRADA));
  EXPECT_EQ(Estados().eSubScript, SSTS_CAL_CORTANDO);
  EXPECT_TRUE(aleman->YendoACortar());
  EXPECT_EQ(aleman->Alambrada(), &valla);
  EXPECT_EQ(alambrada.m_Info.bVoyACortarte, 1);
  ASSERT_FALSE(g_pUltimaPath->pedidos.empty());
  EXPECT_EQ(g_pUltimaPath->pedidos.back().x, 230.0f) << "to the cutting place";
  aleman->Run();
  EXPECT_TRUE(aleman->YendoACortar()) << "still walking";
  g_pUltimaPath->estados.push_back(PathTool::CUMPLIDO);
  motor.m_eEstadoOrden = Motor::CUMPLIDO;
  for (int t = 0; t < 4 && aleman->YendoACortar(); ++t) aleman->Run();
  EXPECT_FALSE(aleman->YendoACortar()) << "arrived: the cut starts";
  EXPECT_EQ(alambrada.m_Info.bRota, 0);
  EXPECT_EQ(sigue->i, 0u);
  for (int t = 0; t < 3 && sigue->i == 0; ++t) aleman->Run();
  EXPECT_EQ(alambrada.m_Info.bRota, 1) << "a sequence without time marks cuts on its last frame";
  EXPECT_EQ(sigue->i, 1u);
  EXPECT_TRUE(EnScript(STS_ESPERANDO));
  EXPECT_EQ(alambrada.m_Info.bVoyACortarte, 0) << "the cutter told the fence he stopped";
}

// Lines that name no barbed-wire fence, or one already cut, go on at once.
TEST_F(AlemanAlambrada, ALineWithoutAWholeFenceGoesOnAtOnce) {
  struct Caso {
    const char* szQue;
    bool bRota;
    CBicho* pValla;
  };
  const Caso casos[] = {{"no unit", false, nullptr}, {"not a fence", false, &otro}, {"cut fence", true, &valla}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    alambrada.m_Info.bRota = c.bRota ? 1 : 0;
    Corta(c.pValla);
    EXPECT_EQ(sigue->i, 1u);
    EXPECT_TRUE(EnScript(STS_ESPERANDO));
    EXPECT_EQ(alambrada.m_Info.bVoyACortarte, 0);
    aleman->Desliga();
    aleman.reset();
  }
}

// While somebody else cuts the fence the soldier hooks to its first free waiting place (in the
// list's order); he takes over when the cutter stops, and simply goes on once the fence is cut.
// Without a free place he says so and waits where he is.
TEST_F(AlemanAlambrada, ASecondSoldierWaitsAndTakesOverOrGoesOnOnceCut) {
  for (const char* szFin : {"takes over", "cut meanwhile", "no free place"}) {
    SCOPED_TRACE(szFin);
    const std::string fin = szFin;
    test_support::LogCapture log;
    alambrada.m_Info.bVoyACortarte = 1;
    alambrada.m_Info.bRota = 0;
    espera[1].m_pOcupante = &otro;  // the list's first name sits in the last slot
    espera[0].m_pOcupante = fin == "no free place" ? &otro : nullptr;
    Corta(&valla);
    ASSERT_TRUE(EnScript(STS_CORTANDO_ALAMBRADA));
    EXPECT_EQ(Estados().eSubScript, SSTS_CAL_ENGANCHADO_ESPERANDO);
    EXPECT_FALSE(aleman->YendoACortar());
    if (fin == "no free place") {
      EXPECT_NE(log.text.find("ERR: ALEMAN1 no encontr\xF3 una posici\xF3n vac\xED" "a para esperar en la alambrada ALAMBRADA\n"),
                std::string::npos)
          << log.text;
    } else {
      ASSERT_FALSE(g_pUltimaPath->pedidos.empty());
      EXPECT_EQ(g_pUltimaPath->pedidos.back().y, 120.0f) << "to the free waiting place";
    }
    aleman->Run();
    EXPECT_EQ(Estados().eSubScript, SSTS_CAL_ENGANCHADO_ESPERANDO) << "waits while the other cuts";
    if (fin == "cut meanwhile") {
      alambrada.m_Info.bRota = 1;
      aleman->Run();
      EXPECT_EQ(sigue->i, 1u);
      EXPECT_EQ(alambrada.m_Info.bVoyACortarte, 1) << "a waiting soldier never told the fence anything";
    } else {
      alambrada.m_Info.bVoyACortarte = 0;
      aleman->Run();
      EXPECT_EQ(Estados().eSubScript, SSTS_CAL_CORTANDO);
      EXPECT_TRUE(aleman->YendoACortar());
      EXPECT_EQ(alambrada.m_Info.bVoyACortarte, 1);
      EXPECT_EQ(g_pUltimaPath->pedidos.back().x, 230.0f);
    }
    espera[0].m_pOcupante = espera[1].m_pOcupante = nullptr;
    bicho.m_pPosPredef = nullptr;
    aleman->Desliga();
    aleman.reset();
  }
}

// A walk to the cutting place that fails is logged with the fence's place and the script goes
// on; a walk refused at once is logged as well. Either way the fence learns the cutter stopped.
TEST_F(AlemanAlambrada, AFailedWalkToTheFenceIsLoggedAndTheScriptGoesOn) {
  for (bool bRechazo : {false, true}) {
    SCOPED_TRACE(bRechazo ? "refused" : "failed on the way");
    test_support::LogCapture log;
    alambrada.m_Info.bVoyACortarte = 0;
    Corta(&valla, bRechazo);
    ASSERT_TRUE(EnScript(STS_CORTANDO_ALAMBRADA));
    EXPECT_EQ(alambrada.m_Info.bVoyACortarte, 1);
    EXPECT_EQ(log.text.find("a la PosicionCortarParaAleman \n") != std::string::npos, bRechazo) << log.text;
    if (!bRechazo) g_pUltimaPath->estados.push_back(PathTool::FALLADO);
    for (int t = 0; t < 4 && sigue->i == 0; ++t) aleman->Run();
    EXPECT_EQ(sigue->i, 1u);
    EXPECT_NE(log.text.find("ERR: ALEMAN1 ha fallado en script al ir a cortar alambrada (240.000, 100.000, 0.000 / "),
              std::string::npos)
        << log.text;
    EXPECT_EQ(alambrada.m_Info.bVoyACortarte, 0);
    EXPECT_EQ(alambrada.m_Info.bRota, 0);
    aleman->Desliga();
    aleman.reset();
  }
}

// Saved on his way to the fence and while cutting, the soldier reads back his fence (by name), the
// walking byte and the frames left, writes the same bytes, and the loaded one finishes the cut.
TEST_F(AlemanAlambrada, ACutterRoundTripsInTheSavedRecordAndFinishesTheCut) {
  const TServiciosGrabacarga anteriorGraba = g_ServiciosGrabacarga;
  prueba::MundoMotor mundo;
  g_ServiciosGrabacarga.pMundo = &mundo;
  mundo.bichos = {&bicho, &valla};
  for (bool bLlegado : {false, true}) {
    SCOPED_TRACE(bLlegado ? "cutting" : "walking");
    alambrada.m_Info.bRota = alambrada.m_Info.bVoyACortarte = 0;
    Corta(&valla);
    if (bLlegado) {
      g_pUltimaPath->estados.push_back(PathTool::CUMPLIDO);
      motor.m_eEstadoOrden = Motor::CUMPLIDO;
      for (int t = 0; t < 4 && aleman->YendoACortar(); ++t) aleman->Run();
      ASSERT_FALSE(aleman->YendoACortar());
    }
    StreamMemoria s;
    ASSERT_EQ(aleman->grabacarga(true, &s), 0);
    EXPECT_NE(std::string(s.datos.begin(), s.datos.end()).find("ALAMBRADA"), std::string::npos);
    CAlemanScript cargado;
    StreamMemoria l;
    l.datos = s.datos;
    ASSERT_EQ(cargado.grabacarga(false, &l), 0);
    EXPECT_EQ(l.DameRestantes(), 0u);
    EXPECT_EQ(cargado.Estados().eScript, STS_CORTANDO_ALAMBRADA);
    EXPECT_EQ(cargado.Estados().eSubScript, SSTS_CAL_CORTANDO);
    EXPECT_EQ(cargado.Alambrada(), &valla);
    EXPECT_EQ(cargado.YendoACortar(), !bLlegado);
    EXPECT_EQ(cargado.FramesCorte(), aleman->FramesCorte());
    EXPECT_EQ(cargado.FramesCorte(), bLlegado ? 1 : 0);
    StreamMemoria s2;
    ASSERT_EQ(cargado.grabacarga(true, &s2), 0);
    EXPECT_EQ(s2.datos, s.datos);
    cargado.Desliga();
    if (bLlegado) {
      aleman->Run();
      EXPECT_EQ(alambrada.m_Info.bRota, 1);
    }
    aleman->Desliga();
    aleman.reset();
  }
  g_ServiciosGrabacarga = anteriorGraba;
}

// A sniper leaving the walk to a firing place takes his normal view back.
TEST_F(AlemanOrdenesLargas, ASniperLeavingHisWalkToAFiringPlaceTakesHisNormalView) {
  ConScript({{TL_ESPERAR_INFINITO}}, false,
            "[ .SOY_FRANCOTIRADOR 1 .VISTA_ESPECIAL_ANG_DEG 20 .VISTA_ESPECIAL_DISTANCIA 700 ]");
  Vigilador::TConfiguracion normal;
  aleman->Vigila()->GetConfiguracion(normal);
  aleman->CambiaVista(2);
  const Vigilador::TConfiguracion& c = aleman->Vigila()->Configuracion();
  ASSERT_FLOAT_EQ(c.fLongNormal, 700.0f);
  auto& e = const_cast<TEstadosAleman&>(Estados());
  e.eGlobal = STG_INDEPENDIENTE;
  e.eIndep = STI_FRANCOTIRADOR_GOTO_POS;
  e.eSubIndep = 0;
  aleman->CambiaEstadoGlobal(CAlemanScript::SALE_SIN_ENFUNDAR);
  EXPECT_FLOAT_EQ(c.fLongNormal, normal.fLongNormal);
  EXPECT_EQ(c.aAmplNormal, normal.aAmplNormal);
}

// In flee mode an enemy seen in easy mode is shot at once, as by a nervous soldier: no grace stare.
TEST_F(AlemanOrdenes, InFleeModeAnEnemySeenInEasyModeIsShotAtOnce) {
  CSector sector;
  CBicho enemigo;
  enemigo.SetToken("ENEMIGO");
  enemigo.m_Pos = {{130, 100, 0}, &sector};
  for (bool bHuida : {false, true}) {
    SCOPED_TRACE(bHuida ? "flee mode" : "calm");
    std::vector<Linea> lineas;
    if (bHuida) lineas.push_back({TL_SET_MODO_HUIDA});
    lineas.push_back({TL_ESPERAR_INFINITO});
    ConScript(lineas);
    aleman->Run();
    ASSERT_EQ(Estados().eGlobal, STG_SCRIPT);
    CPercepcion& p = *aleman->Percepcion();
    EventoPercepcion ev;
    ev.m_iId = EV_VEB_ALIADO_ESPERA;
    ev.m_Target.SetBicho(&enemigo);
    ev.m_Pos = enemigo.m_Pos;
    p.m_aCola.assign(1, ev);
    p.m_bCabezaNueva = 1;
    EXPECT_TRUE(aleman->ReaccionaAEvento(false));
    EXPECT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
    EXPECT_EQ(Estados().eIndep, bHuida ? STI_DISPARANDO : STI_ATENDIENDO_ENEMIGO_FACIL);
    aleman->Desliga();
    aleman.reset();
  }
}

// A unit that keeps the messages it is sent, with the place a grenadier is sent to.
struct Avisado : CBicho {
  std::vector<int32_t> mensajes;
  TVector3 vDestino{0, 0, 0};
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    mensajes.push_back(iMensaje);
    if (iMensaje == MSG_GRANADERO_ATACA_ENEMIGO_EN_VENTANA && iParam)
      vDestino = reinterpret_cast<const TDescriptorPos*>(iParam)->vPos;
    return 0;
  }
};

// A soldier falls at (25, 25) on a floor of 50-wide squares (0..200 x 0..250) with a wall at
// 100..150 x 0..100. Three windows face the floor, each with its sister (the interior) elsewhere:
// TAPADA (175, 25) behind the wall, CERCA (25, 185) in sight 160 off, LEJOS (25, 240) 215 off
// and seeing CERCA. Two grenadiers outside, the nearer to CERCA's interior first.
struct AlemanMuereEnInvasion : AlemanOrdenes {
  static std::string Suelo() {
    std::string s;
    for (int x = 0; x < 200; x += 50)
      for (int y = 0; y < 250; y += 50)
        s += prueba::Cuadrado(float(x), float(y), 50, 0, x == 100 && y < 100 ? "OCLUSOR" : "TRANSITABLE");
    return s;
  }
  CSector* En(float x, float y) const { return &mapas->GetMapa(0)->m_pSectores1[int(x) / 50 * 5 + int(y) / 50]; }
  void SetUp() override {
    AlemanOrdenes::SetUp();
    mapas = prueba::CargaTexto(Suelo());
    ASSERT_TRUE(mapas);
    const struct {
      Avisado* v;
      TInfoVentana* info;
      Avisado* dentro;
      TInfoVentana* infoDentro;
      const char* sz;
      float x, y;
    } ventanas[] = {{&tapada, &infoTapada, &tapadaDentro, &infoTapadaDentro, "TAPADA", 175, 25},
                    {&cerca, &infoCerca, &cercaDentro, &infoCercaDentro, "CERCA", 25, 185},
                    {&lejos, &infoLejos, &lejosDentro, &infoLejosDentro, "LEJOS", 25, 240}};
    for (const auto& w : ventanas) {
      w.v->SetToken(w.sz);
      w.v->m_Pos = {{w.x, w.y, 0}, En(w.x, w.y)};
      w.dentro->SetToken((std::string(w.sz) + "_DENTRO").c_str());
      w.dentro->m_Pos = {{w.x, w.y + 500, 0}, &fuera};
      for (auto [p, i, h] : {std::tuple{w.v, w.info, w.dentro}, std::tuple{w.dentro, w.infoDentro, w.v}}) {
        p->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
        p->m_pInfoEspecial = i;
        i->m_pHermana = h;
        publicado.mundo.m_lBichos.m_Lista.Anade(p);
      }
    }
    for (auto [g, sz, y] : {std::tuple{&granadero, "GRANADERO", 800.0f}, std::tuple{&otroGranadero, "OTRO", 1200.0f}}) {
      g->SetToken(sz);
      g->m_eBando = ALEMAN;
      g->m_uFlagsBicho = FL_GRANADERO_ALEMAN;
      g->m_Pos = {{25, y, 0}, &fuera};
      publicado.mundo.m_lBichos.m_Lista.Anade(g);
    }
  }
  void TearDown() override {
    publicado.mundo.m_lBichos.m_Lista.Vacia();
    AlemanOrdenes::TearDown();
  }
  // In a script that may set the invasion's perception, the soldier takes a deadly hit where he
  // stands and dies.
  void Muere(bool bInvasion) {
    bicho.m_iVidaInicial = bicho.m_iVida = 10;
    std::vector<Linea> lineas;
    if (bInvasion) lineas.push_back({TL_SET_PERCEPCION_INVASION});
    lineas.push_back({TL_ESPERAR_INFINITO});
    ConScript(lineas);
    aleman->Run();
    bicho.m_Pos = {{25, 25, 0}, En(25, 25)};
    TImpacto impacto;
    impacto.InitDeTabla(TImpacto::TIPO_MORTAL);
    TMensajeImpacto m{nullptr, nullptr, &impacto, 90, 100, 0, nullptr, 0};
    aleman->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
    for (int i = 0; i < 400 && Estados().eGlobal != STG_MUERTO; ++i) aleman->Run();
    ASSERT_EQ(Estados().eGlobal, STG_MUERTO);
  }

  mundo_prueba::MundoPublicado publicado;
  std::unique_ptr<CMapasSectores> mapas;
  CSector fuera;  // the interiors' and grenadiers' scenario, apart from the floor's
  Avisado tapada, cerca, lejos, tapadaDentro, cercaDentro, lejosDentro, granadero, otroGranadero;
  TInfoVentana infoTapada, infoCerca, infoLejos, infoTapadaDentro, infoCercaDentro, infoLejosDentro;
};

// Dying in an invasion away from scenario 0, the soldier marks the nearest open window he saw from
// where he fell (and those that see it) as worth a grenade and sends the nearest living grenadier
// to its interior; nothing otherwise.
TEST_F(AlemanMuereEnInvasion, TheNearestOpenWindowInSightIsGivenToTheGrenadiers) {
  const std::vector<int32_t> nada, interesante = {MSG_VENTANA_ERES_INTERESANTE_PARA_GRANADERO},
                                   ataca = {MSG_GRANADERO_ATACA_ENEMIGO_EN_VENTANA};
  const struct Caso {
    const char* szQue;
    bool bInvasion;
    int32_t iEscenario;
    float fYCerca;
    bool bCercaCerrada, bPrimeroMuerto;
    bool bAviso;
  } casos[] = {
      {"invasion off", false, 1, 185, false, false, false},
      {"scenario 0", true, 0, 185, false, false, false},
      {"no window within 200 in sight (CERCA 210 off)", true, 1, 235, false, false, false},
      {"CERCA closed: TAPADA is near but hidden", true, 1, 185, true, false, false},
      {"CERCA seen", true, 1, 185, false, false, true},
      {"CERCA seen, the nearer grenadier dead", true, 1, 185, false, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    cerca.m_Pos = {{25, c.fYCerca, 0}, En(25, c.fYCerca)};
    infoCerca.m_bBloqueada = c.bCercaCerrada;
    granadero.m_uFlagsBicho = FL_GRANADERO_ALEMAN | (c.bPrimeroMuerto ? FL_BICHO_MUERTO : 0u);
    for (Avisado* p : {&tapada, &cerca, &lejos, &tapadaDentro, &cercaDentro, &lejosDentro, &granadero, &otroGranadero})
      p->mensajes.clear();
    bicho.m_iEscenario = c.iEscenario;
    Muere(c.bInvasion);
    EXPECT_EQ(cercaDentro.mensajes, c.bAviso ? interesante : nada);
    EXPECT_EQ(lejosDentro.mensajes, c.bAviso ? interesante : nada) << "LEJOS sees CERCA";
    EXPECT_EQ(tapadaDentro.mensajes, nada) << "TAPADA does not see CERCA";
    for (Avisado* p : {&tapada, &cerca, &lejos}) EXPECT_EQ(p->mensajes, nada) << "the interior is told, not the window";
    Avisado& enviado = c.bPrimeroMuerto ? otroGranadero : granadero;
    Avisado& quieto = c.bPrimeroMuerto ? granadero : otroGranadero;
    EXPECT_EQ(enviado.mensajes, c.bAviso ? ataca : nada);
    EXPECT_EQ(quieto.mensajes, nada);
    if (c.bAviso) { EXPECT_EQ(enviado.vDestino.y, cercaDentro.m_Pos.vPos.y) << "sent to CERCA's interior"; }
    aleman->Desliga();
    aleman.reset();
    bicho.m_Pos = {{100, 100, 0}, nullptr};
    bicho.m_uFlagsBicho = 0;
  }
}

// Lines whose state goes on as it is entered (a firing position out of the soldier's scenario) run
// on in the line loop like immediate lines: a script of nothing else ends with the loop's warning
// instead of nesting a call per line, and a few of them lead to the next waiting line in one call.
TEST_F(AlemanOrdenes, LinesThatGoOnAsTheyAreEnteredRunOnInTheLineLoop) {
  for (bool bSinFin : {true, false}) {
    SCOPED_TRACE(bSinFin);
    test_support::LogCapture log;
    ConScript({{TL_ESPERAR_INFINITO}});
    sigue->bPosValida = true;  // a position without a sector: never in his scenario
    sigue->bCiclico = bSinFin;
    sigue->lineas = {{TL_DISPARA_POS}, {TL_DISPARA_POS}};
    if (!bSinFin) sigue->lineas.push_back({TL_ESPERAR_INFINITO});
    sigue->i = 0;
    aleman->EjecutaOrdenScript();
    const bool bAviso = log.text.find("WAR: ALEMAN1 ha ejecutado 256 ordenes de script seguidas") != std::string::npos;
    EXPECT_EQ(bAviso, bSinFin);
    if (bSinFin) {
      EXPECT_EQ(sigue->nFines, 1);
      EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO);
    } else {
      EXPECT_EQ(sigue->i, 2u);
      EXPECT_TRUE(EnScript(STS_ESPERANDO));
      EXPECT_EQ(aleman->Disparador()->m_Tiempos.m_uTiempoPredisparo, TiemposDisparador::TM_LARGO)
          << "the firing state was left";
    }
    aleman->Desliga();
    aleman.reset();
  }
}

// The end of a reaction forgets the shooter's target, drops the event it was about from the
// perception's queue and has the next one looked at; an event not yet taken stays where it is.
TEST_F(AlemanOrdenes, TheEndOfAReactionDropsItsEventAndLooksAtTheNext) {
  ConScript({{TL_ESPERAR_INFINITO}});
  GestorDisparador& d = *aleman->Disparador();
  d.m_uTargetTipo = GestorDisparador::TT_BICHO;
  d.m_pBichoTarget = &bicho;
  aleman->VuelveAEstadoBase();
  EXPECT_EQ(d.m_uTargetTipo, uint32_t(GestorDisparador::TT_NINGUNO));
  EXPECT_EQ(d.m_pBichoTarget, nullptr);
  CPercepcion& p = *aleman->Percepcion();
  EventoPercepcion explosion, pisada;
  explosion.m_iId = EV_OIR_EXPLOSION;
  pisada.m_iId = EV_VEB_PISADA;
  for (bool bTomada : {true, false}) {
    SCOPED_TRACE(bTomada);
    p.m_aCola = {explosion, pisada};
    p.m_bCabezaNueva = bTomada ? 0 : 1;
    aleman->VuelveAEstadoBase();
    ASSERT_NE(p.Cabeza(), nullptr);
    EXPECT_EQ(p.Cabeza()->m_iId, bTomada ? EV_VEB_PISADA : EV_OIR_EXPLOSION);
    EXPECT_EQ(p.m_aCola.size(), bTomada ? 1u : 2u);
    EXPECT_EQ(p.m_bCabezaNueva, 1) << "the head is to be looked at";
    EXPECT_TRUE(EnScript(STS_ESPERANDO)) << "the script goes on";
  }
  p.m_aCola = {pisada};
  p.m_bCabezaNueva = 0;
  aleman->VuelveAEstadoBase();
  EXPECT_EQ(p.Cabeza(), nullptr);
  EXPECT_EQ(p.m_bCabezaNueva, 0) << "nothing left to look at";
}

// A sniper in his special view who is put in flee mode or given the invasion's perception takes
// his normal view back with his pistol; in flee mode the end of each reaction does so again.
TEST_F(AlemanOrdenesLargas, FleeAndInvasionLinesGiveASniperHisNormalViewBack) {
  constexpr const char* kFranco = "[ .SOY_FRANCOTIRADOR 1 .VISTA_ESPECIAL_ANG_DEG 20 .VISTA_ESPECIAL_DISTANCIA 700 ]";
  for (int32_t iLinea : {int32_t(TL_SET_MODO_HUIDA), int32_t(TL_SET_PERCEPCION_INVASION)}) {
    SCOPED_TRACE(iLinea);
    ConScript({{TL_ESPERAR_INFINITO}}, false, kFranco);
    Vigilador::TConfiguracion normal;
    aleman->Vigila()->GetConfiguracion(normal);
    const Vigilador::TConfiguracion& c = aleman->Vigila()->Configuracion();
    sigue->lineas = {{TL_PONTE_EN_MODO_ESPECIAL, {0, -1}}, {iLinea}, {TL_ESPERAR_INFINITO}};
    sigue->i = 0;
    aleman->EjecutaOrdenScript();
    ASSERT_FLOAT_EQ(c.fLongNormal, 700.0f);
    sigue->i = 1;
    aleman->EjecutaOrdenScript();
    EXPECT_TRUE(EnScript(STS_ESPERANDO));
    EXPECT_FLOAT_EQ(c.fLongNormal, normal.fLongNormal);
    EXPECT_EQ(c.aAmplNormal, normal.aAmplNormal);
    aleman->CambiaVista(2);
    ASSERT_FLOAT_EQ(c.fLongNormal, 700.0f);
    aleman->VuelveAEstadoBase();
    EXPECT_FLOAT_EQ(c.fLongNormal, iLinea == TL_SET_MODO_HUIDA ? normal.fLongNormal : 700.0f);
    aleman->Desliga();
    aleman.reset();
  }
}

// A posture line changes the logical state unless the soldier already has it (then it is logged and
// the script goes on at once); searching at a window is an ordinary posture.
TEST_F(AlemanOrdenes, PostureLinesChangeTheLogicalStateUnlessAlreadyThere) {
  struct Caso {
    Linea linea;
    int32_t eActual;
    bool bCambia;
  };
  const Caso casos[] = {
      {{TL_SET_ESTADO_LOGICO, {EL_BUSCANDO_EN_VENTANA}}, EL_NORMAL, true},
      {{TL_PARAPETARSE_LATERAL}, EL_NORMAL, true},
      {{TL_PARAPETARSE_LATERAL}, EL_PARAPETADO_LATERAL, false},
      {{TL_PARAPETARSE_ABAJO}, EL_PARAPETADO_ABAJO, false},
      {{TL_SET_ESTADO_LOGICO, {EL_AGACHADO}}, EL_AGACHADO, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea.iTipo);
    GestorEstadosLogicos gel;
    gel.SetBicho(&bicho);
    {
      test_support::LogCapture previo;
      gel.SetEstado(c.eActual, nullptr);
    }
    bicho.m_pGEL = &gel;
    test_support::LogCapture log;
    ConScript({c.linea, {TL_ESPERAR_INFINITO}});
    const bool bAviso =
        log.text.find("ERR: En el script de ALEMAN1, no hacia falta cambio de postura. \n") != std::string::npos;
    EXPECT_EQ(bAviso, !c.bCambia);
    EXPECT_EQ(sigue->i, c.bCambia ? 0u : 1u);
    EXPECT_TRUE(EnScript(c.bCambia ? STS_CAMBIANDO_ESTADO_LOGICO : STS_ESPERANDO));
    aleman->Desliga();
    aleman.reset();
    bicho.m_pGEL = nullptr;
  }
}

// An order given while the soldier reacts with his weapon drawn waits for the holster and then
// enters its state with the line's parameters; from a script state he keeps the weapon and enters
// at once.
TEST_F(AlemanOrdenesLargas, AnOrderFromAReactionWithTheWeaponDrawnHolstersFirst) {
  struct Caso {
    Linea linea;
    int32_t eScript;
  };
  const Caso casos[] = {{{TL_ESPERAR_TIEMPO, {2}}, STS_ESPERANDO}, {{TL_PONTE_EN_MODO_ESPECIAL, {2}}, STS_TORTURADOR}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.eScript);
    ConScript({{TL_ESPERAR_INFINITO}});
    Armado();
    aleman->RecibeMensaje(MSG_MATA_AL_BICHO, reinterpret_cast<intptr_t>(&otro));
    ASSERT_EQ(Estados().eGlobal, STG_INDEPENDIENTE);
    Disp().m_bDesenfundada = 1;
    sigue->lineas = {c.linea, {TL_ESPERAR_INFINITO}};
    sigue->i = 0;
    aleman->EjecutaOrdenScript();
    ASSERT_EQ(Estados().eGlobal, STG_ENFUNDAR) << "the weapon goes away first";
    Dispara(GestorDisparador::ST_CUMP_ENFUNDA);
    aleman->Run();
    ASSERT_TRUE(EnScript(c.eScript));
    if (c.eScript == STS_ESPERANDO) { EXPECT_EQ(aleman->TicksEspera(), 2) << "the full count"; }
    Disp().m_bDesenfundada = 1;
    Dispara(GestorDisparador::ST_SIN_HACER_NADA);
    sigue->i = 0;
    aleman->EjecutaOrdenScript();
    EXPECT_TRUE(EnScript(c.eScript)) << "at once, weapon drawn";
    EXPECT_TRUE(Disp().EstaDesenfundada());
    aleman->Desliga();
    aleman.reset();
  }
}

// A route line naming a route the mission does not hold is logged; the soldier follows what route
// he has, and the line ends when the movement manager is done or cannot follow any.
TEST_F(AlemanOrdenes, ARouteLineNamingNoRouteIsLoggedAndEnds) {
  test_support::LogCapture log;
  ConScript({{TL_ESPERAR_TIEMPO, {0}}, {TL_USA_RUTA, {}, false, "NINGUNA"}, {TL_ESPERAR_INFINITO}});
  aleman->Run();  // the wait stops the movement manager and ends
  EXPECT_NE(log.text.find("ERR: ALEMAN1: la orden USA_RUTA nombra la ruta NINGUNA, que no existe.\n"),
            std::string::npos)
      << log.text;
  for (int t = 0; t < 5 && sigue->i == 1; ++t) {
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    aleman->Run();
  }
  EXPECT_EQ(sigue->i, 2u) << "the line ends";
  EXPECT_TRUE(EnScript(STS_ESPERANDO));
}

// A sequence line plays the sequence for its frames and then goes on; with MANTENER the last frame
// stays on the unit, without it the player is stopped.
TEST_F(AlemanOrdenes, ASequenceLinePlaysItsFramesAndStopsUnlessKept) {
  for (bool bMantener : {false, true}) {
    SCOPED_TRACE(bMantener);
    ConScript({{TL_PON_ANIMSECUENCIA, {}, bMantener, "ALEMAN_CORTAR_ALAMBRADA"}, {TL_ESPERAR_INFINITO}});
    ASSERT_TRUE(EnScript(STS_LANZANDO_ANIMACION));
    EXPECT_EQ(aleman->Reproductor()->GetSecuencia(), FindGlobalSequence("ALEMAN_CORTAR_ALAMBRADA", false));
    aleman->Run();
    EXPECT_EQ(sigue->i, 0u) << "its one frame";
    aleman->Run();
    EXPECT_EQ(sigue->i, 1u);
    EXPECT_EQ(aleman->Reproductor()->GetEstado() == CReproductorSecuencia::PARADA, !bMantener);
    aleman->Desliga();
    aleman.reset();
  }
}

// Back where the interrupted line ran, the soldier runs that same line again from its start.
TEST_F(AlemanOrdenes, BackFromAReactionTheInterruptedLineRunsAgain) {
  ConScript({{TL_ESPERAR_TIEMPO, {5}}, {TL_ESPERAR_INFINITO}});
  aleman->Run();
  aleman->Run();
  ASSERT_EQ(aleman->TicksEspera(), 3);
  CBicho otro;
  otro.SetToken("OTRO");
  aleman->RecibeMensaje(MSG_MATA_AL_BICHO, reinterpret_cast<intptr_t>(&otro));
  ASSERT_TRUE(EnScript(STS_YENDO_A_POS_PARA_RECONTINUAR_CON_SCRIPT));
  g_pUltimaPath->estados.push_back(PathTool::CUMPLIDO);
  for (int t = 0; t < 10 && !EnScript(STS_ESPERANDO); ++t) {
    motor.m_eEstadoOrden = Motor::CUMPLIDO;
    aleman->Run();
  }
  ASSERT_TRUE(EnScript(STS_ESPERANDO));
  EXPECT_EQ(sigue->i, 0u) << "the same line";
  EXPECT_EQ(aleman->TicksEspera(), 5) << "from its start";
  EXPECT_FALSE(aleman->ReejecutarLinea());
}

// The flee mode a script sets lets the soldier leave a post he must keep and is published; the
// invasion's perception keeps him nervous.
TEST_F(AlemanOrdenes, FleeModeMayLeaveThePostAndTheInvasionsPerceptionKeepsHimNervous) {
  const struct Caso {
    const char* szQue;
    std::vector<Linea> lineas;
    bool bPuedeSalir;
    int32_t iNervioso;
  } casos[] = {
      {"keeping his post", {{TL_ESPERAR_INFINITO}}, false, 0},
      {"fleeing", {{TL_SET_MODO_HUIDA}, {TL_ESPERAR_INFINITO}}, true, 0},
      {"invasion perception", {{TL_SET_PERCEPCION_INVASION}, {TL_ESPERAR_INFINITO}}, false, 1},
  };
  for (const Caso& c : casos) {
    ConScript(c.lineas, false, "[ .QUEDARSE_EN_EL_SITIO 1 ]");
    aleman->Run();
    EXPECT_EQ(aleman->PuedeSalirDelSitio(), c.bPuedeSalir) << c.szQue;
    EXPECT_EQ(aleman->Info().m_uFlagsInfo & 1u, c.bPuedeSalir ? 1u : 0u) << c.szQue;
    EXPECT_EQ(aleman->Nervioso(), c.iNervioso) << c.szQue;
    aleman->Desliga();
    aleman.reset();
  }
}

// Resuming an interrupted line, the soldier walks back to where it ran at walking speed with the
// script's mobility and path flags, crouched from a low posture, upright from a standing one, still
// searching when he searched at a window.
TEST_F(AlemanOrdenes, TheWalkBackToAnInterruptedLineTakesAPostureFromHisOwn) {
  const struct Caso {
    int32_t eActual;
    int32_t ePedida;
  } casos[] = {
      {EL_TUMBADO, EL_AGACHADO},
      {EL_VENTANA_LATERAL, EL_NORMAL},
      {EL_BUSCANDO_EN_VENTANA, EL_BUSCANDO_EN_VENTANA},
  };
  for (const Caso& c : casos) {
    ConScript({{TL_ESPERAR_TIEMPO, {5}}, {TL_ESPERAR_INFINITO}});
    GestorEstadosLogicos gel;
    ASSERT_EQ(gel.Init(nullptr), 0);
    gel.SetBicho(&bicho);
    gel.SetEstado(c.eActual, nullptr);
    bicho.m_pGEL = &gel;
    CBicho otro;
    otro.SetToken("OTRO");
    aleman->RecibeMensaje(MSG_MATA_AL_BICHO, reinterpret_cast<intptr_t>(&otro));
    ASSERT_TRUE(EnScript(STS_YENDO_A_POS_PARA_RECONTINUAR_CON_SCRIPT)) << c.eActual;
    const GestorMovimiento& g = *aleman->Gestor();
    EXPECT_EQ(g.m_iPostura, c.ePedida) << c.eActual;
    EXPECT_FLOAT_EQ(g.m_fVelocidad, 3.0f);
    EXPECT_EQ(g.m_bCorrer, 0);
    EXPECT_EQ(g.m_iMovilidad, 7);
    EXPECT_EQ(g.m_iFlagsCamino, 43);
    aleman->Desliga();
    aleman.reset();
    bicho.m_pGEL = nullptr;
  }
}

// With a script assigned the panel tells whether the soldier may leave his place in it and shows
// the wait's count beside the script state.
TEST_F(AlemanOrdenes, ThePanelOfASoldierInHisScript) {
  ConScript({{TL_ESPERAR_TIEMPO, {7}}, {TL_ESPERAR_INFINITO}});
  ASSERT_TRUE(EnScript(STS_ESPERANDO));
  const std::string cuerpo = aleman->TextoPanel();
  const std::string espera = "Estado Script: STS_ESPERANDO (" + std::to_string(aleman->TicksEspera()) + ")\n";
  for (const std::string& linea : {espera, std::string("Puede salir del sitio en Script: No\n"),
                                   std::string("----------- SCRIPT ------------\nScript Asignado: ")})
    EXPECT_NE(cuerpo.find(linea), std::string::npos) << linea << "\n" << cuerpo;
  EXPECT_EQ(cuerpo.find("No tiene script asignado."), std::string::npos);
}

// Loaded while playing his script's animation, the soldier takes the sequence name again from the
// line his loaded follower stands on (the name is the script's, not saved); a follower without a
// script leaves it none.
TEST_F(AlemanOrdenes, ALoadDuringTheScriptsAnimationTakesItsNameFromTheLine) {
  const TServiciosGrabacarga anteriorGraba = g_ServiciosGrabacarga;
  prueba::MundoMotor mundo;
  g_ServiciosGrabacarga.pMundo = &mundo;
  mundo.bichos = {&bicho};
  ConScript({{TL_ESPERAR_INFINITO}});
  ASSERT_TRUE(EnScript(STS_ESPERANDO));
  StreamMemoria s;
  ASSERT_EQ(aleman->grabacarga(true, &s), 0);
  // The script state is the record's first state word, after the owner and the tag.
  ASSERT_EQ(LeeU32(s.datos, 25), uint32_t(STS_ESPERANDO));
  ASSERT_EQ(LeeU32(s.datos, 29), uint32_t(STG_SCRIPT));
  for (int k = 0; k < 4; ++k) s.datos[25 + size_t(k)] = uint8_t(uint32_t(STS_LANZANDO_ANIMACION) >> (8 * k));
  static const char* const kSecuencia = "SALUDO";
  for (bool bConScript : {true, false}) {
    SCOPED_TRACE(bConScript);
    static bool s_bTiene;
    s_bTiene = bConScript;
    g_ServiciosUnidades.fnCreaSigueScript = []() -> CSigueScript* {
      auto* p = new SigueScriptLista;
      p->lineas = {{TL_PON_ANIMSECUENCIA, {}, false, kSecuencia}};
      p->bTiene = s_bTiene;
      return p;
    };
    CAlemanScript cargado;
    StreamMemoria l;
    l.datos = s.datos;
    ASSERT_EQ(cargado.grabacarga(false, &l), 0);
    EXPECT_EQ(cargado.Estados().eScript, STS_LANZANDO_ANIMACION);
    EXPECT_EQ(cargado.AnimacionScript(), bConScript ? kSecuencia : nullptr);
    cargado.Desliga();
  }
  g_ServiciosGrabacarga = anteriorGraba;
}

}  // namespace

}  // namespace VELTA_UNICO
