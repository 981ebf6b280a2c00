// Elements that manage members: the bar of faces and the multiple-choice button.
#include <gtest/gtest.h>

#include "FabricaElementos.h"
#include "InterfazPrueba.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminal.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// Six faces (kinds 92..97) in a bar at (0, 12) with its two arrows.
std::string BarraDeSeisCaras() {
  // The two parentheses opened after .DUENOS and the outer bracket stay open in this text; the
  // return line closes them after the faces have been added. The arrows name GESTORCARAS as their
  // container just as the faces do, yet the bar must not count them as members.
  std::string s =
      "[ .TAMELEM [ .CARA [ .SIZE ( 10 10 ) ] ] .BOTONES ( [ .INFOBOTON ( FI ( ( FlechaIzq ) ) ) .LIBRERIA "
      "CONTROLES.GRL ] [ .INFOBOTON ( FD ( ( FlechaDcha ) ) ) .LIBRERIA CONTROLES.GRL ] [ .INFOBOTON ( CC ( ( "
      "CaraComando ) ) ) .LIBRERIA CONTROLES.GRL ] ) .DUENOS ( ( ( GESTORCARAS [ .ELEM GESTORCARAS .COORDS ( 0 12 ) ] "
      ") ( BOTON [ .ELEM SCROLLCARASIZDA .CONTENIDOEN GESTORCARAS .BMPS FI .COORDS ( 0 0 ) .EMPIEZADISPONIBLE 1 ] ) "
      "( BOTON [ .ELEM SCROLLCARASDCHA .CONTENIDOEN GESTORCARAS .BMPS FD .COORDS ( 0 0 ) .EMPIEZADISPONIBLE 1 ] ) ";
  // Names come from ELEM_CARACOMANDO + k, so the six kinds must be consecutive: k = 0 gives 92 and
  // k = 5 gives 97. Every face is written at ( 0 0 ), since the bar places them itself.
  for (int32_t k = 0; k < 6; ++k)
    s += std::string("( CARA [ .ELEM ") + NombreElemento(ELEM_CARACOMANDO + k) +
         " .CONTENIDOEN GESTORCARAS .BMPS CC .MUERTO CaraMuerto .TAM CARA .COORDS ( 0 0 ) .EMPIEZADISPONIBLE 1 "
         ".AREARECTANGULAR 1 ] ) ";
  return s + ") ) ]";
}

struct Barra : Interfaz {
  ControlTerminalGrupo* grupo = nullptr;
  ControlTerminal* izq = nullptr;
  ControlTerminal* dcha = nullptr;
  Barra() : Interfaz(BarraDeSeisCaras().c_str()) {
    // The elements must exist before Busca can find them, and the cast below is unchecked: it
    // holds because GESTORCARAS is declared as the group.
    elementos.CreaTodos(Duenos(0));
    grupo = static_cast<ControlTerminalGrupo*>(elementos.Busca(ELEM_GESTORCARAS));
    izq = elementos.Busca(ELEM_SCROLLCARASIZDA);
    dcha = elementos.Busca(ELEM_SCROLLCARASDCHA);
    // One frame is run here so that a test can read Mostrado at once, before any click.
    Refresca();
  }
  // What the interface does every frame: the bar's run, then every element's visibility.
  void Refresca() {
    // The bar goes first because it decides which members fit; the visibility pass then works from
    // this frame's choice.
    grupo->Run();
    for (auto& e : elementos.lista) e->ActualizaVisibilidad();
  }
  // The faces shown (1 for the first) and whether each arrow is.
  std::string Mostrado() {
    // A window counts as shown when it has a parent. With both arrows up and faces 2 to 5 in the
    // bar the result is "<2345>".
    std::string s = izq->m_pVentana->GetPadre() ? "<" : "";
    for (int32_t k = 0; k < 6; ++k)
      if (elementos.Busca(ELEM_CARACOMANDO + k)->m_pVentana->GetPadre()) s += char('1' + k);
    return s + (dcha->m_pVentana->GetPadre() ? ">" : "");
  }
  // A click on the right arrow through the mission's windows.
  void Clic(ControlTerminal* flecha) {
    const TRect r = flecha->m_pVentana->GetRect();
    // The click is near the arrow's top, where the triangle is painted only along its tall side.
    // For the left arrow, at x 0 and 10 wide, that is column 9; the right arrow takes its first
    // column.
    const int32_t x = flecha == dcha ? r.x : r.x + r.ancho - 1;
    g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, x, r.y + 1));
    g.EventoRaton(0, Raton(EVI_LBUTTONUP, x, r.y + 1));
    Refresca();
  }
};

TEST(ControlTerminalGrupo, ABarOfSixFacesScrollsOneAtATimeBetweenItsArrows) {
  Barra b;
  ASSERT_EQ(b.elementos.nFallos, 0);
  EXPECT_EQ(b.grupo->m_lMiembros.Num(), 6) << "the arrows are not members";
  // Four of the six faces fit. At the first position there is nothing to the left, so the left
  // arrow is hidden.
  EXPECT_EQ(b.Mostrado(), "1234>");
  b.Clic(b.dcha);
  EXPECT_EQ(b.Mostrado(), "<2345>");
  b.Clic(b.dcha);
  // The last position starts at face 3, as 6 - 4 = 2 faces have been passed, and the right arrow
  // goes away.
  EXPECT_EQ(b.Mostrado(), "<3456");
  // Pulsa is called directly because the arrow is no longer on screen to receive a mouse click.
  b.dcha->Pulsa();  // a third click changes nothing
  b.Refresca();
  EXPECT_EQ(b.Mostrado(), "<3456");
  b.Clic(b.izq);
  EXPECT_EQ(b.Mostrado(), "<2345>");
  // A face that stops being available leaves the bar, which starts again from the first.
  TEstadoElemento e;
  e.iTipo = ELEM_CARACOMANDO;
  e.bDisponible = 0;
  b.elementos.Busca(ELEM_CARACOMANDO)->Actualiza(e);
  b.Refresca();
  // Before the change the bar read "<2345>". The same four faces remain, so the missing left arrow
  // is what shows that the bar went back to its start: face 2 is now the first of five.
  EXPECT_EQ(b.Mostrado(), "2345>");
}

TEST(ControlTerminalGrupo, TheBarAfterAClickOnItsRightArrow) {
  Barra b;
  TEstadoElemento muerto;
  muerto.iTipo = ELEM_CARACOMANDO + 1;
  // The face stays available while dead. With 0 here it would leave the bar, as in the test above,
  // and there would be no dead face to draw.
  muerto.bDisponible = 1;
  muerto.iValor = 100;
  muerto.bVivo = 0;
  b.elementos.Busca(ELEM_CARACOMANDO + 1)->Actualiza(muerto);
  // One step to the right hides face 1 and puts the dead face 2 in the first cell, at x = 10.
  b.Clic(b.dcha);
  // The canvas is 48 wide, so the fourth cell, from x = 40, is cut after 8 columns and the right
  // arrow, from x = 50, falls outside.
  Lienzo l(48, 24);
  b.g.Draw(l.ctx);
  const std::map<uint16_t, char> leyenda{
      {0, '.'}, {Rgb(255, 255, 0), 'Y'}, {Rgb(64, 64, 64), 'd'}, {Rgb(255, 0, 0), 'R'}, {Rgb(128, 128, 128), 'g'}};
  // The left arrow (the sample's, 10 x 20, pointing left), faces 2 (dead) to 5 from
  // x = 10, each 10 wide, and the right arrow past the canvas; each face's plate (the sample's,
  // wider than the cell) lies under the next face, its bottom below the canvas.
  EXPECT_EQ(l.Rejilla(leyenda),
            "................................................\n"
            "................................................\n"
            "................................................\n"
            "........YY......................................\n"
            "........YY......................................\n"
            "......YYYY......................................\n"
            "......YYYY......................................\n"
            "....YYYYYY......................................\n"
            "....YYYYYY......................................\n"
            "..YYYYYYYY......................................\n"
            "..YYYYYYYY......................................\n"
            "YYYYYYYYYY......................................\n"
            "YYYYYYYYYY.R.dddddddddddddYYYdddddddYYYdddddddYY\n"
            "..YYYYYYYYR.R.......d.....Y.Y.d.....Y.Y.d.....Y.\n"
            "..YYYYYYYY.R........d.....YYY.d.....YYY.d.....YY\n"
            "....YYYYYYd.........d.....ggg.d.....ggg.d.....gg\n"
            "....YYYYYYd.........d.........d.........d.......\n"
            "......YYYYd.........d.........d.........d.......\n"
            "......YYYYd.........d.........d.........d.......\n"
            "........YYd.........d.........d.........d.......\n"
            "........YYd.........d.........d.........d.......\n"
            "..........d.........d.........d.........d.......\n"
            "................................................\n"
            "................................................\n");
}

// --- multiple-choice button -------------------------------------------------------------------

struct Multi : Interfaz {
  ControlTerminalMulti* multi = nullptr;
  ControlTerminal* pistola = nullptr;
  ControlTerminal* granada = nullptr;
  // Uses the default interface text of the base. The lookups come after CreaTodos, and the cast
  // relies on ACCION being created as a multiple-choice button.
  Multi() {
    elementos.CreaTodos(Duenos(0));
    multi = static_cast<ControlTerminalMulti*>(elementos.Busca(IdElementoDeToken("ACCION")));
    pistola = elementos.Busca(1);
    granada = elementos.Busca(IdElementoDeToken("GRANADA"));
  }
  // Sends a state in which just the kind and the availability are set; the other fields keep their
  // defaults.
  void Disponible(ControlTerminal* e, bool b) {
    TEstadoElemento s;
    s.iTipo = e->m_nTipo;
    s.bDisponible = b;
    e->Actualiza(s);
  }
};

TEST(ControlTerminalMulti, ItOpensOnlyWithTwoMembersAndClosesEightFramesAfterTheMouseLeft) {
  Multi m;
  ASSERT_NE(m.multi, nullptr);
  m.Disponible(m.pistola, true);
  m.multi->Run();
  EXPECT_TRUE(m.multi->m_bDisponible);
  EXPECT_EQ(m.multi->m_nTipoElegido, 1) << "the one available member is shown";
  // The row pointers themselves are compared: the button must use the chosen member's own state
  // table, not an equal copy.
  EXPECT_EQ(m.multi->GetPrincipal()->m_Estados.pFilas,
            static_cast<VentanaControlTerminalBoton*>(m.pistola->m_pVentana)->m_Estados.pFilas);
  m.multi->PulsaDerecho();
  EXPECT_FALSE(m.multi->EstaAbierto()) << "one member does not open";
  m.Disponible(m.granada, true);
  // No Run is needed after the second member becomes available: the right press sees it at once.
  m.multi->PulsaDerecho();
  EXPECT_TRUE(m.multi->EstaAbierto());
  EXPECT_TRUE(m.multi->GetPrincipal()->m_bMarca);
  EXPECT_EQ(m.layout.GetMultiAbierto(0), m.multi);
  EXPECT_TRUE(m.multi->PuedeMostrarMiembro(m.granada));
  EXPECT_FALSE(m.multi->PuedeMostrarMiembro(m.pistola)) << "the chosen one is on the button";
  // While the mouse is over a member the countdown starts again.
  m.granada->m_pVentana->m_uFlags |= VentanaControlTerminal::FL_RATON;
  // Twenty frames are well past the limit of 8, so staying open shows that the countdown is held
  // back while the flag is set.
  for (int i = 0; i < 20; ++i) m.multi->Run();
  EXPECT_TRUE(m.multi->EstaAbierto());
  m.granada->m_pVentana->m_uFlags &= ~VentanaControlTerminal::FL_RATON;
  // Seven frames without the mouse must not close it; the single Run after them is the eighth.
  for (int i = 0; i < 7; ++i) m.multi->Run();
  EXPECT_TRUE(m.multi->EstaAbierto());
  m.multi->Run();
  EXPECT_FALSE(m.multi->EstaAbierto()) << "8 frames after the mouse left";
  // The layout's open button and the mark are read after one more Run, not in the frame that
  // closes the button.
  m.multi->Run();
  EXPECT_EQ(m.layout.GetMultiAbierto(0), nullptr);
  EXPECT_FALSE(m.multi->GetPrincipal()->m_bMarca);
}

TEST(ControlTerminalMulti, ChoosingAMemberMakesItTheButtonsAction) {
  Multi m;
  m.Disponible(m.pistola, true);
  m.Disponible(m.granada, true);
  m.multi->Run();
  m.multi->PulsaDerecho();
  m.granada->Pulsa();  // the member's click tells its listener
  EXPECT_FALSE(m.multi->EstaAbierto());
  // The choice is checked before any Run, so it comes from the click itself. The Run below must
  // then keep it and not go back to pistola, which is also available.
  EXPECT_EQ(m.multi->m_nTipoElegido, m.granada->m_nTipo);
  m.multi->Run();
  EXPECT_EQ(m.multi->m_nTipoElegido, m.granada->m_nTipo) << "the chosen member stays while available";
  EXPECT_EQ(m.multi->m_nJVKeyElegida, 71);
  EXPECT_EQ(m.multi->GetTooltip(), nullptr) << "the chosen member has no help text";
  // The chosen member gone: the first available one; none: the button is not available.
  m.Disponible(m.granada, false);
  // The fallback happens in Run: with granada gone the choice becomes kind 1, and once pistola is
  // gone too the button itself turns unavailable.
  m.multi->Run();
  EXPECT_EQ(m.multi->m_nTipoElegido, 1);
  m.Disponible(m.pistola, false);
  m.multi->Run();
  EXPECT_FALSE(m.multi->m_bDisponible);
}

}  // namespace

}  // namespace VELTA_UNICO
