// The logical cursors: the table by id, the standard click, and the movement cursors' clicks and
// graphics over the mouse events and what lies under the pointer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "Interfaz/Cursores/CursorSensible.h"
#include "Interfaz/Cursores/CursoresMovimiento.h"
#include "Interfaz/CursoresLogicos.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "EngineGrafico/Camara.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/MundoPrueba.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Support/CapturaLog.h"
#include "Utils/MemoryStream.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

// Collects the orders that cursors send while a test runs. SetUp points the cursors' shared
// destination hook at it, and Click empties it before each event, so after a Click it holds that
// event's orders alone. Tests read it directly when they don't keep Click's returned copy.
std::vector<TOrdenUsuario> g_Enviadas;

// A reading save stream over the bytes (through the file envelope, as a saved game is read).
int32_t CargaBytes(CStreamLecturaMemoria& r, const std::vector<uint8_t>& bytes) {
  // The envelope is four tag bytes, the payload size as four bytes with the lowest first, then the
  // payload. For 18 saved bytes the size goes in as 18, 0, 0, 0.
  std::vector<uint8_t> fichero = {'S', 'A', 'V', 'T'};
  for (int i = 0; i < 4; ++i) fichero.push_back(static_cast<uint8_t>(bytes.size() >> (8 * i)));
  fichero.insert(fichero.end(), bytes.begin(), bytes.end());
  // The memory file is gone once this function returns, yet callers go on reading from r, so r is
  // used as a stream that already holds the bytes.
  test_support::MemoryStream m(fichero);
  return r.CargaDeFichero(&m);
}

// Copies what has been written so far, with no envelope round it, so tests can compare the bare
// saved form and feed the same bytes to CargaBytes.
std::vector<uint8_t> Bytes(const CStreamEscrituraMemoria& w) {
  return std::vector<uint8_t>(w.DameDatos(), w.DameDatos() + w.DameTamano());
}

// A unit that keeps the messages it hears.
class BichoOyente final : public CBicho {
 public:
  // Notes only the message's number and drops its parameter. The base class is not called, so a
  // message heard here sets off none of CBicho's own handling.
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t) override {
    mensajes.push_back(iMensaje);
    return 0;
  }
  // In order of arrival. The fixture does not empty it; each test starts with an empty list
  // because gtest builds a new fixture object for each one.
  std::vector<int32_t> mensajes;
};

// Units, record and sector are members and so start afresh for each test. The cursor table, the
// destination hook and g_Enviadas are shared by the whole program, so SetUp and TearDown must put
// them in order around each test.
class Cursores : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Enviadas.clear();
    // The hook's second argument, the destination word, is dropped: these tests look only at the
    // order itself.
    CursorLogicoSimple::s_fnDestino = [](const TOrdenUsuario& o, int32_t) { g_Enviadas.push_back(o); };
    actor.m_pInfoAliado = &info;
    info.m_uEstado = 0;
    // A failure here is fatal, so gtest skips the test body, which would otherwise use table
    // entries that may be null. TearDown still runs.
    ASSERT_EQ(CreaCursoresLogicosSimples(), 0);
  }
  void TearDown() override {
    // Tests point these three fields at locals of their own body, which no longer exist when
    // TearDown runs. Clearing them keeps the actor from being destroyed with dangling pointers,
    // even when a failed ASSERT left the test early.
    actor.m_pMotor = nullptr;
    actor.m_pUsoHabitaculo = nullptr;
    actor.m_pHabitaculoDentro = nullptr;
    LiberaCursoresLogicosSimples();
    CursorLogicoSimple::s_fnDestino = nullptr;
    // Members are destroyed in reverse order of declaration, so info goes before actor; the
    // pointer has to be cut while both still exist.
    actor.m_pInfoAliado = nullptr;
  }
  // One click of the code on the pick; the orders sent.
  std::vector<TOrdenUsuario> Click(int32_t iId, int32_t iCodigo, const TInfoPickVisor* pPick) {
    // Without this the result would also hold the orders of earlier clicks, and the checks for one
    // order or none would fail.
    g_Enviadas.clear();
    TEventoInput ev;
    ev.iTipo = iCodigo;
    TEventoVisor e;
    e.pEvento = &ev;
    e.pPick = pPick;
    // The id must name a filled slot: the lookup gives null for an empty one and the result is
    // used unchecked. The fixture's actor is always the acting unit.
    BuscaCursorLogicoSimple(iId)->EvVisor_ClickEnMundo(&e, &actor);
    // Returned by value, so a result kept by a test does not change when a later Click empties the
    // shared list.
    return g_Enviadas;
  }
  // An empty pick is still a real object passed by address. This differs from the null pick
  // pointer that the up-and-down test passes on purpose.
  TInfoPickVisor Nada() { return {}; }
  TInfoPickVisor Suelo() {
    TInfoPickVisor p;
    // World and camera coordinates are all different, so a check tells which pair a cursor used:
    // an x of 12 comes from the world point, an x of 300 from the camera point.
    p.vMundo = {12.0f, 34.0f, 1.0f};
    p.pSector = &sector;
    p.fCamaraX = 300.0f, p.fCamaraY = 200.0f;
    return p;
  }
  // Keeps the ground point and its sector beneath the unit, so a cursor that does not take the
  // unit as a target can still send the actor to that point.
  TInfoPickVisor UnidadEnSuelo() {
    TInfoPickVisor p = Suelo();
    p.pBicho = &otro;
    return p;
  }

  BichoOyente actor, otro;
  TInfoAliado info;
  CSector sector;
};

TEST_F(Cursores, TheTableByIdAndItsEmptySlots) {
  // These ids are within the table but have no cursor: the lookup gives null and logs nothing,
  // unlike the ids outside the table tested next.
  for (int32_t iId : {0, 22, 31, 32, 33}) {
    test_support::LogCapture log;
    EXPECT_EQ(BuscaCursorLogicoSimple(iId), nullptr) << iId;
    EXPECT_TRUE(log.text.empty()) << iId;
  }
  for (int32_t iId : {79, -1}) {
    test_support::LogCapture log;
    EXPECT_EQ(BuscaCursorLogicoSimple(iId), nullptr);
    // The accented letters are given as single bytes and compared as such, so the logged text has
    // to be in the same one-byte encoding. A hex escape runs on through every hex digit after it;
    // here the g and the l end it.
    EXPECT_TRUE(log.contains("ERR: Se a intentado buscar un cursor l\xF3gico simple con un Id no v\xE1lido")) << iId;
  }
  for (int32_t iId : {1, 2, 10, 11, 12, 15, 34}) {
    ASSERT_NE(BuscaCursorLogicoSimple(iId), nullptr) << iId;
    EXPECT_TRUE(BuscaCursorLogicoSimple(iId)->EstaInicializado()) << iId;
  }
  // The casts check the class behind each id, which a non-null entry alone would not show: a
  // cursor registered under the wrong id fails here.
  EXPECT_NE(dynamic_cast<CCursorAndarSimple*>(BuscaCursorLogicoSimple(1)), nullptr);
  EXPECT_NE(dynamic_cast<CCursorIrSimple*>(BuscaCursorLogicoSimple(34)), nullptr);
  EXPECT_NE(dynamic_cast<CCursorSensibleSimple*>(BuscaCursorLogicoSimple(2)), nullptr);
  EXPECT_NE(dynamic_cast<CCursorConducirSimple*>(BuscaCursorLogicoSimple(11)), nullptr);
  EXPECT_NE(dynamic_cast<CCursorSubirBajarSimple*>(BuscaCursorLogicoSimple(12)), nullptr);
  EXPECT_NE(dynamic_cast<CCursorNadarSimple*>(BuscaCursorLogicoSimple(15)), nullptr);
  // The lookup treats 79 as an error, yet registering a null cursor there returns 0.
  EXPECT_EQ(RegistraCursorLogicoSimple(79, nullptr), 0) << "a null cursor is ignored";
  // Empties the table in the middle of the test. TearDown releases it again, so a release of an
  // already empty table has to work.
  LiberaCursoresLogicosSimples();
  EXPECT_EQ(BuscaCursorLogicoSimple(1), nullptr);
}

// Event codes 513 (move) to 520 (double click) against nothing, ground and a unit on the ground.
struct CasoClick {
  int32_t iCursor;
  int32_t iCodigo;
  int32_t iPick;      // 0 nothing, 1 ground, 2 a unit on the ground
  int32_t iVerbo;     // -1: nothing sent
  int32_t iSubtipo;
};

// Cursors 34 and 1 have the same nine rows: for a unit in its starting state they act alike. Left
// clicks need ground under the pointer, while the right release sends its stop even over nothing.
TEST_F(Cursores, WalkingCursorsOverEventsAndPicks) {
  const CasoClick casos[] = {
      {34, EVI_MOUSEMOVE, 1, -1, 0},
      {34, EVI_LBUTTONDOWN, 0, -1, 0},
      {34, EVI_LBUTTONDOWN, 1, V_VETE_A_PUNTO, 0},
      {34, EVI_LBUTTONDOWN, 2, V_VETE_A_PUNTO, 0},
      {34, EVI_LBUTTONDBLCLK, 1, V_VETE_A_PUNTO, 1},
      {34, EVI_LBUTTONDBLCLK, 0, -1, 0},
      {34, EVI_LBUTTONUP, 1, -1, 0},
      {34, EVI_RBUTTONDOWN, 1, -1, 0},
      {34, EVI_RBUTTONUP, 0, V_DEJA_DE_IR, 0},
      {1, EVI_MOUSEMOVE, 1, -1, 0},
      {1, EVI_LBUTTONDOWN, 0, -1, 0},
      {1, EVI_LBUTTONDOWN, 1, V_VETE_A_PUNTO, 0},
      {1, EVI_LBUTTONDOWN, 2, V_VETE_A_PUNTO, 0},
      {1, EVI_LBUTTONDBLCLK, 1, V_VETE_A_PUNTO, 1},
      {1, EVI_LBUTTONDBLCLK, 0, -1, 0},
      {1, EVI_LBUTTONUP, 1, -1, 0},
      {1, EVI_RBUTTONDOWN, 1, -1, 0},
      {1, EVI_RBUTTONUP, 0, V_DEJA_DE_IR, 0},
  };
  for (const CasoClick& k : casos) {
    // The order of this array is what iPick's numbers mean: 0 empty, 1 ground, 2 unit on ground.
    const TInfoPickVisor picks[] = {Nada(), Suelo(), UnidadEnSuelo()};
    const auto enviadas = Click(k.iCursor, k.iCodigo, &picks[k.iPick]);
    const std::string sCaso = std::to_string(k.iCursor) + "/" + std::to_string(k.iCodigo) + "/" + std::to_string(k.iPick);
    if (k.iVerbo < 0) {
      EXPECT_TRUE(enviadas.empty()) << sCaso;
      continue;
    }
    // Must be an ASSERT: with an empty list the lines below would read an element that isn't
    // there.
    ASSERT_EQ(enviadas.size(), 1u) << sCaso;
    EXPECT_EQ(enviadas[0].eVerbo, k.iVerbo) << sCaso;
    EXPECT_EQ(enviadas[0].iSubtipo, k.iSubtipo) << sCaso;
    // Only the walking order is checked for a point. The stop order is also sent over an empty
    // pick, which has no sector to compare.
    if (k.iVerbo == V_VETE_A_PUNTO) {
      EXPECT_EQ(enviadas[0].u.pos.pSector, &sector) << sCaso;
      EXPECT_EQ(enviadas[0].u.pos.vPos.x, 12.0f) << sCaso;
    }
  }
}

TEST_F(Cursores, RightClickVerbsByTheUnitsState) {
  const TInfoPickVisor suelo = Suelo();
  struct Caso {
    int32_t iCursor;
    TEstadoFisico eEstado;
    uint32_t uEstado;
    uint32_t uFlagsBicho;
    TVerbo eVerbo;
  };
  // Several rows fix which state wins. With 0x40000 and 0x80000 both set the unit leaves the
  // hiding place, not the hole. On a wall, 0x80 gives the order to leave it, and without that bit
  // the right click only stops the walk.
  const Caso casos[] = {
      {34, FST_ANDANDO, 0, FL_APOSTADO, V_DESAPOSTATE},
      {34, FST_ANDANDO, 0, 0, V_DEJA_DE_IR},
      {1, FST_ANDANDO, 0x1000 | 0x100, 0, V_DEJA_DE_APUNTAR_POR_TRANSFER},
      {1, FST_ANDANDO, 0x400, 0, V_DEJA_DE_ASOMARTE},
      {1, FST_PASANDO_CANALON, 0, 0, V_DEJA_CANALON},
      {1, FST_ANDANDO, 0x40000 | 0x80000, 0, V_SAL_DEL_ESCONDITE},
      {1, FST_AGACHADO, 0x80000, 0, V_SAL_DEL_HOYO},
      {1, FST_PEGADO_PARED, 0x80, 0, V_DESPEGATE_DE_PARED},
      {1, FST_PEGADO_PARED, 0, 0, V_DEJA_DE_IR},
      {1, FST_TUMBADO, 0, 0, V_DEJA_DE_IR},
  };
  for (const Caso& k : casos) {
    // All three inputs are set in each round, so no row inherits a state or flag from the one
    // before.
    actor.m_eEstadoFisico = k.eEstado;
    info.m_uEstado = k.uEstado;
    actor.m_uFlagsBicho = k.uFlagsBicho;
    const auto enviadas = Click(k.iCursor, EVI_RBUTTONUP, &suelo);
    ASSERT_EQ(enviadas.size(), 1u) << k.eVerbo;
    EXPECT_EQ(enviadas[0].eVerbo, k.eVerbo);
  }
}

TEST_F(Cursores, TheDefaultCursorLeavesAHidingPlaceAtTheScreenPoint) {
  const TInfoPickVisor suelo = Suelo();
  info.m_uEstado = 0x40000;
  // In hiding, the left press and the right release mean the same thing: both send the order to
  // come out, and the left one does not walk.
  for (int32_t iCodigo : {EVI_LBUTTONDOWN, EVI_RBUTTONUP}) {
    const auto enviadas = Click(1, iCodigo, &suelo);
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(enviadas[0].eVerbo, V_SAL_DEL_ESCONDITE);
    float af[2];
    // This order carries two floats in the space of the integer values. Copying the bytes reads
    // them back without converting them: camera x first, 300, then camera y, 200, and not the
    // world point 12, 34.
    std::memcpy(af, enviadas[0].u.aiValores, sizeof af);
    EXPECT_EQ(af[0], 300.0f);
    EXPECT_EQ(af[1], 200.0f);
  }
  EXPECT_EQ(BuscaCursorLogicoSimple(1)->GetCursorGrafico(&suelo, &actor), 106);
}

TEST_F(Cursores, TheDefaultCursorIgnoresClicksWhileFalling) {
  const TInfoPickVisor suelo = Suelo();
  // In each of these four states both buttons are swallowed: the left press does not walk and the
  // right release does not even send a stop.
  for (TEstadoFisico e : {FST_CAYENDO, FST_NADANDO, FST_ESCALANDO, FST_ENHABITACULO}) {
    actor.m_eEstadoFisico = e;
    EXPECT_TRUE(Click(1, EVI_LBUTTONDOWN, &suelo).empty()) << e;
    EXPECT_TRUE(Click(1, EVI_RBUTTONUP, &suelo).empty()) << e;
  }
  // The left press over the same ground now sends the order to leave the wall instead of a walk.
  // The state word is 0 here, a case in which the right click only stops the unit.
  actor.m_eEstadoFisico = FST_PEGADO_PARED;
  const auto enviadas = Click(1, EVI_LBUTTONDOWN, &suelo);
  ASSERT_EQ(enviadas.size(), 1u);
  EXPECT_EQ(enviadas[0].eVerbo, V_DESPEGATE_DE_PARED) << "open ground leaves the wall";
}

TEST_F(Cursores, GraphicsAndRightClickExits) {
  TInfoPickVisor suelo = Suelo();
  const CursorLogicoSimple* andar = BuscaCursorLogicoSimple(1);
  // The graphic can be asked for with no acting unit, and gives the same 0 as with one on plain
  // ground.
  EXPECT_EQ(andar->GetCursorGrafico(&suelo, nullptr), 0);
  EXPECT_EQ(andar->GetCursorGrafico(&suelo, &actor), 0);
  // The sector's flag alone turns the default cursor's graphic from 0 to 58. Cursor 34 ignores it
  // and stays at 0, as checked below.
  sector.m_uFlags |= SECTOR_AUTOTRANSFER;
  EXPECT_EQ(andar->GetCursorGrafico(&suelo, &actor), 58);
  EXPECT_FALSE(andar->SaleConClickDerecho(&actor));
  EXPECT_TRUE(BuscaCursorLogicoSimple(34)->SaleConClickDerecho(&actor));
  EXPECT_EQ(BuscaCursorLogicoSimple(34)->GetCursorGrafico(&suelo, &actor), 0);
  EXPECT_EQ(BuscaCursorLogicoSimple(10)->GetCursorGrafico(&suelo, nullptr), 67);
}

TEST_F(Cursores, ThePointerModeSendsTheTargetItsClickMessages) {
  TInfoPickVisor p = UnidadEnSuelo();
  TEventoInput ev;
  TEventoVisor e;
  e.pEvento = &ev;
  e.pPick = &p;
  const CursorLogicoSimple* especial = BuscaCursorLogicoSimple(10);
  for (int32_t iCodigo : {EVI_LBUTTONDOWN, EVI_RBUTTONUP, EVI_LBUTTONUP}) {
    ev.iTipo = iCodigo;
    // No acting unit is passed: this mode works on the unit under the pointer, not on a member.
    especial->EvVisor_ClickEnMundo(&e, nullptr);
  }
  // Three events give two messages, in the order of the events, because the left release is
  // ignored. The target hears them directly, so nothing reaches the order hook.
  EXPECT_EQ(otro.mensajes, (std::vector<int32_t>{MSG_ESPECIAL_LEFTCLICK, MSG_ESPECIAL_RIGHTCLICK}));
  EXPECT_TRUE(g_Enviadas.empty());
}

// Driving: a left click drives to the pointed ground, a right click stops, and the right click ends
// the mode only while the unit drives.
TEST_F(Cursores, TheDrivingCursorDrivesToTheGroundAndLeavesOnlyWhileDriving) {
  // Both picks are needed because driving off needs ground and stopping does not: the right
  // release over nothing still sends the stop.
  const TInfoPickVisor suelo = Suelo(), nada = Nada();
  const struct {
    int32_t iCodigo;
    const TInfoPickVisor* pPick;
    int32_t iVerbo;
    int32_t iSubtipo;
  } casos[] = {
      {EVI_LBUTTONDOWN, &suelo, V_CONDUCE_A_PUNTO, 0}, {EVI_LBUTTONDBLCLK, &suelo, V_CONDUCE_A_PUNTO, 1},
      {EVI_LBUTTONDOWN, &nada, -1, 0},                 {EVI_RBUTTONUP, &nada, V_DEJA_DE_CONDUCIR, 0},
      {EVI_MOUSEMOVE, &suelo, -1, 0},                  {EVI_RBUTTONDOWN, &suelo, -1, 0},
  };
  for (const auto& k : casos) {
    const auto enviadas = Click(11, k.iCodigo, k.pPick);
    if (k.iVerbo < 0) {
      EXPECT_TRUE(enviadas.empty()) << k.iCodigo;
      continue;
    }
    ASSERT_EQ(enviadas.size(), 1u) << k.iCodigo;
    EXPECT_EQ(enviadas[0].eVerbo, k.iVerbo);
    EXPECT_EQ(enviadas[0].iSubtipo, k.iSubtipo);
  }
  const CursorLogicoSimple* conducir = BuscaCursorLogicoSimple(11);
  EXPECT_FALSE(conducir->EsBichoValido(&otro, &actor)) << "the mask from Init is 0";
  EXPECT_FALSE(conducir->SaleConClickDerecho(&actor));
  // Having a cabin-use record is not enough. The right click ends the mode only once the record
  // says the unit is driving.
  CUsoHabitaculo uso;
  actor.m_pUsoHabitaculo = &uso;
  EXPECT_FALSE(conducir->SaleConClickDerecho(&actor));
  uso.m_bConduciendo = 1;
  EXPECT_TRUE(conducir->SaleConClickDerecho(&actor));
  // The graphic: the field (10), or 59 aboard a cabin that needs a water driver.
  EXPECT_EQ(conducir->GetCursorGrafico(&suelo, &actor), 10);
  CBicho barca;
  barca.m_pHabitaculo = new CHabitaculo;
  // The cabin's own flag decides: with the land flag the graphic stays 10, with the water flag it
  // becomes 59.
  barca.m_pHabitaculo->m_uFlags = CHabitaculo::FH_COND_TIERRA;
  actor.m_pHabitaculoDentro = &barca;
  EXPECT_EQ(conducir->GetCursorGrafico(&suelo, &actor), 10);
  barca.m_pHabitaculo->m_uFlags = CHabitaculo::FH_COND_AGUA;
  EXPECT_EQ(conducir->GetCursorGrafico(&suelo, &actor), 59);
  actor.m_pHabitaculoDentro = nullptr;
}

// The driving cursor's saved form: the initialised byte, then 17 bytes of its own; an
// uninitialised cursor saves the byte alone, and a short stream fails.
TEST_F(Cursores, TheDrivingCursorSavesItsFieldsAfterTheInitialisedByte) {
  CCursorConducirSimple conducir;
  conducir.Init(10, V_CONDUCE_A_PUNTO, V_DEJA_DE_CONDUCIR, 0x40, 1);
  CStreamEscrituraMemoria escritura(64, 64);
  ASSERT_EQ(conducir.grabacarga(true, &escritura), 0);
  // The bytes follow Init's arguments: the initialised byte, then 10, the two verbs and the mask
  // as four bytes each with the lowest first, then the right-click byte. That is 1 + 16 + 1 = 18.
  // The verbs are stored as numbers (26 and 27), so renumbering them would change the saved form.
  const std::vector<uint8_t> esperado = {1, 10, 0, 0, 0, 26, 0, 0, 0, 27, 0, 0, 0, 0x40, 0, 0, 0, 1};
  ASSERT_EQ(Bytes(escritura), esperado);
  CCursorConducirSimple leido;
  CStreamLecturaMemoria lectura;
  ASSERT_EQ(CargaBytes(lectura, esperado), 0);
  ASSERT_EQ(leido.grabacarga(false, &lectura), 0);
  EXPECT_TRUE(leido.EstaInicializado());
  // The other unit has no cursor flag yet, so it shares no bit with the mask 0x40 and is no
  // target. Setting that bit on it below makes it one.
  EXPECT_FALSE(leido.EsBichoValido(&otro, &actor));
  otro.m_uFlagsCursor = 0x40;
  EXPECT_TRUE(leido.EsBichoValido(&otro, &actor)) << "the mask came back";
  // The actor has no cabin-use record here, so the true result comes from the loaded byte and not
  // from driving.
  EXPECT_TRUE(leido.SaleConClickDerecho(&actor)) << "the right-click byte came back";
  CCursorConducirSimple corto;
  CStreamLecturaMemoria lecturaCorta;
  // One byte is cut from the payload, but the envelope gives the matching size of 17. The stream
  // therefore loads with 0, and the failure comes from the cursor's own read.
  ASSERT_EQ(CargaBytes(lecturaCorta, std::vector<uint8_t>(esperado.begin(), esperado.end() - 1)), 0);
  EXPECT_EQ(corto.grabacarga(false, &lecturaCorta), 1);
  CCursorConducirSimple sinIniciar;
  CStreamEscrituraMemoria soloByte(64, 64);
  ASSERT_EQ(sinIniciar.grabacarga(true, &soloByte), 0);
  // An uninitialised cursor writes one 0 byte and none of its fields.
  EXPECT_EQ(Bytes(soloByte), std::vector<uint8_t>{0});
}

// Up and down: the direction is where the pointer lies against the unit's drawn position (level
// counts as up), the verb follows the climbing state, lifts take their own verbs, and the graphic
// agrees with the click.
TEST_F(Cursores, TheUpAndDownCursorFollowsThePointerAgainstTheUnit) {
  Motor motor;
  actor.m_pMotor = &motor;
  GECamara camara;  // screen y is minus world y
  // At the world origin the unit is drawn at screen height 0, so the sign of the pointer's camera
  // y gives the direction: -5 is above it and 5 below.
  actor.m_Pos.vPos = {0.0f, 0.0f, 0.0f};
  TInfoPickVisor pick = Suelo();
  pick.pCamara = &camara;
  const struct {
    TEstadoFisico eEstado;
    float fPunteroY;
    int32_t iVerbo;
  } casos[] = {
      {FST_ESCALANDO, 0.0f, V_SUBE_ESCALA},   {FST_ESCALANDO, -5.0f, V_SUBE_ESCALA},
      {FST_ESCALANDO, 5.0f, V_BAJA_ESCALA},   {FST_TREPANDO, -1.0f, V_SUBE_POSTE},
      {FST_TREPANDO, 1.0f, V_BAJA_POSTE},     {FST_ESCALANDO_MURO, -1.0f, V_SUBE_MURO},
      {FST_ESCALANDO_MURO, 1.0f, V_BAJA_MURO}, {FST_ENHABITACULO, -1.0f, -1},
      {FST_ANDANDO, -1.0f, -1},
  };
  const CursorLogicoSimple* subir = BuscaCursorLogicoSimple(12);
  for (const auto& k : casos) {
    actor.m_eEstadoFisico = k.eEstado;
    pick.fCamaraY = k.fPunteroY;
    const auto enviadas = Click(12, EVI_LBUTTONDOWN, &pick);
    // Checked before the verb, so it also covers the rows that order nothing: the arrow follows
    // the pointer even when the unit is not climbing.
    EXPECT_EQ(subir->GetCursorGrafico(&pick, &actor), k.fPunteroY <= 0.0f ? 101 : 102) << k.fPunteroY;
    if (k.iVerbo < 0) {
      EXPECT_TRUE(enviadas.empty()) << k.eEstado;
      continue;
    }
    ASSERT_EQ(enviadas.size(), 1u) << k.eEstado;
    EXPECT_EQ(enviadas[0].eVerbo, k.iVerbo) << k.eEstado << "/" << k.fPunteroY;
  }
  // The last row left the unit in FST_ANDANDO, so the pause goes out on a right release without
  // the unit climbing.
  ASSERT_EQ(Click(12, EVI_RBUTTONUP, &pick).size(), 1u);
  EXPECT_EQ(g_Enviadas[0].eVerbo, V_PAUSA_ESCALADA);
  // A lift: its own verbs, and its record's bytes choose the graphic.
  CBicho cabina;
  cabina.m_pHabitaculo = new CHabitaculo;
  cabina.m_pHabitaculo->m_iTipo = CHabitaculo::ASCENSOR;
  // The cabin's type makes the difference: FST_ENHABITACULO without a cabin ordered nothing in the
  // table above, and aboard a lift the same click gives the lift's verbs.
  actor.m_pHabitaculoDentro = &cabina;
  actor.m_eEstadoFisico = FST_ENHABITACULO;
  pick.fCamaraY = -1.0f;
  ASSERT_EQ(Click(12, EVI_LBUTTONDBLCLK, &pick).size(), 1u);
  EXPECT_EQ(g_Enviadas[0].eVerbo, V_SUBE_ASCENSOR);
  EXPECT_EQ(g_Enviadas[0].iSubtipo, 1);
  pick.fCamaraY = 1.0f;
  ASSERT_EQ(Click(12, EVI_LBUTTONDOWN, &pick).size(), 1u);
  EXPECT_EQ(g_Enviadas[0].eVerbo, V_BAJA_ASCENSOR);
  // The pointer stays below the unit, which would give 102, so the record overrules it: all zeros
  // still give 101. The third byte alone gives 102, the second alone 101, and both together, or
  // the first byte set, give 0.
  const struct {
    uint8_t ab[3];
    int32_t iGrafico;
  } registros[] = {{{1, 0, 0}, 0}, {{0, 0, 0}, 101}, {{0, 1, 0}, 101}, {{0, 0, 1}, 102}, {{0, 1, 1}, 0}};
  for (const auto& r : registros) {
    // A writable copy that lasts for one round only, which is why the cabin's pointer is cleared
    // after the loop.
    uint8_t ab[3] = {r.ab[0], r.ab[1], r.ab[2]};
    cabina.m_pInfoEspecial = ab;
    // The casts print the bytes as numbers; as uint8_t they would come out as characters.
    EXPECT_EQ(subir->GetCursorGrafico(&pick, &actor), r.iGrafico) << int(ab[0]) << int(ab[1]) << int(ab[2]);
  }
  cabina.m_pInfoEspecial = nullptr;
  cabina.m_pHabitaculo->m_iTipo = CHabitaculo::CAMION;
  EXPECT_TRUE(Click(12, EVI_LBUTTONDOWN, &pick).empty()) << "aboard any other cabin nothing";
  actor.m_pHabitaculoDentro = nullptr;
  // Without a motor, a pick or a camera nothing is ordered.
  actor.m_eEstadoFisico = FST_ESCALANDO;
  // The unit is climbing again, so the missing camera is the only thing that stops the order. Each
  // of the next checks likewise takes away one thing.
  pick.pCamara = nullptr;
  EXPECT_TRUE(Click(12, EVI_LBUTTONDOWN, &pick).empty());
  EXPECT_EQ(subir->GetCursorGrafico(&pick, &actor), 0);
  pick.pCamara = &camara;
  EXPECT_TRUE(Click(12, EVI_LBUTTONDOWN, nullptr).empty());
  actor.m_pMotor = nullptr;
  EXPECT_TRUE(Click(12, EVI_LBUTTONDOWN, &pick).empty());
  // Without a motor even the pause is not sent, though it depends neither on the climbing state
  // nor on a direction.
  EXPECT_TRUE(Click(12, EVI_RBUTTONUP, &pick).empty());
}

// Swimming: deep water swims, walkable ground climbs out, a boat afloat is boarded unless a
// German is aboard, and the graphic follows.
TEST_F(Cursores, TheSwimmingCursorSwimsClimbsOutAndBoardsAFreeBoat) {
  mundo_prueba::EntornoMundo entorno;
  CSector agua, orilla, tierra;
  agua.m_uTipo = AGUA;
  orilla.m_uTipo = ORILLA;
  orilla.m_uFlags |= SECTOR_TRANSITABLE;
  tierra.m_uTipo = TIERRA;
  CBicho aleman;
  aleman.m_eBando = ALEMAN;
  CBicho barca;
  barca.m_pHabitaculo = new CHabitaculo;
  {
    // The boat's cabin is set up from text with two entries, the first flagged COND. The test
    // needs a working cabin because it later puts a unit aboard.
    mundo_prueba::Documento doc("[ .TIPO ZODIAC .DATOS ( [ .FLAGS ( COND ) ] [ ] ) ]");
    ASSERT_EQ(barca.m_pHabitaculo->Init(&barca, doc.Raiz()), 0);
  }
  barca.m_Pos.pSector = &agua;
  TInfoPickVisor pick = Suelo();
  const CursorLogicoSimple* nadar = BuscaCursorLogicoSimple(15);
  const struct {
    CSector* pSector;
    IBicho* pBicho;
    int32_t iVerbo;
    int32_t iGrafico;
  } casos[] = {
      {&agua, nullptr, V_NADA_A_PUNTO, 24},
      {&orilla, nullptr, V_SAL_DEL_AGUA_EN_PUNTO, 0},
      {&agua, &barca, V_MONTA_VEHICULO, 61},
      {&agua, &otro, V_NADA_A_PUNTO, 24},
      {nullptr, nullptr, -1, 0},
  };
  for (const auto& k : casos) {
    pick.pSector = k.pSector;
    pick.pBicho = k.pBicho;
    EXPECT_EQ(nadar->GetCursorGrafico(&pick, &actor), k.iGrafico);
    const auto enviadas = Click(15, EVI_LBUTTONDOWN, &pick);
    if (k.iVerbo < 0) {
      EXPECT_TRUE(enviadas.empty());
      continue;
    }
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(enviadas[0].eVerbo, k.iVerbo);
    // The order keeps its target in a field that depends on the verb: boarding names the boat, the
    // other verbs a point. Each check must therefore read the part that matches the verb.
    if (k.iVerbo == V_MONTA_VEHICULO) { EXPECT_EQ(enviadas[0].u.bichoValor.pBicho, &barca); }
    if (k.iVerbo != V_MONTA_VEHICULO) { EXPECT_EQ(enviadas[0].u.pos.pSector, k.pSector); }
  }
  // A boat on land is no target; with a German aboard it is none either, and the click swims.
  barca.m_Pos.pSector = &tierra;
  EXPECT_FALSE(nadar->EsBichoValido(&barca, &actor));
  barca.m_Pos.pSector = &agua;
  // Nothing but the passenger changes from the boarding row above, so the refusal comes from him:
  // the same boat on the same water is no longer a target.
  ASSERT_NE(barca.m_pHabitaculo->MeteBicho(&aleman, FST_ANDANDO), nullptr);
  EXPECT_FALSE(nadar->EsBichoValido(&barca, &actor));
  pick.pSector = &agua;
  pick.pBicho = &barca;
  EXPECT_EQ(nadar->GetCursorGrafico(&pick, &actor), 24);
  ASSERT_EQ(Click(15, EVI_LBUTTONDBLCLK, &pick).size(), 1u);
  EXPECT_EQ(g_Enviadas[0].eVerbo, V_NADA_A_PUNTO);
  EXPECT_EQ(g_Enviadas[0].iSubtipo, 1);
  // Ground neither wet nor walkable, with no walkable ground near: nothing.
  pick.pSector = &tierra;
  pick.pBicho = nullptr;
  EXPECT_TRUE(Click(15, EVI_LBUTTONDOWN, &pick).empty());
  // The stop is sent even over ground where the left press found nowhere to go.
  ASSERT_EQ(Click(15, EVI_RBUTTONUP, &pick).size(), 1u);
  EXPECT_EQ(g_Enviadas[0].eVerbo, V_PARA_NADAR);
  // The passenger is taken out before both locals are destroyed, so neither goes while still tied
  // to the other.
  barca.m_pHabitaculo->SacaBicho(&aleman, FST_ANDANDO, false);
}

}  // namespace

// The sensitive cursor on a door: a member who may pass transfers goes through an open door (a
// double click runs), a blocked or sealed one takes no order, a door he may not use (small units
// only, diving in without the ability, no passing at all) is no target and the click walks to the
// point below it. The graphic tells the door's kind and state.
TEST_F(Cursores, TheSensitiveCursorGoesThroughDoorsTheMemberMayUse) {
  TInfoPuerta puerta;
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  otro.m_pInfoEspecial = &puerta;
  // The door asks for this right, and each case grants it to the member by default. The row "may
  // not pass" takes it away, and the click then walks to the ground below.
  otro.m_uFlagsUsable = FU_TRANSFER_PASAR;
  const CursorLogicoSimple* sensible = BuscaCursorLogicoSimple(2);
  const TInfoPickVisor pick = UnidadEnSuelo();
  struct Caso {
    const char* szCaso;
    // Changes the defaults set at the top of each round. The lambdas capture nothing, as they must
    // to convert to a plain function pointer, and so get the door, the record and the actor as
    // arguments.
    void (*fnPrepara)(TInfoPuerta&, TInfoAliado&, CBicho&);
    int32_t iCodigo;
    int32_t iVerbo;  // -1: nothing sent
    int32_t iGrafico;
  };
  // A door that is shut and a door he may not use differ: the first remains the target and
  // swallows the click, the second is passed over and the click walks. In hiding the click brings
  // him out, though the graphic still shows the open door's 55.
  const Caso casos[] = {
      {"open", [](TInfoPuerta&, TInfoAliado&, CBicho&) {}, EVI_LBUTTONDOWN, V_USA_TRANSFER, 55},
      {"open, run", [](TInfoPuerta&, TInfoAliado&, CBicho&) {}, EVI_LBUTTONDBLCLK, V_USA_TRANSFER, 55},
      {"blocked", [](TInfoPuerta& p, TInfoAliado&, CBicho&) { p.m_bBloqueada = 1; }, EVI_LBUTTONDOWN, -1, 56},
      {"padlocked", [](TInfoPuerta& p, TInfoAliado&, CBicho&) { p.m_bCandada = 1; }, EVI_LBUTTONDOWN, -1, 56},
      {"sealed kind 4", [](TInfoPuerta& p, TInfoAliado&, CBicho&) { p.m_bSellada = 1, p.m_iTipo = 4; },
       EVI_LBUTTONDOWN, -1, 75},
      {"kind 4", [](TInfoPuerta& p, TInfoAliado&, CBicho&) { p.m_iTipo = 4; }, EVI_LBUTTONDOWN, V_USA_TRANSFER, 62},
      {"kind 1", [](TInfoPuerta& p, TInfoAliado&, CBicho&) { p.m_iTipo = 1; }, EVI_LBUTTONDOWN, V_USA_TRANSFER, 61},
      {"kind 3", [](TInfoPuerta& p, TInfoAliado&, CBicho&) { p.m_iTipo = 3; }, EVI_LBUTTONDOWN, V_USA_TRANSFER, 57},
      {"small units only", [](TInfoPuerta& p, TInfoAliado&, CBicho&) { p.m_bSoloCanijos = 1; }, EVI_LBUTTONDOWN,
       V_VETE_A_PUNTO, 1},
      {"small units only, a small one",
       [](TInfoPuerta& p, TInfoAliado&, CBicho& b) { p.m_bSoloCanijos = 1, b.m_uFlagsBicho |= FL_BICHO_CANIJO; },
       EVI_LBUTTONDOWN, V_USA_TRANSFER, 55},
      {"diving in", [](TInfoPuerta& p, TInfoAliado&, CBicho&) { p.m_iModoAlEntrar = 2; }, EVI_LBUTTONDOWN,
       V_VETE_A_PUNTO, 1},
      {"diving in, able",
       [](TInfoPuerta& p, TInfoAliado& a, CBicho&) { p.m_iModoAlEntrar = 2, a.m_uCapacidades = 0x20; },
       EVI_LBUTTONDOWN, V_USA_TRANSFER, 55},
      {"may not pass", [](TInfoPuerta&, TInfoAliado& a, CBicho&) { a.m_uPuedeUsar = 0; }, EVI_LBUTTONDOWN,
       V_VETE_A_PUNTO, 1},
      {"carrying", [](TInfoPuerta&, TInfoAliado&, CBicho& b) { b.m_eEstadoFisico = FST_LLEVANDO_ALGO; },
       EVI_LBUTTONDOWN, V_USA_TRANSFER, 55},
      {"aboard", [](TInfoPuerta&, TInfoAliado&, CBicho& b) { b.m_eEstadoFisico = FST_ENHABITACULO; },
       EVI_LBUTTONDOWN, -1, 1},
      {"hidden", [](TInfoPuerta&, TInfoAliado& a, CBicho&) { a.m_uEstado = 0x40000; }, EVI_LBUTTONDOWN,
       V_SAL_DEL_ESCONDITE, 55},
      {"right", [](TInfoPuerta&, TInfoAliado&, CBicho&) {}, EVI_RBUTTONUP, V_DEJA_DE_IR, 55},
      {"moved over", [](TInfoPuerta&, TInfoAliado&, CBicho&) {}, EVI_MOUSEMOVE, -1, 55},
  };
  for (const Caso& k : casos) {
    puerta = TInfoPuerta{};
    // The reset has to come before the right is granted and before the case's own changes, or it
    // could wipe them.
    info.Reset();
    info.m_uPuedeUsar = FU_TRANSFER_PASAR;
    actor.m_eEstadoFisico = FST_ANDANDO;
    actor.m_uFlagsBicho = 0;
    k.fnPrepara(puerta, info, actor);
    EXPECT_EQ(sensible->GetCursorGrafico(&pick, &actor), k.iGrafico) << k.szCaso;
    const auto enviadas = Click(2, k.iCodigo, &pick);
    if (k.iVerbo < 0) {
      EXPECT_TRUE(enviadas.empty()) << k.szCaso;
      continue;
    }
    ASSERT_EQ(enviadas.size(), 1u) << k.szCaso;
    EXPECT_EQ(enviadas[0].eVerbo, k.iVerbo) << k.szCaso;
    EXPECT_EQ(enviadas[0].iSubtipo, k.iCodigo == EVI_LBUTTONDBLCLK ? 1 : 0) << k.szCaso;
    if (k.iVerbo == V_USA_TRANSFER) { EXPECT_EQ(enviadas[0].u.pBicho, &otro) << k.szCaso; }
    if (k.iVerbo == V_VETE_A_PUNTO) { EXPECT_EQ(enviadas[0].u.pos.pSector, &sector) << k.szCaso; }
  }
  actor.m_eEstadoFisico = FST_ANDANDO;
  actor.m_uFlagsBicho = 0;
  // The door record is a local of this test, and TearDown clears only the actor's pointers, not
  // this one.
  otro.m_pInfoEspecial = nullptr;
}

// Off the doors the sensitive cursor walks, swims when the member can, names the right click's
// verb by his state, and takes a squad member under the pointer as a target that orders nothing.
TEST_F(Cursores, TheSensitiveCursorElsewhereWalksSwimsAndStops) {
  const CursorLogicoSimple* sensible = BuscaCursorLogicoSimple(2);
  TInfoPickVisor suelo = Suelo();
  ASSERT_EQ(Click(2, EVI_LBUTTONDOWN, &suelo).size(), 1u);
  EXPECT_EQ(g_Enviadas[0].eVerbo, V_VETE_A_PUNTO);
  EXPECT_EQ(g_Enviadas[0].u.pos.vPos.x, 12.0f);
  EXPECT_EQ(sensible->GetCursorGrafico(&suelo, &actor), 1);
  sector.m_uFlags |= SECTOR_AUTOTRANSFER;
  EXPECT_EQ(sensible->GetCursorGrafico(&suelo, &actor), 58);
  // Cleared again because the next checks expect the plain graphic 1, and this flag would give 58.
  sector.m_uFlags &= ~SECTOR_AUTOTRANSFER;
  // Water: a swimmer swims, anyone else is not sent anywhere.
  sector.m_uTipo = AGUA;
  EXPECT_TRUE(Click(2, EVI_LBUTTONDOWN, &suelo).empty());
  EXPECT_EQ(sensible->GetCursorGrafico(&suelo, &actor), 1);
  // This ability bit is the only change from the refused click above: the order becomes a swim and
  // the graphic goes from 1 to 24.
  info.m_uCapacidades = 0x4;
  ASSERT_EQ(Click(2, EVI_LBUTTONDOWN, &suelo).size(), 1u);
  EXPECT_EQ(g_Enviadas[0].eVerbo, V_NADA_A_PUNTO);
  EXPECT_EQ(sensible->GetCursorGrafico(&suelo, &actor), 24);
  sector.m_uTipo = TIERRA;
  info.m_uCapacidades = 0;
  // A squad member: a target, with no order of his own.
  otro.m_uFlagsCursor = FL_CUR_MANEJABLE;
  const TInfoPickVisor unidad = UnidadEnSuelo();
  EXPECT_TRUE(sensible->EsBichoValido(&otro, &actor));
  EXPECT_FALSE(sensible->EsBichoValido(&actor, &actor)) << "not himself";
  // The same ground without the unit took a walking order, so the squad member uses up the click
  // as a target.
  EXPECT_TRUE(Click(2, EVI_LBUTTONDOWN, &unidad).empty());
  otro.m_uFlagsCursor = 0;
  // The right click, first match by the state word, nothing in the air or on a wall.
  const struct {
    TEstadoFisico e;
    uint32_t uEstado;
    int32_t iVerbo;
  } derechos[] = {
      {FST_ANDANDO, 0, V_DEJA_DE_IR},          {FST_ANDANDO, 0x80, V_DEJA_DE_IR},
      {FST_ANDANDO, 0x1000 | 0x100, V_DEJA_DE_APUNTAR_POR_TRANSFER},
      {FST_ANDANDO, 0x200, V_DEJA_DE_ASOMARTE}, {FST_PASANDO_CANALON, 0, V_DEJA_CANALON},
      {FST_ANDANDO, 0x40000, V_SAL_DEL_ESCONDITE}, {FST_ANDANDO, 0x80000, V_SAL_DEL_HOYO},
      {FST_CAYENDO, 0, -1},                    {FST_ESCALANDO_MURO, 0, -1},
      {FST_SALIENDO_HABITACULO, 0x80, -1},     {FST_ENFACHADA, 0x80, V_DEJA_DE_IR},
  };
  for (const auto& k : derechos) {
    actor.m_eEstadoFisico = k.e;
    info.m_uEstado = k.uEstado;
    const auto enviadas = Click(2, EVI_RBUTTONUP, &suelo);
    if (k.iVerbo < 0) {
      EXPECT_TRUE(enviadas.empty()) << k.e;
      continue;
    }
    ASSERT_EQ(enviadas.size(), 1u) << k.e << " " << k.uEstado;
    EXPECT_EQ(enviadas[0].eVerbo, k.iVerbo) << k.e << " " << k.uEstado;
  }
  actor.m_eEstadoFisico = FST_ANDANDO;
  info.m_uEstado = 0;
  EXPECT_FALSE(sensible->SaleConClickDerecho(&actor)) << "a right click never ends the sensitive mode";
}

// Its saved form: the initialised byte and 21 bytes of its fields.
TEST_F(Cursores, TheSensitiveCursorSavesItsSixFields) {
  CStreamEscrituraMemoria escritura(64, 64);
  ASSERT_EQ(BuscaCursorLogicoSimple(2)->grabacarga(true, &escritura), 0);
  // One initialised byte, five four-byte numbers with the lowest byte first (1, 1, 18, 19, 1) and
  // a closing byte: 1 + 20 + 1 = 22. The cursor comes from the table, so these values are the ones
  // it was created with, and changing its setup changes this list.
  const std::vector<uint8_t> esperado = {1, 1, 0, 0, 0, 1, 0, 0, 0, 18, 0, 0, 0, 19, 0, 0, 0, 1, 0, 0, 0, 0};
  ASSERT_EQ(Bytes(escritura), esperado);
  CCursorSensibleSimple leido;
  CStreamLecturaMemoria lectura;
  ASSERT_EQ(CargaBytes(lectura, esperado), 0);
  ASSERT_EQ(leido.grabacarga(false, &lectura), 0);
  // A newly loaded cursor accepts the unit by this flag, so the mask must have come from the
  // stream and not from the table's setup.
  otro.m_uFlagsCursor = FL_CUR_MANEJABLE;
  EXPECT_TRUE(leido.EsBichoValido(&otro, &actor)) << "the mask came back";
  otro.m_uFlagsCursor = 0;
  CCursorSensibleSimple corto;
  CStreamLecturaMemoria lecturaCorta;
  // Only the closing byte is missing and the envelope's size is right for what is left, so the
  // load succeeds and the cursor itself has to report the short read with 1.
  ASSERT_EQ(CargaBytes(lecturaCorta, std::vector<uint8_t>(esperado.begin(), esperado.end() - 1)), 0);
  EXPECT_EQ(corto.grabacarga(false, &lecturaCorta), 1);
}

}  // namespace VELTA_UNICO
