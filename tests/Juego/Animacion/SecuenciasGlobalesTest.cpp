#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// The mission's problem log for the length of a test.
struct ConLogAnimacion {
  ConLogAnimacion() { IniciaErroresAnimacion(); }
  ~ConLogAnimacion() { LiberaErroresAnimacion(); }
};

TEST(SecuenciasGlobales, NombresEIdsEnAmbosSentidos) {
  struct Caso {
    const char* szNombre;
    int32_t iId;
  } casos[] = {{"ABRIR_PUERTA", 0},      {"abrir_puerta", 0},   {"Abrir_Puerta", 0}, {"QUIETO", 5},
               {"ANDAR", 12},            {"CORRER", 28},        {"LEVANTARSE_CAMA", 613},
               {"", -1},                 {"QUIETO ", -1},       {"NO_EXISTE", -1}};
  for (const Caso& c : casos) EXPECT_EQ(FindGlobalSequence(c.szNombre, false), c.iId) << c.szNombre;
  // Names past the folding buffer, and real names with more after them.
  const std::string sLarga(70, 'A'), sQuietoLarga = "QUIETO" + std::string(60, '_');
  for (const std::string& s : {sLarga, sQuietoLarga, std::string(63, 'Q'), std::string(64, 'Q'), std::string("QUIETOS")})
    EXPECT_EQ(FindGlobalSequence(s.c_str(), false), -1) << s;
  // Every byte in every place of a name (both sides of an 8-byte word): only the letter itself or
  // its ASCII lower case finds it.
  const std::string sNombre = "ABRIR_PUERTA";
  for (size_t i = 0; i < sNombre.size(); ++i)
    for (int b = 1; b < 256; ++b) {
      std::string s = sNombre;
      s[i] = char(b);
      const bool bIgual = b == sNombre[i] || (sNombre[i] >= 'A' && sNombre[i] <= 'Z' && b == sNombre[i] + 32);
      EXPECT_EQ(FindGlobalSequence(s.c_str(), false), bIgual ? 0 : -1) << i << " " << b;
    }
  EXPECT_EQ(GetGlobalSequenceName(614), nullptr);
  EXPECT_EQ(GetGlobalSequenceName(-1), nullptr);
  EXPECT_STREQ(GetGlobalSequenceName(5), "QUIETO");
  EXPECT_EQ(SEC_ANDAR, 12);
  EXPECT_EQ(SEC_LEVANTARSE_CAMA, 613);
  // Every name is well formed, unique ignoring case, and finds itself.
  for (int32_t i = 0; i < NUM_SECUENCIAS_GLOBALES; ++i) {
    const char* sz = GetGlobalSequenceName(i);
    ASSERT_NE(sz, nullptr);
    const size_t n = std::strlen(sz);
    EXPECT_TRUE(n >= 4 && n <= 31) << sz;
    EXPECT_EQ(FindGlobalSequence(sz, false), i) << sz;
  }
}

TEST(SecuenciasGlobales, LineaDelProblema) {
  test_support::LogCapture log;
  MuestraErrorAnimacion(ERRANIM_SEC_GLOBAL_DESCONOCIDA, "", "", "NO_EXISTE", 0);
  char esperado[200];
  std::snprintf(esperado, sizeof esperado, "%-30s (%-25s ,%5d ) (Ani:%-25s Abi:%-15s)\r\n",
                "ERR: Sec Global Desconocida:", "NO_EXISTE", 0, "", "");
  EXPECT_EQ(log.text, esperado);
  log.text.clear();
  MuestraErrorAnimacion(99, "A.ANI", "B.ABI", "X", 0);
  EXPECT_EQ(log.text.rfind("ERR:     ", 0), 0u);
}

TEST(SecuenciasGlobales, CadaProblemaSeImprimeUnaVezPorMision) {
  test_support::LogCapture log;
  // Without a mission every report prints.
  FindGlobalSequence("NO_EXISTE", true);
  FindGlobalSequence("NO_EXISTE", true);
  EXPECT_EQ(log.count("Sec Global Desconocida"), 2u);
  log.text.clear();
  {
    ConLogAnimacion mision;
    for (int i = 0; i < 10; ++i) FindGlobalSequence("NO_EXISTE", true);
    EXPECT_EQ(log.count("Sec Global Desconocida"), 1u);
    // The log compares exactly, the vocabulary ignores case.
    FindGlobalSequence("no_existe", true);
    EXPECT_EQ(log.count("Sec Global Desconocida"), 2u);
    // Another kind for the same name is another problem.
    AnotaErrorAnimacion(ERRANIM_SEC_DESCONOCIDA, "", "", "NO_EXISTE", 0);
    EXPECT_EQ(log.count(".SEC Desconocida"), 1u);
    // Null and empty texts are different records.
    AnotaErrorAnimacion(ERRANIM_NODO_NO_ENCONTRADO, nullptr, "", "N", 0);
    AnotaErrorAnimacion(ERRANIM_NODO_NO_ENCONTRADO, "", "", "N", 0);
    AnotaErrorAnimacion(ERRANIM_NODO_NO_ENCONTRADO, nullptr, "", "N", 0);
    EXPECT_EQ(log.count("Nodo no encontrado"), 2u);
    EXPECT_EQ(g_pErroresAnimacion->Num(), 5);
  }
  EXPECT_EQ(g_pErroresAnimacion, nullptr);
  // The next mission prints it again.
  ConLogAnimacion otra;
  FindGlobalSequence("NO_EXISTE", true);
  EXPECT_EQ(log.count("Sec Global Desconocida"), 3u);
}

TEST(SecuenciasGlobales, UnRegistroQueLaListaBloqueadaNoAceptaSeLibera) {
  ConLogAnimacion mision;
  test_support::LogCapture log;
  CIteradorLista<TErrorAnimacion*> it;
  it.Comienza(*g_pErroresAnimacion);
  AnotaErrorAnimacion(ERRANIM_SEC_REPETIDA, "A", "", "QUIETO", 0);
  it.Termina();
  EXPECT_EQ(g_pErroresAnimacion->Num(), 0);
  EXPECT_EQ(log.count(".SEC Repetida"), 1u);  // still printed; nothing leaks (ASan)
}

}  // namespace

}  // namespace VELTA_UNICO
