// The squad's explosives and binoculars against a scripted path tool and turning motor: bombs and
// mines laid beside the member (armed or not by kind), remote bombs set off from the member's list,
// armed mines defused (also when interrupted), the detector's sweeps and the wait for it to be put
// away, naval mines defused while diving, the binocular watch and its line of sight, and the
// saved forms.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "../FalsosMundo.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "AccionesConVoz.h"
#include "ConAnimacion.h"
#include "MundoGrabaFijos.h"
#include "Base/DebugTraceList.h"
#include "Juego/Comportamientos/ComporBotiquin.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AccionesAparatos.h"
#include "Juego/Manejables/AccionesExplosivos.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"
#include "Utils/GrabaCarga.h"

namespace VELTA_UNICO {

namespace {

// Turns finish inside the call: the angle is recorded, written straight to the unit and the order
// marked CUMPLIDO. An action that waits for its turn therefore finds it done at its next look, and
// the tests need no ticks for turning.
struct MotorGiro final : Motor {
  // Drops the second argument and goes through the other overload, so a turn asked for in either
  // form lands in giros exactly once.
  void Gira(uint32_t a, int32_t) override { Gira(a); }
  void Gira(uint32_t a) override {
    giros.push_back(a);
    if (m_pBicho) m_pBicho->m_aAngulo = a;
    m_eEstadoOrden = CUMPLIDO;
  }
  void Para() override {}
  // Kept so that the laying test can see the flag true again once the action has stopped.
  void SetApartable(bool b) override { bApartable = b; }
  // Every walk variant is kept in order. The detector tests read the last one: VARIANTE_DETECTOR
  // while the detector is out, 0 once it has been put away.
  void SetTipoAndar(uint32_t u) override { variantes.push_back(u); }
  bool SetModoAndar() override { return true; }
  std::vector<uint32_t> giros, variantes;
  bool bApartable = true;
};

using acciones_prueba::Crea;
using acciones_prueba::g_Voces;

// The creators behind the names in kAcciones. The two lists must name the same actions, because
// Accion() looks each one up in the component and the tests use the result without a check.
TEntradaRegistro<CAcUsuario> g_Filas[] = {
    {"AUManejarExplosivos", &Crea<AUManejarExplosivos>},
    {"AUDetectarExplosivos", &Crea<AUDetectarExplosivos>},
    {"AUDesactivarMinaMarina", &Crea<AUDesactivarMinaMarina>},
    {"AUPrismaticos", &Crea<AUPrismaticos>},
    {"AUQuieta", &acciones_prueba::CreaQuieta},
};
constexpr const char* kAcciones =
    ".ACCIONES ( ( AUManejarExplosivos [ ] ) ( AUDetectarExplosivos [ ] ) ( AUDesactivarMinaMarina [ ] ) "
    "( AUPrismaticos [ ] ) ( AUQuieta [ ] ) )";

// The path tool made last, owned by whoever asked for it and valid until DestruyePathTool deletes
// it. Tests read the requested points from pedidos and script the coming answers through estados.
PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }

// Makes BuscaAlLado succeed or fail. It is a global because the search is handed over as a plain
// function, and SetUp sets it back to true so that one test's failure setting does not reach the
// next.
bool g_bHayHueco = true;
// Stands in for the search of a free place: always 10 to the east of the other unit, in that
// unit's own sector, so a member at x 50 gets x 60. On failure both outputs stay untouched.
bool BuscaAlLado(IBicho*, IBicho* pOtro, float, uint32_t, TVector3* pPos, CSector** ppSector) {
  if (!g_bHayHueco) return false;
  auto* b = static_cast<CBicho*>(pOtro);
  *pPos = {b->m_Pos.vPos.x + 10.0f, b->m_Pos.vPos.y, b->m_Pos.vPos.z};
  *ppSector = b->m_Pos.pSector;
  return true;
}

// A bomb's or mine's record: its flag word and its own radius.
struct TRegistroExplosivo {
  // Must stay first. Units carry this record through m_pInfoEspecial, and the same four leading
  // bytes hold a float when the record belongs to a detector, as DetectorMinas fills it.
  uint32_t uFlags = 0;
  float fRadio = 0.0f;
};
// Both bits together, 0x14, make a mine armed. The tests show 0x10 alone refused as not armed, and
// 0x14 with 0x1 added refused as exploded.
constexpr uint32_t kArmada = 0x10 | 0x4;

// Spells a reply just as Voces() joins them, so expected strings can be added up: type 26 with
// reply 2 gives "26:2;".
std::string Voz(int32_t iTipo, int32_t iRespuesta) { return std::to_string(iTipo) + ":" + std::to_string(iRespuesta) + ";"; }

// One squad member whose component runs the real actions, with the path tool, motor, place search
// and listeners replaced. Orders go in through Da(), time passes with c.Run(), and results are
// read from the units' messages, the spoken replies and the published info.
struct AccionesExplosivos : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  ServiciosAcciones servicios;
  MotorGiro motor;
  CComporUsuario c;
  CBicho* b = nullptr;
  // Held by pointer, like the records below: units keep the raw addresses, which must not move
  // when the vectors grow.
  std::vector<std::unique_ptr<fijos_prueba::Registro>> oidos;
  std::vector<std::unique_ptr<TRegistroExplosivo>> registros;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    g_Voces.clear();
    g_bHayHueco = true;
    graba.m = this;
    // Has to come before Prepara, which builds the actions from kAcciones with these rows and
    // services. TearDown undoes it with Restaura, because the services are shared by all tests.
    servicios.Pon(&graba, CreaPathTool, DestruyePathTool, BuscaAlLado, g_Filas);
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_eBandoInicial = ALIADO;
    b->m_eEstadoFisico = FST_ANDANDO;
    // The wiring goes both ways: the member gives its turns to the motor, and the motor writes the
    // reached angle back into the member.
    b->m_pMotor = &motor;
    motor.m_pBicho = b;
    Mete(b);
    b->AseguraInventario();
    cilYo.Init(1.8f, 0.3f);
    b->m_pVolColision = &cilYo;  // places beside the member are searched around its outline
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    c.Run();
  }
  void TearDown() override {
    // The component lets go first, while the member and its motor are still whole. Only then are
    // the pointers to objects owned by the fixture cut, before the world itself is torn down.
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    for (CBicho* p : todos)  // the outlines belong to the test
      if (p->m_pVolColision == &cilYo || p->m_pVolColision == &cilOtro) p->m_pVolColision = nullptr;
    VaciaListaAliados();
    servicios.Restaura();
    fijos_prueba::Mundo::TearDown();
  }
  // A unit of that kind with its record and a listener for its messages, in the world and in its
  // list of explosives.
  CBicho* Explosivo(const char* szToken, TVector3 v, int32_t iTipo, uint32_t uFlags = 0, float fRadio = 0.0f) {
    // The unit's messages go to a Registro instead of a real behaviour, so nothing explodes or
    // changes its flags by itself. Records are added in order of creation, which the tests rely
    // on: registros.back() belongs to the latest explosive, registros[1] to the second.
    CBicho* o = Unidad(szToken, v);
    o->m_eTipoInfoEspecial = iTipo;
    registros.push_back(std::make_unique<TRegistroExplosivo>(TRegistroExplosivo{uFlags, fRadio}));
    o->m_pInfoEspecial = registros.back().get();
    oidos.push_back(std::make_unique<fijos_prueba::Registro>());
    o->m_pComportamiento = oidos.back().get();
    Mete(o);
    w.MeteExplosivo(o);
    return o;
  }
  // Made at the member's own position and then put in his container. The container's own entry
  // message reaches the listener too, and Mensajes leaves it out.
  CBicho* Lleva(const char* szToken, int32_t iTipo, uint32_t uFlags = 0) {
    CBicho* o = Explosivo(szToken, b->m_Pos.vPos, iTipo, uFlags);
    b->MeteEnContenedor(o);
    return o;
  }
  // Only for units made by Explosivo or Lleva, because the behaviour is cast to Registro
  // unchecked. Messages about entering and leaving a container are skipped, so that a carried
  // explosive can be compared with one that was always on the ground.
  static std::vector<int32_t> Mensajes(const CBicho* o) {
    std::vector<int32_t> v;
    for (auto& [m, p] : static_cast<fijos_prueba::Registro*>(o->m_pComportamiento)->mensajes)
      if (m != MSG_ENTRADA_EN_CONTENEDOR && m != MSG_SALIDA_DE_CONTENEDOR) v.push_back(m);
    return v;
  }
  // The parameter of the first message of that kind.
  static intptr_t Parametro(const CBicho* o, int32_t iMensaje) {
    // Returns -1 when no such message came. Zero would not do as that answer, since the detector's
    // message really carries 0.
    for (auto& [m, p] : static_cast<fijos_prueba::Registro*>(o->m_pComportamiento)->mensajes)
      if (m == iMensaje) return p;
    return -1;
  }
  // The order travels as an address and is often a temporary, so it lives only until this call
  // returns. An order that has to wait is read back later through GetOrdenPendiente.
  void Da(const TOrdenUsuario& o) { c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o)); }
  // The sector is looked up from x and y alone while z is kept as given. The subtype goes along
  // with the verb; for the detector's walk, subtype 1 comes out as m_bCorrer 1.
  TOrdenUsuario APunto(TVerbo v, TVector3 p, int32_t iSubtipo = 0) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.iSubtipo = iSubtipo;
    o.u.pos = {p, En(p.x, p.y)};
    return o;
  }
  static TOrdenUsuario ABicho(TVerbo v, CBicho* p) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.u.pBicho = p;
    return o;
  }
  static TOrdenUsuario Sin(TVerbo v) {
    TOrdenUsuario o;
    o.eVerbo = v;
    return o;
  }
  template <class T>
  T* Accion() {
    // The cast is unchecked and relies on TIPO belonging to T alone. An action missing from
    // kAcciones could not be used through the result.
    return static_cast<T*>(c.BuscaAUPorTipo(T::TIPO));
  }
  // Within handling reach of the other unit, just west of it.
  Cilindro cilYo, cilOtro;
  // Set once the member has been placed by hand, so that Hasta no longer moves him to the last
  // requested path point and out of reach again.
  bool bAlAlcance = false;
  // With a mine at x 80 the member ends at x 79.4 and the same y, so the mine lies due east, at
  // angle 0. There is one cilOtro, so this serves one unit per test; TearDown takes the outline
  // off again.
  void AlAlcance(CBicho* o) {
    bAlAlcance = true;
    cilOtro.Init(2, 1);
    o->m_pVolColision = &cilOtro;
    b->m_fRadioExtraManejo = 0.5f;
    b->m_Pos.vPos = {o->m_Pos.vPos.x - 0.6f, o->m_Pos.vPos.y, o->m_Pos.vPos.z};
  }
  // Arrivals and turns, tick after tick, until the state is reached (at most ten ticks).
  template <class T>
  void Hasta(T* a, int32_t iEstado) {
    // Each tick puts the member on the last point asked of the path tool, scripts the path as
    // finished and runs the component. Giving up after ten ticks is not a failure here, so callers
    // check the state themselves. Only the position moves, not the sector.
    for (int i = 0; i < 10 && a->m_uEstado != iEstado; ++i) {
      if (!g_pPathTool->pedidos.empty() && !bAlAlcance) b->m_Pos.vPos = g_pPathTool->pedidos.back();
      g_pPathTool->estados = {PathTool::CUMPLIDO};
      c.Run();
    }
  }
  std::string Voces() const {
    std::string s;
    for (const std::string& v : g_Voces) s += v + ";";
    return s;
  }
  // Numbers the bits through four words in a row, the two permission words first: bit 40 is bit 8
  // of m_uPermisos[1]. Only 0 to 127 fit. The tests run a tick after changing something, so that
  // the info has been filled again before they read it.
  uint32_t Bits(int32_t iBit) {
    TInfoAliado& i = c.GetInfo();
    const uint32_t aPalabras[] = {i.m_uPermisos[0], i.m_uPermisos[1], i.m_uPuedeUsar, i.m_uClasesObjeto};
    return (aPalabras[iBit / 32] >> (iBit % 32)) & 1u;
  }
};

using AE = AUManejarExplosivos;
using AD = AUDetectarExplosivos;
using AM = AUDesactivarMinaMarina;

// ---- Laying ----

TEST_F(AccionesExplosivos, ATimeBombOrMineIsArmedWhenLaidARemoteBombIsNot) {
  const struct {
    TVerbo eVerbo;
    int32_t iTipo;
    bool bActiva;
  } casos[] = {
      {V_PON_BOMBA_TIEMPO_EN_POSICION, INFO_ESPECIAL_BOMBA_RETARDO, true},
      {V_PON_MINA_EN_POSICION, INFO_ESPECIAL_MINA, true},
      {V_PON_MINACONTRACARRO_EN_POSICION, INFO_ESPECIAL_MINA_CONTRA_CARRO, true},
      {V_PON_BOMBA_ACT_EN_POSICION, INFO_ESPECIAL_BOMBA_ACTIVACION, false},
  };
  auto* a = Accion<AE>();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.iTipo);
    g_Voces.clear();
    // Each pass carries just the one explosive, as the one before was laid on the ground, so the
    // action can pick no other.
    CBicho* e = Lleva("EXPLOSIVO", k.iTipo);
    Da(APunto(k.eVerbo, {30, 70, 0}, 1));
    ASSERT_EQ(a->m_uEstado, AE::YENDO_A_PONER);
    EXPECT_EQ(a->m_pExplosivo, e);
    // The mark holds from the order until the action ends, not just during the drop; it is checked
    // again as 0 below.
    EXPECT_EQ(e->m_bEnUso, 1);
    EXPECT_TRUE(c.GetActuando());
    EXPECT_FLOAT_EQ(g_pPathTool->pedidos.back().y, 70.0f);
    Hasta(a, AE::INACTIVA);
    ASSERT_EQ(a->m_uEstado, AE::INACTIVA);
    EXPECT_EQ(e->m_pContenidoEn, nullptr);
    EXPECT_FLOAT_EQ(e->m_Pos.vPos.x, b->m_Pos.vPos.x + 10.0f) << "on the free place beside the member";
    if (k.bActiva) {
      // An armed kind gets exactly one activation, and its parameter names the member who laid it.
      // The remote bomb gets none: it waits for V_ACTIVA_BOMBA.
      ASSERT_EQ(Mensajes(e), std::vector<int32_t>{MSG_ACTIVA_EXPLOSIVO});
      EXPECT_EQ(Parametro(e, MSG_ACTIVA_EXPLOSIVO), reinterpret_cast<intptr_t>(b));
    } else {
      EXPECT_TRUE(Mensajes(e).empty());
    }
    EXPECT_EQ(e->m_bEnUso, 0);
    EXPECT_FALSE(c.GetActuando());
    EXPECT_TRUE(motor.bApartable) << "the step-aside flag comes back at the stop";
    EXPECT_EQ(Voces(), Voz(AE::TIPO, ESA_EMPEZAR)) << "no reply at the end of a laying";
  }
}

// The two refusals come at different moments. Without the explosive the order itself is denied
// aloud; without a free place the member still walks there, and only the drop fails, with a log
// line and the mine still in his container and unmarked.
TEST_F(AccionesExplosivos, WithoutTheExplosiveOrAFreePlaceNothingIsLaid) {
  auto* a = Accion<AE>();
  Da(APunto(V_PON_MINA_EN_POSICION, {30, 70, 0}));
  EXPECT_EQ(a->m_uEstado, AE::INACTIVA);
  EXPECT_EQ(Voces(), Voz(AE::TIPO, ESA_NEGACION));
  CBicho* e = Lleva("MINA", INFO_ESPECIAL_MINA);
  Da(APunto(V_PON_MINA_EN_POSICION, {30, 70, 0}));
  // Cleared only after the order was accepted, which shows that the place is searched for at the
  // drop and not when the order comes.
  g_bHayHueco = false;
  test_support::LogCapture log;
  Hasta(a, AE::INACTIVA);
  EXPECT_EQ(a->m_uEstado, AE::INACTIVA);
  // The message is in a single-byte encoding where 0xF3 is the accented o. The escapes need no
  // split literal, because the space and the n that follow are not hexadecimal digits.
  EXPECT_TRUE(log.contains("ERR: No se encontr\xF3 una posici\xF3n donde poner el explosivo MINA")) << log.text;
  EXPECT_EQ(e->m_pContenidoEn, b);
  EXPECT_TRUE(Mensajes(e).empty());
  EXPECT_EQ(e->m_bEnUso, 0);
}

TEST_F(AccionesExplosivos, AStopBrakesTheWalkButDuringTheDropLaysTheExplosiveAtOnce) {
  auto* a = Accion<AE>();
  CBicho* e = Lleva("BOMBA", INFO_ESPECIAL_BOMBA_RETARDO);
  Da(APunto(V_PON_BOMBA_TIEMPO_EN_POSICION, {30, 70, 0}));
  Da(Sin(V_DEJA_DE_IR));
  EXPECT_EQ(a->m_uEstado, AE::FRENANDO);
  EXPECT_EQ(e->m_bEnUso, 0) << "the forgotten explosive is no longer marked";
  Hasta(a, AE::INACTIVA);
  EXPECT_EQ(a->m_uEstado, AE::INACTIVA);
  EXPECT_EQ(e->m_pContenidoEn, b);

  // Caught in the laying sequence before the drop moment.
  Da(APunto(V_PON_BOMBA_TIEMPO_EN_POSICION, {30, 70, 0}));
  // Set by hand, since this test gives the member no laying sequence that could be caught
  // half-way. The order before it has already chosen and marked the explosive, which the stop
  // needs in order to drop it.
  a->m_uEstado = AE::PONIENDO_EXPLOSIVO;
  Da(Sin(V_DEJA_DE_IR));
  EXPECT_EQ(a->m_uEstado, AE::INACTIVA);
  EXPECT_EQ(e->m_pContenidoEn, nullptr) << "dropped at once";
  EXPECT_FALSE(Mensajes(e).empty());
  EXPECT_EQ(Mensajes(e).back(), MSG_ACTIVA_EXPLOSIVO);
}

// ---- Remote bombs ----

TEST_F(AccionesExplosivos, RemoteBombsGoOffWhereverTheyAreExceptInTheMembersHands) {
  auto* a = Accion<AE>();
  // The order of creation fixes the record numbers used at the end: 0 for the carried bomb, 1 for
  // the laid one, 2 for the exploded one, 3 for the one another unit carries.
  CBicho* llevada = Lleva("LLEVADA", INFO_ESPECIAL_BOMBA_ACTIVACION);
  CBicho* puesta = Explosivo("PUESTA", {70, 70, 0}, INFO_ESPECIAL_BOMBA_ACTIVACION);
  CBicho* explotada = Explosivo("EXPLOTADA", {70, 30, 0}, INFO_ESPECIAL_BOMBA_ACTIVACION, 0x1);
  CBicho* otro = Unidad("OTRO", {20, 20, 0});
  Mete(otro);
  otro->AseguraInventario();
  CBicho* ajena = Explosivo("AJENA", {20, 20, 0}, INFO_ESPECIAL_BOMBA_ACTIVACION);
  otro->MeteEnContenedor(ajena);
  // All four are on the member's list, so the differences below come from each bomb's state and
  // holder and not from its absence there.
  for (CBicho* p : {llevada, puesta, explotada, ajena}) c.AnadeObjetoTipo7(p);
  c.Run();
  EXPECT_EQ(Bits(AE::BIT_DETONAR), 1u);
  Da(Sin(V_ACTIVA_BOMBA));
  EXPECT_EQ(a->m_uEstado, AE::INACTIVA);
  EXPECT_TRUE(Mensajes(llevada).empty());
  EXPECT_TRUE(Mensajes(explotada).empty());
  // Being in a container does not protect a bomb by itself: the one carried by another unit goes
  // off, and only the member's own is spared.
  EXPECT_EQ(Mensajes(puesta), std::vector<int32_t>{MSG_ACTIVA_EXPLOSIVO});
  EXPECT_EQ(Mensajes(ajena), std::vector<int32_t>{MSG_ACTIVA_EXPLOSIVO});
  EXPECT_EQ(Voces(), Voz(AE::TIPO, ESA_ORDEN_CUMPLIDA));
  // Nothing left to set off: the bit goes.
  registros[1]->uFlags = 0x1;
  registros[3]->uFlags = 0x1;
  c.Run();
  EXPECT_EQ(Bits(AE::BIT_DETONAR), 0u);
}

// The kind decides the count, not the token: two bombs with different names give 2. Each kind's
// bit is set exactly where its count is above zero, and carrying bombs of other kinds does not
// allow setting off remote ones.
TEST_F(AccionesExplosivos, TheInfoCountsEachCarriedKind) {
  Lleva("B1", INFO_ESPECIAL_BOMBA_RETARDO);
  Lleva("B2", INFO_ESPECIAL_BOMBA_RETARDO);
  Lleva("M1", INFO_ESPECIAL_MINA_CONTRA_CARRO);
  c.Run();
  const TInfoAliado& i = c.GetInfo();
  EXPECT_EQ(i.m_iBombasRetardo, 2);
  EXPECT_EQ(i.m_iBombasActivacion, 0);
  EXPECT_EQ(i.m_iMinas, 0);
  EXPECT_EQ(i.m_iMinasContraCarro, 1);
  EXPECT_EQ(Bits(AE::BIT_BOMBA_RETARDO), 1u);
  EXPECT_EQ(Bits(AE::BIT_BOMBA_ACTIVACION), 0u);
  EXPECT_EQ(Bits(AE::BIT_MINA), 0u);
  EXPECT_EQ(Bits(AE::BIT_MINA_CONTRA_CARRO), 1u);
  EXPECT_EQ(Bits(AE::BIT_DETONAR), 0u);
}

// ---- Defusing an armed mine ----

TEST_F(AccionesExplosivos, AnArmedMineIsWarnedDefusedAndReleased) {
  auto* a = Accion<AE>();
  CBicho* mina = Explosivo("MINA", {80, 50, 0}, INFO_ESPECIAL_MINA, kArmada);
  // The warning goes out with the order, before the first step, so that the mine already knows
  // about the member when he comes near. It carries him as its parameter.
  Da(ABicho(V_DESACTIVA_EXPLOSIVO, mina));
  ASSERT_EQ(a->m_uEstado, AE::YENDO_A_DESACTIVAR);
  EXPECT_EQ(Mensajes(mina), std::vector<int32_t>{MSG_NO_ME_EXPLOTES_QUE_VOY_A_DESARMARTE});
  EXPECT_EQ(Parametro(mina, MSG_NO_ME_EXPLOTES_QUE_VOY_A_DESARMARTE), reinterpret_cast<intptr_t>(b));
  AlAlcance(mina);
  Hasta(a, AE::INACTIVA);
  EXPECT_EQ(a->m_uEstado, AE::INACTIVA);
  // The warning is always paired with a release at the end. The tests below expect that release
  // also when the approach fails or the action is stopped, so a mine never stays held back by a
  // warning nobody follows up.
  EXPECT_EQ(Mensajes(mina), (std::vector<int32_t>{MSG_NO_ME_EXPLOTES_QUE_VOY_A_DESARMARTE, MSG_DESACTIVA_EXPLOSIVO,
                                                  MSG_PUEDES_EXPLOTARME_QUE_NO_VOY_A_DESARMARTE}));
  EXPECT_EQ(Voces(), Voz(AE::TIPO, ESA_EMPEZAR) + Voz(AE::TIPO, ESA_ORDEN_CUMPLIDA));
}

TEST_F(AccionesExplosivos, OnlyAnArmedMineIsDefusedAndOneThatStopsBeingArmedEndsTheApproach) {
  auto* a = Accion<AE>();
  const struct {
    int32_t iTipo;
    uint32_t uFlags;
  } noArmadas[] = {
      {INFO_ESPECIAL_MINA, 0x10},                 // not armed
      {INFO_ESPECIAL_MINA, kArmada | 0x1},        // exploded
      {INFO_ESPECIAL_BOMBA_RETARDO, kArmada},     // not a mine
  };
  for (const auto& k : noArmadas) {
    // The flags tell the cases apart in a failure: 0x10, 0x15 and 0x14, that is 16, 21 and 20 in
    // the trace.
    SCOPED_TRACE(k.uFlags);
    g_Voces.clear();
    CBicho* m = Explosivo("NOARMADA", {80, 50, 0}, k.iTipo, k.uFlags);
    Da(ABicho(V_DESACTIVA_EXPLOSIVO, m));
    EXPECT_EQ(a->m_uEstado, AE::INACTIVA);
    EXPECT_EQ(Voces(), Voz(AE::TIPO, ESA_NEGACION));
    EXPECT_TRUE(Mensajes(m).empty());
  }
  CBicho* mina = Explosivo("MINA", {80, 50, 0}, INFO_ESPECIAL_MINA, kArmada);
  Da(ABicho(V_DESACTIVA_EXPLOSIVO, mina));
  // back() is this mine's record because it was the last explosive made. The change comes after
  // the order was accepted, so it is the check on the way or on arrival that has to notice it.
  registros.back()->uFlags = 0x10;  // disarmed by someone else meanwhile
  AlAlcance(mina);
  Hasta(a, AE::INACTIVA);
  // No MSG_DESACTIVA_EXPLOSIVO in between: the warning is only taken back.
  EXPECT_EQ(Mensajes(mina), (std::vector<int32_t>{MSG_NO_ME_EXPLOTES_QUE_VOY_A_DESARMARTE,
                                                  MSG_PUEDES_EXPLOTARME_QUE_NO_VOY_A_DESARMARTE}));
}

TEST_F(AccionesExplosivos, AnInterruptedDefusingStillDefusesOnce) {
  // Without this sequence the defusing would be over too soon to interrupt. With it the action
  // stays in DESACTIVANDO over several ticks.
  acciones_prueba::ConAnimacion anim(b, "[ .SEC DESACTIVAR_EXPLOSIVO .USAR Andar ]");
  auto* a = Accion<AE>();
  CBicho* mina = Explosivo("MINA", {80, 50, 0}, INFO_ESPECIAL_MINA, kArmada);
  Da(ABicho(V_DESACTIVA_EXPLOSIVO, mina));
  AlAlcance(mina);
  Hasta(a, AE::DESACTIVANDO);
  ASSERT_EQ(a->m_uEstado, AE::DESACTIVANDO);
  c.Run();
  EXPECT_EQ(a->m_uEstado, AE::DESACTIVANDO) << "the sequence plays";
  // The stop itself sends the defusing message that the sequence had not yet reached, then the
  // release. The exact list below also proves that it is not sent twice.
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(Mensajes(mina), (std::vector<int32_t>{MSG_NO_ME_EXPLOTES_QUE_VOY_A_DESARMARTE, MSG_DESACTIVA_EXPLOSIVO,
                                                  MSG_PUEDES_EXPLOTARME_QUE_NO_VOY_A_DESARMARTE}));
  EXPECT_EQ(a->m_uEstado, AE::INACTIVA);
}

// ---- The detector ----

TEST(DeteccionExplosivos, TheSquaredDistanceStopsAtTheExplosivesRadiusAndItsMap) {
  // Everything is compared in squares: a radius of 10 gives 10 x 10 + 5000 = 5100, so 71 away
  // (5041) is returned as it is and 72 (5184) is not. Out of range, on another map or without a
  // sector the answer is 1e8, far above any limit used here. A second sector on the same map shows
  // that the map counts and not the sector.
  CMapaSectores mapaA, mapaB;
  CSector sA, sA2, sB;
  sA.m_pMapa = sA2.m_pMapa = &mapaA;
  sB.m_pMapa = &mapaB;
  TRegistroExplosivo r{0, 10.0f};  // limit 100 + 5000
  CBicho yo, otro;
  yo.m_Pos = {{0, 0, 0}, &sA};
  otro.m_pInfoEspecial = &r;
  const struct {
    TVector3 v;
    CSector* pSector;
    float esperado;
  } casos[] = {
      {{30, 40, 0}, &sA2, 2500.0f},
      {{0, 0, 50}, &sA, 2500.0f},      // height counts
      {{71, 0, 0}, &sA, 5041.0f},      // within 5100
      {{72, 0, 0}, &sA, 1e8f},         // 5184 reaches it
      {{1, 0, 0}, &sB, 1e8f},          // another map
      {{1, 0, 0}, nullptr, 1e8f},      // no sector
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.v.x);
    otro.m_Pos = {k.v, k.pSector};
    EXPECT_FLOAT_EQ(DistanciaCuadradaDeteccion(&yo, &otro), k.esperado);
  }
}

// The member stands at x 50 with a squared reach of 10000. The near mine at x 140 gives 90 x 90 =
// 8100 and is found; the far one at x 160 gives 12100 and is not. The explosives' own radius of
// 1000 is so large that it never decides.
struct DetectorMinas : AccionesExplosivos {
  TRegistroExplosivo regDetector{};
  CBicho* detector = nullptr;
  CBicho* cerca = nullptr;   // a mine 90 away
  CBicho* lejos = nullptr;   // a mine 110 away
  CBicho* bomba = nullptr;   // a bomb 20 away: not reported
  void SetUp() override {
    AccionesExplosivos::SetUp();
    float f = 10000.0f;  // RADIODETECCION 100
    // The detector's record starts with a float where this struct has its flag word, so the bits
    // are copied as they are. An assignment would convert the value instead.
    std::memcpy(&regDetector.uFlags, &f, 4);
    detector = Unidad("DETECTOR", b->m_Pos.vPos);
    detector->m_eTipoInfoEspecial = INFO_ESPECIAL_DETECTOR;
    detector->m_pInfoEspecial = &regDetector;
    Mete(detector);
    b->MeteEnContenedor(detector);
    cerca = Explosivo("CERCA", {140, 50, 0}, INFO_ESPECIAL_MINA, kArmada, 1000.0f);
    lejos = Explosivo("LEJOS", {160, 50, 0}, INFO_ESPECIAL_MINA_CONTRA_CARRO, kArmada, 1000.0f);
    bomba = Explosivo("BOMBA", {70, 50, 0}, INFO_ESPECIAL_BOMBA_RETARDO, kArmada, 1000.0f);
  }
  // Counts messages and does not just look for one, because the tests need the number of sweeps:
  // one message reaches a mine in range per sweep.
  size_t Detectada(const CBicho* o) {
    size_t n = 0;
    for (int32_t m : Mensajes(o)) n += m == MSG_TE_HE_DETECTADO;
    return n;
  }
};

TEST_F(DetectorMinas, OutStandingItSweepsOnOrderAndWhileWalkingButNotWhileStanding) {
  auto* a = Accion<AD>();
  c.Run();
  EXPECT_EQ(Bits(AD::BIT_DETECTOR), 1u);
  Da(Sin(V_DETECTA_EXPLOSIVOS));
  ASSERT_EQ(a->m_uEstado, AD::SACANDO_DETECTOR);
  EXPECT_FLOAT_EQ(a->m_fDeteccion, 10000.0f);
  EXPECT_EQ(detector->m_bEnUso, 1);
  EXPECT_EQ(Voces(), Voz(AD::TIPO, ESA_EMPEZAR));
  c.Run();  // no such sequence: out at once
  EXPECT_EQ(a->m_uEstado, AD::QUIETO);
  ASSERT_FALSE(motor.variantes.empty());
  EXPECT_EQ(motor.variantes.back(), AD::VARIANTE_DETECTOR);
  c.Run();
  EXPECT_EQ(Detectada(cerca), 0u) << "standing does not sweep";
  // The same verb that took the detector out sweeps once, and at once, when it is already out; no
  // tick is run in between.
  Da(Sin(V_DETECTA_EXPLOSIVOS));
  EXPECT_EQ(Detectada(cerca), 1u);
  EXPECT_EQ(Parametro(cerca, MSG_TE_HE_DETECTADO), 0);
  EXPECT_EQ(Detectada(lejos), 0u);
  EXPECT_EQ(Detectada(bomba), 0u);
  Da(APunto(V_VETE_A_PUNTO_DETECTANDO, {50, 20, 0}));
  ASSERT_EQ(a->m_uEstado, AD::YENDO_A_PUNTO);
  // Keeps the path under way, so the member does not arrive and each tick counts as walking.
  g_pPathTool->estados = {PathTool::EJECUTANDO};
  c.Run();
  c.Run();
  // One from the order given while standing and one for each of the two walking ticks. The walk
  // order itself adds none.
  EXPECT_EQ(Detectada(cerca), 3u) << "every tick of walking";
  Da(Sin(V_DEJA_DE_IR));
  EXPECT_EQ(a->m_uEstado, AD::QUIETO) << "the detector stays out";
  c.Run();
  EXPECT_EQ(Detectada(cerca), 3u);
}

TEST_F(DetectorMinas, ANewOrderWaitsUntilTheDetectorIsPutAway) {
  // A sequence for putting the detector away makes that state last, which opens the gap in which
  // the new order has to wait.
  acciones_prueba::ConAnimacion anim(b, "[ .SEC GUARDAR_DETECTOR .USAR Andar ]");
  auto* a = Accion<AD>();
  Da(Sin(V_DETECTA_EXPLOSIVOS));
  c.Run();
  ASSERT_EQ(a->m_uEstado, AD::QUIETO);
  CBicho* e = Lleva("BOMBA_RETARDO", INFO_ESPECIAL_BOMBA_RETARDO);
  Da(APunto(V_PON_BOMBA_TIEMPO_EN_POSICION, {20, 20, 0}));
  // The new order does not start its own action yet. The detector action stays the active one and
  // the component holds the order as pending, with the bomb still unmarked until its turn comes.
  EXPECT_EQ(a->m_uEstado, AD::GUARDANDO_DETECTOR);
  EXPECT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(c.GetOrdenPendiente().eVerbo, V_PON_BOMBA_TIEMPO_EN_POSICION);
  c.Run();
  EXPECT_EQ(a->m_uEstado, AD::GUARDANDO_DETECTOR) << "the sequence plays";
  EXPECT_EQ(e->m_bEnUso, 0);
  // Forty ticks is only a bound against an endless wait; the assertion below tells whether the
  // state was reached.
  for (int i = 0; i < 40 && a->m_uEstado != AD::INACTIVA; ++i) c.Run();
  EXPECT_EQ(a->m_uEstado, AD::INACTIVA);
  EXPECT_EQ(detector->m_bEnUso, 0);
  EXPECT_EQ(motor.variantes.back(), 0u) << "the plain walk again";
  EXPECT_EQ(c.GetOrdenPendiente().eVerbo, V_NULO);
  EXPECT_EQ(Accion<AE>()->m_uEstado, AE::YENDO_A_PONER) << "the waiting order has started";
  EXPECT_EQ(e->m_bEnUso, 1);
}

// Unlike a missing explosive, which is denied aloud, a missing detector gives no reply at all. The
// unit is only taken out of the container, so it is the inventory that decides and not whether a
// detector exists in the world.
TEST_F(DetectorMinas, WithoutADetectorTheOrdersAreSwallowed) {
  b->SacaDeContenedor(detector);
  auto* a = Accion<AD>();
  Da(Sin(V_DETECTA_EXPLOSIVOS));
  EXPECT_EQ(a->m_uEstado, AD::INACTIVA);
  Da(APunto(V_VETE_A_PUNTO_DETECTANDO, {50, 20, 0}));
  EXPECT_EQ(a->m_uEstado, AD::INACTIVA);
  EXPECT_TRUE(g_Voces.empty());
  c.Run();
  EXPECT_EQ(Bits(AD::BIT_DETECTOR), 0u);
}

TEST_F(DetectorMinas, AWalkOrderFromIdleTakesTheDetectorOutFirstAndSweepsOnSetOff) {
  auto* a = Accion<AD>();
  Da(APunto(V_VETE_A_PUNTO_DETECTANDO, {50, 20, 0}, 1));
  ASSERT_EQ(a->m_uEstado, AD::SACANDO_PARA_ANDAR);
  EXPECT_TRUE(g_Voces.empty());
  g_pPathTool->estados = {PathTool::EJECUTANDO};
  // One tick does three things: with no sequence to play the detector is out at once, the path is
  // asked for and the first sweep is made. The target and the run flag must have survived from the
  // order until here.
  c.Run();
  EXPECT_EQ(a->m_uEstado, AD::YENDO_A_PUNTO);
  EXPECT_EQ(a->m_bCorrer, 1);
  EXPECT_FLOAT_EQ(g_pPathTool->pedidos.back().y, 20.0f);
  EXPECT_EQ(Detectada(cerca), 1u);
  EXPECT_TRUE(c.GetActuando());
}

// ---- The naval mine ----

TEST_F(AccionesExplosivos, ANavalMineIsDefusedWithoutAWordAndCannotBeInterruptedWhileForcing) {
  // The forcing sequence makes the state last, so there is a time in which an interruption can be
  // tried.
  acciones_prueba::ConAnimacion anim(b, "[ .SEC FORZAR .USAR Andar ]");
  auto* a = Accion<AM>();
  b->m_eEstadoFisico = FST_BUCEANDO;
  c.Run();
  EXPECT_EQ(Bits(AM::BIT_BUCEANDO), 1u);
  // Its flag word is 0 and it is still accepted: a naval mine is not asked for the armed bits of a
  // land mine. The next test shows what does refuse it, 0x1 or 0x8.
  CBicho* mina = Explosivo("MINA_MARINA", {80, 50, 0}, INFO_ESPECIAL_MINA_SUBMARINA, 0);
  Da(ABicho(V_DESACTIVA_MINA_MARINA, mina));
  ASSERT_EQ(a->m_uEstado, AM::YENDO);
  EXPECT_EQ(a->m_bAvisada, 1);
  AlAlcance(mina);
  Hasta(a, AM::DESACTIVANDO);
  ASSERT_EQ(a->m_uEstado, AM::DESACTIVANDO);
  ASSERT_FALSE(motor.giros.empty());
  EXPECT_EQ(motor.giros.back(), 0u) << "due east of the member";
  // The order that follows is taken but has no effect, and the sequence runs to its end. An
  // ordinary mine's defusing can be stopped and then completes at once instead.
  EXPECT_FALSE(a->EsInterrumpible());
  Da(ABicho(V_BUCEA_SEGUN_TECLADO, nullptr));
  EXPECT_EQ(a->m_uEstado, AM::DESACTIVANDO) << "swallowed";
  for (int i = 0; i < 40 && a->m_uEstado != AM::INACTIVO; ++i) c.Run();
  EXPECT_EQ(a->m_uEstado, AM::INACTIVO);
  EXPECT_EQ(Mensajes(mina), (std::vector<int32_t>{MSG_NO_ME_EXPLOTES_QUE_VOY_A_DESARMARTE, MSG_DESACTIVA_EXPLOSIVO,
                                                  MSG_PUEDES_EXPLOTARME_QUE_NO_VOY_A_DESARMARTE}));
  EXPECT_TRUE(g_Voces.empty());
}

TEST_F(AccionesExplosivos, ANavalMineNotDefusableOrDefusedMeanwhileEndsSilently) {
  auto* a = Accion<AM>();
  // Either bit alone is enough, and the refusal comes before the warning: the mine hears nothing.
  for (uint32_t u : {0x1u, 0x8u}) {
    CBicho* m = Explosivo("NO", {80, 50, 0}, INFO_ESPECIAL_MINA_SUBMARINA, u);
    Da(ABicho(V_DESACTIVA_MINA_MARINA, m));
    EXPECT_EQ(a->m_uEstado, AM::INACTIVO);
    EXPECT_TRUE(Mensajes(m).empty());
  }
  CBicho* mina = Explosivo("MINA_MARINA", {80, 50, 0}, INFO_ESPECIAL_MINA_SUBMARINA, 0);
  Da(ABicho(V_DESACTIVA_MINA_MARINA, mina));
  registros.back()->uFlags = 0x8;
  // The path is still running, so it is the check made while under way that ends the action, not
  // the one on arrival. The mine had been warned and has to be released.
  g_pPathTool->estados = {PathTool::EJECUTANDO};
  c.Run();
  EXPECT_EQ(a->m_uEstado, AM::INACTIVO);
  EXPECT_EQ(Mensajes(mina), (std::vector<int32_t>{MSG_NO_ME_EXPLOTES_QUE_VOY_A_DESARMARTE,
                                                  MSG_PUEDES_EXPLOTARME_QUE_NO_VOY_A_DESARMARTE}));
  EXPECT_TRUE(g_Voces.empty());
}

// ---- The binoculars ----

struct Prismaticos : AccionesExplosivos {
  CBicho* prismaticos = nullptr;
  CBicho* aleman = nullptr;
  // An outline of its own, unknown to the base fixture's clean-up, which looks only for cilYo and
  // cilOtro. TearDown here takes it off before calling the base.
  Cilindro cilAleman;
  void SetUp() override {
    AccionesExplosivos::SetUp();
    prismaticos = Unidad("PRISMATICOS", b->m_Pos.vPos);
    prismaticos->m_eTipoInfoEspecial = INFO_ESPECIAL_PRISMATICOS;
    Mete(prismaticos);
    b->MeteEnContenedor(prismaticos);
    // 30 to the east and 1 to the north, about 2 degrees off a member facing east: near enough to
    // watch without turning first.
    aleman = Unidad("ALEMAN", {80, 51, 0});
    aleman->m_eTipoInfoEspecial = INFO_ESPECIAL_ALEMAN_SCRIPT;
    cilAleman.Init(1.8f, 0.3f);
    aleman->m_pVolColision = &cilAleman;
    Mete(aleman);
  }
  void TearDown() override {
    aleman->m_pVolColision = nullptr;
    AccionesExplosivos::TearDown();
  }
};

TEST_F(Prismaticos, AWatchLastsWhileTheSightLineHoldsAndEightTicksOutOfItEndIt) {
  auto* a = Accion<AUPrismaticos>();
  c.Run();
  EXPECT_EQ(Bits(AUPrismaticos::BIT_PRISMATICOS), 1u);
  Da(ABicho(V_MIRA_CON_PRISMATICOS, aleman));
  EXPECT_EQ(a->m_uEstado, AUPrismaticos::SACANDO) << "already ahead: no turn";
  EXPECT_TRUE(motor.giros.empty());
  EXPECT_EQ(prismaticos->m_bEnUso, 1);
  c.Run();
  ASSERT_EQ(a->m_uEstado, AUPrismaticos::MIRANDO);
  EXPECT_EQ(a->m_bVisorAbierto, 1);
  c.Run();
  // While the target is seen the counter stands at its full value, so the loop below starts with
  // the whole allowance.
  EXPECT_EQ(a->m_iCuentaVista, AUPrismaticos::TICKS_SIN_VISTA);
  CBicho* otro = Unidad("OTRO", {70, 50, 0});
  // A second order while watching is not a change of target; the first one has to be put away
  // before another can be watched.
  Da(ABicho(V_MIRA_CON_PRISMATICOS, otro));
  EXPECT_EQ(a->m_pObjetivo, aleman) << "the target does not change";
  // Up on the raised floor: its edge hides him from the member's eyes.
  aleman->m_Pos = {{150, 50, 60}, En(150, 50)};
  // Checks that the first seven ticks out of sight still watch; the single tick after the loop is
  // the eighth.
  for (int i = 1; i < AUPrismaticos::TICKS_SIN_VISTA; ++i) {
    c.Run();
    ASSERT_EQ(a->m_uEstado, AUPrismaticos::MIRANDO) << i;
  }
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUPrismaticos::GUARDANDO) << "the eighth tick out of sight";
  EXPECT_EQ(a->m_bVisorAbierto, 0);
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUPrismaticos::ST_INACTIVO);
  EXPECT_EQ(prismaticos->m_bEnUso, 0);
}

// Putting away depends on how far the watch has got: from MIRANDO it passes through GUARDANDO,
// while from SACANDO it stops straight away. Both ways must clear the mark on the binoculars.
TEST_F(Prismaticos, ATargetAsideIsTurnedToUnlessClimbingAndPuttingAwayEndsTheWatch) {
  auto* a = Accion<AUPrismaticos>();
  aleman->m_Pos = {{50, 80, 0}, En(50, 80)};  // a quarter turn to the left
  Da(ABicho(V_MIRA_CON_PRISMATICOS, aleman));
  EXPECT_EQ(a->m_uEstado, AUPrismaticos::GIRANDO);
  Hasta(a, AUPrismaticos::MIRANDO);
  ASSERT_EQ(a->m_uEstado, AUPrismaticos::MIRANDO);
  ASSERT_FALSE(motor.giros.empty());
  Da(Sin(V_GUARDA_PRISMATICOS));
  EXPECT_EQ(a->m_uEstado, AUPrismaticos::GUARDANDO);
  Da(Sin(V_GUARDA_PRISMATICOS));
  EXPECT_EQ(a->m_uEstado, AUPrismaticos::GUARDANDO) << "putting away already";
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUPrismaticos::ST_INACTIVO);
  motor.giros.clear();
  // The first watch left him facing the target. He is turned back east, so that the missing turn
  // afterwards is due to the climbing and not to his already facing the right way.
  b->m_aAngulo = 0;
  b->m_eEstadoFisico = FST_TREPANDO;
  Da(ABicho(V_MIRA_CON_PRISMATICOS, aleman));
  EXPECT_EQ(a->m_uEstado, AUPrismaticos::SACANDO) << "climbing: no turn";
  EXPECT_TRUE(motor.giros.empty());
  Da(Sin(V_GUARDA_PRISMATICOS));
  EXPECT_EQ(a->m_uEstado, AUPrismaticos::ST_INACTIVO) << "not watching yet: it stops";
  EXPECT_EQ(prismaticos->m_bEnUso, 0);
  b->m_eEstadoFisico = FST_ANDANDO;
}

// ---- The first-aid kit ----

TEST_F(AccionesExplosivos, AKitIsPublishedWithItsDosesFromTheStart) {
  // A kit never has fewer than one dose: both a stated 0 and a missing key give 1.
  const struct {
    const char* szClaves;
    int32_t iDosis;
  } casos[] = {{"[ .CANT_DE_DOSIS 3 ]", 3}, {"[ .CANT_DE_DOSIS 0 ]", 1}, {"[ ]", 1}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szClaves);
    CBicho* kit = Unidad("BOTIQUIN", b->m_Pos.vPos);
    ComporBotiquin compor;
    mundo_prueba::Documento d(k.szClaves);
    ASSERT_EQ(compor.Init(d.Raiz()), 0);
    // Binding alone publishes the kind and the pick-up flag; no tick is run. The behaviour is a
    // local, so Desliga below has to free the unit before it goes away.
    ASSERT_EQ(compor.Liga(kit), 0);
    EXPECT_EQ(kit->m_eTipoInfoEspecial, INFO_ESPECIAL_BOTIQUIN);
    EXPECT_NE(kit->m_uFlagsCogible & FC_BOTIQUIN, 0u);
    EXPECT_EQ(compor.m_iDosis, k.iDosis);
    EXPECT_EQ(compor.m_iCopiaDosis, k.iDosis);
    compor.Desliga();
  }
}

// ---- Debug lines and saved forms ----

TEST_F(AccionesExplosivos, DebugLinesNameTheStates) {
  auto* e = Accion<AE>();
  auto* d = Accion<AD>();
  auto* m = Accion<AM>();
  auto* p = Accion<AUPrismaticos>();
  // States are set without running anything, only to be printed, and go back to idle before
  // TearDown stops actions that never really started.
  e->m_uEstado = AE::YENDO_A_PONER;
  d->m_uEstado = AD::YENDO_A_PUNTO;
  m->m_uEstado = AM::GIRANDO;
  DebugTraceList t;
  t.Init();
  e->DebugInfo(&t);
  d->DebugInfo(&t);
  m->DebugInfo(&t);
  p->DebugInfo(&t);
  e->m_uEstado = AE::INACTIVA;
  d->m_uEstado = AD::INACTIVA;
  m->m_uEstado = AM::INACTIVO;
  ASSERT_EQ(t.GetNumEntradas(), 4);
  EXPECT_STREQ(t.GetTexto(0), "AU_MANEJAR_EXPLOSIVOS");
  // The bodies are compared whole, including the closing space or line break, which differ between
  // the actions. For this state the text is DESCONOCIDO and not the state's name.
  EXPECT_STREQ(t.GetBody(0), "Estado: DESCONOCIDO ");
  EXPECT_STREQ(t.GetTexto(1), "AU_DETECTAR_EXPLOSIVOS");
  EXPECT_STREQ(t.GetBody(1), "Estado: YENDO_A_PUNTO\n");
  EXPECT_STREQ(t.GetTexto(2), "AU_DESACTIVAR_MINA_MARINA");
  EXPECT_STREQ(t.GetBody(2), "Estado: girando\n");
  EXPECT_STREQ(t.GetTexto(3), "AU_PRISMATICOS");
  EXPECT_STREQ(t.GetBody(3), "Estado: ST_INACTIVO ");
}

// Uses EXPECT and not ASSERT because a fatal assertion can only stand in a function that returns
// void.
template <class T>
std::vector<uint8_t> Graba(T& a) {
  StreamMemoria s;
  EXPECT_EQ(a.grabacargaDatos(true, &s), 0);
  return s.datos;
}

// Finds where an action's own data begin by saving a bare base object and measuring it. The base
// gets the same unit, since what it writes about the unit may change the length.
template <class T>
size_t PosicionEstado(T& a) {
  CAcUsuario base;
  base.m_bInicializado = 1;
  base.m_pBicho = a.m_pBicho;
  StreamMemoria sb;
  EXPECT_EQ(base.grabacargaDatos(true, &sb), 0);
  return sb.datos.size();
}

// Byte-identical round trip, every truncation refused, and one bad byte at that offset (from the
// state word) refused with an ERR line.
template <class T>
void Comprueba(T& a, std::initializer_list<std::pair<size_t, uint8_t>> malos) {
  const std::vector<uint8_t> d = Graba(a);
  {
    // Loaded into a new object, so nothing left over from the saved one can make the second saving
    // match.
    T x;
    StreamMemoria lee;
    lee.datos = d;
    ASSERT_EQ(x.grabacargaDatos(false, &lee), 0);
    EXPECT_EQ(lee.DameRestantes(), 0u);
    EXPECT_EQ(Graba(x), d);
  }
  for (size_t n = 0; n < d.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(d.begin(), d.begin() + long(n));
    T y;
    EXPECT_NE(y.grabacargaDatos(false, &corto), 0) << n;
  }
  const size_t i0 = PosicionEstado(a);
  for (const auto& [i, v] : malos) {
    SCOPED_TRACE(i);
    StreamMemoria malo;
    malo.datos = d;
    // at() and not an index, so an offset past the block fails the test loudly instead of writing
    // outside it.
    malo.datos.at(i0 + i) = v;
    test_support::LogCapture log;
    T z;
    EXPECT_NE(z.grabacargaDatos(false, &malo), 0);
    // A refused load must leave the object marked as not initialised, even when the error is found
    // after part of it was read.
    EXPECT_EQ(z.m_bInicializado, 0);
    EXPECT_TRUE(log.contains("ERR: ")) << log.text;
  }
}

TEST_F(AccionesExplosivos, AllRoundTripAndRefuseBadBlocks) {
  CBicho* mina = Explosivo("MINA", {80, 50, 0}, INFO_ESPECIAL_MINA, kArmada);
  // Each action is put by hand in a busy state with the fields that state needs; a block made only
  // of idle zeros would say little about the reading.
  auto* e = Accion<AE>();
  e->m_uEstado = AE::DESACTIVANDO;
  e->m_pExplosivo = mina;
  e->m_bDesactivado = 1;
  auto* d = Accion<AD>();
  d->m_uEstado = AD::YENDO_A_PUNTO;
  d->m_fDeteccion = 10000.0f;
  d->m_bCorrer = 1;
  d->m_Destino = {{50, 20, 0}, En(50, 20)};
  auto* m = Accion<AM>();
  m->m_uEstado = AM::YENDO;
  m->m_pMina = mina;
  m->m_bAvisada = 1;
  {
    SCOPED_TRACE("manejar");
    // The unit's name has a variable length, so the two closing flag bytes are counted from the
    // end. Both take only 0 and 1, which is why a 2 in either is refused.
    const size_t n = Graba(*e).size() - PosicionEstado(*e);  // the explosive goes by name
    Comprueba(*e, {{0, 9}, {n - 2, 2}, {n - 1, 2}});
  }
  {
    SCOPED_TRACE("detectar");
    // The state word fills bytes 0 to 3 and the range bytes 4 to 7, lowest byte first. 10000 is
    // stored as 0x461C4000, so 0xFF in byte 7 turns it into 0xFF1C4000, a negative number. The run
    // flag follows at 8.
    Comprueba(*d, {{0, 7}, {7, 0xff}, {8, 2}});  // unknown state, negative radius, run flag
  }
  {
    SCOPED_TRACE("mina marina");
    const size_t n = Graba(*m).size() - PosicionEstado(*m);
    // 0x80 in byte 3 sets the top bit of the state word and makes it negative, so the range check
    // needs a lower bound as well as an upper one.
    Comprueba(*m, {{0, 4}, {3, 0x80}, {n - 1, 2}});
  }
  auto* p = Accion<AUPrismaticos>();
  p->m_uEstado = AUPrismaticos::MIRANDO;
  p->m_pObjetivo = mina;
  p->m_PosMirada = {{80, 50, 0}, En(80, 50)};
  p->m_bVisorAbierto = 1;
  p->m_iCuentaVista = 5;
  {
    SCOPED_TRACE("prismaticos");
    StreamMemoria nulo;
    CBicho* pNulo = nullptr;
    // The block ends with a unit that is null here. Measuring a saved null tells how many bytes to
    // leave out when counting back to the fields before it.
    ASSERT_EQ(GrabaCargaBicho(1, &pNulo, &nulo), 0);
    const size_t n = Graba(*p).size() - PosicionEstado(*p) - nulo.datos.size();  // before the transfer
    // unknown state, viewer byte, and at a transfer without one
    Comprueba(*p, {{0, 5}, {n - 6, 2}, {n - 1, 1}});
  }
  e->m_uEstado = AE::INACTIVA;
  d->m_uEstado = AD::INACTIVA;
  m->m_uEstado = AM::INACTIVO;
  p->m_uEstado = AUPrismaticos::ST_INACTIVO;
}

}  // namespace

}  // namespace VELTA_UNICO
