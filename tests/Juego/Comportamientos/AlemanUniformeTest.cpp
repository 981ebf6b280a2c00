// A German script soldier's uniform: made from the macro of his figure and put into his container
// when he is bound, unless he carries one already or uniforms are virtual.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "../Armas/ArmasPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/ComporTraje.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

CComportamiento* CreaTraje() { return new ComporTraje; }
// SetUp swaps this one-row table in for the registry's rows, so ComporTraje is the one behaviour
// the registry can make during the test; TearDown puts the earlier rows back.
TEntradaRegistro<CComportamiento> g_FilasTraje[] = {{"ComporTraje", &CreaTraje}};

// Global services and registry rows are replaced for the length of a test and restored afterwards.
// Soldado makes the unit, Liga binds a script to it, and the script lives in the fixture so that
// TearDown can still unbind it when a test stops early.
struct AlemanUniforme : ::testing::Test, armas_prueba::MundoArmas {
  void SetUp() override {
    // Both globals are copied before either is changed; taking the rows after SetFilas would make
    // TearDown restore the test's own table.
    anterior = g_ServiciosMovimiento;
    filasAnteriores = g_RegistroComportamientos.GetFilas();
    g_RegistroComportamientos.SetFilas(g_FilasTraje);
    // Creator and destroyer are replaced as a pair: what one lambda makes with new, the other
    // frees with delete.
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(new PathToolPrueba); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    auto* escenarios = mundo_prueba::Crea<IGestorEscenarios, mundo_prueba::GestorEscenariosFalso>("escenarios");
    static_cast<mundo_prueba::GestorEscenariosFalso*>(escenarios)->escenarios.push_back({});
    static_cast<mundo_prueba::GestorEscenariosFalso*>(escenarios)->escenarios[0].sNombre = "PATIO";
    w.m_pGestorEscenarios = escenarios;
    w.m_pGeneradorTokens = new CRegistroTokens;
    w.m_pGeneradorTokens->Init();
  }
  void TearDown() override {
    // Unbinding comes before the services are restored, so a path tool made by the test's creator
    // cannot end up with the earlier destroyer. The pointer is null after a complete run, because
    // the test resets it itself.
    if (aleman) aleman->Desliga();
    aleman.reset();
    g_ServiciosMovimiento = anterior;
    g_RegistroComportamientos.SetFilas(filasAnteriores);
  }
  // The container must exist before Liga is called, since binding puts the uniform into it.
  armas_prueba::Unidad* Soldado(const char* szToken) {
    armas_prueba::Unidad* p = Nueva(szToken, ALEMAN, {100, 100, 0});
    p->m_pContenedor = new CContenedor;
    p->m_pContenedor->Init(p);
    return p;
  }
  // The ASSERTs leave only this helper, not the calling test, which goes on to its own checks. The
  // caller must unbind the previous soldier first, because the assignment destroys it.
  void Liga(armas_prueba::Unidad* p, const std::string& szAnimacion) {
    mundo_prueba::Documento doc("[ .ANIMACION " + szAnimacion + " ]");
    aleman = std::make_unique<CAlemanScript>();
    ASSERT_EQ(aleman->Init(doc.Raiz()), 0);
    ASSERT_EQ(aleman->Liga(p), 0);
  }

  TServiciosMovimiento anterior;
  std::span<TEntradaRegistro<CComportamiento>> filasAnteriores;
  std::unique_ptr<CAlemanScript> aleman;
};

TEST_F(AlemanUniforme, MadeFromTheFiguresMacroUnlessCarriedOrVirtual) {
  struct Caso {
    const char* szNombre;
    const char* szToken;
    const char* szAnimacion;
    bool bVirtual;
    bool bYaLleva;
    int32_t iUniformes;     // type-81 units in his container afterwards
    int32_t iRango;         // his uniform-kind word afterwards (set to 3 before)
    bool bSinMacro;         // the "no valid uniform" line
    bool bErrorCreacion;    // the "could not make it" line
  };
  // The rank separates the paths: it starts at 3 and becomes 1 in each row except the carried one,
  // even where no uniform results, as with the virtual uniform and the refused token.
  const Caso casos[] = {
      {"none carried: one made", "ALEMAN1", "alemet.ani", false, false, 1, 1, false, false},
      {"sniper's figure", "ALEMAN2", "AleFrancot.ani", false, false, 1, 1, false, false},
      {"one carried: none made, rank kept", "ALEMAN3", "alemet.ani", false, true, 1, 3, false, false},
      {"virtual: none made", "ALEMAN4", "alemet.ani", true, false, 0, 1, false, false},
      {"unknown figure: the plain soldier's", "ALEMAN5", "nadie.ani", false, false, 1, 1, true, false},
      {"token refused by the name check", "ALE MAN", "alemet.ani", false, false, 0, 1, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    // The parameter is written in both cases, because an omitted 0 could let the virtual row's
    // setting reach the rows after it.
    entorno.Parametros(c.bVirtual ? "[ .COMPOR [ .UNIFORME_VIRTUAL 1 ] ]" : "[ .COMPOR [ .UNIFORME_VIRTUAL 0 ] ]");
    armas_prueba::Unidad* p = Soldado(c.szToken);
    p->m_eRango = 3;
    if (c.bYaLleva) {
      armas_prueba::Unidad* traje = Nueva("TRAJE", NEUTRAL, {100, 100, 0});
      traje->m_eTipoInfoEspecial = INFO_ESPECIAL_TRAJE;
      p->m_pContenedor->MeteBicho(traje);
    }
    test_support::LogCapture log;
    Liga(p, c.szAnimacion);
    EXPECT_EQ(p->m_pContenedor->CuentaTipo(INFO_ESPECIAL_TRAJE), c.iUniformes);
    EXPECT_EQ(p->m_eRango, c.iRango);
    EXPECT_EQ(log.text.find("AniIdentif_GetStringUniforme NO ENCUENTRA UNIFORME VALIDO!!! \n") != std::string::npos,
              c.bSinMacro)
        << log.text;
    EXPECT_EQ(log.text.find("ERR: Error al crear el uniforme del *AlemanScript* " + std::string(c.szToken) + " \n") !=
                  std::string::npos,
              c.bErrorCreacion)
        << log.text;
    // The carried row also counts one uniform, but that one is named TRAJE and not after its
    // wearer, so it is left out. For ALEMAN1 the lookup is U_ALEMAN1.
    if (c.iUniformes == 1 && !c.bYaLleva) {
      // The made uniform is in the world, held by the soldier, under his token.
      auto* u = dynamic_cast<CBicho*>(w.GetBicho((std::string("U_") + c.szToken).c_str(), false));
      ASSERT_NE(u, nullptr);
      EXPECT_EQ(p->m_pContenedor->BuscaPorTipo(INFO_ESPECIAL_TRAJE), u);
      EXPECT_EQ(u->m_pContenidoEn, p);
    }
    aleman->Desliga();
    aleman.reset();
    // Relies on TRAJE being the last unit added to the fixture's list, which still holds it;
    // taking it out leaves the container without a reference to it.
    if (c.bYaLleva) p->m_pContenedor->QuitaBicho(unidades.back().get());
  }
}

}  // namespace

}  // namespace VELTA_UNICO
