/*
 * Carries the common behaviour of the front end's pages and the drawing of their list rows. A page
 * is initialised once, then Activa clears the key mask, works out the design origin and calls
 * Entra, while Desactiva ends in Sale. Every Coloca adds that origin, so positions are right only
 * after Activa has run. The focus order holds plain pointers to child controls, and closing the
 * page empties it. The rows pass their main text through FilaMenu::DibujaTexto, which adds the
 * colour escape and the font's offset.
 */
#include "GestionAplicacion/PaginaMenu.h"

#include <cstdio>
#include <new>

#include "AppWindow/EventoInput.h"
#include "Base/GestorStr.h"
#include "Base/Texto.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"

namespace paginas {

void TamDisplay(int32_t& iAncho, int32_t& iAlto) {
  iAncho = 640;
  iAlto = 480;
  int32_t w = 0, h = 0;
  // The mode is read into locals, so a failed call or a zero size leaves the 640x480 defaults
  // untouched.
  if (g_ServiciosVentana.fnGetModo && g_ServiciosVentana.fnGetModo(w, h) && w > 0 && h > 0) {
    iAncho = w;
    iAlto = h;
  }
}

// Unsigned halves, as the display's size is.
void OrigenDiseno(int32_t iAncho, int32_t iAlto, int32_t& x, int32_t& y) {
  x = y = 0;
  if (iAncho == 640 && iAlto == 480) return;
  // Centres the design area: 1024x768 gives 512 - 320 = 192 and 384 - 240 = 144. A display smaller
  // than 640x480 gives a negative origin.
  x = int32_t(uint32_t(iAncho) / 2u) - 320;
  y = int32_t(uint32_t(iAlto) / 2u) - 240;
}

bool TeclaLimpia(const TEventoInput& e) { return e.iTipo == EVI_KEYDOWN && e.uModificadores == 0; }

// Without the table the caller's own pointer comes back, so it lives only as long as the id passed
// in.
const char* Texto(const char* szId) { return g_pGestorStr ? g_pGestorStr->GetStrId(szId) : szId; }

const GEFuente* FuenteListas() { return g_pFuente12Color; }

}  // namespace paginas

using namespace paginas;

// --- the page ---------------------------------------------------------------------------------

PaginaMenu::~PaginaMenu() {
  // A derived Cierra is not reached from here, since the derived part is already destroyed.
  if (EstaIniciada()) PaginaMenu::Cierra();
}

int32_t PaginaMenu::Init(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) {
  // On failure the host, kind, origin and remembered focus keep their earlier values.
  if (Ventana::Init(0, szTitulo, &rect) != 0) return 1;
  m_pHost = pHost;
  m_iTipoHost = iTipoHost;
  m_pFocoRecordado = nullptr;
  m_iOrigenX = m_iOrigenY = 0;
  return 0;
}

int32_t PaginaMenu::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) {
  return Init(pHost, iTipoHost, szTitulo, rect);
}

void PaginaMenu::Cierra() {
  if (!EstaIniciada()) return;
  // The focus entries go first because closing the window deletes the children they point to.
  m_lFoco.Vacia();
  m_pFocoRecordado = nullptr;
  Ventana::Cierra();
}

void PaginaMenu::Activa() {
  LimpiaMascaraTeclas();
  int32_t w, h;
  TamDisplay(w, h);
  // Must come before Entra, where a page lays out its controls relative to this origin.
  OrigenDiseno(w, h, m_iOrigenX, m_iOrigenY);
  m_bActiva = 1;
  Entra();
}

void PaginaMenu::Desactiva() {
  LimpiaMascaraTeclas();
  // Cleared before Sale, so the page's release code already sees itself as inactive.
  m_bActiva = 0;
  Sale();
}

void PaginaMenu::AnadeFoco(Ventana* pControl) {
  // A null control, or one offered while the list's Bloqueo is non-zero, is dropped without any
  // report.
  if (pControl && m_lFoco.Bloqueo() == 0) m_lFoco.Anade(pControl);
}

void PaginaMenu::MueveFoco(int32_t iTecla) {
  // The child with the keyboard focus is the starting point, or else the one under the mouse. With
  // neither, the first entry gets the focus.
  Ventana* pActual = GetHijoActivo() ? GetHijoActivo() : GetHijoRaton();
  const int32_t n = m_lFoco.Num();
  int32_t i = 0;
  if (pActual && n > 0) {
    int32_t k = 0, iPos = 0;
    for (auto* p = m_lFoco.Primero(); p; p = m_lFoco.Siguiente(p), ++k)
      if (p->m_Elemento == pActual) iPos = k;
    // Any key but Up moves forward. With three entries, Up from 0 gives -1 and wraps to 2, and
    // Down from 2 gives 3 and wraps to 0. A control that is not in the list counts as position 0.
    i = iPos + (iTecla == VK_ARRIBA ? -1 : 1);
    if (i >= n) i = 0;
    if (i < 0) i = n - 1;
  }
  int32_t k = 0;
  for (auto* p = m_lFoco.Primero(); p; p = m_lFoco.Siguiente(p), ++k) {
    if (k != i) continue;
    SetFoco(p->m_Elemento);
    m_pFocoRecordado = p->m_Elemento;
    return;
  }
}

void PaginaMenu::FocoInicial() {
  if (m_lFoco.Num() == 0) return;
  // Returns to the control MueveFoco last chose, or to the first entry when none is remembered.
  SetFoco(m_pFocoRecordado ? m_pFocoRecordado : m_lFoco.Primero()->m_Elemento);
}

VentanaBoton* PaginaMenu::CreaBoton(bool bTranslucido) {
  auto* b = new (std::nothrow) VentanaBoton();
  if (!b) return nullptr;
  b->Init(false, false);
  b->m_bTranslucido = bTranslucido;
  // Once MeteHijo succeeds the page owns the button; if it fails, the button must be deleted here.
  // Callers have to expect null.
  if (!MeteHijo(b)) {
    delete b;
    return nullptr;
  }
  return b;
}

VentanaLista* PaginaMenu::CreaLista() {
  const GEFuente* f = FuenteListas();
  auto* l = new (std::nothrow) VentanaLista();
  if (!l) return nullptr;
  // A placeholder rectangle until Coloca gives the list its real place and size.
  const TRect r{0, 0, 1, 1};
  l->Init(f && f->GetAltoLinea() > 0 ? f->GetAltoLinea() : 16, &r);
  if (!MeteHijo(l)) {
    delete l;
    return nullptr;
  }
  return l;
}

void PaginaMenu::BorraLista(VentanaLista*& pLista) {
  if (!pLista) return;
  // Detached before the delete, so the page does not keep a child that no longer exists. The
  // caller's pointer is nulled through the reference.
  SacaHijo(pLista);
  delete pLista;
  pLista = nullptr;
}

void PaginaMenu::Coloca(VentanaBoton* pBoton, int32_t x, int32_t y) {
  if (pBoton) pBoton->SetPos(m_iOrigenX + x, m_iOrigenY + y);
}

void PaginaMenu::Coloca(VentanaLista* pLista, int32_t x, int32_t y, int32_t ancho, int32_t alto) {
  if (pLista) pLista->SetRect(TRect{m_iOrigenX + x, m_iOrigenY + y, ancho, alto});
}

void PaginaMenu::ColocaPagina() {
  int32_t w, h;
  TamDisplay(w, h);
  // SetRect is virtual, so this call also runs the layout of a page that overrides it.
  SetRect(TRect{0, 0, w, h});
}

GEGrafico* PaginaMenu::Grafico(const char* szNombre) const { return m_pHost ? m_pHost->GetGrafico(szNombre) : nullptr; }

bool PaginaMenu::TeclaLista(VentanaLista* pLista, int32_t iTecla) {
  switch (iTecla) {
    // The four keys count as handled even with a null list.
    case VK_REPAG: if (pLista) pLista->PaginaArriba(); return true;
    case VK_AVPAG: if (pLista) pLista->PaginaAbajo(); return true;
    case VK_ARRIBA: if (pLista) pLista->Sube(); return true;
    case VK_ABAJO: if (pLista) pLista->Baja(); return true;
    default: return false;
  }
}

int32_t PaginaVentana::Init(PantallaMensajeIntendencia* pPantalla) {
  // Goes straight to the window's Init, so no menu host is set and Grafico returns null while
  // m_pHost is null.
  if (Ventana::Init(0, nullptr, nullptr) != 0) return 1;
  m_pPantalla = pPantalla;
  return 0;
}

// --- rows -------------------------------------------------------------------------------------

namespace {
constexpr uint32_t kModoSeleccionada = 17, kModoNormal = 1;
// Room for a colour escape, a row's texts and their separators.
constexpr size_t kTamFila = 600;
}  // namespace

void FilaMenu::DibujaTexto(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada,
                           const char* szTexto) const {
  if (!m_pFuenteFila) return;
  char sz[kTamFila];
  // The escape takes four characters and the terminator one, so a text beyond 595 characters is
  // cut.
  std::snprintf(sz, sizeof sz, "%s%s", bSeleccionada ? "\t999" : "\t666", szTexto ? szTexto : "");
  // A font with a variable offset has no common one to add, so the row's y is used as it is.
  const int32_t iOffset = m_pFuenteFila->GetOffsetComun() == GEFuente::OFFSET_VARIABLE ? 0 : m_pFuenteFila->GetOffsetComun();
  ctx.DibujaTexto(m_pFuenteFila, x, y + iOffset, 0, sz, bSeleccionada ? kModoSeleccionada : kModoNormal);
}

FilaPartida::FilaPartida(const GEFuente* pFuente, bool bEditable, const char* szNombre, bool bUsada, int32_t iSlot,
                         const char* szFecha, const char* szHora)
    : FilaMenu(pFuente),
      m_bEditable(bEditable),
      m_sNombre(szNombre && *szNombre ? szNombre : Texto("UNUS")),
      m_bUsada(bUsada),
      m_iSlot(iSlot),
      m_sFecha(szFecha ? szFecha : ""),
      m_sHora(szHora ? szHora : "") {}

const char* FilaPartida::GetTexto() {
  if (!m_bEditable) return nullptr;
  // An unused slot is edited from an empty text, not from the placeholder kept in m_sNombre.
  return m_bUsada ? m_sNombre.c_str() : "";
}

void FilaPartida::SetTexto(const char* szTexto) {
  if (!m_bEditable) return;
  m_sNombre = szTexto ? szTexto : "";
  // Any text set, even an empty one, makes the slot used, so Draw then adds its date, time and
  // number.
  m_bUsada = true;
}

void FilaPartida::Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) {
  if (bEditada || !m_pFuenteFila) return;
  DibujaTexto(ctx, x, y, bSeleccionada, m_sNombre.c_str());
  if (!m_bUsada) return;
  DibujaTexto(ctx, x + 339, y, bSeleccionada, m_sFecha.c_str());
  DibujaTexto(ctx, x + 422, y, bSeleccionada, m_sHora.c_str());
  // The slot number in grey whatever the selection.
  char sz[32];
  // 130 * 9 / 255 is 4, so the escape is "\t444", four characters long. Drawing from sz + 4 skips
  // it and leaves the colour to gris: slot 7 shows as "[  7".
  std::snprintf(sz, sizeof sz, "\t%d%d%d[%3d", 130 * 9 / 255, 130 * 9 / 255, 130 * 9 / 255, m_iSlot);
  const int32_t iOffset = m_pFuenteFila->GetOffsetComun() == GEFuente::OFFSET_VARIABLE ? 0 : m_pFuenteFila->GetOffsetComun();
  const uint16_t gris = ctx.RGBToPixel(130, 130, 130);
  ctx.DibujaTexto(m_pFuenteFila, x + 500, y + iOffset, gris, sz + 4, kModoNormal);
  ctx.DibujaTexto(m_pFuenteFila, x + 540, y + iOffset, gris, "]", kModoNormal);
}

void FilaPerfil::Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) {
  // Only the name gives way to the editor; the number in brackets is still drawn during an edit.
  if (!bEditada) DibujaTexto(ctx, x, y, bSeleccionada, m_sNombre.c_str());
  if (!m_pFuenteFila) return;
  char sz[32];
  std::snprintf(sz, sizeof sz, "\t999(%d)", m_iId);
  const int32_t iOffset = m_pFuenteFila->GetOffsetComun() == GEFuente::OFFSET_VARIABLE ? 0 : m_pFuenteFila->GetOffsetComun();
  ctx.DibujaTexto(m_pFuenteFila, x + 265, y + iOffset, 0, sz, bSeleccionada ? kModoSeleccionada : kModoNormal);
}

FilaMision::FilaMision(const GEFuente* pFuente, const char* szTitulo, const char* szCarpeta, const char* szNombre)
    : FilaMenu(pFuente),
      m_bTitulo(szTitulo != nullptr),
      m_sTitulo(szTitulo ? szTitulo : ""),
      m_sCarpeta(szCarpeta ? szCarpeta : ""),
      m_sNombre(szNombre ? szNombre : "") {}

void FilaMision::Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) {
  if (bEditada) return;
  DibujaTexto(ctx, x, y, bSeleccionada, (" " + (m_bTitulo ? m_sTitulo : m_sCarpeta)).c_str());
}

std::string FilaMisionDesarrollo::Texto() const {
  // When both match, the spelling of the name is the one shown.
  if (IgualesSinCaso(m_sCarpeta.c_str(), m_sNombre.c_str())) return " " + m_sNombre;
  return " " + m_sCarpeta + "\\ " + m_sNombre;
}

void FilaMisionDesarrollo::Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) {
  // Texto here is the member, which hides the text lookup of the same name in paginas.
  if (!bEditada) DibujaTexto(ctx, x, y, bSeleccionada, Texto().c_str());
}

FilaTutorial::FilaTutorial(const GEFuente* pFuente, const char* szTitulo, const char* szDemo, int32_t iIndice)
    : FilaMenu(pFuente),
      m_bTitulo(szTitulo != nullptr),
      m_sTitulo(szTitulo ? szTitulo : ""),
      m_sDemo(szDemo ? szDemo : ""),
      m_iIndice(iIndice) {}

void FilaTutorial::Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) {
  // The demo's name stands in only when the title pointer was null.
  if (!bEditada) DibujaTexto(ctx, x, y, bSeleccionada, (" " + (m_bTitulo ? m_sTitulo : m_sDemo)).c_str());
}
