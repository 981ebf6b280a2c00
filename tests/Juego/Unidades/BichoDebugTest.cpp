// The unit's developer panel: the fields in words, the flag words by name, and the component
// panels after it.
#include <gtest/gtest.h>

#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Unidades/Componentes.h"
#include "UnidadesPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace unidades_prueba;

// Everything is read back through the text a DebugTraceList collects, so a change to the wording,
// the line breaks or the order of lines within one fragment breaks this test even when the unit's
// data is right.
TEST(BichoDebug, ThePanelNamesEveryFieldAndFlagAndFollowsWithTheComponents) {
  EntornoUnidades e;
  CBicho b;
  b.SetToken("PANEL");
  b.m_Pos.vPos = {1.5f, 2.0f, 3.0f};
  b.m_eBandoInicial = ALIADO;
  b.m_eBando = ALEMAN;
  b.m_uPuedeConducir = 0x8 | 0x1;
  b.m_uFlagsVisibilidad[0] = FV_CADAVER;
  // The second visibility word is printed under the same heading as the first: bit 0x1 here must
  // come out as ESCONDITE on the line after CADAVER.
  b.m_uFlagsVisibilidad[1] = 0x1;
  b.m_uFlagsCogible = FC_ARMA | FC_CARGADOR;
  b.m_uFlagsListas = FL_LISTA_SELE | FL_LISTA_EJEC;
  b.m_uFlagsBicho = FL_BICHO_MUERTO | FL_INUTILIZADO;
  b.m_uFlagsFlasheo = FL_BICHO_FLASHEABLE;
  b.m_eRango = 2;
  // The unit owns its container and releases it when destroyed, so it is made with new and never
  // deleted here.
  b.m_pContenedor = new CContenedor;
  b.m_pContenedor->Init(&b);
  DebugTraceList traza;
  traza.Init();
  b.DebugInfo(&traza);
  EXPECT_STREQ(traza.GetTitulo(0), "BICHO: ");
  EXPECT_STREQ(traza.GetTexto(0), " Pos: 1.500 2.000 3.000 Angulo: 0.000000");
  const std::string cuerpo = traza.GetBody(0);
  // Each fragment is searched for on its own, so their relative order is not checked. The last one
  // stops at 0x because the address differs from run to run.
  for (const char* sz :
       {" Pos: 1.500 2.000 3.000\nSector N\xBA: \xA1\xA1Sin Sector!!. \t\t\tMapa Sectores: \xA1\xA1Sin Mapa!!\nSin arista\n",
        "Fachada Id -1 ", "Bando (Inicial/Actual): Aliado Aleman\n", "Puedo conducir: WILLIS\nCAMION\n\n",
        "Rango aleman: CABO\n", "Flags Visibilidad:\nCADAVER\nESCONDITE\nFlagsCursor: \n\n",
        "Soy cogible como: FC_ARMA FC_CARGADOR \n", "Estoy en las listas: FL_LISTA_SELE\nFL_LISTA_EJEC\n\n",
        "Flags Flasheo: FL_BICHO_FLASHEABLE\n\n", "FlagsGenerales: FL_BICHO_MUERTO\nFL_INUTILIZADO\n\n",
        "Mirando por Ventana: No.\nEnganchado a Posicion: No.\n", "Va a usar transfer: No.\n",
        "Ultimo auto-transfer pasado:    Sec = -1\nUltima puerta o sector pasados: NULL\nPuntero al bicho: 0x"})
    EXPECT_NE(cuerpo.find(sz), std::string::npos) << sz << "\n---\n" << cuerpo;
  EXPECT_STREQ(traza.GetTitulo(1), "CONTENEDOR: ");
  // In a network game the flashing flags and the address are hidden.
  g_ServiciosUnidades.fnPartidaRed = [](int32_t&, bool&) { return true; };
  // A new list is needed: GetBody(0) of the first one would still return the panel written outside
  // a network game.
  DebugTraceList red;
  red.Init();
  b.DebugInfo(&red);
  const std::string enRed = red.GetBody(0);
  EXPECT_NE(enRed.find("Flags Flasheo: EN RED NO SE VEN LOS FLAGS DE FLASHEABLES\n"), std::string::npos);
  EXPECT_NE(enRed.find("Puntero al bicho: ESTO NO SE PUEDE VER EN RED\n"), std::string::npos);
}

}  // namespace

}  // namespace VELTA_UNICO
