// The fuzz seeds of the motor and GMOV records, written apart by tools/fixtures/make_registros.py,
// read as the writer meant: the whole records load, the broken ones are refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "../../Support/CapturaLog.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Mundo/ZonasAvisoAtropello.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "PathToolPrueba.h"

namespace VELTA_UNICO {

namespace {

// Loads prepared binary records through the grabacarga of the motor, the movement manager and the
// cabin user, and compares each result with the one listed for that seed: 0 for taken, 1 for
// refused. Semilla fills a memory stream from the corpus, and a fresh object reads it while a
// ScopedMundoGrabacarga over a token table is in place, so saved unit references come back as the
// local units. Accepted motor and movement records longer than one byte are also saved again and
// must give the same bytes.
void Semilla(StreamMemoria& s, const std::string& sCarpeta, const char* szNombre) {
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/" + sCarpeta + "/" + szNombre + ".bin",
                   std::ios::binary);
  s.datos.assign(std::istreambuf_iterator<char>(in), {});
  EXPECT_FALSE(s.datos.empty()) << szNombre;
}

struct Caso {
  const char* szNombre;
  int32_t iResultado;
};

TEST(SemillasMovimiento, MotorRecords) {
  CBicho soldado, jeep;
  soldado.SetToken("SOLDADO");
  jeep.SetToken("JEEP");
  TablaBichos tabla;
  // Both units go into the table before any load, because the checks below compare loaded pointers
  // with the addresses of these two locals.
  tabla.Anota(&soldado);
  tabla.Anota(&jeep);
  ScopedMundoGrabacarga servicio(tabla);
  test_support::LogCapture log;
  const Caso kCasos[] = {{"entero", 0},          {"sin_iniciar", 0},       {"historial_15", 1}, {"texto_sin_fin", 1},
                         {"contactos_enormes", 1}, {"con_zona", 1},          {"cortado", 1},
                         {"zona_entera", 0},      {"zona_triangulo", 1},    {"zona_arista_fuera", 1},
                         {"zona_invalida", 0},    {"zona_cortada", 1}};
  for (const Caso& c : kCasos) {
    StreamMemoria s;
    Semilla(s, "registro_motor", c.szNombre);
    Motor m;
    EXPECT_EQ(m.grabacarga(false, &s), c.iResultado) << c.szNombre;
    // An accepted record of a single byte has no fields to compare, so only its return value is
    // checked.
    if (c.iResultado == 0 && s.datos.size() > 1) {
      EXPECT_EQ(s.DameRestantes(), 0u) << c.szNombre;
      EXPECT_EQ(m.m_pBicho, &soldado);
      ASSERT_EQ(m.m_Contactos.size(), 1u);
      EXPECT_EQ(m.m_Contactos[0], &jeep);
      EXPECT_EQ(m.m_Atropellos.size(), 2u);
      EXPECT_EQ(m.m_Atropellos[1].pBicho, &jeep);
      EXPECT_STREQ(m.m_Historial[0].szTexto, "Goto:\t\tx= 1.0 y= 2.0 z= 0.0\t\t");
      // A saved zone comes back owned and published to the collision detector.
      const bool bZona = std::string(c.szNombre).rfind("zona_", 0) == 0;
      // Among the accepted seeds the prefix test is true for zona_entera and zona_invalida and
      // false for entero; con_zona does not start with zona_, but it is refused and does not get
      // here.
      EXPECT_EQ(m.m_pZonaAviso != nullptr, bZona) << c.szNombre;
      EXPECT_EQ((m.m_uFlags & Motor::FL_ZONA_AVISO) != 0, bZona) << c.szNombre;
      if (m.m_pZonaAviso) {
        // An invalid zone still loads, with pointer and flag set; m_bValido tells it apart. The y
        // of edge 3 is then 0, against 2 for zona_entera.
        EXPECT_EQ(m.m_pZonaAviso->m_bValido, c.szNombre == std::string("zona_entera") ? 1 : 0);
        EXPECT_EQ(m.m_pZonaAviso->m_aAristasEscape[3].y, m.m_pZonaAviso->m_bValido ? 2 : 0);
      }
      StreamMemoria t;
      // Saving again must reproduce the seed byte for byte, which catches a field the loader drops
      // even when no check above names it.
      ASSERT_EQ(m.grabacarga(true, &t), 0);
      EXPECT_EQ(t.datos, s.datos);
    }
  }
}

TEST(SemillasMovimiento, GmovRecords) {
  // The services are global, so the previous set is copied here and put back at the end for
  // whatever runs next in the process.
  const TServiciosMovimiento anterior = g_ServiciosMovimiento;
  g_ServiciosMovimiento.fnCreaPathTool = []() -> PathTool* { return new PathToolPrueba; };
  g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
  g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
  CBicho soldado;
  soldado.SetToken("SOLDADO");
  TablaBichos tabla;
  tabla.Anota(&soldado);
  ScopedMundoGrabacarga servicio(tabla);
  test_support::LogCapture log;
  const Caso kCasos[] = {{"entero", 0},          {"sin_iniciar", 0},       {"secuencia_24", 1},
                         {"primitiva_fuera", 1}, {"etiqueta_mala", 1},     {"transfers_enormes", 1},
                         {"con_patrulla", 0},    {"cortado", 1},           {"patrulla_etiqueta_mala", 1},
                         {"patrulla_estado_14", 1}, {"patrulla_escala_fuera", 1}, {"patrulla_escalas_enormes", 1},
                         {"patrulla_cortada", 1}};
  for (const Caso& c : kCasos) {
    StreamMemoria s;
    Semilla(s, "gmov", c.szNombre);
    GestorMovimiento g;
    // The arguments are the other way round from Motor and CUsoHabitaculo: stream first, then the
    // flag, false to load and true to save.
    EXPECT_EQ(g.grabacarga(&s, false), c.iResultado) << c.szNombre;
    if (c.iResultado == 0 && s.datos.size() > 1) {
      EXPECT_EQ(s.DameRestantes(), 0u);
      EXPECT_EQ(g.m_pBicho, &soldado);
      EXPECT_EQ(g.m_iSecuencia, GestorMovimiento::IR_A_PUNTO);
      EXPECT_FLOAT_EQ(g.m_Destino.vPos.y, 20.0f);
      StreamMemoria t;
      ASSERT_EQ(g.grabacarga(&t, true), 0);
      EXPECT_EQ(t.datos, s.datos);
    }
  }
  // Walking to a unit: the handling-point user's record follows; a usage kind outside the table
  // and a cut record are refused.
  CBicho caja;
  caja.SetToken("CAJA");
  tabla.Anota(&caja);
  const Caso kManejo[] = {{"con_punto_manejo", 0}, {"punto_manejo_uso_12", 1}, {"punto_manejo_cortado", 1}};
  for (const Caso& c : kManejo) {
    StreamMemoria s;
    Semilla(s, "gmov", c.szNombre);
    GestorMovimiento g;
    EXPECT_EQ(g.grabacarga(&s, false), c.iResultado) << c.szNombre;
    if (c.iResultado != 0) continue;
    EXPECT_EQ(g.m_UsoPuntoManejo.m_pObjetivo, &caja);
    // The handling-point user must share the manager's own path tool, not hold a second one.
    EXPECT_EQ(g.m_UsoPuntoManejo.m_pPathTool, g.m_pPathTool);
    EXPECT_EQ(g.m_UsoPuntoManejo.m_iUso, 2);
    StreamMemoria t;
    ASSERT_EQ(g.grabacarga(&t, true), 0);
    EXPECT_EQ(t.datos, s.datos);
  }
  g_ServiciosMovimiento = anterior;
}

TEST(SemillasMovimiento, CabinUseRecords) {
  CBicho soldado;
  soldado.SetToken("SOLDADO");
  TablaBichos tabla;
  tabla.Anota(&soldado);
  ScopedMundoGrabacarga servicio(tabla);
  test_support::LogCapture log;
  const Caso kCasos[] = {{"entero", 0}, {"sin_iniciar", 0}, {"estado_41", 1}, {"movilidad_12", 1}, {"cortado", 1}};
  for (const Caso& c : kCasos) {
    StreamMemoria s;
    Semilla(s, "uso_habitaculo", c.szNombre);
    CUsoHabitaculo u;
    EXPECT_EQ(u.grabacarga(false, &s), c.iResultado) << c.szNombre;
    // Unlike the motor and movement records, this one is not saved again: a full read and three
    // fields stand for it.
    if (c.iResultado == 0 && s.datos.size() > 1) {
      EXPECT_EQ(s.DameRestantes(), 0u);
      EXPECT_EQ(u.m_pBicho, &soldado);
      EXPECT_EQ(u.m_iDentro, 1);
      EXPECT_EQ(u.m_eEstadoSalida, FST_NADANDO);
    }
  }
}

}  // namespace

}  // namespace VELTA_UNICO
