// The window toolkit's services are all filled at start-up and answer from the program's objects.
#include <gtest/gtest.h>

#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorJVKeys.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/Mision/Juego.h"
#include "Main/Cableado_local.h"

namespace VELTA_UNICO {

namespace {

TEST(CableadoVentanas, StartUpFillsEverySlotOfTheToolkitsServices) {
  const TServiciosVentanas antes = g_ServiciosVentanas;
  g_ServiciosVentanas = TServiciosVentanas{};
  ConectaServiciosVentanas();
  const TServiciosVentanas& s = g_ServiciosVentanas;
  EXPECT_TRUE(s.Completo());
  // Without the program's objects every slot answers its neutral value.
  EXPECT_FALSE(s.fnRatonDentro());
  EXPECT_EQ(s.fnRaizJuego(), nullptr);
  EXPECT_EQ(s.fnRecursosJuego(), nullptr);
  EXPECT_EQ(s.fnRecursosCaras(), nullptr);
  EXPECT_TRUE(s.fnTooltipsActivos());
  EXPECT_TRUE(s.fnCaras3D()) << "on by default";
  EXPECT_TRUE(s.fnFrameadoAdaptativo());
  GestorJVKeys::Init();
  EXPECT_EQ(s.fnBuscaJVKey("NO_EXISTE", "prueba"), 255);
  EXPECT_EQ(s.fnBuscaJVKey("boton_salir", "prueba"), GestorJVKeys::BuscaJVKey("BOTON_SALIR"));
  // With a mission, its root, graphics and sequences.
  CJuego mision;
  g_pJuego = &mision;
  EXPECT_EQ(s.fnRaizJuego(), mision.GetRaizVentanas());
  EXPECT_EQ(s.fnRecursosJuego(), mision.GetTerminalResourceLibrary());
  EXPECT_EQ(s.fnSecuencias3D(), mision.GetGestorSecuencias3D());
  EXPECT_EQ(s.fnRecursosCaras(), mision.GetCarasResourceLibrary());
  g_pJuego = nullptr;
  GEFuente* fuentes[] = {g_pFuente14, g_pFuente8, g_pFuente6};
  int32_t tamanos[] = {14, 8, 6};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.fnFuente(tamanos[i]), fuentes[i]);
  EXPECT_EQ(s.fnFuente(12), nullptr);
  g_ServiciosVentanas = antes;
}

}  // namespace

}  // namespace VELTA_UNICO
