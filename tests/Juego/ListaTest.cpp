// The list window, its rows and the line editor.
#include "Juego/GestorVentanas/Ventanas/VentanaLista.h"

#include <gtest/gtest.h>

#include <string>

#include "VentanasPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// A row that accepts every press and remembers where it was asked; its text is editable.
struct Fila : FilaLista {
  std::string texto;
  // Shared by the rows of one Lista, so a single entry after a press proves that just one row was
  // asked and with which y; it doesn't tell which row that was.
  std::vector<int32_t>* preguntas;
  int32_t dibujos = 0;
  explicit Fila(std::vector<int32_t>* p, std::string t = "") : texto(std::move(t)), preguntas(p) { Init(); }
  bool AceptaPulsacion(int32_t y) override {
    preguntas->push_back(y);
    return true;
  }
  const char* GetTexto() override { return texto.c_str(); }
  int32_t GetLongMax() override { return 8; }
  void SetTexto(const char* t) override { texto = t; }
  void Draw(GEContextoGrafico&, int32_t, int32_t, bool, bool) override { ++dibujos; }
};

// A list of rows 10 high, 3 visible, at (0, 0).
struct Lista {
  ServiciosFalsos servicios;
  GestorVentanas g;
  VentanaRegistro* padre = nullptr;
  VentanaLista* l = nullptr;
  std::vector<int32_t> preguntas;
  // The rectangle is 30 high and the row height 10, which gives the 3 visible rows that the
  // expected numbers in these tests rest on.
  Lista() {
    g.Init();
    padre = NuevaVentana("padre", 0, TRect{0, 0, 100, 100});
    g.SetRaiz(padre);
    l = new VentanaLista();
    EXPECT_EQ(l->Init(10, nullptr), 0);
    l->SetRect(TRect{0, 0, 50, 30});
    padre->MeteHijo(l);
  }
  // Adds a heap row. When the list refuses it, the row still belongs to the caller, so it is
  // deleted here and nullptr tells the test; an accepted row is left to the list.
  Fila* Mete(std::string t = "") {
    auto* f = new Fila(&preguntas, std::move(t));
    if (!l->MeteFila(f)) {
      delete f;
      return nullptr;
    }
    return f;
  }
};

TEST(VentanaLista, ARowHeightOfZeroOrLessFailsTheSetUp) {
  ServiciosFalsos servicios;
  // Zero and a negative height both have to be refused; the result 1 means failure, where Lista
  // expects 0 for a height of 10.
  for (int32_t alto : {0, -3}) {
    VentanaLista l;
    EXPECT_EQ(l.Init(alto, nullptr), 1);
  }
}

TEST(VentanaLista, AnEmptyListIgnoresPressesAndTheFirstRowIsSelectedAndShown) {
  Lista t;
  t.g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, 5, 5));
  // With no rows, -1 stands for "none" in both the selection and the first visible row, and the
  // press must not turn it into row 0.
  EXPECT_EQ(t.l->m_nSeleccionada, -1);
  EXPECT_EQ(t.l->m_nPrimera, -1);
  Lienzo lienzo(100, 100);
  t.g.Draw(lienzo.ctx);
  t.Mete();
  EXPECT_EQ(t.l->m_nSeleccionada, 0);
  EXPECT_EQ(t.l->m_nPrimera, 0);
  EXPECT_EQ(t.l->m_nFilasVisibles, 3);
}

TEST(VentanaLista, APressOnAScrolledListSelectsTheRowUnderIt) {
  Lista t;
  std::vector<Fila*> filas;
  for (int i = 0; i < 8; ++i) filas.push_back(t.Mete());
  // With 8 rows and 3 visible, the last full page starts at row 8 - 3 = 5.
  t.l->VeAlFinal();
  EXPECT_EQ(t.l->m_nPrimera, 5);
  t.g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, 5, 24));  // third visible row, 4 pixels into it
  // y = 24 is visible row 24 / 10 = 2, so the row is 5 + 2 = 7. That row is asked with 24 - 20 =
  // 4, a height measured from its own top, not from the list's.
  EXPECT_EQ(t.l->m_nSeleccionada, 7);
  EXPECT_EQ(t.preguntas, (std::vector<int32_t>{4}));
  t.g.EventoRaton(0, Raton(EVI_LBUTTONDBLCLK, 5, 12));
  EXPECT_EQ(t.l->m_nSeleccionada, 6);
  t.g.EventoRaton(0, Raton(EVI_RBUTTONDOWN, 5, 12));
  // Three mouse events have gone in, but the parent holds just two notices, so the plain press on
  // a row sent none.
  ASSERT_EQ(t.padre->avisos.size(), 2u);
  EXPECT_EQ(t.padre->avisos[0].iCodigo, 3);
  EXPECT_EQ(t.padre->avisos[1].iCodigo, 4);
  // Drawing stops at the visible rows.
  Lienzo lienzo(100, 100);
  t.g.Draw(lienzo.ctx);
  int32_t dibujadas = 0;
  for (Fila* f : filas) dibujadas += f->dibujos;
  EXPECT_EQ(dibujadas, 3);
}

// Each case starts from a fresh list and runs its steps in order. Paging down stops at the last
// full page: with 8 rows "BB" goes 0, 3, 5 and not 6. Single steps scroll only when the selection
// would leave the view: "bbbb" selects row 4, and row 2 becomes the first so that 4 is the last
// one visible.
TEST(VentanaLista, NavigationKeepsTheSelectionVisible) {
  struct Caso {
    int32_t filas;
    const char* pasos;  // u Sube, b Baja, A PaginaArriba, B PaginaAbajo, F VeAlFinal, U SeleccionaUltima
    // The expected end state. The case without rows ends at 0, 0 and not at the -1, -1 of an
    // untouched empty list, so navigating an empty list does change both values.
    int32_t seleccionada, primera;
  } casos[] = {{2, "B", 0, 0},  {8, "B", 3, 3},   {8, "BB", 5, 5},  {8, "bbbb", 4, 2}, {8, "Fu", 4, 4},
               {8, "FA", 2, 2}, {8, "U", 7, 5},   {8, "Uuuuuuuu", 0, 0}, {0, "BFUb", 0, 0}};
  for (const Caso& c : casos) {
    Lista t;
    for (int i = 0; i < c.filas; ++i) t.Mete();
    for (const char* p = c.pasos; *p; ++p) {
      switch (*p) {
        case 'u': t.l->Sube(); break;
        case 'b': t.l->Baja(); break;
        case 'A': t.l->PaginaArriba(); break;
        case 'B': t.l->PaginaAbajo(); break;
        case 'F': t.l->VeAlFinal(); break;
        // Stands for 'U', but would also take a mistyped letter in a case without complaint.
        default: t.l->SeleccionaUltima(); break;
      }
    }
    EXPECT_EQ(t.l->m_nSeleccionada, c.seleccionada) << c.filas << " " << c.pasos;
    EXPECT_EQ(t.l->m_nPrimera, c.primera) << c.filas << " " << c.pasos;
  }
}

TEST(VentanaLista, WhileARowIsEditedTheListRefusesEverythingButAForcedEmpty) {
  Lista t;
  t.Mete("a");
  t.Mete("b");
  t.l->Edita(true);
  ASSERT_NE(t.l->m_pFilaEditada, nullptr);
  ASSERT_NE(t.l->m_pFilaEditada->GetEditor(), nullptr);
  // y = 15 lies on the second row, so an accepted press would move the selection from 0 to 1; the
  // checks below still find 0.
  t.g.EventoRaton(0, Raton(EVI_LBUTTONDOWN, 5, 15));
  t.g.EventoRaton(0, Raton(EVI_RBUTTONDOWN, 5, 15));
  t.l->Baja();
  t.l->VeAlFinal();
  // Mete answers nullptr because the list refused the row, which is why the count below stays at
  // 2.
  EXPECT_EQ(t.Mete("c"), nullptr);
  t.l->Vacia(false);
  t.l->BorraSeleccionada();
  EXPECT_EQ(t.l->m_nSeleccionada, 0);
  EXPECT_EQ(t.l->NumFilas(), 2);
  EXPECT_TRUE(t.padre->avisos.empty());
  t.l->Vacia(true);
  EXPECT_EQ(t.l->NumFilas(), 0);
  EXPECT_EQ(t.l->m_pFilaEditada, nullptr) << "forcing the empty ends the edit";
  // With no row in edit the key isn't handed to an editor; the answer is 2, the same value the
  // line editor gives for escape.
  EXPECT_EQ(t.l->TeclaEdicion(Tecla(EVI_KEYDOWN, 13)), 2);
  // The forced empty must also lift the refusal, otherwise the list could never be filled again.
  // Deleting this only row then brings the selection back to -1.
  EXPECT_NE(t.Mete("d"), nullptr);
  t.l->BorraSeleccionada();
  EXPECT_EQ(t.l->m_nSeleccionada, -1);
}

// --- the line editor -------------------------------------------------------------------------

struct Edicion {
  // Members are built in the order they are declared, so the fake services exist before
  // FuenteCompartida() is called for the next one. Keep this one first.
  ServiciosFalsos servicios;
  const GEFuente* fuente = FuenteCompartida();
  FilaListaTexto fila;
  EditorLinea ed;
  // The row gets its text before the editor is attached, because the editor starts from the row's
  // text and longest length.
  explicit Edicion(const char* texto, int32_t longMax = 6) {
    fila.Init(fuente, texto, longMax);
    ed.Init(&fila);
  }
  // Feeds the keys one by one and returns the answer to the last one only, so a case that checks
  // the result must end with the key it is about. An empty string gives 0.
  int32_t Teclea(const char* teclas) {
    int32_t r = 0;
    for (const char* p = teclas; *p; ++p) {
      // '<' left, '>' right, '{' home, '}' end, '~' backspace, '!' delete, '^' insert, '$' enter, '%' escape
      static const std::map<char, int32_t> kTeclas{{'<', 0x25}, {'>', 0x27}, {'{', 0x24}, {'}', 0x23}, {'~', 8},
                                                   {'!', 0x2E}, {'^', 0x2D}, {'$', 13},   {'%', 27}};
      auto it = kTeclas.find(*p);
      // Characters found in the table go in as key presses and the others as typed characters, so
      // the nine symbols of the table can't be used as text in a case.
      r = ed.Tecla(fuente, it != kTeclas.end() ? Tecla(EVI_KEYDOWN, it->second) : Tecla(EVI_CHAR, *p));
    }
    return r;
  }
};

TEST(EditorLinea, KeysAndCharactersChangeTheBuffer) {
  struct Caso {
    const char* inicial;
    const char* teclas;
    const char* buffer;
    int32_t cursor;
  } casos[] = {
      {"123", "4", "4", 1},            // the first acceptable character replaces the text
      {"123", "<4", "124", 3},         // moving first keeps the text (overwrite mode)
      {"123", "{^4", "4123", 1},       // insert mode
      {"123", "~", "12", 2},           // backspace
      {"123", "{!", "23", 0},          // delete
      {"123", "-", "123", 3},          // not acceptable in replace mode: nothing
      {"123", "q4", "4", 1},           // a letter without a glyph (nor its capital): refused
      {"123", "<#A", "12A", 3},        // punctuation never; a capital with a glyph
      {"12", "}", "12", 2},
      {"", "123456789", "123456", 6},  // never past the longest text
      {"1234", "{^^^^5", "5234", 1},   // each insert key flips the mode
      {"1234", "{^^^5", "51234", 1},
      {"1 ", "}", "1 ", 1},            // end goes after the last non-blank
  };
  for (const Caso& c : casos) {
    // A new editor for each case, since the replace-on-first-character state and the insert mode
    // would otherwise carry over. The cursor starts behind the text, as the refused "-" shows by
    // leaving it at 3.
    Edicion e(c.inicial);
    e.Teclea(c.teclas);
    EXPECT_STREQ(e.ed.GetTexto(), c.buffer) << c.inicial << " / " << c.teclas;
    EXPECT_EQ(e.ed.GetCursor(), c.cursor) << c.inicial << " / " << c.teclas;
  }
}

TEST(EditorLinea, EnterAcceptsOnlyANonBlankTextAndEscapeGivesTheOriginalBack) {
  {
    Edicion e("12");
    // The answers are 0 while the edit goes on, 1 when the text is accepted and 2 when it is given
    // up. The row keeps its old text until an accept.
    EXPECT_EQ(e.Teclea("  $"), 0);
    EXPECT_STREQ(e.fila.GetTexto(), "12") << "blanks are not accepted";
    // The refused enter left the two blanks in the buffer, so two backspaces are needed before the
    // 3.
    EXPECT_EQ(e.Teclea("~~3$"), 1);
    EXPECT_STREQ(e.fila.GetTexto(), "3");
  }
  {
    Edicion e("12");
    EXPECT_EQ(e.Teclea("99%"), 2);
    // The editor's own buffer goes back too, not only the row, which was never written.
    EXPECT_STREQ(e.ed.GetTexto(), "12");
    EXPECT_STREQ(e.fila.GetTexto(), "12");
  }
}

TEST(EditorLinea, AWidthLimitTakesBackTheCharacterThatPassesIt) {
  ServiciosFalsos servicios;
  const GEFuente* fuente = FuenteCompartida();
  struct FilaEstrecha : FilaListaTexto {
    int32_t GetAnchoMax() override { return 8; }  // two characters of 4
  } fila;
  fila.Init(fuente, "", 6);
  EditorLinea ed;
  ed.Init(&fila);
  // "12" is 2 * 4 = 8 wide and just fits; "123" would be 12. The longest length of 6 isn't
  // reached, so only the width can refuse the third character.
  for (char c : std::string("123")) ed.Tecla(fuente, Tecla(EVI_CHAR, c));
  EXPECT_STREQ(ed.GetTexto(), "12");
  EXPECT_EQ(ed.GetCursor(), 2);
}

TEST(FilaListaTexto, TheTextIsFormattedWithinItsBufferAndPressesMustHitTheGlyphs) {
  ServiciosFalsos servicios;
  const GEFuente* fuente = FuenteCompartida();
  FilaListaTexto fila;
  // Far longer than the 5 characters the row is set up for, so an unbounded copy or format would
  // overrun its buffer here.
  const std::string largo(20000, '1');
  fila.Init(fuente, largo.c_str(), 5);
  Lienzo l(40, 8);
  fila.Draw(l.ctx, 0, 0, true, false);
  // Line height 5, glyphs 3 high: only 2 < y < 5 lies on them.
  EXPECT_FALSE(fila.AceptaPulsacion(2));
  EXPECT_TRUE(fila.AceptaPulsacion(3));
  EXPECT_FALSE(fila.AceptaPulsacion(5));
  // "\t900": selected rows are red.
  EXPECT_EQ(l.sup.at(0, 0), l.ctx.RGBToPixel(255, 0, 0));
}

}  // namespace

}  // namespace VELTA_UNICO
