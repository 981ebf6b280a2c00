// The German soldier's state names, cursor bits and history of states.
#include <gtest/gtest.h>

#include <string>

#include "Juego/Comportamientos/EstadosAleman.h"

namespace VELTA_UNICO {

namespace {

// The rows take the last valid value of a table and the one after it, such as 16 and 17 for STG,
// because that is where a missing or extra name shows. Values out of range, negative ones
// included, answer DESCONOCIDO and do not index the table.
TEST(EstadosAleman, NamesAtTheEdgesOfEachTableAndUnknownValues) {
  struct Caso {
    TMaquinaAleman eMaquina;
    int32_t iValor;
    const char* szNombre;
  } casos[] = {
      {TMaquinaAleman::STG, 0, "STG_NULO"},
      {TMaquinaAleman::STG, 16, "STG_EN_TRAMPA_FOSO"},
      {TMaquinaAleman::STG, 17, "DESCONOCIDO"},
      {TMaquinaAleman::STG, -1, "DESCONOCIDO"},
      {TMaquinaAleman::STI, 32, "STI_ATENDIENDO_ENEMIGO_FACIL"},
      {TMaquinaAleman::STI, 33, "DESCONOCIDO"},
      {TMaquinaAleman::SSTI, 20, "SSTI_DIM_ENCARANDO"},
      {TMaquinaAleman::SSTI, 83, "SSTI_ATD_FIJANDO_VISTA_EN_PERRO"},
      {TMaquinaAleman::SSTI, 107, "SSTI_AEF_MIRAR_ALREDEDOR"},
      {TMaquinaAleman::SSTI, 108, "DESCONOCIDO"},
      {TMaquinaAleman::STS, 17, "STS_CORTANDO_ALAMBRADA"},
      {TMaquinaAleman::SSTS, 14, "SSTS_CAL_ENGANCHADO_ESPERANDO"},
      {TMaquinaAleman::STV, 2, "STV_INVADIENDO"},
      {TMaquinaAleman::SSTV, 5, "SSTV_INV_ESPERANDO_GMOV_FALLADO"},
      {TMaquinaAleman::STP, 1, "STP_EN_PUNTO_PATRULLA"},
      {TMaquinaAleman::STP, 4, "DESCONOCIDO"},
  };
  for (const Caso& c : casos) EXPECT_STREQ(NombreEstadoAleman(c.eMaquina, c.iValor), c.szNombre) << c.iValor;
  // The masks are sums of bits: 14 is 2 + 4 + 8 and 22 is 2 + 4 + 16. A state without cursor bits
  // and a value outside the table both give 0.
  EXPECT_EQ(MascaraCursorEstadoGlobal(STG_SCRIPT), 14u);
  EXPECT_EQ(MascaraCursorEstadoGlobal(STG_MUERTO), 16u);
  EXPECT_EQ(MascaraCursorEstadoGlobal(STG_ATONTADO), 22u);
  EXPECT_EQ(MascaraCursorEstadoGlobal(STG_EN_TRAMPA_FOSO), 0u);
  EXPECT_EQ(MascaraCursorEstadoGlobal(99), 0u);
}

// Anota writes an entry and returns true when the states differ from the last one written;
// otherwise it returns false and leaves the indices alone. The invasion's two words are not part
// of that comparison.
TEST(EstadosAleman, TheHistoryWritesOnlyChangesAndWrapsAfterFifteen) {
  CHistorialAleman h;
  TEstadosAleman e;
  EXPECT_FALSE(h.Anota(e, 0)) << "the empty history's last entry holds the cleared states";
  e.eGlobal = STG_INICIO;
  EXPECT_TRUE(h.Anota(e, 1));
  EXPECT_FALSE(h.Anota(e, 2)) << "an out-of-play soldier stays with one entry";
  e.eInvasion = STV_INVADIENDO;
  e.eSubInvasion = 3;
  EXPECT_FALSE(h.Anota(e, 3)) << "the invasion's words alone write nothing";
  EXPECT_EQ(h.m_iEscribe, 1);
  EXPECT_EQ(h.m_iUltimo, 0);
  // Without a substate its place in the text stays empty: two spaces after the colon and one
  // before the line break make the three seen here.
  EXPECT_STREQ(h.m_Entradas[0].szTexto, "STG_INICIO:   \n");
  EXPECT_EQ(h.m_Entradas[0].iTick, 1);

  // The global state chooses which machine is named: INDEPENDIENTE shows the second and sixth
  // words, 2 and 20, while MUERTO has no machine of its own and shows its own name. The patrol has
  // no substate, and its value 9 is outside the table.
  struct Caso {
    TEstadosAleman e;
    const char* szTexto;
  } casos[] = {
      {{STG_INDEPENDIENTE, 2, 0, 0, 0, 20, 0, 0}, "STI_DISPARANDO_MATA:  SSTI_DIM_ENCARANDO \n"},
      {{STG_SCRIPT, 0, 7, 0, 0, 0, 0, 0}, "STS_SIGUIENDO_RUTA:  SSTS_NULO \n"},
      {{STG_INVASION, 0, 0, 1, 0, 0, 0, 2}, "STV_ESPERANDO_COMIENZO:  SSTV_INV_YENDO_A_TRANSFER \n"},
      {{STG_PATRULLANDO, 0, 0, 0, 1, 0, 0, 0}, "STP_EN_PUNTO_PATRULLA:   \n"},
      {{STG_MUERTO, 0, 0, 0, 0, 0, 0, 0}, "STG_MUERTO:   \n"},
      {{STG_PATRULLANDO, 0, 0, 0, 9, 0, 0, 0}, "DESCONOCIDO:   \n"},
  };
  int32_t iTick = 10;
  for (const Caso& c : casos) {
    ASSERT_TRUE(h.Anota(c.e, iTick++));
    EXPECT_STREQ(h.m_Entradas[h.m_iUltimo].szTexto, c.szTexto);
  }
  for (int32_t i = 0; i < 20; ++i) {
    e = TEstadosAleman{};
    e.eGlobal = STG_PATRULLANDO;
    // The patrol word alternates between 0 and 1, and the last row above left 9, so each of the
    // twenty calls is a change and must write.
    e.ePatrulla = i % 2;
    ASSERT_TRUE(h.Anota(e, 100 + i));
  }
  // Seven entries were written before the loop, one at the start and six from the table: 27 % 15 =
  // 12 is the next slot and 11 the last one.
  EXPECT_EQ(h.m_iEscribe, (7 + 20) % 15);
  EXPECT_EQ(h.m_iUltimo, (h.m_iEscribe + 14) % 15);
  EXPECT_EQ(h.m_Entradas[h.m_iUltimo].iTick, 119);
  // The twenty writes begin at slot 7, so slot 12 was last filled with i = 5, at tick 105. It is
  // the next to be overwritten.
  EXPECT_EQ(h.m_Entradas[h.m_iEscribe].iTick, 105) << "the oldest entry kept";
}

// Anota compares against the words it keeps of entry m_iUltimo; it must answer as a comparison with
// the entry itself, also after the entries and indices were written from outside (a load).
TEST(EstadosAleman, TheHistoryAnswersAsItsLastEntrySaysAfterWritesFromOutside) {
  // The reference answer: it reads the entry itself and compares the six words that count, leaving
  // out eInvasion and eSubInvasion.
  const auto ComoLaEntrada = [](const CHistorialAleman& h, const TEstadosAleman& e) {
    const CHistorialAleman::TEntrada& u = h.m_Entradas[h.m_iUltimo];
    return !(u.eGlobal == e.eGlobal && u.eIndep == e.eIndep && u.eScript == e.eScript && u.ePatrulla == e.ePatrulla &&
             u.eSubIndep == e.eSubIndep && u.eSubScript == e.eSubScript);
  };
  CHistorialAleman h;
  // Every word alone, the invasion's too, then back; with repeats and a wrap of the ring.
  const TEstadosAleman estados[] = {
      {STG_PATRULLANDO, 0, 0, 0, 1, 0, 0, 0}, {STG_PATRULLANDO, 0, 0, 0, 1, 0, 0, 0}, {STG_PATRULLANDO, 3, 0, 0, 1, 0, 0, 0},
      {STG_PATRULLANDO, 3, 4, 0, 1, 0, 0, 0}, {STG_PATRULLANDO, 3, 4, 5, 1, 0, 0, 0}, {STG_PATRULLANDO, 3, 4, 5, 1, 6, 0, 0},
      {STG_PATRULLANDO, 3, 4, 5, 1, 6, 7, 0}, {STG_PATRULLANDO, 3, 4, 5, 1, 6, 7, 8}, {STG_SCRIPT, 3, 4, 5, 1, 6, 7, 8},
      {STG_SCRIPT, 3, 4, 5, 2, 6, 7, 8},      {STG_NULO, 0, 0, 0, 0, 0, 0, 0},        {STG_NULO, 0, 0, 0, 0, 0, 0, 0},
  };
  int32_t iTick = 0;
  // Eight of the twelve rows are changes; the two repeats and the two that alter an invasion word
  // alone are not. Three rounds therefore make 24 writes and pass the end of the fifteen slots
  // once.
  for (int32_t vuelta = 0; vuelta < 3; ++vuelta)
    for (const TEstadosAleman& e : estados) {
      // Taken before Anota, which may move m_iUltimo and so change the entry being compared
      // against.
      const bool bEspera = ComoLaEntrada(h, e);
      ASSERT_EQ(h.Cambia(e), bEspera) << "tick " << iTick;
      ASSERT_EQ(h.Anota(e, iTick++), bEspera) << "tick " << iTick;
    }

  // Written from outside as a load writes them: the indices moved, the last entry's words changed.
  struct Caso {
    // Slot 14 is the ring's last, where the next index goes round to 0. The empty states in slot 7
    // check that cleared words are taken over like others.
    int32_t iUltimo;
    TEstadosAleman e;
  } casos[] = {{0, {STG_SCRIPT, 1, 2, 0, 3, 4, 5, 0}}, {14, {STG_PATRULLANDO, 0, 0, 0, 1, 0, 0, 0}}, {7, {}}};
  for (const Caso& c : casos) {
    h.m_iUltimo = c.iUltimo;
    h.m_iEscribe = (c.iUltimo + 1) % CHistorialAleman::NUM_ENTRADAS;
    CHistorialAleman::TEntrada& u = h.m_Entradas[c.iUltimo];
    u.eGlobal = c.e.eGlobal, u.eIndep = c.e.eIndep, u.eScript = c.e.eScript, u.ePatrulla = c.e.ePatrulla;
    u.eSubIndep = c.e.eSubIndep, u.eSubScript = c.e.eSubScript;
    // The fields were written directly, so the words kept for the comparison are still the old
    // ones until this call reads them again from the entry at m_iUltimo.
    h.RetomaUltima();
    EXPECT_FALSE(h.Cambia(c.e)) << "slot " << c.iUltimo;
    EXPECT_FALSE(h.Anota(c.e, iTick++)) << "slot " << c.iUltimo << ": the loaded last entry holds these states";
    TEstadosAleman otro = c.e;
    // A difference in one compared word is enough for a new entry, which must go to the slot after
    // the loaded one.
    ++otro.eSubScript;
    EXPECT_TRUE(h.Anota(otro, iTick++)) << "slot " << c.iUltimo;
    EXPECT_EQ(h.m_iUltimo, (c.iUltimo + 1) % CHistorialAleman::NUM_ENTRADAS);
  }
  // A load refused for its indices leaves them outside the ring: taking the words must not read past it.
  h.m_iUltimo = 99;
  h.RetomaUltima();
}

}  // namespace

}  // namespace VELTA_UNICO
