// The handling-point descriptor: the kinds its records give, what each kind requires, the
// run-time default, and its saved block (round trip, refused counts and cut blocks).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "Juego/Unidades/Componentes.h"
#include "StreamMemoria.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// One record and what Lee must leave behind: 0 for accepted or 1 for refused, then the kind and
// the number of points. The kind is expected on refusals too, since it is set before the missing
// part is noticed: an ASCENSOR with only its lower stop returns 1 but leaves kind 9.
struct CasoLectura {
  const char* szRegistro;
  int32_t iResultado;
  int32_t iTipo;
  int32_t iPuntos;
};

// Each record is the value of PUNTOMANEJO.
constexpr CasoLectura kLecturas[] = {
    {"[ .TIPO SOLIDO_SIMPLE ]", 0, 1, 0},
    {"[ .TIPO solido_simple ]", 0, 0, 0},
    {"[ ]", 0, 0, 0},
    {"[ .TIPO SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO ]", 1, 3, 0},
    {"[ .TIPO SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO .ANGULO 90 ]", 0, 3, 0},
    {"[ .TIPO APROXIMACION ]", 0, 5, 0},
    {"[ .TIPO APROXIMACION_A_PELO ]", 0, 4, 0},
    {"[ .TIPO ZODIAC ]", 1, 6, 0},
    {"[ .TIPO ZODIAC .PUNTOS ( ) ]", 1, 6, 0},
    {"[ .TIPO ZODIAC .PUNTOS ( [ .POS ( 1 2 3 ) .ASIENTO 1 ] [ .POS ( -4 5 0 ) .ASIENTO 2 ] ) ]", 0, 6, 2},
    {"[ .TIPO PRECONFIGURADO .PUNTOS ( [ .POS ( 7 0 0 ) .ASIENTO 4 ] ) ]", 0, 7, 1},
    {"[ .TIPO PRECONFIGURADO_HABITACULO .PUNTOS ( [ .POS ( 0 9 0 ) .ASIENTO 3 ] ) ]", 0, 8, 1},
    {"[ .TIPO ASCENSOR .POS_ABAJO ( 0 0 0 ) ]", 1, 9, 0},
    {"[ .TIPO ASCENSOR .POS_ABAJO ( 1 2 0 ) .POS_ARRIBA ( 1 2 40 ) ]", 0, 9, 0},
    {"[ .TIPO ESCALA_DESENROLLABLE ]", 0, 10, 0},
    {"[ .TIPO VENTANA .ANGULO 45 .PUNTOS ( [ .POS ( 1 1 1 ) ] ) ]", 0, 11, 0},
};

// Kind names are case-sensitive: the lower-case solido_simple is accepted, but as kind 0, just
// like a record with no .TIPO. VENTANA shows the opposite of a missing part: its .PUNTOS list is
// not needed and is ignored, leaving 0 points.
TEST(DescriptorManejo, EachRecordGivesItsKindAndFailsWithoutWhatItsKindRequires) {
  EntornoMundo entorno;
  for (const CasoLectura& c : kLecturas) {
    Documento doc(c.szRegistro);
    CPuntoManejo p;
    EXPECT_EQ(p.Lee(doc.Raiz()), c.iResultado) << c.szRegistro;
    // The flag follows the result, so a refused record never leaves a descriptor that looks ready
    // for use.
    EXPECT_EQ(p.m_bInicializado, c.iResultado == 0 ? 1 : 0) << c.szRegistro;
    EXPECT_EQ(p.m_iTipo, c.iTipo) << c.szRegistro;
    EXPECT_EQ(p.NumPuntos(), c.iPuntos) << c.szRegistro;
  }
  CPuntoManejo nulo;
  EXPECT_EQ(nulo.Lee(nullptr), 1);
  EXPECT_EQ(nulo.m_bInicializado, 0);
}

// One descriptor reads all five records in turn, so each step also shows that nothing from the
// previous record survives.
TEST(DescriptorManejo, PointsKeepTheirSeatsAndOnlyKindThreeReadsTheAngle) {
  EntornoMundo entorno;
  Documento doc(
      "[ .A [ .TIPO ZODIAC .PUNTOS ( [ .POS ( 1 2 3 ) .ASIENTO 1 ] [ .POS ( -4 5 0 ) .ASIENTO 2 ] ) ]"
      " .B [ .TIPO PRECONFIGURADO .PUNTOS ( [ .POS ( 7 0 0 ) .ASIENTO 4 ] ) ]"
      " .C [ .TIPO SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO .ANGULO 90 ]"
      " .D [ .TIPO SOLIDO_SIMPLE .ANGULO 90 ]"
      " .E [ .TIPO ASCENSOR .POS_ABAJO ( 1 2 0 ) .POS_ARRIBA ( 1 2 40 ) ] ]");
  CPuntoManejo p;
  ASSERT_EQ(p.Lee(doc.Raiz()->GetTagged("A")), 0);
  ASSERT_EQ(p.NumPuntos(), 2);
  EXPECT_FLOAT_EQ(p.m_Puntos[0].vPos.z, 3.0f);
  EXPECT_EQ(p.m_Puntos[0].iAsiento, 1);
  EXPECT_FLOAT_EQ(p.m_Puntos[1].vPos.x, -4.0f);
  EXPECT_EQ(p.m_Puntos[1].iAsiento, 2);
  // Kind 7's points have seat 0; a new reading drops the old points.
  ASSERT_EQ(p.Lee(doc.Raiz()->GetTagged("B")), 0);
  ASSERT_EQ(p.NumPuntos(), 1);
  EXPECT_EQ(p.m_Puntos[0].iAsiento, 0);
  ASSERT_EQ(p.Lee(doc.Raiz()->GetTagged("C")), 0);
  // Angles are stored as fractions of a full turn of 2^32, so 90 degrees is a quarter of it,
  // 0x40000000.
  EXPECT_EQ(p.m_aAngulo, 0x40000000u);
  EXPECT_EQ(p.NumPuntos(), 0);
  ASSERT_EQ(p.Lee(doc.Raiz()->GetTagged("D")), 0);
  // Record D carries .ANGULO 90 too, but kind 1 does not read it, and the 0x40000000 left by C
  // must be back at 0.
  EXPECT_EQ(p.m_aAngulo, 0u);
  ASSERT_EQ(p.Lee(doc.Raiz()->GetTagged("E")), 0);
  EXPECT_FLOAT_EQ(p.m_vAbajo.y, 2.0f);
  EXPECT_FLOAT_EQ(p.m_vArriba.z, 40.0f);
}

TEST(DescriptorManejo, TheRunTimeDefaultIsAnInitialisedKindTwoWithoutPoints) {
  CPuntoManejo p;
  // Leftover points, so that the count of 0 below proves PorDefecto drops them.
  p.m_Puntos.resize(3);
  EXPECT_EQ(p.PorDefecto(), 0);
  EXPECT_EQ(p.m_bInicializado, 1);
  EXPECT_EQ(p.m_iTipo, CPuntoManejo::SOLIDO_SIMPLE_ASEGURA_LLEGADA);
  EXPECT_EQ(p.NumPuntos(), 0);
  p.Libera();
  EXPECT_EQ(p.m_bInicializado, 0);
}

// Built by hand, not through Lee, with the angle and both stops filled in although a ZODIAC record
// gives neither. The saved block writes them for this kind as well, and distinct values expose a
// field that is lost or swapped.
CPuntoManejo Zodiac() {
  CPuntoManejo p;
  p.m_bInicializado = 1;
  p.m_iTipo = CPuntoManejo::ZODIAC;
  p.m_Puntos = {{{1, 2, 3}, 1}, {{-4, 5, 0}, 2}};
  p.m_aAngulo = 0x12345678u;
  p.m_vAbajo = {1, 2, 3};
  p.m_vArriba = {4, 5, 6};
  return p;
}

// The 73 bytes run: flag at 0, kind at 1, count at 5, presence word at 9, then points from 13 on,
// 16 bytes each with the seat after three floats. The last 28 are the angle (4) and two stops (12
// each).
TEST(DescriptorManejo, TheSavedBlockHoldsEveryFieldAndReadsBackTheSame) {
  CPuntoManejo p = Zodiac();
  StreamMemoria s;
  ASSERT_TRUE(p.GrabaCarga(true, &s));
  // Byte, kind, count, presence, two points, angle and both stops.
  ASSERT_EQ(s.datos.size(), 1u + 12u + 2u * 16u + 28u);
  EXPECT_EQ(LeeU32(s.datos, 1), 6u);
  EXPECT_EQ(LeeU32(s.datos, 5), 2u);
  EXPECT_EQ(LeeU32(s.datos, 13 + 12), 1u);  // the first point's seat
  CPuntoManejo q;
  ASSERT_TRUE(q.GrabaCarga(false, &s));
  // The reader must consume exactly what the writer produced, or whatever follows in a save would
  // be read out of step.
  EXPECT_EQ(s.DameRestantes(), 0u);
  EXPECT_EQ(q.m_iTipo, 6);
  ASSERT_EQ(q.NumPuntos(), 2);
  EXPECT_FLOAT_EQ(q.m_Puntos[1].vPos.y, 5.0f);
  EXPECT_EQ(q.m_Puntos[1].iAsiento, 2);
  EXPECT_EQ(q.m_aAngulo, 0x12345678u);
  EXPECT_FLOAT_EQ(q.m_vArriba.z, 6.0f);
  // Not initialised: the byte alone.
  CPuntoManejo vacio;
  StreamMemoria t;
  ASSERT_TRUE(vacio.GrabaCarga(true, &t));
  EXPECT_EQ(t.datos.size(), 1u);
}

// Writes the word low byte first, as the block stores it: 1000 becomes E8 03 00 00. There is no
// bounds check, so i + 4 must not pass the end of the buffer.
void PonU32(std::vector<uint8_t>& d, size_t i, uint32_t u) {
  for (int k = 0; k < 4; ++k) d[i + size_t(k)] = uint8_t(u >> (8 * k));
}

// The count and the presence word must agree with each other and with the bytes that remain, so
// that a damaged count is refused instead of sizing the point list.
TEST(DescriptorManejo, ACountPastTheBytesLeftOrAtOddsWithThePointsWordIsRefused) {
  CPuntoManejo p = Zodiac();
  StreamMemoria bueno;
  ASSERT_TRUE(p.GrabaCarga(true, &bueno));
  struct Caso {
    const char* szNombre;
    size_t iCampo;  // byte offset of the changed word, or 0 to cut the block
    uint32_t uValor;
    size_t uLargo;
  };
  // Each case spoils one thing in the 73-byte block. A count of 1000 would need 16000 bytes where
  // 60 remain after the presence word. Length 6 keeps one byte of the count, 20 ends inside the
  // first point, and size - 4 loses the last float of the upper stop.
  const Caso kCasos[] = {
      {"count 0xFFFFFFFF", 5, 0xFFFFFFFFu, 0},  {"count past the bytes", 5, 1000, 0},
      {"points without count", 5, 0, 0},         {"count without points", 9, 0, 0},
      {"cut in the count", 0, 0, 6},             {"cut in a point", 0, 0, 20},              {"cut in the stops", 0, 0, bueno.datos.size() - 4},
  };
  for (const Caso& c : kCasos) {
    StreamMemoria s;
    // A fresh copy for each case, so that the damage does not add up.
    s.datos = bueno.datos;
    if (c.iCampo) PonU32(s.datos, c.iCampo, c.uValor);
    if (c.uLargo) s.datos.resize(c.uLargo);
    test_support::LogCapture log;
    CPuntoManejo q;
    EXPECT_FALSE(q.GrabaCarga(false, &s)) << c.szNombre;
    EXPECT_EQ(q.m_bInicializado, 0) << c.szNombre;
    // Must hold even for the cut in the stops, where both points fit in the bytes before the
    // failure: a refused load leaves no half-read descriptor.
    EXPECT_EQ(q.NumPuntos(), 0) << c.szNombre;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
