// The patrols' fuzz seeds (tests/fuzz/corpus/registro_patrulla), written apart from the game's
// writer: the whole "ENTE", patrol and "CPAT" records load with the fields they were written with
// and save back byte for byte; the broken ones are refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// The seed without its class byte.
std::vector<uint8_t> Semilla(const char* szNombre) {
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_patrulla/" + szNombre + ".bin",
                   std::ios::binary);
  std::vector<uint8_t> d(std::istreambuf_iterator<char>(in), {});
  EXPECT_FALSE(d.empty()) << szNombre;
  // The check above is not fatal, so a missing seed still gets here, and erasing from an empty
  // vector would be undefined. The vector is then returned empty and the load works on no bytes.
  if (!d.empty()) d.erase(d.begin());
  return d;
}

// The records' units by token, and the movement services a soldier's movement manager loads with.
struct Unidades {
  // The table keeps bare pointers, so each unit sits on the heap where growth of the vector cannot
  // move it. The table is declared after the units and so is destroyed before them.
  std::vector<std::unique_ptr<CBicho>> bichos;
  TablaBichos tabla;
  // This initializer runs before the constructor's body, so the copy holds the services as they
  // were before the three replacements below, and the destructor puts them back for the tests that
  // follow.
  TServiciosMovimiento anterior = g_ServiciosMovimiento;
  ~Unidades() { g_ServiciosMovimiento = anterior; }
  Unidades() {
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    // The records name their units by token. A token left out of this list could not be found in
    // the table, and the pointer comparisons in the tests would have no unit to match.
    for (const char* sz : {"PATRULLA_S", "PATRULLA_0_0", "PATRULLA_0_1", "PATRULLA_1_0", "PATRULLA_1_1", "CARCEL",
                           "PRISIONERO_PATIO", "SOLDADO"}) {
      bichos.push_back(std::make_unique<CBicho>());
      bichos.back()->SetToken(sz);
      tabla.Anota(bichos.back().get());
    }
  }
  CBicho* Busca(const char* sz) { return tabla.GetBicho(sz, true); }
};

// Loads the seed; a whole one must have been read to its end and save back to the same bytes.
template <class T>
int32_t Carga(T& x, const char* szNombre, bool bEntera) {
  StreamMemoria s;
  s.datos = Semilla(szNombre);
  const int32_t r = x.grabacarga(false, &s);
  // A refused load returns its code untouched. Callers also pass false for a seed that loads but
  // is not expected to save back to the same bytes.
  if (r != 0 || !bEntera) return r;
  EXPECT_EQ(s.DameRestantes(), 0u) << szNombre;
  StreamMemoria otra;
  // The object just loaded is saved straight away, so a field that the load dropped or altered
  // shows up as a differing byte.
  EXPECT_EQ(x.grabacarga(true, &otra), 0) << szNombre;
  EXPECT_EQ(otra.datos, s.datos) << szNombre;
  return r;
}

TEST(SemillasPatrulla, TheEntityRecordLoadsItsKindFlagsAndToken) {
  Unidades u;
  // Built after the units and so undone before them: the loads below look their tokens up in this
  // table.
  ScopedMundoGrabacarga servicios(u.tabla);
  test_support::LogCapture log;
  Ente e;
  ASSERT_EQ(Carga(e, "ente", true), 0) << log.text;
  EXPECT_EQ(e.m_bInicializado, 1);
  EXPECT_STREQ(e.m_szToken, "PATRULLA");
  EXPECT_EQ(e.m_uFlags, Ente::FL_ENTE_ACTIVO);
  Ente vacio;
  // A record of an entity that was never started is valid: it loads with code 0, saves back the
  // same, and leaves the flag at 0.
  EXPECT_EQ(Carga(vacio, "ente_sin_iniciar", true), 0);
  EXPECT_EQ(vacio.m_bInicializado, 0);
  for (const char* sz : {"ente_token_largo", "ente_cortado_1", "ente_cortado_5", "ente_cortado_14"}) {
    Ente x;
    EXPECT_NE(Carga(x, sz, false), 0) << sz;
  }
}

TEST(SemillasPatrulla, AWholePatrolLoadsItsStateMembersAndRouteAndSavesBackByteForByte) {
  Unidades u;
  ScopedMundoGrabacarga servicios(u.tabla);
  test_support::LogCapture log;
  EntePatrulla p;
  ASSERT_EQ(Carga(p, "patrulla", true), 0) << log.text;
  EXPECT_STREQ(p.m_szToken, "PATRULLA");
  EXPECT_EQ(p.GetEstado(), 45);
  EXPECT_EQ(p.GetColumnas(), 2u);
  EXPECT_EQ(p.GetCapacidad(), 9u);
  ASSERT_EQ(p.GetCantBichos(), 5u);
  EXPECT_EQ(p.GetMiembro(0), u.Busca("PATRULLA_S"));
  EXPECT_EQ(p.GetMiembro(4), u.Busca("PATRULLA_1_1"));
  EXPECT_EQ(p.GetCarcel(), u.Busca("CARCEL"));
  EXPECT_TRUE(p.GetDetiene());
  EXPECT_EQ(p.GetContador(), 17);
  // Fatal on purpose, since the next line reads through the route pointer.
  ASSERT_TRUE(p.GetPosRuta().pRuta);
  EXPECT_STREQ(p.GetPosRuta().pRuta->szNombre, "RONDA");
  EXPECT_EQ(p.GetEventoActual().m_pBicho, u.Busca("PRISIONERO_PATIO"));
  EntePatrulla conEventos;
  EXPECT_EQ(Carga(conEventos, "patrulla_con_eventos", true), 0) << log.text;
  EntePatrulla otraRuta;
  // The unknown name does not fail the load, it only leaves the route null, so the comparison of
  // saved bytes is skipped with false.
  EXPECT_EQ(Carga(otraRuta, "patrulla_ruta_desconocida", false), 0) << "an unknown route is no route";
  EXPECT_EQ(otraRuta.GetPosRuta().pRuta, nullptr);
}

TEST(SemillasPatrulla, BrokenPatrolsAreRefusedAndKeepNoMembers) {
  Unidades u;
  ScopedMundoGrabacarga servicios(u.tabla);
  EntePatrulla tope;
  test_support::LogCapture logTope;
  // This is the upper edge of the capacity: 513 loads and 514, in the list below, is refused.
  EXPECT_EQ(Carga(tope, "patrulla_capacidad_513", false), 0) << logTope.text;
  EXPECT_EQ(tope.GetCapacidad(), 513u);
  for (const char* sz :
       {"patrulla_estado_74", "patrulla_columnas_0", "patrulla_columnas_17", "patrulla_capacidad_514",
        "patrulla_miembros_sobre_capacidad", "patrulla_miembros_sin_lista", "patrulla_eventos_7fffffff",
        "patrulla_eventos_sin_lista", "patrulla_historial_15", "patrulla_cortado_20", "patrulla_cortado_200",
        "patrulla_cortado_3300"}) {
    SCOPED_TRACE(sz);
    test_support::LogCapture log;
    EntePatrulla p;
    EXPECT_NE(Carga(p, sz, false), 0);
    // A refusal must not leave a half-loaded patrol: whatever was read before the bad field, the
    // entity ends not started and asking for member 0 gives null.
    EXPECT_EQ(p.m_bInicializado, 0);
    EXPECT_EQ(p.GetMiembro(0), nullptr);
    EXPECT_NE(log.text.find("ERR: "), std::string::npos) << log.text;
  }
}

TEST(SemillasPatrulla, ASoldiersRecordKeepsItsOrderAndIconCountdown) {
  Unidades u;
  ScopedMundoGrabacarga servicios(u.tabla);
  test_support::LogCapture log;
  CPatrullero c;
  ASSERT_EQ(Carga(c, "cpat", true), 0) << log.text;
  EXPECT_EQ(c.GetEstado(), CPatrullero::YendoAPunto);
  EXPECT_EQ(c.GetOrden().Tipo, 1);
  EXPECT_EQ(c.GetOrden().Angulo, 0x40000000u);
  EXPECT_EQ(c.GetOrden().Tiempo, 25u);
  EXPECT_FLOAT_EQ(c.GetOrden().DescPos.vPos.x, 3800.0f);
  EXPECT_FLOAT_EQ(c.GetOrden().Velocidad, 1.5f);
  EXPECT_EQ(c.GetIcono().m_iContador, 12);
  EXPECT_EQ(c.GetIcono().m_pBicho, u.Busca("PRISIONERO_PATIO"));
  CPatrullero ultima;
  // The edge of the order kinds: 33 loads and saves back, while 34 and minus one are refused
  // below.
  EXPECT_EQ(Carga(ultima, "cpat_orden_33", true), 0) << "the last order kind";
  for (const char* sz : {"cpat_orden_34", "cpat_orden_menos_uno", "cpat_estado_fuera", "cpat_historial_15", "cpat_cortado_3",
                         "cpat_cortado_40", "cpat_cortado_3100", "cpat_cortado_3140"}) {
    SCOPED_TRACE(sz);
    CPatrullero x;
    EXPECT_NE(Carga(x, sz, false), 0);
    // After a refusal the behaviour must not count as active, even when the cut comes late in the
    // record, as in the longest cut seeds.
    EXPECT_FALSE(x.EstaActivo());
  }
}

}  // namespace

}  // namespace VELTA_UNICO
