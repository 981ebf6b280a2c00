// A walker whose figure's sequences all have 0 frames: every timed and animated state of the
// motor still ends in a bounded number of ticks, and nothing divides by the frame count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "Base/MatematicaDet.h"
#include "EntornoPeaton.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Support/ScratchDir.h"

namespace {

using namespace peaton_prueba;

// The sample box figure with "Parado" and "Andar" cut to 0 frames, written by veltatool's abi.
std::string FiguraSinFrames() {
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/data/ANIMS/ABI/COMANDO.TXT");
  std::string texto((std::istreambuf_iterator<char>(in)), {});
  for (const char* sz : {"sequence Parado 20", "sequence Andar 16"}) {
    const size_t i = texto.find(sz);
    if (i == std::string::npos) return "";
    const std::string nuevo = std::string(sz).substr(0, std::string(sz).rfind(' ')) + " 0";
    texto.replace(i, std::string(sz).size(), nuevo);
  }
  test_support::ScratchDir dir;
  dir.write("CERO.TXT", texto);
  const std::string cmd = "'" + std::string(VELTA_TOOL) + "' abi '" + (dir.path / "CERO.TXT").string() + "' '" +
                          (dir.path / "CERO.ABI").string() + "' > /dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return "";
  return dir.read("CERO.ABI");
}

struct Caso {
  const char* szNombre;
  std::function<void(EntornoPeaton&, Peaton&)> orden;
  int iMaxTicks;
};

TEST(PeatonSecuenciasCero, EveryStateEndsInBoundedTicks) {
  const std::string abi = FiguraSinFrames();
  ASSERT_FALSE(abi.empty());
  const Caso casos[] = {
      {"a walk with a half turn first",
       [](EntornoPeaton&, Peaton& p) { p.m->GotoVel({10, 50, 0}, 1.6f, 0); }, 80},
      {"a walk with a start-walking turn",
       [](EntornoPeaton&, Peaton& p) { p.m->GotoVel({50, 110, 0}, 1.6f, 0); }, 80},
      {"a run and its run-out",
       [](EntornoPeaton&, Peaton& p) { p.m->GotoVel({50 + 150 * 0.6f, 50 + 150 * 0.8f, 0}, 6.0f, 1); }, 80},
      {"a slow half turn on the spot",
       [](EntornoPeaton&, Peaton& p) { p.m->Gira(det::angle_from_degrees(180), 1); }, 60},
      {"crouching", [](EntornoPeaton&, Peaton& p) { p.m->SetModoAgachado(); }, 10},
      {"crouching and standing up",
       [](EntornoPeaton& e, Peaton& p) {
         p.m->SetModoAgachado();
         e.TicksHasta(*p.m, 10);
         p.m->SetModoAndar();
       },
       10},
      {"a fall from 30 and getting up",
       [](EntornoPeaton&, Peaton& p) {
         p.b.m_Pos.vPos.z = 30.0f;
         p.m->PasaACayendo();
       },
       20},
  };
  for (const Caso& c : casos) {
    EntornoPeaton e(prueba::Cuadrado(0, 0, 400, 0));
    e.ani.dir.write("DATA/ANIMS/ABI/COMANDO.ABI", abi);
    Peaton& p = e.Nuevo("U", {50, 50, 0}, 0, true);
    ASSERT_EQ(p.b.Anim_GetNumFrames(SEC_ANDAR), 0) << "the figure's sequences have no frames";
    ASSERT_EQ(p.b.Anim_GetNumFrames(SEC_DE_PIE_A_EN_TIERRA), 0);
    c.orden(e, p);
    int n = 0;
    auto ocupado = [&] {
      const int32_t s = p.m->m_eEstadoInterno;
      return p.m->GetEstadoOrden() == Motor::EJECUTANDO || s == STIN_CAYENDO || s == STIN_INCORPORANDOSE_CAIDA;
    };
    for (; ocupado() && n < 1000; ++n) e.Tick();
    EXPECT_LE(n, c.iMaxTicks) << c.szNombre;
    EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO) << c.szNombre;
    EXPECT_LT(p.m->m_iTicksEstado, 1000u) << c.szNombre << ": no wrapped timer";
  }
}

}  // namespace
