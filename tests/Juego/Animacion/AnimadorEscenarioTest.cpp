// The 3D animator's shadow over its scenario: the controller's colour follows the
// alternative-shadow zones as the unit moves, switching only on entering or leaving one; a
// scenario change and a new definition take the scenario's shadow.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/PruebaSectores.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

using Color = std::array<uint8_t, 3>;

// Two squares: the west one in zone SOMBRA, the east one outside it.
const char* kMapa =
    "MAPA M\nZONA SOMBRA\n"
    "SECTOR OESTE\n FLAGS TRANSITABLE\n ALTURA 0\n ZONAS SOMBRA\n V 0 0\n V 100 0\n V 100 100\n V 0 100\nFIN\n"
    "SECTOR ESTE\n FLAGS TRANSITABLE\n ALTURA 0\n V 100 0\n V 200 0\n V 200 100\n V 100 100\nFIN\n";

// Scenario 0 over the map with its zone; scenario 1 with other colours and no zones. Both 3D and
// loaded on demand, so no file is read.
const char* kEscenarios =
    "( [ .NOMBRE E .TIPO 3D .FICHERO E.MBI .COLORSOMBRA ( 16 16 16 ) .COLORSOMBRAALTERNATIVO ( 16 16 48 )"
    "    .ZONAS_SOMBRA_ALTERNATIVA ( SOMBRA ) ]"
    "  [ .NOMBRE F .TIPO 3D .FICHERO F.MBI .COLORSOMBRA ( 1 2 3 ) .COLORSOMBRAALTERNATIVO ( 4 5 6 ) ] )";

struct EntornoEscenario : test_ani::EntornoAni {
  EntornoEscenario() : mapas(prueba::CargaTexto(kMapa)) {
    prefs.m_bCargaDinamicaEscenarios3D = true;
    doc = msb.LoadText(kEscenarios);
    escenarios.SetMapasSectores(mapas.get());
    iInit = doc ? escenarios.Init(doc->GetRaiz(), nullptr, "DATA\\MISIONES\\PRUEBA\\", 0) : -1;
    mundo.m_pGestorEscenarios = &escenarios;
    Carga("", "[ .SEC QUIETO .USAR Parado .CICLICA 1 ]");
  }
  ~EntornoEscenario() {
    mundo.m_pGestorEscenarios = nullptr;
    escenarios.Libera();
    if (doc) msb.Close(doc);
  }
  CSector* Sector(uint32_t i) const { return mapas->GetMapa(0)->GetSectorPorIndice(i); }

  Preferencias prefs;
  test_support::ScopedGlobal<Preferencias> conPrefs{g_pPreferencias, &prefs};
  std::unique_ptr<CMapasSectores> mapas;
  CFicheroMsb* doc = nullptr;
  GestorEscenarios escenarios;
  int32_t iInit = -1;
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> conMundo{g_pMundo, &mundo};
};

Color ColorDe(const Animador& a) {
  Color c{0, 0, 0};
  a.GetCtrlAnim()->GetColorSombra(&c[0], &c[1], &c[2]);
  return c;
}

TEST(AnimadorEscenario, TheShadowFollowsTheZonesAndSwitchesOnlyWhenCrossing) {
  EntornoEscenario e;
  ASSERT_EQ(e.iInit, 0);
  CSector* pOeste = e.Sector(0);
  CSector* pEste = e.Sector(1);
  ASSERT_TRUE(pOeste->EnZonaSombraAlternativa());
  ASSERT_FALSE(pEste->EnZonaSombraAlternativa());
  Animador a;
  ASSERT_EQ(a.InitAni(0, "PRUEBA.ANI", 10.0f, 50.0f, false), 0);
  EXPECT_EQ(ColorDe(a), (Color{16, 16, 16})) << "a new definition takes the scenario's shadow";
  a.ActualizaEscenario(pEste);
  EXPECT_EQ(ColorDe(a), (Color{16, 16, 16}));
  a.ActualizaEscenario(pOeste);
  EXPECT_EQ(ColorDe(a), (Color{16, 16, 48})) << "entering the zone";
  EXPECT_TRUE(a.m_bEnSombraAlternativa);
  // Staying inside changes nothing: a colour set meanwhile is kept.
  a.GetCtrlAnim()->SetColorSombra(9, 9, 9);
  a.ActualizaEscenario(pOeste);
  EXPECT_EQ(ColorDe(a), (Color{9, 9, 9}));
  a.ActualizaEscenario(nullptr);
  EXPECT_EQ(ColorDe(a), (Color{9, 9, 9})) << "no sector, no change";
  a.ActualizaEscenario(pEste);
  EXPECT_EQ(ColorDe(a), (Color{16, 16, 16})) << "leaving it";
  EXPECT_FALSE(a.m_bEnSombraAlternativa);
  // A new definition while in the zone keeps the alternative colour.
  a.ActualizaEscenario(pOeste);
  ASSERT_EQ(a.CambiaAni("PRUEBA.ANI"), 0);
  EXPECT_EQ(ColorDe(a), (Color{16, 16, 48}));
}

TEST(AnimadorEscenario, AScenarioChangeTakesTheNewScenariosShadow) {
  EntornoEscenario e;
  ASSERT_EQ(e.iInit, 0);
  Animador a;
  ASSERT_EQ(a.InitAni(0, "PRUEBA.ANI", 10.0f, 50.0f, false), 0);
  a.CambiaEscenario(1, e.Sector(1));
  EXPECT_EQ(a.m_iEscenario, 1);
  EXPECT_EQ(ColorDe(a), (Color{1, 2, 3}));
  a.CambiaEscenario(0, e.Sector(0));
  EXPECT_EQ(ColorDe(a), (Color{16, 16, 48})) << "arriving inside a zone";
  // The current scenario changes nothing; one without a record changes only the index.
  a.GetCtrlAnim()->SetColorSombra(9, 9, 9);
  a.CambiaEscenario(0, e.Sector(1));
  EXPECT_EQ(ColorDe(a), (Color{9, 9, 9}));
  a.CambiaEscenario(7, e.Sector(1));
  EXPECT_EQ(a.m_iEscenario, 7);
  EXPECT_EQ(ColorDe(a), (Color{9, 9, 9}));
  // Without a controller nothing is asked of one.
  Animador b;
  b.ActualizaEscenario(e.Sector(0));
  b.CambiaEscenario(1, e.Sector(0));
  EXPECT_FALSE(b.m_bEnSombraAlternativa);
}

}  // namespace

}  // namespace VELTA_UNICO
