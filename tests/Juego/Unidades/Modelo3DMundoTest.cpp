// The world model's saved record: the 184-byte block at its offsets, the prism's points and the
// highlight word, byte-identical after a load; names that end in 0 whatever the record holds, and
// point counts past the record or a highlight record refused.
#include <gtest/gtest.h>

#include <cstring>

#include "Juego/Unidades/Modelo3DMundo.h"
#include "Juego/Unidades/StreamMemoria.h"

namespace {

CModelo3DMundo Hoja() {
  CModelo3DMundo m;
  EXPECT_EQ(m.Init(1, "HOJA.ABI", "Abrir", 1, true), 0);
  const TVector2 p[4] = {{0, 0}, {20, 0}, {20, 4}, {0, 4}};
  EXPECT_EQ(m.SetPoligono(4, p, 80), 0);
  m.SetPosicion(1, 2, 3);
  m.SetPosicionSombra({4, 5, 6});
  m.SetAngulo(0x40000000u);
  m.SetEstatico(true);
  m.SetFrame(2.5f);
  return m;
}

TEST(Modelo3DMundo, RegistroDelModelo) {
  CModelo3DMundo m = Hoja();
  StreamMemoria s;
  ASSERT_EQ(m.Serializa(true, &s), 0);
  const std::vector<uint8_t>& d = s.datos;
  ASSERT_EQ(d.size(), 184u + 4 * 8 + 4);
  EXPECT_EQ(d[0], 1);  // initialised
  EXPECT_EQ(d[1], 1);  // preferred
  EXPECT_EQ(LeeU32(d, 4), 1u);  // shadow mode
  EXPECT_EQ(d[8], 1);           // static
  EXPECT_STREQ(reinterpret_cast<const char*>(&d[9]), "HOJA.ABI");
  EXPECT_EQ(LeeU32(d, 96), 0x40000000u);
  EXPECT_STREQ(reinterpret_cast<const char*>(&d[100]), "Abrir");
  EXPECT_EQ(LeeU32(d, 160), 1u);
  EXPECT_EQ(d[164], 0);
  EXPECT_EQ(d[165], 1);
  EXPECT_EQ(LeeU32(d, 180), 4u);
  EXPECT_EQ(LeeU32(d, 184 + 32), 0u);  // no highlight
  CModelo3DMundo n;
  ASSERT_EQ(n.Serializa(false, &s), 0);
  EXPECT_EQ(s.cursor, d.size());
  EXPECT_FLOAT_EQ(n.GetPosicionSombra().y, 5.0f);
  EXPECT_FLOAT_EQ(n.GetFrame(), 2.5f);
  StreamMemoria otra;
  ASSERT_EQ(n.Serializa(true, &otra), 0);
  EXPECT_EQ(otra.datos, d);
}

TEST(Modelo3DMundo, CargasRechazadasYNombresTerminados) {
  CModelo3DMundo m = Hoja();
  StreamMemoria s;
  ASSERT_EQ(m.Serializa(true, &s), 0);
  struct Caso {
    const char* sz;
    size_t uOffset;
    uint8_t uByte;
    bool bCarga;
  } casos[] = {{"points past the record", 183, 0x10, false},
               {"a highlight record", 184 + 32, 1, false},
               {"unterminated file name", 9 + 62, 'X', true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sz);
    StreamMemoria t;
    t.datos = s.datos;
    if (c.uOffset == 9 + 62)
      std::memset(t.datos.data() + 9, 'X', 63);
    else
      t.datos[c.uOffset] = c.uByte;
    CModelo3DMundo n;
    EXPECT_EQ(n.Serializa(false, &t) == 0, c.bCarga);
    if (c.bCarga) EXPECT_EQ(std::strlen(n.GetFichero()), 62u);
    else EXPECT_FALSE(n.EstaListo());
  }
  // Cut copies are refused.
  for (size_t k : {size_t(0), size_t(100), size_t(190), s.datos.size() - 1}) {
    StreamMemoria t;
    t.datos.assign(s.datos.begin(), s.datos.begin() + std::ptrdiff_t(k));
    CModelo3DMundo n;
    EXPECT_NE(n.Serializa(false, &t), 0) << k;
  }
}

TEST(Modelo3DMundo, SecuenciaYVolumen) {
  CModelo3DMundo m;
  EXPECT_EQ(m.Init(0, "", nullptr, 0, false), 1);  // no file: not ready
  ASSERT_EQ(m.Init(0, "MOLINO.ABI", nullptr, 2, false), 0);
  EXPECT_STREQ(m.GetSecuencia(), "");
  m.SetSecuencia("Girar");
  m.SetSecuencia(nullptr);  // empty or null plays sequence 0 and keeps no name
  EXPECT_STREQ(m.GetSecuencia(), "Girar");
  m.SetPosicionSombra({1, 1, 1});  // only a separate shadow has a position
  EXPECT_FLOAT_EQ(m.GetPosicionSombra().x, 0.0f);
  EXPECT_EQ(m.SetPoligono(-1, nullptr, 5), 1);
  ASSERT_EQ(m.SetCilindro(12, 40), 0);
  EXPECT_EQ(m.GetNumPuntos(), 0);
  EXPECT_FLOAT_EQ(m.GetRadio(), 12.0f);
}

}  // namespace
