// The rule conditions about units find them by token at the first run and after a load.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Juego/Intendencia/CondicionesBicho.h"
#include "MundoPrueba.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Each test gets a fresh world with one sector and two units, COMANDO and CAMION, so any other
// token is a failed lookup. The units are handed over as raw pointers and the fixture never
// deletes them.
struct CondicionesBicho : ::testing::Test {
  EntornoMundo entorno;
  MundoPublicado m;
  void SetUp() override {
    Documento doc("[ .ESCENARIOS ( [ .NOMBRE PATIO .SECTORES PATIO.SEC ] ) ]");
    ASSERT_EQ(m.mundo.Init(doc.Raiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\"), 0);
    auto* b = new BichoFalso;
    b->CopiaToken("COMANDO");
    m.mundo.MeteBicho(b);
    auto* c = new BichoFalso;
    c->CopiaToken("CAMION");
    m.mundo.MeteBicho(c);
  }
};

template <size_t N>
void Token(char (&sz)[N], const char* szToken) {
  // Copies at most N - 1 characters and zero-fills the rest of that span, so writing NADIE over
  // COMANDO leaves no trailing letters. The last byte is never written, so a token of N - 1
  // characters or more relies on it being zero already.
  std::strncpy(sz, szToken, N - 1);
}

}  // namespace

TEST_F(CondicionesBicho, OneUnitConditionsLogWhenTheTokenFindsNoUnit) {
  std::unique_ptr<CondicionDeBicho> conds[] = {std::make_unique<CondBichoEnSector>(),
                                               std::make_unique<CondBichoMuerto>(),
                                               std::make_unique<CondBichoEnZona>()};
  for (auto& c : conds) {
    Token(c->m_szBicho, "COMANDO");
    // Created inside the loop so that the counts below cover one condition type at a time.
    test_support::LogCapture log;
    EXPECT_EQ(c->ResuelveReferencias(), 0);
    EXPECT_EQ(c->ResuelveReferenciasPostCarga(), 0);
    ASSERT_NE(c->m_pBicho, nullptr);
    EXPECT_STREQ(c->m_pBicho->m_szToken, "COMANDO");
    EXPECT_EQ(log.count("ERR:"), 0);
    // The pointer is still set from the successful lookups, so the null check below proves that a
    // failed one clears it.
    Token(c->m_szBicho, "NADIE");
    EXPECT_EQ(c->ResuelveReferencias(), 1);
    EXPECT_EQ(c->ResuelveReferenciasPostCarga(), 1);
    EXPECT_EQ(c->m_pBicho, nullptr);
    // One line from each of the two failed calls, both with the same text.
    EXPECT_EQ(log.count("ERR: BICHO NO ENCONTRADO EN UNA CONDICION DE INTENDENCIA\n"), 2);
  }
}

TEST_F(CondicionesBicho, UnitInUnitNamesTheMissingBigUnitInTwoWays) {
  CondBichoEnBicho c;
  Token(c.m_szBicho, "COMANDO");
  Token(c.m_szBichoGrande, "CAMION");
  test_support::LogCapture log;
  EXPECT_EQ(c.ResuelveReferencias(), 0);
  ASSERT_NE(c.m_pBichoGrande, nullptr);
  EXPECT_STREQ(c.m_pBichoGrande->m_szToken, "CAMION");
  // Only the big unit goes missing; COMANDO still resolves, yet both calls must return 1.
  Token(c.m_szBichoGrande, "BARCO");
  EXPECT_EQ(c.ResuelveReferencias(), 1);
  EXPECT_EQ(c.ResuelveReferenciasPostCarga(), 1);
  EXPECT_NE(c.m_pBicho, nullptr);
  EXPECT_EQ(c.m_pBichoGrande, nullptr);
  EXPECT_TRUE(log.contains("ERR: BICHO GRANDE NO ENCONTRADO EN UNA CONDICION DE BICHO EN BICHO DE INTENDENCIA\n"));
  EXPECT_TRUE(log.contains("ERR: BICHO GRANDE NO ENCONTRADO EN UNA CONDICION DE INTENDENCIA DE BICHO EN BICHO\n"));
  // GRANDE breaks this prefix in the two messages above, so zero matches means the smaller unit
  // was never reported.
  EXPECT_EQ(log.count("ERR: BICHO NO ENCONTRADO"), 0);
}

}  // namespace VELTA_UNICO
