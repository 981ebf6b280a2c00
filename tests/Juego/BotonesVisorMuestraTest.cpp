// The sample DATA tree's terminal library holds the world viewers' buttons: a viewer button made
// over the mission's libraries finds its graphic and takes its size; and the two graphics the
// mission root keeps at its start.
#include <gtest/gtest.h>

#include <string>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/Grafico.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/BotonVisor.h"
#include "Support/GlobalScope.h"
#include "VentanasPrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

TEST(BotonesVisorMuestra, TheTerminalLibraryGivesTheThreeViewerButtons) {
  ServiciosFalsos servicios;
  CGestorFicheros ficheros;
  ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
  test_support::ScopedGlobal<CGestorFicheros> global(g_pGestorFicheros, &ficheros);
  CResourceLibrary recursos;
  ASSERT_EQ(recursos.Init(), 0);
  ASSERT_NE(recursos.AnadeLibreria("DATA\\INTERFAZ\\TERMINAL.GRL"), nullptr);
  servicios.e.pRecursos = &recursos;
  for (const char* nombre : {"CamaraV", "CloseV", "GoV"}) {
    const GEGrafico* g = recursos.BuscaGrafico(nombre);
    ASSERT_NE(g, nullptr) << nombre;
    EXPECT_NE(g->m_pPaleta, nullptr) << nombre << ": the button's highlight rows need a palette";
    BotonVisor b;
    ASSERT_EQ(b.Init(nullptr, BotonVisor::ID_CAMARA, 1, nombre, nullptr, nullptr), 0);
    EXPECT_EQ(b.GetRect().ancho, 12) << nombre;
    EXPECT_EQ(b.GetRect().alto, 11) << nombre;
  }
}

TEST(BotonesVisorMuestra, TheTerminalLibraryGivesTheMagnifierOutlineAndTheCoverMark) {
  CGestorFicheros ficheros;
  ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
  test_support::ScopedGlobal<CGestorFicheros> global(g_pGestorFicheros, &ficheros);
  CResourceLibrary recursos;
  ASSERT_NE(recursos.AnadeLibreria("DATA\\INTERFAZ\\TERMINAL.GRL"), nullptr);
  ASSERT_EQ(recursos.Init(), 0);
  const GEGrafico* lupa = recursos.BuscaGrafico("CONTORNOLUPA");
  const GEGrafico* parapeto = recursos.BuscaGrafico("PARAPETO");
  ASSERT_NE(lupa, nullptr);
  ASSERT_NE(parapeto, nullptr);
  EXPECT_EQ(lupa->m_uAncho, 15u);
  EXPECT_EQ(parapeto->m_uAlto, 7u);
}

}  // namespace

}  // namespace VELTA_UNICO
