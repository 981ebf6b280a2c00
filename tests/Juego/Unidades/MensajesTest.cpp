/*
 * Checks the message and physical state names against golden lists, entry by entry, so the order
 * of each table is fixed as well as its text. Message names must also lead back to their ids.
 * Outside the range the two lookups differ: a message has no name, while a state answers a fixed
 * word.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Mensajes.h"
#include "ListasDoradas.h"

namespace VELTA_UNICO {

TEST(MensajesBicho, NamesMatchTheGoldenListInIdOrder) {
  const auto nombres = listas_doradas::Lee("mensajes.txt");
  // Stops the test here if the list is short or missing, since the loop indexes it up to 215.
  ASSERT_EQ(nombres.size(), 216u);
  for (int32_t i = 0; i < 216; ++i) {
    const char* sz = GetNombreMensaje(i);
    ASSERT_NE(sz, nullptr) << i;
    EXPECT_EQ(nombres[static_cast<size_t>(i)], sz) << i;
  }
  EXPECT_EQ(MSG_DIME_DONDE_TE_DESPELOTARON, 215);
  EXPECT_STREQ(GetNombreMensaje(0), "MSG_NULO");
}

TEST(MensajesBicho, IdsOutsideTheTableHaveNoName) {
  for (int32_t i : {216, -1, 1000, INT32_MIN}) EXPECT_EQ(GetNombreMensaje(i), nullptr) << i;
}

// Names back to ids, exactly as written: every name finds its own id; case counts.
TEST(MensajesBicho, NamesFindTheirIdsAndCaseCounts) {
  for (int32_t i = 0; i < 216; ++i) EXPECT_EQ(IdMensaje(GetNombreMensaje(i)), i) << i;
  EXPECT_EQ(IdMensaje("MSG_NULO"), 0);
  for (const char* sz : {"msg_nulo", "MSG_NUL", "", "MSG_NULO "}) EXPECT_EQ(IdMensaje(sz), -1) << sz;
  EXPECT_EQ(IdMensaje(nullptr), -1);
}

TEST(EstadosFisicos, NamesMatchTheGoldenListPaddedTo26) {
  const auto nombres = listas_doradas::Lee("estados_fisicos.txt");
  ASSERT_EQ(nombres.size(), 41u);
  for (int32_t i = 0; i < 41; ++i) {
    std::string esperado = nombres[static_cast<size_t>(i)];
    // The file holds bare names, while the table pads each with blanks to 26 characters.
    esperado.resize(26, ' ');
    EXPECT_EQ(esperado, CBicho::GetNombreEstadoFisico(i)) << i;
  }
  EXPECT_EQ(FST_BUSCANDO_EN_VENTANA, 40);
  EXPECT_STREQ(CBicho::GetNombreEstadoFisico(41), "DESCONOCIDO");
  EXPECT_STREQ(CBicho::GetNombreEstadoFisico(-1), "DESCONOCIDO");
}

}  // namespace VELTA_UNICO
