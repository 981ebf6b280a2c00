// The logical cursors: the table by id, the standard click, and the movement cursors' clicks and
// graphics over the mouse events and what lies under the pointer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "Interfaz/Cursores/CursoresMovimiento.h"
#include "Interfaz/CursoresLogicos.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Support/CapturaLog.h"

namespace {

std::vector<TOrdenUsuario> g_Enviadas;

// A unit that keeps the messages it hears.
class BichoOyente final : public CBicho {
 public:
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t) override {
    mensajes.push_back(iMensaje);
    return 0;
  }
  std::vector<int32_t> mensajes;
};

class Cursores : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Enviadas.clear();
    CursorLogicoSimple::s_fnDestino = [](const TOrdenUsuario& o) { g_Enviadas.push_back(o); };
    actor.m_pInfoAliado = &info;
    info.m_uEstado = 0;
    ASSERT_EQ(CreaCursoresLogicosSimples(), 0);
  }
  void TearDown() override {
    LiberaCursoresLogicosSimples();
    CursorLogicoSimple::s_fnDestino = nullptr;
    actor.m_pInfoAliado = nullptr;
  }
  // One click of the code on the pick; the orders sent.
  std::vector<TOrdenUsuario> Click(int32_t iId, int32_t iCodigo, const TInfoPickVisor* pPick) {
    g_Enviadas.clear();
    TEventoInput ev;
    ev.iTipo = iCodigo;
    TEventoVisor e;
    e.pEvento = &ev;
    e.pPick = pPick;
    BuscaCursorLogicoSimple(iId)->EvVisor_ClickEnMundo(&e, &actor);
    return g_Enviadas;
  }
  TInfoPickVisor Nada() { return {}; }
  TInfoPickVisor Suelo() {
    TInfoPickVisor p;
    p.vMundo = {12.0f, 34.0f, 1.0f};
    p.pSector = &sector;
    p.fCamaraX = 300.0f, p.fCamaraY = 200.0f;
    return p;
  }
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
  for (int32_t iId : {0, 22, 31, 32, 33}) {
    test_support::LogCapture log;
    EXPECT_EQ(BuscaCursorLogicoSimple(iId), nullptr) << iId;
    EXPECT_TRUE(log.text.empty()) << iId;
  }
  for (int32_t iId : {79, -1}) {
    test_support::LogCapture log;
    EXPECT_EQ(BuscaCursorLogicoSimple(iId), nullptr);
    EXPECT_TRUE(log.contains("ERR: Se a intentado buscar un cursor l\xF3gico simple con un Id no v\xE1lido")) << iId;
  }
  for (int32_t iId : {1, 10, 34}) {
    ASSERT_NE(BuscaCursorLogicoSimple(iId), nullptr) << iId;
    EXPECT_TRUE(BuscaCursorLogicoSimple(iId)->EstaInicializado()) << iId;
  }
  EXPECT_NE(dynamic_cast<CCursorAndarSimple*>(BuscaCursorLogicoSimple(1)), nullptr);
  EXPECT_NE(dynamic_cast<CCursorIrSimple*>(BuscaCursorLogicoSimple(34)), nullptr);
  EXPECT_EQ(RegistraCursorLogicoSimple(79, nullptr), 0) << "a null cursor is ignored";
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
    const TInfoPickVisor picks[] = {Nada(), Suelo(), UnidadEnSuelo()};
    const auto enviadas = Click(k.iCursor, k.iCodigo, &picks[k.iPick]);
    const std::string sCaso = std::to_string(k.iCursor) + "/" + std::to_string(k.iCodigo) + "/" + std::to_string(k.iPick);
    if (k.iVerbo < 0) {
      EXPECT_TRUE(enviadas.empty()) << sCaso;
      continue;
    }
    ASSERT_EQ(enviadas.size(), 1u) << sCaso;
    EXPECT_EQ(enviadas[0].eVerbo, k.iVerbo) << sCaso;
    EXPECT_EQ(enviadas[0].iSubtipo, k.iSubtipo) << sCaso;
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
  for (int32_t iCodigo : {EVI_LBUTTONDOWN, EVI_RBUTTONUP}) {
    const auto enviadas = Click(1, iCodigo, &suelo);
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(enviadas[0].eVerbo, V_SAL_DEL_ESCONDITE);
    float af[2];
    std::memcpy(af, enviadas[0].u.aiValores, sizeof af);
    EXPECT_EQ(af[0], 300.0f);
    EXPECT_EQ(af[1], 200.0f);
  }
  EXPECT_EQ(BuscaCursorLogicoSimple(1)->GetCursorGrafico(&suelo, &actor), 106);
}

TEST_F(Cursores, TheDefaultCursorIgnoresClicksWhileFalling) {
  const TInfoPickVisor suelo = Suelo();
  for (TEstadoFisico e : {FST_CAYENDO, FST_NADANDO, FST_ESCALANDO, FST_ENHABITACULO}) {
    actor.m_eEstadoFisico = e;
    EXPECT_TRUE(Click(1, EVI_LBUTTONDOWN, &suelo).empty()) << e;
    EXPECT_TRUE(Click(1, EVI_RBUTTONUP, &suelo).empty()) << e;
  }
  actor.m_eEstadoFisico = FST_PEGADO_PARED;
  const auto enviadas = Click(1, EVI_LBUTTONDOWN, &suelo);
  ASSERT_EQ(enviadas.size(), 1u);
  EXPECT_EQ(enviadas[0].eVerbo, V_DESPEGATE_DE_PARED) << "open ground leaves the wall";
}

TEST_F(Cursores, GraphicsAndRightClickExits) {
  TInfoPickVisor suelo = Suelo();
  const CursorLogicoSimple* andar = BuscaCursorLogicoSimple(1);
  EXPECT_EQ(andar->GetCursorGrafico(&suelo, nullptr), 0);
  EXPECT_EQ(andar->GetCursorGrafico(&suelo, &actor), 0);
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
    especial->EvVisor_ClickEnMundo(&e, nullptr);
  }
  EXPECT_EQ(otro.mensajes, (std::vector<int32_t>{MSG_ESPECIAL_LEFTCLICK, MSG_ESPECIAL_RIGHTCLICK}));
  EXPECT_TRUE(g_Enviadas.empty());
}

}  // namespace
