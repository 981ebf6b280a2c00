// The pending grenade queue: fuses count down to each grenade's explosion in order, a grenade
// without a sector leaves without one, and a queue saved between a throw and its burst comes back
// with its fuses, writes the same bytes and bursts on the same ticks; broken blocks are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../Mundo/BytesRegistro.h"
#include "../Mundo/MundoDeUnCuadrado.h"
#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Armas/GranadasPendientes.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Mundo.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

struct Granadas : ::testing::Test, MundoDeUnCuadrado {
  void SetUp() override { ASSERT_TRUE(pSector); }
  // The x of each explosion the world holds, in order.
  std::vector<float> Explosiones() const {
    std::vector<float> v;
    for (auto* n = w.m_lExplosiones.Primero(); n; n = w.m_lExplosiones.Siguiente(n)) {
      EXPECT_EQ(n->m_Elemento->m_iTipo, TIPO_EXPLOSION_GRANADA);
      v.push_back(n->m_Elemento->m_vPos.x);
    }
    return v;
  }
  // Grenades at x 10 (fuse 10), x 20 (fuse 5) and one without a sector (fuse 0).
  void Llena(CGranadasPendientes& g) {
    ASSERT_EQ(g.Init(), 0);
    g.Anade({{10, 50, 0}, pSector}, 10, 100.0f, nullptr);
    g.Anade({{20, 50, 0}, pSector}, 5, 200.0f, nullptr);
    g.Anade({{30, 50, 0}, nullptr}, 0, 100.0f, nullptr);
  }
};

std::vector<uint8_t> Graba(CGranadasPendientes& g) {
  StreamMemoria s;
  EXPECT_EQ(g.GrabaCarga(true, &s), 0);
  return s.datos;
}

TEST_F(Granadas, ExplotanEnElOrdenDeSusEspoletas) {
  CGranadasPendientes g;
  Llena(g);
  EXPECT_EQ(g.Init(), 1) << "initialised already";
  g.Run();
  EXPECT_EQ(g.Granadas().Num(), 2) << "the grenade without a sector leaves without exploding";
  EXPECT_TRUE(Explosiones().empty());
  for (int t = 2; t <= 4; ++t) g.Run();
  EXPECT_TRUE(Explosiones().empty());
  g.Run();  // tick 5
  EXPECT_EQ(Explosiones(), std::vector<float>{20});
  for (int t = 6; t <= 9; ++t) g.Run();
  EXPECT_EQ(Explosiones(), std::vector<float>{20});
  g.Run();  // tick 10
  EXPECT_EQ(Explosiones(), (std::vector<float>{20, 10}));
  EXPECT_EQ(g.Granadas().Num(), 0);
}

TEST_F(Granadas, ElBloqueTieneSusCamposEnOrden) {
  CGranadasPendientes vacia;
  EXPECT_EQ(Graba(vacia), (std::vector<uint8_t>{0, 0})) << "not initialised: the byte twice, nothing more";
  CGranadasPendientes g;
  ASSERT_EQ(g.Init(), 0);
  g.Anade({{10, 50, 0}, pSector}, 7, 100.0f, nullptr);
  Bytes b;
  b.u8(1).u8(1).u32(1);
  b.f32(10).f32(50).f32(0).u32(referencias.NumeroSector(pSector)).u32(0);
  b.i32(7).f32(100.0f).str("");
  EXPECT_EQ(Graba(g), b.d);
}

TEST_F(Granadas, GuardadaEntreLanzamientoYExplosionSigueIgual) {
  CGranadasPendientes a;
  Llena(a);
  for (int t = 0; t < 3; ++t) a.Run();
  const std::vector<uint8_t> bytes = Graba(a);
  CGranadasPendientes b;
  StreamMemoria s;
  s.datos = bytes;
  ASSERT_EQ(b.GrabaCarga(false, &s), 0);
  EXPECT_EQ(s.DameRestantes(), 0u);
  EXPECT_TRUE(b.Inicializado());
  ASSERT_EQ(b.Granadas().Num(), 2);
  const TGranadaPendiente& p = *b.Granadas().Primero()->m_Elemento;
  EXPECT_EQ(p.Pos.pSector, pSector);
  EXPECT_EQ(p.iEspoleta, 7);
  EXPECT_EQ(p.fValor, 100.0f);
  EXPECT_EQ(Graba(b), bytes);
  // Both burst on the same ticks: the loaded queue's explosions follow the first one's.
  for (int t = 4; t <= 10; ++t) {
    const size_t n0 = Explosiones().size();
    a.Run();
    const size_t n1 = Explosiones().size();
    b.Run();
    EXPECT_EQ(Explosiones().size() - n1, n1 - n0) << "tick " << t;
  }
  EXPECT_EQ(Explosiones(), (std::vector<float>{20, 20, 10, 10}));
}

TEST_F(Granadas, BloquesRotosSeRechazanYLaColaQuedaVacia) {
  CGranadasPendientes a;
  Llena(a);
  const std::vector<uint8_t> bytes = Graba(a);
  constexpr size_t kCuenta = 2, kPrimera = 6, kEspoleta = kPrimera + 20;
  struct Caso {
    const char* szNombre;
    size_t uOffset;
    uint32_t uValor;
  };
  const Caso casos[] = {
      {"inicializado 2", 0, 2},
      {"el segundo byte distinto", 1, 0},
      {"cuenta enorme", kCuenta, 0x7FFFFFFF},
      {"espoleta negativa", kEspoleta, 0xFFFFFFFF},
      {"sector que no existe", kPrimera + 12, 999},
  };
  for (const Caso& c : casos) {
    std::vector<uint8_t> roto = bytes;
    if (c.uOffset < 2)
      roto[c.uOffset] = uint8_t(c.uValor);
    else
      for (int k = 0; k < 4; ++k) roto[c.uOffset + size_t(k)] = uint8_t(c.uValor >> (8 * k));
    StreamMemoria s;
    s.datos = roto;
    CGranadasPendientes b;
    test_support::LogCapture log;
    EXPECT_EQ(b.GrabaCarga(false, &s), 1) << c.szNombre;
    EXPECT_FALSE(b.Inicializado()) << c.szNombre;
    EXPECT_EQ(b.Granadas().Num(), 0) << c.szNombre;
    EXPECT_TRUE(log.contains("ERR: ")) << c.szNombre << "\n" << log.text;
  }
  // Every cut fails and leaves the queue empty and not initialised (nothing leaks).
  for (size_t n = 0; n < bytes.size(); ++n) {
    StreamMemoria s;
    s.datos.assign(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
    CGranadasPendientes b;
    EXPECT_EQ(b.GrabaCarga(false, &s), 1) << n;
    EXPECT_FALSE(b.Inicializado()) << n;
    EXPECT_EQ(b.Granadas().Num(), 0) << n;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
