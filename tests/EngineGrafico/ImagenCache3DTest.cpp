// The elements of the model visuals' image cache: the pose-state words the state kind reads, the
// keys and hashes of the three kinds, and what a reused slot takes from the request.
#include "EngineGrafico/ImagenCache3D.h"

#include <gtest/gtest.h>

#include <cstring>

#include "EngineGrafico/EstadoModelo3D.h"

namespace VELTA_UNICO {

namespace {

template <class T>
const T* Falso(uintptr_t v) {
  return reinterpret_cast<const T*>(v);
}

// 2^32 / 360 binary units per degree.
int32_t Grados(double g) { return int32_t(int64_t(g * 4294967296.0 / 360.0)); }

TEST(ImagenCache3D, CuantizacionDeAngulos) {
  EXPECT_EQ(CuantizaAngulo(0x40000000, 0), 90);
  EXPECT_EQ(CuantizaAngulo(0x40000000, 2), 22);
  EXPECT_EQ(CuantizaAngulo(int32_t(0xC0000000), 2), -23);
  EXPECT_EQ(CuantizaReal(45.9f, 0), 45);
  EXPECT_EQ(CuantizaReal(-3.5f, 1), -2);
  EXPECT_EQ(CuantizaReal(3e10f, 0), 0);
}

// The words of the state kind, by their numbers in the pose state's field order.
TEST(ImagenCache3D, PalabrasDelEstado) {
  GEEstadoModelo3D e;
  const int32_t remapeo[1] = {0};
  e.m_pPistasActual = Falso<GETablaPistas>(0x1000);
  e.m_pPistasMezcla = Falso<GETablaPistas>(0x2000);
  e.m_fFrameActual = 7.5f;
  e.m_iObjeto = 11;
  e.m_bSombreadoAltura = true;
  e.m_iObjetoSombra = 16;
  e.m_pRemapeoMateriales = remapeo;
  uint32_t bits;
  std::memcpy(&bits, &e.m_fFrameActual, 4);
  struct Caso {
    int32_t palabra;
    uint64_t valor;
  } casos[] = {{0, 0x1000}, {1, 0x2000}, {2, bits}, {11, 11}, {13, 1}, {16, 16},
               {20, reinterpret_cast<uintptr_t>(remapeo)}, {33, 0}, {3, 0}, {12, 0}};
  for (const Caso& c : casos) EXPECT_EQ(PalabraEstado(e, c.palabra), c.valor) << c.palabra;
  // Negative mesh objects read as 32-bit words.
  e.m_iObjeto = -1;
  EXPECT_EQ(PalabraEstado(e, PALABRA_OBJETO), 0xFFFFFFFFu);
}

TEST(ImagenCache3D, ClaveDelEstado) {
  GEEstadoModelo3D e;
  e.m_pPistasActual = Falso<GETablaPistas>(3);
  e.m_iObjeto = 5, e.m_iObjetoSombra = 7;
  e.m_fFrameActual = 45.9f;
  TPeticionImagen3D p;
  p.bFlagVisual = true;
  p.iAngulo = 0x40000000;
  p.aAngulosVista[0] = 0x20000000, p.aAngulosVista[1] = int32_t(0xC0000000);
  p.pEstado = &e;
  p.pReproductor = Falso<GEReproductorAnimacion>(9);
  p.iNivel = 0;
  GEImagenCache3DEstado x, y;
  ASSERT_TRUE(x.Construye(p, 0, false));
  EXPECT_EQ(x.m_iUsos, 1);
  const uint32_t a = ((uint32_t(-90) << 8) + 45) << 8;
  EXPECT_EQ(uint32_t(x.m_iHash), (a + 0x1000000u + 3 + 45) ^ ((7u << 16) + 9 + 90 + 5));
  // Only the levels differ: equal keys.
  p.iNivel = 1;
  ASSERT_TRUE(y.Construye(p, 0, false));
  EXPECT_TRUE(x.Igual(y));
  p.bFlagVisual = false;
  y.Construye(p, 0, false);
  EXPECT_FALSE(x.Igual(y));
  // Poses that are not shared: blending, height shading, a material remap.
  const int32_t remapeo[1] = {0};
  for (int i = 0; i < 3; ++i) {
    GEEstadoModelo3D f = e;
    if (i == 0) f.m_pPistasMezcla = Falso<GETablaPistas>(4);
    if (i == 1) f.m_bSombreadoAltura = true;
    if (i == 2) f.m_pRemapeoMateriales = remapeo;
    p.pEstado = &f;
    y.Construye(p, 0, false);
    EXPECT_EQ(y.m_iHash, 0) << i;
  }
  // Level −1: no key, nothing computed.
  GEImagenCache3DEstado z;
  z.m_iAngulo1 = 77;
  p.iNivel = -1;
  EXPECT_FALSE(z.Construye(p, 0, false));
  EXPECT_FALSE(z.ClaveValida());
  EXPECT_EQ(z.m_iAngulo1, 77);
  EXPECT_EQ(z.m_iHash, 0);
  EXPECT_TRUE(z.Reutilizable());
  // A reused slot takes the whole key.
  EXPECT_TRUE(z.Asigna(x));
  EXPECT_TRUE(z.Igual(x));
  EXPECT_EQ(z.m_iHash, x.m_iHash);
  EXPECT_EQ(z.m_iNivel, 0);
  EXPECT_EQ(z.m_iUsos, 0);
}

TEST(ImagenCache3D, ClaveDeAngulos) {
  TPeticionImagen3D p;
  p.iAngulo = 0x40000000;
  p.aAngulosVista[0] = 0x20000000, p.aAngulosVista[1] = 0x10000000;
  p.bOtroEscenario = true;
  p.iNivel = 5;
  GEImagenCache3DAngulos x, y;
  ASSERT_TRUE(x.Construye(p, 1, false));
  EXPECT_EQ(x.m_iAngulo1, 45);
  EXPECT_EQ(uint32_t(x.m_iHash), (0x2000000u + 45) ^ ((11u << 16) + 22));
  EXPECT_EQ(x.m_iUsos, 0) << "this kind counts no use when built";
  EXPECT_TRUE(x.UsaControlador());
  EXPECT_EQ(x.Tipo(), 1);
  p.iNivel = 6;
  ASSERT_TRUE(y.Construye(p, 1, false));
  EXPECT_TRUE(x.Igual(y));
  // Used once: no longer reusable (the other kinds need two uses).
  EXPECT_TRUE(x.Reutilizable());
  x.m_iUsos = 1;
  EXPECT_FALSE(x.Reutilizable());
  TPeticionImagen3D cero;
  y.Construye(cero, 0, false);
  EXPECT_EQ(y.m_iHash, 1) << "a hash of 0 becomes 1";
}

TEST(ImagenCache3D, ClaveDelEfecto) {
  GEEstadoModelo3D e;
  e.m_pPistasActual = Falso<GETablaPistas>(0x40);
  e.m_fFrameActual = 9.0f;
  e.m_iObjeto = 2;
  TPeticionImagen3D p;
  p.pEstado = &e;
  p.iAngulo = Grados(41.5);
  p.aAngulosVista[0] = Grados(90.5), p.aAngulosVista[1] = Grados(40.5);
  p.iNivel = 0;
  GEImagenCache3DEfecto x, y;
  ASSERT_TRUE(x.Construye(p, 2, false));
  EXPECT_EQ(x.m_iUsos, 1);
  EXPECT_FALSE(x.UsaControlador());
  // Light 160 degrees, frame 9, angle 41, rotation 90, inclination 40, each shifted by 2.
  const uint32_t a = (uint32_t(160 >> 2) + uint32_t(9 >> 2)) * 256u + 0x40 + 0 + uint32_t(41 >> 2);
  const uint32_t b = (0u + uint32_t(40 >> 2) * 256u) * 256u + uint32_t(90 >> 2) + 2;
  EXPECT_EQ(uint32_t(x.m_iHash), a ^ b);
  // 41 and 43 degrees share the 4-degree step 40..43: equal keys; 44 does not.
  p.iAngulo = Grados(43.5);
  ASSERT_TRUE(y.Construye(p, 2, false));
  EXPECT_TRUE(x.Igual(y));
  EXPECT_EQ(x.m_iHash, y.m_iHash);
  p.iAngulo = Grados(44.2);
  y.Construye(p, 2, false);
  EXPECT_FALSE(x.Igual(y));
  // Each field of the key counts.
  GEImagenCache3DEfecto z;
  p.iAngulo = Grados(41.5);
  e.m_pRemapeoMateriales = Falso<int32_t>(0x80);
  z.Construye(p, 2, false);
  EXPECT_FALSE(x.Igual(z));
  e.m_pRemapeoMateriales = nullptr;
  p.bOtroEscenario = true;
  z.Construye(p, 2, false);
  EXPECT_FALSE(x.Igual(z));
  EXPECT_EQ(z.m_uFlags, GEImagenCache3D::FLAG_OTRO_ESCENARIO);
  // Not shared while two sequences blend.
  e.m_pPistasMezcla = Falso<GETablaPistas>(0x44);
  z.Construye(p, 2, false);
  EXPECT_EQ(z.m_iHash, 0);
  EXPECT_TRUE(z.ClaveValida());
  // An element with an invalid key has hash 0, no use and is always reusable.
  z.LiberaImagen();
  EXPECT_EQ(z.m_iHash, 0);
  EXPECT_EQ(z.m_iUsos, 0);
  EXPECT_TRUE(z.Reutilizable());
  // A level change of a valid key asks for a new drawing.
  x.m_bListo = true;
  x.SetNivel(1);
  EXPECT_FALSE(x.m_bListo);
  EXPECT_EQ(x.m_iNivel, 1);
  z.SetNivel(1);
  EXPECT_EQ(z.m_iNivel, -1);
}

}  // namespace

}  // namespace VELTA_UNICO
