// Saved bodies of the rule operations and conditions, the first-aid kit and two user actions:
// bytes written from the layouts by hand, read back into fresh objects and written again.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Juego/Comportamientos/ComporBotiquin.h"
#include "Juego/Intendencia/CondEvento.h"
#include "Juego/Intendencia/CondicionesBicho.h"
#include "Juego/Intendencia/CondicionesIntendencia.h"
#include "Juego/Intendencia/OperCambiaFlagsSectores.h"
#include "Juego/Intendencia/OperacionesIntendencia.h"
#include "Juego/Manejables/AccionesPostura.h"
#include "Juego/Manejables/AccionesSenuelo.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/MemoryStream.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the expected bytes by hand, field by field, so that the layout is checked against
// something other than the saving code. Every call returns the builder and can be chained.
struct B {
  Bytes b;
  B& u8(uint8_t v) { return b.push_back(v), *this; }
  B& i32(int32_t v) {
    // Lowest byte first; the cast to unsigned keeps the shift well defined for negative values. 77
    // becomes 4D 00 00 00.
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(uint32_t(v) >> (8 * k)));
    return *this;
  }
  // A fixed field of 32 bytes padded with zeros: "A" is 41 followed by 31 zeros. A text of 32
  // characters or more would be cut and have no final zero.
  B& token(const char* sz) {
    for (size_t k = 0; k < 32; ++k) b.push_back(k < std::strlen(sz) ? uint8_t(sz[k]) : 0);
    return *this;
  }
};

template <class T>
Bytes Graba(T& o, int32_t (T::*fn)(bool, CStreamGrabacarga*)) {
  // The method comes as a parameter because the saved classes do not share one name for it: the
  // rules use grabacarga, the user actions grabacargaDatos.
  CStreamEscrituraMemoria w(64, 64);
  EXPECT_EQ((o.*fn)(true, &w), 0);
  return Bytes(w.DameDatos(), w.DameDatos() + w.DameTamano());
}

// Reads `bytes` into a fresh object and checks it writes them again; returns the object.
template <class T>
std::unique_ptr<T> Relee(const Bytes& bytes, int32_t (T::*fn)(bool, CStreamGrabacarga*)) {
  auto o = std::make_unique<T>();
  // The reading stream loads itself from a file image, so the body is wrapped as one: the mark
  // SAVT, the body's length in 4 bytes with the lowest first, then the body.
  std::string fichero = "SAVT";
  for (int k = 0; k < 4; ++k) fichero.push_back(char(uint8_t(bytes.size() >> (8 * k))));
  fichero.append(bytes.begin(), bytes.end());
  test_support::MemoryStream f(Bytes(fichero.begin(), fichero.end()));
  CStreamLecturaMemoria r;
  EXPECT_EQ(r.CargaDeFichero(&f), 0);
  EXPECT_EQ(((*o).*fn)(false, &r), 0);
  // Nothing may be left over: a reader that skipped a field would otherwise pass unnoticed.
  EXPECT_EQ(r.DameRestantes(), 0u);
  EXPECT_EQ(Graba(*o, fn), bytes);
  return o;
}

TEST(ReglasGraba, OperationsWriteTheirValidByteTwiceThenTheirFields) {
  OperCambiaFlagIntendencia flag;
  EXPECT_EQ(Graba(flag, &OperCambiaFlagIntendencia::grabacarga), Bytes{0}) << "uninitialised: one byte 0";
  flag.m_bValido = 1, flag.m_iFlag = 3, flag.m_bValor = 0;
  // The valid byte stands twice, then come the flag number in 4 bytes and the value in 1.
  const Bytes b = B{}.u8(1).u8(1).i32(3).u8(0).b;
  EXPECT_EQ(Graba(flag, &OperCambiaFlagIntendencia::grabacarga), b);
  EXPECT_EQ(Relee(b, &OperCambiaFlagIntendencia::grabacarga)->m_iFlag, 3);

  OperMataBicho mata;
  mata.m_bValido = 1;
  std::strcpy(mata.m_szBicho, "SOLDADO1");
  const Bytes bm = B{}.u8(1).u8(1).i32(0).token("SOLDADO1").b;
  EXPECT_EQ(Graba(mata, &OperMataBicho::grabacarga), bm) << "no unit yet: an empty string, then the token";
  EXPECT_STREQ(Relee(bm, &OperMataBicho::grabacarga)->m_szBicho, "SOLDADO1");

  OperLanzaEvento evento;
  evento.m_bValido = 1, evento.m_iEvento = 0x45564E54;
  EXPECT_EQ(Graba(evento, &OperLanzaEvento::grabacarga), (B{}.u8(1).u8(1).i32(0x45564E54).b));

  OperCambiaFlagsSectores sectores;
  sectores.m_bValido = 1, sectores.m_iFlagsParaActivar = 4, sectores.m_iFlagsParaBorrar = 8;
  // The first number counts the sectors and the last tells whether a table follows; the two flag
  // masks, 4 and 8, stand between them.
  const Bytes bs = B{}.u8(1).u8(1).i32(0).i32(4).i32(8).i32(0).b;
  EXPECT_EQ(Graba(sectores, &OperCambiaFlagsSectores::grabacarga), bs) << "no table: presence 0";
  EXPECT_EQ(Relee(bs, &OperCambiaFlagsSectores::grabacarga)->m_iFlagsParaBorrar, 8);
}

TEST(ReglasGraba, ConditionsKeepTheirLatchAndOwnFields) {
  CondEvento c;
  c.m_bValido = 1, c.m_bSoloHastaPrimerTrue = 1, c.m_bEnganchada = 1, c.m_iTicksParaTrue = 2, c.m_iTicksTrue = 2;
  c.m_bUltimoResultado = 1, c.m_iEvento = 77, c.m_bEventoLlegado = 1;
  // The common part of a condition takes 14 bytes: five single bytes, two numbers for the ticks
  // and the last result. The event number and its arrived byte belong to this class.
  const Bytes b = B{}.u8(1).u8(1).u8(1).u8(0).u8(1).i32(2).i32(2).u8(1).i32(77).u8(1).b;
  EXPECT_EQ(Graba(c, &CondEvento::grabacarga), b);
  auto r = Relee(b, &CondEvento::grabacarga);
  EXPECT_TRUE(r->m_bEnganchada && r->m_bSoloHastaPrimerTrue) << "latched, checked until first true";
  r->EntregaEvento(77, 0);
  EXPECT_EQ(r->m_iEvento, 77);

  CondBichoEnBicho bb;
  bb.m_bValido = 1;
  std::strcpy(bb.m_szBicho, "A");
  std::strcpy(bb.m_szBichoGrande, "CAMION");
  // An untouched condition stores 1 and 0 as its two tick numbers; the two tokens follow the
  // common part.
  const Bytes bbb = B{}.u8(1).u8(1).u8(0).u8(0).u8(0).i32(1).i32(0).u8(0).token("A").token("CAMION").b;
  EXPECT_EQ(Graba(bb, &CondBichoEnBicho::grabacarga), bbb);
  EXPECT_STREQ(Relee(bbb, &CondBichoEnBicho::grabacarga)->m_szBichoGrande, "CAMION");

  CondZonaConSoldados z;
  z.m_bValido = 1, z.m_iZona = 2, z.m_bBando = 1;
  const Bytes bz = B{}.u8(1).u8(1).u8(0).u8(0).u8(0).i32(1).i32(0).u8(0).i32(2).u8(1).b;
  EXPECT_EQ(Graba(z, &CondZonaConSoldados::grabacarga), bz);
  Relee(bz, &CondZonaConSoldados::grabacarga);
}

TEST(ReglasGraba, CutBodiesFailAndLeaveTheObjectInvalid) {
  const Bytes completo = B{}.u8(1).u8(1).u8(0).u8(0).u8(0).i32(1).i32(0).u8(0).token("A").token("B").b;
  // The full body has 78 bytes: 14 common ones and two tokens of 32. The cuts fall after the first
  // valid byte, inside the second tick number, right before the first token, inside it, and one
  // byte before the end.
  for (size_t n : {size_t(1), size_t(10), size_t(14), size_t(30), completo.size() - 1}) {
    std::string fichero = "SAVT";
    // The header states the shortened length, so the file itself loads correctly and the failure
    // has to come from the object's own reading.
    for (int k = 0; k < 4; ++k) fichero.push_back(char(uint8_t(n >> (8 * k))));
    fichero.append(completo.begin(), completo.begin() + std::ptrdiff_t(n));
    test_support::MemoryStream f(Bytes(fichero.begin(), fichero.end()));
    CStreamLecturaMemoria r;
    ASSERT_EQ(r.CargaDeFichero(&f), 0);
    CondBichoEnBicho c;
    EXPECT_EQ(c.grabacarga(false, &r), 1) << n;
    // The valid byte that was read is 1, so a failed load has to set it back to 0.
    EXPECT_EQ(c.m_bValido, 0) << n;
  }
  // A sector table longer than the stream is refused before it is allocated.
  const Bytes enorme = B{}.u8(1).u8(1).i32(0x10000000).i32(0).i32(0).i32(1).b;
  std::string fichero = "SAVT";
  for (int k = 0; k < 4; ++k) fichero.push_back(char(uint8_t(enorme.size() >> (8 * k))));
  fichero.append(enorme.begin(), enorme.end());
  test_support::MemoryStream f(Bytes(fichero.begin(), fichero.end()));
  CStreamLecturaMemoria r;
  ASSERT_EQ(r.CargaDeFichero(&f), 0);
  // The body announces 268435456 sectors and a table, then ends. The load must fail with the table
  // still empty.
  OperCambiaFlagsSectores o;
  EXPECT_EQ(o.grabacarga(false, &r), 1);
  EXPECT_TRUE(o.m_Sectores.empty());
}

TEST(ReglasGraba, UserActionsWithoutUnitSaveTheirActiveByteOnly) {
  // Neither action has been given a unit, so its body is the single byte 0 and none of its other
  // fields is written.
  AUUsarMuneco m;
  EXPECT_EQ(Graba(m, &AUUsarMuneco::grabacargaDatos), Bytes{0});
  AUCambiarPostura p;
  EXPECT_EQ(Graba(p, &AUCambiarPostura::grabacargaDatos), Bytes{0});
  // The lone 0 must also load: the reader has to stop after it and not expect more fields.
  Relee(Bytes{0}, &AUUsarMuneco::grabacargaDatos);
}

}  // namespace

}  // namespace VELTA_UNICO
