// The patrol entity's reading of its definition: the formation's bounds, a missing token and a
// jail it is not given; and a full patrol refusing a prisoner.
#include <gtest/gtest.h>

#include <string>

#include "../MundoPrueba.h"
#include "Base/Msb/Msb.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Unidades/Bicho.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

struct CasoInit {
  const char* szDefinicion;
  const char* szLinea;  // a line the reading logs
};

// Without a world no member can be made, so every definition fails; each logs what is wrong
// with it first (the formation's bounds name their key and value).
const CasoInit kCasos[] = {
    {"[ .TOKEN P .NCOLUMNAS 0 .NSOLDADOSCOLUMNA 2 ]", "ERR: P: NCOLUMNAS 0 fuera de 1..16\n"},
    {"[ .TOKEN P .NCOLUMNAS 17 ]", "ERR: P: NCOLUMNAS 17 fuera de 1..16\n"},
    {"[ .TOKEN P .NCOLUMNAS 2 .NSOLDADOSCOLUMNA -1 ]", "ERR: P: NSOLDADOSCOLUMNA -1 fuera de 0..16\n"},
    {"[ .TOKEN P .NSOLDADOSCOLUMNA 17 ]", "ERR: P: NSOLDADOSCOLUMNA 17 fuera de 0..16\n"},
    {"[ .NCOLUMNAS 2 ]", "ERR: Se Produjo un error al cargar el ente: DESCONOCIDO\r"},
    {"[ .TOKEN P .DETIENE 1 ]", "WAR: P: Detiene pero no tiene carcel declarada.\n"},
    {"[ .TOKEN P .EMPIEZA DORMIDO ]", "ERR: P: Estado inicial desconocido, asumo FANTASMA\n"},
};

TEST(EntePatrullaInit, BadDefinitionsFailNamingWhatIsWrong) {
  EntornoMundo entorno;
  for (const CasoInit& k : kCasos) {
    CFicheroMsb* pDoc = entorno.m_GestorMsb.LoadText(k.szDefinicion);
    ASSERT_TRUE(pDoc && pDoc->EsValido()) << k.szDefinicion;
    test_support::LogCapture log;
    EntePatrulla e;
    EXPECT_EQ(e.Init(pDoc->GetRaiz()), 1) << k.szDefinicion;
    EXPECT_TRUE(log.contains(k.szLinea)) << k.szDefinicion << "\n" << log.text;
    EXPECT_EQ(e.GetEstado(), EP_INICIO);
    EXPECT_EQ(e.GetCantBichos(), 0u) << "no member is left behind";
    entorno.m_GestorMsb.Close(pDoc);
  }
}

// The bounds themselves are accepted: what fails then is making the members without a world.
TEST(EntePatrullaInit, TheFormationsBoundsAreAccepted) {
  EntornoMundo entorno;
  for (const char* sz : {"[ .TOKEN P .NCOLUMNAS 1 .NSOLDADOSCOLUMNA 0 ]", "[ .TOKEN P .NCOLUMNAS 16 .NSOLDADOSCOLUMNA 16 ]"}) {
    CFicheroMsb* pDoc = entorno.m_GestorMsb.LoadText(sz);
    ASSERT_TRUE(pDoc && pDoc->EsValido());
    test_support::LogCapture log;
    EntePatrulla e;
    e.Init(pDoc->GetRaiz());
    EXPECT_FALSE(log.contains("fuera de")) << sz << "\n" << log.text;
    entorno.m_GestorMsb.Close(pDoc);
  }
  EXPECT_EQ(EntePatrulla::MAX_CAPACIDAD, 513u) << "two prisoners' places for each of 16 x 16 soldiers, and the sergeant";
}

TEST(EntePatrullaDetenidos, AFullPatrolRefusesAPrisonerWithAWarning) {
  EntePatrulla e;  // never initialised: no room at all
  CBicho preso;
  std::snprintf(preso.m_szToken, sizeof preso.m_szToken, "%s", "PRESO");
  test_support::LogCapture log;
  EXPECT_FALSE(e.AnadeDetenido(&preso));
  EXPECT_TRUE(log.contains("WAR: : la patrulla esta llena, no puede detener a PRESO\n")) << log.text;
  EXPECT_EQ(e.GetCantBichos(), 0u);
  EXPECT_FALSE(e.AnadeDetenido(nullptr));
}

}  // namespace

}  // namespace VELTA_UNICO
