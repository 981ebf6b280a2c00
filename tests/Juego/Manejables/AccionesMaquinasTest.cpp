// The squad's machine and carrying actions on a recording motor and scripted path tools: a
// vehicle interior, its seats and hatch asked and answered; a static gun, a repair and a lift;
// the carried units list; a body and a barrel carried, a soldier pushed; a rope ladder dropped
// out of a window; and their saved forms.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "AccionesConVoz.h"
#include "ConAnimacion.h"
#include "ConPanelCara.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AUSoltarEscalaEnrollable.h"
#include "Juego/Manejables/AccionesCarga.h"
#include "Juego/Manejables/AccionesInterior.h"
#include "Juego/Manejables/AccionesMaquinas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoInteriorVehiculo.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/InfoVehiculo.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "MundoGrabaFijos.h"
#include "SemillasUsuario.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Records the carry modes and turns at once.
struct MotorCarga final : Motor {
  void Para() override {}
  void Gira(uint32_t a, int32_t) override {
    if (m_pBicho) m_pBicho->m_aAngulo = a;
    m_eEstadoOrden = CUMPLIDO;
  }
  bool SetModoLlevandoAlgo(int32_t i) override {
    traza += "Llevando(" + std::to_string(i) + ");";
    return true;
  }
  bool SetModoAndar() override {
    traza += "Andar;";
    return true;
  }
  void Autotransfer() override { traza += "Autotransfer;"; }
  bool TengoIniciativaMovimiento() const override { return enMarcha; }
  std::string traza;
  bool enMarcha = false;
};

// A seat, hatch, vehicle, gun or lift: keeps its messages and answers requests with iRespuesta.
struct Maquina final : CComportamiento {
  std::vector<int32_t> mensajes;
  int32_t iRespuesta = 0;
  TDestinoPiloto destino{};
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    mensajes.push_back(iMensaje);
    if ((iMensaje == MSG_ME_QUIERO_SENTAR || iMensaje == MSG_QUIERO_ENTRAR || iMensaje == MSG_QUIERO_SALIR_POR_ESCOTILLA) &&
        iParam)
      reinterpret_cast<TPeticionInterior*>(iParam)->iResultado = iRespuesta;
    if (iMensaje == MSG_PILOTO_GOTO) destino = *reinterpret_cast<const TDestinoPiloto*>(iParam);
  }
};

// Every shot test answers bPuede; no shot is fired here.
struct ApoyoCanion final : IApoyoDisparo {
  bool bPuede = true;
  bool PuedeDispararABicho(int32_t, CBicho*, CBicho*, int32_t) override { return bPuede; }
  bool PuedeDispararABichoDeOtroEscenario(int32_t, CBicho*, CBicho*, int32_t) override { return bPuede; }
  bool PuedeDispararABichoADistancia(int32_t, CBicho*, CBicho*, int32_t) override { return bPuede; }
  bool PuedeDispararADummy(int32_t, CBicho*, CDummy*, int32_t) override { return bPuede; }
  bool PuedeDispararADummyDeOtroEscenario(int32_t, CBicho*, CDummy*, int32_t) override { return bPuede; }
  bool PuedeDispararADummyADistancia(int32_t, CBicho*, CDummy*, int32_t) override { return bPuede; }
  bool PuedeDispararAPos(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return bPuede; }
  bool PuedeDispararAPosDeOtroEscenario(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return bPuede; }
  bool PuedeDispararAPosADistancia(int32_t, CBicho*, const TVector3&, int32_t, int32_t) override { return bPuede; }
  bool DisparaABicho(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return true; }
  bool DisparaABichoDeOtroEscenario(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return true; }
  bool DisparaABichoADistancia(int32_t, CBicho*, CBicho*, int32_t, int32_t) override { return true; }
  bool DisparaADummy(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return true; }
  bool DisparaADummyDeOtroEscenario(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return true; }
  bool DisparaADummyADistancia(int32_t, CBicho*, CDummy*, int32_t, int32_t) override { return true; }
  bool DisparaAPos(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return true; }
  bool DisparaAPosDeOtroEscenario(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return true; }
  bool DisparaAPosADistancia(int32_t, CBicho*, const TVector3&, int32_t, int32_t, int32_t) override { return true; }
  bool DisparaAnonimoGranada(int32_t, const TVector3&, int32_t, int32_t, int32_t) override { return true; }
};

using acciones_prueba::Crea;
using acciones_prueba::g_Voces;

TEntradaRegistro<CAcUsuario> g_Filas[] = {
    {"AUUsarInteriorVehiculo", &Crea<AUUsarInteriorVehiculo>},
    {"AUUsarAsientoConductor", &Crea<AUUsarAsientoConductor>},
    {"AUUsarAsientoArtillero", &Crea<AUUsarAsientoArtillero>},
    {"AUUsarEscotilla", &Crea<AUUsarEscotilla>},
    {"AUUsarArmaEstatica", &Crea<AUUsarArmaEstatica>},
    {"AUReparar", &Crea<AUReparar>},
    {"AUUsarAscensor", &Crea<AUUsarAscensor>},
    {"AULlevarMuerto", &Crea<AULlevarMuerto>},
    {"AUTransportaObjeto", &Crea<AUTransportaObjeto>},
    {"AUEmpujar", &Crea<AUEmpujar>},
    {"AUSoltarEscalaEnrollable", &Crea<AUSoltarEscalaEnrollable>},
    {"AUApostarse", &acciones_prueba::CreaQuieta},
};
constexpr const char* kAcciones =
    ".ACCIONES ( ( AUUsarInteriorVehiculo [ ] ) ( AUUsarAsientoConductor [ ] ) ( AUUsarAsientoArtillero [ ] ) "
    "( AUUsarEscotilla [ ] ) ( AUUsarArmaEstatica [ ] ) ( AUReparar [ ] ) ( AUUsarAscensor [ ] ) "
    "( AULlevarMuerto [ .ARRASTRAR 1 ] ) ( AUTransportaObjeto [ ] ) ( AUEmpujar [ ] ) "
    "( AUSoltarEscalaEnrollable [ ] ) )";

PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }
// Beside the other unit: five units east of it, in its sector.
bool BuscaAlLado(IBicho*, IBicho* pOtro, float, uint32_t, TVector3* pPos, CSector** ppSector) {
  auto* o = static_cast<CBicho*>(pOtro);
  *pPos = {o->m_Pos.vPos.x + 5.0f, o->m_Pos.vPos.y, o->m_Pos.vPos.z};
  *ppSector = o->m_Pos.pSector;
  return true;
}

struct Maquinas : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  ServiciosAcciones servicios;
  MotorCarga motor;
  GestorEstadosLogicos gel;
  CComporUsuario c;
  CBicho* b = nullptr;
  std::vector<std::unique_ptr<Maquina>> maquinas;
  Cilindro cilYo, cilOtro;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    g_Voces.clear();
    graba.m = this;
    servicios.Pon(&graba, CreaPathTool, DestruyePathTool, BuscaAlLado, g_Filas);
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_eBandoInicial = ALIADO;
    b->m_eEstadoFisico = FST_ANDANDO;
    b->m_pMotor = &motor;
    motor.m_pBicho = b;
    // Within reach of a unit once half a unit from its outline.
    cilYo.Init(1.8f, 0.3f);
    cilOtro.Init(2, 1);
    b->m_pVolColision = &cilYo;
    b->m_fRadioExtraManejo = 0.5f;
    gel.Init(nullptr);
    gel.SetBicho(b);
    b->m_pGEL = &gel;
    Mete(b);
    b->AseguraInventario();
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    c.Run();
  }
  void TearDown() override {
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    b->m_pGEL = nullptr;
    b->m_pVolColision = nullptr;
    for (CBicho* u : todos)
      if (u->m_pVolColision == &cilOtro) u->m_pVolColision = nullptr;
    VaciaListaAliados();
    servicios.Restaura();
    fijos_prueba::Mundo::TearDown();
  }
  // A unit of the test whose behaviour records its messages.
  CBicho* Con(const char* szToken, TVector3 v, Maquina** ppMaquina = nullptr) {
    maquinas.push_back(std::make_unique<Maquina>());
    CBicho* u = Unidad(szToken, v);
    u->m_pComportamiento = maquinas.back().get();
    u->m_pVolColision = &cilOtro;
    if (ppMaquina) *ppMaquina = maquinas.back().get();
    return u;
  }
  // A static gun manned from its one seat, boarded from behind (its handling point of kind 8).
  CBicho* Canion(TVector3 v, Maquina** ppMaquina = nullptr) {
    CBicho* u = Con("CANION", v, ppMaquina);
    u->m_pHabitaculo = new CHabitaculo();
    mundo_prueba::Documento d("[ .TIPO CANION_ESTATICO .DATOS ( [ .FLAGS ( COND ) .XYZ_DENTRO ( -3 0 0 ) ] ) ]");
    EXPECT_EQ(u->m_pHabitaculo->Init(u, d.Raiz()), 0);
    u->m_pPuntoManejo = new CPuntoManejo();
    u->m_pPuntoManejo->m_iTipo = CPuntoManejo::PRECONFIGURADO_HABITACULO;
    u->m_pPuntoManejo->m_Puntos = {{{-4, 0, 0}, 0}};
    u->m_pPuntoManejo->m_bInicializado = 1;
    return u;
  }
  template <class T>
  T* Accion() {
    return static_cast<T*>(c.BuscaAUPorTipo(T::TIPO));
  }
  void Da(const TOrdenUsuario& o) { c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o)); }
  static TOrdenUsuario Orden(TVerbo v, IBicho* p = nullptr, int32_t iSubtipo = 0) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.iSubtipo = iSubtipo;
    o.u.pBicho = p;
    return o;
  }
  TOrdenUsuario EnPunto(TVerbo v, TVector3 p) {
    TOrdenUsuario o = Orden(v);
    o.u.pos = {p, En(p.x, p.y)};
    return o;
  }
  void Llega() { g_pPathTool->estados = {PathTool::CUMPLIDO}; }
  // Within reach of the unit, ticking while the action still walks (at most four ticks: the
  // arrival and the turn that ends it).
  template <class F>
  void LlegaA(const CBicho* t, F fnAndando) {
    b->m_Pos = {{t->m_Pos.vPos.x - 0.6f, t->m_Pos.vPos.y, t->m_Pos.vPos.z}, t->m_Pos.pSector};
    Llega();
    for (int32_t i = 0; i < 4 && fnAndando(); ++i) Tick();
  }
  void Falla() { g_pPathTool->estados = {PathTool::FALLADO}; }
  void Tick() { c.Run(); }
  std::string Voces() const {
    std::string s;
    for (const std::string& v : g_Voces) s += v + ";";
    return s;
  }
};

// Saved as it stands, loaded and saved again byte for byte; every cut of the record is refused.
template <class T>
void CompruebaGuardado(T& a, CComporUsuario& c) {
  StreamMemoria s1;
  ASSERT_EQ(a.grabacarga(true, &s1, &c), 0);
  T x;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacarga(false, &lee, &c), 0);
  EXPECT_EQ(lee.DameRestantes(), 0u);
  StreamMemoria s2;
  ASSERT_EQ(x.grabacarga(true, &s2, &c), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  test_support::LogCapture log;
  for (size_t n = 0; n < s1.datos.size(); ++n) {
    T y;
    StreamMemoria corto;
    corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
    EXPECT_NE(y.grabacarga(false, &corto, &c), 0) << n;
  }
}

// ---- Interior, seats and hatch ----

// The driver's seat: another scenario's seat is refused; otherwise the walk, the request, the wait
// that no new order breaks, the reply that seats the unit (driving by keys when the order asked),
// the relayed orders and the stop that frees the seat.
TEST_F(Maquinas, TheDriversSeatIsAskedAwaitedAndDrivenFrom) {
  auto* a = Accion<AUUsarAsientoConductor>();
  ASSERT_TRUE(a);
  Maquina* asiento = nullptr;
  CBicho* s = Con("ASIENTO", {80, 50, 0}, &asiento);
  s->m_iEscenario = 1;
  TOrdenUsuario sienta = Orden(V_SIENTATE_EN_CONDUCTOR);
  sienta.u.bichoValor.pBicho = s;
  Da(sienta);
  EXPECT_FALSE(a->EstaActiva()) << "another scenario";
  s->m_iEscenario = 0;
  for (int32_t bTeclas : {0, 1}) {
    SCOPED_TRACE(bTeclas);
    asiento->mensajes.clear();
    sienta.u.bichoValor.iValor = bTeclas;
    Da(sienta);
    ASSERT_EQ(a->m_uEstado, AUUsarAsientoConductor::ST_YENDO_HASTA_ASIENTO);
    LlegaA(s, [&] { return a->m_uEstado == AUUsarAsientoConductor::ST_YENDO_HASTA_ASIENTO; });
    ASSERT_EQ(a->m_uEstado, AUUsarAsientoConductor::ST_SENTANDOSE);
    EXPECT_EQ(asiento->mensajes, std::vector<int32_t>{MSG_ME_QUIERO_SENTAR});
    EXPECT_FALSE(a->EsInterrumpible());
    Tick();  // the info record is filled each tick
    EXPECT_EQ(c.GetInfo().m_uPuedeUsar & (1u << (AUUsarAsientoConductor::BIT_ASIENTO - 64)), 0u);
    c.RecibeMensaje(MSG_YA_ESTAS_SENTADO, 0);
    ASSERT_EQ(a->m_uEstado, AUUsarAsientoConductor::ST_CONDUCIENDO);
    EXPECT_EQ(a->m_bSentado, 1);
    EXPECT_EQ(a->m_bControlTeclado, bTeclas);
    asiento->mensajes.clear();
    TOrdenUsuario ve = EnPunto(V_CONDUCE_A_PUNTO, {20, 50, 0});
    ve.iSubtipo = 1;
    TOrdenUsuario teclas = Orden(V_CONDUCE_SEGUN_TECLADO);
    teclas.u.aBytes[1] = 1;
    for (const TOrdenUsuario& o : {ve, teclas, Orden(V_DEJA_DE_CONDUCIR)}) EXPECT_TRUE(a->AceptaOrdenEnCurso(&o));
    EXPECT_EQ(asiento->destino.bCorriendo, 1);
    EXPECT_EQ(asiento->destino.iTipoVelocidad, TDestinoPiloto::VEL_NORMAL);
    EXPECT_EQ(asiento->destino.vDestino.x, 20.0f);
    const std::vector<int32_t> esperados =
        bTeclas ? std::vector<int32_t>{MSG_PILOTO_GOTO, MSG_PILOTO_INFO_CONTROL, MSG_PILOTO_PARA, MSG_DEJO_EL_ASIENTO,
                                       MSG_PILOTO_END_CONTROL}
                : std::vector<int32_t>{MSG_PILOTO_GOTO, MSG_PILOTO_PARA, MSG_DEJO_EL_ASIENTO};
    EXPECT_EQ(asiento->mensajes, esperados);
    EXPECT_FALSE(a->EstaActiva());
    EXPECT_EQ(a->m_bControlTeclado, 0);
  }
}

// The face panel's keyboard-driving mark: a seat taken with keys marks the member's panel only
// while it is the interface's current one, and so does the stop that ends the seat; the start and
// end orders mark it, current or not. What the seat is told is the same either way.
TEST_F(Maquinas, TheDriversPanelBearsTheKeyboardMarkWhileHeDrivesByKeys) {
  auto* a = Accion<AUUsarAsientoConductor>();
  ASSERT_TRUE(a);
  Maquina* asiento = nullptr;
  CBicho* s = Con("ASIENTO", {80, 50, 0}, &asiento);
  acciones_prueba::ConPanelCara cara(b);
  TOrdenUsuario sienta = Orden(V_SIENTATE_EN_CONDUCTOR);
  sienta.u.bichoValor.pBicho = s;
  sienta.u.bichoValor.iValor = 1;
  const TOrdenUsuario termina = Orden(V_TERMINA_CONTROL_POR_TECLADO), empieza = Orden(V_EMPIEZA_CONTROL_POR_TECLADO),
                      deja = Orden(V_DEJA_DE_CONDUCIR);
  std::vector<int32_t> mensajes[2];
  for (bool bActual : {false, true}) {
    SCOPED_TRACE(bActual);
    cara.bActual = bActual;
    cara.panel.bTeclado = false;
    asiento->mensajes.clear();
    Da(sienta);
    LlegaA(s, [&] { return a->m_uEstado == AUUsarAsientoConductor::ST_YENDO_HASTA_ASIENTO; });
    c.RecibeMensaje(MSG_YA_ESTAS_SENTADO, 0);
    ASSERT_EQ(a->m_bControlTeclado, 1);
    EXPECT_EQ(cara.panel.bTeclado, bActual) << "seated";
    EXPECT_TRUE(a->AceptaOrdenEnCurso(&termina));
    EXPECT_FALSE(cara.panel.bTeclado) << "the end order";
    EXPECT_TRUE(a->AceptaOrdenEnCurso(&empieza));
    EXPECT_TRUE(cara.panel.bTeclado) << "the start order";
    EXPECT_TRUE(a->AceptaOrdenEnCurso(&deja));
    EXPECT_FALSE(a->EstaActiva());
    EXPECT_EQ(cara.panel.bTeclado, !bActual) << "the seat left";
    mensajes[bActual ? 1 : 0] = asiento->mensajes;
  }
  EXPECT_EQ(mensajes[0], mensajes[1]);
}

// Each member asks its target with its own request and ends, or sits, on its own reply; a refused
// request ends it at once, and so does a target that dies during the wait.
TEST_F(Maquinas, EachInteriorMemberAsksWithItsRequestAndEndsOnItsReply) {
  const struct {
    const char* szCaso;
    int32_t iTipo;
    TVerbo eVerbo;
    int32_t iPeticion, iRespuesta;
    int32_t iAndando, iEspera;  // the walking and the waiting states
    int32_t iTrasRespuesta;  // the state the reply leaves
  } casos[] = {
      {"interior", AUUsarInteriorVehiculo::TIPO, V_MONTA_INTERIOR_VEHICULO, MSG_QUIERO_ENTRAR, MSG_YA_HAS_ENTRADO, 2, 1, 0},
      {"gunner", AUUsarAsientoArtillero::TIPO, V_SIENTATE_EN_ARTILLERO, MSG_ME_QUIERO_SENTAR, MSG_YA_ESTAS_SENTADO, 1, 2, 5},
      {"hatch", AUUsarEscotilla::TIPO, V_SAL_POR_ESCOTILLA, MSG_QUIERO_SALIR_POR_ESCOTILLA,
       MSG_YA_HAS_SALIDO_POR_ESCOTILLA, 1, 2, 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    auto* a = static_cast<CAcInteriorVehiculo*>(c.BuscaAUPorTipo(k.iTipo));
    ASSERT_TRUE(a);
    Maquina* m = nullptr;
    CBicho* t = Con(k.szCaso, {80, 50, 0}, &m);
    for (int32_t iResultado : {1, 0}) {
      m->iRespuesta = iResultado;
      Da(Orden(k.eVerbo, t));
      LlegaA(t, [&] { return a->m_uEstado == k.iAndando; });
      ASSERT_FALSE(m->mensajes.empty());
      EXPECT_EQ(m->mensajes.back(), k.iPeticion);
      if (iResultado != 0) {
        EXPECT_FALSE(a->EstaActiva()) << "refused";
        continue;
      }
      ASSERT_EQ(a->m_uEstado, k.iEspera);
      EXPECT_FALSE(a->EsInterrumpible());
      c.RecibeMensaje(k.iRespuesta, 0);
      EXPECT_EQ(a->m_uEstado, k.iTrasRespuesta);
      a->Para(PARA_NUEVA_ORDEN);
    }
    // The target dies while the unit waits for it.
    Da(Orden(k.eVerbo, t));
    LlegaA(t, [&] { return a->m_uEstado == k.iAndando; });
    ASSERT_EQ(a->m_uEstado, k.iEspera);
    t->m_uFlagsBicho |= FL_BICHO_MUERTO;
    Tick();
    EXPECT_FALSE(a->EstaActiva());
  }
}

TEST_F(Maquinas, TheInteriorFamilySavesLoadsAndSavesAgainAndRefusesStatesOutOfRange) {
  CBicho* t = Con("ASIENTO", {80, 50, 0});
  auto* conductor = Accion<AUUsarAsientoConductor>();
  conductor->m_uEstado = AUUsarAsientoConductor::ST_CONDUCIENDO;
  conductor->m_pAsiento = t;
  conductor->m_bSentado = conductor->m_bControlTeclado = 1;
  CompruebaGuardado(*conductor, c);
  auto* artillero = Accion<AUUsarAsientoArtillero>();
  artillero->m_uEstado = AUUsarAsientoArtillero::ST_PREPARADO;
  artillero->m_pAsiento = t;
  artillero->m_bSentado = 1;
  CompruebaGuardado(*artillero, c);
  auto* interior = Accion<AUUsarInteriorVehiculo>();
  interior->m_uEstado = AUUsarInteriorVehiculo::ST_FRENANDO;
  interior->m_pVehiculo = t;
  CompruebaGuardado(*interior, c);
  auto* escotilla = Accion<AUUsarEscotilla>();
  escotilla->m_uEstado = AUUsarEscotilla::ST_SALIENDO;
  escotilla->m_pEscotilla = t;
  CompruebaGuardado(*escotilla, c);
  // A seat state of 4 is never entered; the hatch has no state 4.
  for (CAcInteriorVehiculo* a : std::initializer_list<CAcInteriorVehiculo*>{conductor, escotilla}) {
    a->m_uEstado = 4;
    StreamMemoria s;
    ASSERT_EQ(a->grabacarga(true, &s, &c), 0);
    std::unique_ptr<CAcUsuario> x(a == conductor ? static_cast<CAcUsuario*>(new AUUsarAsientoConductor)
                                                 : new AUUsarEscotilla);
    test_support::LogCapture log;
    EXPECT_NE(x->grabacarga(false, &s, &c), 0);
    a->m_uEstado = 0;
  }
  conductor->m_bSentado = conductor->m_bControlTeclado = 0;
  conductor->m_uEstado = artillero->m_uEstado = interior->m_uEstado = 0;
}

// ---- Static gun, repair, lift ----

struct ConApoyo {
  ApoyoCanion apoyo;
  IApoyoDisparo* pAntes = g_pApoyoDisparo;
  ConApoyo() { g_pApoyoDisparo = &apoyo; }
  ~ConApoyo() { g_pApoyoDisparo = pAntes; }
};

// A shot the gun cannot make at a unit keeps the member at it, at a position makes it leave; while
// a shot at a unit runs, a stop order stops the cannon and nothing else takes the member away until
// the gun reports the shot done.
TEST_F(Maquinas, AStaticGunFiresOnlyWhereItReachesAndHoldsItsGunnerUntilTheShotIsDone) {
  ConApoyo apoyo;
  auto* a = Accion<AUUsarArmaEstatica>();
  Maquina* m = nullptr;
  CBicho* canion = Canion({80, 50, 0}, &m);
  TInfoVehiculo info;
  info.SetTipo(TInfoVehiculo::CANION_LIGERO);
  canion->m_eTipoInfoEspecial = INFO_ESPECIAL_VEHICULO;
  canion->m_pInfoEspecial = &info;
  CBicho* blanco = Con("BLANCO", {90, 90, 0});
  Da(Orden(V_USA_ARMA_ESTATICA, canion));
  ASSERT_EQ(a->m_uEstado, AUUsarArmaEstatica::YENDO_A_ARMA);
  // To its seat's entry behind the gun, placed as it stands (a gun's seat is boarded where it is).
  ASSERT_FALSE(g_pPathTool->pedidos.empty());
  EXPECT_NEAR(g_pPathTool->pedidos.back().x, 76.0f, 1e-3f);
  EXPECT_NEAR(g_pPathTool->pedidos.back().y, 50.0f, 1e-3f);
  a->m_uEstado = AUUsarArmaEstatica::EN_ARMA;  // the cabin took it
  apoyo.apoyo.bPuede = false;
  Da(Orden(V_ARMA_ESTATICA_DISPARA_BICHO, blanco));
  EXPECT_EQ(a->m_uEstado, AUUsarArmaEstatica::EN_ARMA);
  EXPECT_TRUE(m->mensajes.empty());
  apoyo.apoyo.bPuede = true;
  Da(Orden(V_ARMA_ESTATICA_DISPARA_BICHO, blanco));
  EXPECT_EQ(m->mensajes, std::vector<int32_t>{MSG_COPILOTO_DISPARA_PUNTO});
  EXPECT_EQ(a->m_bDisparando, 1);
  EXPECT_FALSE(a->EsInterrumpible());
  Da(Orden(V_DEJA_DE_IR));
  EXPECT_EQ(m->mensajes.back(), MSG_COPILOTO_PARA_CANION);
  EXPECT_EQ(a->m_uEstado, AUUsarArmaEstatica::EN_ARMA);
  c.RecibeMensaje(MSG_DISPARO_TERMINADO, 0);
  EXPECT_EQ(a->m_bDisparando, 0);
  EXPECT_TRUE(a->EsInterrumpible());
  CompruebaGuardado(*a, c);
  apoyo.apoyo.bPuede = false;
  test_support::LogCapture log;  // the cabin-less unit cannot leave the gun
  Da(EnPunto(V_ARMA_ESTATICA_DISPARA_POSICION, {90, 10, 0}));
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_TRUE(log.contains("no pudo salir del arma"));
  canion->m_pInfoEspecial = nullptr;
}

// A gun destroyed during a shot sends no report: the wait ends with it.
TEST_F(Maquinas, AGunThatDiesWhileFiringReleasesItsGunner) {
  ConApoyo apoyo;
  auto* a = Accion<AUUsarArmaEstatica>();
  CBicho* canion = Canion({80, 50, 0});
  Da(Orden(V_USA_ARMA_ESTATICA, canion));
  a->m_uEstado = AUUsarArmaEstatica::EN_ARMA;
  a->m_bDisparando = 1;
  canion->m_uFlagsBicho |= FL_BICHO_MUERTO;
  test_support::LogCapture log;
  Tick();
  EXPECT_FALSE(a->EstaActiva());
}

// A repair takes and drops every other order while it runs, and ends on arrival.
TEST_F(Maquinas, ARepairSwallowsOtherOrdersAndEndsOnArrival) {
  auto* a = Accion<AUReparar>();
  EXPECT_EQ(a->m_uEstado, AUReparar::INACTIVA);
  CBicho* jeep = Con("JEEP", {80, 50, 0});
  Da(Orden(V_REPARA_VEHICULO, jeep));
  ASSERT_EQ(a->m_uEstado, AUReparar::YENDO_A_REPARAR);
  const TOrdenUsuario otra = Orden(V_SIENTATE_EN_ARTILLERO, jeep);
  EXPECT_TRUE(a->AceptaOrdenEnCurso(&otra));
  EXPECT_EQ(a->m_uEstado, AUReparar::YENDO_A_REPARAR);
  CompruebaGuardado(*a, c);
  LlegaA(jeep, [&] { return a->m_uEstado == AUReparar::YENDO_A_REPARAR; });
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(Voces(), "25:2;");
}

// A member arriving beside the lift facing away turns first; a lift that starts moving meanwhile
// ends the walk; a refused walk keeps the state and gives the acting mark back.
TEST_F(Maquinas, ALiftIsFacedBeforeItIsEnteredAndAMovingOneIsNotWalkedTo) {
  auto* a = Accion<AUUsarAscensor>();
  Maquina* m = nullptr;
  CBicho* ascensor = Con("ASCENSOR", {50, 10, 0}, &m);
  MotorCarga motorAscensor;
  ascensor->m_pMotor = &motorAscensor;
  b->m_aAngulo = 0x40000000u;  // facing north, away from the lift to the south
  Da(Orden(V_USA_ASCENSOR, ascensor));
  ASSERT_EQ(a->m_uEstado, AUUsarAscensor::YENDO_A_ASCENSOR);
  {
    test_support::LogCapture log;  // no cabin use: the entry fails
    LlegaA(ascensor, [&] { return a->m_uEstado == AUUsarAscensor::YENDO_A_ASCENSOR; });
    EXPECT_EQ(a->m_uEstado, AUUsarAscensor::GIRANDO_HACIA_ASCENSOR);
    Tick();
    EXPECT_TRUE(log.contains("ERR: En AUUsarAscensor no se pudo entrar al ascensor ASCENSOR"));
  }
  EXPECT_FALSE(a->EstaActiva());
  Da(Orden(V_USA_ASCENSOR, ascensor));
  motorAscensor.enMarcha = true;
  Tick();
  EXPECT_FALSE(a->EstaActiva()) << "the lift moves";
  motorAscensor.enMarcha = false;
  g_pPathTool->rechaza = true;
  {
    test_support::LogCapture log;
    const TOrdenUsuario usa = Orden(V_USA_ASCENSOR, ascensor);
    a->AceptaOrdenEnCurso(&usa);
    EXPECT_TRUE(log.contains("fall\xF3 el PathTool al intentar ir al ascensor ASCENSOR"));
  }
  EXPECT_EQ(a->m_uEstado, AUUsarAscensor::INACTIVA);
  EXPECT_FALSE(c.GetActuando());
  g_pPathTool->rechaza = false;
  // Inside and still, up and down orders send the lift and wait until it stops.
  a->m_uEstado = AUUsarAscensor::DENTRO_ASCENSOR_QUIETO;
  a->m_pAscensor = ascensor;
  EXPECT_FALSE(a->EsInterrumpible());
  const TOrdenUsuario sube = Orden(V_SUBE_ASCENSOR);
  a->AceptaOrdenEnCurso(&sube);
  EXPECT_EQ(m->mensajes.back(), MSG_ASCENSOR_SUBE);
  EXPECT_EQ(a->m_uEstado, AUUsarAscensor::DENTRO_ASCENSOR_MOVIENDOSE);
  motorAscensor.enMarcha = true;
  a->Run();
  EXPECT_EQ(a->m_uEstado, AUUsarAscensor::DENTRO_ASCENSOR_MOVIENDOSE);
  CompruebaGuardado(*a, c);
  motorAscensor.enMarcha = false;
  a->Run();
  EXPECT_EQ(a->m_uEstado, AUUsarAscensor::DENTRO_ASCENSOR_QUIETO);
  a->m_uEstado = AUUsarAscensor::INACTIVA;
  a->m_pAscensor = nullptr;
  ascensor->m_pMotor = nullptr;
}

// ---- The carried units list ----

// A unit put in leaves the lists, follows its carrier into another scenario and comes back to
// exactly the lists it was in; refused insertions leave it listed; the list saves and loads.
TEST_F(Maquinas, TheCarriedListTakesUnitsOutOfTheWorldAndGivesThemBack) {
  CBicho* barril = Unidad("BARRIL", {70, 50, 0});
  CBicho* cuerpo = Unidad("CUERPO", {75, 50, 0});
  Mete(barril);
  Mete(cuerpo);
  ASSERT_EQ(w.MeteBichoEnListas(barril, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC), 0);
  ASSERT_EQ(w.MeteBichoEnListas(cuerpo, FL_LISTA_VISI), 0);
  w.AplicaListasDiferidas();
  const uint16_t uBarril = barril->m_uFlagsListas, uCuerpo = cuerpo->m_uFlagsListas;
  CRemolque r;
  EXPECT_NE(r.Mete(barril), 0) << "not initialised";
  EXPECT_EQ(barril->m_uFlagsListas, uBarril);
  r.Init(b);
  EXPECT_NE(r.Mete(nullptr), 0);
  EXPECT_NE(r.Mete(b), 0) << "the carrier itself";
  ASSERT_EQ(r.Mete(barril), 0);
  ASSERT_EQ(r.Mete(cuerpo), 0);
  EXPECT_NE(r.Mete(barril), 0) << "already carried";
  w.AplicaListasDiferidas();
  EXPECT_EQ(barril->m_uFlagsListas & CRemolque::MASCARA_LISTAS, 0);
  EXPECT_EQ(barril->m_pPortador, b);
  b->m_iEscenario = 1;
  b->m_Pos.vPos = {20, 30, 0};
  r.Sigue();
  for (CBicho* u : {barril, cuerpo}) {
    EXPECT_EQ(u->m_iEscenario, 1);
    EXPECT_EQ(u->m_Pos.vPos.x, 20.0f);
  }
  b->m_iEscenario = 0;
  // Two entries round-trip with their list words.
  StreamMemoria s1;
  ASSERT_EQ(r.grabacarga(true, &s1), 0);
  CRemolque x;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacarga(false, &lee), 0);
  ASSERT_EQ(x.Entradas().size(), 2u);
  EXPECT_EQ(x.Entradas()[0].uListas, uBarril);
  EXPECT_EQ(x.Entradas()[1].pBicho, cuerpo);
  EXPECT_EQ(x.Portador(), b);
  {
    test_support::LogCapture log;
    for (size_t n = 0; n < s1.datos.size(); ++n) {
      CRemolque y;
      StreamMemoria corto;
      corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
      EXPECT_NE(y.grabacarga(false, &corto), 0) << n;
      EXPECT_TRUE(y.Entradas().empty());
    }
    // A negative count is no list: the count is the last word of a list saved empty.
    CRemolque vacio;
    vacio.Init(b);
    StreamMemoria negativo;
    ASSERT_EQ(vacio.grabacarga(true, &negativo), 0);
    for (size_t i = negativo.datos.size() - 4; i < negativo.datos.size(); ++i) negativo.datos[i] = 0xff;
    CRemolque y;
    EXPECT_NE(y.grabacarga(false, &negativo), 0);
    EXPECT_FALSE(y.Inicializado());
  }
  EXPECT_EQ(r.Saca(barril), 0);
  EXPECT_EQ(r.SacaEnPos(cuerpo, 90, 90, 0, En(90, 90), 0), 0);
  w.AplicaListasDiferidas();
  EXPECT_EQ(barril->m_uFlagsListas, uBarril);
  EXPECT_EQ(cuerpo->m_uFlagsListas, uCuerpo);
  EXPECT_EQ(barril->m_pPortador, nullptr);
  EXPECT_EQ(cuerpo->m_Pos.vPos.x, 90.0f);
  EXPECT_TRUE(r.Entradas().empty());
  // An empty list loads initialised and empty.
  StreamMemoria vacia;
  ASSERT_EQ(r.grabacarga(true, &vacia), 0);
  CRemolque z;
  ASSERT_EQ(z.grabacarga(false, &vacia), 0);
  EXPECT_TRUE(z.Inicializado());
  EXPECT_TRUE(z.Entradas().empty());
}

// ---- Bodies, objects, pushes ----

// A dragging member sends the body the drag messages and drags in motor mode 1; a diver carries in
// mode 5 without a message. The same body at the same pace does not restart the walk; another pace
// does. A locked door drops the body and ends the action.
TEST_F(Maquinas, ABodyIsDraggedOrCarriedDivingAndALockedDoorDropsIt) {
  auto* a = Accion<AULlevarMuerto>();
  ASSERT_EQ(a->m_bArrastrar, 1);
  Maquina* m = nullptr;
  CBicho* cuerpo = Con("CUERPO", {70, 50, 0}, &m);
  Mete(cuerpo);
  ASSERT_EQ(w.MeteBichoEnListas(cuerpo, FL_LISTA_SELE | FL_LISTA_VISI), 0);
  w.AplicaListasDiferidas();
  for (TEstadoFisico eFisico : {FST_ANDANDO, FST_BUCEANDO}) {
    SCOPED_TRACE(eFisico);
    m->mensajes.clear();
    motor.traza.clear();
    b->m_eEstadoFisico = eFisico;
    Da(Orden(V_COGE_CADAVER, cuerpo));
    ASSERT_EQ(a->m_uEstado, AULlevarMuerto::YENDO_A_COGER_MUERTO);
    const size_t nPedidos = g_pPathTool->pedidos.size();
    Da(Orden(V_COGE_CADAVER, cuerpo));
    EXPECT_EQ(g_pPathTool->pedidos.size(), nPedidos) << "same body, same pace";
    Da(Orden(V_COGE_CADAVER, cuerpo, 1));
    EXPECT_EQ(g_pPathTool->pedidos.size(), nPedidos + 1) << "running now";
    LlegaA(cuerpo, [&] { return a->m_uEstado == AULlevarMuerto::YENDO_A_COGER_MUERTO; });
    ASSERT_EQ(a->m_uEstado, AULlevarMuerto::QUIETO_CON_MUERTO);
    EXPECT_TRUE(a->LlevaMuerto());
    EXPECT_EQ(cuerpo->m_pPortador, b);
    const bool bBuceando = eFisico == FST_BUCEANDO;
    EXPECT_EQ(m->mensajes, bBuceando ? std::vector<int32_t>{} : std::vector<int32_t>{MSG_TE_COJO_PARA_ARRASTRARTE});
    EXPECT_EQ(motor.traza, bBuceando ? "Llevando(5);" : "Llevando(1);");
    Tick();
    EXPECT_EQ(c.GetInfo().m_pExposicion, cuerpo);
    if (!bBuceando) CompruebaGuardado(*a, c);
    // A door whose record is locked.
    TInfoPuertaSector puerta;
    puerta.bBloqueada = 1;
    CBicho* p = Con("PUERTA", {60, 80, 0});
    p->m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA_SECTOR;
    p->m_pInfoEspecial = &puerta;
    m->mensajes.clear();
    Da(Orden(V_ABRE_CIERRA_PUERTA_INTERIOR, p));
    EXPECT_FALSE(a->EstaActiva());
    EXPECT_EQ(cuerpo->m_pPortador, nullptr);
    EXPECT_EQ(m->mensajes, std::vector<int32_t>{MSG_DEJO_DE_ARRASTRARTE});
    w.AplicaListasDiferidas();
    EXPECT_EQ(cuerpo->m_uFlagsListas & (FL_LISTA_SELE | FL_LISTA_VISI), FL_LISTA_SELE | FL_LISTA_VISI);
    p->m_pInfoEspecial = nullptr;
  }
}

// Any hit drops the body and goes on to the squad behaviour; a walk with the body never runs.
TEST_F(Maquinas, AHitDropsTheBodyAndTheCarrierNeverRuns) {
  auto* a = Accion<AULlevarMuerto>();
  CBicho* cuerpo = Con("CUERPO", {70, 50, 0});
  Da(Orden(V_COGE_CADAVER, cuerpo));
  const TOrdenUsuario antes = EnPunto(V_VETE_A_PUNTO, {20, 50, 0});
  EXPECT_FALSE(a->AceptaOrdenEnCurso(&antes)) << "no body yet";
  LlegaA(cuerpo, [&] { return a->m_uEstado == AULlevarMuerto::YENDO_A_COGER_MUERTO; });
  ASSERT_TRUE(a->LlevaMuerto());
  TOrdenUsuario ve = EnPunto(V_VETE_A_PUNTO, {20, 50, 0});
  ve.iSubtipo = 1;
  Da(ve);
  EXPECT_EQ(a->m_uEstado, AULlevarMuerto::YENDO_CON_MUERTO);
  EXPECT_EQ(g_pPathTool->velocidades.back(), c.GetVelocidad(false));
  EXPECT_TRUE(a->RecibeMensaje(MSG_ERES_IMPACTADO, 0));
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(cuerpo->m_pPortador, nullptr);
  EXPECT_EQ(a->m_bMarcaImpacto, 1);
}

// A walk order before any object is held starts a walk that ends at the next tick; a barrel is
// carried in motor mode 4, any other object in mode 2.
TEST_F(Maquinas, ObjectsAreCarriedInTheirModeAndAWalkWithoutOneEnds) {
  auto* a = Accion<AUTransportaObjeto>();
  Da(EnPunto(V_VETE_A_PUNTO, {20, 50, 0}));
  EXPECT_FALSE(a->EstaActiva()) << "no action takes a walk order first";
  Da(Orden(V_TRANSPORTA_OBJETO, nullptr));
  const TOrdenUsuario ve = EnPunto(V_VETE_A_PUNTO, {20, 50, 0});
  a->AceptaOrdenEnCurso(&ve);
  EXPECT_EQ(a->m_uEstado, AUTransportaObjeto::YENDO_CON_OBJETO);
  a->Run();
  EXPECT_FALSE(a->EstaActiva());
  for (int32_t iTipo : {INFO_ESPECIAL_BARRIL, INFO_ESPECIAL_NINGUNO}) {
    SCOPED_TRACE(iTipo);
    motor.traza.clear();
    Maquina* m = nullptr;
    CBicho* o = Con("OBJETO", {70, 50, 0}, &m);
    o->m_eTipoInfoEspecial = iTipo;
    Da(Orden(V_TRANSPORTA_OBJETO, o));
    LlegaA(o, [&] { return a->m_uEstado == AUTransportaObjeto::YENDO_A_COGER_OBJETO; });
    ASSERT_TRUE(a->LlevaObjeto());
    EXPECT_EQ(motor.traza, iTipo == INFO_ESPECIAL_BARRIL ? "Llevando(4);" : "Llevando(2);");
    EXPECT_EQ(m->mensajes, std::vector<int32_t>{MSG_TE_COJO_PARA_LLEVARTE});
    CompruebaGuardado(*a, c);
    a->Para(PARA_NUEVA_ORDEN);
    EXPECT_EQ(m->mensajes.back(), MSG_DEJO_DE_LLEVARTE);
    EXPECT_EQ(o->m_Pos.vPos.x, b->m_Pos.vPos.x + 5.0f) << "put down beside the carrier";
    EXPECT_EQ(motor.traza.substr(motor.traza.size() - 6), "Andar;");
  }
}

// A soldier that turns unattackable on the way ends the push and is told so; the push itself
// cannot be interrupted while EMPUJAR plays.
TEST_F(Maquinas, APushEndsWhenTheSoldierTurnsUnattackableAndHoldsWhilePlaying) {
  acciones_prueba::ConAnimacion anim(b, "[ .SEC EMPUJAR .USAR Parado ]");
  auto* a = Accion<AUEmpujar>();
  Maquina* m = nullptr;
  CBicho* soldado = Con("SOLDADO", {70, 50, 0}, &m);
  Da(Orden(V_EMPUJA, soldado));
  EXPECT_FALSE(a->EstaActiva()) << "not attackable";
  EXPECT_EQ(m->mensajes, std::vector<int32_t>{MSG_PUEDES_DISPARAR_QUE_NO_VOY_A_EMPUJARTE});
  soldado->m_uFlagsCursor = FL_CUR_ACUCHILLABLE;
  m->mensajes.clear();
  Da(Orden(V_EMPUJA, soldado));
  ASSERT_EQ(a->m_uEstado, AUEmpujar::YENDO);
  EXPECT_EQ(m->mensajes, std::vector<int32_t>{MSG_NO_DISPARES_QUE_VOY_A_EMPUJARTE});
  CompruebaGuardado(*a, c);
  soldado->m_uFlagsCursor = 0;
  Tick();
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(m->mensajes.back(), MSG_PUEDES_DISPARAR_QUE_NO_VOY_A_EMPUJARTE);
  soldado->m_uFlagsCursor = FL_CUR_ACUCHILLABLE;
  m->mensajes.clear();
  Da(Orden(V_EMPUJA, soldado));
  LlegaA(soldado, [&] { return a->m_uEstado == AUEmpujar::YENDO; });
  ASSERT_EQ(a->m_uEstado, AUEmpujar::ENCARANDO);
  Tick();
  ASSERT_EQ(a->m_uEstado, AUEmpujar::EMPUJANDO);
  EXPECT_EQ(m->mensajes.back(), MSG_TE_EMPUJO);
  EXPECT_FALSE(a->EsInterrumpible());
  int32_t nTicks = 0;
  while (a->EstaActiva() && nTicks < 50) Tick(), ++nTicks;
  EXPECT_GT(nTicks, 10);
  EXPECT_FALSE(a->EstaActiva());
}

// ---- Rope ladders ----

// Out of a window: without time marks the ladder is handed over at the end of the drop and the
// action ends at once; with marks it is handed over at the mark and the action waits for the
// ladder's report. A drop cut short still hands the ladder over; hits get no handling meanwhile.
TEST_F(Maquinas, ARopeLadderIsHandedOverAtItsMarkOrItsEndAndAlwaysOnceStarted) {
  auto* a = Accion<AUSoltarEscalaEnrollable>();
  TInfoVentana regVentana;
  regVentana.m_bPuedeDesenrollarEscala = 1;
  regVentana.m_vDestino = {60, 90, 0};
  regVentana.m_pSectorDestino = En(60, 90);
  CBicho* ventana = Unidad("VENTANA", {60, 95, 30});
  ventana->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  ventana->m_pInfoEspecial = &regVentana;
  ventana->m_pVolColision = &cilOtro;
  const struct {
    const char* szCaso;
    const char* szSecuencias;
    bool bCorta;        // stopped during the drop
    int32_t iEstadoFin;  // after the drop
  } casos[] = {
      {"no time mark", "[ .SEC SOLTAR .USAR Parado ]", false, AUSoltarEscalaEnrollable::INACTIVA},
      {"time mark", "[ .SEC SOLTAR .USAR Parado .MARCAS_TIEMPO ( [ .NOMBRE S .POS 3 ] ) ]", false,
       AUSoltarEscalaEnrollable::ESPERANDO_MENSAJE},
      {"cut short", "[ .SEC SOLTAR .USAR Parado ]", true, AUSoltarEscalaEnrollable::INACTIVA},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    acciones_prueba::ConAnimacion anim(b, k.szSecuencias);
    Maquina* m = nullptr;
    TInfoEscala regEscala{};
    CBicho* escala = Con("ESCALA", {50, 50, 0}, &m);
    escala->m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA_PORTATIL;
    escala->m_pInfoEspecial = &regEscala;
    Mete(escala);
    ASSERT_EQ(w.MeteBichoEnListas(escala, FL_LISTA_VISI), 0);
    w.AplicaListasDiferidas();
    b->MeteEnContenedor(escala);
    m->mensajes.clear();
    Tick();
    EXPECT_TRUE(c.GetInfo().m_uPermisos[1] & (1u << (AUSoltarEscalaEnrollable::BIT_ESCALA_ENROLLABLE - 32)));
    Da(Orden(V_SACA_ESCALA_POR_VENTANA, ventana));
    ASSERT_EQ(a->m_uEstado, AUSoltarEscalaEnrollable::YENDO);
    EXPECT_FALSE(a->RecibeMensaje(MSG_ERES_IMPACTADO, 0));
    LlegaA(ventana, [&] { return a->m_uEstado == AUSoltarEscalaEnrollable::YENDO; });
    ASSERT_EQ(a->m_uEstado, AUSoltarEscalaEnrollable::GIRANDO);
    Tick();
    ASSERT_EQ(a->m_uEstado, AUSoltarEscalaEnrollable::SOLTANDO);
    if (k.bCorta) {
      a->Para(PARA_NUEVA_ORDEN);
    } else {
      for (int32_t i = 0; i < 40 && a->m_uEstado == AUSoltarEscalaEnrollable::SOLTANDO; ++i) Tick();
    }
    EXPECT_EQ(a->m_uEstado, k.iEstadoFin);
    EXPECT_EQ(m->mensajes,
              (std::vector<int32_t>{MSG_SALIDA_DE_CONTENEDOR, MSG_REPOSICIONAESCALA_EN_VENTANA, MSG_DESENROLLATE}));
    EXPECT_FALSE(b->ContieneTipo(INFO_ESPECIAL_ESCALA_PORTATIL));
    EXPECT_EQ(escala->m_Pos.pSector, En(60, 90));
    if (a->m_uEstado == AUSoltarEscalaEnrollable::ESPERANDO_MENSAJE) {
      CompruebaGuardado(*a, c);
      c.RecibeMensaje(MSG_FIN_OPERACION_ESCALA_DESPLEGABLE, 0);
      Tick();
      EXPECT_FALSE(a->EstaActiva());
    }
    escala->m_pInfoEspecial = nullptr;
  }
  ventana->m_pInfoEspecial = nullptr;
}

// ---- Saved seeds ----

TEST(SemillasMaquinas, WholeRecordsLoadAndSaveAgainAndBrokenOnesAreRefused) {
  const semillas_usuario::CasoSemilla kCasos[] = {
      {"maquinas_todas", 0},          {"llevar_dos", 0},
      {"llevar_lista_vacia", 0},      {"llevar_sin_lista", 0},
      {"llevar_cuenta_negativa", 1},  {"llevar_cuenta_2_31", 1},
      {"llevar_presencia_sin_lista", 1}, {"llevar_estado_14", 1},
      {"llevar_cortado", 1},          {"transporta_estado_6", 1},
      {"conductor_estado_4", 1},      {"escotilla_estado_4", 1},
      {"arma_estado_5", 1},           {"reparar_estado_4", 1},
      {"ascensor_estado_6", 1},       {"empujar_estado_4", 1},
      {"soltar_escala_estado_6", 1},  {"soltar_escala_cortada", 1}};
  semillas_usuario::Comprueba(g_Filas, kCasos, [](CComporUsuario& c, CBicho* pUno) {
    auto* pMuerto = static_cast<AULlevarMuerto*>(c.BuscaAUPorTipo(AULlevarMuerto::TIPO));
    ASSERT_TRUE(pMuerto);
    EXPECT_EQ(pMuerto->m_pMuerto, pUno);
    EXPECT_EQ(pMuerto->m_bArrastrar, 1);
    if (!pMuerto->m_pRemolque) return;
    EXPECT_EQ(pMuerto->m_pRemolque->Portador(), pUno);
    for (const CRemolque::TEntrada& e : pMuerto->m_pRemolque->Entradas()) EXPECT_EQ(e.uListas, 0x4B);
    auto* pConductor = static_cast<AUUsarAsientoConductor*>(c.BuscaAUPorTipo(AUUsarAsientoConductor::TIPO));
    if (!pConductor) return;
    EXPECT_EQ(pConductor->m_uEstado, AUUsarAsientoConductor::ST_CONDUCIENDO);
    EXPECT_EQ(pConductor->m_pAsiento, pUno);
    EXPECT_EQ(pConductor->m_bControlTeclado, 1);
    auto* pEscala = static_cast<AUSoltarEscalaEnrollable*>(c.BuscaAUPorTipo(AUSoltarEscalaEnrollable::TIPO));
    ASSERT_TRUE(pEscala);
    EXPECT_EQ(pEscala->m_uEstado, AUSoltarEscalaEnrollable::ESPERANDO_MENSAJE);
    EXPECT_EQ(pEscala->m_pVentana, pUno);
  });
}

}  // namespace

}  // namespace VELTA_UNICO
