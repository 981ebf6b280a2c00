// The rendered-image cache of the model visuals: sizing, search, replacement and the disuse
// countdown that destroys an unused cache.
#include "EngineGrafico/CacheImagenes3D.h"

#include <gtest/gtest.h>

#include "EngineGrafico/EstadoModelo3D.h"
#include "EngineGrafico/VisualModelo3D.h"

namespace VELTA_UNICO {

namespace {

// 2^32 / 360 binary units per degree.
int32_t Grados(double g) { return int32_t(int64_t(g * 4294967296.0 / 360.0)); }

// Requests of the first effect kind that differ by the visual's angle.
struct Peticiones {
  GEEstadoModelo3D estado;
  Peticiones() { estado.Init(); }
  TPeticionImagen3D De(int32_t grados) {
    TPeticionImagen3D p;
    p.iAngulo = Grados(grados);
    p.pEstado = &estado;
    return p;
  }
};

TEST(CacheImagenes3D, MaximoConPaso) {
  GECacheImagenes3DDe<GEImagenCache3DEfecto> c;
  struct Caso {
    int32_t maximo, paso;
    bool reemplazo;
    int32_t esperado, pasoEsperado;
  } casos[] = {{10, 3, false, 11, 3}, {11, 3, false, 11, 3}, {4, 1, false, 4, 1}, {10, 3, true, 10, 1}};
  for (const Caso& k : casos) {
    ASSERT_EQ(c.Init(k.maximo, k.paso, 0, k.reemplazo), 0);
    EXPECT_TRUE(c.EsValida());
    EXPECT_EQ(c.GetMaximo(), k.esperado) << k.maximo << " " << k.paso;
    EXPECT_EQ(c.GetPaso(), k.pasoEsperado);
  }
}

// Four keys fill four elements; a repeated key finds its element and counts a use; the fifth key
// replaces the first reusable element from the cursor.
TEST(CacheImagenes3D, CincoClavesEnCuatro) {
  Peticiones p;
  GECacheImagenes3DDe<GEImagenCache3DEfecto> c;
  ASSERT_EQ(c.Init(4, 1, 0, false), 0);
  GEImagenCache3D* e[4];
  for (int i = 0; i < 4; ++i) {
    e[i] = c.Busca(p.De(10 * i));
    ASSERT_NE(e[i], nullptr);
    EXPECT_EQ(c.GetInicioBusqueda(), i);
    EXPECT_EQ(e[i]->m_iUsos, 2) << "one use when built, one when handed out";
  }
  EXPECT_EQ(c.GetNum(), 4);
  EXPECT_EQ(c.Busca(p.De(20)), e[2]);
  EXPECT_EQ(e[2]->m_iUsos, 3);
  EXPECT_EQ(c.GetInicioBusqueda(), 3) << "the search start rests past the hit";
  // Nobody is reusable (each used twice or more): the fifth key gets nothing.
  EXPECT_EQ(c.Busca(p.De(40)), nullptr);
  // Element 1 drops to one use: it is the one replaced.
  e[1]->m_iUsos = 1;
  GEImagenCache3D* quinto = c.Busca(p.De(40));
  EXPECT_EQ(quinto, e[1]);
  EXPECT_EQ(c.GetNum(), 4);
  EXPECT_FALSE(quinto->m_bListo);
  EXPECT_EQ(c.Busca(p.De(40)), e[1]) << "the replaced slot holds the new key";
  EXPECT_NE(c.Busca(p.De(10)), e[1]) << "and no longer the old one";
}

// A blending pose gives hash 0: never matched, so every request takes another element.
TEST(CacheImagenes3D, HashCeroNuncaCoincide) {
  Peticiones p;
  int falso = 0;
  p.estado.m_pPistasMezcla = reinterpret_cast<const GETablaPistas*>(&falso);
  GECacheImagenes3DDe<GEImagenCache3DEfecto> c;
  ASSERT_EQ(c.Init(8, 1, 0, false), 0);
  GEImagenCache3D* a = c.Busca(p.De(0));
  GEImagenCache3D* b = c.Busca(p.De(0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->m_iHash, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(c.GetNum(), 2);
  // Invalid cache or a request without a key: nothing.
  TPeticionImagen3D sinClave = p.De(0);
  sinClave.iNivel = -1;
  EXPECT_EQ(c.Busca(sinClave), nullptr);
  GECacheImagenes3DDe<GEImagenCache3DEfecto> invalida;
  EXPECT_EQ(invalida.Busca(p.De(0)), nullptr);
}

// With prefer-replacement a miss reuses a reusable element before the array grows.
TEST(CacheImagenes3D, PreferenciaDeReemplazo) {
  Peticiones p;
  GECacheImagenes3DDe<GEImagenCache3DAngulos> c;
  ASSERT_EQ(c.Init(8, 1, 0, true), 0);
  GEImagenCache3D* a = c.Busca(p.De(0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->m_iUsos, 1) << "kind 1 counts no use when built";
  a->m_iUsos = 0;
  EXPECT_EQ(c.Busca(p.De(90)), a);
  EXPECT_EQ(c.GetNum(), 1);
  EXPECT_NE(c.Busca(p.De(180)), a) << "a used element is not reusable: the array grows";
  EXPECT_EQ(c.GetNum(), 2);
}

// A visual whose cache goes unused for 125 ticks loses it on the 125th tick; a use on tick 124
// starts the countdown again.
TEST(CacheImagenes3D, DesusoDe125Ticks) {
  GEVisualModelo3D v;
  ASSERT_EQ(v.Init(), 0);
  ASSERT_EQ(GECacheImagenes3D::Crea(v), 0);
  ASSERT_NE(v.m_pCache, nullptr);
  GECacheImagenes3D* cache = v.m_pCache.get();
  Peticiones p;
  v.m_apElementos[0] = cache->Busca(p.De(0));
  for (int i = 1; i <= 124; ++i) GECacheImagenes3D::TickDesuso(v);
  ASSERT_EQ(GECacheImagenes3D::Crea(v), 0);
  EXPECT_EQ(v.m_pCache.get(), cache) << "kept, countdown back at 125";
  for (int i = 1; i < 125; ++i) GECacheImagenes3D::TickDesuso(v);
  EXPECT_NE(v.m_pCache, nullptr);
  GECacheImagenes3D::TickDesuso(v);
  EXPECT_EQ(v.m_pCache, nullptr);
  EXPECT_EQ(v.m_apElementos[0], nullptr);
  // Modes: 0 kind 2, 1 kind 3, 2 kind 1 (the default), others none.
  const struct {
    int32_t modo, tipo;
  } modos[] = {{0, 2}, {1, 3}, {2, 1}};
  for (const auto& m : modos) {
    auto c = GECacheImagenes3D::NuevaDeModo(m.modo);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Init(2, 1, 0, false), 0);
    GEImagenCache3D* e = c->Busca(p.De(0));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Tipo(), m.tipo);
  }
  EXPECT_EQ(GECacheImagenes3D::NuevaDeModo(3), nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
