// Computed paths: storage, lengths with transfer nodes, and the transfer records along a path.
#include <gtest/gtest.h>

#include <cmath>

#include "Juego/UtilesCompor/Path.h"

namespace {

TEST(Path, ReserveGivesOneNodeFewerThanPointsEachReset) {
  CPath p;
  EXPECT_EQ(p.m_iCursor, -1);
  EXPECT_EQ(p.m_bValido, 0);
  struct Caso {
    int32_t puntos, nodos;
  };
  for (const Caso c : {Caso{0, 0}, Caso{1, 0}, Caso{2, 1}, Caso{3, 2}, Caso{40, 39}}) {
    ASSERT_EQ(p.Reserva(c.puntos), 0);
    ASSERT_EQ(p.NumNodos(), c.nodos) << c.puntos;
    for (const TNodoPath& n : p.m_Nodos) {
      EXPECT_EQ(n.iDato, 0);
      EXPECT_EQ(n.iEnlace, -1);
      EXPECT_EQ(n.bMarca, 0);
    }
  }
  p.m_iCursor = 4;
  p.LimpiaSinLiberar();
  EXPECT_EQ(p.NumNodos(), 39) << "kept for a load";
  EXPECT_EQ(p.m_iCursor, -1);
  p.Init();
  EXPECT_EQ(p.m_bValido, 1);
  EXPECT_EQ(p.NumNodos(), 0);
}

TEST(Path, LengthsSkipTheStepLeavingATransferNode) {
  CPath p;
  p.Init();
  p.m_vInicio = {0, 0, 0};
  p.m_vDestino = {3, 4, 12};
  EXPECT_FLOAT_EQ(p.Longitud(), 13.0f) << "no nodes: straight";
  EXPECT_FLOAT_EQ(p.Longitud2D(), 5.0f);
  ASSERT_EQ(p.Reserva(3), 0);
  p.m_bValido = 1;
  p.m_vInicio = {0, 0, 0};
  p.m_Nodos[0].vPos = {3, 4, 0};
  p.m_Nodos[1].vPos = {3, 4, 10};
  p.m_Nodos[1].eTipo = TNodoPath::TRANSFER;
  p.m_vDestino = {3, 14, 20};
  EXPECT_FLOAT_EQ(p.Longitud(), 15.0f) << "5 + 10, the step out of the transfer counts zero";
  EXPECT_FLOAT_EQ(p.Longitud2D(), 5.0f);
  EXPECT_FLOAT_EQ(p.LongitudTramo2D(0), 5.0f);
  EXPECT_FLOAT_EQ(p.LongitudTramo2D(2), 0.0f);
  p.m_Nodos[1].eTipo = 0;
  EXPECT_FLOAT_EQ(p.Longitud(), 5.0f + 10.0f + float(std::sqrt(200.0)));
}

TEST(Path, TransferRecordsAreCountedFromTheStart) {
  CPath p;
  ASSERT_EQ(p.Reserva(4), 0);
  p.m_eTipoInicio = TNodoPath::TRANSFER;
  p.m_Nodos[1].eTipo = TNodoPath::TRANSFER;
  EXPECT_EQ(p.CuentaTransfers(), 0) << "not valid";
  p.m_bValido = 1;
  EXPECT_EQ(p.CuentaTransfers(), 2);
  EXPECT_EQ(p.PosicionTransfer(0), 0);
  EXPECT_EQ(p.PosicionTransfer(1), 2);
  EXPECT_EQ(p.PosicionTransfer(2), 2) << "not more than k: k itself";
  EXPECT_EQ(p.PosicionTransfer(5), 5);
  p.Vacia();
  EXPECT_EQ(p.NumNodos(), 0);
  EXPECT_EQ(p.m_bValido, 0);
}

}  // namespace
