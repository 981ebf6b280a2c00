// The vehicle record: its approach wedge (plain and inverted, from the owner's place), the missing
// point and owner, and setters that keep the old value when given null.
#include <gtest/gtest.h>

#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/InfoVehiculo.h"

namespace VELTA_UNICO {

namespace {

constexpr uint32_t k90 = 0x40000000u;

TEST(InfoVehiculo, TheApproachWedgeAdmitsPointsByTheDirectionFromTheOwner) {
  CBicho tanque;
  tanque.m_Pos.vPos = {10, 20, 0};
  TInfoVehiculo info;
  info.SetPropietario(&tanque);
  const TVector3 noreste{11, 21, 0}, suroeste{9, 19, 0}, encima{10, 20, 5};
  // Without a wedge every point may approach.
  EXPECT_TRUE(info.EnCunaPos(&suroeste));
  EXPECT_TRUE(info.EnCunaPos(nullptr));
  struct Caso {
    const char* szCaso;
    uint32_t aIzquierda, aDerecha;
    bool bInvertida, bNoreste, bSuroeste;
  };
  const Caso casos[] = {
      // Right limit east, left limit north: the north-east quarter.
      {"plain", k90, 0, false, true, false},
      // The pair the other way round builds the swapped wedge, inverted: all but that quarter.
      {"inverted", 0, k90, true, false, true},
  };
  for (const Caso& c : casos) {
    info.SetCuna(tanque.m_Pos.vPos, c.aIzquierda, c.aDerecha);
    EXPECT_TRUE(info.CunaValida()) << c.szCaso;
    EXPECT_EQ(info.CunaInvertida(), c.bInvertida) << c.szCaso;
    EXPECT_EQ(info.EnCunaPos(&noreste), c.bNoreste) << c.szCaso;
    EXPECT_EQ(info.EnCunaPos(&suroeste), c.bSuroeste) << c.szCaso;
    // On the owner's own place the direction is none: outside a plain wedge.
    EXPECT_EQ(info.EnCunaPos(&encima), c.bInvertida) << c.szCaso;
    EXPECT_FALSE(info.EnCunaPos(nullptr)) << c.szCaso;
    CBicho visitante;
    visitante.m_Pos.vPos = noreste;
    EXPECT_EQ(info.EnCuna(&visitante), c.bNoreste) << c.szCaso;
    EXPECT_FALSE(info.EnCuna(nullptr)) << c.szCaso;
  }
  TInfoVehiculo sinDueno;
  sinDueno.SetCuna({0, 0, 0}, k90, 0);
  EXPECT_FALSE(sinDueno.EnCunaPos(&noreste));
}

TEST(InfoVehiculo, SettersGivenNullKeepTheOldValue) {
  TInfoVehiculo info;
  EXPECT_EQ(info.GetTipo(), 0);
  EXPECT_FALSE(info.EsCogible());
  EXPECT_FALSE(info.GetFlag());
  EXPECT_EQ(info.GetDatos(), nullptr);
  EXPECT_EQ(info.GetPropietario(), nullptr);
  int gestor = 0;
  CBicho dueno;
  const TVector3 v{1, 2, 3};
  info.SetTipo(TInfoVehiculo::CANION_ESTATICO);
  info.SetCogible(true);
  info.SetDatos(&gestor);
  info.SetDatos2(&gestor);
  info.SetVector(&v);
  info.SetPropietario(&dueno);
  info.SetDatos(nullptr);
  info.SetDatos2(nullptr);
  info.SetVector(nullptr);
  info.SetPropietario(nullptr);
  EXPECT_EQ(info.GetTipo(), 4);
  EXPECT_TRUE(info.EsCogible());
  EXPECT_EQ(info.GetDatos(), &gestor);
  EXPECT_EQ(info.GetDatos2(), &gestor);
  EXPECT_EQ(info.GetVector().z, 3.0f);
  EXPECT_EQ(info.GetPropietario(), &dueno);
}

}  // namespace

}  // namespace VELTA_UNICO
