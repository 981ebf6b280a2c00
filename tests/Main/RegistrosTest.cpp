#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/ZonaFachada.h"
#include "Juego/Intendencia/ZonaSeleccionPuertas.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Intendencia/CondEvento.h"
#include "Juego/Intendencia/CondicionesBicho.h"
#include "Juego/Intendencia/CondicionesIntendencia.h"
#include "Juego/Intendencia/OperCambiaFlagsSectores.h"
#include "Juego/Intendencia/OperacionesIntendencia.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/ReglasBase.h"
#include "Main/TablasRegistros.h"

namespace VELTA_UNICO {

namespace {

// The golden list: "# family" lines, then the family's names in row order.
std::vector<std::pair<std::string, std::vector<std::string>>> LeeFamilias() {
  std::vector<std::pair<std::string, std::vector<std::string>>> familias;
  std::ifstream f(std::string(VELTA_FIXTURE_DIR) + "/unidades/registros.txt");
  for (std::string linea; std::getline(f, linea);) {
    if (linea.empty()) continue;
    if (linea.rfind("# ", 0) == 0)
      familias.push_back({linea.substr(2), {}});
    else if (!familias.empty())
      familias.back().second.push_back(linea);
  }
  return familias;
}

// One family's checks, whatever its base: rows equal the golden names, and every name makes an
// object that is named back.
struct Familia {
  std::function<uint32_t()> num;
  std::function<const char*(uint32_t)> nombre;
  std::function<std::string(const char*)> ida_y_vuelta;  // "" when nothing was made
};

template <class Base>
Familia De(TRegistroClases<Base>& r) {
  return {[&r] { return r.GetNumClases(); }, [&r](uint32_t i) { return r.GetNombre(i); },
          [&r](const char* sz) -> std::string {
            std::unique_ptr<Base> p(r.CreaPorNombre(sz));
            if (!p) return "";
            const char* szVuelta = r.GetNombreDeObjeto(*p);
            return szVuelta ? szVuelta : "(sin nombre)";
          }};
}

class Registros : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstalaTablasRegistros();
    InicializaRegistros();
  }
};

}  // namespace

TEST_F(Registros, EveryRowOfEveryFamilyIsTheGoldenNameAndRoundTrips) {
  const std::map<std::string, Familia> familias = {
      {"operaciones", De(g_RegistroOperaciones)},
      {"condiciones", De(g_RegistroCondiciones)},
      {"zonas_seleccion", De(g_RegistroZonasSeleccion)},
      {"volumenes", De(g_RegistroVolumenes)},
      {"vista", De(g_RegistroVistas)},
      {"olfato", De(g_RegistroOlfatos)},
      {"oido", De(g_RegistroOidos)},
      {"motores", De(g_RegistroMotores)},
      {"filtros", De(g_RegistroFiltros)},
      {"entes", De(g_RegistroEntes)},
      {"comportamientos", De(g_RegistroComportamientos)},
      {"areas", De(g_RegistroAreas)},
      {"animadores", De(g_RegistroAnimadores)},
      {"acciones", De(g_RegistroAcciones)},
      {"acciones_script", De(g_RegistroAccionesScript)},
      {"acciones_usuario", De(g_RegistroAccionesUsuario)},
  };
  const auto doradas = LeeFamilias();
  ASSERT_EQ(doradas.size(), 16u);
  for (const auto& [clave, nombres] : doradas) {
    SCOPED_TRACE(clave);
    const Familia& f = familias.at(clave);
    ASSERT_EQ(f.num(), nombres.size());
    for (uint32_t i = 0; i < nombres.size(); ++i) {
      ASSERT_NE(f.nombre(i), nullptr) << i;
      EXPECT_EQ(nombres[i], f.nombre(i)) << i;
      EXPECT_EQ(f.ida_y_vuelta(nombres[i].c_str()), nombres[i]);
    }
    EXPECT_EQ(f.nombre(f.num()), nullptr);
    EXPECT_EQ(f.nombre(0xFFFFFFFFu), nullptr);
  }
}

TEST_F(Registros, NamesCompareExactly) {
  std::unique_ptr<Motor> p(g_RegistroMotores.CreaPorNombre("MotorPeaton"));
  EXPECT_NE(p, nullptr);
  for (const char* sz : {"motorpeaton", "MotorPeaton ", "", " MotorPeaton"})
    EXPECT_EQ(g_RegistroMotores.CreaPorNombre(sz), nullptr) << '"' << sz << '"';
  EXPECT_EQ(g_RegistroMotores.CreaPorNombre(nullptr), nullptr);
}

TEST_F(Registros, FixedNamesAndCounts) {
  EXPECT_STREQ(g_RegistroZonasSeleccion.GetNombre(13), "Puertas");
  EXPECT_EQ(g_RegistroZonasSeleccion.GetNombre(14), nullptr);
  EXPECT_EQ(g_RegistroComportamientos.GetNumClases(), 111u);
  EXPECT_STREQ(g_RegistroComportamientos.GetNombre(110), "ComporMapaInv");
  EXPECT_STREQ(g_RegistroComportamientos.GetNombre(65), "CCache");
  // "Cilindro" is a zone and a volume; each registry names its own object.
  std::unique_ptr<ZonaSeleccion> z(g_RegistroZonasSeleccion.CreaPorNombre("Cilindro"));
  std::unique_ptr<CVolumenColision> v(g_RegistroVolumenes.CreaPorNombre("Cilindro"));
  ASSERT_TRUE(z && v);
  EXPECT_STREQ(g_RegistroZonasSeleccion.GetNombreDeObjeto(*z), "Cilindro");
  EXPECT_STREQ(g_RegistroVolumenes.GetNombreDeObjeto(*v), "Cilindro");
  // The facade's zone is made by name by the facade's area.
  std::unique_ptr<ZonaSeleccion> f(g_RegistroZonasSeleccion.CreaPorNombre("Fachada"));
  EXPECT_NE(dynamic_cast<ZonaFachada*>(f.get()), nullptr);
  std::unique_ptr<ZonaSeleccion> p(g_RegistroZonasSeleccion.CreaPorNombre("Puertas"));
  EXPECT_NE(dynamic_cast<ZonaSeleccionPuertas*>(p.get()), nullptr);
}

TEST_F(Registros, ObjectsMadeByCodeAreNamedAfterStartUp) {
  ZonaSeleccion esfera;
  EXPECT_STREQ(g_RegistroZonasSeleccion.GetNombreDeObjeto(esfera), "Esfera");
  Area area;
  EXPECT_STREQ(g_RegistroAreas.GetNombreDeObjeto(area), "Area");
  Accion accion;
  EXPECT_STREQ(g_RegistroAcciones.GetNombreDeObjeto(accion), "Accion");
  // A class derived from a registered one, without a row of its own, has no name.
  struct ZonaDerivada : ZonaSeleccion {};
  ZonaDerivada derivada;
  EXPECT_EQ(g_RegistroZonasSeleccion.GetNombreDeObjeto(derivada), nullptr);
  // A plain behaviour base has no row.
  CComportamiento base;
  EXPECT_EQ(g_RegistroComportamientos.GetNombreDeObjeto(base), nullptr);
}

// Every rule row makes its own named class, which the mission logic completes.
TEST_F(Registros, EveryRuleRowMakesItsNamedClass) {
  const std::pair<const char*, std::type_index> operaciones[] = {
      {"OperCambiaFlagsSectores", typeid(OperCambiaFlagsSectores)},
      {"OperCambiaFlagIntendencia", typeid(OperCambiaFlagIntendencia)},
      {"OperMataBicho", typeid(OperMataBicho)},
      {"OperLanzaEvento", typeid(OperLanzaEvento)},
  };
  for (const auto& [nombre, tipo] : operaciones) {
    std::unique_ptr<COperacionIntendencia> p(g_RegistroOperaciones.CreaPorNombre(nombre));
    ASSERT_NE(p, nullptr) << nombre;
    const auto& creado = *p;
    EXPECT_EQ(std::type_index(typeid(creado)), tipo) << nombre;
    EXPECT_EQ(p->Ejecuta(), 0) << nombre;
  }
  const std::pair<const char*, std::type_index> condiciones[] = {
      {"CondBichoEnSector", typeid(CondBichoEnSector)},   {"CondBichoMuerto", typeid(CondBichoMuerto)},
      {"CondFlagIntendencia", typeid(CondFlagIntendencia)}, {"CondZonaConSoldados", typeid(CondZonaConSoldados)},
      {"CondBichoEnZona", typeid(CondBichoEnZona)},       {"CondEvento", typeid(CondEvento)},
      {"CondBichoEnBicho", typeid(CondBichoEnBicho)},
  };
  for (const auto& [nombre, tipo] : condiciones) {
    std::unique_ptr<CCondicionIntendencia> p(g_RegistroCondiciones.CreaPorNombre(nombre));
    ASSERT_NE(p, nullptr) << nombre;
    const auto& creado = *p;
    EXPECT_EQ(std::type_index(typeid(creado)), tipo) << nombre;
    EXPECT_EQ(p->EscuchaEventos(), tipo == std::type_index(typeid(CondEvento))) << nombre;
  }
}

}  // namespace VELTA_UNICO
