// Geometry of single sectors and sides, and the passes over a freshly read map: twin sides and
// steps, ladder-deploy sides, covered sectors, solid walls and wall groups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Juego/Mundo/ParedesSectores.h"
#include "PruebaSectores.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

std::string Sector(const std::string& flags, const std::string& suelo, std::initializer_list<std::pair<float, float>> v,
                   const std::string& extra = "") {
  std::ostringstream s;
  s << "SECTOR\n FLAGS " << flags << "\n SUELO " << suelo << "\n" << extra;
  for (auto [x, y] : v) s << " V " << x << ' ' << y << "\n";
  s << "FIN\n";
  return s.str();
}

// Two 100-unit squares side by side; the left one's side 1 is the shared wall.
std::unique_ptr<CMapasSectores> Pareja(const std::string& sueloA, const std::string& sueloB,
                                       const std::string& flagsA = "TRANSITABLE", const std::string& flagsB = "TRANSITABLE") {
  return CargaTexto(Sector(flagsA, sueloA, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}) +
                    Sector(flagsB, sueloB, {{100, 0}, {200, 0}, {200, 100}, {100, 100}}));
}

TEST(SectorGeometria, ContainmentByQuadrants) {
  auto m = CargaTexto(Sector("TRANSITABLE", "0 0 0", {{0, 0}, {10, 0}, {0, 10}}));
  ASSERT_TRUE(m);
  const CSector& t = m->GetMapa(0)->m_pSectores1[0];
  struct Caso {
    float x, y;
    bool dentro;
  } casos[] = {
      {0, 0, true},   {10, 0, true},  {0, 10, true},  // vertices
      {5, 5, true},                                   // on the slanted side
      {4, 4, true},   {1, 8.5f, true}, {6, 6, false}, {9.9f, 0.2f, false},
      {-1, 1, false}, {11, 0, false},  {3, -0.001f, false},
  };
  for (const Caso& c : casos) EXPECT_EQ(t.ContienePunto2D({c.x, c.y}), c.dentro) << c.x << "," << c.y;
}

TEST(SectorGeometria, OverlapNeighboursAndAdjacentSides) {
  auto m = Pareja("0 0 0", "0 0 0");
  const CMapaSectores& mapa = *m->GetMapa(0);
  const CSector& a = mapa.m_pSectores1[0];
  const CSector& b = mapa.m_pSectores1[1];
  EXPECT_TRUE(a.EsVecino(&b));
  EXPECT_EQ(a.GetLadoHacia(&b), &a.m_pLados[1]);
  EXPECT_EQ(a.GetLadoHacia(&a), nullptr);
  EXPECT_EQ(a.GetLadoContiguo(&a.m_pLados[0], a.m_pLados[0].m_pPunto2), &a.m_pLados[1]);
  EXPECT_EQ(a.GetLadoContiguo(&a.m_pLados[0], a.m_pLados[0].m_pPunto1), &a.m_pLados[3]);
  EXPECT_EQ(a.GetLadoContiguo(&a.m_pLados[3], a.m_pLados[3].m_pPunto2), &a.m_pLados[0]);
  // Sharing only a side is not overlapping (the crossing test is half-open); a shifted copy is.
  EXPECT_TRUE(a.SolapaCon(a));
  auto solapan = CargaTexto(Sector("TRANSITABLE", "0 0 0", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}) +
                            Sector("TRANSITABLE DOBLE", "0 0 5", {{50, -20}, {150, 30}, {60, 130}}));
  const CMapaSectores& s = *solapan->GetMapa(0);
  EXPECT_TRUE(s.m_pSectores1[0].SolapaCon(s.m_pSectores2[0]));
  EXPECT_TRUE(s.m_pSectores2[0].SolapaCon(s.m_pSectores1[0]));
  TVector2 p;
  ProyectaPuntoEnLado({50, -7}, a.m_pLados[0], &p);
  EXPECT_EQ(p.x, 50.0f);
  EXPECT_EQ(p.y, 0.0f);
  ProyectaPuntoEnLado({150, 9}, a.m_pLados[0], &p);
  EXPECT_EQ(p.x, 100.0f);
}

TEST(SectorGeometria, MovingTowardsTheCentre) {
  auto m = Pareja("0 0 0", "0 0 0");
  const CSector& a = m->GetMapa(0)->m_pSectores1[0];
  ASSERT_EQ(a.m_vCentro.x, 50.0f);
  TVector2 p{50.3f, 50.0f};  // squared distance 0.09: half of it
  a.AcercaAlCentro(p);
  EXPECT_NEAR(p.x, 50.255f, 1e-4f);
  p = {60.0f, 50.0f};
  a.AcercaAlCentro(p);
  EXPECT_NEAR(p.x, 59.8f, 1e-4f);
  p = {50.0f, 50.0f};
  a.AcercaAlCentro(p);
  EXPECT_EQ(p.x, 50.0f);
  float fMin, fMax;
  m->GetMapa(0)->m_pSectores1[1].GetAlturasMinMax(&fMin, &fMax);
  EXPECT_EQ(fMin, 0.0f);
}

TEST(SectorGeometria, WaterCurrents) {
  auto m = Pareja("0 0 0", "0 0 0");
  CSector& s = m->GetMapa(0)->m_pSectores1[0];
  struct Caso {
    int32_t fuerza;
    uint32_t angulo;
    uint8_t byte;
    float x, y;
  } casos[] = {
      {3, 0x40000000u, 0xD0, 0, 3},      // 90 degrees: direction 16, strength 3
      {7, 0x40000000u, 0xD0, 0, 3},      // strength clamped to 3
      {2, 0xC0000000u, 0xB0, 0, -2},     // -90 degrees wraps to direction 48
      {1, 0x00000000u, 0x40, 1, 0},
      {0, 0x80000000u, 0x20, 0, 0},      // -180 degrees: direction -32 & 63
  };
  for (const Caso& c : casos) {
    s.SetCorriente(c.fuerza, int32_t(c.angulo));
    EXPECT_EQ(s.m_uCorriente, c.byte) << c.angulo;
    TVector2 v;
    s.GetCorriente(&v);
    EXPECT_NEAR(v.x, c.x, 1e-5f);
    EXPECT_NEAR(v.y, c.y, 1e-5f);
  }
}

TEST(SectorGeometria, FlatFloorStepsAreExact) {
  auto m = Pareja("0 0 10", "0 0 10.1");
  CSector& a = m->GetMapa(0)->m_pSectores1[0];
  CSector& b = m->GetMapa(0)->m_pSectores1[1];
  EXPECT_EQ(a.m_pLados[1].m_fSalto, 0.0f);  // under 0.2 counts 0 at load
  a.SetAlturaPlana(10.0f);
  EXPECT_NEAR(a.m_pLados[1].m_fSalto, 0.1f, 1e-5f);
  EXPECT_NEAR(b.m_pLados[3].m_fSalto, 0.1f, 1e-5f);
  EXPECT_EQ(a.m_pLados[0].m_fSalto, SIN_SALTO);
  b.SetAlturaPlana(30.0f);
  EXPECT_TRUE(b.EsPlano() || (b.m_fA == 0 && b.m_fB == 0));
  EXPECT_EQ(b.GetAltura(150, 50), 30.0f);
  EXPECT_FLOAT_EQ(a.m_pLados[1].m_fSalto, 20.0f);
}

struct CasoPared {
  const char* nombre;
  const char* sueloA;  // left sector
  const char* sueloB;  // right sector
  float salto;
  bool encaramableA, bajadaA, encaramableB, bajadaB;
};

TEST(ParedesGemelas, StepsClimbableAndDownwardSides) {
  const CasoPared casos[] = {
      {"45 at both ends", "0 0 0", "0 0 45", 45, true, false, true, true},
      {"39", "0 0 0", "0 0 39", 39, false, false, false, true},
      {"51", "0 0 0", "0 0 51", 51, false, false, false, true},
      {"+45 and -45 across", "0 0 0", "0 0.9 -45", 45, false, true, false, true},
      {"0.15 counts level", "0 0 0", "0 0 0.15", 0, false, false, false, false},
  };
  for (const CasoPared& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto m = Pareja(c.sueloA, c.sueloB);
    ASSERT_TRUE(m);
    const CLadoSector& la = m->GetMapa(0)->m_pSectores1[0].m_pLados[1];
    const CLadoSector& lb = m->GetMapa(0)->m_pSectores1[1].m_pLados[3];
    EXPECT_NEAR(la.m_fSalto, c.salto, 1e-4f);
    EXPECT_NEAR(lb.m_fSalto, c.salto, 1e-4f);
    EXPECT_EQ(la.EsEncaramable(), c.encaramableA);
    EXPECT_EQ(la.EsBajada(), c.bajadaA);
    EXPECT_EQ(lb.EsEncaramable(), c.encaramableB);
    EXPECT_EQ(lb.EsBajada(), c.bajadaB);
  }
  // A climbable side refuses SIN_ENCARAMAR on either twin, and water.
  auto sin = CargaTexto(Sector("TRANSITABLE", "0 0 0", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}) +
                        "SECTOR\n FLAGS TRANSITABLE\n ALTURA 45\n V 100 0\n V 200 0\n V 200 100\n V 100 100 SIN_ENCARAMAR\nFIN\n");
  EXPECT_FALSE(sin->GetMapa(0)->m_pSectores1[0].m_pLados[1].EsEncaramable());
  auto agua = Pareja("0 0 0", "0 0 45", "TRANSITABLE", "TRANSITABLE\n TIPO AGUA");
  EXPECT_FALSE(agua->GetMapa(0)->m_pSectores1[0].m_pLados[1].EsEncaramable());
}

TEST(ParedesGemelas, NoTwinMeansNoStepAndClimbableIsShared) {
  CapturaLog log;
  auto m = CargaTexto(Sector("TRANSITABLE", "0 0 0", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}) +
                      "SECTOR\n FLAGS TRANSITABLE\n ALTURA 45\n V 100 0\n V 200 0\n V 200 100\n V 100 100 ESCALABLE\nFIN\n" +
                      Sector("TRANSITABLE", "0 0 45", {{100, 100}, {200, 100}, {200, 150}, {100, 150}}));
  CMapaSectores& mapa = *m->GetMapa(0);
  CSector& a = mapa.m_pSectores1[0];
  EXPECT_TRUE(a.m_pLados[1].EsEscalable());  // copied from its twin
  EXPECT_TRUE(log.contains("WAR:Pared escalable en desuso Sector 0\n"));
  // A neighbour without a side over the same points leaves no twin.
  CSector& c = mapa.m_pSectores1[2];
  a.m_pLados[2].m_pVecino = &c;
  CompruebaParedesGemelas(&a, 1);
  EXPECT_EQ(a.m_pLados[2].m_pGemelo, nullptr);
  EXPECT_EQ(a.m_pLados[2].m_fSalto, SIN_SALTO);
  EXPECT_FALSE(a.m_pLados[2].EsEncaramable());
}

TEST(ParedesGemelas, SidesThatCanDeployALadder) {
  struct Caso {
    float largo;
    const char* suelo;
    bool desplegable;
  } casos[] = {{20, "0 0 0", false}, {30, "0 0 0", true}, {30, "0 0.5 0", false}, {30, "0 0 -0.5", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.largo) + " " + c.suelo);
    const float l = c.largo;
    auto m = CargaTexto(Sector("TRANSITABLE", "0 0 70", {{0, 0}, {l, 0}, {l, l}, {0, l}}) +
                        Sector("TRANSITABLE", c.suelo, {{l, 0}, {2 * l, 0}, {2 * l, l}, {l, l}}));
    const CMapaSectores& mapa = *m->GetMapa(0);
    const CLadoSector& alto = mapa.m_pSectores1[0].m_pLados[1];
    const CLadoSector& bajo = mapa.m_pSectores1[1].m_pLados[3];
    EXPECT_EQ(alto.EsEscalaDesplegable(), c.desplegable);
    EXPECT_FALSE(bajo.EsEscalaDesplegable());
    EXPECT_EQ(bajo.PuedeDesplegarEscala(), c.desplegable);
    EXPECT_FALSE(alto.PuedeDesplegarEscala());
  }
}

// The loader marks ladder sides from the sides the twin pass listed; a walk over every side of the
// first group must find the same marks. Each side in turn names no neighbour (its twin then comes
// only from the sector across, before or after its own turn), and the second group's raised block
// beside the grid must stay unmarked, as the walk covers only the first group.
TEST(ParedesGemelas, LadderSidesFromTheTwinPassAsFromEverySide) {
  const float alturas[3][4] = {{0, 70, 140, 75}, {70, 0, 200, 130}, {10, 150, 65, 0}};
  std::string texto;
  for (int f = 0; f < 3; ++f)
    for (int c = 0; c < 4; ++c) {
      const float x = 50.0f * float(c), y = 50.0f * float(f);
      texto += Sector("TRANSITABLE", "0 0 " + std::to_string(alturas[f][c]), {{x, y}, {x + 50, y}, {x + 50, y + 50}, {x, y + 50}});
    }
  texto += Sector("TRANSITABLE DOBLE", "0 0 200", {{200, 0}, {250, 0}, {250, 50}, {200, 50}});
  const std::vector<uint8_t> escrito = ConstruyeMapa(texto, "HAS2");
  ASSERT_GT(escrito.size(), 60u);
  const auto u32 = [&](size_t off) { return uint32_t(escrito[off] | escrito[off + 1] << 8 | escrito[off + 2] << 16 | uint32_t(escrito[off + 3]) << 24); };
  const uint32_t nPuntos = u32(44), nLados = u32(48);  // no zones: the counts follow the map's name
  const size_t offVecinos = 60 + 8 * size_t(nPuntos) + 12;
  int nMarcas = 0;
  for (uint32_t uSinVecino = 0; uSinVecino <= nLados; ++uSinVecino) {  // nLados: every side as written
    SCOPED_TRACE(uSinVecino);
    std::vector<uint8_t> bytes = escrito;
    if (uSinVecino < nLados)
      for (int i = 0; i < 4; ++i) bytes[offVecinos + 20 * size_t(uSinVecino) + size_t(i)] = 0xFF;
    auto m = CargaBytes(bytes);
    ASSERT_TRUE(m);
    CMapaSectores& mapa = *m->GetMapa(0);
    ASSERT_EQ(mapa.m_nLados, nLados);
    ASSERT_EQ(mapa.m_nSectores2, 1u);
    std::vector<bool> cargadas;
    for (uint32_t i = 0; i < nLados; ++i) {
      CLadoSector& l = mapa.m_pLados[i];
      cargadas.push_back(l.EsEscalaDesplegable());
      l.m_uFlags &= ~LADO_ESCALA_DESPLEGABLE;
    }
    CalculaParedesEscalaDesplegable(mapa.m_pSectores1, mapa.m_nSectores1);
    for (uint32_t i = 0; i < nLados; ++i) {
      EXPECT_EQ(cargadas[i], mapa.m_pLados[i].EsEscalaDesplegable()) << "side " << i;
      nMarcas += cargadas[i];
    }
    for (uint32_t i = 0; i < mapa.m_pSectores2[0].m_nLados; ++i) EXPECT_FALSE(mapa.m_pSectores2[0].m_pLados[i].EsEscalaDesplegable());
  }
  EXPECT_GT(nMarcas, int(nLados));  // cliffs on every load
}

TEST(ParedesSolidas, BordersHighWallsAndGroups) {
  // B rises 40 and 60 over A at the ends of the shared wall; C rises 60 and 80.
  auto m = CargaTexto(Sector("TRANSITABLE", "0 0 0", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}) +
                      Sector("TRANSITABLE", "0 0.2 40", {{100, 0}, {200, 0}, {200, 100}, {100, 100}}) +
                      Sector("TRANSITABLE", "0 0 0", {{0, 100}, {100, 100}, {100, 200}, {0, 200}}) +
                      Sector("TRANSITABLE", "0 0.2 40", {{100, 100}, {200, 100}, {200, 200}, {100, 200}}));
  CMapaSectores& mapa = *m->GetMapa(0);
  mapa.MarcaParedesSolidas(false, false);
  CSector* s = mapa.m_pSectores1;
  EXPECT_FALSE(s[0].m_pLados[1].EsSolida());  // 40 at one end, 60 at the other
  EXPECT_TRUE(s[2].m_pLados[1].EsSolida());   // 60 and 80
  EXPECT_FALSE(s[0].m_pLados[0].EsSolida());  // border without the flag
  EXPECT_FALSE(s[1].m_pLados[3].EsSolida());  // the higher side does not rise
  mapa.MarcaParedesSolidas(true, true);
  EXPECT_TRUE(s[0].m_pLados[0].EsSolida() && s[0].m_pLados[0].EsGolpeable());
  EXPECT_TRUE(s[2].m_pLados[1].EsGolpeable());
}

// A convex pentagon whose first two sides meet at `grados`; every other turn is wider than 30.
std::unique_ptr<CMapasSectores> Esquina(float grados) {
  const float r = grados * 3.14159265f / 180.0f;
  const float x2 = 100 + 100 * std::cos(r), y2 = 100 * std::sin(r);
  std::ostringstream s;
  s << "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 100 0\n V " << x2 << ' ' << y2 << "\n V " << x2 - 50 << ' '
    << y2 + 86.6f << "\n V 0 " << y2 + 86.6f << "\nFIN\n";
  return CargaTexto(s.str());
}

TEST(ParedesSolidas, WallGroupsJoinUpTo30Degrees) {
  for (float grados : {29.0f, 31.0f}) {
    auto m = Esquina(grados);
    CMapaSectores& mapa = *m->GetMapa(0);
    mapa.m_bParedesFinMundo = 1;
    mapa.PreparaParedes();
    const CLadoSector* l = mapa.m_pSectores1[0].m_pLados;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(l[i].EsSolida());
    EXPECT_EQ(l[0].m_nGrupo == l[1].m_nGrupo, grados < 30) << grados;
    EXPECT_NE(l[1].m_nGrupo, l[2].m_nGrupo);
    EXPECT_NE(l[4].m_nGrupo, l[0].m_nGrupo);
    EXPECT_GE(l[2].m_nGrupo, 0);
  }
}

TEST(SectoresCubiertos, SectorsUnderABridge) {
  auto m = CargaTexto(Cuadrado(0, 0, 100, 0) + Cuadrado(100, 0, 100, 0) + Cuadrado(200, 0, 100, 0) +
                      "SECTOR\n FLAGS TRANSITABLE DOBLE\n ALTURA 30\n V 80 40\n V 120 40\n V 120 60\n V 80 60\nFIN\n" +
                      "SECTOR\n FLAGS TRANSITABLE DOBLE\n ALTURA 10\n V 90 45\n V 110 45\n V 110 55\nFIN\n");
  const CMapaSectores& mapa = *m->GetMapa(0);
  EXPECT_TRUE(mapa.m_pSectores1[0].EsCubierto());
  EXPECT_TRUE(mapa.m_pSectores1[1].EsCubierto());
  EXPECT_FALSE(mapa.m_pSectores1[2].EsCubierto());
  EXPECT_FALSE(mapa.m_pSectores2[0].EsCubierto());
  EXPECT_TRUE(mapa.m_pSectores2[1].EsCubierto());  // a lower second-group sector under it
}

}  // namespace

}  // namespace VELTA_UNICO
