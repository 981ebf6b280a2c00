// Doors, switches and wire worked by a squad member, against a scripted path tool and turning
// motor: the sector door opened or closed from the cheaper side, a switch worked once (also when
// the activation is cut short), a door knocked on or broken down with the sounds the enemy hears,
// the acting byte of a crouched member, a fence cut with the pliers (also when the cut is cut
// short), and the saved forms with their refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "AccionesConVoz.h"
#include "MundoGrabaFijos.h"
#include "Base/MatematicaDet.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AUGolpearPared.h"
#include "Juego/Manejables/AUUsarTenazas.h"
#include "Juego/Manejables/AccionesPuerta.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/GestorDisparadorSuplente.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Registros.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"
#include "Utils/GrabaCarga.h"

namespace {

struct MotorGiro final : Motor {
  void Gira(uint32_t a, int32_t) override { Gira(a); }
  void Gira(uint32_t a) override {
    ++nGiros;
    if (m_pBicho) m_pBicho->m_aAngulo = a;
    m_eEstadoOrden = CUMPLIDO;
  }
  void Para() override {}
  int32_t nGiros = 0;
};

// The logical sounds raised, as their codes.
struct SonidosGrabados final : ISonidosLogicos {
  int32_t Init() override { return 0; }
  void Run() override {}
  int32_t SetRadio(uint32_t, float) override { return 0; }
  bool Emite(uint32_t uFli, const TVector3&, CSector*, IBicho* pEmisor) override {
    codigos.push_back(uFli);
    emisores.push_back(pEmisor);
    return true;
  }
  std::vector<uint32_t> codigos;
  std::vector<IBicho*> emisores;
};

using acciones_prueba::Crea;
using acciones_prueba::CreaQuieta;
using acciones_prueba::g_Voces;

TEntradaRegistro<CAcUsuario> g_Filas[] = {
    {"AUAbrirPuertaInterior", &Crea<AUAbrirPuertaInterior>},
    {"AUUsarInterruptor", &Crea<AUUsarInterruptor>},
    {"AUDerribarPuerta", &Crea<AUDerribarPuerta>},
    {"AUUsarTenazas", &Crea<AUUsarTenazas>},
    {"AUApostarse", &CreaQuieta},
    {"AUGolpearPared", &Crea<AUGolpearPared>},
};
constexpr const char* kAcciones =
    ".ACCIONES ( ( AUAbrirPuertaInterior [ ] ) ( AUUsarInterruptor [ .INTERRUPTORES ( rueda ) ] ) "
    "( AUDerribarPuerta [ ] ) ( AUUsarTenazas [ ] ) ( AUApostarse [ ] ) ( AUGolpearPared [ ] ) )";

// Beside the unit: ten units east of it, in its sector.
bool BuscaAlLado(IBicho*, IBicho* pOtro, float, uint32_t, TVector3* pPos, CSector** ppSector) {
  auto* p = static_cast<CBicho*>(pOtro);
  *pPos = {p->m_Pos.vPos.x + 10.0f, p->m_Pos.vPos.y, p->m_Pos.vPos.z};
  *ppSector = p->m_Pos.pSector;
  return true;
}

PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }

struct AccionesPuerta : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  IMundoGrabacarga* grabaAntes = nullptr;
  TServiciosMovimiento movAntes;
  TServiciosManejables manAntes;
  TServiciosPosJunto posAntes;
  std::span<TEntradaRegistro<CAcUsuario>> filasAntes;
  std::unique_ptr<SonidosGrabados> sonidos = std::make_unique<SonidosGrabados>();
  MotorGiro motor;
  CComporUsuario c;
  CBicho* b = nullptr;
  CBicho* puertaSector = nullptr;  // a sector door east of the unit
  CBicho* puerta = nullptr;        // a closed door north of it
  CBicho* interruptor = nullptr;
  CBicho* alambrada = nullptr;  // a wire fence south of the unit
  CBicho* tenazas = nullptr;    // carried
  fijos_prueba::Registro oyeSector, oyePuerta, oyeInterruptor, oyeAlambrada;
  TInfoPuertaSector infoSector;
  TInfoPuerta infoPuerta;
  TInfoAlambrada infoAlambrada;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    g_Voces.clear();
    graba.m = this;
    grabaAntes = g_ServiciosGrabacarga.pMundo;
    g_ServiciosGrabacarga.pMundo = &graba;
    movAntes = g_ServiciosMovimiento;
    manAntes = g_ServiciosManejables;
    posAntes = g_ServiciosPosJunto;
    for (auto& fn : g_ServiciosPosJunto.afnBusca) fn = BuscaAlLado;
    filasAntes = g_RegistroAccionesUsuario.GetFilas();
    g_ServiciosMovimiento.fnCreaPathTool = CreaPathTool;
    g_ServiciosMovimiento.fnDestruyePathTool = DestruyePathTool;
    g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorSuplente;
    g_RegistroAccionesUsuario.SetFilas(g_Filas);
    w.m_pSonidosLogicos = sonidos.get();
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_eBandoInicial = ALIADO;
    b->m_eEstadoFisico = FST_ANDANDO;
    b->m_pMotor = &motor;
    motor.m_pBicho = b;
    puertaSector = Fijo("PUERTA_SECTOR", {80, 50, 0}, INFO_ESPECIAL_PUERTA_SECTOR, &infoSector, oyeSector);
    infoSector.posP0 = {{70, 50, 0}, En(70, 50)};
    infoSector.posP1 = {{90, 50, 0}, En(90, 50)};
    puerta = Fijo("PUERTA", {50, 90, 0}, INFO_ESPECIAL_PUERTA, &infoPuerta, oyePuerta);
    interruptor = Fijo("INTERRUPTOR", {20, 50, 0}, 0, nullptr, oyeInterruptor);
    alambrada = Fijo("ALAMBRADA", {50, 20, 0}, INFO_ESPECIAL_ALAMBRADA, &infoAlambrada, oyeAlambrada);
    infoAlambrada.posA = {{50, 10, 0}, En(50, 10)};
    infoAlambrada.posB = {{50, 30, 0}, En(50, 30)};
    Mete(b);
    b->AseguraInventario();
    tenazas = Unidad("TENAZAS", {50, 50, 0});
    tenazas->m_eTipoInfoEspecial = INFO_ESPECIAL_TENAZAS;
    Mete(tenazas);
    b->MeteEnContenedor(tenazas);
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    c.Run();
  }
  void TearDown() override {
    for (CBicho* p : todos) p->m_pVolColision = nullptr;
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    w.m_pSonidosLogicos = nullptr;
    VaciaListaAliados();
    g_RegistroAccionesUsuario.SetFilas(filasAntes);
    g_ServiciosPosJunto = posAntes;
    g_ServiciosManejables = manAntes;
    g_ServiciosMovimiento = movAntes;
    g_ServiciosGrabacarga.pMundo = grabaAntes;
    fijos_prueba::Mundo::TearDown();
  }
  CBicho* Fijo(const char* szToken, TVector3 v, int32_t iTipo, void* pInfo, fijos_prueba::Registro& oye) {
    CBicho* p = Unidad(szToken, v);
    p->m_eTipoInfoEspecial = iTipo;
    p->m_pInfoEspecial = pInfo;
    p->m_pComportamiento = &oye;
    Mete(p);
    return p;
  }
  // Within handling reach of the other unit: both outlines, the unit just west of the other.
  Cilindro cilYo, cilOtro;
  void AlAlcance(CBicho* o) {
    cilYo.Init(1.8f, 0.3f);
    cilOtro.Init(2, 1);
    b->m_pVolColision = &cilYo;
    o->m_pVolColision = &cilOtro;
    b->m_fRadioExtraManejo = 0.5f;
    b->m_Pos.vPos = {o->m_Pos.vPos.x - 0.6f, o->m_Pos.vPos.y, o->m_Pos.vPos.z};
  }
  void Da(const TOrdenUsuario& o) { c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o)); }
  static TOrdenUsuario ABicho(TVerbo v, CBicho* p, int32_t iSubtipo = 0) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.iSubtipo = iSubtipo;
    o.u.pBicho = p;
    return o;
  }
  template <class T>
  T* Accion() {
    return static_cast<T*>(c.BuscaAUPorTipo(T::TIPO));
  }
  // Arrivals (the unit stands at the point last asked for) and turns, tick after tick, until the
  // state is reached (at most ten ticks).
  template <class T>
  void Hasta(T* a, int32_t iEstado) {
    for (int i = 0; i < 10 && a->m_uEstado != iEstado; ++i) {
      if (!g_pPathTool->pedidos.empty() && !b->m_pVolColision) b->m_Pos.vPos = g_pPathTool->pedidos.back();
      g_pPathTool->estados = {PathTool::CUMPLIDO};
      c.Run();
    }
  }
  static std::vector<int32_t> Mensajes(const fijos_prueba::Registro& r) {
    std::vector<int32_t> v;
    for (auto& [m, p] : r.mensajes) v.push_back(m);
    return v;
  }
  std::string Voces() const {
    std::string s;
    for (const std::string& v : g_Voces) s += v + ";";
    return s;
  }
};

std::string Voz(int32_t iTipo, int32_t iRespuesta) { return std::to_string(iTipo) + ":" + std::to_string(iRespuesta) + ";"; }

// ---- Sector doors ----

TEST_F(AccionesPuerta, ASectorDoorIsOpenedOrClosedAfterTheWalkAndTheTurn) {
  const struct {
    uint8_t bAbierta;
    int32_t iMensaje;
  } casos[] = {{0, MSG_ABRE_PUERTASECTOR}, {1, MSG_CIERRA_PUERTASECTOR}};
  auto* a = Accion<AUAbrirPuertaInterior>();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.iMensaje);
    oyeSector.mensajes.clear();
    infoSector.bAbierta = k.bAbierta;
    Da(ABicho(V_ABRE_CIERRA_PUERTA_INTERIOR, puertaSector));
    ASSERT_EQ(a->m_uEstado, AUAbrirPuertaInterior::YENDO);
    EXPECT_EQ(a->m_bAbrir, k.bAbierta ? 0 : 1);
    EXPECT_TRUE(c.GetActuando());
    ASSERT_FALSE(g_pPathTool->pedidos.empty());
    EXPECT_FLOAT_EQ(g_pPathTool->pedidos.back().x, 70.0f) << "the nearer side";
    Hasta(a, AUAbrirPuertaInterior::GIRANDO);
    EXPECT_EQ(b->m_aAngulo, 0u) << "facing the door, east";
    Hasta(a, AUAbrirPuertaInterior::INACTIVO);
    EXPECT_EQ(Mensajes(oyeSector), std::vector<int32_t>{k.iMensaje});
    EXPECT_FALSE(c.GetActuando());
  }
}

TEST_F(AccionesPuerta, ADoorWorkedByAnotherOnTheWayGetsNothingAndAStopEndsTheWalk) {
  auto* a = Accion<AUAbrirPuertaInterior>();
  Da(ABicho(V_ABRE_CIERRA_PUERTA_INTERIOR, puertaSector));
  infoSector.bAbierta = 1;  // someone else opened it
  Hasta(a, AUAbrirPuertaInterior::INACTIVO);
  EXPECT_TRUE(oyeSector.mensajes.empty());
  infoSector.bAbierta = 0;
  Da(ABicho(V_ABRE_CIERRA_PUERTA_INTERIOR, puertaSector));
  TOrdenUsuario para;
  para.eVerbo = V_DEJA_DE_IR;
  Da(para);
  EXPECT_EQ(a->m_uEstado, AUAbrirPuertaInterior::INACTIVO);
  EXPECT_EQ(a->m_pPuerta, nullptr);
  // A unit without a sector-door record is dropped at once.
  Da(ABicho(V_ABRE_CIERRA_PUERTA_INTERIOR, interruptor));
  EXPECT_EQ(a->m_uEstado, AUAbrirPuertaInterior::INACTIVO);
  EXPECT_EQ(a->m_pPuerta, nullptr);
}

TEST_F(AccionesPuerta, ACrouchedMemberKeepsTheActingByteAfterOpening) {
  b->m_eEstadoFisico = FST_AGACHADO;
  auto* a = Accion<AUAbrirPuertaInterior>();
  Da(ABicho(V_ABRE_CIERRA_PUERTA_INTERIOR, puertaSector));
  Hasta(a, AUAbrirPuertaInterior::INACTIVO);
  EXPECT_EQ(Mensajes(oyeSector), std::vector<int32_t>{MSG_ABRE_PUERTASECTOR});
  EXPECT_TRUE(c.GetActuando());
}

// ---- Switches ----

TEST_F(AccionesPuerta, TheSwitchKindsComeFromTheSettingsAndArePublishedEveryTick) {
  auto* a = Accion<AUUsarInterruptor>();
  EXPECT_EQ(a->m_uTiposInterruptor, 5u) << "GENERICO and RUEDA";
  EXPECT_EQ(a->m_uEstado, AUUsarInterruptor::INACTIVA);
  c.Run();
  EXPECT_EQ(c.GetInfo().m_uTiposInterruptor, 5u);
  EXPECT_EQ(c.GetInfo().m_uPuedeUsar & (1u << (AUUsarInterruptor::BIT_INTERRUPTOR - 64)), 1u << 28);
  EXPECT_EQ(AUUsarInterruptor::TipoPorNombre("Palanca"), 2);
  EXPECT_EQ(AUUsarInterruptor::TipoPorNombre("BOTON"), -1);
}

TEST_F(AccionesPuerta, ASwitchIsWalkedToTurnedToAndWorkedOnce) {
  auto* a = Accion<AUUsarInterruptor>();
  Da(ABicho(V_USA_INTERRUPTOR, interruptor));
  ASSERT_EQ(a->m_uEstado, AUUsarInterruptor::GOTO_INTERRUPTOR);
  EXPECT_EQ(Voces(), Voz(AUUsarInterruptor::TIPO, ESA_EMPEZAR));
  AlAlcance(interruptor);
  Hasta(a, AUUsarInterruptor::ACTIVANDO);
  ASSERT_EQ(a->m_uEstado, AUUsarInterruptor::ACTIVANDO);
  ASSERT_EQ(Mensajes(oyeInterruptor), std::vector<int32_t>{MSG_VOY_A_ACTUAR});
  EXPECT_EQ(oyeInterruptor.mensajes[0].second, reinterpret_cast<intptr_t>(b));
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUUsarInterruptor::INACTIVA);
  EXPECT_EQ(Mensajes(oyeInterruptor), (std::vector<int32_t>{MSG_VOY_A_ACTUAR, MSG_ACTUASOBRE}));
  EXPECT_EQ(Voces(), Voz(AUUsarInterruptor::TIPO, ESA_EMPEZAR) + Voz(AUUsarInterruptor::TIPO, ESA_ORDEN_CUMPLIDA));
  EXPECT_FALSE(c.GetActuando());
}

TEST_F(AccionesPuerta, AnInterruptedActivationStillWorksTheSwitchAndOneInReachIsNotWalkedTo) {
  auto* a = Accion<AUUsarInterruptor>();
  Da(ABicho(V_USA_INTERRUPTOR, interruptor));
  AlAlcance(interruptor);
  Hasta(a, AUUsarInterruptor::ACTIVANDO);
  ASSERT_EQ(a->m_uEstado, AUUsarInterruptor::ACTIVANDO);
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(Mensajes(oyeInterruptor), (std::vector<int32_t>{MSG_VOY_A_ACTUAR, MSG_ACTUASOBRE}));
  // No switch: refused.
  g_Voces.clear();
  Da(ABicho(V_USA_INTERRUPTOR, nullptr));
  EXPECT_EQ(Voces(), Voz(AUUsarInterruptor::TIPO, ESA_NEGACION));
  EXPECT_EQ(a->m_uEstado, AUUsarInterruptor::INACTIVA);
  // Within handling reach: a turn, no walk.
  const size_t nPedidos = g_pPathTool->pedidos.size();
  Da(ABicho(V_USA_INTERRUPTOR, interruptor));
  EXPECT_EQ(a->m_uEstado, AUUsarInterruptor::ORIENTA);
  EXPECT_EQ(g_pPathTool->pedidos.size(), nPedidos);
  a->Para(PARA_NUEVA_ORDEN);
}

// ---- Knocking and breaking down ----

TEST_F(AccionesPuerta, AWalkKnocksAndARunBreaksTheDoorDown) {
  const struct {
    int32_t iSubtipo;
    uint32_t uSonido;
    std::vector<int32_t> mensajes;
    int32_t iEstado;
  } casos[] = {{0, SECodigo("DPIN"), {}, AUDerribarPuerta::GOLPEANDO},
               {1, SECodigo("DPDE"), {MSG_TE_DERRIBO}, AUDerribarPuerta::DERRIBANDO}};
  infoPuerta.m_bCerrada = 1;
  auto* a = Accion<AUDerribarPuerta>();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.iSubtipo);
    sonidos->codigos.clear();
    oyePuerta.mensajes.clear();
    Da(ABicho(V_DERRIBAR_PUERTA, puerta, k.iSubtipo));
    ASSERT_EQ(a->m_uEstado, AUDerribarPuerta::YENDO);
    EXPECT_EQ(b->m_pTransferAUsar, k.iSubtipo ? puerta : nullptr);
    EXPECT_EQ(b->m_iTransferAUsar, k.iSubtipo ? AUDerribarPuerta::USO_DERRIBAR : 0);
    Hasta(a, k.iEstado);
    EXPECT_TRUE(sonidos->codigos.empty());
    c.Run();
    EXPECT_EQ(a->m_uEstado, AUDerribarPuerta::CUMPLIDO);
    EXPECT_EQ(sonidos->codigos, std::vector<uint32_t>{k.uSonido});
    EXPECT_EQ(sonidos->emisores, std::vector<IBicho*>{b});
    EXPECT_EQ(Mensajes(oyePuerta), k.mensajes);
    c.Run();
    EXPECT_EQ(a->m_uEstado, AUDerribarPuerta::INACTIVO);
    EXPECT_EQ(b->m_pTransferAUsar, nullptr) << "the intent is dropped at the end";
    sonidos->emisores.clear();
  }
}

TEST_F(AccionesPuerta, OnlyAClosedUnbrokenDoorIsTakenAndOneBrokenMeanwhileEndsQuietly) {
  auto* a = Accion<AUDerribarPuerta>();
  infoPuerta.m_bCerrada = 0;
  Da(ABicho(V_DERRIBAR_PUERTA, puerta, 1));
  EXPECT_EQ(a->m_uEstado, AUDerribarPuerta::INACTIVO) << "an open door";
  infoPuerta.m_bCerrada = 1;
  Da(ABicho(V_DERRIBAR_PUERTA, puertaSector, 1));
  EXPECT_EQ(a->m_uEstado, AUDerribarPuerta::INACTIVO) << "not a door record";
  Da(ABicho(V_DERRIBAR_PUERTA, puerta, 1));
  ASSERT_EQ(a->m_uEstado, AUDerribarPuerta::YENDO);
  infoPuerta.m_bDerribada = 1;
  Hasta(a, AUDerribarPuerta::INACTIVO);
  EXPECT_EQ(a->m_uEstado, AUDerribarPuerta::INACTIVO);
  EXPECT_TRUE(sonidos->codigos.empty());
  EXPECT_TRUE(oyePuerta.mensajes.empty());
  c.Run();
  EXPECT_EQ(c.GetInfo().m_uFlags2 & AUDerribarPuerta::FLAG2_DERRIBAR, AUDerribarPuerta::FLAG2_DERRIBAR);
}

TEST_F(AccionesPuerta, ACrouchedMemberKeepsTheActingByteAfterBreakingADoor) {
  infoPuerta.m_bCerrada = 1;
  b->m_eEstadoFisico = FST_AGACHADO;
  auto* a = Accion<AUDerribarPuerta>();
  Da(ABicho(V_DERRIBAR_PUERTA, puerta, 1));
  Hasta(a, AUDerribarPuerta::INACTIVO);
  EXPECT_EQ(Mensajes(oyePuerta), std::vector<int32_t>{MSG_TE_DERRIBO});
  EXPECT_TRUE(c.GetActuando());
}

// ---- Wire cutting ----

TEST_F(AccionesPuerta, AFenceIsCutFromAHandlingPointAndWithoutTimeMarksAtOnce) {
  auto* a = Accion<AUUsarTenazas>();
  Da(ABicho(V_CORTA_ALAMBRADA, alambrada));
  ASSERT_EQ(a->m_uEstado, AUUsarTenazas::YENDO_A_PUNTO);
  EXPECT_EQ(Voces(), Voz(AUUsarTenazas::TIPO, ESA_EMPEZAR));
  EXPECT_EQ(tenazas->m_bEnUso, 1);
  EXPECT_TRUE(c.GetActuando());
  c.Run();
  EXPECT_NE(c.GetInfo().m_uPuedeUsar & (1u << (AUUsarTenazas::BIT_ALAMBRADA - 64)), 0u);
  EXPECT_NE(c.GetInfo().m_uPermisos[0] & (1u << AUUsarTenazas::BIT_TENAZAS), 0u);
  Hasta(a, AUUsarTenazas::USANDO_TENAZAS);
  ASSERT_EQ(a->m_uEstado, AUUsarTenazas::USANDO_TENAZAS);
  EXPECT_TRUE(oyeAlambrada.mensajes.empty());
  c.Run();  // the unit lacks the cutter sequence: the cut lands on the first tick
  EXPECT_EQ(Mensajes(oyeAlambrada), std::vector<int32_t>{MSG_ACTUASOBRE});
  EXPECT_EQ(oyeAlambrada.mensajes[0].second, reinterpret_cast<intptr_t>(b));
  EXPECT_EQ(a->m_uEstado, AUUsarTenazas::INACTIVA);
  EXPECT_EQ(Voces(), Voz(AUUsarTenazas::TIPO, ESA_EMPEZAR) + Voz(AUUsarTenazas::TIPO, ESA_ORDEN_CUMPLIDA));
  EXPECT_EQ(tenazas->m_bEnUso, 0);
  EXPECT_FALSE(c.GetActuando());
}

TEST_F(AccionesPuerta, ACutStoppedBeforeItLandedStillCutsUnlessAHitStoppedIt) {
  const struct {
    int32_t iModo;
    size_t nMensajes;
  } casos[] = {{PARA_NUEVA_ORDEN, 1}, {PARA_IMPACTO, 0}};
  auto* a = Accion<AUUsarTenazas>();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.iModo);
    oyeAlambrada.mensajes.clear();
    Da(ABicho(V_CORTA_ALAMBRADA, alambrada));
    a->m_uEstado = AUUsarTenazas::USANDO_TENAZAS;
    a->Para(k.iModo);
    EXPECT_EQ(oyeAlambrada.mensajes.size(), k.nMensajes);
    EXPECT_EQ(a->m_uEstado, AUUsarTenazas::INACTIVA);
    EXPECT_EQ(tenazas->m_bEnUso, 0);
  }
}

TEST_F(AccionesPuerta, AStopOrderBrakesTheWalkAndAUnitWithoutFenceRecordIsRefused) {
  auto* a = Accion<AUUsarTenazas>();
  Da(ABicho(V_CORTA_ALAMBRADA, alambrada));
  TOrdenUsuario para;
  para.eVerbo = V_DEJA_DE_IR;
  Da(para);
  EXPECT_EQ(a->m_uEstado, AUUsarTenazas::FRENANDO);
  Hasta(a, AUUsarTenazas::INACTIVA);
  EXPECT_EQ(a->m_uEstado, AUUsarTenazas::INACTIVA);
  EXPECT_TRUE(oyeAlambrada.mensajes.empty());
  g_Voces.clear();
  Da(ABicho(V_CORTA_ALAMBRADA, interruptor));
  EXPECT_EQ(Voces(), Voz(AUUsarTenazas::TIPO, ESA_NEGACION));
  EXPECT_EQ(a->m_uEstado, AUUsarTenazas::INACTIVA);
  EXPECT_EQ(tenazas->m_bEnUso, 0);
  // An order without a unit is swallowed.
  Da(ABicho(V_CORTA_ALAMBRADA, nullptr));
  EXPECT_EQ(a->m_uEstado, AUUsarTenazas::INACTIVA);
}

// ---- Saved forms ----

// The state word follows the base part, whose size a bare base action bound to the same unit gives.
template <class T>
void IdaYVuelta(T& a) {
  CAcUsuario base;
  base.m_bInicializado = 1;
  base.m_pBicho = a.m_pBicho;
  StreamMemoria sb;
  ASSERT_EQ(base.grabacargaDatos(true, &sb), 0);
  const size_t iEstado = sb.datos.size();
  StreamMemoria s1;
  ASSERT_EQ(a.grabacargaDatos(true, &s1), 0);
  T x;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_EQ(x.m_uEstado, a.m_uEstado);
  StreamMemoria s2;
  ASSERT_EQ(x.grabacargaDatos(true, &s2), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  for (size_t n = 0; n < s1.datos.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
    T y;
    EXPECT_NE(y.grabacargaDatos(false, &corto), 0) << n;
  }
  ASSERT_GT(s1.datos.size(), iEstado + 4);
  // A state past the table is refused with a log line.
  StreamMemoria malo;
  malo.datos = s1.datos;
  malo.datos[iEstado] = 0x7f;
  test_support::LogCapture log;
  T z;
  EXPECT_NE(z.grabacargaDatos(false, &malo), 0);
  EXPECT_EQ(z.m_bInicializado, 0);
  EXPECT_NE(log.text.find("ERR: "), std::string::npos);
}

TEST_F(AccionesPuerta, TheThreeActionsRoundTripAndRefuseUnknownStates) {
  auto* abrir = Accion<AUAbrirPuertaInterior>();
  abrir->m_uEstado = AUAbrirPuertaInterior::GIRANDO;
  abrir->m_pPuerta = puertaSector;
  abrir->m_bAbrir = 1;
  {
    SCOPED_TRACE("abrir");
    IdaYVuelta(*abrir);
  }
  abrir->m_uEstado = AUAbrirPuertaInterior::INACTIVO;
  auto* usar = Accion<AUUsarInterruptor>();
  usar->m_uEstado = AUUsarInterruptor::ORIENTA;
  usar->m_pInterruptor = interruptor;
  {
    SCOPED_TRACE("interruptor");
    IdaYVuelta(*usar);
  }
  usar->m_uEstado = AUUsarInterruptor::INACTIVA;
  auto* derribar = Accion<AUDerribarPuerta>();
  derribar->m_uEstado = AUDerribarPuerta::DERRIBANDO;
  derribar->m_pPuerta = puerta;
  derribar->m_bDerribar = 1;
  {
    SCOPED_TRACE("derribar");
    IdaYVuelta(*derribar);
  }
  derribar->m_uEstado = AUDerribarPuerta::INACTIVO;
  derribar->m_bDerribar = 0;
  auto* cortar = Accion<AUUsarTenazas>();
  cortar->m_uEstado = AUUsarTenazas::USANDO_TENAZAS;
  cortar->m_pAlambrada = alambrada;
  cortar->m_bCortada = 1;
  {
    SCOPED_TRACE("tenazas");
    IdaYVuelta(*cortar);
  }
  cortar->m_uEstado = AUUsarTenazas::INACTIVA;
  cortar->m_bCortada = 0;
}

// ---- Knocking on a wall ----

struct GolpePared : AccionesPuerta {
  CLadoSector* pLado = nullptr;  // the south side of the unit's sector, knockable
  void SetUp() override {
    AccionesPuerta::SetUp();
    pLado = &b->m_Pos.pSector->m_pLados[0];
    pLado->m_uFlags |= LADO_GOLPEABLE;
  }
  void TearDown() override {
    pLado->m_uFlags &= ~LADO_GOLPEABLE;
    AccionesPuerta::TearDown();
  }
  TOrdenUsuario APared(TVerbo v, CLadoSector* p) const {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.u.InfoPared.pPared = p;
    o.u.InfoPared.pos = {{50, 40, 0}, En(50, 40)};
    return o;
  }
};

TEST_F(GolpePared, AKnockWalksTurnsToTheWallAndIsHeardAsNormalOrStrong) {
  const struct {
    TVerbo eVerbo;
    uint32_t uSonido;
  } casos[] = {{V_GOLPEA_PARED, SECodigo("PUNE")}, {V_GOLPEA_FUERTE_PARED, SECodigo("PUFU")}};
  auto* a = Accion<AUGolpearPared>();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.eVerbo);
    sonidos->codigos.clear();
    sonidos->emisores.clear();
    g_Voces.clear();
    Da(APared(k.eVerbo, pLado));
    ASSERT_EQ(a->m_uEstado, AUGolpearPared::YENDO);
    EXPECT_EQ(Voces(), Voz(AUGolpearPared::TIPO, ESA_EMPEZAR));
    EXPECT_TRUE(c.GetActuando());
    Hasta(a, AUGolpearPared::GOLPEANDO);
    EXPECT_EQ(b->m_aAngulo, det::angle_from_atan2(-pLado->m_fDx, pLado->m_fDy)) << "facing out of the side";
    Hasta(a, AUGolpearPared::INACTIVO);
    EXPECT_EQ(sonidos->codigos, std::vector<uint32_t>{k.uSonido});
    EXPECT_EQ(sonidos->emisores, std::vector<IBicho*>{b});
    EXPECT_FALSE(c.GetActuando());
  }
}

TEST_F(GolpePared, NoWallIsRefusedAndAWallThatStopsBeingKnockableOrAStopEndsItQuietly) {
  auto* a = Accion<AUGolpearPared>();
  Da(APared(V_GOLPEA_PARED, nullptr));
  EXPECT_EQ(a->m_uEstado, AUGolpearPared::INACTIVO);
  EXPECT_EQ(Voces(), Voz(AUGolpearPared::TIPO, ESA_NEGACION));

  Da(APared(V_GOLPEA_PARED, pLado));
  ASSERT_EQ(a->m_uEstado, AUGolpearPared::YENDO);
  pLado->m_uFlags &= ~LADO_GOLPEABLE;
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUGolpearPared::INACTIVO);
  pLado->m_uFlags |= LADO_GOLPEABLE;

  Da(APared(V_GOLPEA_PARED, pLado));
  g_pPathTool->estados = {PathTool::EJECUTANDO};
  TOrdenUsuario para;
  para.eVerbo = V_DEJA_DE_IR;
  Da(para);
  EXPECT_EQ(a->m_uEstado, AUGolpearPared::FRENANDO) << "a standing walker brakes first";
  Hasta(a, AUGolpearPared::INACTIVO);
  EXPECT_TRUE(sonidos->codigos.empty());
}

TEST_F(GolpePared, AKnockStoppedWhileKnockingIsStillHeardAndTheActionRoundTrips) {
  auto* a = Accion<AUGolpearPared>();
  Da(APared(V_GOLPEA_FUERTE_PARED, pLado));
  a->m_uEstado = AUGolpearPared::GOLPEANDO;
  {
    SCOPED_TRACE("golpear");
    IdaYVuelta(*a);
  }
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(sonidos->codigos, std::vector<uint32_t>{SECodigo("PUFU")});
  EXPECT_EQ(a->m_uEstado, AUGolpearPared::INACTIVO);

  test_support::LogCapture log;
  a->m_uEstado = AUGolpearPared::NUM_ESTADOS;
  StreamMemoria s;
  a->m_bInicializado = 1;
  ASSERT_EQ(a->grabacargaDatos(true, &s), 0);
  AUGolpearPared x;
  EXPECT_NE(x.grabacargaDatos(false, &s), 0);
  EXPECT_EQ(x.m_uEstado, AUGolpearPared::INACTIVO);
  EXPECT_NE(log.text.find("ERR: AUGolpearPared"), std::string::npos);
  a->m_uEstado = AUGolpearPared::INACTIVO;
}

// ---- The fuzz seeds, written apart by tools/fixtures/make_registros.py ----

TEST(SemillasPuertas, WholeRecordsLoadAndSaveAgainAndBrokenOnesAreRefused) {
  const auto filasAntes = g_RegistroAccionesUsuario.GetFilas();
  const TServiciosManejables manAntes = g_ServiciosManejables;
  g_RegistroAccionesUsuario.SetFilas(g_Filas);
  g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorSuplente;
  CBicho uno;
  uno.SetToken("B");
  TablaBichos tabla;
  tabla.Anota(&uno);
  ScopedMundoGrabacarga servicio(tabla);
  test_support::LogCapture log;
  const struct {
    const char* szNombre;
    int32_t iResultado;
  } kCasos[] = {{"puertas_todas", 0},         {"puerta_sector_estado_5", 1}, {"interruptor_estado_5", 1},
                {"interruptor_sin_interruptor", 1}, {"derribar_byte_2", 1}, {"derribar_sin_puerta", 1},
                {"tenazas_estado_5", 1},      {"tenazas_cortada", 1}};
  for (const auto& k : kCasos) {
    SCOPED_TRACE(k.szNombre);
    StreamMemoria sem;
    std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_usuario/" + k.szNombre + ".bin",
                     std::ios::binary);
    sem.datos.assign(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(sem.datos.empty());
    CComporUsuario c;
    EXPECT_EQ(c.grabacarga(false, &sem) != 0, k.iResultado != 0);
    if (k.iResultado == 0) {
      EXPECT_EQ(sem.DameRestantes(), 0u);
      auto* pInterruptor = static_cast<AUUsarInterruptor*>(c.BuscaAUPorTipo(AUUsarInterruptor::TIPO));
      ASSERT_TRUE(pInterruptor);
      EXPECT_EQ(pInterruptor->m_uTiposInterruptor, 5u);
      EXPECT_EQ(pInterruptor->m_pInterruptor, &uno);
      StreamMemoria otra, tercera;
      ASSERT_EQ(c.grabacarga(true, &otra), 0);
      CComporUsuario d;
      ASSERT_EQ(d.grabacarga(false, &otra), 0);
      ASSERT_EQ(d.grabacarga(true, &tercera), 0);
      EXPECT_EQ(tercera.datos, otra.datos);
      d.Desliga();
    }
    c.Desliga();
  }
  g_ServiciosManejables = manAntes;
  g_RegistroAccionesUsuario.SetFilas(filasAntes);
}

}  // namespace
