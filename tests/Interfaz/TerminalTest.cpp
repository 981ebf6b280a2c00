// The interface terminal: its controls built from INTERFAZ.MSB (containers first, cycles
// refused), its tables, groups, state records and hot keys, the multiple-choice memory and its
// saved form, and the console panels it fills instead of windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "EngineGrafico/Grafico.h"
#include "Interfaz/PanelesConsola.h"
#include "Interfaz/TerminalInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminal.h"
#include "Support/CapturaLog.h"
#include "SupraPrueba.h"
#include "fuzz/StreamBytes.h"

namespace VELTA_UNICO {

namespace {

// A layout whose entry 0 holds the given definitions (and entry 1 a face and a button).
std::string Layout(const std::string& duenos0) {
  // Entry 1 is fixed: a single PISTOLA in GRUPO_MOCHILA, available from the start. A test that
  // needs a second table takes it from there and writes only entry 0.
  return "[ .BOTONES ( [ .INFOBOTON ( B ( ( FondoOjo ) ) ) .LIBRERIA CONTROLES.GRL ] ) .DUENOS ( ( " + duenos0 +
         " ) ( ( STATIC [ .ELEM PISTOLA .LIBRERIA CONTROLES.GRL .BMP FondoOjo .COORDS ( 0 0 ) .GRUPO GRUPO_MOCHILA"
         " .EMPIEZADISPONIBLE 1 ] ) ) ) ]";
}
// Properties in extra go inside the brackets of the definition, which is how the tests add a
// container or a group.
std::string Estatico(const char* szElem, const std::string& extra = "") {
  return std::string("( STATIC [ .ELEM ") + szElem + " .LIBRERIA CONTROLES.GRL .BMP FondoOjo .COORDS ( 0 0 ) " + extra +
         " ] ) ";
}

// The terminal is declared after the environment, so it is destroyed first, while the windows and
// fake services it uses still exist.
struct Terminal : ::testing::Test {
  supra::Entorno e;
  TerminalInterfaz t;
  ControlTerminal* C(int32_t iTabla, const char* sz) { return t.BuscaControl(iTabla, IdElementoDeToken(sz)); }
};

TEST_F(Terminal, TheSampleLayoutBuildsTableZeroWithItsFixedElementsAndShowsIt) {
  test_support::LogCapture log;
  // With no layout text given, the definitions come from the sample tree's own INTERFAZ.MSB.
  ASSERT_EQ(t.CargaLayout(nullptr), 0);
  EXPECT_TRUE(t.EstaConstruido());
  EXPECT_TRUE(t.TablaVisible(0));
  for (const char* sz : {"OJO", "CAMARA", "MAPA", "CUADERNO", "PLAYBATCHGLOBAL", "FONDO_CARAS", "FONDO_OJO",
                         "FONDO_BARRA", "CARASELECCIONADA", "SCROLLCARASIZDA", "SCROLLCARASDCHA", "GESTORCARAS"})
    EXPECT_NE(C(0, sz), nullptr) << sz;
  EXPECT_EQ(C(0, "LIBRETA"), nullptr) << "no mission: no notebook picture";
  EXPECT_EQ(C(0, "PISTOLA"), nullptr) << "only the fixed elements";
  EXPECT_EQ(t.NumTablasUsadas(), 1);
  // A control that fails to initialise is logged, yet CargaLayout has still answered 0: one bad
  // control does not stop the interface from loading.
  EXPECT_TRUE(log.contains("ERR: Al Inicializar el control"));
  // Each kind of owner finds its elements in its DUENOS entry.
  EXPECT_EQ(t.CreaElemento(1, 1, IdElementoDeToken("MOCHILAARMAS")), 0);
  EXPECT_EQ(t.CreaElemento(2, 2, ELEM_MOCHILA), 0);
  EXPECT_EQ(t.CreaElemento(3, 3, ELEM_MOCHILA_CHUSMA), 0);
  EXPECT_NE(C(1, "MOCHILAARMAS"), nullptr);
  EXPECT_NE(C(2, "MOCHILA"), nullptr);
  EXPECT_NE(C(3, "MOCHILA_CHUSMA"), nullptr);
  EXPECT_EQ(t.NumTablasUsadas(), 4);
  // The bar (48 rows) lies along the bottom of the screen once the building ends, the global
  // batch button (28 wide) at its right end.
  t.FinConstruccion();
  EXPECT_EQ(C(0, "FONDO_BARRA")->m_pVentana->GetRect().y, 480 - 48);
  EXPECT_EQ(C(0, "PLAYBATCHGLOBAL")->m_pVentana->GetRect().x, 640 - 28);
  // The new size must move controls already placed: the bar goes from row 432 to 552 and the
  // button from column 612 to 772.
  t.CambiaTamPantalla(800, 600);
  EXPECT_EQ(C(0, "FONDO_BARRA")->m_pVentana->GetRect().y, 600 - 48);
  EXPECT_EQ(C(0, "PLAYBATCHGLOBAL")->m_pVentana->GetRect().x, 800 - 28);
  EXPECT_EQ(t.CreaElemento(0, 0, IdElementoDeToken("PISTOLA")), 1) << "the document is closed";
}

TEST_F(Terminal, AContainerIsMadeFirstAndThenGivenBackAndMissingDefinitionsAreLogged) {
  ASSERT_EQ(t.CargaLayout(nullptr), 0);
  // The fixed elements are already in table 0, so the counts below are taken relative to this one.
  const int32_t n = t.NumControles(0);
  test_support::LogCapture log;
  EXPECT_EQ(t.CreaElemento(0, 0, IdElementoDeToken("PISTOLA")), 0);
  ControlTerminal* multi = C(0, "ACCION");
  ASSERT_NE(multi, nullptr) << "PISTOLA lies in ACCION";
  // One request adds two controls, the pistol and the container it names.
  EXPECT_EQ(t.NumControles(0), n + 2);
  // ACCION already exists as a container, so the request must find it and add nothing; a second
  // copy would split the members between two controls.
  EXPECT_EQ(t.CreaElemento(0, 0, IdElementoDeToken("ACCION")), 0);
  EXPECT_EQ(C(0, "ACCION"), multi) << "asking again gives the same control";
  EXPECT_EQ(t.NumControles(0), n + 2);
  // A missing definition is logged but still answers 0, as do an unknown entry and a table out of
  // range. The answer 1 is given when there is no open document.
  EXPECT_EQ(t.CreaElemento(0, 0, IdElementoDeToken("BAZOOKA")), 0);
  EXPECT_TRUE(log.contains("ERR: No puedo encontrar el Msb de BAZOOKA"));
  EXPECT_EQ(t.CreaElemento(0, 7, IdElementoDeToken("PISTOLA")), 0);
  EXPECT_TRUE(log.contains("ERR: No Puedo encontrar IdTabla numero 7"));
  EXPECT_EQ(t.NumControles(0), n + 2);
  EXPECT_EQ(t.CreaElemento(13, 0, IdElementoDeToken("SALIR")), 0);
  EXPECT_EQ(t.NumControles(13), 0) << "tables past 12 create nothing";
}

TEST_F(Terminal, ContainerCyclesAndChainsDeeperThanThirteenFailTheirControls) {
  // Each of the two names the other as its container, so creating either one comes back to itself.
  // The creation must stop and leave neither behind.
  std::string s = "( STATIC [ .ELEM PISTOLA .CONTENIDOEN METRALLETA ] ) ( STATIC [ .ELEM METRALLETA .CONTENIDOEN PISTOLA ] ) ";
  // A chain of 15: element k lies in element k + 1.
  for (int32_t k = 10; k < 25; ++k)
    s += Estatico(NombreElemento(k), std::string(".CONTENIDOEN ") + NombreElemento(k + 1));
  s += Estatico(NombreElemento(25));
  // A chain of 3 is fine.
  s += Estatico("BAZOOKA", ".CONTENIDOEN PRISMATICOS") + Estatico("PRISMATICOS", ".CONTENIDOEN SILBATO") + Estatico("SILBATO");
  ASSERT_EQ(t.CargaLayout(nullptr, Layout(s).c_str()), 0);
  test_support::LogCapture log;
  t.CreaElemento(0, 0, IdElementoDeToken("PISTOLA"));
  EXPECT_EQ(C(0, "PISTOLA"), nullptr);
  EXPECT_EQ(C(0, "METRALLETA"), nullptr);
  EXPECT_TRUE(log.contains("ERR: Cadena de CONTENIDOEN circular"));
  t.CreaElemento(0, 0, 10);
  EXPECT_EQ(t.BuscaControl(0, 10), nullptr) << "15 containers deep";
  t.CreaElemento(0, 0, IdElementoDeToken("BAZOOKA"));
  ASSERT_NE(C(0, "BAZOOKA"), nullptr);
  // A contained control has its container as m_pOyente. Asking for BAZOOKA alone made PRISMATICOS
  // too, since containers are created on the way.
  EXPECT_EQ(C(0, "BAZOOKA")->m_pOyente, C(0, "PRISMATICOS"));
}

TEST_F(Terminal, BadTypeWordsAreLoggedAndNothingIsAdded) {
  // The first definition has an unknown type word and the second has none at all. Neither stops
  // the layout from loading, since types are looked at when an element is created.
  ASSERT_EQ(t.CargaLayout(nullptr, Layout("( RARO [ .ELEM PISTOLA ] ) ( [ .ELEM METRALLETA ] )").c_str()), 0);
  test_support::LogCapture log;
  t.CreaElemento(0, 0, IdElementoDeToken("PISTOLA"));
  EXPECT_TRUE(log.contains("ERR: Tipo de control desconocido: RARO"));
  EXPECT_EQ(t.NumControles(0), 0);
  // A terminal that has loaded no layout has no document, hence the 1.
  TerminalInterfaz sinDocumento;
  EXPECT_EQ(sinDocumento.CreaElemento(0, 0, 1), 1);
}

TEST_F(Terminal, TablesAndGroupsShowWhatIsAvailableAndActive) {
  // FONDO_CARAS carries no group, which makes it the control that must not react when
  // GRUPO_MOCHILA is switched.
  const std::string s = Estatico("FONDO_OJO", ".GRUPO GRUPO_MOCHILA .EMPIEZADISPONIBLE 1") + Estatico("FONDO_CARAS", ".EMPIEZADISPONIBLE 1");
  ASSERT_EQ(t.CargaLayout(nullptr, Layout(s).c_str()), 0);
  t.CreaElemento(0, 0, IdElementoDeToken("FONDO_OJO"));
  t.CreaElemento(0, 0, IdElementoDeToken("FONDO_CARAS"));
  t.CreaElemento(1, 1, IdElementoDeToken("PISTOLA"));
  // Showing and hiding is done by hanging the window from the root or taking it off; the control
  // itself stays in its table.
  auto colgado = [&](int32_t iTabla, const char* sz) { return C(iTabla, sz)->m_pVentana->GetPadre() == e.raiz; };
  t.MuestraTabla(0, true);
  EXPECT_TRUE(colgado(0, "FONDO_OJO"));
  EXPECT_FALSE(colgado(1, "PISTOLA")) << "table 1 is hidden";
  t.ActivaGrupo(GRUPO_MOCHILA, false);
  EXPECT_FALSE(colgado(0, "FONDO_OJO"));
  EXPECT_TRUE(colgado(0, "FONDO_CARAS")) << "another group";
  // Visible table and active group are both needed, whatever order they arrive in. PISTOLA is
  // available throughout, yet stays off with the table shown and the group inactive, and appears
  // once the group returns.
  t.MuestraTabla(1, true);
  EXPECT_FALSE(colgado(1, "PISTOLA")) << "the group went inactive in the hidden table too";
  t.ActivaGrupo(GRUPO_MOCHILA, true);
  EXPECT_TRUE(colgado(1, "PISTOLA"));
  // Table 13 is out of range, so hiding it must do nothing and asking for it answers false.
  t.MuestraTabla(13, false);
  t.MuestraTabla(1, false);
  EXPECT_FALSE(colgado(1, "PISTOLA"));
  EXPECT_FALSE(t.TablaVisible(13));
}

TEST_F(Terminal, StateRecordsReachTheirElementsAndExtraOnesAreDropped) {
  ASSERT_EQ(t.CargaLayout(nullptr), 0);
  ControlTerminal* ojo = C(0, "OJO");
  ControlTerminal* mapa = C(0, "MAPA");
  // OJO is sent one record and MAPA two that disagree, which shows that records are applied in
  // order.
  std::vector<TEstadoElemento> r(3);
  r[0].iTipo = ELEM_OJO, r[0].bDisponible = 0;
  r[1].iTipo = ELEM_MAPA, r[1].bDisponible = 0;
  r[2].iTipo = ELEM_MAPA, r[2].bDisponible = 1;  // the later record of an element wins
  t.ActualizaTabla(0, r.data(), 3);
  EXPECT_EQ(ojo->m_bDisponible, 0);
  EXPECT_EQ(mapa->m_bDisponible, 1);
  EXPECT_EQ(ojo->m_pVentana->GetPadre(), nullptr);
  EXPECT_EQ(mapa->m_pVentana->GetPadre(), e.raiz);
  // The first 150 records are of type 1 and those for OJO start at index 150. Only 138 are taken,
  // so the 1 they carry never reaches OJO, which keeps the 0 set above.
  std::vector<TEstadoElemento> muchos(200);
  for (size_t i = 0; i < muchos.size(); ++i) muchos[i].iTipo = i < 150 ? 1 : ELEM_OJO, muchos[i].bDisponible = 1;
  test_support::LogCapture log;
  t.ActualizaTabla(0, muchos.data(), int32_t(muchos.size()));
  EXPECT_TRUE(log.contains("registros de estado"));
  EXPECT_EQ(ojo->m_bDisponible, 0) << "its records lay past the 138 taken";
  // Just ten records are passed this time, which stays under the limit and makes sure the two bad
  // ids are actually read.
  muchos[3].iTipo = -5, muchos[4].iTipo = 500;
  t.ActualizaTabla(0, muchos.data(), 10);  // ids outside 0..138 are skipped
  // A null array with a count of 5 must be ignored without reading from it.
  t.ActualizaTabla(0, nullptr, 5);
}

TEST_F(Terminal, AHotKeyPressesAnAvailableElementOfAVisibleTableAndItsMultiShowsIt) {
  // The key name has to be known before the controls are built, because GRANADA holds the number
  // 71 from its creation on.
  e.ventanas.e.nombresJVKey = {{71, "BOTON_GRANADA"}};
  ASSERT_EQ(t.CargaLayout(nullptr), 0);
  t.CreaElemento(1, 0, IdElementoDeToken("PISTOLA"));
  t.CreaElemento(1, 0, IdElementoDeToken("GRANADA"));
  auto* multi = dynamic_cast<ControlTerminalMulti*>(C(1, "ACCION"));
  ControlTerminal* granada = C(1, "GRANADA");
  ASSERT_TRUE(multi && granada);
  // The hot key works only on an available element, so it is made available by hand here.
  granada->SetDisponible(true);
  ASSERT_EQ(granada->m_nJVKey, 71);
  // The message refers to its key set by index in the fake services, so it can be sent twice:
  // first with the table hidden, then with it shown.
  const TEventoInput m = e.servicios.Mensaje({granada->m_nJVKey});
  t.TeclaPulsada(m);
  EXPECT_NE(multi->m_nTipoElegido, granada->m_nTipo) << "table 1 is hidden";
  t.MuestraTabla(1, true);
  t.TeclaPulsada(m);
  EXPECT_EQ(multi->m_nTipoElegido, granada->m_nTipo);
  // Besides the multi control, the terminal remembers the choice by table and multi type. This is
  // the memory that the saved body carries.
  EXPECT_EQ(t.GetEleccionMulti(1, multi->m_nTipo), granada->m_nTipo);
}

// The body has a fixed size, whatever number of controls exists, so a change in its layout shows
// up here as a different byte count.
TEST_F(Terminal, TheSavedBodyIs7280BytesAndBringsBackTheMultiChoices) {
  ASSERT_EQ(t.CargaLayout(nullptr), 0);
  for (const char* sz : {"PISTOLA", "GRANADA"}) t.CreaElemento(0, 0, IdElementoDeToken(sz));
  auto* multi = dynamic_cast<ControlTerminalMulti*>(C(0, "ACCION"));
  ControlTerminal* granada = C(0, "GRANADA");
  ASSERT_TRUE(multi && granada);
  multi->MiembroPulsado(granada);
  t.FinConstruccion();
  StreamBytes a;
  ASSERT_EQ(t.grabacarga(true, &a, nullptr), 0);
  ASSERT_EQ(a.datos.size(), 7280u);
  ASSERT_EQ(size_t(TerminalInterfaz::TAM_GRABADO), 7280u);
  TerminalInterfaz b;
  // The order matters: the choices are loaded first, then the controls are created, and
  // FinConstruccion gives each multi its remembered child. No CargaLayout is called on b, so
  // loading the body must also leave the layout open for CreaElemento.
  ASSERT_EQ(b.grabacarga(false, &a, nullptr), 0);
  for (const char* sz : {"PISTOLA", "GRANADA"}) b.CreaElemento(0, 0, IdElementoDeToken(sz));
  b.FinConstruccion();
  auto* multiB = dynamic_cast<ControlTerminalMulti*>(b.BuscaControl(0, multi->m_nTipo));
  ASSERT_NE(multiB, nullptr);
  EXPECT_EQ(multiB->m_nTipoElegido, granada->m_nTipo) << "the child chosen before saving";
  // The key and the help text must follow the restored child too, or the multi would show one
  // element and answer to another's key.
  EXPECT_EQ(multiB->m_nJVKeyElegida, granada->m_nJVKey);
  EXPECT_EQ(multiB->m_nAyudaElegida, granada->m_nTextoAyuda);
  StreamBytes c;
  // Saving again must give the same bytes, which also covers the parts of the body that no check
  // here names.
  b.grabacarga(true, &c, nullptr);
  EXPECT_EQ(c.datos, a.datos);
  // Remembered choices whose controls are missing are skipped.
  TerminalInterfaz sinHijos;
  // The load into b left the cursor at the end of the body, so it goes back to the start for
  // another read.
  a.cursor = 0;
  ASSERT_EQ(sinHijos.grabacarga(false, &a, nullptr), 0);
  sinHijos.FinConstruccion();
  // The cuts are an empty stream, one that ends early and one that lacks just the last byte. Each
  // must fail with 1, in a new terminal.
  for (size_t k : {size_t(0), size_t(51), size_t(7279)}) {
    StreamBytes cortado;
    cortado.datos.assign(a.datos.begin(), a.datos.begin() + std::ptrdiff_t(k));
    EXPECT_EQ(TerminalInterfaz().grabacarga(false, &cortado, nullptr), 1) << k;
  }
}

TEST_F(Terminal, InConsoleModeFacesAndButtonsFillThePanelsAndOtherTypesAreIgnored) {
  // The mode has to be set before CargaLayout, which decides there between control windows and
  // console panels.
  e.servicios.e.bConsola = true;
  e.recursos.AnadeLibreria("DATA\\INTERFAZ\\TERMINALCONSOLA.GRL");
  e.recursos.AnadeLibreria("DATA\\INTERFAZ\\CONTROLES.GRL");
  ASSERT_EQ(t.CargaLayout(nullptr), 0);
  ASSERT_TRUE(t.EsConsola());
  EXPECT_NE(e.recursos.BuscaGrafico("MIRA"), nullptr) << "the sniper's sight in the console terminal too";
  ASSERT_NE(t.GetPanelCaras(), nullptr);
  EXPECT_EQ(t.NumControles(0), 0) << "no control windows";
  EXPECT_EQ(t.CreaElemento(0, 0, ELEM_CARACOMANDO), 0);
  EXPECT_EQ(t.GetPanelCaras()->NumCaras(), 1);
  // The element has no place in the console panels. It is skipped with a 0, so that the same list
  // of elements can be requested in both modes.
  EXPECT_EQ(t.CreaElemento(0, 0, ELEM_GESTORCARAS), 0) << "no failure";
  EXPECT_NE(t.GetPanelElementos(0)->GetCelda(ELEM_OJO), nullptr) << "a fixed button's graphic";
  EXPECT_EQ(t.GetPanelElementos(1)->GetCelda(ELEM_OJO), t.GetPanelElementos(0)->GetCelda(ELEM_OJO));
  t.MuestraPanelCaras({ELEM_CARACOMANDO, ELEM_CARACOMANDO, ELEM_CARACOMANDO}, 1);
  const TRect r = t.GetPanelCaras()->GetFrente()->GetRect();
  // Three cells of 78 make 234 columns. Half of that, rounded up, is 117, so the row starts at 320
  // - 117 = 203.
  EXPECT_EQ(r.x, 320 - (3 * 78 + 1) / 2);
  EXPECT_EQ(r.ancho, 234);
  EXPECT_EQ(r.y, 0);
  t.MuestraPanelElementos2(ELEM_OJO);
  const TRect q = t.GetPanelElementos(1)->GetFrente()->GetRect();
  EXPECT_EQ(q.x + q.ancho, 639) << "the top right corner";
  EXPECT_EQ(q.y, 0);
  t.OcultaPanelElementos2();
  // A hidden panel keeps its front window and has width 0, so GetFrente() can still be used after
  // hiding.
  EXPECT_EQ(t.GetPanelElementos(1)->GetFrente()->GetRect().ancho, 0);
}

// The faces list drawn: each face (a bar graphic, its hot spot at its corner) sits in the middle
// of its cell over the cell's background; a golden frame of the row (written again with
// VELTA_ACTUALIZA_GOLDEN=1), and the face's margins measured in each cell.
TEST_F(Terminal, TheFacesListDrawsEachFaceInTheMiddleOfItsCell) {
  e.servicios.e.bConsola = true;
  e.recursos.AnadeLibreria("DATA\\INTERFAZ\\TERMINALCONSOLA.GRL");
  e.recursos.AnadeLibreria("DATA\\INTERFAZ\\CONTROLES.GRL");
  ASSERT_EQ(t.CargaLayout(nullptr), 0);
  ASSERT_EQ(t.CreaElemento(0, 0, ELEM_CARACOMANDO), 0);
  PanelCarasConsola* p = t.GetPanelCaras();
  ASSERT_NE(p, nullptr);
  const GEGrafico* fondo = p->GetGraficoFondo();
  ASSERT_NE(fondo, nullptr);
  t.MuestraPanelCaras({ELEM_CARACOMANDO, ELEM_CARACOMANDO}, -1);
  // The panel draws straight onto a canvas the size of the screen, so its own screen rectangle
  // serves to find its pixels.
  prueba::Lienzo l(640, 480);
  p->Dibuja(l.ctx);
  const TRect r = p->GetFrente()->GetRect();
  // The background graphic's width is the width of a cell, and the cells touch with no gap between
  // them.
  ASSERT_EQ(r.ancho, 2 * int32_t(fondo->m_uAncho));
  // The row as characters, one per pixel: each colour its letter in the order it first appears.
  std::map<uint16_t, char> letras;
  std::string rejilla;
  for (int32_t y = r.y; y < r.y + r.alto; ++y, rejilla += '\n')
    for (int32_t x = r.x; x < r.x + r.ancho; ++x) {
      // The golden text records which pixels share a colour, not the colours themselves, so the
      // same picture in other colours gives the same text.
      const uint16_t c = l.sup.at(x, y);
      // The size is read before the new entry is inserted, because C++17 evaluates the right side
      // of an assignment first. The first colour is therefore 'a' and the second 'b'.
      if (!letras.count(c)) letras[c] = char('a' + letras.size());
      rejilla += letras[c];
    }
  const std::filesystem::path dorado = std::filesystem::path(VELTA_FIXTURE_DIR) / "interfaz" / "caras_consola.txt";
  // The temporary stream closes at the end of this statement, so the file is complete when it is
  // read just below. Binary mode keeps the line ends the same on every platform.
  if (std::getenv("VELTA_ACTUALIZA_GOLDEN")) std::ofstream(dorado, std::ios::binary) << rejilla;
  std::ifstream in(dorado, std::ios::binary);
  EXPECT_EQ(rejilla, std::string(std::istreambuf_iterator<char>(in), {})) << dorado;
  // In each cell, what differs from the cell's background at its corner spans the middle.
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t x0 = r.x + i * int32_t(fondo->m_uAncho), x1 = x0 + int32_t(fondo->m_uAncho) - 1;
    // This pixel, two in from the corner, stands for the background, so the measurement relies on
    // the background being one flat colour inside its border.
    const uint16_t base = l.sup.at(x0 + 2, r.y + 2);
    // The limits start crossed over, with left at the far right and top below the bottom. If no
    // pixel differs they stay crossed, and the ASSERT_LE below reports an empty cell.
    int32_t izq = x1, der = x0, arr = r.y + r.alto, aba = r.y;
    // Three pixels are left out on each side, so that the border of the cell is not measured as
    // part of the face.
    for (int32_t y = r.y + 3; y < r.y + r.alto - 3; ++y)
      for (int32_t x = x0 + 3; x < x1 - 2; ++x)
        if (l.sup.at(x, y) != base) izq = std::min(izq, x), der = std::max(der, x), arr = std::min(arr, y), aba = std::max(aba, y);
    ASSERT_LE(izq, der) << "a face in cell " << i;
    // One pixel of difference is allowed because an odd remainder cannot be split evenly: a face
    // 41 wide in a cell of 78 leaves 37, that is 18 and 19.
    EXPECT_LE(std::abs((izq - x0) - (x1 - der)), 1) << "centred across, cell " << i;
    EXPECT_LE(std::abs((arr - r.y) - (r.y + r.alto - 1 - aba)), 1) << "centred down, cell " << i;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
