/*
 * Loads the manual's pages from a text file and shows them as an open book with four buttons. Init
 * builds the libraries, the windows and the pages, with the objectives page last; Entra then
 * activates the current page, MuestraPagina swaps pages and Sale deactivates. Pages consist of
 * picture and text elements, which find their graphics on activation. Text is placed by line
 * number in one of two fixed tables, chosen per page through m_pLineas and shared by the drawing
 * and the mouse test. Events go to the window manager first and then to the book's own links and
 * keys.
 */
#include "Interfaz/Manual.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

#include "AppWindow/EventoInput.h"
#include "Base/GestorFicheros.h"
#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/Intendencia/Int_InfoJug.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mundo/Mundo.h"

CManual* g_pManual = nullptr;

namespace {

// The two line layouts (x, y from the background's corner): pages with pictures have 23 lines,
// the others 32; both share the left page's 16 lines.
constexpr int32_t kLineasGraficos[23][2] = {
    {44, 51},   {44, 65},   {44, 80},   {44, 95},   {44, 108},  {44, 123},  {44, 137},  {44, 152},
    {44, 166},  {44, 181},  {44, 196},  {44, 211},  {44, 224},  {44, 239},  {44, 253},  {44, 268},
    {224, 190}, {224, 205}, {224, 220}, {224, 233}, {224, 248}, {224, 262}, {224, 277}};
constexpr int32_t kLineasTexto[32][2] = {
    {44, 51},   {44, 65},   {44, 80},   {44, 95},   {44, 108},  {44, 123},  {44, 137},  {44, 152},
    {44, 166},  {44, 181},  {44, 196},  {44, 211},  {44, 224},  {44, 239},  {44, 253},  {44, 268},
    {224, 60},  {224, 75},  {224, 89},  {224, 104}, {224, 117}, {224, 132}, {224, 147}, {224, 162},
    {224, 176}, {224, 190}, {224, 205}, {224, 220}, {224, 233}, {224, 248}, {224, 262}, {224, 277}};

// The buttons: graphic and place on the background.
struct TBoton {
  const char* szGrafico;
  int32_t x, y;
};
// The index is the button's id: RaizManual hands it to BotonPulsado, so the order has to match the
// BOTON_ constants.
constexpr TBoton kBotones[CManual::NUM_BOTONES] = {
    {"Boton_Anterior", 48, 258}, {"Boton_Siguiente", 338, 265}, {"Boton_Mission", 366, 165},
    {"Boton_MenuPrincipal", 367, 57}};

constexpr int32_t VK_ESCAPE = 0x1B, VK_IZQUIERDA = 0x25, VK_DERECHA = 0x27;
constexpr int32_t kLongLinea = 2048;
// Marks a field left blank. Fields are split at white space, so an empty one needs a word to hold
// its place.
constexpr const char* kSinCampo = "----";
constexpr uint32_t kModoTexto = 1;
// The objectives page: objectives from line 1 (left out from line 15 on), clues from line 17;
// an objective's text starts this far into its line, beside its box.
constexpr int32_t kPrimerObjetivo = 1, kLineaFinObjetivos = 15, kPrimeraPista = 17, kDesplazaObjetivo = 20;
constexpr int32_t kLineaTituloObjetivos = 0, kLineaTituloPistas = 16;

// With position 0, rfind compares at the start of the line and does not search further on.
bool Empieza(const std::string& s, const char* szPrefijo) { return s.rfind(szPrefijo, 0) == 0; }

// Runs of white space count as one separator, and blanks at either end give no empty field: "  GFX
// a " yields two words. The casts are needed because isspace is undefined for negative char
// values.
std::vector<std::string> Campos(const std::string& s) {
  std::vector<std::string> v;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    const size_t ini = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > ini) v.push_back(s.substr(ini, i - ini));
  }
  return v;
}

// The whole string must be a number: "12x" fails because text is left over, and an empty one is
// refused explicitly since strtol would read it as 0. The limits also catch the extreme values
// strtol returns on overflow. On failure v is left as it was.
bool Entero(const std::string& s, int32_t& v) {
  char* fin = nullptr;
  const long l = std::strtol(s.c_str(), &fin, 10);
  if (!fin || *fin || s.empty() || l < -100000 || l > 100000) return false;
  v = int32_t(l);
  return true;
}

// The key the input mapping gives an event, or the event's name when it knows none.
std::string NombreTecla(const std::string& sEvento) {
  char sz[128] = {};
  const auto fn = g_ServiciosInterfaz.fnTeclaDeEvento;
  if (fn && fn(sEvento.c_str(), sz, int32_t(sizeof(sz))) && sz[0]) return sz;
  return sEvento;
}

// Without the global table the id itself is shown.
const char* TextoGlobal(const char* szId) { return g_pGestorStr ? g_pGestorStr->GetStrId(szId) : szId; }

// The lines of a text element are drawn with their cells' foot 2 pixels above the line's y: with
// a font whose glyphs stand on their position (the vertical offset their height) that is the
// position itself, 2 pixels up.
int32_t YTexto(const GEFuente& f, int32_t yLinea) {
  // For a line at y 51 and a font 12 high, a common offset of 12 gives 51 - 2 - 12 + 12 = 49; a
  // variable offset counts as 0 and gives 37.
  const int32_t o = f.GetOffsetComun() == GEFuente::OFFSET_VARIABLE ? 0 : f.GetOffsetComun();
  return yLinea - 2 - f.GetAltoLinea() + o;
}

// The book's root window: it reports its buttons' presses.
class RaizManual : public Ventana {
 public:
  explicit RaizManual(CManual& manual) : m_Manual(manual) {}
  void EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) override {
    // Other codes are ignored, and so is a child that is not one of the book's buttons.
    if (iCodigo != 1) return;
    for (int32_t i = 0; i < CManual::NUM_BOTONES; ++i)
      if (pHijo == m_Manual.GetBoton(i)) m_Manual.BotonPulsado(i);
  }

 private:
  // The book must outlive this window; Fin deletes the window along with the manager.
  CManual& m_Manual;
};

}  // namespace

// --- elements -----------------------------------------------------------------------------------

// GFX, the second word, the graphic, the GRL file, x, y.
bool ElementoManualGfx::Parsea(const std::vector<std::string>& campos) {
  // Words after the sixth are ignored. A failure can leave the element half filled, so the caller
  // has to discard it, as LeePaginas does.
  if (campos.size() < 6) return false;
  m_sSegundo = campos[1] == kSinCampo ? "" : campos[1];
  m_sGrafico = campos[2];
  m_sFichero = campos[3] == kSinCampo ? "" : campos[3];
  return Entero(campos[4], m_x) && Entero(campos[5], m_y);
}

void ElementoManualGfx::Activa(CManual& manual) {
  // The file has to be added before the lookup, or its graphics would not be found. Elements are
  // activated in their order on the page, so one without a file can use what an earlier one
  // loaded.
  if (!m_sFichero.empty()) manual.CargaGraficosPagina(m_sFichero);
  m_pGrafico = manual.BuscaGrafico(m_sGrafico.c_str());
}

void ElementoManualGfx::Dibuja(GEContextoGrafico& ctx, const CManual& manual) const {
  if (!m_pGrafico) return;
  const TPunto o = manual.GetOrigen();
  ctx.DibujaGrafico(o.x + m_x + m_pGrafico->m_iHotX, o.y + m_y + m_pGrafico->m_iHotY, m_pGrafico, 0, nullptr, 1, 32,
                    nullptr, 0);
}

bool ElementoManualTexto::Parsea(const std::vector<std::string>& campos) {
  // After TEXTFMT come the link, the first line and the centring flag. The link is a single word,
  // because Campos splits at blanks, and it must equal the target page's title.
  if (campos.size() < 4) return false;
  m_bEnlace = campos[1] != kSinCampo;
  m_sEnlace = m_bEnlace ? campos[1] : "";
  int32_t iCentrado = 0;
  // A negative first line is refused here; one too large is accepted, and then PosLinea stops the
  // drawing.
  if (!Entero(campos[2], m_iPrimeraLinea) || !Entero(campos[3], iCentrado) || m_iPrimeraLinea < 0) return false;
  m_bCentrado = iCentrado != 0;
  return true;
}

// Words are added to a line while it still fits the width left by the indent. Runs of blanks in
// the text shrink to one.
std::vector<std::string> ElementoManualTexto::Lineas(const GEFuente* pFuente, int32_t iAnchoLinea) const {
  std::vector<std::string> lineas;
  const int32_t ancho = iAnchoLinea - m_iDesplazamiento;
  std::string actual;
  for (const std::string& palabra : Campos(m_sTexto)) {
    const std::string prueba = actual.empty() ? palabra : actual + " " + palabra;
    // The first word of a line is taken without measuring, so one wider than the line gets a line
    // to itself. Without a font every word ends up on its own line.
    if (actual.empty() || (pFuente && pFuente->GetAnchoTexto(prueba.c_str()) <= ancho)) {
      actual = prueba;
      continue;
    }
    lineas.push_back(actual);
    actual = palabra;
  }
  if (!actual.empty()) lineas.push_back(actual);
  return lineas;
}

void ElementoManualTexto::Dibuja(GEContextoGrafico& ctx, const CManual& manual) const {
  const GEFuente* f = manual.GetFuente();
  if (!f) return;
  // Just the element's first line lights up a wrapped link, the same line that ClickLinea accepts.
  const bool bResaltado = m_bEnlace && manual.GetLineaRaton() == m_iPrimeraLinea;
  const uint16_t color = bResaltado ? ctx.RGBToPixel(50, 50, 50) : ctx.RGBToPixel(0, 0, 0);
  const TPunto o = manual.GetOrigen();
  const std::vector<std::string> lineas = Lineas(f, CManual::ANCHO_LINEA);
  for (size_t i = 0; i < lineas.size(); ++i) {
    int32_t x = 0, y = 0;
    if (!manual.PosLinea(m_iPrimeraLinea + int32_t(i), x, y)) break;
    x += m_iDesplazamiento;
    if (m_bCentrado) x += (CManual::ANCHO_LINEA - m_iDesplazamiento - f->GetAnchoTexto(lineas[i].c_str())) / 2;
    ctx.DibujaTexto(f, o.x + x, o.y + YTexto(*f, y), color, lineas[i].c_str(), kModoTexto);
  }
}

// The page may change under the call (the objectives page deletes its elements): the link is
// copied first and nothing of the element is touched after.
bool ElementoManualTexto::ClickLinea(int32_t iLinea, CManual& manual) {
  if (!m_bEnlace || iLinea != m_iPrimeraLinea) return false;
  const std::string enlace = m_sEnlace;
  manual.IrAPagina(enlace.c_str());
  return true;
}

// --- pages --------------------------------------------------------------------------------------

void PaginaManual::Activa(CManual& manual) {
  for (auto& e : m_Elementos) e->Activa(manual);
}

void PaginaManual::Desactiva() {
  for (auto& e : m_Elementos) e->Desactiva();
}

// The titles, then each shown objective with its box (and its tick when achieved) from line 1 and
// each shown clue from line 17, each taking the lines its text's width asks for.
void PaginaObjetivos::Activa(CManual& manual) {
  // Outside a mission, or with another kind of m_pIntendencia, the page shows its two titles
  // alone.
  auto* pIntendencia = g_pMundo ? dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr;
  Llena(manual, pIntendencia ? pIntendencia->GetInfoJug() : nullptr);
}

void PaginaObjetivos::Llena(CManual& manual, const CIntInfoJug* pInfo) {
  // The page is rebuilt from the current data on every activation, so objectives gained or
  // achieved since the last visit show up.
  m_Elementos.clear();
  m_Elementos.push_back(std::make_unique<ElementoManualTexto>(TextoGlobal("OBJE"), kLineaTituloObjetivos, true));
  m_Elementos.push_back(std::make_unique<ElementoManualTexto>(TextoGlobal("PIST"), kLineaTituloPistas, true));
  const GEFuente* f = manual.GetFuente();
  int32_t iObjetivo = kPrimerObjetivo, iPista = kPrimeraPista;
  // The conditional makes a temporary vector, a copy of the list or an empty one, which the range
  // loop keeps alive until it ends.
  for (const CIntInfoJug::TInfo& info : pInfo ? pInfo->m_Infos : std::vector<CIntInfoJug::TInfo>{}) {
    if (!info.bVisible) continue;
    const int32_t ancho = f ? f->GetAnchoTexto(info.sTexto.c_str()) : 0;
    if (info.iTipo == CIntInfoJug::TI_OBJETIVO) {
      // The line count comes from the width: a text 2.5 times the available width takes 2 + 1 = 3
      // lines. The indent is subtracted because the text shares its line with the box.
      const int32_t iLineas = ancho / (CManual::ANCHO_LINEA - kDesplazaObjetivo) + 1;
      const int32_t iLinea = iObjetivo;
      iObjetivo += iLineas;
      if (iLinea + iLineas - 1 >= kLineaFinObjetivos) continue;
      int32_t x = 0, y = 0;
      // This needs the line table of this page, which MuestraPagina sets before it activates the
      // page.
      if (!manual.PosLinea(iLinea, x, y)) continue;
      m_Elementos.push_back(std::make_unique<ElementoManualGfx>("NoOk", x, y - 19));
      // Added after the box, so the tick is drawn over it.
      if (info.bConseguido) m_Elementos.push_back(std::make_unique<ElementoManualGfx>("Ok", x + 3, y - 30));
      m_Elementos.push_back(std::make_unique<ElementoManualTexto>(info.sTexto, iLinea, false, kDesplazaObjetivo));
    } else {
      // Clues have no limit here; lines beyond the table are dropped when drawn.
      m_Elementos.push_back(std::make_unique<ElementoManualTexto>(info.sTexto, iPista, false));
      iPista += ancho / CManual::ANCHO_LINEA + 1;
    }
  }
  // Has to come last, since the new box and tick elements get their graphics on activation.
  PaginaManual::Activa(manual);
}

void PaginaObjetivos::Desactiva() {
  PaginaManual::Desactiva();
  m_Elementos.clear();
}

// --- the book -----------------------------------------------------------------------------------

CManual::CManual() = default;
CManual::~CManual() { Fin(); }

int32_t CManual::Init() {
  // A second Init starts from nothing, with the previous pages, windows and libraries released.
  Fin();
  m_pLibreriaBase.reset(new (std::nothrow) CResourceLibrary());
  m_pLibreriaPagina.reset(new (std::nothrow) CResourceLibrary());
  m_pGestor.reset(new (std::nothrow) GestorVentanas());
  auto* pRaiz = new (std::nothrow) RaizManual(*this);
  if (!m_pLibreriaBase || !m_pLibreriaPagina || !m_pGestor || !pRaiz) {
    // The root belongs to nobody until SetRaiz, so it is deleted by hand here; after that the
    // manager deletes it.
    delete pRaiz;
    Fin();
    return 1;
  }
  m_pLibreriaBase->Init();
  m_pLibreriaPagina->Init();
  m_pGestor->Init();
  pRaiz->Init(0, "MANUAL", nullptr);
  m_pGestor->SetRaiz(pRaiz);
  // A missing library leaves the book without background and its buttons without graphics.
  m_pLibreriaBase->AnadeLibreria(FICHERO_GRL);
  m_pFondo = m_pLibreriaBase->BuscaGrafico("MANUAL");
  for (int32_t i = 0; i < NUM_BOTONES; ++i) {
    auto* b = new (std::nothrow) VentanaBoton();
    // A button is owned by the root once MeteHijo succeeds. Any failure before that deletes it
    // here, and Fin releases the rest.
    if (!b || b->Init(true, false) != 0 || !pRaiz->MeteHijo(b)) {
      delete b;
      Fin();
      return 1;
    }
    b->SetGrafico(m_pLibreriaBase->BuscaGrafico(kBotones[size_t(i)].szGrafico));
    m_apBotones[size_t(i)] = b;
  }
  LeePaginas();
  // Added even when the text file gave no pages, so page 0 exists for the lines below.
  m_Paginas.push_back(std::make_unique<PaginaObjetivos>());
  m_iPagina = 0;
  m_pLineas = m_Paginas[0]->TieneGraficos() ? kLineasGraficos : kLineasTexto;
  m_iNumLineas = m_Paginas[0]->TieneGraficos() ? 23 : 32;
  // Set last: until then Entra, Draw and Evento return at once.
  m_bCargado = true;
  return 0;
}

void CManual::Fin() {
  // Sale deactivates the page and closes its library, so it must run while both still exist. The
  // steps below accept null pointers, which lets Init call this when half done.
  if (m_bActivo) Sale();
  m_Paginas.clear();
  // These pointers do not own the buttons; they are cleared before the manager deletes the
  // windows.
  for (VentanaBoton*& b : m_apBotones) b = nullptr;
  m_pGestor.reset();  // deletes the root and its buttons
  m_pLibreriaPagina.reset();
  m_pLibreriaBase.reset();
  m_pFondo = nullptr;
  m_iPagina = 0;
  m_iLineaRaton = -1;
  m_bCargado = false;
}

// Pages: a title line, then element lines up to "ENDTOKEN" (GFX pictures, TEXTFMT texts up to
// "ENDTEXTFMT"; other lines ignored). Empty lines are skipped everywhere.
void CManual::LeePaginas() {
  // Without the file manager or the file no pages are added, and the book is left with the
  // objectives page.
  if (!g_pGestorFicheros) return;
  CStream* s = g_pGestorFicheros->Open(FICHERO_TXT, CStream::MODO_LECTURA, true);
  if (!s) return;
  // All lines are collected first, so the stream is closed before parsing and a text block can
  // look ahead by index.
  std::vector<std::string> lineas;
  std::vector<char> buf(kLongLinea);
  while (!s->FinDeFichero()) {
    // Emptied before each read, so a read that stores nothing does not repeat the previous line.
    buf[0] = 0;
    s->LeeLinea(buf.data(), kLongLinea);
    std::string l(buf.data());
    if (l.find_first_not_of(" \t") != std::string::npos) lineas.push_back(std::move(l));
  }
  CGestorFicheros::Close(s);
  PaginaManual* pPagina = nullptr;
  for (size_t i = 0; i < lineas.size(); ++i) {
    const std::string& l = lineas[i];
    // A null pPagina means that the next line is a title; ENDTOKEN returns to that state.
    if (!pPagina) {
      m_Paginas.push_back(std::make_unique<PaginaManual>(l));
      pPagina = m_Paginas.back().get();
    } else if (Empieza(l, "ENDTOKEN")) {
      pPagina = nullptr;
    } else if (Empieza(l, "GFX")) {
      auto e = std::make_unique<ElementoManualGfx>();
      // A malformed picture is logged and dropped before SetGraficos, so it does not change the
      // page's layout.
      if (!e->Parsea(Campos(l))) {
        GLOG("WAR: Manual: linea GFX mal formada en la pagina %s: %s\n", pPagina->GetTitulo().c_str(), l.c_str());
        continue;
      }
      // One picture is enough to give the page the layout with 23 lines.
      pPagina->SetGraficos();
      pPagina->Elementos().push_back(std::move(e));
    } else if (Empieza(l, "TEXTFMT")) {
      // The body is consumed before the header is checked, so a bad header skips its text too. The
      // reference l still names the TEXTFMT line after i has moved on. Without ENDTEXTFMT the rest
      // of the file becomes the body.
      std::vector<std::string> cuerpo;
      while (i + 1 < lineas.size() && !Empieza(lineas[i + 1], "ENDTEXTFMT")) cuerpo.push_back(lineas[++i]);
      if (i + 1 < lineas.size()) ++i;  // ENDTEXTFMT
      auto e = std::make_unique<ElementoManualTexto>();
      if (!e->Parsea(Campos(l))) {
        GLOG("WAR: Manual: linea TEXTFMT mal formada en la pagina %s: %s\n", pPagina->GetTitulo().c_str(), l.c_str());
        continue;
      }
      e->SetTexto(TextoDeLineas(cuerpo));
      pPagina->Elementos().push_back(std::move(e));
    }
  }
}

// Quoted passages are the text, each closing quote a blank; a passage that runs past a line's
// end goes on with the next line after one blank (none when that line starts with a quote).
// Outside quotes only "#key EVENT" counts. A blank at the very end is dropped.
std::string CManual::TextoDeLineas(const std::vector<std::string>& lineas) {
  // The lines "Press (quote left open) and now" #key FIRE, with FIRE mapped to Ctrl, give Press
  // now Ctrl: the first blank comes from the line change and the second from the closing quote.
  std::string texto;
  bool bDentro = false;
  for (const std::string& l : lineas) {
    if (bDentro && !l.empty() && l[0] != '"') texto += ' ';
    // The loop has no step of its own, so each branch must advance i.
    for (size_t i = 0; i < l.size();) {
      const char c = l[i];
      if (c == '"') {
        if (bDentro) texto += ' ';
        bDentro = !bDentro;
        ++i;
      } else if (bDentro) {
        texto += c;
        ++i;
      } else if (l.compare(i, 4, "#key") == 0) {
        i += 4;
        while (i < l.size() && (l[i] == ' ' || l[i] == '\t')) ++i;
        const size_t ini = i;
        while (i < l.size() && (std::isalnum(static_cast<unsigned char>(l[i])) || l[i] == '_')) ++i;
        // No blank is added after the key's name; a passage that follows has to begin with one
        // inside its quotes.
        if (i > ini) texto += NombreTecla(l.substr(ini, i - ini));
      } else {
        ++i;
      }
    }
  }
  if (!texto.empty() && texto.back() == ' ') texto.pop_back();
  return texto;
}

const PaginaManual* CManual::GetPagina(int32_t i) const {
  return i >= 0 && i < GetNumPaginas() ? m_Paginas[size_t(i)].get() : nullptr;
}

const GEFuente* CManual::GetFuente() const {
  return g_ServiciosInterfaz.fnFuenteManual ? g_ServiciosInterfaz.fnFuenteManual() : nullptr;
}

// Lines count from 0 and the result is relative to the background's corner. On false x and y are
// left unchanged, which the callers use to stop or skip.
bool CManual::PosLinea(int32_t iLinea, int32_t& x, int32_t& y) const {
  if (!m_pLineas || iLinea < 0 || iLinea >= m_iNumLineas) return false;
  x = m_pLineas[iLinea][0];
  y = m_pLineas[iLinea][1];
  return true;
}

const GEGrafico* CManual::BuscaGrafico(const char* szNombre) const {
  // The page's own library is searched first, so its graphics take precedence over base ones of
  // the same name.
  if (const GEGrafico* g = m_pLibreriaPagina ? m_pLibreriaPagina->BuscaGrafico(szNombre) : nullptr) return g;
  return m_pLibreriaBase ? m_pLibreriaBase->BuscaGrafico(szNombre) : nullptr;
}

void CManual::CargaGraficosPagina(const std::string& sFichero) {
  if (m_pLibreriaPagina) m_pLibreriaPagina->AnadeLibreria((std::string(CARPETA_GRL) + sFichero).c_str());
}

// The root takes the whole screen; the background is centred on it (0, 0 without one), the
// buttons stand at their places on it.
void CManual::Coloca() {
  // Used when no service gives the screen's size.
  int32_t w = 640, h = 480;
  if (g_ServiciosVisores.fnTamPantalla) g_ServiciosVisores.fnTamPantalla(w, h);
  if (m_pGestor && m_pGestor->GetRaiz()) m_pGestor->GetRaiz()->SetRect(TRect{0, 0, w, h});
  // On an 800x600 screen a 500x400 background starts at (400 - 250, 300 - 200) = (150, 100), which
  // puts the first button at (198, 358).
  m_Origen = m_pFondo ? TPunto{w / 2 - int32_t(m_pFondo->m_uAncho) / 2, h / 2 - int32_t(m_pFondo->m_uAlto) / 2}
                      : TPunto{0, 0};
  for (int32_t i = 0; i < NUM_BOTONES; ++i)
    if (m_apBotones[size_t(i)]) m_apBotones[size_t(i)]->SetPos(m_Origen.x + kBotones[size_t(i)].x, m_Origen.y + kBotones[size_t(i)].y);
}

void CManual::Entra() {
  if (!m_bCargado) return;
  // Must be set before MuestraPagina, which activates a page only while the book is active.
  m_bActivo = true;
  Coloca();
  // The page library has to be open before the page is activated, as its elements add their files
  // to it.
  if (m_pLibreriaPagina) m_pLibreriaPagina->Init();
  m_iLineaRaton = -1;
  MuestraPagina(m_iPagina);
}

void CManual::Sale() {
  // The page goes first, as its elements hold graphics of the library closed next. m_iPagina is
  // kept, so Entra reopens the book at the same page.
  if (m_iPagina >= 0 && m_iPagina < GetNumPaginas()) m_Paginas[size_t(m_iPagina)]->Desactiva();
  if (m_pLibreriaPagina) m_pLibreriaPagina->Fin();
  m_bActivo = false;
}

void CManual::CambiaTamPantalla() {
  if (m_bCargado) Coloca();
}

void CManual::MuestraPagina(int32_t iPagina) {
  if (iPagina < 0 || iPagina >= GetNumPaginas()) return;
  // The old page is deactivated while m_iPagina still names it. Asking for the current page
  // therefore deactivates and activates it again.
  if (m_bActivo && m_iPagina >= 0 && m_iPagina < GetNumPaginas()) m_Paginas[size_t(m_iPagina)]->Desactiva();
  m_iPagina = iPagina;
  PaginaManual& p = *m_Paginas[size_t(iPagina)];
  // Set before Activa because the objectives page calls PosLinea while it fills itself.
  m_pLineas = p.TieneGraficos() ? kLineasGraficos : kLineasTexto;
  m_iNumLineas = p.TieneGraficos() ? 23 : 32;
  if (m_bActivo) p.Activa(*this);
}

// A null or unknown title leads to page 0; of several pages with the same title the first is
// taken.
void CManual::IrAPagina(const char* szTitulo) {
  int32_t iPagina = 0;
  for (int32_t i = 0; szTitulo && i < GetNumPaginas(); ++i)
    if (m_Paginas[size_t(i)]->GetTitulo() == szTitulo) {
      iPagina = i;
      break;
    }
  MuestraPagina(iPagina);
}

void CManual::BotonPulsado(int32_t iBoton) {
  switch (iBoton) {
    // Clamped at both ends: on the first page this shows page 0 again.
    case BOTON_ANTERIOR: MuestraPagina(std::max(m_iPagina - 1, 0)); break;
    case BOTON_SIGUIENTE: MuestraPagina(std::min(m_iPagina + 1, GetNumPaginas() - 1)); break;
    case BOTON_MISION: IrAPagina(PaginaObjetivos::TITULO); break;
    case BOTON_MENU_PRINCIPAL: MuestraPagina(0); break;
    default: break;
  }
}

void CManual::Run() {
  if (m_pGestor) m_pGestor->Run();
}

void CManual::Draw(GEContextoGrafico& ctx) {
  if (!m_bCargado) return;
  if (m_pFondo)
    ctx.DibujaGrafico(m_Origen.x + m_pFondo->m_iHotX, m_Origen.y + m_pFondo->m_iHotY, m_pFondo, 0, nullptr, 1, 32,
                      nullptr, 0);
  // Elements are drawn over the background and under the buttons, which the manager draws last.
  if (const PaginaManual* p = GetPagina(m_iPagina))
    for (const auto& e : p->Elementos()) e->Dibuja(ctx, *this);
  if (m_pGestor) m_pGestor->Draw(ctx);
}

void CManual::Deja() {
  // This asks the application to leave; the book stays active until Sale is called.
  if (g_ServiciosInterfaz.fnSalDelManual) g_ServiciosInterfaz.fnSalDelManual();
}

void CManual::Evento(const TEventoInput& e) {
  if (!m_bCargado) return;
  // The windows see the event first, and the book handles it as well. A button press that changes
  // the page is thus complete before the switch below runs.
  if (e.iTipo & EVI_BIT_RATON) m_pGestor->EventoRaton(0, e);
  else if (e.iTipo == EVI_KEYDOWN || e.iTipo == EVI_KEYUP || e.iTipo == EVI_CHAR) m_pGestor->EventoTeclado(0, e);
  else m_pGestor->Notifica(0, e);
  switch (e.iTipo) {
    case EVI_MOUSEMOVE: {
      const int32_t px = e.a - m_Origen.x, py = e.b - m_Origen.y;
      m_iLineaRaton = -1;
      for (int32_t i = 0; i < m_iNumLineas && m_iLineaRaton < 0; ++i) {
        const int32_t x = m_pLineas[i][0], y = m_pLineas[i][1];
        if (px >= x && px < x + ANCHO_LINEA && py >= y - ALTO_CAJA_LINEA && py < y) m_iLineaRaton = i;
      }
      break;
    }
    case EVI_LBUTTONDOWN:
      // The line is the one found by the last mouse move; the click's own position is not tested.
      if (m_iLineaRaton >= 0 && m_iPagina < GetNumPaginas()) {
        // Copied because ClickLinea can change m_iPagina through IrAPagina. The walk must stop
        // after a hit, since the objectives page clears its elements when it is left.
        const int32_t iPagina = m_iPagina, iLinea = m_iLineaRaton;
        for (auto& el : m_Paginas[size_t(iPagina)]->Elementos())
          if (el->ClickLinea(iLinea, *this)) break;  // the page may have changed under the walk
      }
      break;
    case EVI_RBUTTONDOWN: Deja(); break;
    case EVI_KEYDOWN:
      if (e.a == VK_ESCAPE) Deja();
      else if (e.a == VK_IZQUIERDA) BotonPulsado(BOTON_ANTERIOR);
      else if (e.a == VK_DERECHA) BotonPulsado(BOTON_SIGUIENTE);
      break;
    default: break;
  }
}

void CManual::SoltarRaton() {
  if (m_pGestor) m_pGestor->AnulaCaptura();
  // With no line remembered, a click follows no link until the mouse moves again.
  m_iLineaRaton = -1;
}

void CManual::RatonFuera() {
  if (m_pGestor) m_pGestor->RatonFuera();
  // Takes the highlight off a link when the pointer leaves.
  m_iLineaRaton = -1;
}
