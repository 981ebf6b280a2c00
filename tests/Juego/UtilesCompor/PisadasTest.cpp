// Step sounds of allied walkers: who plays them, which code, restarts only on a radius change,
// and the error lines.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../Support/CapturaLog.h"
#include "../MundoPrueba.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/UtilesTransfer.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "PathToolPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

uint32_t Codigo(const char* sz) { return CodigoCuatroLetras(sz); }

// Records the persistent logical sounds; each created sound is a slot of `vivos`.
struct SonidosPasos final : ISonidosLogicos {
  int32_t Init() override { return 0; }
  void Run() override {}
  int32_t SetRadio(uint32_t, float) override { return 0; }
  // The handle is just a non-null address that differs between neighbouring sounds; it is never
  // read through. A creation made to fail returns null and is not recorded, so creados lists the
  // sounds that really started.
  EventoSonido* CreaContinuo(uint32_t uFli, const TVector3&, CSector*, IBicho*) override {
    if (bFallaCrear) return nullptr;
    creados.push_back(uFli);
    return reinterpret_cast<EventoSonido*>(&slots[creados.size() % 8]);
  }
  bool Borra(EventoSonido*) override {
    ++nBorrados;
    return true;
  }
  void Mueve(EventoSonido*, const TVector3& pos, CSector*) override { ultimaX = pos.x; }
  // -1 stands for a code without a radius, which the manager reports as an error.
  float GetRadio(uint32_t uFli) const override {
    auto it = radios.find(uFli);
    return it == radios.end() ? -1.0f : it->second;
  }
  std::map<uint32_t, float> radios;
  std::vector<uint32_t> creados;
  int nBorrados = 0;
  bool bFallaCrear = false;
  float ultimaX = 0;
  int slots[8] = {};
};

PathTool* CreaPrueba() { return new PathToolPrueba; }
void DestruyePrueba(PathTool* p) { delete p; }

struct Pisadas : ::testing::Test {
  EntornoMundo entorno;
  MundoPublicado m;
  SonidosPasos sonidos;
  TServiciosMovimiento anterior;
  CBicho bicho;
  MotorOrdenes motor;
  GestorMovimiento g;
  void SetUp() override {
    m.mundo.m_pSonidosLogicos = &sonidos;
    // Row CHUSMA of the plain suit: running "AN20", walking "AN10", swimming "NA10"/"NA30",
    // crouched "AR10".
    sonidos.radios = {{Codigo("AN20"), 6.0f}, {Codigo("AN10"), 3.0f}, {Codigo("NA10"), 3.0f},
                      {Codigo("NA30"), 5.0f}, {Codigo("AR10"), 1.5f}};
    anterior = g_ServiciosMovimiento;
    g_ServiciosMovimiento.fnCreaPathTool = CreaPrueba;
    g_ServiciosMovimiento.fnDestruyePathTool = DestruyePrueba;
    bicho.SetToken("PAISANO");
    bicho.m_eTipoInfoEspecial = INFO_ESPECIAL_ALIADO_SCRIPT;
    bicho.m_eBando = ALIADO;
    bicho.m_eEstadoFisico = FST_ANDANDO;
    bicho.m_pMotor = &motor;
    ASSERT_EQ(g.Init(nullptr), 0);
    ASSERT_EQ(g.SetBicho(&bicho), 0);
  }
  void TearDown() override {
    g.Termina();
    g.Libera();
    bicho.m_pMotor = nullptr;
    g_ServiciosMovimiento = anterior;
    // The sounds are declared after the world and so destroyed before it; the world's pointer is
    // cleared so that it doesn't refer to them any longer.
    m.mundo.m_pSonidosLogicos = nullptr;
  }
  // Orders a walk and checks that the manager is now in the primitive that waits for the path
  // tool. The tool is given no result, so the walk stays open and every Run that follows is a
  // walking tick.
  void Anda(uint8_t bCorrer) {
    ASSERT_EQ(g.IrAPunto({{10.0f, 0.0f, 0.0f}, nullptr}, 2.0f, bCorrer, 0, 0, 7, 43), 0);
    ASSERT_STREQ(GestorMovimiento::Primitivas()[g.IndicePrimitivaActual()].szNombre, "EsperaPathTool");
  }
};

TEST_F(Pisadas, TheCodeFollowsStateAndGaitAndOnlyAlliedWalkersPlay) {
  // The code depends on the physical state and the gait together, so one state can give two codes:
  // walking is AN10 and running AN20. Being stealthy silences the walk but not the run.
  struct Caso {
    const char* nombre;
    int32_t eEstado;
    uint8_t bCorrer;
    TBando eBando;
    uint32_t uFlagsBicho;
    const char* szCodigo;  // null: no sound
  };
  const Caso casos[] = {
      {"walking", FST_ANDANDO, 0, ALIADO, 0, "AN10"},
      {"running", FST_ANDANDO, 1, ALIADO, 0, "AN20"},
      {"carrying", FST_LLEVANDO_ALGO, 0, ALIADO, 0, "AN10"},
      {"swimming fast", FST_NADANDO, 1, ALIADO, 0, "NA30"},
      {"crouched", FST_AGACHADO, 0, ALIADO, 0, "AR10"},
      {"lying", FST_TUMBADO, 0, ALIADO, 0, nullptr},
      {"german", FST_ANDANDO, 0, ALEMAN, 0, nullptr},
      {"stealthy walking", FST_ANDANDO, 0, ALIADO, FL_BICHO_SIGILOSO, nullptr},
      {"stealthy running", FST_ANDANDO, 1, ALIADO, FL_BICHO_SIGILOSO, "AN20"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    sonidos.creados.clear();
    bicho.m_eEstadoFisico = TEstadoFisico(c.eEstado);
    bicho.m_eBando = c.eBando;
    bicho.m_uFlagsBicho = c.uFlagsBicho;
    Anda(c.bCorrer);
    g.Run();
    if (c.szCodigo) {
      ASSERT_EQ(sonidos.creados.size(), 1u);
      EXPECT_EQ(sonidos.creados[0], Codigo(c.szCodigo));
      EXPECT_EQ(g.m_fRadioPisadas, sonidos.radios[Codigo(c.szCodigo)]);
    } else {
      EXPECT_TRUE(sonidos.creados.empty());
      EXPECT_EQ(g.m_pSonidoPisadas, nullptr);
    }
    // Stopping also clears the way for the next case: walking and carrying share a code and a
    // radius, and a sound still playing with that radius would not be started again.
    g.Para();
    g.Run();
    EXPECT_EQ(g.m_pSonidoPisadas, nullptr) << "stopping removes the sound";
  }
}

TEST_F(Pisadas, OnlyARadiusChangeRestartsTheSoundWhichFollowsTheUnit) {
  // The codes still differ here but the radii are equal, which shows that the radius decides on a
  // restart and not the code.
  sonidos.radios[Codigo("AN20")] = 3.0f;  // running heard as far as walking
  Anda(0);
  g.Run();
  ASSERT_EQ(sonidos.creados.size(), 1u);
  bicho.m_Pos.vPos.x = 4.0f;
  // The gait is changed in the middle of the walk, without a new order, so that nothing but the
  // tick itself can react to it.
  g.m_bCorrer = 1;
  g.Run();
  EXPECT_EQ(sonidos.creados.size(), 1u) << "same radius: the walking sound goes on";
  EXPECT_EQ(sonidos.ultimaX, 4.0f);
  bicho.m_eEstadoFisico = FST_AGACHADO;
  g.Run();
  // Crouching lowers the radius from 3 to 1.5, so the old sound is removed and the new one created
  // within one tick.
  EXPECT_EQ(sonidos.creados, (std::vector<uint32_t>{Codigo("AN10"), Codigo("AR10")}));
  EXPECT_EQ(sonidos.nBorrados, 1);
  // Out of the walking primitives: removed, radius -1.
  bicho.m_eBando = ALEMAN;
  // The walk goes on, but the unit is no longer allied, so its sound is removed; the radius falls
  // back to -1, the value for no sound.
  g.Run();
  EXPECT_EQ(sonidos.nBorrados, 2);
  EXPECT_EQ(g.m_fRadioPisadas, -1.0f);
}

TEST_F(Pisadas, UnknownCodesAndFailedSoundsAreLogged) {
  test_support::LogCapture log;
  // Without an entry the radius comes back as -1, so no sound is tried at all, and the error
  // appears on both ticks.
  sonidos.radios.erase(Codigo("AN10"));
  Anda(0);
  g.Run();
  g.Run();
  EXPECT_EQ(log.count("ERR: GestorMovimiento: No ha encontrado el radio del sonido AN10\n"), 2u) << "every tick";
  EXPECT_TRUE(sonidos.creados.empty());
  sonidos.radios[Codigo("AN10")] = 3.0f;
  // Now the radius is known but the creation fails. Two ticks give a single error line, unlike the
  // missing radius above, which is logged anew each time.
  sonidos.bFallaCrear = true;
  g.Run();
  g.Run();
  EXPECT_EQ(log.count("ERR: GestorMovimiento: Error al playear el sonido logico AN10\n"), 1u);
}

}  // namespace

}  // namespace VELTA_UNICO
