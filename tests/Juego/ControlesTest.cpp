// The interface controls and elements over the sample INTERFAZ.MSB: every class is built from it;
// definition keys, clicks, the gauge, the button with its count and key letter, the bar of faces
// and the multiple-choice button.
#include <gtest/gtest.h>

#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "FabricaElementos.h"
#include "InterfazPrueba.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminalCara.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminalMapa.h"
#include "VentanasPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

TEST(Interfaz, TheSampleLayoutBuildsEveryClass) {
  Interfaz i;
  ASSERT_TRUE(i.layout.EstaCargado());
  // With the tools', the batch, every squad member's face, the driver's four keys, the thief's rat,
  // the group's and the crowd's.
  EXPECT_EQ(i.layout.NumBotones(), 38);
  i.elementos.CreaTodos(i.Duenos(0));
  EXPECT_EQ(i.elementos.nFallos, 0);
  for (const char* t : {"BOTON", "MULTI", "STATIC", "CARA", "GESTORCARAS", "LIBRETA", "TECLA", "BARRA", "CARASELECCIONADA"})
    EXPECT_NE(std::find(i.elementos.tipos.begin(), i.elementos.tipos.end(), t), i.elementos.tipos.end()) << t;
  // Pairs an element with a check of its class. The lambdas capture nothing, so they convert to
  // plain function pointers.
  struct Clase {
    int32_t tipo;
    bool (*es)(ControlTerminal*);
  } clases[] = {
      {IdElementoDeToken("FONDO_OJO"), [](ControlTerminal* c) { return dynamic_cast<VentanaControlTerminalStatic*>(c->m_pVentana) != nullptr; }},
      {IdElementoDeToken("BARRA_VIDA"), [](ControlTerminal* c) { return dynamic_cast<VentanaControlTerminalBarra*>(c->m_pVentana) != nullptr; }},
      {ELEM_CARACOMANDO, [](ControlTerminal* c) { return dynamic_cast<VentanaControlTerminalCara*>(c->m_pVentana) != nullptr; }},
      {ELEM_CARASELECCIONADA, [](ControlTerminal* c) { return dynamic_cast<VentanaControlTerminalSecuencia*>(c->m_pVentana) != nullptr; }},
      {ELEM_LIBRETA, [](ControlTerminal* c) { return dynamic_cast<VentanaControlTerminalMapa*>(c->m_pVentana) != nullptr; }},
      {IdElementoDeToken("ACCION"), [](ControlTerminal* c) { return dynamic_cast<ControlTerminalMulti*>(c) != nullptr; }},
      {ELEM_GESTORCARAS, [](ControlTerminal* c) { return dynamic_cast<ControlTerminalGrupo*>(c) != nullptr && !c->m_pVentana; }},
      {IdElementoDeToken("SALIR"), [](ControlTerminal* c) { return c->m_nJVKey == 39 && !c->m_pVentana; }},
  };
  for (const Clase& c : clases) {
    ControlTerminal* e = i.elementos.Busca(c.tipo);
    // Stops the test if the element is absent, because the checks dereference it and most of them
    // its window too.
    ASSERT_NE(e, nullptr) << NombreElemento(c.tipo);
    EXPECT_TRUE(c.es(e)) << NombreElemento(c.tipo);
  }
  // Containers know their members.
  auto* multi = static_cast<ControlTerminalMulti*>(i.elementos.Busca(IdElementoDeToken("ACCION")));
  EXPECT_EQ(multi->m_lMiembros.Num(), 2);
  auto* grupo = static_cast<ControlTerminalGrupo*>(i.elementos.Busca(ELEM_GESTORCARAS));
  EXPECT_NE(grupo->m_pFlechaIzq, nullptr);
  EXPECT_NE(grupo->m_pFlechaDcha, nullptr);
  // The layout's window keys: PESO 2 of BOTONMOCHILA, TLE LETRA (1, 1), ARRIBADCHA.
  auto* pistola = static_cast<VentanaControlTerminalBoton*>(i.elementos.Busca(1)->m_pVentana);
  EXPECT_EQ(pistola->GetCapa(), 202);
  EXPECT_EQ(pistola->m_nLetraX, 1);
  // The negative values are offsets from the right edge. No screen size has been added yet, so the
  // rectangle still holds them as they were read.
  EXPECT_EQ(i.elementos.Busca(IdElementoDeToken("FONDO_OJO"))->m_pVentana->GetRect().x, -12);
  EXPECT_EQ(i.elementos.Busca(ELEM_LIBRETA)->m_pVentana->GetRect().x, -16);
  EXPECT_EQ(i.elementos.Busca(ELEM_LIBRETA)->m_pVentana->GetRect().y, 80);
}

// --- definition keys -------------------------------------------------------------------------

// A layout with one static picture per case (the picture FondoOjo is 12 x 8).
std::string Estaticos(const std::vector<std::string>& claves) {
  // Gives the case at position k the element id k + 1, which is how the loop below finds it again.
  // The named size T (20 x 10) and the named position P (3, 4) are there for the cases that refer
  // to them.
  std::string s = "[ .TAMELEM [ .T [ .SIZE ( 20 10 ) ] ] .POSELEM [ .P [ .COORDS ( 3 4 ) ] ] .DUENOS ( ( ";
  for (size_t k = 0; k < claves.size(); ++k)
    s += "( STATIC [ .ELEM " + std::string(NombreElemento(int32_t(k) + 1)) +
         " .LIBRERIA CONTROLES.GRL .BMP FondoOjo " + claves[k] + " ] ) ";
  return s + ") ) ]";
}

TEST(Interfaz, CoordinatesAndSizesFollowTheirKeys) {
  // One set of keys with its expected outcome; `rect` and `flags` are only compared when `ok` is
  // true.
  struct Caso {
    const char* claves;
    bool ok;
    TRect rect;
    uint32_t flags;
  } casos[] = {
      {".SIZE ( 64 48 ) .COORDS ( -SIZEX 20 )", true, {-64, 20, 64, 48}, VentanaControlTerminal::FL_X_NEGATIVA},
      {".SIZE ( 64 48 ) .COORDS ( sizex -sizey )", true, {64, -48, 64, 48}, VentanaControlTerminal::FL_Y_NEGATIVA},
      {".TAM NADA .COORDS ( 1 2 )", true, {1, 2, 12, 8}, 0},  // the picture's own size
      {".TAM T .COORDS ( 1 2 )", true, {1, 2, 20, 10}, 0},
      {".POS P", true, {3, 4, 12, 8}, 0},
      {".POS NADA", false, {}, 0},
      {".COORDS ( 5 )", false, {}, 0},
      {".COORDS ( SIZEY 5 )", false, {}, 0},  // a word other than SIZEX
      {".COORDS ( 5 abc )", false, {}, 0},
      {".COORDS ( 1 2 ) .AREARECTANGULAR 1 .PINTARCENTRADO 1 .DOBLECLICKCOMOCLICK 1 .PESO 7", true, {1, 2, 12, 8},
       VentanaControlTerminal::FL_AREARECTANGULAR | VentanaControlTerminal::FL_PINTARCENTRADO |
           VentanaControlTerminal::FL_DOBLECLICK},
  };
  std::vector<std::string> claves;
  for (const Caso& c : casos) claves.push_back(c.claves);
  const std::string texto = Estaticos(claves);
  Interfaz i(texto.c_str());
  for (size_t k = 0; k < claves.size(); ++k) {
    ControlTerminal* e = i.Crea(int32_t(k) + 1);
    // A definition that can't be read gives no control at all, so there is nothing further to
    // compare for it.
    ASSERT_EQ(e != nullptr, casos[k].ok) << casos[k].claves;
    if (!e) continue;
    const TRect r = e->m_pVentana->GetRect();
    EXPECT_EQ(r.x, casos[k].rect.x) << casos[k].claves;
    EXPECT_EQ(r.y, casos[k].rect.y) << casos[k].claves;
    EXPECT_EQ(r.ancho, casos[k].rect.ancho) << casos[k].claves;
    EXPECT_EQ(r.alto, casos[k].rect.alto) << casos[k].claves;
    EXPECT_EQ(e->m_pVentana->m_uFlags, casos[k].flags) << casos[k].claves;
  }
  // A control 64 wide at -SIZEX sits 64 pixels from the right edge once the width is added.
  ControlTerminal* e = i.elementos.Busca(1);
  // Adding the screen size takes x from -64 to 640 - 64 = 576. The y of 20 was not given as
  // negative, so 480 is not added to it.
  const int32_t pantalla[2] = {640, 480};
  e->SumaDesplazamiento(pantalla);
  EXPECT_EQ(e->m_pVentana->GetRect().x, 576);
  EXPECT_EQ(e->m_pVentana->GetRect().y, 20) << "only the negative coordinate moves";
  // x is 576 and positive by now, so the subtraction has to go by the flag set when the key was
  // read and not by the current sign. Adding and subtracting must use the same screen size to come
  // back to -64.
  e->RestaDesplazamiento(pantalla);
  EXPECT_EQ(e->m_pVentana->GetRect().x, -64);
  // Element 10 is the last case, whose PESO 7 is added to a base layer of 200.
  EXPECT_EQ(i.elementos.Busca(10)->m_pVentana->GetCapa(), 207);
}

TEST(Interfaz, ElementKeysAreReadAndAnUnknownKindFails) {
  const char* texto =
      "[ .DUENOS ( ( ( TECLA [ .ELEM SALIR .HTIP AB .JVKEY BOTON_SALIR .GRUPO grupo_global .EMPIEZADISPONIBLE 1 ] )"
      " ( TECLA [ .ELEM PISTOLA .HTIP ABCDEF ] ) ( TECLA [ .ELEM NOEXISTE ] ) ( TECLA [ .GRUPO GRUPO_CARAS ] )"
      " ( TECLA [ .ELEM CUCHILLO .GRUPO NINGUNO ] ) ) ) ]";
  Interfaz i(texto);
  CapturaLog log;
  i.elementos.CreaTodos(i.Duenos(0));
  // The two failures are the unknown element name and the definition without .ELEM. An unknown
  // group is only logged: that control is still built, with group 0.
  EXPECT_EQ(i.elementos.nFallos, 2);
  ControlTerminal* salir = i.elementos.Busca(IdElementoDeToken("SALIR"));
  ASSERT_NE(salir, nullptr);
  // The code packs up to four characters, the first in the highest byte: "AB" is 0x41, 0x42 and
  // two zero bytes. "ABCDEF" below keeps only its first four, giving 0x41424344.
  EXPECT_EQ(salir->m_nTextoAyuda, int32_t(0x41420000)) << "a short help code packs zeros";
  EXPECT_EQ(salir->m_nJVKey, 39);
  EXPECT_EQ(salir->m_nGrupo, GRUPO_GLOBAL);
  EXPECT_TRUE(salir->m_bDisponible);
  ControlTerminal* pistola = i.elementos.Busca(1);
  EXPECT_EQ(pistola->m_nTextoAyuda, int32_t(0x41424344));
  // 255 is the value of a control that names no key.
  EXPECT_EQ(pistola->m_nJVKey, 255);
  EXPECT_EQ(i.elementos.Busca(IdElementoDeToken("CUCHILLO"))->m_nGrupo, 0);
  EXPECT_NE(log.text.find("ERR: No se ha encontrado el Id de un elemento con token NOEXISTE"), std::string::npos);
  EXPECT_NE(log.text.find("ERR: No he encontrado el tipo del elemento"), std::string::npos);
  EXPECT_NE(log.text.find("ERR: No se ha encontrado el Id de un grupo con token NINGUNO"), std::string::npos);
  // The tooltip: help text, a blank, the key's name; without a text table the help text is "".
  EXPECT_STREQ(salir->GetTooltip(), " BOTON_SALIR");
  EXPECT_STREQ(pistola->GetTooltip(), " ") << "no key name: still the blank";
  // With neither a help code nor a key there is no tooltip at all, which differs from the lone
  // blank of the control above.
  EXPECT_EQ(i.elementos.Busca(IdElementoDeToken("CUCHILLO"))->GetTooltip(), nullptr);
}

// --- clicks ----------------------------------------------------------------------------------

// A layout whose actions are recorded.
struct LayoutRegistro : LayoutInterfaz {
  // Each entry is the owner index and the element id. Left clicks go to the first list and right
  // clicks to the second.
  std::vector<std::pair<int32_t, int32_t>> pulsados, alternos;
  void NotificaPulsado(int32_t d, int32_t t) override { pulsados.push_back({d, t}); }
  void NotificaPulsadoAlt(int32_t d, int32_t t) override { alternos.push_back({d, t}); }
};

TEST(Interfaz, AClickNeedsThePressAndTheReleaseOnTheControlFromTheMission) {
  const char* texto =
      "[ .DUENOS ( ( ( STATIC [ .ELEM PISTOLA .LIBRERIA CONTROLES.GRL .BMP FondoOjo .COORDS ( 0 0 ) ] )"
      " ( STATIC [ .ELEM CUCHILLO .LIBRERIA CONTROLES.GRL .BMP FondoOjo .COORDS ( 20 0 ) .DOBLECLICKCOMOCLICK 1 ] ) ) ) ]";
  // The layout goes to Interfaz as a pointer; the reference below is kept to read the recorded
  // clicks through the derived type.
  auto* pLayout = new LayoutRegistro();
  Interfaz i(texto, pLayout);
  LayoutRegistro& layout = *pLayout;
  i.elementos.CreaTodos(i.Duenos(0));
  ASSERT_EQ(i.elementos.lista.size(), 2u);
  for (auto& e : i.elementos.lista) {
    // Availability is set first because the visibility update that follows works from it.
    e->SetDisponible(true);
    e->ActualizaVisibilidad();
  }
  // The last argument is where the event comes from: 0, the default, is the mission, and 4 is a
  // menu screen.
  auto raton = [&](int32_t tipo, int32_t x, int32_t y, int32_t origen = 0) { i.g.EventoRaton(origen, Raton(tipo, x, y)); };
  raton(EVI_LBUTTONDOWN, 5, 4);
  // The press takes the mouse capture, so that the control also hears of a release outside its
  // area.
  EXPECT_EQ(i.servicios.e.nCapturas, 1);
  raton(EVI_LBUTTONUP, 5, 4);
  raton(EVI_RBUTTONDOWN, 5, 4);
  raton(EVI_RBUTTONUP, 40, 40);  // released outside: no click
  // Both releases so far gave the capture back, including the one at (40, 40) that made no click;
  // otherwise the mouse would stay with the control.
  EXPECT_EQ(i.servicios.e.nLiberaciones, 2);
  raton(EVI_LBUTTONDOWN, 5, 4, 4);
  raton(EVI_LBUTTONUP, 5, 4, 4);  // from a menu screen: no click
  raton(EVI_LBUTTONDOWN, 0, 0);
  raton(EVI_LBUTTONUP, 0, 0);  // a transparent corner is not the control
  raton(EVI_LBUTTONDBLCLK, 5, 4);  // no double click as a click
  // x = 25 falls on the second control, which starts at 20 and has .DOBLECLICKCOMOCLICK. One
  // double click counts as a full click there, with no release needed.
  raton(EVI_LBUTTONDBLCLK, 25, 4);
  raton(EVI_RBUTTONDBLCLK, 25, 4);
  // Eleven events leave just two left clicks: the first press and release on element 1, and the
  // double click on CUCHILLO.
  EXPECT_EQ(layout.pulsados, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {0, IdElementoDeToken("CUCHILLO")}}));
  EXPECT_EQ(layout.alternos, (std::vector<std::pair<int32_t, int32_t>>{{0, IdElementoDeToken("CUCHILLO")}}));
}

// --- drawing ---------------------------------------------------------------------------------

const std::map<uint16_t, char>& Leyenda() {
  // Turns each pixel colour into a letter so that a drawing can be compared as text. A colour used
  // in the expected grids needs an entry here, and no two entries may pack to the same 16-bit
  // value.
  static const std::map<uint16_t, char> l{
      {0, '.'},          {0xFFFF, 'W'},         {Rgb(255, 0, 0), 'R'},    {Rgb(0, 255, 0), 'G'},
      {Rgb(0, 0, 255), 'U'}, {Rgb(128, 128, 128), 'g'}, {Rgb(255, 255, 0), 'Y'}, {Rgb(64, 64, 64), 'd'},
      {Rgb(128, 64, 64), 'b'}, {Rgb(192, 96, 96), 'i'}, {Rgb(64, 64, 128), 'n'}, {Rgb(96, 96, 192), 'p'}};
  return l;
}

TEST(Interfaz, TheGaugeFillsFromTheBottom) {
  Interfaz i;
  ControlTerminal* barra = i.Crea(ELEM_BARRA_VIDA);
  ASSERT_NE(barra, nullptr);
  barra->ActualizaVisibilidad();
  // Inside its frame the gauge is 4 pixels wide and 10 high, so 50 per cent fills the lowest 5
  // rows and 0 leaves only the frame.
  struct Caso {
    int32_t porcentaje;
    const char* rejilla;
  } casos[] = {{50,
                "..........\n"
                "..........\n"
                "..dddddd..\n"
                "..d....d..\n"
                "..d....d..\n"
                "..d....d..\n"
                "..d....d..\n"
                "..d....d..\n"
                "..dGGGGd..\n"
                "..dGGGGd..\n"
                "..dGGGGd..\n"
                "..dGGGGd..\n"
                "..dGGGGd..\n"
                "..dddddd..\n"
                "..........\n"},
               {0,
                "..........\n"
                "..........\n"
                "..dddddd..\n"
                "..d....d..\n"
                "..d....d..\n"
                "..d....d..\n"
                "..d....d..\n"
                "..d....d..\n"
                "..d....d..\n"
                "..d....d..\n"
                "..d....d..\n"
                "..d....d..\n"
                "..d....d..\n"
                "..dddddd..\n"
                "..........\n"}};
  for (const Caso& c : casos) {
    TEstadoElemento e;
    e.iTipo = ELEM_BARRA_VIDA;
    e.bDisponible = 1;
    e.iValor = c.porcentaje;
    barra->Actualiza(e);
    // A new canvas for each case, so that the fill drawn for 50 can't remain under the one for 0.
    Lienzo l(10, 15);
    i.g.Draw(l.ctx);
    EXPECT_EQ(l.Rejilla(Leyenda()), c.rejilla) << c.porcentaje;
  }
  // Hidden layout: nothing.
  i.layout.SetOculto(true);
  Lienzo oculto(10, 15);
  i.g.Draw(oculto.ctx);
  // (2, 2) is the corner of the gauge's frame in the grids above, so a zero there shows that not
  // even the frame was drawn.
  EXPECT_EQ(oculto.sup.at(2, 2), 0);
}

// A layout that asks its controls for their outlines (the developer's switch).
struct LayoutContornos : LayoutInterfaz {
  // Left changeable so that one control can be drawn with and without its outline.
  bool bContornos = true;
  bool DibujaContornos() const override { return bContornos; }
};

TEST(Interfaz, OutlinesAskedForFrameEachControlsRectangleOverItsDrawing) {
  auto* pLayout = new LayoutContornos();
  Interfaz i("[ .DUENOS ( ( ( STATIC [ .ELEM PISTOLA .LIBRERIA CONTROLES.GRL .BMP FondoOjo .COORDS ( 2 1 ) ] ) ) ) ]",
             pLayout);
  ControlTerminal* c = i.Crea(1);
  ASSERT_NE(c, nullptr);
  c->SetDisponible(true);
  c->ActualizaVisibilidad();
  Lienzo l(16, 14);
  i.g.Draw(l.ctx);
  // The picture is 12 x 8 at (2, 1), and the frame covers its outermost pixels, columns 2 to 13
  // and rows 1 to 8. It lies within the rectangle and does not enlarge it.
  EXPECT_EQ(l.Rejilla(Leyenda()),
            "................\n"
            "..GGGGGGGGGGGG..\n"
            "..GUUUUUUUUUUG..\n"
            "..GUUWWWWWWUUG..\n"
            "..GUWW....WWUG..\n"
            "..GUWW....WWUG..\n"
            "..GUUWWWWWWUUG..\n"
            "..GUUUUUUUUUUG..\n"
            "..GGGGGGGGGGGG..\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n"
            "................\n");
  // Switched off: the picture alone.
  pLayout->bContornos = false;
  Lienzo l2(16, 14);
  i.g.Draw(l2.ctx);
  EXPECT_NE(l2.sup.at(2, 1), Rgb(0, 255, 0));
  // The two canvases are compared at a pixel just inside the frame, so the outline pass must touch
  // nothing but the border.
  EXPECT_EQ(l2.sup.at(3, 2), l.sup.at(3, 2)) << "inside the frame the picture is unchanged";
}

TEST(Interfaz, AButtonShowsItsCountAndKeyLetter) {
  Interfaz i(
      "[ .POSLETRA [ .LETRA ( 1 1 ) ] .BOTONES ( [ .INFOBOTON ( PISTOLA ( ( PistolaN PistolaR PistolaP ) ) )"
      " .LIBRERIA CONTROLES.GRL ] ) .DUENOS ( ( ( BOTON [ .ELEM PISTOLA .GRUPO GRUPO_MOCHILA .BMPS PISTOLA"
      " .JVKEY BOTON_PISTOLA .TLE LETRA .COORDS ( 4 4 ) ] ) ) ) ]");
  // Both font slots get the same test font, so the count and the key letter can be told apart only
  // by colour and place.
  i.servicios.e.fuentes[6] = i.fuente;
  i.servicios.e.fuentes[8] = i.fuente;
  ControlTerminal* pistola = i.Crea(1);
  ASSERT_NE(pistola, nullptr);
  TEstadoElemento e;
  e.iTipo = 1;
  e.bDisponible = 1;
  // iValor picks the row of graphics, and the layout defines only one row for this button, row 0.
  e.iValor = 0;
  e.iCuenta = 3;
  // Asks for the count in colour: the digit comes out red, while the key letter stays white.
  e.bColorCuenta = 1;
  pistola->Actualiza(e);
  pistola->ActualizaVisibilidad();
  Lienzo l(16, 14);
  i.g.Draw(l.ctx);
  // The backpack background shows in the graphic's transparent corners; the count "3" in red at
  // the bottom right, the key's first letter "B" in white at the letter position.
  EXPECT_EQ(l.Rejilla(Leyenda()),
            "................\n"
            "................\n"
            ".....WWW........\n"
            ".....WWW........\n"
            "....bWWWWWWb....\n"
            "....WRRRgggW....\n"
            "....WRRRgggW....\n"
            "....WggggggW....\n"
            "....WggggggW....\n"
            "....WggggggW....\n"
            "....WggggggW....\n"
            "....bWWWWWWb....\n"
            "................\n"
            "................\n");
  // A count of 0 or less prints nothing; a state outside the rows keeps the current one.
  e.iCuenta = 0;
  // Row 7 does not exist, so the update must keep row 0 and not index past the end. The count of 0
  // is sent in the same update.
  e.iValor = 7;
  pistola->Actualiza(e);
  auto* v = static_cast<VentanaControlTerminalBoton*>(pistola->m_pVentana);
  EXPECT_EQ(v->m_Estados.nEstado, 0);
  EXPECT_EQ(v->m_Estados.nTecla, 70);
  Lienzo sin(16, 14);
  i.g.Draw(sin.ctx);
  // This pixel was part of the red digit in the grid above; the grey of the graphic shows again
  // once no count is printed.
  EXPECT_EQ(sin.sup.at(6, 5), Rgb(128, 128, 128));
  // Pressed: the pressed graphic; under the mouse: the mouse-over one.
  v->m_uFlags |= VentanaControlTerminal::FL_RESALTADO;
  Lienzo pulsado(16, 14);
  i.g.Draw(pulsado.ctx);
  EXPECT_EQ(pulsado.sup.at(6, 6), Rgb(64, 64, 64));
  // The pressed flag is cleared in the same step, so that the mouse-over graphic is drawn with the
  // mouse flag alone.
  v->m_uFlags = (v->m_uFlags & ~VentanaControlTerminal::FL_RESALTADO) | VentanaControlTerminal::FL_RATON;
  Lienzo encima(16, 14);
  i.g.Draw(encima.ctx);
  EXPECT_EQ(encima.sup.at(6, 6), Rgb(255, 255, 0));
  // (4, 4) is a transparent corner of the graphic, where the background shows through. It was
  // (128, 64, 64) in the first drawing, so the background changes along with the graphic.
  EXPECT_EQ(encima.sup.at(4, 4), Rgb(192, 96, 96)) << "the lit backpack background";
}

}  // namespace

}  // namespace VELTA_UNICO
