// The two forms of a user order: every verb packs and unpacks, and saves and loads, field-equal;
// the packed bytes of each argument shape; and refusals of cut or wrong input that resolve nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Base/BufferBytes.h"
#include "Juego/Manejables/OrdenesPorVerbo.h"
#include "MundoOrdenes.h"
#include "Support/CapturaLog.h"
#include "Utils/CampoGrabacarga.h"

namespace VELTA_UNICO {

namespace {

using namespace ordenes_prueba;

// Little-endian bytes for the expected packed forms.
struct Bytes {
  std::vector<uint8_t> v;
  // The terminating NUL goes in too, so Texto("OTRO") adds 5 bytes and Texto("") adds a single 0,
  // which is how the cases spell an empty token.
  Bytes& Texto(const char* sz) { v.insert(v.end(), sz, sz + std::strlen(sz) + 1); return *this; }
  Bytes& U8(uint8_t b) { v.push_back(b); return *this; }
  // Low byte first: 267 is 0x010B and goes out as 0B 01.
  Bytes& U16(uint16_t u) { return U8(uint8_t(u)).U8(uint8_t(u >> 8)); }
  // The cast to uint32_t comes before the shift so that a negative value gives its two's
  // complement bytes: -1 becomes four FF.
  Bytes& I32(int32_t i) {
    for (int k = 0; k < 32; k += 8) U8(uint8_t(uint32_t(i) >> k));
    return *this;
  }
  // Copies the float's bits instead of converting its value, so the comparison with the packed
  // bytes is exact to the last bit.
  Bytes& F32(float f) {
    int32_t i;
    std::memcpy(&i, &f, 4);
    return I32(i);
  }
  // x, x + 0.5, -x as the test world's places are made.
  Bytes& Pos(float x, int32_t iSector, int32_t iMapa) { return F32(x).F32(x + 0.5f).F32(-x).I32(iSector).I32(iMapa); }
};

// Starts from an empty vector, so the result holds exactly one order and its size can be compared
// with the position that Desempaqueta reports.
std::vector<uint8_t> Empaqueta(const IBicho* p, const TOrdenUsuario& o) {
  std::vector<uint8_t> v;
  EmpaquetaOrden(p, o, v);
  return v;
}

// What one unpack leaves behind: its answer, both outputs, and how many bytes of the buffer it
// consumed.
struct Lectura {
  bool bBien;
  IBicho* pBicho;
  TOrdenUsuario orden;
  uint32_t uPosicion;
};

// The buffer only borrows the bytes of v, which must stay alive until the call returns; a
// temporary passed by the caller does.
Lectura Desempaqueta(const std::vector<uint8_t>& v) {
  CBufferBytes b;
  b.Set(static_cast<uint32_t>(v.size()), v.data(), CBufferBytes::MODO_PRESTADO);
  // Both outputs start out dirty, with a non-null unit pointer that is never dereferenced and a
  // verb that is not the default one. A refusal that returned without clearing them would then
  // show up in the tests that expect a null unit and a default order.
  Lectura l{false, reinterpret_cast<IBicho*>(1), {}, 0};
  l.orden.eVerbo = V_AGACHATE;
  l.bBien = DesempaquetaOrden(b, l.pBicho, l.orden);
  l.uPosicion = b.GetPosicion();
  return l;
}

class OrdenesPorVerbo : public ::testing::Test {
 protected:
  // Declaration order matters here: the world is built before it is published, and on destruction
  // the previous world is put back before this one goes away.
  MundoOrdenes mundo;
  MundoPublicado publicado{mundo};
  BichoOyente* aliado = mundo.Bicho(0);
};

// Takes each verb through pack, unpack and pack again. OrdenLlena picks the fields by the verb's
// argument kind, so a verb whose row names the wrong kind is filled, and then compared, by that
// same kind; the row itself is checked in TablasVerbosTest.
TEST_F(OrdenesPorVerbo, EveryVerbPacksAndUnpacksFieldEqual) {
  for (int32_t v = 0; v < NUM_VERBOS; ++v) {
    const TOrdenUsuario o = OrdenLlena(mundo, v);
    test_support::LogCapture log;
    const std::vector<uint8_t> paquete = Empaqueta(aliado, o);
    // A fully filled order must pack without a complaint. This includes kind 11, whose second
    // place OrdenLlena leaves without a sector on purpose.
    EXPECT_FALSE(log.contains("ERR")) << GetFilaVerbo(v)->szNombre << log.text;
    const Lectura l = Desempaqueta(paquete);
    // Stops the test here because a refused order has a null receiver, which the repacking below
    // would otherwise be given.
    ASSERT_TRUE(l.bBien) << GetFilaVerbo(v)->szNombre << log.text;
    EXPECT_EQ(l.pBicho, aliado);
    EXPECT_TRUE(MismosCampos(l.orden, o)) << GetFilaVerbo(v)->szNombre;
    // The reader must stop exactly at the end of the order, neither short nor past it, since
    // orders can follow one another in a buffer.
    EXPECT_EQ(l.uPosicion, paquete.size()) << GetFilaVerbo(v)->szNombre;
    EXPECT_EQ(Empaqueta(l.pBicho, l.orden), paquete) << GetFilaVerbo(v)->szNombre;
  }
}

// Compares whole packets with bytes written by hand, so a change made alike to the packer and the
// unpacker, which the round trip would not notice, fails here.
TEST_F(OrdenesPorVerbo, PackedBytesByArgumentShape) {
  struct Caso {
    const char* szNombre;
    TVerbo eVerbo;
    int32_t iSubtipo;
    Bytes argumento;  // after the token, the verb and the sub-kind byte
    const char* szError;  // a line the sender logs, or null
    void (*fnAjusta)(TOrdenUsuario&);
  };
  // Pos takes the sector before the map, the reverse of Pon in the test world. A missing sector
  // travels as the pair -1, -4947, and a missing wall or facade as -1. Sub-kind 300 is 0x012C, so
  // its low byte is 300 - 256 = 44.
  const Caso casos[] = {
      {"no argument", V_AGACHATE, 1, Bytes{}, nullptr, nullptr},
      {"a point", V_VETE_A_PUNTO, 1, Bytes{}.Pos(10.0f, 1, 0), nullptr, nullptr},
      {"a point without sector", V_VETE_A_PUNTO, 1, Bytes{}.Pos(10.0f, -1, -4947), "SECTOR NULO EN UNA ORDEN: V_VETE_A_PUNTO",
       [](TOrdenUsuario& o) { o.u.pos.pSector = nullptr; }},
      {"sub-kind above 255 travels as its low byte", V_VETE_A_PUNTO, 300 - 256, Bytes{}.Pos(10.0f, 1, 0), nullptr,
       [](TOrdenUsuario& o) { o.iSubtipo = 300; }},
      {"a unit", V_ACUCHILLA, 1, Bytes{}.Texto("OBJETIVO"), nullptr, nullptr},
      {"a null unit", V_ACUCHILLA, 1, Bytes{}.Texto(""), "BICHO NULO EN UNA ORDEN RED: V_ACUCHILLA",
       [](TOrdenUsuario& o) { o.u.pBicho = nullptr; }},
      {"a dummy by its owner", V_DISPARA_RIFLE_A_DUMMY, 1, Bytes{}.Texto("OBJETIVO"), nullptr, nullptr},
      {"a fence and its two sides", V_SALTA_VALLA, 1, Bytes{}.Texto("VALLA").U8(1).Pos(3.0f, 2, 0).U8(2).Pos(4.0f, 0, 1),
       nullptr, nullptr},
      {"a wall: its place, then its side", V_PEGATE_A_PARED, 1, Bytes{}.Pos(7.0f, 2, 1).I32(3), nullptr, nullptr},
      {"a null wall", V_PEGATE_A_PARED, 1, Bytes{}.Pos(7.0f, 2, 1).I32(-1), "PARED NULA EN UNA ORDEN: V_PEGATE_A_PARED",
       [](TOrdenUsuario& o) { o.u.InfoPared.pPared = nullptr; }},
      {"climbing from a cable", V_TREPA_PARED_CON_CABLE, 1, Bytes{}.Pos(1.0f, 0, 0).Pos(2.0f, 1, 1).I32(0).Texto("CABLE_NORTE"),
       nullptr, nullptr},
      {"a facade first, then the point", V_MUEVETE_POR_PARED, 1, Bytes{}.I32(1).Pos(8.0f, 2, 0), nullptr, nullptr},
      {"a null facade packs -1", V_MUEVETE_POR_PARED, 1, Bytes{}.I32(-1).Pos(8.0f, 2, 0), "FACHADA NULA EN UNA ORDEN :V_MUEVETE_POR_PARED",
       [](TOrdenUsuario& o) { o.u.InfoMoversePorFachada.pFachada = nullptr; }},
      {"pass an object", V_PASA_OBJETO, 1, Bytes{}.Texto("OBJETIVO").Texto("OTRO").Texto("VEHICULO").I32(3).I32(1).U8(9),
       nullptr, nullptr},
      {"eight raw bytes", V_CONDUCE_SEGUN_TECLADO, 1, Bytes{}.U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).U8(7).U8(8), nullptr, nullptr},
      {"a unit and a word", V_MONTA_VEHICULO, 1, Bytes{}.Texto("VEHICULO").I32(1), nullptr, nullptr},
  };
  for (const Caso& k : casos) {
    TOrdenUsuario o = OrdenLlena(mundo, k.eVerbo);
    // The adjustment runs after the order is filled, so each case differs from the full order in
    // one field only.
    if (k.fnAjusta) k.fnAjusta(o);
    test_support::LogCapture log;
    Bytes esperado;
    // The common head: "ALIADO" with its NUL takes 7 bytes, the verb 2 and the sub-kind 1, so a
    // verb without argument makes a packet of 10 bytes.
    esperado.Texto("ALIADO").U16(uint16_t(k.eVerbo)).U8(uint8_t(k.iSubtipo));
    esperado.v.insert(esperado.v.end(), k.argumento.v.begin(), k.argumento.v.end());
    EXPECT_EQ(Empaqueta(aliado, o), esperado.v) << k.szNombre;
    // A null reference is reported but does not stop the sender: the bytes were already compared
    // above, and here the log line is required as well.
    if (k.szError) {
      EXPECT_TRUE(log.contains(k.szError)) << k.szNombre << log.text;
    } else {
      EXPECT_FALSE(log.contains("ERR")) << k.szNombre << log.text;
    }
  }
}

TEST_F(OrdenesPorVerbo, NullReferencesArriveNull) {
  TOrdenUsuario o = OrdenLlena(mundo, V_VETE_A_PUNTO);
  o.u.pos.pSector = nullptr;
  test_support::LogCapture log;
  // The sender logs the null sector, yet the receiver must accept the order, keep the coordinates
  // and give back a null sector.
  const Lectura l = Desempaqueta(Empaqueta(aliado, o));
  ASSERT_TRUE(l.bBien);
  EXPECT_EQ(l.orden.u.pos.pSector, nullptr);
  EXPECT_EQ(l.orden.u.pos.vPos.x, 10.0f);
  // The second place of a climb from a fence may have no sector.
  const TOrdenUsuario valla = OrdenLlena(mundo, V_TREPA_PARED_CON_VALLA);
  const Lectura lv = Desempaqueta(Empaqueta(aliado, valla));
  ASSERT_TRUE(lv.bBien);
  EXPECT_EQ(lv.orden.u.InfoAccesoAFachadaDesdeValla.pos2.pSector, nullptr);
  EXPECT_TRUE(MismosCampos(lv.orden, valla));
}

// Tries each length from 0 up to one byte short of the whole packet; the whole one is valid and so
// left out. A cut may fall inside the token, the head or the argument, and each must clear both
// outputs.
TEST_F(OrdenesPorVerbo, EveryCutOfEveryVerbIsRefused) {
  test_support::LogCapture log;
  for (int32_t v = 0; v < NUM_VERBOS; ++v) {
    const std::vector<uint8_t> paquete = Empaqueta(aliado, OrdenLlena(mundo, v));
    for (size_t n = 0; n < paquete.size(); ++n) {
      const Lectura l = Desempaqueta(std::vector<uint8_t>(paquete.begin(), paquete.begin() + long(n)));
      ASSERT_FALSE(l.bBien) << GetFilaVerbo(v)->szNombre << " cut at " << n;
      ASSERT_EQ(l.pBicho, nullptr);
      ASSERT_TRUE(MismosCampos(l.orden, TOrdenUsuario{}));
    }
  }
}

// These packets are refused for what they say: a number outside its table, a name that finds
// nothing, or a malformed token.
TEST_F(OrdenesPorVerbo, WrongContentResolvesNothing) {
  struct Caso {
    const char* szNombre;
    Bytes paquete;
  };
  // The limits come from the test world: 3 sectors per map, 2 maps, 4 sides per sector and 2
  // facades, so sector 3, map 2 and side 4 are the first values out of range. The verb table has
  // 267 rows, so verb 267 is the first past its end. "OTRO" exists, but only "OBJETIVO" has a
  // dummy. Sector -1 means no sector only together with map -4947.
  const Caso casos[] = {
      {"verb 267", Bytes{}.Texto("ALIADO").U16(267).U8(0)},
      {"verb 65535", Bytes{}.Texto("ALIADO").U16(65535).U8(0)},
      {"a token without NUL", Bytes{}.U8('A').U8('L').U8('I')},
      {"a token longer than a token", Bytes{}.Texto("ALIADO_CON_UN_NOMBRE_DEMASIADO_LARGO").U16(21).U8(0)},
      {"an empty receiver", Bytes{}.Texto("").U16(21).U8(0)},
      {"an unknown receiver", Bytes{}.Texto("NADIE").U16(21).U8(0)},
      {"an unknown target", Bytes{}.Texto("ALIADO").U16(V_ACUCHILLA).U8(0).Texto("NADIE")},
      {"a sector past its map", Bytes{}.Texto("ALIADO").U16(V_VETE_A_PUNTO).U8(0).Pos(1.0f, 3, 0)},
      {"a map past the maps", Bytes{}.Texto("ALIADO").U16(V_VETE_A_PUNTO).U8(0).Pos(1.0f, 0, 2)},
      {"half the null pair", Bytes{}.Texto("ALIADO").U16(V_VETE_A_PUNTO).U8(0).Pos(1.0f, -1, 0)},
      {"a side past the sector", Bytes{}.Texto("ALIADO").U16(V_PEGATE_A_PARED).U8(0).Pos(1.0f, 0, 0).I32(4)},
      {"a side without a sector", Bytes{}.Texto("ALIADO").U16(V_PEGATE_A_PARED).U8(0).Pos(1.0f, -1, -4947).I32(0)},
      {"an unknown facade", Bytes{}.Texto("ALIADO").U16(V_MUEVETE_POR_PARED).U8(0).I32(9).Pos(1.0f, 0, 0)},
      {"an unknown cable",
       Bytes{}.Texto("ALIADO").U16(V_TREPA_PARED_CON_CABLE).U8(0).Pos(1.0f, 0, 0).Pos(1.0f, 0, 0).I32(0).Texto("OTRO_CABLE")},
      {"a unit without a dummy", Bytes{}.Texto("ALIADO").U16(V_DISPARA_RIFLE_A_DUMMY).U8(0).Texto("OTRO")},
      {"an inventory cell left of the grid",
       Bytes{}.Texto("ALIADO").U16(V_PASA_OBJETO).U8(0).Texto("OBJETIVO").Texto("OTRO").Texto("VEHICULO").I32(-1).I32(0).U8(0)},
      {"an inventory cell above the grid", Bytes{}.Texto("ALIADO").U16(V_COLOCA_OBJETO).U8(0).Texto("OBJETIVO").Texto("OTRO").I32(0).I32(-2).U8(0)},
  };
  for (const Caso& k : casos) {
    test_support::LogCapture log;
    const Lectura l = Desempaqueta(k.paquete.v);
    EXPECT_FALSE(l.bBien) << k.szNombre;
    EXPECT_EQ(l.pBicho, nullptr) << k.szNombre;
    EXPECT_TRUE(MismosCampos(l.orden, TOrdenUsuario{})) << k.szNombre;
    // The log is new for each case, so an error line left by an earlier one cannot satisfy this
    // check.
    EXPECT_TRUE(log.contains("ERR")) << k.szNombre;
  }
}

// The first order takes 7 + 2 + 1 + 6 = 16 bytes. Although its target is unknown, the reader must
// still move past all 16, or the second order would be read from the middle of the first.
TEST_F(OrdenesPorVerbo, AnOrderNamingSomethingMissingIsStillReadToItsEnd) {
  Bytes dos;
  dos.Texto("ALIADO").U16(V_ACUCHILLA).U8(0).Texto("NADIE");
  dos.Texto("ALIADO").U16(V_AGACHATE).U8(0);
  CBufferBytes b;
  b.Set(static_cast<uint32_t>(dos.v.size()), dos.v.data(), CBufferBytes::MODO_PRESTADO);
  IBicho* p = nullptr;
  TOrdenUsuario o;
  test_support::LogCapture log;
  EXPECT_FALSE(DesempaquetaOrden(b, p, o));
  // Uses the same buffer, without rewinding, and the same outputs as the refused call.
  ASSERT_TRUE(DesempaquetaOrden(b, p, o));
  EXPECT_EQ(o.eVerbo, V_AGACHATE);
  EXPECT_EQ(p, aliado);
}

// ---- The saved form.

std::vector<uint8_t> Graba(TOrdenUsuario o) {
  StreamMemoria s;
  CCampoGrabacarga c(true, &s);
  // One function both saves and loads, so it wants an order it may write to; o is a copy, which
  // lets callers pass a const order.
  EXPECT_TRUE(GrabaCargaOrden(c, true, o, &s));
  return s.datos;
}

// Succeeds only if the load does and the cursor ends on the last byte, so bytes left over count as
// a failure too.
bool Carga(const std::vector<uint8_t>& datos, TOrdenUsuario& o) {
  StreamMemoria s;
  s.datos = datos;
  CCampoGrabacarga c(false, &s);
  return GrabaCargaOrden(c, false, o, &s) && s.cursor == datos.size();
}

TEST_F(OrdenesPorVerbo, EveryVerbSavesLoadsAndSavesTheSameBytes) {
  for (int32_t v = 0; v < NUM_VERBOS; ++v) {
    const TOrdenUsuario o = OrdenLlena(mundo, v);
    const std::vector<uint8_t> datos = Graba(o);
    TOrdenUsuario cargada;
    ASSERT_TRUE(Carga(datos, cargada)) << GetFilaVerbo(v)->szNombre;
    EXPECT_TRUE(MismosCampos(cargada, o)) << GetFilaVerbo(v)->szNombre;
    EXPECT_EQ(Graba(cargada), datos) << GetFilaVerbo(v)->szNombre;
    // Each shorter record must fail as well, from the empty one to the one that lacks just its
    // last byte.
    for (size_t n = 0; n < datos.size(); ++n) {
      TOrdenUsuario cortada;
      ASSERT_FALSE(Carga(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)), cortada)) << v << " cut at " << n;
    }
  }
}

TEST_F(OrdenesPorVerbo, SavedLayouts) {
  struct Caso {
    const char* szNombre;
    TVerbo eVerbo;
    Bytes union_;  // between the verb and the sub-kind
    void (*fnAjusta)(TOrdenUsuario&);
  };
  // The order of fields differs from the packed form: here the wall's side goes before the place
  // and the facade after the point. A missing sector is -1, -1. The 9 before "OBJETIVO" is its 8
  // letters plus the NUL, and a missing dummy is just a presence word of 0.
  const Caso casos[] = {
      // The sub-kind is written twice for a verb without an argument.
      {"no argument", V_AGACHATE, Bytes{}.I32(1), nullptr},
      {"a point", V_VETE_A_PUNTO, Bytes{}.F32(10.0f).F32(10.5f).F32(-10.0f).I32(1).I32(0), nullptr},
      {"a point without sector", V_VETE_A_PUNTO, Bytes{}.F32(10.0f).F32(10.5f).F32(-10.0f).I32(-1).I32(-1),
       [](TOrdenUsuario& o) { o.u.pos.pSector = nullptr; }},
      {"a wall: its side, then the place", V_PEGATE_A_PARED,
       Bytes{}.I32(2).I32(1).I32(3).F32(7.0f).F32(7.5f).F32(-7.0f).I32(2).I32(1), nullptr},
      {"a dummy: presence, then its owner", V_DISPARA_RIFLE_A_DUMMY, Bytes{}.I32(1).I32(9).Texto("OBJETIVO"), nullptr},
      {"no dummy", V_DISPARA_RIFLE_A_DUMMY, Bytes{}.I32(0), [](TOrdenUsuario& o) { o.u.pDummy = nullptr; }},
      {"a facade after the point", V_MUEVETE_POR_PARED, Bytes{}.F32(8.0f).F32(8.5f).F32(-8.0f).I32(2).I32(0).I32(1), nullptr},
  };
  for (const Caso& k : casos) {
    TOrdenUsuario o = OrdenLlena(mundo, k.eVerbo);
    if (k.fnAjusta) k.fnAjusta(o);
    Bytes esperado;
    // The verb is written twice, first as the key and then as the order's own field. With the
    // sub-kind at the end, a point takes 8 + 20 + 4 = 32 bytes.
    esperado.I32(k.eVerbo).I32(k.eVerbo);
    esperado.v.insert(esperado.v.end(), k.union_.v.begin(), k.union_.v.end());
    esperado.I32(1);
    const std::vector<uint8_t> datos = Graba(o);
    EXPECT_EQ(datos, esperado.v) << k.szNombre;
    TOrdenUsuario cargada;
    ASSERT_TRUE(Carga(datos, cargada)) << k.szNombre;
    EXPECT_TRUE(MismosCampos(cargada, o)) << k.szNombre;
  }
}

TEST_F(OrdenesPorVerbo, WrongSavedOrdersFailTheLoad) {
  struct Caso {
    const char* szNombre;
    Bytes datos;
  };
  // The facade case uses -1, -1, a valid missing sector, so that only facade 9 is wrong. The dummy
  // case names a unit that exists but has no dummy.
  const Caso casos[] = {
      {"key 267", Bytes{}.I32(267).I32(267).I32(0).I32(0)},
      {"key -1", Bytes{}.I32(-1).I32(-1).I32(0).I32(0)},
      {"verb other than the key", Bytes{}.I32(V_AGACHATE).I32(V_LEVANTATE).I32(0).I32(0)},
      {"an unknown facade",
       Bytes{}.I32(V_MUEVETE_POR_PARED).I32(V_MUEVETE_POR_PARED).F32(1).F32(1).F32(1).I32(-1).I32(-1).I32(9).I32(0)},
      {"a sector that is not there", Bytes{}.I32(V_VETE_A_PUNTO).I32(V_VETE_A_PUNTO).F32(1).F32(1).F32(1).I32(7).I32(0).I32(0)},
      {"an unknown dummy owner", Bytes{}.I32(V_DISPARA_RIFLE_A_DUMMY).I32(V_DISPARA_RIFLE_A_DUMMY).I32(1).I32(5).Texto("OTRO").I32(0)},
  };
  for (const Caso& k : casos) {
    test_support::LogCapture log;
    TOrdenUsuario o;
    EXPECT_FALSE(Carga(k.datos.v, o)) << k.szNombre;
    // A failed load must leave the order at its default values, not half filled.
    EXPECT_TRUE(MismosCampos(o, TOrdenUsuario{})) << k.szNombre;
  }
  // The lookup answers null just outside the table on both sides, while V_NULO does have a
  // function.
  EXPECT_EQ(GetFuncSerializaOrden(NUM_VERBOS), nullptr);
  EXPECT_EQ(GetFuncSerializaOrden(-1), nullptr);
  EXPECT_NE(GetFuncSerializaOrden(V_NULO), nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
