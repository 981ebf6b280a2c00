// The squad's equipment actions. The hand weapons against a scripted weapon handler: drawing,
// turning, one shot per order, holstering with its grace ticks, the refusals of each weapon, stops,
// and the saved form; the stand-in handler's draw, shot and holster timing and its saved fields.
// First aid: doses off the kit, heals capped at the initial life, walking up to a patient, the
// crouching treatment of a patient on the ground.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "MundoGrabaFijos.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "AccionesConVoz.h"
#include "ConAnimacion.h"
#include "EngineGrafico/Fondo3D.h"
#include "Juego/Animacion/ChuminadasAnimacion.h"
#include "Juego/FalsosMundo.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/Chuminada.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Comportamientos/ComporBotiquin.h"
#include "Juego/Manejables/AUArmaMano.h"
#include "Juego/Manejables/AUUsarBotiquin.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"
#include "Utils/GrabaCarga.h"

namespace VELTA_UNICO {

namespace {

using G = IGestorDisparadorAliado;

// A handler that answers what the test sets and writes down every call.
struct DisparadorGuion final : IGestorDisparadorAliado {
  int32_t Init(const CMsb*) override { return 0; }
  int32_t Liga(CBicho*, CComporUsuario*) override { return 0; }
  void QuitaBicho() override {}
  int32_t SeleccionaPistola() override { return Anota("SeleccionaPistola", 0); }
  int32_t RecuperaArmaMostrada() override { return Anota("Recupera", 1); }
  bool ArmaDisponible() const override { return true; }
  int32_t GetArmaMostrada() const override { return ARMA_NINGUNA; }
  void Run() override {}
  bool EstaDesenfundada() const override { return bDesenfundada; }
  void RellenaInfo(TInfoAliado*) const override {}
  void DebugInfo(DebugTraceList*) const override {}
  int32_t grabacarga(bool, CStreamGrabacarga*) override { return 0; }
  int32_t SeleccionaArma(int32_t k) override { return Anota("Selecciona" + std::to_string(k), 0); }
  // A draw the script accepts puts the handler in ORDEN_EJECUTANDO until the test calls Acaba.
  // With rDesenfunda other than 0 the call is still written down, but iEstado keeps its old value.
  int32_t Desenfunda() override {
    if (rDesenfunda == 0) iEstado = ORDEN_EJECUTANDO;
    return Anota("Desenfunda", rDesenfunda);
  }
  // Only notes the request. Neither iEstado nor bDesenfundada changes here, so a test that needs
  // the handler busy holstering, or holstered afterwards, sets those fields by hand.
  int32_t EnfundaCuandoPueda() override { return Anota("Enfunda", rEnfunda); }
  int32_t Cancela() override { return Anota("Cancela", 0); }
  int32_t GetEstado() const override { return iEstado; }
  int32_t DisparaABicho(CBicho* p) override { return Dispara(std::string("Dispara:") + (p ? p->m_szToken : "-")); }
  int32_t DisparaADummy(CDummy*) override { return Dispara("Dispara:dummy"); }
  // The trace keeps the whole part of x alone, so a shot at (50, 95) reads "Dispara:50;" and two
  // targets with the same x cannot be told apart.
  int32_t DisparaAPosicion(const TVector3& v, CSector*) override { return Dispara("Dispara:" + std::to_string(int(v.x))); }

  // The three kinds of shot meet here. A refused one (rDispara not 0) leaves its entry in the
  // trace but starts no order, so an action that reads iEstado sees nothing under way.
  int32_t Dispara(const std::string& s) {
    if (rDispara == 0) iEstado = ORDEN_EJECUTANDO;
    return Anota(s, rDispara);
  }
  // Writes the call down and hands back the scripted answer, so an override can do both in one
  // return. Entries end in ";" so that tests can compare whole sequences of calls.
  int32_t Anota(const std::string& s, int32_t r) {
    traza += s + ";";
    return r;
  }
  // The order under way ends; a draw leaves the weapon drawn.
  void Acaba() {
    // The search covers the whole trace, not just the last order: any "Desenfunda;" since the
    // trace was last cleared marks the weapon as drawn. After traza.clear() a call to Acaba ends
    // the order and leaves bDesenfundada as it was. "Enfunda;" does not match.
    if (traza.rfind("Desenfunda;") != std::string::npos) bDesenfundada = true;
    iEstado = ORDEN_CUMPLIDA;
  }
  std::string traza;
  bool bDesenfundada = false;
  int32_t iEstado = ORDEN_INACTIVA;
  int32_t rDesenfunda = 0, rEnfunda = 0, rDispara = 0;
};
// The handler made last by the factory below. The unique_ptr goes to whoever asked for it, so this
// pointer owns nothing and is good only while that owner keeps the handler.
DisparadorGuion* g_pDisparador = nullptr;
std::unique_ptr<IGestorDisparadorAliado> CreaDisparadorGuion() {
  auto p = std::make_unique<DisparadorGuion>();
  g_pDisparador = p.get();
  return p;
}

// A motor whose turns end at once, facing the asked angle.
struct MotorGiro final : Motor {
  // Forwards to the other overload, so that a turn asked for in either form is counted once in
  // nGiros.
  void Gira(uint32_t a, int32_t) override { Gira(a); }
  void Gira(uint32_t a) override {
    ++nGiros;
    if (m_pBicho) m_pBicho->m_aAngulo = a;
    // The order is already fulfilled when Gira returns, so an action that waits for its turn can
    // go on at its next tick. Tests can then hold the draw back and know the turn is not what
    // delays the shot.
    m_eEstadoOrden = CUMPLIDO;
  }
  void Para() override {}
  void ResetPitch() override { ++nPitch; }
  int32_t nGiros = 0;
  int32_t nPitch = 0;
};

using acciones_prueba::Crea;
using acciones_prueba::CreaQuieta;
using acciones_prueba::g_Voces;

// Not const, because SetFilas and GetFilas work with a span of mutable rows. The names must match
// those in kAcciones below; AUApostarse gets CreaQuieta instead of its own class.
TEntradaRegistro<CAcUsuario> g_Filas[] = {
    {"AUDispararArma", &Crea<AUDispararArma>},
    {"AUDispararMetralleta", &Crea<AUDispararMetralleta>},
    {"AUDispararRifleCorto", &Crea<AUDispararRifleCorto>},
    {"AUDispararTirachinas", &Crea<AUDispararTirachinas>},
    {"AUBazooka", &Crea<AUBazooka>},
    {"AUDispararArpon", &Crea<AUDispararArpon>},
    {"AUUsarBotiquin", &Crea<AUUsarBotiquin>},
    {"AUApostarse", &CreaQuieta},
};
constexpr const char* kAcciones =
    ".ACCIONES ( ( AUDispararArma [ ] ) ( AUDispararMetralleta [ ] ) ( AUDispararRifleCorto [ ] ) "
    "( AUDispararTirachinas [ ] ) ( AUBazooka [ ] ) ( AUDispararArpon [ ] ) ( AUUsarBotiquin [ ] ) "
    "( AUApostarse [ ] ) )";

// The path tool made last, kept so that a test can script the states it reports. It is valid until
// DestruyePathTool deletes the tool.
PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }

// The six weapons by type, with the item each needs.
struct Arma {
  int32_t iTipo, iObjeto;
  TVerbo eDesenfunda, eABicho;
  // Whether a shot refused by the handler is answered with ESA_NEGACION; where this is false the
  // action says nothing.
  bool bNiega;
};
constexpr Arma kArmas[] = {
    {AUDispararArma::TIPO, INFO_ESPECIAL_PISTOLA, V_DESENFUNDA_PISTOLA, V_DISPARA_PISTOLA_A_BICHO, true},
    {AUDispararMetralleta::TIPO, INFO_ESPECIAL_METRALLETA, V_DESENFUNDA_METRALLETA, V_DISPARA_METRALLETA_A_BICHO, true},
    {AUDispararRifleCorto::TIPO, INFO_ESPECIAL_RIFLE, V_DESENFUNDA_RIFLECORTO, V_DISPARA_RIFLECORTO_A_BICHO, true},
    {AUDispararTirachinas::TIPO, INFO_ESPECIAL_TIRACHINAS, V_DESENFUNDA_TIRACHINAS, V_DISPARA_TIRACHINAS_A_BICHO, false},
    {AUBazooka::TIPO, INFO_ESPECIAL_BAZOOKA, V_DESENFUNDA_BAZOOKA, V_DISPARA_BAZOOKA_A_BICHO, false},
    {AUDispararArpon::TIPO, INFO_ESPECIAL_ARPON, V_DESENFUNDA_ARPON, V_DISPARA_ARPON_A_BICHO, true},
};

// One allied unit at (50, 50) carrying an item for each row of kArmas, driven by a real
// CComporUsuario over the scripted handler, motor and path tool. SetUp keeps the global services
// it replaces and TearDown puts them back, so no test leaves its own behind for the next.
struct EquipoComando : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  IMundoGrabacarga* grabaAntes = nullptr;
  TServiciosMovimiento movAntes;
  TServiciosManejables manAntes;
  std::span<TEntradaRegistro<CAcUsuario>> filasAntes;
  MotorGiro motor;
  CComporUsuario c;
  CBicho* b = nullptr;
  CBicho* blanco = nullptr;  // east of the unit: faced at angle 0
  CBicho* norte = nullptr;   // north of it: not faced at angle 0

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    g_Voces.clear();
    graba.m = this;
    grabaAntes = g_ServiciosGrabacarga.pMundo;
    g_ServiciosGrabacarga.pMundo = &graba;
    movAntes = g_ServiciosMovimiento;
    manAntes = g_ServiciosManejables;
    filasAntes = g_RegistroAccionesUsuario.GetFilas();
    g_ServiciosMovimiento.fnCreaPathTool = CreaPathTool;
    g_ServiciosMovimiento.fnDestruyePathTool = DestruyePathTool;
    g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaDisparadorGuion;
    g_RegistroAccionesUsuario.SetFilas(g_Filas);
    b = Unidad("COMANDO", {50, 50, 0});
    // 100 is both the starting life and the cap for healing: the first aid tests lower m_iVida and
    // expect it never to pass m_iVidaInicial.
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_eBandoInicial = ALIADO;
    b->m_eEstadoFisico = FST_ANDANDO;
    b->m_pMotor = &motor;
    motor.m_pBicho = b;
    // The inventory has to exist before the Lleva calls below, which put the items into it.
    b->AseguraInventario();
    blanco = Unidad("CENTINELA", {80, 50, 0});
    norte = Unidad("NORTE", {50, 90, 0});
    for (CBicho* p : {b, blanco, norte}) Mete(p);
    for (const Arma& a : kArmas) Lleva(a.iObjeto);
    // Comes after the unit has its side and is in the world, since the list is filled from w.
    // VaciaListaAliados in TearDown is its counterpart.
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    c.Run();  // the start: mode 0 to normal play
    ASSERT_TRUE(g_pDisparador);
  }
  void TearDown() override {
    // The component lets go first, while the unit, the motor and the replaced services are still
    // in place. Restoring the services earlier would leave it to release things through other
    // functions than those that made them.
    c.Desliga();
    c.Desactiva();
    // The motor is a member of this fixture and not the unit's own, so the unit must not keep the
    // pointer while the world is taken down.
    b->m_pMotor = nullptr;
    VaciaListaAliados();
    g_RegistroAccionesUsuario.SetFilas(filasAntes);
    g_ServiciosManejables = manAntes;
    g_ServiciosMovimiento = movAntes;
    g_ServiciosGrabacarga.pMundo = grabaAntes;
    fijos_prueba::Mundo::TearDown();
  }
  // The item is put into the world at the unit's own place and then into its inventory. It is also
  // noted in objetos, so that Objeto can still find it after an action has taken it out of the
  // inventory.
  CBicho* Lleva(int32_t iObjeto) {
    CBicho* o = Unidad(("ARMA" + std::to_string(iObjeto)).c_str(), {50, 50, 0});
    o->m_eTipoInfoEspecial = iObjeto;
    Mete(o);
    b->MeteEnContenedor(o);
    objetos.push_back(o);
    return o;
  }
  // Looks at the type the item has now: one whose type a test has set to 0 is not found, so such
  // tests fetch their pointers beforehand. With two items of a type the one added first is
  // returned, and with none, null.
  CBicho* Objeto(int32_t iObjeto) const {
    for (CBicho* o : objetos)
      if (o->m_eTipoInfoEspecial == iObjeto) return o;
    return nullptr;
  }
  std::vector<CBicho*> objetos;
  // The message carries the address of the order, which must therefore live until RecibeMensaje
  // returns. A temporary in the call, as in Da(Orden(...)), lives long enough.
  void Da(const TOrdenUsuario& o) { c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o)); }
  static TOrdenUsuario Orden(TVerbo v) {
    TOrdenUsuario o;
    o.eVerbo = v;
    return o;
  }
  static TOrdenUsuario ABicho(TVerbo v, CBicho* p) {
    TOrdenUsuario o = Orden(v);
    o.u.pBicho = p;
    return o;
  }
  // Not static like the other two builders, because the sector of the target is looked up in this
  // test's world with En(x, y).
  TOrdenUsuario APos(TVerbo v, float x, float y) {
    TOrdenUsuario o = Orden(v);
    o.u.pos = {{x, y, 0.0f}, En(x, y)};
    return o;
  }
  // The cast is unchecked, so iTipo has to be one of the weapon types. The first aid action is not
  // an AUArmaMano, and its tests cast to AUUsarBotiquin themselves.
  AUArmaMano* Accion(int32_t iTipo) { return static_cast<AUArmaMano*>(c.BuscaAUPorTipo(iTipo)); }
  AUArmaMano* Pistola() { return Accion(AUDispararArma::TIPO); }
  std::string Voces() const {
    std::string s;
    for (const std::string& v : g_Voces) s += v + ";";
    return s;
  }
  // Ticks until the action reaches the state (at most ten).
  void HastaEstado(AUArmaMano* a, int32_t iEstado) {
    // The state is looked at before each tick, so an action already there does not advance.
    // Running out of ticks is no failure here; the caller has to check the state afterwards.
    for (int i = 0; i < 10 && a->m_uEstado != iEstado; ++i) c.Run();
  }
};

// One reply in the form that Voces joins: type 3 answering r gives "3:r;". Adding two of these
// gives the expected text for two replies in that order.
std::string Voz(int32_t iTipo, int32_t iRespuesta) { return std::to_string(iTipo) + ":" + std::to_string(iRespuesta) + ";"; }

// ---- Drawing, turning, firing ----

TEST_F(EquipoComando, TheDrawOrderDrawsMarksTheItemAndWaitsReady) {
  Da(Orden(V_DESENFUNDA_PISTOLA));
  AUArmaMano* a = Pistola();
  ASSERT_EQ(c.GetAUActiva(), a);
  EXPECT_EQ(g_pDisparador->traza, "Selecciona1;Desenfunda;");
  EXPECT_EQ(a->m_uEstado, AUArmaMano::DESENFUNDANDO);
  EXPECT_EQ(Objeto(INFO_ESPECIAL_PISTOLA)->m_bEnUso, 1);
  EXPECT_EQ(motor.nPitch, 0);  // only the harpoon levels the motor's pitch
  EXPECT_EQ(Voces(), Voz(3, ESA_EMPEZAR));
  EXPECT_TRUE(c.GetActuando());
  c.Run();
  // The mask 0x38000 keeps bits 15, 16 and 17. The comparison thus asks for exactly the active and
  // drawing flags within those bits and ignores the rest of the state word.
  EXPECT_EQ(c.GetInfo().m_uEstado & 0x38000, AUArmaMano::FLAG_ACTIVA | AUArmaMano::FLAG_DESENFUNDANDO);
  g_pDisparador->Acaba();
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUArmaMano::QUIETO_APUNTANDO) << "drawn, no target: ready";
  // A second draw with the weapon drawn does nothing.
  Da(Orden(V_DESENFUNDA_PISTOLA));
  EXPECT_EQ(g_pDisparador->traza, "Selecciona1;Desenfunda;");
}

TEST_F(EquipoComando, TheHarpoonsDrawLevelsTheMotorsPitch) {
  Da(Orden(V_DESENFUNDA_ARPON));
  EXPECT_EQ(g_pDisparador->traza.find("Desenfunda") != std::string::npos, true) << g_pDisparador->traza;
  EXPECT_EQ(motor.nPitch, 1);
}

// A harpoon fired from an underwater sector leaves its trail of bubbles in the world, whether the
// order fires at once or after the turn; fired elsewhere, or another weapon under water, none.
TEST_F(EquipoComando, AHarpoonFiredUnderWaterLeavesItsTrail) {
  struct Escenarios : mundo_prueba::GestorEscenariosFalso {
    // Index 0 is the one scene there is, matching GetNumEscenarios. The trail needs a scene to
    // live in, and this object is local to the test, so the world's pointer to it is taken away
    // again at the end.
    GEFondo3D* GetFondo(int32_t i) override { return i == 0 ? &fondo : nullptr; }
    IEscenario* GetEscenario(int32_t i) override { return i == 0 ? &registro : nullptr; }
    int32_t GetNumEscenarios() const override { return 1; }
    GEFondo3D fondo;
    CEscenario registro;
  } escenarios;
  w.m_pGestorEscenarios = &escenarios;
  // The table of factories is global: row 4 is made to build a ChuminadaArpon for this test, and
  // the old function is kept so that it can be put back.
  CChuminada* (*fnCreaAntes)() = g_FilasChuminadas[4].fnCrea;
  g_FilasChuminadas[4].fnCrea = []() -> CChuminada* { return new ChuminadaArpon(); };
  CSector* s = b->m_Pos.pSector;
  const auto uTipoAntes = s->m_uTipo;
  // The cases change one thing at a time: harpoon on land, pistol under water, harpoon under water
  // at a faced target, and the same at one to the north, which is shot after the turn. The last
  // two must leave a trail.
  struct Caso {
    ETipoSector uTipo;
    TVerbo eVerbo;
    CBicho* pBlanco;
    int32_t nEstelas;
  } casos[] = {{TIERRA, V_DISPARA_ARPON_A_BICHO, blanco, 0},
               {SUBMARINO, V_DISPARA_PISTOLA_A_BICHO, blanco, 0},
               {SUBMARINO, V_DISPARA_ARPON_A_BICHO, blanco, 1},
               {SUBMARINO, V_DISPARA_ARPON_A_BICHO, norte, 1}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::to_string(k.uTipo) + " " + std::to_string(k.eVerbo) + " " + k.pBlanco->m_szToken);
    s->m_uTipo = k.uTipo;
    b->m_eEstadoFisico = k.uTipo == SUBMARINO ? FST_BUCEANDO : FST_ANDANDO;
    // A shot at the northern target turns the unit, so each case starts again from angle 0, where
    // blanco is faced.
    b->m_aAngulo = 0;
    g_pDisparador->bDesenfundada = true;
    // Trails from earlier cases stay in the list until the loop is over, so the number is compared
    // with the one just before the order.
    const int32_t nAntes = w.m_lChuminadas.Num();
    Da(ABicho(k.eVerbo, k.pBlanco));
    for (int i = 0; i < 3; ++i) c.Run();  // a target off the unit's facing is shot after the turn
    EXPECT_EQ(w.m_lChuminadas.Num() - nAntes, k.nEstelas) << g_pDisparador->traza;
    // This kind of stop ends the action at once, without the holstering wait, so that the next
    // case starts with no active action. Acaba then closes the handler's own order.
    if (CAcUsuario* a = c.GetAUActiva()) a->Para(PARA_POR_DEFECTO);
    g_pDisparador->Acaba();
  }
  w.DestruyeChuminadas();  // the trails live in the scene that goes with this test
  s->m_uTipo = uTipoAntes;
  b->m_eEstadoFisico = FST_ANDANDO;
  g_FilasChuminadas[4].fnCrea = fnCreaAntes;
  w.m_pGestorEscenarios = nullptr;
}

TEST_F(EquipoComando, AFireOrderWhileHolsteredDrawsTurnsAndFiresOnce) {
  Da(ABicho(V_DISPARA_PISTOLA_A_BICHO, norte));
  AUArmaMano* a = Pistola();
  EXPECT_EQ(a->m_uEstado, AUArmaMano::ENCARANDO_BICHO);
  EXPECT_EQ(a->m_pBichoBlanco, norte);
  EXPECT_EQ(g_pDisparador->traza, "Selecciona1;Desenfunda;");
  c.Run();  // the turn ends; the draw is still under way
  EXPECT_GE(motor.nGiros, 1);
  EXPECT_EQ(a->m_uEstado, AUArmaMano::ENCARANDO_BICHO);
  // The shot needs both the turn and the draw. The turn ended on the tick before, so ending the
  // draw here is the one thing the next tick still waits for.
  g_pDisparador->Acaba();
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUArmaMano::DISPARANDO_BICHO);
  EXPECT_EQ(g_pDisparador->traza, "Selecciona1;Desenfunda;Dispara:NORTE;");
  EXPECT_EQ(a->m_pBichoBlanco, nullptr) << "one order, one shot";
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUArmaMano::DISPARANDO_BICHO) << "the shot is under way";
  g_pDisparador->Acaba();
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUArmaMano::QUIETO_APUNTANDO);
  EXPECT_TRUE(a->EstaActiva()) << "stays ready with the weapon drawn";
}

TEST_F(EquipoComando, WithTheWeaponDrawnAFacedTargetIsShotAtOnceAndOthersAfterTheTurn) {
  // Set by hand rather than through a draw order, so the trace starts empty and the first shot has
  // no draw to wait for.
  g_pDisparador->bDesenfundada = true;
  Da(ABicho(V_DISPARA_PISTOLA_A_BICHO, blanco));
  AUArmaMano* a = Pistola();
  EXPECT_EQ(a->m_uEstado, AUArmaMano::DISPARANDO_BICHO);
  // blanco stands at (80, 50) and the unit at (50, 50), so the target lies due east, which is
  // angle 0. No turn is asked for and the shot goes out within the order itself.
  EXPECT_EQ(motor.nGiros, 0);
  g_pDisparador->Acaba();
  c.Run();
  ASSERT_EQ(a->m_uEstado, AUArmaMano::QUIETO_APUNTANDO);
  // A position to the north: turn first, then the shot.
  Da(APos(V_DISPARA_PISTOLA_A_POSICION, 50, 95));
  EXPECT_EQ(a->m_uEstado, AUArmaMano::ENCARANDO_POSICION);
  HastaEstado(a, AUArmaMano::DISPARANDO_POSICION);
  EXPECT_EQ(a->m_uEstado, AUArmaMano::DISPARANDO_POSICION);
  EXPECT_NE(g_pDisparador->traza.find("Dispara:50;"), std::string::npos);
}

TEST_F(EquipoComando, AUnitAtAWindowFiresWithoutTurning) {
  CBicho* ventana = Unidad("VENTANA", {50, 40, 0});
  Mete(ventana);
  // The window lies to the south and the target to the north, off the unit's facing. Looking
  // through a window is what makes the action skip the turn that the same order needs elsewhere.
  b->m_pVentanaMirada = ventana;
  g_pDisparador->bDesenfundada = true;
  Da(ABicho(V_DISPARA_PISTOLA_A_BICHO, norte));
  EXPECT_EQ(Pistola()->m_uEstado, AUArmaMano::DISPARANDO_BICHO);
  EXPECT_EQ(motor.nGiros, 0);
  b->m_pVentanaMirada = nullptr;
}

TEST_F(EquipoComando, ASecondFireOrderReplacesTheTargetAndKindsNeverCoexist) {
  Da(ABicho(V_DISPARA_PISTOLA_A_BICHO, norte));
  AUArmaMano* a = Pistola();
  ASSERT_EQ(a->m_uEstado, AUArmaMano::ENCARANDO_BICHO);
  CDummy dummy;
  // The dummy lives on this test's stack. The position order further down makes the action drop
  // its pointer to it before the dummy goes.
  dummy.m_pBicho = norte;
  dummy.m_Pos = {{50.0f, 99.0f, 0.0f}, En(50, 99)};
  TOrdenUsuario o = Orden(V_DISPARA_PISTOLA_A_DUMMY);
  o.u.pDummy = &dummy;
  Da(o);
  EXPECT_EQ(a->m_uEstado, AUArmaMano::ENCARANDO_DUMMY);
  EXPECT_EQ(a->m_pBichoBlanco, nullptr);
  EXPECT_EQ(a->m_pDummyBlanco, &dummy);
  Da(APos(V_DISPARA_PISTOLA_A_POSICION, 20, 50));
  EXPECT_EQ(a->m_uEstado, AUArmaMano::ENCARANDO_POSICION);
  EXPECT_EQ(a->m_pDummyBlanco, nullptr);
  EXPECT_EQ(a->m_PosBlanco.pSector, En(20, 50));
  a->m_PosBlanco = {};
}

TEST_F(EquipoComando, AimingTurnsOnlyWithTheWeaponOut) {
  AUArmaMano* a = Pistola();
  Da(APos(V_APUNTA_A_DIRECCION, 50, 95));
  EXPECT_EQ(motor.nGiros, 0) << "holstered: nothing";
  EXPECT_EQ(a->m_uEstado, AUArmaMano::INACTIVA);
  Da(Orden(V_DESENFUNDA_PISTOLA));
  g_pDisparador->Acaba();
  c.Run();
  Da(APos(V_APUNTA_A_DIRECCION, 50, 95));
  EXPECT_EQ(a->m_uEstado, AUArmaMano::APUNTANDO_A_POSICION);
  HastaEstado(a, AUArmaMano::QUIETO_APUNTANDO);
  EXPECT_EQ(a->m_uEstado, AUArmaMano::QUIETO_APUNTANDO);
  // One turn in the whole test: the holstered order gave none and the drawn one gave one. Reaching
  // QUIETO_APUNTANDO after it shows that aiming goes back to ready without a shot.
  EXPECT_EQ(motor.nGiros, 1);
}

// ---- Holstering ----

TEST_F(EquipoComando, HolsteringWaitsFourTicksThenEndsWhenTheHandlerIsDone) {
  Da(Orden(V_DESENFUNDA_PISTOLA));
  AUArmaMano* a = Pistola();
  g_pDisparador->Acaba();
  c.Run();
  g_Voces.clear();
  Da(Orden(V_ENFUNDA_ARMA));
  EXPECT_EQ(a->m_uEstado, AUArmaMano::ESPERANDO_ENFUNDADO);
  EXPECT_EQ(Voces(), Voz(3, ESA_ORDEN_CUMPLIDA));
  EXPECT_FALSE(c.GetActuando());
  g_pDisparador->iEstado = G::ORDEN_EJECUTANDO;  // the handler holsters from its next run
  // The state is checked before each tick: after 0, 1, 2 and 3 ticks the action still waits, and
  // the fourth tick takes it to ENFUNDANDO. From there it follows the handler's state, not a
  // count.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a->m_uEstado, AUArmaMano::ESPERANDO_ENFUNDADO) << i;
    c.Run();
  }
  EXPECT_EQ(a->m_uEstado, AUArmaMano::ENFUNDANDO);
  c.Run();
  EXPECT_EQ(c.GetInfo().m_uEstado & AUArmaMano::FLAG_ENFUNDANDO, AUArmaMano::FLAG_ENFUNDANDO);
  EXPECT_EQ(a->m_uEstado, AUArmaMano::ENFUNDANDO);
  // Cleared so that the comparison below sees just the calls made when the action ends: two
  // Cancela.
  g_pDisparador->traza.clear();
  g_pDisparador->Acaba();
  c.Run();
  EXPECT_EQ(a->m_uEstado, AUArmaMano::INACTIVA);
  EXPECT_EQ(g_pDisparador->traza, "Cancela;Cancela;");
  EXPECT_EQ(Objeto(INFO_ESPECIAL_PISTOLA)->m_bEnUso, 0);
  // The reply comes twice, once when the holster order is taken and once when the action has
  // really ended.
  EXPECT_EQ(Voces(), Voz(3, ESA_ORDEN_CUMPLIDA) + Voz(3, ESA_ORDEN_CUMPLIDA));
}

TEST_F(EquipoComando, AHolsterOrderDuringTheDrawOrAShotWaitsForItsEnd) {
  struct Caso {
    const char* szCaso;
    bool bDisparo;
  } casos[] = {{"during the draw, without the stored shot", false}, {"during a shot", true}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szCaso);
    // The first case's fire order asks for a turn to the north. The second needs blanco faced
    // again so that its shot is already under way when the holster order comes.
    b->m_aAngulo = 0;
    g_pDisparador->bDesenfundada = k.bDisparo;
    Da(k.bDisparo ? ABicho(V_DISPARA_PISTOLA_A_BICHO, blanco) : ABicho(V_DISPARA_PISTOLA_A_BICHO, norte));
    AUArmaMano* a = Pistola();
    if (!k.bDisparo) a->m_uEstado = AUArmaMano::DESENFUNDANDO;  // the draw verb's state, target kept
    Da(Orden(V_ENFUNDA_ARMA));
    EXPECT_EQ(a->m_bEnfundarPendiente, 1);
    // With the draw's entry gone from the trace, Acaba just ends the order. The next comparison
    // then shows that the pending holster request wins over the stored target.
    g_pDisparador->traza.clear();
    g_pDisparador->Acaba();
    c.Run();
    EXPECT_EQ(a->m_uEstado, AUArmaMano::ESPERANDO_ENFUNDADO);
    EXPECT_EQ(g_pDisparador->traza, "Enfunda;") << "no shot at the stored target";
    // Four ticks of grace and then the end of the holstering, with the handler's order already
    // fulfilled: six ticks are enough for both.
    for (int i = 0; i < 6; ++i) c.Run();
    EXPECT_EQ(a->m_uEstado, AUArmaMano::INACTIVA);
    // The scripted handler does not change its own fields on a holster request, so they are reset
    // here for the next case.
    g_pDisparador->bDesenfundada = false;
    g_pDisparador->iEstado = G::ORDEN_INACTIVA;
  }
}

TEST_F(EquipoComando, AStopHolstersFirstButEndsAtOnceWhenTheWeaponCannotBeUsed) {
  AUArmaMano* a = Pistola();
  Da(Orden(V_DESENFUNDA_PISTOLA));
  g_pDisparador->Acaba();
  c.Run();
  // A stop for a new order is not immediate while the weapon is out: the action goes into the
  // holstering wait and stays active until that is over.
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(a->m_uEstado, AUArmaMano::ESPERANDO_ENFUNDADO);
  EXPECT_TRUE(a->EstaActiva());
  for (int i = 0; i < 6; ++i) c.Run();
  EXPECT_EQ(a->m_uEstado, AUArmaMano::INACTIVA);

  // Swimming: nothing can holster, so the stop cancels the handler and ends.
  Da(Orden(V_DESENFUNDA_PISTOLA));
  g_pDisparador->Acaba();
  c.Run();
  b->m_eEstadoFisico = FST_NADANDO;
  g_pDisparador->traza.clear();
  a->Para(PARA_NUEVA_ORDEN);
  EXPECT_EQ(a->m_uEstado, AUArmaMano::INACTIVA);
  EXPECT_EQ(g_pDisparador->traza, "Cancela;Cancela;");
  EXPECT_EQ(Objeto(INFO_ESPECIAL_PISTOLA)->m_bEnUso, 0);
  b->m_eEstadoFisico = FST_ANDANDO;
  // A default-action stop ends at once whatever the state.
  Da(Orden(V_DESENFUNDA_PISTOLA));
  a->Para(PARA_POR_DEFECTO);
  EXPECT_EQ(a->m_uEstado, AUArmaMano::INACTIVA);
}

// ---- Refusals ----

TEST_F(EquipoComando, EachWeaponRepliesToARefusedShotAsItsTableSays) {
  g_pDisparador->bDesenfundada = true;
  // The handler answers every shot with a refusal and starts no order. The weapon is still out, so
  // the action falls back to ready instead of ending.
  g_pDisparador->rDispara = 1;
  for (const Arma& k : kArmas) {
    SCOPED_TRACE(k.iTipo);
    g_Voces.clear();
    Da(ABicho(k.eABicho, blanco));
    AUArmaMano* a = Accion(k.iTipo);
    ASSERT_EQ(c.GetAUActiva(), a);
    EXPECT_EQ(a->m_uEstado, AUArmaMano::QUIETO_APUNTANDO);
    EXPECT_EQ(Voces(), k.bNiega ? Voz(k.iTipo, ESA_NEGACION) : "");
    // Ends the action without the holstering wait, so that the next weapon's order does not find
    // this one still active.
    a->Para(PARA_POR_DEFECTO);
  }
  // The harpoon keeps quiet in a water sector.
  b->m_Pos.pSector->m_uTipo = AGUA;
  g_Voces.clear();
  Da(ABicho(V_DISPARA_ARPON_A_BICHO, blanco));
  EXPECT_EQ(Voces(), "");
  b->m_Pos.pSector->m_uTipo = TIERRA;
}

TEST_F(EquipoComando, WithoutTheReadyConditionFireOrdersAreRefusedAndNothingChanges) {
  struct Caso {
    const char* szCaso;
    TEstadoFisico eEstadoFisico;
    bool bSinArma;
    bool bEnCabina;
  } casos[] = {
      {"no weapon item", FST_ANDANDO, true, false},
      {"in a cabin", FST_ANDANDO, false, true},
      {"climbing", FST_ESCALANDO, false, false},
  };
  CBicho* cabina = Unidad("CABINA", {10, 10, 0});
  // Both pointers are taken before the loop because Objeto searches by type, and the first case
  // sets the type to 0. The items stay in the inventory; without their type they no longer count
  // as weapons.
  CBicho* pistola = Objeto(INFO_ESPECIAL_PISTOLA);
  CBicho* arpon = Objeto(INFO_ESPECIAL_ARPON);
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szCaso);
    b->m_eEstadoFisico = k.eEstadoFisico;
    b->m_pHabitaculoDentro = k.bEnCabina ? cabina : nullptr;
    pistola->m_eTipoInfoEspecial = k.bSinArma ? 0 : INFO_ESPECIAL_PISTOLA;
    arpon->m_eTipoInfoEspecial = k.bSinArma ? 0 : INFO_ESPECIAL_ARPON;
    g_Voces.clear();
    g_pDisparador->traza.clear();
    Da(ABicho(V_DISPARA_PISTOLA_A_BICHO, blanco));
    EXPECT_EQ(Pistola()->m_uEstado, AUArmaMano::INACTIVA);
    EXPECT_EQ(Voces(), Voz(3, ESA_NEGACION));
    // The harpoon ignores it silently.
    g_Voces.clear();
    Da(ABicho(V_DISPARA_ARPON_A_BICHO, blanco));
    EXPECT_EQ(Voces(), "");
    EXPECT_EQ(g_pDisparador->traza.find("Dispara"), std::string::npos);
  }
  pistola->m_eTipoInfoEspecial = INFO_ESPECIAL_PISTOLA;
  arpon->m_eTipoInfoEspecial = INFO_ESPECIAL_ARPON;
  b->m_pHabitaculoDentro = nullptr;
  b->m_eEstadoFisico = FST_ANDANDO;
}

TEST_F(EquipoComando, ARefusedDrawSaysNoAndTheOtherWeaponsVerbsAreNotTaken) {
  g_pDisparador->rDesenfunda = 1;
  Da(Orden(V_DESENFUNDA_PISTOLA));
  // Just the first reply is compared: the refusal must come before anything the stop that follows
  // it may say.
  EXPECT_EQ(Voces().substr(0, Voz(3, ESA_NEGACION).size()), Voz(3, ESA_NEGACION));
  EXPECT_EQ(Pistola()->m_uEstado, AUArmaMano::ESPERANDO_ENFUNDADO) << "the stop holsters first";
  Pistola()->Para(PARA_POR_DEFECTO);
  g_pDisparador->rDesenfunda = 0;
  // The twin-pistol verbs and the harpoon's own holster verb reach the actions but are refused.
  for (TVerbo v : {V_DESENFUNDA_PISTOLAS, V_DISPARA_PISTOLAS_A_BICHO}) {
    const TOrdenUsuario o = ABicho(v, blanco);
    EXPECT_FALSE(Pistola()->AceptaOrdenEnCurso(&o)) << v;
  }
  const TOrdenUsuario enfundaArpon = Orden(V_ENFUNDA_ARPON);
  EXPECT_FALSE(Accion(AUDispararArpon::TIPO)->AceptaOrdenEnCurso(&enfundaArpon));
}

// ---- Info and saved form ----

TEST_F(EquipoComando, EveryCarriedWeaponSetsItsCommandBit) {
  c.Run();
  // Bit n is found in word n / 32 at place n % 32: 38 is word 1, bit 6, and 23 is word 0, bit 23.
  // The tick above comes first so that the permissions are filled in with the items carried.
  const int32_t aiBits[] = {6, 38, 39, 47, 23, 35};
  for (int32_t iBit : aiBits) {
    const uint32_t* apPalabras[] = {&c.GetInfo().m_uPermisos[0], &c.GetInfo().m_uPermisos[1]};
    EXPECT_TRUE((*apPalabras[iBit / 32] >> (iBit % 32)) & 1u) << iBit;
  }
}

TEST_F(EquipoComando, ALoadedActionIsIdleAndKeepsItsTargetAndHolsterRequest) {
  Da(ABicho(V_DISPARA_PISTOLA_A_BICHO, norte));
  AUArmaMano* a = Pistola();
  // Values other than the defaults, so that a field left out of the saved form would show up after
  // loading.
  a->m_bEnfundarPendiente = 1;
  a->m_uTicksEspera = 2;
  StreamMemoria s1;
  ASSERT_EQ(a->grabacargaDatos(true, &s1), 0);
  AUDispararArma cargada;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(cargada.grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_EQ(cargada.m_uEstado, AUArmaMano::INACTIVA);
  EXPECT_EQ(cargada.m_pBichoBlanco, norte);
  EXPECT_EQ(cargada.m_bEnfundarPendiente, 1);
  EXPECT_EQ(cargada.m_uTicksEspera, 2u);
  StreamMemoria s2;
  ASSERT_EQ(cargada.grabacargaDatos(true, &s2), 0);
  // The first save was made in ENCARANDO_BICHO and the second in INACTIVA. Equal bytes mean that
  // the saved form does not depend on the state, which is why a loaded action can start idle.
  EXPECT_EQ(s1.datos, s2.datos);
  // Every cut, from no bytes to one short of the whole, must be refused: a load that ran past the
  // end and still returned 0 would fail here.
  for (size_t n = 0; n < s1.datos.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(s1.datos.begin(), s1.datos.begin() + long(n));
    AUDispararArma x;
    EXPECT_NE(x.grabacargaDatos(false, &corto), 0) << n;
  }
}

// ---- First aid ----

constexpr const char* kParametrosCura =
    "[ .DATOS_POR_NOMBRE ( (VIDA_CURA_DOSIS_BOTIQUIN INT 30) (VIDA_CURA_LATA_COMIDA INT 10) ) ]";

TEST_F(EquipoComando, AKitDoseHealsCappedAtTheInitialLifeAndAnEmptyKitLeaves) {
  entorno.Parametros(kParametrosCura);
  ComporBotiquin compor;
  compor.m_iDosis = 2;
  CBicho* kit = Lleva(INFO_ESPECIAL_BOTIQUIN);
  kit->m_pComportamiento = &compor;
  // A dose is worth 30: 50 becomes 80 with one dose left, while 90 would become 120 and stops at
  // 100. That second dose empties the kit, which then leaves the inventory.
  struct Caso {
    int32_t iVidaAntes, iVidaDespues, iDosisDespues;
    bool bKitSigue;
  } casos[] = {{50, 80, 1, true}, {90, 100, 0, false}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.iVidaAntes);
    b->m_iVida = k.iVidaAntes;
    g_Voces.clear();
    TOrdenUsuario o = Orden(V_CURATE_DESDE_INVENTARIO);
    o.u.pBicho = kit;
    Da(o);
    EXPECT_EQ(b->m_iVida, k.iVidaDespues);
    EXPECT_EQ(compor.m_iDosis, k.iDosisDespues);
    EXPECT_EQ(b->ContieneTipo(INFO_ESPECIAL_BOTIQUIN), k.bKitSigue);
    EXPECT_EQ(Voces(), Voz(AUUsarBotiquin::TIPO, ESA_ORDEN_CUMPLIDA));
    EXPECT_FALSE(c.BuscaAUPorTipo(AUUsarBotiquin::TIPO)->EstaActiva()) << "at once";
  }
  // With the kit gone a treatment of oneself has no dose: NEGACION, no heal.
  b->m_iVida = 40;
  g_Voces.clear();
  Da(ABicho(V_CURA_A_BICHO, b));
  EXPECT_EQ(b->m_iVida, 40);
  EXPECT_EQ(Voces(), Voz(AUUsarBotiquin::TIPO, ESA_NEGACION));
}

TEST_F(EquipoComando, AFoodCanHealsAndIsEatenAndMissingValuesHealNothing) {
  CBicho* lata = Lleva(INFO_ESPECIAL_LATA_COMIDA);
  ASSERT_TRUE(b->ContieneTipo(INFO_ESPECIAL_LATA_COMIDA));
  b->m_iVida = 50;
  {
    test_support::LogCapture log;
    // No parameters have been set yet, so the heal has no value to use. The action warns in the
    // log and heals 0, but the can is used up.
    Da(Orden(V_COME_DESDE_INVENTARIO));
    EXPECT_EQ(b->m_iVida, 50) << "no named value: no heal";
    EXPECT_NE(log.text.find("WAR: AUUsarBotiquin: falta el dato VIDA_CURA_LATA_COMIDA"), std::string::npos);
  }
  EXPECT_FALSE(b->ContieneTipo(INFO_ESPECIAL_LATA_COMIDA)) << "eaten all the same";
  entorno.Parametros(kParametrosCura);
  // The same can goes back into the inventory for a second meal, now with the value 10 defined: 50
  // becomes 60.
  b->MeteEnContenedor(lata);
  Da(Orden(V_COME_DESDE_INVENTARIO));
  EXPECT_EQ(b->m_iVida, 60);
  EXPECT_EQ(Voces(), "") << "eating says nothing";
}

TEST_F(EquipoComando, TreatingAnotherUnitWalksUpAndTreatingOneselfHealsWithoutWalking) {
  entorno.Parametros(kParametrosCura);
  ComporBotiquin compor;
  compor.m_iDosis = 3;
  Lleva(INFO_ESPECIAL_BOTIQUIN)->m_pComportamiento = &compor;
  Da(ABicho(V_CURA_A_BICHO, norte));
  auto* a = static_cast<AUUsarBotiquin*>(c.BuscaAUPorTipo(AUUsarBotiquin::TIPO));
  ASSERT_EQ(a->m_iEstado, AUUsarBotiquin::ST_YENDO_HASTA_BICHO);
  EXPECT_EQ(Voces(), Voz(AUUsarBotiquin::TIPO, ESA_EMPEZAR));
  a->Para(PARA_NUEVA_ORDEN);
  c.Run();
  EXPECT_EQ(compor.m_iDosis, 3) << "stopped on the way: no dose";
  // Oneself: no walk, no turn; without the CURARSE animation the heal is at once.
  g_Voces.clear();
  b->m_iVida = 20;
  Da(ABicho(V_CURA_A_BICHO, b));
  // One dose of 30 on a life of 20. The count falls from 3 to 2 here, so the interrupted walk
  // before it really cost nothing.
  EXPECT_EQ(b->m_iVida, 50);
  EXPECT_EQ(compor.m_iDosis, 2);
  EXPECT_EQ(motor.nGiros, 0);
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(Voces(), Voz(AUUsarBotiquin::TIPO, ESA_ORDEN_CUMPLIDA));
}

using acciones_prueba::ConAnimacion;

// The unit within handling reach of another, just west of it, while this lives.
struct AlAlcance {
  Cilindro cilYo, cilOtro;
  CBicho *pYo, *pOtro;
  AlAlcance(CBicho* yo, CBicho* otro) : pYo(yo), pOtro(otro) {
    cilYo.Init(1.8f, 0.3f);
    cilOtro.Init(2, 1);
    yo->m_pVolColision = &cilYo;
    otro->m_pVolColision = &cilOtro;
    yo->m_fRadioExtraManejo = 0.5f;
    // For a patient at (50, 90) the unit ends up at (49.4, 90). The patient does not move, so its
    // place in the world stays what the order was given for.
    yo->m_Pos.vPos = {otro->m_Pos.vPos.x - 0.6f, otro->m_Pos.vPos.y, otro->m_Pos.vPos.z};
  }
  // The cylinders are members of this object, so both units must forget them before it goes. The
  // unit's position and extra reach are not put back.
  ~AlAlcance() { pYo->m_pVolColision = pOtro->m_pVolColision = nullptr; }
  AlAlcance(const AlAlcance&) = delete;
  AlAlcance& operator=(const AlAlcance&) = delete;
};

// With the test's box figure, crouching and standing up last the 16 frames of "Andar", and the
// treatments use the 20 frames of "Parado". CURAR is there for a patient who is not on the ground.
constexpr const char* kSecuenciasCura =
    "[ .SEC DE_PIE_A_CUCLILLAS .USAR Andar ] [ .SEC CUCLILLAS_ACTIVIDAD .USAR Parado ] "
    "[ .SEC CUCLILLAS_A_DE_PIE .USAR Andar ] [ .SEC CURAR .USAR Parado ]";

TEST_F(EquipoComando, AGroundPatientIsTreatedCrouchingForTwentyTicksAndEndsAtFullLife) {
  entorno.Parametros(kParametrosCura);
  ConAnimacion anim(b, kSecuenciasCura);
  ComporBotiquin compor;
  compor.m_iDosis = 3;
  Lleva(INFO_ESPECIAL_BOTIQUIN)->m_pComportamiento = &compor;
  norte->m_iVidaInicial = 100;
  norte->m_iVida = 10;
  norte->m_uFlagsBicho |= FL_PACIENTE_EN_SUELO;
  auto* a = static_cast<AUUsarBotiquin*>(c.BuscaAUPorTipo(AUUsarBotiquin::TIPO));
  Da(ABicho(V_CURA_A_BICHO, norte));
  ASSERT_EQ(a->m_iEstado, AUUsarBotiquin::ST_YENDO_HASTA_BICHO);
  // Made after the order, so that the walking state can be checked first; from here on the unit is
  // already within reach.
  AlAlcance alcance(b, norte);
  for (int i = 0; i < 10 && a->m_iEstado == AUUsarBotiquin::ST_YENDO_HASTA_BICHO; ++i) {
    // Set again before each tick, so that whenever the action asks the path tool it hears that the
    // path is done.
    g_pPathTool->estados = {PathTool::CUMPLIDO};
    c.Run();
  }
  EXPECT_EQ(a->m_iEstado, AUUsarBotiquin::ST_GIRANDO_PARA_CURAR);
  for (int i = 0; i < 10 && a->m_iEstado == AUUsarBotiquin::ST_GIRANDO_PARA_CURAR; ++i) c.Run();
  ASSERT_EQ(a->m_iEstado, AUUsarBotiquin::ST_ACUCLILLANDOSE);
  EXPECT_EQ(compor.m_iDosis, 3) << "the dose comes after the crouch";
  for (int i = 0; i < 30 && a->m_iEstado == AUUsarBotiquin::ST_ACUCLILLANDOSE; ++i) c.Run();
  ASSERT_EQ(a->m_iEstado, AUUsarBotiquin::ST_CURANDO);
  EXPECT_EQ(compor.m_iDosis, 2);
  EXPECT_EQ(a->m_iCuenta, 20);
  // The count starts at 20 and the patient's life must not move during those 20 ticks; the heal
  // falls on the tick after them, the twenty-first.
  for (int tick = 1; tick <= 20; ++tick) {
    c.Run();
    EXPECT_EQ(norte->m_iVida, 10) << tick;
  }
  c.Run();
  // A dose alone would give 10 + 30 = 40. Reaching 100 shows that the ground treatment sets the
  // initial life instead of adding the dose.
  EXPECT_EQ(norte->m_iVida, 100) << "a ground patient ends at its initial life, not a dose more";
  EXPECT_EQ(a->m_iEstado, AUUsarBotiquin::ST_INCORPORANDOSE);
  EXPECT_EQ(Voces(), Voz(AUUsarBotiquin::TIPO, ESA_EMPEZAR) + Voz(AUUsarBotiquin::TIPO, ESA_ORDEN_CUMPLIDA));
  for (int i = 0; i < 30 && a->m_iEstado == AUUsarBotiquin::ST_INCORPORANDOSE; ++i) c.Run();
  EXPECT_EQ(a->m_iEstado, AUUsarBotiquin::ST_INACTIVO) << "no posture to go back to";
}

TEST_F(EquipoComando, AnInterruptedGroundTreatmentStillHealsFullyButAnInterruptedCURARHealsNothing) {
  entorno.Parametros(kParametrosCura);
  ConAnimacion anim(b, kSecuenciasCura);
  ComporBotiquin compor;
  compor.m_iDosis = 5;
  Lleva(INFO_ESPECIAL_BOTIQUIN)->m_pComportamiento = &compor;
  // Both cases stop the treatment part way: the ground patient is healed fully all the same, the
  // standing one stays at 10.
  const struct {
    bool bSuelo;
    int32_t iVidaDespues;
  } casos[] = {{true, 100}, {false, 10}};
  auto* a = static_cast<AUUsarBotiquin*>(c.BuscaAUPorTipo(AUUsarBotiquin::TIPO));
  for (const auto& k : casos) {
    SCOPED_TRACE(k.bSuelo);
    norte->m_iVidaInicial = 100;
    norte->m_iVida = 10;
    // Assigned and not or-ed in, so that the second case clears the ground flag left by the first.
    norte->m_uFlagsBicho = k.bSuelo ? FL_PACIENTE_EN_SUELO : 0;
    Da(ABicho(V_CURA_A_BICHO, norte));
    AlAlcance alcance(b, norte);
    // Forty ticks leave room for the walk, the turn and, for the ground patient, the 16 frames of
    // crouching before the treatment starts.
    for (int i = 0; i < 40 && a->m_iEstado != AUUsarBotiquin::ST_CURANDO; ++i) {
      g_pPathTool->estados = {PathTool::CUMPLIDO};
      c.Run();
    }
    ASSERT_EQ(a->m_iEstado, AUUsarBotiquin::ST_CURANDO);
    c.Run();
    a->Para(PARA_NUEVA_ORDEN);
    EXPECT_EQ(norte->m_iVida, k.iVidaDespues);
    EXPECT_EQ(a->m_iEstado, AUUsarBotiquin::ST_INACTIVO);
  }
  // Healing oneself from the inventory while lying on the ground: full life.
  b->m_uFlagsBicho |= FL_PACIENTE_EN_SUELO;
  b->m_iVida = 5;
  TOrdenUsuario o = Orden(V_CURATE_DESDE_INVENTARIO);
  o.u.pBicho = Objeto(INFO_ESPECIAL_BOTIQUIN);
  Da(o);
  // 5 plus a dose of 30 would be 35; the ground flag makes it full life here too, even when the
  // unit treats itself.
  EXPECT_EQ(b->m_iVida, 100);
}

TEST_F(EquipoComando, AFirstAidActionRoundTripsAndRefusesABadState) {
  // Made outside the component, so it is bound and unbound by hand; Desliga at the end undoes
  // Liga.
  AUUsarBotiquin a;
  a.Init(nullptr);
  a.Liga(b, &c);
  a.m_iEstado = AUUsarBotiquin::ST_CURANDO;
  a.m_pPaciente = blanco;
  a.m_iCuenta = 7;
  a.m_iPosturaAnterior = 2;
  StreamMemoria s1;
  ASSERT_EQ(a.grabacargaDatos(true, &s1), 0);
  AUUsarBotiquin x;
  StreamMemoria lee;
  lee.datos = s1.datos;
  ASSERT_EQ(x.grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(x.m_iEstado, AUUsarBotiquin::ST_CURANDO);
  EXPECT_EQ(x.m_pPaciente, blanco);
  EXPECT_EQ(x.m_iCuenta, 7);
  StreamMemoria s2;
  ASSERT_EQ(x.grabacargaDatos(true, &s2), 0);
  EXPECT_EQ(s1.datos, s2.datos);
  // NUM_ESTADOS is the first value past the valid states. Saving writes it without complaint; it
  // is the load that has to refuse it and leave the action uninitialised.
  a.m_iEstado = AUUsarBotiquin::NUM_ESTADOS;
  StreamMemoria malo;
  ASSERT_EQ(a.grabacargaDatos(true, &malo), 0);
  test_support::LogCapture log;
  AUUsarBotiquin y;
  EXPECT_NE(y.grabacargaDatos(false, &malo), 0);
  EXPECT_EQ(y.m_bInicializado, 0);
  // The state is made valid again before Desliga, so that letting go does not start from one
  // outside the range.
  a.m_iEstado = AUUsarBotiquin::ST_INACTIVO;
  a.Desliga();
}

// ---- The fuzz seeds, written apart by tools/fixtures/make_registros.py ----

TEST(SemillasEquipo, WholeRecordsLoadAndSaveAgainAndBrokenOnesAreRefused) {
  const auto filasAntes = g_RegistroAccionesUsuario.GetFilas();
  const TServiciosManejables manAntes = g_ServiciosManejables;
  g_RegistroAccionesUsuario.SetFilas(g_Filas);
  // The game's own handler is used here, not the scripted one, because the records hold the
  // handler's saved fields and its checks on them are part of what is tested.
  g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorAliado;
  CBicho uno;
  uno.SetToken("B");
  TablaBichos tabla;
  tabla.Anota(&uno);
  ScopedMundoGrabacarga servicio(tabla);
  test_support::LogCapture log;
  // iResultado is 0 for a record that must load and 1 for one that must be refused. The comparison
  // below looks only at zero or not zero, so the exact error code does not matter.
  const struct {
    const char* szNombre;
    int32_t iResultado;
  } kCasos[] = {{"armas_todas", 0},          {"pistola_apuntando", 0},          {"arpon_sin_blanco", 0},
                {"disparador_desenfundando", 0}, {"disparador_estado_7", 1},    {"disparador_operacion_9", 1},
                {"disparador_arma_2", 1},    {"disparador_ticks_negativos", 1}, {"pistola_pendiente_2", 1},
                {"disparador_arma_6", 1},    {"disparador_en_rafaga", 0},       {"disparador_rafaga_9_disparos", 1},
                {"pistola_dummy_sin_dummy", 1}, {"pistola_cortada", 1},    {"botiquin_curando", 0},
                {"botiquin_estado_9", 1},    {"botiquin_sin_paciente", 1}};
  for (const auto& k : kCasos) {
    SCOPED_TRACE(k.szNombre);
    StreamMemoria sem;
    std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_usuario/" + k.szNombre + ".bin",
                     std::ios::binary);
    sem.datos.assign(std::istreambuf_iterator<char>(in), {});
    // A file that could not be opened reads as empty. Without this check a broken record would
    // seem to be refused for the right reason when it had not been read at all.
    ASSERT_FALSE(sem.datos.empty());
    CComporUsuario c;
    EXPECT_EQ(c.grabacarga(false, &sem) != 0, k.iResultado != 0);
    if (k.iResultado == 0) {
      EXPECT_EQ(sem.DameRestantes(), 0u);
      // The first save is compared with the save of a second component loaded from it, not with
      // the seed, so the test asks for a stable saved form rather than the seed's exact bytes.
      StreamMemoria otra, tercera;
      ASSERT_EQ(c.grabacarga(true, &otra), 0);
      CComporUsuario d;
      ASSERT_EQ(d.grabacarga(false, &otra), 0);
      ASSERT_EQ(d.grabacarga(true, &tercera), 0);
      EXPECT_EQ(tercera.datos, otra.datos);
      d.Desliga();
    }
    // This record stands for the loading rules with the real handler: the action comes back idle
    // but keeps its target, its pending holster request and its wait of 2 ticks, while the handler
    // itself still has the weapon drawn.
    if (k.iResultado == 0 && std::string(k.szNombre) == "pistola_apuntando") {
      auto* a = static_cast<AUArmaMano*>(c.BuscaAUPorTipo(AUDispararArma::TIPO));
      ASSERT_TRUE(a);
      EXPECT_EQ(a->m_uEstado, AUArmaMano::INACTIVA);
      EXPECT_EQ(a->m_pBichoBlanco, &uno);
      EXPECT_EQ(a->m_bEnfundarPendiente, 1);
      EXPECT_EQ(a->m_uTicksEspera, 2u);
      EXPECT_TRUE(c.GetDisparador()->EstaDesenfundada());
    }
    c.Desliga();
  }
  g_ServiciosManejables = manAntes;
  g_RegistroAccionesUsuario.SetFilas(filasAntes);
}

}  // namespace

}  // namespace VELTA_UNICO
