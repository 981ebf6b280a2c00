// The verb to script-action table and the carried-sequence table.
#include <gtest/gtest.h>

#include <string>

#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/TablasEstaticas.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Both table tests fill their table first, since the lookups read what that call prepares.
TEST(TablasEstaticas, VerbsFindTheirScriptActionAndBadVerbsAreLogged) {
  InicializaTablaVerbosScript();
  const struct {
    int32_t iVerbo, iTipo;
  } kCasos[] = {{V_VETE_A_PUNTO, AS_GOTO},          {V_DEJA_DE_IR, AS_GOTO},
                {V_USA_ACCESO_A_ESCALA, AS_USAR_ESCALA}, {V_USA_TRANSFER, AS_USAR_TRANSFER},
                {V_PARAPETATE_DE_PIE, AS_CAMBIAR_POSTURA}, {V_MANDA_QUE_ESPERE, AS_GUIA},
                {V_USA_RADIO, AS_USAR_RADIO},       {V_ABRE_CIERRA_PUERTA_INTERIOR, AS_ABRIR_PUERTA_INTERIOR},
                {0, AS_NINGUNA},                    {20, AS_NINGUNA},
                {NUM_VERBOS - 1, AS_NINGUNA}};
  for (const auto& k : kCasos) EXPECT_EQ(BuscaASPorVerbo(k.iVerbo), k.iTipo) << k.iVerbo;
  // The samples above name eight verbs that have an action. This count walks the full range from 0
  // to NUM_VERBOS - 1, so an entry gained or lost elsewhere in the table shows up too.
  int32_t n = 0;
  for (int32_t v = 0; v < NUM_VERBOS; ++v) n += BuscaASPorVerbo(v) != AS_NINGUNA;
  EXPECT_EQ(n, 18);
  // These are the two values just outside the range; NUM_VERBOS - 1, the last one inside, answers
  // AS_NINGUNA above without being an error. A fresh capture on each pass keeps the message of the
  // first value from satisfying the check of the second.
  for (int32_t v : {-1, NUM_VERBOS}) {
    test_support::LogCapture log;
    EXPECT_EQ(BuscaASPorVerbo(v), AS_NINGUNA);
    EXPECT_NE(log.text.find("ERR: En BuscaASPorVerbo () se ha pasado un TVerbo no v"), std::string::npos);
  }
}

TEST(TablasEstaticas, CarriedUnitsFollowTheirCarriersSequence) {
  LlenaTablaSecuenciasLlevado();
  auto id = [](const char* sz) { return FindGlobalSequence(sz, false); };
  EXPECT_EQ(GetSecuenciaLlevado(id("LLEVAR_MUERTO_ANDAR")), id("LLEV_POR_COMANDO"));
  EXPECT_EQ(GetSecuenciaLlevado(id("LLEVAR_MUERTO_QUIETO")), id("LLEV_POR_COMANDO_QUIETO"));
  EXPECT_EQ(GetSecuenciaLlevado(id("LLEVAR_MUERTO_INQUIETO")), id("LLEV_POR_COMANDO_QUIETO"));
  EXPECT_EQ(GetSecuenciaLlevado(id("COMZA_ANDAR_GIRO_180_IZQ_BIDON")), id("LLEV_POR_COMANDO_GIRO_180_IZQ"));
  EXPECT_EQ(GetSecuenciaLlevado(id("ARRASTRAR_MUERTO_INQUIETO")), id("ARR_POR_COMANDO_QUIETO"));
  // Guards the comparisons with this name: were it unknown and found as -1, a lookup that failed
  // with -1 would look like a match.
  EXPECT_NE(id("LLEV_POR_COMANDO"), -1);
  EXPECT_EQ(GetSecuenciaLlevado(id("DESENFUNDAR_PISTOLA")), -1) << "no carried variant";
  EXPECT_EQ(GetSecuenciaLlevado(-1), -1);
  EXPECT_EQ(GetSecuenciaLlevado(NUM_SECUENCIAS_GLOBALES), -1);
}

}  // namespace

}  // namespace VELTA_UNICO
