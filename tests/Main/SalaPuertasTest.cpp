// The barracks' door room, in the real program on a copy of the sample data: the soldier's route
// from the west hall to the east hall's north-east corner goes by the south gap round the barrel
// and never into the north gap the crate closes; with the crate taken away it takes the north gap;
// COMANDO, placed there for the run, breaks the cell door with a running order and stands at its
// destination, both doors down, his action ended and no ERR line, also across a save and load
// in the middle of the break.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "AccionAliado.h"
#include "CopiaMuestra.h"
#include "Juego/GestorOrdenesUsuario.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/TramosPared.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/Puerta.h"
#include "Main/Programa.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

std::function<void(CJuego&)> g_Escena;
int32_t g_iResultado = -1;

int32_t Arranque(CJuego& juego) {
  // A load inside the scene starts the mission again: without this hook.
  CJuego::s_pfnArranquePrueba = nullptr;
  g_iResultado = juego.ArrancaMision("MUESTRA", "MUESTRA");
  if (g_iResultado == 0 && g_pMundo && g_Escena) g_Escena(juego);
  CJuego::s_pfnArranquePrueba = Arranque;
  return g_iResultado;
}

CBicho* Unidad(const char* szToken) { return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(szToken, false)) : nullptr; }
CSector* SectorEn(const CBicho& b, float x, float y) {
  CMapaSectores* m = g_pMundo->GetMapaSectores(b.m_iEscenario);
  return m ? m->GetSector2D(x, y) : nullptr;
}

class SalaPuertas : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(scratch.path);
    setenv("VELTA_QUIT_AFTER_FRAMES", "2", 1);
    CJuego::s_pfnArranquePrueba = Arranque;
  }
  void TearDown() override {
    CJuego::s_pfnArranquePrueba = nullptr;
    g_Escena = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  void Corre(std::function<void(CJuego&)> escena) {
    g_Escena = std::move(escena);
    g_iResultado = -1;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
    ASSERT_EQ(g_iResultado, 0);
  }
  test_support::ScratchDir scratch;
  fs::path antes;
};

// The soldier's walk to the east hall's north-east corner: the gaps he entered, and the longest he
// stood still before he got there.
struct TRonda {
  bool bLlega = false, bPorElSur = false, bPorElNorte = false;
  int iTicks = 0, iQuietoMax = 0;
  std::string sFallo;
};

TRonda Ronda(bool bSinCaja) {
  TRonda r;
  CBicho* s = Unidad("SOLDADO_PUERTAS");
  CBicho* caja = Unidad("CAJA_PUERTAS");
  if (!s || !caja) {
    r.sFallo = "no soldier or crate in the door room";
    return r;
  }
  CSector* sur = SectorEn(*s, 22100, 70);
  CSector* norte = SectorEn(*s, 22100, 230);
  if (bSinCaja) {
    // Away into the west hall's south-west corner, off both ways; registered again at once.
    const TVector3 v{21930, 30, 0};
    caja->SetPosicion(v, SectorEn(*caja, v.x, v.y), 0);
    g_pMundo->m_pTramosPared->Recalcula(g_pMundo->m_lBichosEsqu.m_Lista, g_pMundo->m_lChocablesFijos);
  }
  TVector3 antes = s->m_Pos.vPos;
  int iQuieto = 0;
  for (; r.iTicks < 2000 && !r.bLlega; ++r.iTicks) {
    g_pJuego->TickMundo();
    r.bPorElSur |= s->m_Pos.pSector == sur;
    r.bPorElNorte |= s->m_Pos.pSector == norte;
    const TVector3& v = s->m_Pos.vPos;
    iQuieto = (v.x == antes.x && v.y == antes.y) ? iQuieto + 1 : 0;
    if (iQuieto > r.iQuietoMax) r.iQuietoMax = iQuieto;
    antes = v;
    r.bLlega = std::hypot(v.x - 22270.0f, v.y - 270.0f) < 6.0f;
  }
  return r;
}

TEST_F(SalaPuertas, TheSoldierGoesBySouthRoundTheBarrelAndNeverIntoTheGapTheCrateCloses) {
  TRonda r;
  Corre([&](CJuego&) { r = Ronda(false); });
  ASSERT_EQ(r.sFallo, "");
  EXPECT_TRUE(r.bLlega) << "within " << r.iTicks << " ticks";
  EXPECT_TRUE(r.bPorElSur);
  EXPECT_FALSE(r.bPorElNorte);
  EXPECT_LT(r.iQuietoMax, 25) << "no stall on the way";
}

TEST_F(SalaPuertas, WithTheCrateTakenAwayTheSameRouteTakesTheNorthGap) {
  TRonda r;
  Corre([&](CJuego&) { r = Ronda(true); });
  ASSERT_EQ(r.sFallo, "");
  EXPECT_TRUE(r.bLlega) << "within " << r.iTicks << " ticks";
  EXPECT_TRUE(r.bPorElNorte);
  EXPECT_FALSE(r.bPorElSur);
}

// COMANDO in the east hall breaks the cell door down; with bGuarda the game is saved and loaded
// the tick the motor is first found in the middle of the break.
struct TDerribo {
  bool bTermina = false, bGuardado = false;
  TVector3 vPos{};
  CSector* pSector = nullptr;
  CSector* pCelda = nullptr;
  uint32_t aAngulo = 1;
  bool bFueraDerribada = false, bDentroDerribada = false, bActuando = true;
  std::string sFallo;
};

bool EnDerribo(const CBicho& b) {
  const auto* m = dynamic_cast<const MotorPeaton*>(b.m_pMotor);
  return m && m->m_eEstadoInterno >= STIN_ENCARANDO_DERRIBAR_PUERTA &&
         m->m_eEstadoInterno <= STIN_DERRIBANDO_PUERTA_DE_SECTOR;
}

TDerribo Derribo(CJuego& juego, bool bGuarda) {
  TDerribo d;
  CBicho* c = Unidad("COMANDO");
  CBicho* f = Unidad("PUERTA_CELDA_FUERA");
  GestorOrdenesUsuario* pOrdenes = juego.GetGestorOrdenesUsuario();
  if (!c || !f || !c->m_pMotor || !pOrdenes) {
    d.sFallo = "no COMANDO, cell door or order manager";
    return d;
  }
  // Placed for this run in the east hall, the cell door to his south-east.
  const TVector3 v{22200, 150, 0};
  c->SetPosicionEnEscenario(f->m_iEscenario, v, SectorEn(*f, v.x, v.y));
  if (!c->m_pMotor->Teleport(SectorEn(*f, v.x, v.y), v, 0, false)) {
    d.sFallo = "COMANDO could not be placed in the door room";
    return d;
  }
  TOrdenUsuario o;
  o.eVerbo = V_DERRIBAR_PUERTA;
  o.iSubtipo = 1;
  o.u.pBicho = f;
  if (pOrdenes->DaOrden(c, &o) != 0) {
    d.sFallo = "the break-down order was refused";
    return d;
  }
  for (int t = 0; t < 600; ++t) {
    g_pJuego->TickMundo();
    if (bGuarda && !d.bGuardado && EnDerribo(*c)) {
      d.bGuardado = true;
      if (juego.GrabaPartida("OUTPUT\\PUERTAS.SAV") != 0 || juego.CargaPartida("OUTPUT\\PUERTAS.SAV") != 0) {
        d.sFallo = "the save or the load mid-break failed";
        return d;
      }
      c = Unidad("COMANDO");
      f = Unidad("PUERTA_CELDA_FUERA");
      if (!c || !f) {
        d.sFallo = "COMANDO or the door is gone after the load";
        return d;
      }
    }
    const auto* info = static_cast<const TInfoPuerta*>(f->m_pInfoEspecial);
    if (info && info->m_bDerribada && !AliadoActuando(c) && c->m_pMotor->GetEstadoOrden() != Motor::EJECUTANDO) {
      d.bTermina = true;
      break;
    }
  }
  const CBicho* g = Unidad("PUERTA_CELDA_DENTRO");
  d.vPos = c->m_Pos.vPos;
  d.pSector = c->m_Pos.pSector;
  d.pCelda = SectorEn(*c, 22360, 150);
  d.aAngulo = c->m_aAngulo;
  d.bFueraDerribada = static_cast<const TInfoPuerta*>(f->m_pInfoEspecial)->m_bDerribada != 0;
  d.bDentroDerribada = g && static_cast<const TInfoPuerta*>(g->m_pInfoEspecial)->m_bDerribada != 0;
  d.bActuando = AliadoActuando(c);
  return d;
}

void CompruebaDerribo(const TDerribo& d, const test_support::LogCapture& log) {
  ASSERT_EQ(d.sFallo, "");
  EXPECT_TRUE(d.bTermina);
  EXPECT_NEAR(d.vPos.x, 22360.0f, 0.01f);
  EXPECT_NEAR(d.vPos.y, 135.0f, 0.01f);
  EXPECT_EQ(d.pSector, d.pCelda) << "in the cell";
  EXPECT_EQ(d.aAngulo, 0x40000000u) << "at the door's destination angle, facing north";
  EXPECT_TRUE(d.bFueraDerribada);
  EXPECT_TRUE(d.bDentroDerribada);
  EXPECT_FALSE(d.bActuando) << "his action ended";
  EXPECT_EQ(log.lines_starting("ERR"), "");
}

TEST_F(SalaPuertas, ComandoBreaksTheCellDoorDownAndStandsInTheCell) {
  TDerribo d;
  test_support::LogCapture log;
  Corre([&](CJuego& juego) { d = Derribo(juego, false); });
  CompruebaDerribo(d, log);
}

TEST_F(SalaPuertas, ASaveAndLoadInTheMiddleOfTheBreakEndsTheSameWay) {
  TDerribo d;
  test_support::LogCapture log;
  Corre([&](CJuego& juego) { d = Derribo(juego, true); });
  EXPECT_TRUE(d.bGuardado);
  CompruebaDerribo(d, log);
}

}  // namespace

}  // namespace VELTA_UNICO
