// The tiny world sections veltatool writes from the section's layout: each loads into the world it
// describes, the game's writer gives the same bytes back, and the tool's bytes match the golden
// hex dumps kept per record kind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "GrabaCargaMundoPrueba.h"
#include "Juego/Armas/ParametricaChusma.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Reacciones.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Mundo/ZonaPuerta.h"
#include "Juego/Unidades/RepartoObjetivos.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

using namespace mundo_prueba;
using namespace grabacarga_prueba;

namespace {

// Runs veltatool through the shell with its output directed into a fresh scratch folder, then
// reads the whole output file back as bytes. A non-zero exit status gives an empty vector, which
// callers can test for. The paths are quoted, but the variant is not, so it must be a single plain
// shell word.
std::vector<uint8_t> Herramienta(const std::string& variante) {
  test_support::ScratchDir dir;
  const std::string cmd = "'" + std::string(VELTA_TOOL) + "' mund " + variante + " '" + (dir / "out").string() + "'";
  if (std::system(cmd.c_str()) != 0) return {};
  const std::string s = dir.read("out");
  return {s.begin(), s.end()};
}

// Sixteen bytes a line, lower-case hex separated by spaces.
std::string Hex(const std::vector<uint8_t>& d) {
  std::string s;
  // Two hex digits and the terminator: a byte is 0 to 255, so "%02x" always gives two digits.
  char sz[4];
  for (size_t i = 0; i < d.size(); ++i) {
    std::snprintf(sz, sizeof sz, "%02x", d[i]);
    s += sz;
    // Ends a line after every sixteenth byte and after the last one. Eighteen bytes give a line of
    // 16 and a line of 2, while exactly 16 give one line with a single newline. Empty input gives
    // an empty string.
    s += (i % 16 == 15 || i + 1 == d.size()) ? "\n" : " ";
  }
  return s;
}

// The dump is read in binary mode, so its newlines must match those of Hex exactly. A missing dump
// reads as an empty string, which cannot equal the hex of a non-empty section.
std::string Dorado(const std::string& nombre) {
  return LeeTexto(std::string(VELTA_FIXTURE_DIR) + "/mund/" + nombre + ".hex");
}

// Replaces four factories of g_ServiciosMundo with ones that build the concrete game classes. It
// must be declared after EntornoMundo, whose constructor fills the whole service table with fakes
// and would overwrite these. The casts to CBicho, CCable and Fachada below rely on it, and so does
// MundoActual, which resolves a token only to a CBicho.
struct UnidadesReales {
  test_support::ScopedValue<IBicho* (*)()> crea{g_ServiciosMundo.fnCreaBicho, [] { return static_cast<IBicho*>(new CBicho); }};
  test_support::ScopedValue<IPosicionPredefinida* (*)()> posiciones{
      g_ServiciosMundo.fnCreaPosicionPredefinida, [] { return static_cast<IPosicionPredefinida*>(new CPosPredef); }};
  test_support::ScopedValue<ICable* (*)()> cables{g_ServiciosMundo.fnCreaCable, [] { return static_cast<ICable*>(new CCable); }};
  test_support::ScopedValue<IFachada* (*)()> fachadas{g_ServiciosMundo.fnCreaFachada,
                                                      [] { return static_cast<IFachada*>(new Fachada); }};
};

TEST(SeccionesHerramienta, CadaVarianteCoincideConSuVolcadoDorado) {
  // Two of these are missing from the round trip below: "bicho" is a lone unit record rather than
  // a world section, and "bala" is refused by a world without maps.
  for (const char* v :
       {"sin_iniciar", "vacio", "un_bicho", "bicho", "servicios", "seleccion", "segunda_parte", "explosion", "cable",
        "fachada", "tablas", "bala"}) {
    const std::vector<uint8_t> bytes = Herramienta(v);
    ASSERT_FALSE(bytes.empty()) << v;
    EXPECT_EQ(Hex(bytes), Dorado(v)) << v;
  }
}

TEST(SeccionesHerramienta, SeCarganYElJuegoLasReescribeIgual) {
  EntornoMundo entorno;
  UnidadesReales reales;
  for (const char* v :
       {"sin_iniciar", "vacio", "un_bicho", "servicios", "seleccion", "segunda_parte", "explosion", "cable", "fachada",
        "fachada_mapa", "tablas"}) {
    // Each variant gets its own world, so nothing loaded by one can satisfy the checks of the
    // next.
    const std::vector<uint8_t> bytes = Herramienta(v);
    MundoPublicado m;
    MundoActual referencias;
    // Saved references are resolved through this object, which looks them up in g_pMundo. The
    // world therefore has to be published before the load starts.
    ScopedMundoGrabacarga publicado{referencias};
    StreamMemoria s;
    s.datos = bytes;
    ASSERT_EQ(m.mundo.GrabaCarga(false, &s), 0) << v;
    // Nothing may be left over: a record read too short would leave bytes here even if the load
    // reported success.
    EXPECT_EQ(s.DameRestantes(), 0u) << v;
    // Must run before the checks that tick the world, because Run changes saved state such as an
    // explosion's ticks.
    EXPECT_EQ(Graba(m.mundo), bytes) << v;
    if (std::string(v) == "un_bicho") {
      auto* p = dynamic_cast<CBicho*>(m.mundo.GetBicho("SOLDADO"));
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->m_iVida, 100);
      EXPECT_EQ(p->m_eRango, 1);
      // Finding the unit by token does not show which lists it came back to, so both are checked:
      // present in the first, absent from the second.
      EXPECT_TRUE(m.mundo.m_lBichosEjec.m_Lista.Busca(p));
      EXPECT_FALSE(m.mundo.m_lBichosSele.m_Lista.Busca(p));
    }
    if (std::string(v) == "seleccion") {
      const CSeleccionVista* pSel = m.mundo.m_pSeleccionVista;
      ASSERT_NE(pSel, nullptr);
      IBicho* p = m.mundo.GetBicho("SOLDADO");
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(pSel->m_bInicializado, 1);
      EXPECT_EQ(pSel->m_iPrioridad, 2);
      // Comparing addresses shows that the saved token was resolved to the unit of this very
      // world, not to a copy. The backup list below gets the same check.
      EXPECT_EQ(pSel->m_pBicho.Get(), p);
      ASSERT_EQ(pSel->m_lBichosRespaldo.Num(), 1);
      EXPECT_EQ(pSel->m_lBichosRespaldo.Primero()->m_Elemento, p);
      EXPECT_EQ(pSel->GetBicho(), p);
    }
    if (std::string(v) == "segunda_parte") {
      IBicho* p = m.mundo.GetBicho("SOLDADO");
      ASSERT_EQ(m.mundo.m_lZonasPuerta.Num(), 1);
      CZonaPuerta* pZona = m.mundo.GetZonaPuerta(0);
      ASSERT_NE(pZona, nullptr);
      EXPECT_EQ(pZona->m_iEscenario, -1);
      ASSERT_EQ(pZona->m_lBichos.Num(), 1);
      EXPECT_EQ(pZona->m_lBichos.Primero()->m_Elemento, p);
      ASSERT_EQ(m.mundo.m_pGestorReacciones->m_aGrupos.size(), 1u);
      const TGrupoReaccion& g = *m.mundo.m_pGestorReacciones->m_aGrupos[0];
      EXPECT_EQ(g.m_Reaccion.m_uTick, 5u);
      EXPECT_EQ(g.m_nMaximo, 3u);
      ASSERT_EQ(g.m_aUnidades.size(), 1u);
      EXPECT_EQ(g.m_aUnidades[0].pBicho, p);
      // No value is checked afterwards: the tick shows that the loaded zone and group can be run.
      m.mundo.Run();
    }
    if (std::string(v) == "explosion") {
      IBicho* p = m.mundo.GetBicho("SOLDADO");
      ASSERT_EQ(m.mundo.m_lExplosiones.Num(), 1);
      const CExplosion& e = *m.mundo.m_lExplosiones.Primero()->m_Elemento;
      EXPECT_EQ(e.m_fRadio, 40.0f);
      EXPECT_EQ(e.m_iFuerza, 60);
      EXPECT_EQ(e.m_pAutor, p);
      // One of the four ticks is already spent in the save, which leaves 4 - 1 = 3 for the loop
      // below.
      EXPECT_EQ(e.m_uDuracion, 4u);
      EXPECT_EQ(e.m_uTicks, 1u);
      EXPECT_EQ(e.m_aImpactados, std::vector<IBicho*>{p});
      // Its ticks run out on the third tick after the load.
      for (int t = 0; t < 3; ++t) m.mundo.Run();
      EXPECT_EQ(m.mundo.m_lExplosiones.Num(), 0);
    }
    if (std::string(v) == "cable") {
      auto* c = dynamic_cast<CCable*>(m.mundo.GetCable("CABLE1"));
      ASSERT_NE(c, nullptr);
      EXPECT_TRUE(c->EsValido());
      ASSERT_EQ(c->GetNumNodos(), 2);
      EXPECT_EQ(c->GetNodo(1).x, 100.0f);
      EXPECT_EQ(c->GetNodo(0).fAltura, 50.0f);
      EXPECT_EQ(c->GetLongitud(), 100.0f);
      EXPECT_EQ(c->GetNumChispas(), 2);
      TVector3 medio{50.0f, 0.0f, 0.0f};
      // Writes the cable's height into medio.z, which starts at 0: 50 on the straight line less 10
      // of sag gives 40.
      c->AlturaEnPunto(medio, false);
      EXPECT_EQ(medio.z, 40.0f) << "elastic: 10 below the straight line in the middle";
    }
    if (std::string(v) == "fachada") {
      auto* f = dynamic_cast<Fachada*>(m.mundo.GetFachada(1));
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->GetIndiceEscenario(), 0);
      EXPECT_EQ(f->GetNumElementos(), 0);
    }
    if (std::string(v) == "fachada_mapa") {
      // The map in the facade's own coordinates: its band and its two rectangles, compiled.
      auto* f = dynamic_cast<Fachada*>(m.mundo.GetFachada(1));
      ASSERT_TRUE(f && f->GetMapa());
      const FachadaMap& mapa = *f->GetMapa();
      EXPECT_TRUE(mapa.EstaCompilado());
      ASSERT_EQ(mapa.GetRectangulos().size(), 2u);
      EXPECT_EQ(mapa.GetRectangulos()[0].iTipo, FachadaMap::RECT_BAJO);
      // Passed by reference and moved: 75 is not an allowed position, so it comes back as 80.1.
      // That value has no exact float form, hence the tolerant comparison.
      float u = 75.0f;
      EXPECT_TRUE(mapa.AjustaAIntervalo(u));
      EXPECT_FLOAT_EQ(u, 80.1f);
      // This point falls inside one of the two rectangles, so it is not free.
      EXPECT_FALSE(mapa.LibreDeRectangulos({30, 0, 40}));
    }
    if (std::string(v) == "tablas") {
      // The crowd types find their vision and weapon types again; the group's target its unit.
      EXPECT_TRUE(ParametricaChusmaValida());
      const TTipoChusma* c = BuscaTipoChusma("MILICIANO");
      ASSERT_NE(c, nullptr);
      // The link must lead to the very entry the lookup returns, so a type with equal contents
      // elsewhere would not do.
      EXPECT_EQ(c->pVista, BuscaTipoVista("VISTA_CORTA"));
      ASSERT_NE(c->pArma, nullptr);
      EXPECT_EQ(c->pArma->iTipoItem, 13);
      ASSERT_EQ(g_RepartoObjetivos.m_aGrupos.size(), 1u);
      const TGrupoReparto& g = *g_RepartoObjetivos.m_aGrupos[0];
      EXPECT_EQ(g.m_uClave, 7u);
      ASSERT_EQ(g.m_aObjetivos.size(), 1u);
      EXPECT_EQ(static_cast<IBicho*>(g.m_aObjetivos[0]->m_Objetivo.m_pBicho), m.mundo.GetBicho("SOLDADO"));
      // The groups live in a global that outlives this world, so they are dropped while the unit
      // they target still exists.
      g_RepartoObjetivos.Libera();
    }
    if (std::string(v) == "servicios") {
      ASSERT_NE(m.mundo.m_pDetectorColisiones, nullptr);
      EXPECT_TRUE(m.mundo.m_pDetectorColisiones->m_bInicializado);
      EXPECT_EQ(m.mundo.m_pDetectorColisiones->m_uCapacidadChoques, 2000u);
      ASSERT_EQ(m.mundo.m_pDetectorColisiones->m_aChoques.Num(), 2u);
      // A slot saved as not valid still takes its place, so the valid one keeps index 1. The
      // capacity of 2000 is separate from the count of 2.
      EXPECT_FALSE(m.mundo.m_pDetectorColisiones->m_aChoques[0].m_bValido);
      EXPECT_TRUE(m.mundo.m_pDetectorColisiones->m_aChoques[1].m_bValido);
      EXPECT_EQ(m.mundo.m_pDetectorColisiones->m_aChoques[1].m_fY, 20.0f);
      FocoLogico* pFoco = m.mundo.GetFoco("FOCO1");
      ASSERT_NE(pFoco, nullptr);
      EXPECT_EQ(pFoco->m_bEncendido, 1);
      ASSERT_NE(m.mundo.m_pBancoPosiciones, nullptr);
      EXPECT_NE(m.mundo.m_pBancoPosiciones->BuscaLista("PUERTA"), nullptr);
      // A tick runs over the loaded services.
      m.mundo.Run();
    }
  }
}

// Broken service records: each load fails with its record named and leaves no world.
TEST(SeccionesHerramienta, ServiciosRotosSeRechazanNombrandoSuRegistro) {
  EntornoMundo entorno;
  UnidadesReales reales;
  // Pairs a broken variant with text its load must log. The newline in "falla bala\n" keeps that
  // case from matching the longer "bala (bando)" message. The count 2147483647 is the largest
  // int32, far more than the remaining bytes can hold.
  const std::pair<const char*, const char*> casos[] = {
      {"choques_enormes", "detector de colisiones"},
      {"choque_presencia_2", "detector de colisiones"},
      {"foco_sin_fin", "focos logicos"},
      {"foco_encendido_7", "focos logicos"},
      {"banco_enorme", "banco de posiciones"},
      {"seleccion_prioridad_9", "seleccion de vista"},
      {"seleccion_lista_enorme", "seleccion de vista"},
      {"zona_volumen_2", "zonas de puerta"},
      {"reaccion_estado_3", "grupos de reaccion"},
      {"bala", "falla bala\n"},  // a bullet needs its sector, and these worlds have no maps
      {"bala_3", "bala (bando)"},
      {"explosion_ticks", "explosion (ticks)"},
      {"explosion_impactados_enorme", "explosion (impactados)"},
      {"cable_un_nodo", "Cable CABLE1: 1 nodos"},
      {"cable_nodos_enorme", "Cable CABLE1: 2147483647 nodos"},
      {"fachada_3_vertices", "Fachada 1: 3 vertices"},
      {"fachada_rectangulo_7", "Mapa de fachada: rectangulo 0 de tipo 7 desconocido"},
      {"fachada_bandas_enorme", "Mapa de fachada: cuenta 2147483647 mayor que los datos que quedan"},
      {"tablas_cuenta_enorme", "tablas de tipos (PRCH)"},
      {"tablas_sin_tabla", "PRCH: cuenta de tipos sin tabla"},
      {"grupos_enormes", "vista global (VCHC)"},
  };
  for (const auto& [szVariante, szRegistro] : casos) {
    const std::vector<uint8_t> bytes = Herramienta(szVariante);
    // Without this check a tool failure would be taken for a broken section, since an empty stream
    // is no valid world either.
    ASSERT_FALSE(bytes.empty()) << szVariante;
    // Opened anew for each case and before the load, so a message from an earlier variant cannot
    // satisfy the check.
    test_support::LogCapture log;
    MundoPublicado m;
    MundoActual referencias;
    ScopedMundoGrabacarga publicado{referencias};
    StreamMemoria s;
    s.datos = bytes;
    EXPECT_EQ(m.mundo.GrabaCarga(false, &s), 1) << szVariante;
    // The return value alone is not enough: a refused load must also leave the world marked as not
    // initialised.
    EXPECT_EQ(m.mundo.m_bInicializado, 0) << szVariante;
    EXPECT_TRUE(log.contains(szRegistro)) << szVariante << "\n" << log.text;
  }
}

// The unit record alone: the game reads the tool's record and writes the same bytes back.
TEST(SeccionesHerramienta, ElRegistroBichoSeLeeYSeReescribeIgual) {
  const std::vector<uint8_t> bytes = Herramienta("bicho");
  TablaBichos tabla;
  // No world is published in this test, so references are answered by this table instead of
  // MundoActual.
  ScopedMundoGrabacarga publicado{tabla};
  CBicho b;
  StreamMemoria s;
  s.datos = bytes;
  ASSERT_EQ(b.GrabaCargaMundo(false, &s), 0);
  EXPECT_STREQ(b.m_szToken, "SOLDADO");
  EXPECT_EQ(b.m_aAngulo, 0x4000u);
  // A separate stream, so the comparison covers just what the writer produced, length included.
  StreamMemoria salida;
  ASSERT_EQ(b.GrabaCargaMundo(true, &salida), 0);
  EXPECT_EQ(salida.datos, bytes);
}

}  // namespace

}  // namespace VELTA_UNICO
