// Paths: storage, lengths with transfer nodes, the transfer nodes along a path, straight paths
// across sectors and crossing points moved off the ends of their sides.
#include <gtest/gtest.h>

#include <cmath>

#include "../PruebaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/UtilesCompor/Path.h"

namespace VELTA_UNICO {

namespace {

TEST(Path, ReserveGivesOneNodeFewerThanSearchNodesEachReset) {
  CPath p;
  EXPECT_EQ(p.m_bInicializado, 0);
  struct Caso {
    int32_t puntos;
    uint32_t nodos;
  };
  for (const Caso c : {Caso{0, 0}, Caso{1, 0}, Caso{2, 1}, Caso{3, 2}, Caso{40, 39}}) {
    ASSERT_EQ(p.Reserva(c.puntos), 0);
    ASSERT_EQ(p.m_nNodos, c.nodos) << c.puntos;
    for (const TNodoPath& n : p.m_Nodos) {
      EXPECT_EQ(n.m_pSector, nullptr);
      EXPECT_EQ(n.m_iTramoConexion, -1);
      EXPECT_EQ(n.m_bCambioModo, 0);
    }
  }
  p.Init();
  EXPECT_EQ(p.m_bInicializado, 1);
  EXPECT_EQ(p.m_nNodos, 0u);
}

TEST(Path, LengthSkipsTheStepLeavingATransferNode) {
  CPath p;
  p.Init();
  p.m_vInicio = {0, 0, 0};
  p.m_vDestino = {3, 4, 12};
  EXPECT_FLOAT_EQ(p.Longitud(), 13.0f) << "no nodes: straight";
  ASSERT_EQ(p.Reserva(3), 0);
  p.m_vInicio = {0, 0, 0};
  p.m_Nodos[0].m_vPuntoCruce = {3, 4, 0};
  p.m_Nodos[1].m_vPuntoCruce = {3, 4, 10};
  p.m_Nodos[0].m_eTipo = NODO_TRANSFER;
  p.m_vDestino = {3, 14, 20};
  EXPECT_FLOAT_EQ(p.Longitud(), 5.0f + float(std::sqrt(200.0))) << "the step out of the transfer counts zero";
  p.m_Nodos[0].m_eTipo = NODO_SECTOR;
  EXPECT_FLOAT_EQ(p.Longitud(), 5.0f + 10.0f + float(std::sqrt(200.0)));
  p.m_Inicio.m_eTipo = NODO_TRANSFER;
  p.m_Nodos[1].m_eTipo = NODO_TRANSFER;
  p.m_bInicializado = 0;
  EXPECT_EQ(p.CuentaTransfers(), 0) << "not initialised";
  p.m_bInicializado = 1;
  EXPECT_EQ(p.CuentaTransfers(), 2);
}

// A straight path across n sectors has n nodes, all sectors, each entered on its side.
TEST(Path, AStraightPathHasOneSectorNodePerSectorEntered) {
  auto mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 0) +
                                  prueba::Cuadrado(200, 0, 100, 0));
  ASSERT_TRUE(mapas);
  CMapaSectores* m = mapas->GetMapa(0);
  CCaminoSectores c;
  c.Init();
  c.m_bDirecto = 1;
  c.m_pSectorOrigen = m->GetSector2D(50, 50);
  c.m_pSectorDestino = m->GetSector2D(250, 30);
  c.m_vOrigen = {50, 50, 0};
  c.m_vDestino = {250, 30, 0};
  CPath p;
  ASSERT_EQ(p.Construye(c, 0.0f, 0, 0), 0);
  EXPECT_EQ(p.m_bDirecto, 1);
  ASSERT_EQ(p.m_nNodos, 2u);
  EXPECT_EQ(p.Nodo(1).m_pSector, m->GetSector2D(150, 50));
  EXPECT_EQ(p.Nodo(2).m_pSector, c.m_pSectorDestino);
  EXPECT_NEAR(p.Nodo(1).m_vPuntoCruce.x, 100.0f, 1e-3f);
  EXPECT_NEAR(p.Nodo(1).m_vPuntoCruce.y, 45.0f, 1e-3f);
  EXPECT_NEAR(p.Nodo(2).m_vPuntoCruce.x, 200.0f, 1e-3f);
  EXPECT_NEAR(p.Nodo(2).m_vPuntoCruce.y, 35.0f, 1e-3f);
  EXPECT_NEAR(p.Longitud(), std::sqrt(200.0f * 200.0f + 400.0f), 1e-2f);
}

// On a portal's end: inwards by 1 % of the side with walkable land about; to the radius (at most
// half the side) with a wall within the radius.
TEST(Path, ACrossingOnAPortalsEndMovesOffIt) {
  auto abierto = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 0) +
                                    prueba::Cuadrado(0, 100, 100, 0) + prueba::Cuadrado(100, 100, 100, 0));
  ASSERT_TRUE(abierto);
  CSector* s = abierto->GetMapa(0)->GetSector2D(50, 50);
  CLadoSector* l = s->GetLadoHacia(abierto->GetMapa(0)->GetSector2D(150, 50));
  ASSERT_TRUE(l);
  TVector2 p{100, 100};
  AlejaDeExtremos(*l, &p, 12.0f, 0);
  EXPECT_NEAR(p.y, 99.0f, 1e-3f);
  auto cerrado = prueba::CargaTexto(prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 0));
  s = cerrado->GetMapa(0)->GetSector2D(50, 50);
  l = s->GetLadoHacia(cerrado->GetMapa(0)->GetSector2D(150, 50));
  for (float fRadio : {12.0f, 80.0f}) {
    TVector2 q{100, 100};
    AlejaDeExtremos(*l, &q, fRadio, 0);
    EXPECT_NEAR(q.y, 100.0f - std::fmin(fRadio, 50.0f), 1e-3f) << fRadio;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
