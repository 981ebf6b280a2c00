// The sample mission's sector maps as the sample DATA tree holds them, and veltatool's
// sectormap commands.
#include <gtest/gtest.h>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/Camara.h"
#include "Juego/Mundo/LineasSectores.h"
#include "PruebaSectores.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// Both sample maps read through the file system from the built DATA tree (scenarios PATIO, CASA).
struct Muestra {
  CGestorFicheros ficheros;
  CGestorFicheros* anterior = g_pGestorFicheros;
  std::unique_ptr<CMapasSectores> mapas;
  Muestra() {
    ficheros.Init((std::string(VELTA_RUN_DIR) + "\\").c_str());
    g_pGestorFicheros = &ficheros;
    CapturaLog log;
    CCargadorMapasSectores c;
    if (c.Prepara(2) == 0 && c.LeeFichero("DATA\\MISIONES\\MUESTRA\\PATIO.SEC", 0, true, false) == 0 &&
        c.LeeFichero("DATA\\MISIONES\\MUESTRA\\CASA.SEC", 1) == 0) {
      mapas.reset(c.GetMapas());
      c.PreparaMapas();
    }
    c.Libera();
    EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  }
  ~Muestra() { g_pGestorFicheros = anterior; }
  CSector* Sector(int iMapa, uint32_t n) const { return mapas->GetMapa(iMapa)->GetSectorPorIndice(n); }
};

TEST(MapasMuestra, TheYard) {
  Muestra m;
  ASSERT_TRUE(m.mapas);
  CMapaSectores& patio = *m.mapas->GetMapa(0);
  EXPECT_STREQ(patio.m_szNombre, "PATIO");
  ASSERT_EQ(patio.m_nSectores2, 1u);
  CSector* pPuente = patio.m_pSectores2;
  CSector* pValla = m.Sector(0, 1);
  CSector* pEscalon = m.Sector(0, 3);
  CSector* pOeste = m.Sector(0, 4);
  CSector* pBajo = m.Sector(0, 5);
  CSector* pEste = m.Sector(0, 6);
  CSector* pNorte = m.Sector(0, 8);
  CSector* pTerraza = m.Sector(0, 9);
  EXPECT_TRUE(pPuente->EsDoble());
  EXPECT_TRUE(pValla->EsValla());
  EXPECT_TRUE(pBajo->EsCubierto());
  EXPECT_FALSE(pOeste->EsCubierto());
  // The bridge joins the two platforms; the yard under it meets them only as walls.
  EXPECT_EQ(pPuente->GetLadoHacia(pOeste)->m_pGemelo->m_pSector, pOeste);
  EXPECT_TRUE(pPuente->EsVecino(pEste));
  EXPECT_FALSE(pBajo->EsVecino(pOeste));
  EXPECT_EQ(pNorte->m_pLados[4].m_uFlags & LADO_ESCALABLE, LADO_ESCALABLE);
  EXPECT_TRUE(pTerraza->GetLadoHacia(pNorte)->EsEncaramable());
  // A rope ladder unrolls from the roof's edges (65 over the terrace, 110 over the yard), never
  // from the terrace's 45.
  CSector* pAzotea = m.Sector(0, 10);
  ASSERT_NE(pAzotea->GetLadoHacia(pTerraza), nullptr);
  EXPECT_EQ(pAzotea->GetLadoHacia(pTerraza)->m_uFlags & LADO_ESCALA_DESPLEGABLE, LADO_ESCALA_DESPLEGABLE);
  EXPECT_EQ(pAzotea->GetLadoHacia(m.Sector(0, 7))->m_uFlags & LADO_ESCALA_DESPLEGABLE, LADO_ESCALA_DESPLEGABLE);
  EXPECT_EQ(pTerraza->GetLadoHacia(pNorte)->m_uFlags & LADO_ESCALA_DESPLEGABLE, 0u);
  EXPECT_EQ(pTerraza->GetLadoHacia(pAzotea)->m_uFlags & LADO_ESCALA_DESPLEGABLE, 0u);
  // The pond in the north-west corner is water beside the west platform and its east shore, a
  // strip between it and the yard.
  CSector* pEstanque = m.Sector(0, 11);
  CSector* pOrilla = patio.GetSector2D(110, 400);
  EXPECT_TRUE(pEstanque->EsAcuatico());
  EXPECT_EQ(patio.GetSector2D(60, 400), pEstanque);
  ASSERT_NE(pOrilla, nullptr);
  EXPECT_TRUE(pOrilla->EsOrilla());
  EXPECT_TRUE(pEstanque->EsVecino(pOrilla));
  EXPECT_TRUE(pOrilla->EsVecino(pNorte));
  EXPECT_FALSE(pEstanque->EsVecino(pNorte));
  EXPECT_TRUE(pEstanque->EsVecino(pOeste));
  EXPECT_FLOAT_EQ(pEscalon->GetLadoHacia(m.Sector(0, 7))->m_fSalto, 8.0f);
  // The solid-wall pass with the flags the loader kept: borders are walls here.
  patio.PreparaParedes();
  EXPECT_TRUE(pNorte->m_pLados[4].EsSolida());
  EXPECT_FALSE(pEscalon->GetLadoHacia(m.Sector(0, 7))->EsSolida());
  // Walking: up the step, not onto the platforms or the terrace; across the bridge.
  CSector* pFin;
  TVector3 p;
  EXPECT_TRUE(TrazaLineaMovilidad({300, 80, 0}, {520, 80, 8}, m.Sector(0, 2), 0, &pFin, &p));
  EXPECT_EQ(pFin, pEscalon);
  EXPECT_FALSE(TrazaLineaMovilidad({300, 80, 0}, {340, 200, 30}, m.Sector(0, 2), 0, &pFin, &p));
  EXPECT_FALSE(TrazaLineaMovilidad({200, 400, 0}, {500, 400, 45}, pNorte, 0, &pFin, &p));
  EXPECT_TRUE(TrazaLineaMovilidad({60, 240, 30}, {340, 240, 30}, pOeste, 0, &pFin, &p));
  EXPECT_EQ(pFin, pEste);
  // Stepping off the bridge's side drops into the yard under it.
  TVector3 vCaida;
  CSector* pCaida;
  EXPECT_TRUE(TrazaHastaSector({200, 240, 30}, {200, 300, 0}, pPuente, pBajo, &vCaida, &pCaida));
  EXPECT_EQ(pCaida, pBajo);
  // Picking through fixed cameras over the bridge gives the bridge.
  for (uint32_t rot : {0u, 0x20000000u, 0xC0000000u}) {
    GECamara c;
    c.Init(rot, 0x2AAAAAAAu, {0, 0, 0});
    CSector* s = nullptr;
    ASSERT_TRUE(patio.PickSector(c.MundoAPantalla({200, 240, 30}), c, &s, &p));
    EXPECT_EQ(s, pPuente);
    ASSERT_TRUE(patio.PickSector(c.MundoAPantalla({560, 80, 8}), c, &s, &p));
    EXPECT_EQ(s, pEscalon);
  }
}

TEST(MapasMuestra, TheHouse) {
  Muestra m;
  ASSERT_TRUE(m.mapas);
  const CMapaSectores& casa = *m.mapas->GetMapa(1);
  EXPECT_STREQ(casa.m_szNombre, "CASA");
  EXPECT_TRUE(casa.m_HashSectores.SonPropias());
  CSector* pSur = m.Sector(1, 0);
  CSector* pPuerta = m.Sector(1, 4);
  CSector* pSalon = m.Sector(1, 5);
  EXPECT_TRUE(pPuerta->EsPuertaInterior());
  CSector* pFin;
  TVector3 p;
  // In through the doorway; not through the wall.
  EXPECT_TRUE(TrazaLineaTransitable({100, 30, 0}, {100, 100, 0}, pSur, 10, 10, &pFin, &p));
  EXPECT_EQ(pFin, pSalon);
  EXPECT_FALSE(TrazaLineaTransitable({70, 30, 0}, {70, 100, 0}, pSur, 10, 10, &pFin, &p));
  EXPECT_EQ(pFin, pSur);
  EXPECT_EQ(casa.GetSector2D(100, 100), pSalon);
  EXPECT_EQ(casa.GetSector2D(50, 100), nullptr);  // inside the west wall
}

TEST(VeltaToolSectores, DumpListsTheSampleMaps) {
  DirTemporal d;
  const std::string dir = std::string(VELTA_RUN_DIR) + "/DATA/MISIONES/MUESTRA/";
  ASSERT_TRUE(d.herramienta("sectormap dump '" + dir + "PATIO.SEC' '" + dir + "CASA.SEC'")) << d.log();
  const std::string log = d.log();
  EXPECT_NE(log.find("mapa \"PATIO\""), std::string::npos);
  EXPECT_NE(log.find("mapa \"CASA\""), std::string::npos);
  EXPECT_NE(log.find("sector 21 grupo 2"), std::string::npos);  // the second group's one sector
  std::ofstream(d.ruta("malo.sec")) << "no es un mapa";
  EXPECT_FALSE(d.herramienta("sectormap dump malo.sec"));
  EXPECT_NE(d.log().find("malo.sec refused"), std::string::npos);
  EXPECT_NE(d.log().find("ERR: Mapa de sectores malo.sec"), std::string::npos);
}

TEST(VeltaToolSectores, BuildRefusesBadSources) {
  struct Caso {
    const char* fuente;
    const char* error;
  } casos[] = {
      {"SECTOR\n V 0 0\n V 0 10\n V 10 0\nFIN\n", "not convex and counter-clockwise"},
      {"SECTOR\n V 0 0\n V 10 0\n V 5 1\n V 10 10\n V 0 10\nFIN\n", "not convex"},
      {"SECTOR\n V 0 0\n V 10 0\nFIN\n", "needs 3 to 20 vertices"},
      {"SECTOR\n V 0 0\n V 10 0\n V 20 0\nFIN\n", "not convex"},
      {"SECTOR\n FLAGS MOJADO\nFIN\n", "unknown sector flag MOJADO"},
      {"SECTOR\n ZONAS NADA\nFIN\n", "unknown zone NADA"},
      {"SECTOR\n V 0 0\n V 10 0\n V 0 10\n", "SECTOR without FIN"},
      {"SECTOR\n V 0 0\n V 10 0\n V 0 10\nFIN\nSECTOR\n V 0 0\n V 10 0\n V 5 5\nFIN\n", "repeats another sector's side"},
      {"SECTOR\n FLAGS DOBLE\n V 0 0\n V 10 0\n V 0 10\nFIN\n", "no sector outside the second group"},
  };
  for (const Caso& c : casos) {
    DirTemporal d;
    std::ofstream(d.ruta("m.txt")) << c.fuente;
    EXPECT_FALSE(d.herramienta("sectormap build m.txt m.sec")) << c.fuente;
    EXPECT_NE(d.log().find(c.error), std::string::npos) << d.log();
  }
  std::string veintiuno = "SECTOR\n";
  for (int i = 0; i < 21; ++i) {
    const double a = i * 2 * 3.14159265358979 / 21;
    veintiuno += " V " + std::to_string(100 * std::cos(a)) + " " + std::to_string(100 * std::sin(a)) + "\n";
  }
  DirTemporal d;
  std::ofstream(d.ruta("m.txt")) << veintiuno + "FIN\n";
  EXPECT_FALSE(d.herramienta("sectormap build m.txt m.sec"));
  EXPECT_NE(d.log().find("needs 3 to 20 vertices"), std::string::npos);
}

}  // namespace

}  // namespace VELTA_UNICO
