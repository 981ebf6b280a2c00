// The network message: its sizes by type, its builders' bytes at their offsets, zeroed bytes where
// a sender sets nothing, and the checks that a received message passes before anyone reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Red/MsgRed.h"

namespace VELTA_UNICO {

// Copies exactly GetTam() bytes, so comparing the result with a literal checks the message's size
// and its contents together.
std::vector<uint8_t> Bytes(const CMsgRed& m) { return {m.GetDatos(), m.GetDatos() + m.GetTam()}; }

TEST(MsgRed, SizesFollowTheTypeTable) {
  struct Caso {
    int32_t iTipo;
    uint32_t uExtra, uTam;
  };
  // The extra count matters only for CHAT and ORDENES_USUARIO: 40 text bytes give 1 + 40 = 41, and
  // 100 order bytes give 14 + 100 = 114. SINCRONIZACION ignores its 5. Types outside the table, -1
  // included, count as the type byte alone.
  for (const Caso& c : {Caso{CMsgRed::CHAT, 1, 2}, Caso{CMsgRed::CHAT, 40, 41}, Caso{CMsgRed::SINCRONIZACION, 5, 1},
                        Caso{CMsgRed::SET_ALIADO_ESCOGIDO, 0, 5}, Caso{CMsgRed::SET_DATOS_JUGADOR, 0, 10},
                        Caso{CMsgRed::SET_COLOR_JUGADOR, 0, 9}, Caso{CMsgRed::SET_DATOS_PARTIDA, 0, 39},
                        Caso{CMsgRed::SET_DATOS_CHEATS, 0, 9}, Caso{CMsgRed::SWITCH_CHEAT, 0, 10},
                        Caso{CMsgRed::SALVAR_PARTIDA, 0, 6}, Caso{CMsgRed::ABANDONAR_JUEGO, 0, 6},
                        Caso{CMsgRed::JUEGO_ABANDONADO, 0, 1}, Caso{CMsgRed::ORDENES_USUARIO, 0, 14},
                        Caso{CMsgRed::ORDENES_USUARIO, 100, 114}, Caso{CMsgRed::SEND_CRC, 0, 18},
                        Caso{23, 0, 1}, Caso{255, 9, 1}, Caso{-1, 0, 1}})
    EXPECT_EQ(CMsgRed::GetMsgSize(c.iTipo, c.uExtra), c.uTam) << c.iTipo << " + " << c.uExtra;
}

// Each builder's bytes, field by field, little-endian; what a sender leaves unset is zero.
TEST(MsgRed, BuildersWriteTheirFieldsAtTheirOffsets) {
  CMsgRedChat chat;
  // Builders return true on failure, hence ASSERT_FALSE around each call that must succeed.
  ASSERT_FALSE(chat.Construye("hola"));
  EXPECT_EQ(Bytes(chat), (std::vector<uint8_t>{0, 'h', 'o', 'l', 'a', 0}));
  CMsgRedChat vacio;
  ASSERT_FALSE(vacio.Construye(""));
  EXPECT_EQ(vacio.GetTam(), 2u);

  CMsgRedDatosJugador j;
  ASSERT_FALSE(j.Construye(0x01020304, 2));
  // After type 5 comes 0x01020304 with its low byte first, then the 2 from offset 5. The last
  // byte, at offset 9, is one the builder leaves at zero.
  EXPECT_EQ(Bytes(j), (std::vector<uint8_t>{5, 4, 3, 2, 1, 2, 0, 0, 0, 0}));

  CMsgRedDatosPartida sinTabla;
  ASSERT_FALSE(sinTabla.Construye(1, 2, 1, nullptr));
  // The type byte and eight owners of 4 bytes fill offsets 0 to 32, so the first field after the
  // table sits at 33.
  std::vector<uint8_t> esperado(39, 0);
  esperado[0] = 7;
  esperado[33] = 1;
  esperado[34] = 2;
  esperado[38] = 1;
  EXPECT_EQ(Bytes(sinTabla), esperado) << "no owner table: its 32 bytes stay zero";
  // The -1 entries must come back signed, and the two different owners at places 1 and 7 would
  // expose a shifted index.
  const int32_t aDuenos[8] = {-1, 5, -1, -1, -1, -1, -1, 2};
  CMsgRedDatosPartida conTabla;
  ASSERT_FALSE(conTabla.Construye(0, 1, 0, aDuenos));
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(conTabla.GetPropietario(i), aDuenos[i]);

  CMsgRedSendCrc crc;
  ASSERT_FALSE(crc.Construye(0, 0xAABBCCDD, 0x11223344, 77));
  // The fourth argument, 77, goes right after the type, ahead of the two 32-bit values. The five
  // bytes from offset 13 are zero, which makes up the 18.
  EXPECT_EQ(Bytes(crc), (std::vector<uint8_t>{22, 77, 0, 0, 0, 0xDD, 0xCC, 0xBB, 0xAA, 0x44, 0x33, 0x22, 0x11, 0, 0, 0,
                                              0, 0}));

  CMsgRedDatosCheats cheats;
  ASSERT_FALSE(cheats.Construye(1, 0, 1, 1));
  EXPECT_EQ(Bytes(cheats), (std::vector<uint8_t>{9, 0, 0, 0, 0, 1, 0, 1, 1}));

  CMsgRedSwitchCheat sw;
  ASSERT_FALSE(sw.Construye(3, 1000));
  // The second argument is written first: 1000 is 0x3E8, so its bytes are E8 3 0 0, and the 3
  // follows at offset 5.
  EXPECT_EQ(Bytes(sw), (std::vector<uint8_t>{10, 0xE8, 3, 0, 0, 3, 0, 0, 0, 0}));

  CMsgRedRestartMision restart;
  ASSERT_FALSE(restart.Inicializa());
  EXPECT_EQ(restart.GetTipo(), CMsgRed::RESTART_MISION);
  EXPECT_EQ(restart.GetTam(), 6u);

  CMsgRedOrdenesUsuario ordenes;
  ASSERT_FALSE(ordenes.Inicializa(CMsgRed::ORDENES_USUARIO, 0, 0, 0));
  std::vector<uint8_t> cabecera(14, 0);
  cabecera[0] = 21;
  EXPECT_EQ(Bytes(ordenes), cabecera);
  EXPECT_EQ(ordenes.GetTam(), 14u) << "without orders: the header alone";
  EXPECT_EQ(ordenes.GetNumOrdenes(), 0);
  ordenes.PosicionOrdenes();
  // PosicionOrdenes leaves the buffer just past the 14-byte header, where the first order would
  // begin.
  EXPECT_EQ(ordenes.GetBuffer().GetPosicion(), 14u);
}

TEST(MsgRed, TypeNamesAreCutToTheBuffer) {
  CMsgRedAbandonarJuego m;
  ASSERT_FALSE(m.Inicializa());
  char sz[64];
  m.CopiaNombreTipo(sz, sizeof sz);
  EXPECT_STREQ(sz, "ABANDONAR_JUEGO");
  // The length counts the closing zero, so 5 leaves room for four letters.
  m.CopiaNombreTipo(sz, 5);
  EXPECT_STREQ(sz, "ABAN");
  // Filling the buffer first shows that the empty text is written by the call and not left over
  // from an earlier one.
  std::memset(sz, 'x', sizeof sz);
  m.CopiaNombreTipo(sz, 1);
  EXPECT_STREQ(sz, "") << "a length of 1 gives an empty text";
  CMsgRed sinc;
  ASSERT_FALSE(sinc.Inicializa(CMsgRed::SINCRONIZACION, 0, 0, 0));
  EXPECT_TRUE(sinc.EsDeSincronizacion());
  EXPECT_FALSE(m.EsDeSincronizacion());
  CMsgRed o;
  ASSERT_FALSE(o.Inicializa(CMsgRed::ORDENES_USUARIO, 0, 0, 3));
  EXPECT_FALSE(o.SeTraza());
  ASSERT_FALSE(o.Inicializa(CMsgRed::SEND_CRC, 0, 0, 0));
  EXPECT_FALSE(o.SeTraza());
  EXPECT_TRUE(m.SeTraza());
}

// What a peer sends is checked before it is read: too short or too long for its type, unknown
// types, a CHAT without its zero, an order count the bytes cannot hold, a relayed byte past 1.
TEST(MsgRed, ReceivedBytesAreCheckedAgainstTheirType) {
  struct Caso {
    std::vector<uint8_t> bytes;
    bool bValido;
    const char* szMotivo;
  };
  // Orders have a 14-byte header, with the count at offsets 9 to 12 and the relayed byte at 13.
  // The count is signed, so four 0xFF bytes read as -1, and it may not exceed the bytes after the
  // header: 15 bytes leave 1, which allows a count of 1.
  const std::vector<Caso> casos = {
      {{}, false, "sin bytes"},
      {{23}, false, "tipo desconocido 23"},
      {{255, 1, 2}, false, "tipo desconocido 255"},
      {{0}, false, "CHAT sin cero final"},
      {{0, 'a', 'b'}, false, "CHAT sin cero final"},
      {{0, 'a', 0}, true, ""},
      {{0, 0}, true, ""},
      {{5, 1, 0, 0, 0, 1, 0, 0, 0}, false, "mas corto que su tipo SET_DATOS_JUGADOR (9 bytes)"},
      {{5, 1, 0, 0, 0, 1, 0, 0, 0, 0}, true, ""},
      {{8}, true, ""},
      {{21, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, true, ""},
      {{21, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0}, false, "cuenta de ordenes 1 mas alla de sus 0 bytes"},
      {{21, 1, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 9}, false, "cuenta de ordenes -1 mas alla de sus 1 bytes"},
      {{21, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 9}, true, ""},
      {{22, 1, 2, 3}, false, "mas corto que su tipo SEND_CRC (4 bytes)"},
      // A fixed type with bytes past its fields, and relayed bytes other than 0 and 1.
      {{8, 0}, false, "mas largo que su tipo EMPEZAR_PARTIDA (2 bytes)"},
      {{11, 9, 0, 0, 0, 0, 7}, false, "mas largo que su tipo SALVAR_PARTIDA (7 bytes)"},
      {{11, 9, 0, 0, 0, 1}, true, ""},
      {{11, 9, 0, 0, 0, 2}, false, "byte de reenvio 2 en SALVAR_PARTIDA"},
      {{21, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0xFF}, false, "byte de reenvio 255 en ORDENES_USUARIO"},
  };
  for (const Caso& c : casos) {
    // An empty message has no type byte to read, so 255 stands in for it. Crea must return an
    // object even for unknown types, since it is dereferenced on the next line.
    auto m = CMsgRed::Crea(c.bytes.empty() ? 255 : c.bytes[0]);
    // The result is not checked because some cases are meant to be bad; EsValido gives the
    // verdict.
    m->InicializaDesdeDatos(c.bytes.data(), uint32_t(c.bytes.size()), 2, 0);
    std::string motivo;
    EXPECT_EQ(m->EsValido(&motivo), c.bValido) << c.szMotivo;
    // A valid message must leave motivo empty, which is why the good cases carry an empty reason.
    EXPECT_EQ(motivo, c.szMotivo);
    EXPECT_EQ(m->EsValido(), c.bValido) << "without a reason asked: " << c.szMotivo;
  }
}

TEST(MsgRed, ReceivedMessagesAreOfTheirTypesClass) {
  const uint8_t chat[] = {0, 'x', 'y', 0};
  // The class is chosen from the type byte alone, before the message has its bytes, so the two
  // must agree for the cast to CMsgRedChat below.
  auto m = CMsgRed::Crea(chat[0]);
  ASSERT_FALSE(m->InicializaDesdeDatos(chat, sizeof chat, 4, 1));
  ASSERT_NE(dynamic_cast<CMsgRedChat*>(m.get()), nullptr);
  EXPECT_STREQ(static_cast<CMsgRedChat*>(m.get())->GetTexto(), "xy");
  EXPECT_EQ(m->m_uOrigen, 4u);
  EXPECT_EQ(m->m_uDestino, 1u);
  // The temporary message lives until the end of the full expression, so the cast pointer is
  // compared while its object still exists.
  EXPECT_NE(dynamic_cast<CMsgRedPeticion*>(CMsgRed::Crea(CMsgRed::SALIR_DE_BRIEFING).get()), nullptr);
  EXPECT_NE(dynamic_cast<CMsgRedOrdenesUsuario*>(CMsgRed::Crea(CMsgRed::ORDENES_USUARIO).get()), nullptr);
}

// Bytes taken over a message's earlier ones let go of those first, whichever way they came: a
// message left without bytes (a received empty one) reads as none, not as what it held before.
TEST(MsgRed, TakenBytesReplaceWhatTheMessageHeld) {
  struct Caso {
    const char* szComo;
    // Brings the message to its starting state. It returns void because ASSERT_FALSE leaves the
    // function with a bare return, and that ends only the lambda, not the test.
    void (*Llena)(CMsgRed&);
  };
  const Caso casos[] = {
      {"new", [](CMsgRed&) {}},
      {"built", [](CMsgRed& m) { ASSERT_FALSE(m.Inicializa(CMsgRed::SALVAR_PARTIDA, 0, 0, 0)); }},
      {"copied", [](CMsgRed& m) {
         // This array is gone once the lambda returns, while the case after it hands over a
         // temporary vector.
         const uint8_t b[] = {CMsgRed::EMPEZAR_PARTIDA};
         ASSERT_FALSE(m.InicializaDesdeDatos(b, sizeof b, 3, 0));
       }},
      {"taken", [](CMsgRed& m) { ASSERT_FALSE(m.InicializaDesdeDatos(std::vector<uint8_t>{0, 'a', 0}, 3, 0)); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szComo);
    CMsgRed m;
    c.Llena(m);
    // Taking no bytes reports failure, yet it still clears the old contents and records the new
    // origin. The type then reads as 255.
    EXPECT_TRUE(m.InicializaDesdeDatos(std::vector<uint8_t>{}, 2, 1));
    EXPECT_EQ(m.GetTam(), 0u);
    EXPECT_EQ(m.GetDatos(), nullptr);
    EXPECT_EQ(m.GetTipo(), 255);
    EXPECT_EQ(m.m_uOrigen, 2u);
    // The failure before this must not stick: the same object takes a one-byte message and is
    // valid again.
    ASSERT_FALSE(m.InicializaDesdeDatos(std::vector<uint8_t>{CMsgRed::SINCRONIZACION}, 4, 0));
    EXPECT_EQ(Bytes(m), std::vector<uint8_t>{CMsgRed::SINCRONIZACION});
    EXPECT_TRUE(m.EsValido());
  }
}

}  // namespace VELTA_UNICO
