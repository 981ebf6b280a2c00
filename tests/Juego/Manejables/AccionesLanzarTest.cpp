// The throws at a point that release their object during the throw sequence (the grenade, the
// cigarettes, the dog food) on a squad member with recording objects: the moment of release with
// and without a time mark, the turn, the refusals, a throw stopped half-way, the grenade through a
// window, and the saved forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "AccionesConVoz.h"
#include "ConAnimacion.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AccionesLanzar.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Lanzamiento.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "MundoGrabaFijos.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Turns end at once.
struct MotorLanzador final : Motor {
  void Para() override {}
  // Turns to the wanted angle within the call and reports it done, so the throw can go on at its
  // next tick. The count is what shows whether a turn was asked for at all.
  void Gira(uint32_t a, int32_t) override {
    ++nGiros;
    if (m_pBicho) m_pBicho->m_aAngulo = a;
    m_eEstadoOrden = CUMPLIDO;
  }
  int32_t nGiros = 0;
};

// A thrown object: keeps the throw record it is handed, with where it was at that moment.
struct Objeto final : CComportamiento {
  int32_t nLanzamientos = 0;
  TLanzamiento lanzamiento{};
  TVector3 vPosAlLanzar{};
  bool bVisibleAlLanzar = false;
  CBicho* pUnidad = nullptr;
  // The parameter points at a record that belongs to the sender, so it is copied whole. Position
  // and visibility are read here and not by the test later, because they may change once the throw
  // is over. pUnidad has to be set beforehand, as Lleva does.
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje != MSG_TE_LANZO) return;
    ++nLanzamientos;
    lanzamiento = *reinterpret_cast<const TLanzamiento*>(iParam);
    vPosAlLanzar = pUnidad->m_Pos.vPos;
    bVisibleAlLanzar = pUnidad->m_bVisible != 0;
  }
};

using acciones_prueba::Crea;
using acciones_prueba::CreaQuieta;
using acciones_prueba::g_Voces;

// Two rows more than kAcciones names: the molotov and the fish food are not given to the fixture's
// member, but the whole saved records in the seeds test bring them along.
TEntradaRegistro<CAcUsuario> g_Filas[] = {{"AULanzarGranada", &Crea<AULanzarGranada>},
                                          {"AULanzarTabaco", &Crea<AULanzarTabaco>},
                                          {"AUComidaPerro", &Crea<AUComidaPerro>},
                                          {"AULanzarMolotov", &Crea<AULanzarMolotov>},
                                          {"AUUsarComidaPeces", &Crea<AUUsarComidaPeces>},
                                          {"AUApostarse", &CreaQuieta}};
constexpr const char* kAcciones =
    ".ACCIONES ( ( AULanzarGranada [ ] ) ( AULanzarTabaco [ ] ) ( AUComidaPerro [ ] ) ( AUApostarse [ ] ) )";

PathTool* CreaPathTool() { return new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }
// Always finds room, 5 to the east of the unit, so a grenade released by the member at x 50 starts
// at x 55.
bool BuscaAlLado(IBicho*, IBicho* pOtro, float, uint32_t, TVector3* pPos, CSector** ppSector) {
  auto* o = static_cast<CBicho*>(pOtro);
  *pPos = {o->m_Pos.vPos.x + 5.0f, o->m_Pos.vPos.y, o->m_Pos.vPos.z};
  *ppSector = o->m_Pos.pSector;
  return true;
}

// One of the three throws: its order verb, the kind of object and its command bit.
struct Clase {
  const char* szNombre;
  int32_t iTipoAU;
  int32_t eVerbo;
  int32_t iTipoObjeto;
  // Counted through the permission words in a row: 40 would be bit 8 of the second word. The tests
  // split it with / 32 and % 32.
  int32_t iBit;
};
constexpr Clase kGranada = {"granada", AULanzarGranada::TIPO, V_LANZA_GRANADA, INFO_ESPECIAL_GRANADA,
                            AULanzarGranada::BIT_GRANADA};
constexpr Clase kTabaco = {"tabaco", AULanzarTabaco::TIPO, V_LANZARTABACO, INFO_ESPECIAL_TABACO,
                           AULanzarTabaco::BIT_TABACO};
constexpr Clase kComida = {"comida de perro", AUComidaPerro::TIPO, V_LANZARCOMIDAPERRO, INFO_ESPECIAL_COMIDA_PERRO,
                           AUComidaPerro::BIT_COMIDA_PERRO};

// A member with an inventory, a logical state of his own and the three throws. Orders go through
// the component as in the game, time passes with c.Run(), and the thrown objects record what they
// are told instead of flying.
struct LanzarObjeto : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  ServiciosAcciones servicios;
  MotorLanzador motor;
  GestorEstadosLogicos gel;
  CComporUsuario c;
  CBicho* b = nullptr;
  std::vector<std::unique_ptr<Objeto>> objetos;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    g_Voces.clear();
    graba.m = this;
    // Installed before Prepara, which creates the actions from these rows, and undone in TearDown
    // because the services are shared.
    servicios.Pon(&graba, CreaPathTool, DestruyePathTool, BuscaAlLado, g_Filas);
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_eBandoInicial = ALIADO;
    b->m_eEstadoFisico = FST_ANDANDO;
    b->m_pMotor = &motor;
    motor.m_pBicho = b;
    // The logical state is real and not scripted: the grenade test sets it to standing, crouched
    // or lying to choose the sequence.
    gel.Init(nullptr);
    gel.SetBicho(b);
    b->m_pGEL = &gel;
    Mete(b);
    b->AseguraInventario();
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    c.Run();  // the start: mode 0 to normal play
  }
  void TearDown() override {
    // The component is released while the member is still complete. The motor and the logical
    // state are members of the fixture, so the unit must drop its pointers to them before the
    // world goes down.
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    b->m_pGEL = nullptr;
    VaciaListaAliados();
    servicios.Restaura();
    fijos_prueba::Mundo::TearDown();
  }
  // An object of that kind in the squad member's container, recording its throw.
  CBicho* Lleva(int32_t iTipo, Objeto** ppObjeto = nullptr) {
    // Held by pointer so that the addresses handed to the unit and the test stay good as the list
    // grows. Its length also numbers the tokens, OBJ1, OBJ2 and so on, which keeps the names
    // distinct.
    objetos.push_back(std::make_unique<Objeto>());
    CBicho* o = Unidad(("OBJ" + std::to_string(objetos.size())).c_str(), {50, 50, 0});
    o->m_eTipoInfoEspecial = iTipo;
    o->m_pComportamiento = objetos.back().get();
    objetos.back()->pUnidad = o;
    Mete(o);
    b->MeteEnContenedor(o);
    if (ppObjeto) *ppObjeto = objetos.back().get();
    return o;
  }
  // The three throws share the base CAcLanzaObjeto, so one cast serves every Clase.
  CAcLanzaObjeto* Accion(const Clase& k) { return static_cast<CAcLanzaObjeto*>(c.BuscaAUPorTipo(k.iTipoAU)); }
  void Ordena(int32_t eVerbo, TVector3 v) {
    TOrdenUsuario o;
    o.eVerbo = static_cast<TVerbo>(eVerbo);
    // The sector comes from x and y only. Where no sector lies there, the order is sent all the
    // same and the action has to refuse it.
    o.u.pos = {v, En(v.x, v.y)};
    c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
  }
  // Ticks until the action has ended (at most 100): their number, -1 when it never does; the tick
  // of the first throw in *piLanzado.
  int32_t TicksHastaAcabar(CAcUsuario* a, const Objeto* o, int32_t* piLanzado) {
    *piLanzado = -1;
    for (int32_t i = 1; i <= 100; ++i) {
      c.Run();
      // Looked at before the end of the action, because both can fall on the same tick, as with a
      // grenade without a time mark. In the other order the throw would be reported as -1.
      if (*piLanzado < 0 && o->nLanzamientos > 0) *piLanzado = i;
      if (!a->EstaActiva()) return i;
    }
    return -1;
  }
  std::string Voces() const {
    std::string s;
    for (const std::string& v : g_Voces) s += v + ";";
    return s;
  }
};

// ---- The moment of release ----

TEST_F(LanzarObjeto, TheGrenadeLeavesAtTheTimeMarkOrAtOnceWhenNoSequencePlays) {
  // The release does not end the action: with the mark it throws on tick 6 and goes on to tick 22
  // with the sequence. Without a mark the end of the sequence is the release, and without a
  // sequence both fall on the first tick. The crouched and lying cases show that the sequence is
  // chosen by the logical state and that a missing one does not block the throw.
  const struct {
    const char* szCaso;
    const char* szSecuencias;  // the squad member's animation; null: none
    int32_t iLogico;
    int32_t iTickLanzado, iTickFin;
  } casos[] = {
      // Parado has 20 frames: the mark at frame 5 is reached on the 6th tick, the end on the 21st.
      {"standing, time mark at 5", "[ .SEC LANZA_GRANADA .USAR Parado .MARCAS_TIEMPO ( [ .NOMBRE SUELTA .POS 5 ] ) ]",
       EL_NORMAL, 6, 22},
      {"standing, no time mark: at the end", "[ .SEC LANZA_GRANADA .USAR Parado ]", EL_NORMAL, 22, 22},
      {"crouched plays the ground throw", "[ .SEC LANZA_GRANADA_EN_TIERRA .USAR Parado ]", EL_AGACHADO, 22, 22},
      {"lying: no sequence, the first tick", "[ .SEC LANZA_GRANADA .USAR Parado ]", EL_TUMBADO, 1, 1},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    acciones_prueba::ConAnimacion anim(b, k.szSecuencias);
    // Set before the order, because the state decides which sequence the throw looks for.
    gel.SetEstado(k.iLogico, nullptr);
    g_Voces.clear();
    Objeto* o = nullptr;
    CBicho* granada = Lleva(INFO_ESPECIAL_GRANADA, &o);
    auto* a = Accion(kGranada);
    Ordena(V_LANZA_GRANADA, {90, 50, 0});
    ASSERT_TRUE(a->EstaActiva());
    EXPECT_EQ(granada->m_bEnUso, 1);
    int32_t iLanzado = 0;
    EXPECT_EQ(TicksHastaAcabar(a, o, &iLanzado), k.iTickFin);
    EXPECT_EQ(iLanzado, k.iTickLanzado);
    EXPECT_EQ(o->nLanzamientos, 1);
    EXPECT_EQ(o->lanzamiento.pLanzador, b);
    EXPECT_EQ(o->lanzamiento.x, 90.0f);
    // The object receives the order's target and not its own place; at this moment it is still
    // beside the thrower.
    EXPECT_EQ(o->lanzamiento.pSector, En(90, 50));
    // Taken out beside the thrower and shown; its own behaviour does the flight.
    EXPECT_FALSE(b->ContieneTipo(INFO_ESPECIAL_GRANADA));
    EXPECT_NEAR(o->vPosAlLanzar.x, 50.0f, 5.0f);
    EXPECT_TRUE(o->bVisibleAlLanzar);
    EXPECT_EQ(granada->m_bEnUso, 0);
    // Action type, then reply. In these tests 2 answers an accepted order, 3 a refused one and 4 a
    // finished one. The grenade has no 4, unlike the cigarettes and the dog food.
    EXPECT_EQ(Voces(), "26:2;");
  }
}

// The cigarettes stay active for one tick after the release. A release repeated on that tick would
// take the second pack, which is why the test carries two and counts the throws of both.
TEST_F(LanzarObjeto, WithTwoPacksAndNoTimeMarkOneOrderThrowsOnePackAtTheTarget) {
  acciones_prueba::ConAnimacion anim(b, "[ .SEC LANZAR_OBJETO .USAR Parado ]");
  Objeto* o1 = nullptr;
  Objeto* o2 = nullptr;
  CBicho* p1 = Lleva(INFO_ESPECIAL_TABACO, &o1);
  Lleva(INFO_ESPECIAL_TABACO, &o2);
  auto* a = Accion(kTabaco);
  Ordena(V_LANZARTABACO, {150, 50, 60});
  // The cigarettes may not be interrupted while the dog food may, although they share the sequence
  // and the way of throwing.
  EXPECT_FALSE(a->EsInterrumpible());
  int32_t iLanzado = 0;
  // Released on the tick the sequence is found ended, done on the next.
  EXPECT_EQ(TicksHastaAcabar(a, o1, &iLanzado), 23);
  EXPECT_EQ(iLanzado, 22);
  EXPECT_EQ(o1->nLanzamientos + o2->nLanzamientos, 1);
  EXPECT_EQ(b->CuentaTipo(INFO_ESPECIAL_TABACO), 1);
  // Put down at the target itself, hidden until it lands.
  EXPECT_EQ(o1->vPosAlLanzar.x, 150.0f);
  EXPECT_EQ(p1->m_Pos.pSector, En(150, 50));
  EXPECT_FALSE(o1->bVisibleAlLanzar);
  EXPECT_EQ(Voces(), "67:2;67:4;");
}

TEST_F(LanzarObjeto, DogFoodLandsVisibleAtTheTargetInTheThrowersScenario) {
  Objeto* o = nullptr;
  CBicho* comida = Lleva(INFO_ESPECIAL_COMIDA_PERRO, &o);
  auto* a = Accion(kComida);
  Ordena(V_LANZARCOMIDAPERRO, {80, 20, 0});
  EXPECT_TRUE(a->EsInterrumpible());
  int32_t iLanzado = 0;
  // No throw sequence in the animation: released at once, done on the next tick.
  EXPECT_EQ(TicksHastaAcabar(a, o, &iLanzado), 2);
  EXPECT_EQ(iLanzado, 1);
  EXPECT_EQ(o->vPosAlLanzar.y, 20.0f);
  EXPECT_TRUE(o->bVisibleAlLanzar);
  // The food is moved without the container's help, so it has to be given the scenario of its
  // thrower.
  EXPECT_EQ(comida->m_iEscenario, b->m_iEscenario);
  EXPECT_EQ(comida->m_bEnUso, 0);
  EXPECT_EQ(Voces(), "64:2;64:4;");
}

// ---- Refusals and the turn ----

TEST_F(LanzarObjeto, WithoutTheObjectTheOrderIsRefusedAloud) {
  const struct {
    const Clase& k;
    const char* szVoces;
  } casos[] = {{kGranada, "26:3;"}, {kTabaco, "67:3;"}, {kComida, "64:3;"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.k.szNombre);
    g_Voces.clear();
    // The refusal is complete within the order; the tick after it shows that nothing starts late.
    // The command bit agrees, so the same missing object both hides the command and denies the
    // order.
    Ordena(caso.k.eVerbo, {90, 50, 0});
    c.Run();
    EXPECT_FALSE(Accion(caso.k)->EstaActiva());
    EXPECT_EQ(Voces(), caso.szVoces);
    TInfoAliado info{};
    Accion(caso.k)->RellenaInfo(&info);
    EXPECT_EQ(info.m_uPermisos[caso.k.iBit / 32] & (1u << (caso.k.iBit % 32)), 0u);
  }
}

TEST_F(LanzarObjeto, TheCommandBitsAndTheGrenadeCountFollowTheInventory) {
  Lleva(INFO_ESPECIAL_GRANADA);
  Lleva(INFO_ESPECIAL_GRANADA);
  Lleva(INFO_ESPECIAL_TABACO);
  Lleva(INFO_ESPECIAL_COMIDA_PERRO);
  TInfoAliado info{};
  for (const Clase* k : {&kGranada, &kTabaco, &kComida}) {
    // One info goes through all three without being cleared. Each action may only add to it, which
    // is why the grenades written by the first are still counted as 2 after the last.
    Accion(*k)->RellenaInfo(&info);
    EXPECT_NE(info.m_uPermisos[k->iBit / 32] & (1u << (k->iBit % 32)), 0u) << k->szNombre;
  }
  EXPECT_EQ(info.m_iNumGranadas, 2);
}

// Each throw has its own tolerance. At 40 away, 3 aside is about 4.3 degrees: the cigarettes
// accept it and the dog food turns. For the cigarettes 6 aside, about 8.5 degrees, is too much,
// while the dog food still accepts 0.5, about 0.7 degrees.
TEST_F(LanzarObjeto, ATargetOffTheFacingIsTurnedToUnlessItLiesInAnotherScenario) {
  const struct {
    const Clase& k;
    TVector3 vDestino;
    int32_t iEscenario;
    bool bGira;
  } casos[] = {
      {kGranada, {90, 50, 0}, 0, false},  {kGranada, {50, 90, 0}, 0, true}, {kGranada, {50, 90, 0}, 1, false},
      {kTabaco, {90, 53, 0}, 0, false},   {kTabaco, {90, 56, 0}, 0, true},  {kTabaco, {10, 50, 0}, 1, false},
      {kComida, {90, 50.5f, 0}, 0, false}, {kComida, {90, 53, 0}, 0, true}, {kComida, {10, 50, 0}, 1, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.k.szNombre) + " at " + std::to_string(caso.vDestino.x) + "," +
                 std::to_string(caso.vDestino.y) + " scenario " + std::to_string(caso.iEscenario));
    Lleva(caso.k.iTipoObjeto);
    b->m_aAngulo = 0;  // facing east
    // It is the member who changes scenario, not the target. Then even a target right behind him,
    // at x 10, is thrown at without a turn.
    b->m_iEscenario = caso.iEscenario;
    motor.nGiros = 0;
    Ordena(caso.k.eVerbo, caso.vDestino);
    EXPECT_TRUE(Accion(caso.k)->EstaActiva());
    EXPECT_EQ(motor.nGiros > 0, caso.bGira);
    // Ends the throw so that the next case starts from idle. Otherwise its order would be ignored
    // as one given during a throw.
    Accion(caso.k)->Para(PARA_NUEVA_ORDEN);
    b->m_iEscenario = 0;
  }
}

// No sector of the test world covers x 250. The order is dropped before anything is taken from the
// inventory, and the log names the member.
TEST_F(LanzarObjeto, AnOrderAtAPointOutsideEverySectorIsRefused) {
  Lleva(INFO_ESPECIAL_GRANADA);
  test_support::LogCapture log;
  Ordena(V_LANZA_GRANADA, {250, 50, 0});
  EXPECT_FALSE(Accion(kGranada)->EstaActiva());
  EXPECT_TRUE(log.contains("WAR: COMANDO: orden de lanzar a un punto fuera de todo sector"));
  EXPECT_TRUE(b->ContieneTipo(INFO_ESPECIAL_GRANADA));
}

// ---- Stopped half-way ----

TEST_F(LanzarObjeto, AThrowStoppedWhileThrowingStillHandsTheObjectOver) {
  // The mark at frame 15 leaves room to stop after two ticks with the object still in hand. Both
  // sequences are given because the grenade plays its own and the other two share LANZAR_OBJETO.
  acciones_prueba::ConAnimacion anim(
      b, "[ .SEC LANZA_GRANADA .USAR Parado .MARCAS_TIEMPO ( [ .NOMBRE SUELTA .POS 15 ] ) ] "
         "[ .SEC LANZAR_OBJETO .USAR Parado .MARCAS_TIEMPO ( [ .NOMBRE SUELTA .POS 15 ] ) ]");
  for (const Clase* k : {&kGranada, &kTabaco, &kComida}) {
    SCOPED_TRACE(k->szNombre);
    Objeto* o = nullptr;
    Lleva(k->iTipoObjeto, &o);
    Ordena(k->eVerbo, {90, 50, 0});
    c.Run();
    c.Run();
    ASSERT_EQ(o->nLanzamientos, 0);
    // Stopping brings the release forward instead of cancelling it: the object leaves the
    // container within this call and the action ends.
    Accion(*k)->Para(PARA_NUEVA_ORDEN);
    EXPECT_EQ(o->nLanzamientos, 1);
    EXPECT_FALSE(b->ContieneTipo(k->iTipoObjeto));
    EXPECT_FALSE(Accion(*k)->EstaActiva());
  }
  // A start order while throwing is taken and ignored: one object, one throw.
  Objeto* o1 = nullptr;
  Objeto* o2 = nullptr;
  Lleva(INFO_ESPECIAL_GRANADA, &o1);
  Lleva(INFO_ESPECIAL_GRANADA, &o2);
  g_Voces.clear();
  Ordena(V_LANZA_GRANADA, {90, 50, 0});
  c.Run();
  Ordena(V_LANZA_GRANADA, {10, 10, 0});
  int32_t iLanzado = 0;
  EXPECT_GT(TicksHastaAcabar(Accion(kGranada), o1, &iLanzado), 0);
  EXPECT_EQ(o1->nLanzamientos + o2->nLanzamientos, 1);
  // The sum finds the one target whichever grenade was thrown, since the other's record is still
  // zero: 90 + 0. Had the second order been followed, it would hold 10.
  EXPECT_EQ(o1->lanzamiento.x + o2->lanzamiento.x, 90.0f);
  EXPECT_EQ(Voces(), "26:2;");
}

TEST_F(LanzarObjeto, AnObjectLostBeforeTheReleaseEndsTheThrowWithoutOne) {
  for (const Clase* k : {&kGranada, &kTabaco, &kComida}) {
    SCOPED_TRACE(k->szNombre);
    acciones_prueba::ConAnimacion anim(b, "[ .SEC LANZA_GRANADA .USAR Parado .MARCAS_TIEMPO ( [ .NOMBRE S .POS 3 ] ) ] "
                                          "[ .SEC LANZAR_OBJETO .USAR Parado .MARCAS_TIEMPO ( [ .NOMBRE S .POS 3 ] ) ]");
    Objeto* o = nullptr;
    CBicho* p = Lleva(k->iTipoObjeto, &o);
    Ordena(k->eVerbo, {90, 50, 0});
    c.Run();
    // Taken away after the throw began and before the mark at frame 3. The action must look for
    // its object again at the release and not rely on having had it at the start.
    b->SacaDeContenedor(p);
    // Four more ticks reach the mark but not the end of the 20 frames, so the throw is given up at
    // the release moment and not when the sequence runs out.
    for (int32_t i = 0; i < 4 && Accion(*k)->EstaActiva(); ++i) c.Run();
    EXPECT_FALSE(Accion(*k)->EstaActiva());
    EXPECT_EQ(o->nLanzamientos, 0);
  }
}

// ---- Through a window ----

TEST_F(LanzarObjeto, TheGrenadeThroughAWindowADoorOrALadderFliesToItsFarSideAndAnyOtherUnitIsRefused) {
  // A window and a door name their far side directly. A ladder gives two ends, and for the member
  // standing below the throw goes to the upper one at z 60. The access point leads to the same
  // place through the ladder it refers to.
  TInfoVentana ventana;
  ventana.m_pSectorDestino = En(350, 50);
  ventana.m_vDestino = {350, 50, 0};
  TInfoPuerta puerta;
  puerta.m_pSectorDestino = En(450, 50);
  puerta.m_vDestino = {450, 50, 0};
  // A ladder from the lower floor A up to B; its access at the foot.
  TInfoEscala escala{};
  escala.PuntoBajo = {95, 50, 0}, escala.pSecBajo = En(95, 50);
  escala.PuntoAlto = {105, 50, 60}, escala.pSecAlto = En(105, 50);
  CBicho* v = Unidad("VENTANA", {99, 50, 0});
  v->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA, v->m_pInfoEspecial = &ventana;
  CBicho* p = Unidad("PUERTA", {99, 40, 0});
  p->m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA, p->m_pInfoEspecial = &puerta;
  CBicho* e = Unidad("ESCALA", {99, 50, 0});
  e->m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA, e->m_pInfoEspecial = &escala;
  TInfoAccesoEscala acceso;
  acceso.m_pEscala = e;
  CBicho* a = Unidad("ACCESO", {95, 50, 0});
  a->m_eTipoInfoEspecial = INFO_ESPECIAL_ACCESO_ESCALA, a->m_pInfoEspecial = &acceso;
  CBicho* caja = Unidad("CAJA", {60, 50, 0});
  // A kind that leads nowhere. It stands last because its refused grenade stays in the container.
  caja->m_eTipoInfoEspecial = INFO_ESPECIAL_TABACO;
  const struct {
    CBicho* pPor;
    TVector3 vDestino;  // x 0: refused
  } casos[] = {{v, {350, 50, 0}}, {p, {450, 50, 0}}, {e, {105, 50, 60}}, {a, {105, 50, 60}}, {caja, {0, 0, 0}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.pPor->m_szToken);
    Objeto* o = nullptr;
    Lleva(INFO_ESPECIAL_GRANADA, &o);
    g_Voces.clear();
    TOrdenUsuario orden;
    orden.eVerbo = V_LANZA_GRANADA_POR_VENTANA;
    orden.u.pBicho = k.pPor;
    test_support::LogCapture log;
    c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&orden));
    if (k.vDestino.x == 0) {
      EXPECT_FALSE(Accion(kGranada)->EstaActiva());
      // The refusal is only logged. There is no spoken denial, unlike an order given without a
      // grenade.
      EXPECT_TRUE(log.contains("ni una ventana, ni una puerta, ni una escala, ni un acceso a escala."));
      EXPECT_EQ(Voces(), "");
      continue;
    }
    int32_t iLanzado = 0;
    // The member has no animation here, so the grenade leaves on the first tick.
    EXPECT_EQ(TicksHastaAcabar(Accion(kGranada), o, &iLanzado), 1);
    EXPECT_EQ(o->lanzamiento.x, k.vDestino.x);
    EXPECT_EQ(o->lanzamiento.z, k.vDestino.z);
    EXPECT_EQ(o->lanzamiento.pSector, En(k.vDestino.x, k.vDestino.y));
    EXPECT_EQ(Voces(), "26:2;");
  }
  // The records are locals of this test while the units live until TearDown, so the pointers must
  // be cut before the function returns.
  for (CBicho* u : {v, p, e, a}) u->m_pInfoEspecial = nullptr;
}

// ---- Saved forms ----

TEST_F(LanzarObjeto, TheThrowsRoundTripAndRefuseBadStates) {
  // Only the two throws that keep their state when saved; the dog food loads idle and has the next
  // test to itself. The states are set by hand, one with the object already released and one
  // without.
  AULanzarGranada g;
  AULanzarTabaco t;
  g.m_iEstado = CAcLanzaObjeto::LANZANDO, g.m_Destino = {{90, 50, 0}, S(0)}, g.m_bLanzado = 1;
  t.m_iEstado = CAcLanzaObjeto::LANZANDO, t.m_Destino = {{150, 50, 60}, S(1)};
  for (CAcLanzaObjeto* a : {static_cast<CAcLanzaObjeto*>(&g), static_cast<CAcLanzaObjeto*>(&t)}) {
    SCOPED_TRACE(a->GetTipo());
    a->m_bInicializado = 1;
    a->Liga(b, &c);
    StreamMemoria s1, s2, lee;
    ASSERT_EQ(a->grabacargaDatos(true, &s1), 0);
    lee.datos = s1.datos;
    // Kept aside because the loads below go into the same object and a refused one may leave the
    // target changed.
    const TDescriptorPos destino = a->m_Destino;
    ASSERT_EQ(a->grabacargaDatos(false, &lee), 0);
    EXPECT_EQ(lee.DameRestantes(), 0u);
    EXPECT_EQ(a->m_Destino.pSector, destino.pSector);
    ASSERT_EQ(a->grabacargaDatos(true, &s2), 0);
    EXPECT_EQ(s1.datos, s2.datos);
    // A state other than idle and throwing, a thrown byte other than 0 and 1.
    const struct {
      int32_t iEstado;
      uint8_t bLanzado;
    } malos[] = {{1, 0}, {3, 0}, {-1, 0}, {CAcLanzaObjeto::LANZANDO, 2}};
    const int32_t iEstado = a->m_iEstado;
    const uint8_t bLanzado = a->m_bLanzado;
    for (const auto& m : malos) {
      SCOPED_TRACE(m.iEstado);
      a->m_iEstado = m.iEstado, a->m_bLanzado = m.bLanzado, a->m_Destino = destino;
      StreamMemoria malo;
      ASSERT_EQ(a->grabacargaDatos(true, &malo), 0);
      test_support::LogCapture log;
      EXPECT_NE(a->grabacargaDatos(false, &malo), 0);
      EXPECT_TRUE(log.contains("fuera de rango"));
      EXPECT_EQ(a->m_bInicializado, 0);
      EXPECT_EQ(a->m_iEstado, CAcLanzaObjeto::INACTIVO);
      // A refused load clears this mark, and the next saving needs an initialised action.
      a->m_bInicializado = 1;
    }
    // A cut record.
    StreamMemoria cortado;
    // One byte short is enough: a load may not accept a record whose last field is incomplete.
    cortado.datos.assign(s1.datos.begin(), s1.datos.end() - 1);
    EXPECT_NE(a->grabacargaDatos(false, &cortado), 0);
    EXPECT_EQ(a->m_bInicializado, 0);
    a->m_iEstado = iEstado, a->m_bLanzado = bLanzado, a->m_Destino = destino;
    // The actions are locals bound to the fixture's member and have to let go of him before they
    // are destroyed.
    a->Desliga();
  }
}

TEST_F(LanzarObjeto, DogFoodSavedMidThrowLoadsIdleAndIsUnmarked) {
  CBicho* comida = Lleva(INFO_ESPECIAL_COMIDA_PERRO);
  auto* a = static_cast<AUComidaPerro*>(Accion(kComida));
  // With a sequence and no mark the throw is still under way after one tick; without a sequence
  // the food would already be gone.
  acciones_prueba::ConAnimacion anim(b, "[ .SEC LANZAR_OBJETO .USAR Parado ]");
  Ordena(V_LANZARCOMIDAPERRO, {90, 50, 0});
  c.Run();
  ASSERT_EQ(a->m_iEstado, CAcLanzaObjeto::LANZANDO);
  ASSERT_EQ(comida->m_bEnUso, 1);
  StreamMemoria s1, s2, lee;
  ASSERT_EQ(a->grabacargaDatos(true, &s1), 0);
  lee.datos = s1.datos;
  ASSERT_EQ(a->grabacargaDatos(false, &lee), 0);
  EXPECT_EQ(lee.DameRestantes(), 0u);
  EXPECT_FALSE(a->EstaActiva());
  EXPECT_EQ(a->m_Destino.vPos.x, 90.0f);
  ASSERT_EQ(a->grabacargaDatos(true, &s2), 0);
  // Saved once during the throw and once idle, and the bytes are equal: this record does not tell
  // that a throw was running, while the target at x 90 does come back.
  EXPECT_EQ(s1.datos, s2.datos);
  // The food was marked as in use by the throw that the load forgot. PostCarga clears the mark, or
  // the object would stay reserved with no action left to free it.
  a->PostCarga();
  EXPECT_EQ(comida->m_bEnUso, 0);
}

// ---- Seeds ----

TEST(SemillasLanzar, WholeRecordsLoadAndSaveAgainAndBrokenOnesAreRefused) {
  // There is no fixture here, so the shared rows and services are copied first and put back at the
  // end.
  const auto filasAntes = g_RegistroAccionesUsuario.GetFilas();
  const TServiciosManejables manAntes = g_ServiciosManejables;
  g_RegistroAccionesUsuario.SetFilas(g_Filas);
  g_ServiciosManejables.fnCreaGestorDisparadorAliado = CreaGestorDisparadorAliado;
  CBicho uno;
  uno.SetToken("B");
  TablaBichos tabla;
  // Saved records refer to units by name, and this table is where the load finds them. It holds
  // just this one unit and has to outlive the loop.
  tabla.Anota(&uno);
  ScopedMundoGrabacarga servicio(tabla);
  test_support::LogCapture log;
  const struct {
    const char* szNombre;
    bool bCarga;
  } kCasos[] = {{"lanzando_granada", true},          {"lanzar_granada_estado_1", false},
                {"lanzar_tabaco_lanzado_2", false},  {"lanzar_molotov_cuenta_61", false},
                {"usar_comida_peces_sin_banco", false}, {"lanzando_cortado", false}};
  for (const auto& k : kCasos) {
    SCOPED_TRACE(k.szNombre);
    StreamMemoria sem;
    std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_usuario/" + k.szNombre + ".bin",
                     std::ios::binary);
    sem.datos.assign(std::istreambuf_iterator<char>(in), {});
    // A file that could not be opened gives no bytes, and an empty record would be refused like
    // the broken ones. This keeps a missing seed from passing as a correct refusal.
    ASSERT_FALSE(sem.datos.empty());
    CComporUsuario c;
    EXPECT_EQ(c.grabacarga(false, &sem) == 0, k.bCarga);
    if (k.bCarga) {
      // Nothing may be left unread: leftover bytes would mean that some action read less than was
      // written for it.
      EXPECT_EQ(sem.DameRestantes(), 0u);
      // The grenade throw is the running action, mid-throw; the dog food loads idle.
      auto* g = static_cast<AULanzarGranada*>(c.BuscaAUPorTipo(AULanzarGranada::TIPO));
      ASSERT_TRUE(g);
      EXPECT_EQ(c.GetAUActiva(), g);
      EXPECT_EQ(g->m_iEstado, CAcLanzaObjeto::LANZANDO);
      EXPECT_EQ(g->m_Destino.vPos.x, 90.0f);
      EXPECT_FALSE(c.BuscaAUPorTipo(AUComidaPerro::TIPO)->EstaActiva());
      StreamMemoria otra, tercera;
      // The first saving is compared with a second one made after another load, not with the seed
      // itself, so what is proved is that saving and loading have settled on one form.
      ASSERT_EQ(c.grabacarga(true, &otra), 0);
      CComporUsuario d;
      ASSERT_EQ(d.grabacarga(false, &otra), 0);
      ASSERT_EQ(d.grabacarga(true, &tercera), 0);
      EXPECT_EQ(tercera.datos, otra.datos);
      d.Desliga();
    }
    // Runs for refused records too, since a load that failed half-way may already have bound part
    // of the component.
    c.Desliga();
  }
  g_ServiciosManejables = manAntes;
  g_RegistroAccionesUsuario.SetFilas(filasAntes);
}

}  // namespace

}  // namespace VELTA_UNICO
