// The impact-kind and explosion-kind tables, the threat tally, explosion detectors, the local-frame
// conversions, the map frame and the manual's page names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ArmasPrueba.h"
#include "Base/DebugTraceList.h"
#include "Juego/Armas/DetectorExplosion.h"
#include "Juego/Armas/EfectosExplosion.h"
#include "Juego/Armas/MarcoEjes2D.h"
#include "Juego/GestorVentanas/Ventanas/BotonVisor.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"

namespace VELTA_UNICO {

namespace {

using namespace armas_prueba;

TEST(Impactos, RowsModesAndAmounts) {
  struct Fila {
    int32_t iTipo, iModo, iCantidad;
  };
  // Rows picked from the table of kinds 0 to 20. Those with mode 0 have an amount of their own,
  // for example 34 for kind 1, while those with modes 1, 2 and 3 hold -1. Kind 20 is the last
  // valid one and has an amount of 0, which must not be confused with the -1.
  for (const Fila& f : {Fila{0, 2, -1}, Fila{1, 0, 34}, Fila{4, 3, -1}, Fila{5, 0, 100}, Fila{6, 0, 75},
                        Fila{8, 2, -1}, Fila{15, 1, -1}, Fila{19, 0, 200}, Fila{20, 0, 0}}) {
    TImpacto i;
    EXPECT_EQ(i.bValido, 0);
    i.InitDeTabla(f.iTipo);
    EXPECT_EQ(i.iTipo, f.iTipo);
    EXPECT_EQ(i.iModo, f.iModo) << f.iTipo;
    EXPECT_EQ(i.iCantidad, f.iCantidad) << f.iTipo;
    EXPECT_EQ(i.iOrigen, 0);
    EXPECT_EQ(i.bValido, 1);
  }
  TImpacto p;
  p.InitDeTabla(1);
  // Replaces the 34 that the table gave for kind 1; the other fields stay as they were filled.
  p.SetCantidad(51);
  EXPECT_EQ(p.iCantidad, 51);
  TImpacto e;
  e.InitDeTablaConOrigen(8, 4);
  EXPECT_EQ(e.iOrigen, 4);
  EXPECT_EQ(e.iCantidad, -1);
  TImpacto fuera;
  fuera.InitDeTabla(21);
  EXPECT_EQ(fuera.bValido, 0) << "a kind off the table fills nothing";
  TImpacto nunca, copia;
  nunca.iTipo = 3;
  // Copia writes into its argument, so the object it is called on is the source. It copies the
  // kind even from an impact that was not filled from the table.
  nunca.Copia(copia);
  EXPECT_EQ(copia.iTipo, 3);
  EXPECT_EQ(copia.bValido, 0);
  copia.bValido = 1;
  p.Copia(copia);
  EXPECT_EQ(copia.bValido, 1) << "the valid flag is not copied";
}

struct ExplosionesArmas : ::testing::Test, MundoArmas {};

TEST_F(ExplosionesArmas, TheBazookasKindGrowsToItsMaximumAndEndsOnItsSixthTick) {
  ASSERT_EQ(w.CreaExplosion({500, 500, 0}, Sector(500, 500), 7, nullptr), 0);
  std::vector<float> radios;
  for (int t = 0; t < 5; ++t) {
    w.ActualizaExplosiones();
    // An ASSERT, because the next line dereferences the first explosion in the list.
    ASSERT_EQ(w.m_lExplosiones.Num(), 1);
    radios.push_back(w.m_lExplosiones.Primero()->m_Elemento->m_fRadio);
  }
  // The radius grows by 20 a tick and is held at the maximum: the fifth step would give 100 but
  // stops at 95. The sixth update then removes the explosion from the world.
  EXPECT_EQ(radios, (std::vector<float>{20, 40, 60, 80, 95}));
  w.ActualizaExplosiones();
  EXPECT_EQ(w.m_lExplosiones.Num(), 0);
  ASSERT_EQ(w.CreaExplosion({500, 500, 0}, Sector(500, 500), 8, nullptr), 0);
  w.ActualizaExplosiones();
  EXPECT_EQ(w.m_lExplosiones.Num(), 0) << "kind 8 lasts no tick";
  EXPECT_TRUE(EfectoExplosionChamusca(6) && EfectoExplosionHumea(6));
  EXPECT_FALSE(EfectoExplosionChamusca(2) || EfectoExplosionHumea(4) || EfectoExplosionChamusca(8));
}

TEST_F(ExplosionesArmas, ADetectorReactsOnlyInItsOwnScenarioWhenTheDiscTouchesIt) {
  mundo_prueba::Documento doc(
      "[ .TOKEN PUENTE_D .POSMUNDO [ .XYZ ( 600 500 0 ) .ESC SIN_NOMBRE ] .RADIO 10 .ALTURA 20 "
      ".INTENSIDAD_DETECCION EXPLOSION_MENOR .ACCION [ .METRALLA ( MADERA HIERRO PIEDRA ) ] "
      ".DESTRUCCIONES_MAPA ( PUENTE ) ]");
  DetectorExplosion d;
  ASSERT_EQ(d.Init(doc.Raiz()), 0);
  EXPECT_STREQ(d.m_szToken, "PUENTE_D");
  EXPECT_EQ(d.m_iIntensidad, DetectorExplosion::EXPLOSION_MENOR);
  // PIEDRA is in the document's list but adds no bit, so the mask holds just the wood and iron
  // ones.
  EXPECT_EQ(d.m_iMateriales, DetectorExplosion::MADERA | DetectorExplosion::HIERRO);
  EXPECT_EQ(d.m_Destrucciones, std::vector<int32_t>{-1}) << "no background names it here";
  EXPECT_EQ(d.m_iEscenario, -1) << "an unknown scenario";
  CExplosion e;
  // The explosion is at x 500 and the detector at x 600 with radius 10, so the near edge of the
  // cylinder is 90 away. A radius of 95 reaches it, and one of 80 does not.
  e.Init({500, 500, 0}, Sector(500, 500), 95.0f, 95.0f, 60, 20.0f, 6, 4, nullptr);
  // The radius is already large enough here, so the scenario is the one thing that keeps the
  // detector quiet.
  d.CompruebaExplosion(&e);
  EXPECT_EQ(d.m_bDisparado, 0) << "a detector of no known scenario never reacts";
  // The scenario is set by hand to the explosion's own. Both refusals are checked before the hit,
  // while m_bDisparado is still 0.
  d.m_iEscenario = 0;
  e.m_fRadio = 80.0f;
  d.CompruebaExplosion(&e);
  EXPECT_EQ(d.m_bDisparado, 0) << "the disc (80) stops 10 short of the cylinder's edge";
  e.m_fRadio = 95.0f;
  d.CompruebaExplosion(&e);
  EXPECT_EQ(d.m_bDisparado, 1);
  // Saved after the detector went off, so the record holds a changed state and not just what the
  // document gave.
  StreamMemoria s;
  ASSERT_EQ(d.grabacarga(true, &s), 0);
  DetectorExplosion c;
  StreamMemoria r;
  r.datos = s.datos;
  ASSERT_EQ(c.grabacarga(false, &r), 0);
  StreamMemoria s2;
  ASSERT_EQ(c.grabacarga(true, &s2), 0);
  EXPECT_EQ(s2.datos, s.datos);
  // Two bytes short, and read again from the start; the load must report 1.
  r.datos.resize(r.datos.size() - 2);
  r.cursor = 0;
  DetectorExplosion corto;
  EXPECT_EQ(corto.grabacarga(false, &r), 1);
}

TEST(Encuesta, CountsNeverGoBelowZeroAndShowInThePanel) {
  CEncuesta e;
  ASSERT_EQ(e.Init(), 0);
  EXPECT_FALSE(e.EsDisparable());
  e.SetDisparable();
  EXPECT_TRUE(e.EsDisparable());
  e.IncApuntan(nullptr);
  e.IncApuntan(nullptr);
  DebugTraceList traza;
  traza.Init();
  e.DebugInfo(&traza);
  ASSERT_EQ(traza.GetNumEntradas(), 1);
  EXPECT_STREQ(traza.GetTitulo(0), "Encuesta");
  // The panel text is Latin-1, with \xFA for the accented u. The escape ends there because the m
  // that follows is not a hex digit.
  EXPECT_NE(std::string(traza.GetBody(0)).find("N\xFAmero de bichos que me apuntan: 2"), std::string::npos);
  e.DecApuntan(nullptr);
  e.DecApuntan(nullptr);
  // Two units were counted and three are taken away: 2, 1, 0, and the last call must leave 0
  // instead of -1.
  e.DecApuntan(nullptr);
  EXPECT_EQ(e.m_iApuntan, 0);
  EXPECT_FALSE(e.TeEstanApuntando());
  // Here the tally of those who target this unit starts at zero, so a single decrease already
  // tests its lower limit.
  e.DecTargetDe(nullptr);
  EXPECT_FALSE(e.EresTargetDeAlguien());
  e.SetNoDisparable();
  EXPECT_FALSE(e.EsDisparable());
}

TEST(MarcosLocales, QuarterTurnAndInverse) {
  TVector3 v;
  uint32_t a = 0;
  // Angles use the full 32-bit range for one turn, so 0x40000000 is 90 degrees. The offset (1, 0)
  // turns into (0, 1), and adding the origin (10, 20) gives (10, 21). The local angle is added to
  // the frame's: 5 + 0x40000000.
  PosMundoDesdeOffsetLocal({1, 0, 0}, 5, {10, 20, 3}, nullptr, 0x40000000u, &v, &a);
  EXPECT_NEAR(v.x, 10.0f, 1e-5f);
  EXPECT_NEAR(v.y, 21.0f, 1e-5f);
  EXPECT_EQ(a, 0x40000005u);
  TVector3 o;
  uint32_t b = 0;
  // Feeds the world position and angle back in with the same origin and turn, and must recover the
  // offset (1, 0) and the angle 5, within rounding for the position.
  OffsetLocalDesdePosMundo(v, a, {10, 20, 3}, 0x40000000u, &o, &b);
  EXPECT_NEAR(o.x, 1.0f, 1e-5f);
  EXPECT_NEAR(o.y, 0.0f, 1e-5f);
  EXPECT_EQ(b, 5u);
}

TEST(MarcoEjes2D, RoundTripAndDegenerateFrames) {
  CMarcoEjes2D m;
  m.Init(100, 10, 20, 110, 20);  // 100 pixels for 100 units along x
  int32_t px = 0, py = 0;
  // Map y grows against world y: x is 10 + 30.7 = 40.7, cut to 40, and y is 20 + 12.2 = 32.2, cut
  // to 32. The way back therefore gives 30 and -12, without the fractions.
  m.MundoAMapa(30.7f, -12.2f, &px, &py);
  EXPECT_EQ(px, 40);
  EXPECT_EQ(py, 32);
  const TVector3 w = m.MapaAMundo(px, py);
  EXPECT_NEAR(w.x, 30.0f, 1e-4f);
  EXPECT_NEAR(w.y, -12.0f, 1e-4f);
  CMarcoEjes2D cero;
  // A frame with a world length of 0, and below one whose two map points coincide, have no usable
  // scale; the conversion answers 0 for the coordinate checked instead of dividing by zero.
  cero.Init(0, 10, 20, 110, 20);
  EXPECT_EQ(cero.MapaAMundo(50, 50).x, 0.0f);
  cero.Init(10, 5, 5, 5, 5);
  EXPECT_EQ(cero.MapaAMundo(50, 50).y, 0.0f);
}

TEST(PaginasManual, NamesByTypeAndCommand) {
  // The name found by type ends in a space, while the one found by command 54 does not, so the two
  // are not equal as strings.
  EXPECT_STREQ(GetNombrePaginaManualPorTipo(40), "MINA_ANTIPERSONAL ");
  EXPECT_STREQ(GetNombrePaginaManualPorTipo(65), "ESCONDITE");
  // A type without a page gives a null pointer, not an empty name, so callers must test for it.
  EXPECT_EQ(GetNombrePaginaManualPorTipo(99), nullptr);
  EXPECT_STREQ(GetNombrePaginaManualPorComando(54), "MINA_ANTIPERSONAL");
  EXPECT_STREQ(GetNombrePaginaManualPorComando(124), "SELECCION_DE_VORSTELAN");
  EXPECT_EQ(GetNombrePaginaManualPorComando(2147483647), nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
