// The in-game interface's wiring: every slot it asks for is filled at start-up, the logical
// commands it names by index are the application's commands of those names, and the mission root
// makes the real interface.
#include <gtest/gtest.h>

#include <memory>

#include "GestionAplicacion/GestorJVKeys.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/TeclasInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Main/Cableado.h"

namespace VELTA_UNICO {

TEST(CableadoInterfaz, EveryIndexTheInterfaceNamesIsTheApplicationsCommandOfThatName) {
  GestorJVKeys::Init();
  for (const TNombreJVKey& k : kNombresJVKeyInterfaz) {
    const TInfoJVKey* p = GestorJVKeys::GetInfo(k.iJVKey);
    ASSERT_NE(p, nullptr) << k.szNombre;
    EXPECT_STREQ(p->pszNombre, k.szNombre);
  }
}

TEST(CableadoInterfaz, StartUpFillsTheInterfacesSlotsAndTheMissionMakesTheRealOne) {
  ConectaServicios();
  EXPECT_TRUE(g_ServiciosInterfaz.Completo());
  EXPECT_TRUE(g_ServiciosInterfazVisores.Completo());
  EXPECT_TRUE(g_ServiciosMision.Completo());
  EXPECT_NE(g_ServiciosMundoVisores.fnSetInfoRaton, nullptr);
  EXPECT_NE(g_ServiciosMundoVisores.fnRegistroBicho, nullptr);
  EXPECT_NE(g_ServiciosMundoVisores.fnControloAliado, nullptr);
  std::unique_ptr<ISupraInterfaz> p(g_ServiciosMision.fnCreaSupraInterfaz());
  EXPECT_NE(dynamic_cast<CSupraInterfaz*>(p.get()), nullptr);
  EXPECT_FALSE(g_ServiciosInterfazVisores.fnEditorAbierto());
  DesconectaServicios();
}

}  // namespace VELTA_UNICO
