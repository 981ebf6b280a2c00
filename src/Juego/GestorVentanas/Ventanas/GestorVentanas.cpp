/*
 * Routes mouse, keyboard and drawing to a tree of windows and keeps the state that belongs to no
 * single window: mouse capture, keyboard focus, the tooltip and an optional mouse mode. A mouse
 * event goes to the mode handler if one is set, else to the capturing window, else to the root; a
 * key goes to the focused window before the root. Run advances the tooltip timing and the windows,
 * and Draw paints the tree and then the tooltip over it. The stored window pointers are not owned,
 * except the root, which Fin deletes. A window leaving the tree must therefore pass through
 * VentanaSale or VentanaDestruida, or those pointers would dangle.
 */
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "AppWindow/EventoInput.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/GestorVentanas/Ventanas/Ventanas_local.h"

using namespace ventanas;

namespace {
// The briefing screens show no tooltip.
constexpr int32_t kEstadoBriefing = 10, kEstadoBriefingRed = 11;
constexpr int32_t kBordeTooltip = 4, kBajoCursor = 66, kSobreCursor = 12;

bool RatonDentro() { return g_ServiciosVentanas.fnRatonDentro && g_ServiciosVentanas.fnRatonDentro(); }

void PosRaton(int32_t& x, int32_t& y) {
  // Without the service the position is 0, 0, so callers always get defined values.
  x = y = 0;
  if (g_ServiciosVentanas.fnPosRaton) g_ServiciosVentanas.fnPosRaton(x, y);
}

// Whether w is v or one of its descendants.
bool EnSubarbol(const Ventana* v, const Ventana* w) {
  for (; v; v = v->GetPadre())
    if (v == w) return true;
  return false;
}

// The manager keeps its own copy, freed with delete[] in BorraTooltip, so the caller's text need
// not outlive the call. If memory runs out the result is null and no tooltip is drawn.
char* CopiaTexto(const char* sz) {
  const size_t n = std::strlen(sz) + 1;
  char* p = new (std::nothrow) char[n];
  if (p) std::memcpy(p, sz, n);
  return p;
}
}  // namespace

int32_t GestorVentanas::Init() {
  if (m_bIniciado) Fin();
  m_pRaiz = m_pCapturada = m_pFocoTeclado = m_pDuenoTooltip = nullptr;
  m_nFramesQuieto = 0;
  m_szTooltip = nullptr;
  m_nGuardaTooltip = 0;
  m_pModoRaton = nullptr;
  m_nModoRaton = 0;
  m_bRatonMovido = 0;
  m_bIniciado = 1;
  return 0;
}

void GestorVentanas::Fin() {
  if (!m_bIniciado) return;
  if (m_pCapturada && g_ServiciosVentanas.fnLiberaRaton) g_ServiciosVentanas.fnLiberaRaton();
  m_pCapturada = nullptr;
  m_pFocoTeclado = nullptr;
  // The root pointer is cleared before the delete, so a window destructor that calls back into the
  // manager finds no root rather than a half-deleted tree.
  Ventana* pRaiz = m_pRaiz;
  m_pRaiz = nullptr;
  delete pRaiz;
  BorraTooltip();
  m_pCapturada = m_pFocoTeclado = m_pDuenoTooltip = nullptr;
}

// The old root is detached, not deleted, so it is left to the caller. VentanaSale runs first to
// drop any capture, focus or tooltip owner inside that tree.
void GestorVentanas::SetRaiz(Ventana* pRaiz) {
  if (m_pRaiz && m_pRaiz != pRaiz) {
    Ventana* pVieja = m_pRaiz;
    m_pRaiz = nullptr;
    VentanaSale(pVieja);
    pVieja->SetGestor(nullptr);
  }
  m_pRaiz = pRaiz;
  if (pRaiz) pRaiz->SetGestor(this);
}

void GestorVentanas::BorraTooltip() {
  delete[] m_szTooltip;
  m_szTooltip = nullptr;
}

void GestorVentanas::Run() {
  if (m_nGuardaTooltip > 0) --m_nGuardaTooltip;
  if (!m_pRaiz) return;
  // The equality makes this one attempt per rest of the mouse. If the window has no text then,
  // nothing is tried again until a mouse event resets the counter.
  if (++m_nFramesQuieto == FRAMES_TOOLTIP && RatonDentro()) {
    int32_t x, y;
    PosRaton(x, y);
    if (Ventana* w = m_pRaiz->GetHijoEnPunto(x, y)) {
      if (const char* szTexto = w->GetTooltip(x, y)) {
        BorraTooltip();
        m_pDuenoTooltip = w;
        m_szTooltip = CopiaTexto(szTexto);
        m_nGuardaTooltip = GUARDA_TOOLTIP;
      }
    }
  }
  // A root deleted by a window's run leaves nothing to go on with.
  if (m_pRaiz) m_pRaiz->ActualizaHover();
  if (m_pRaiz) m_pRaiz->Run();
}

void GestorVentanas::Draw(GEContextoGrafico& ctx) {
  MedidaPerfil perfil("GESTOR VENTANAS DRAW");
  if (m_pRaiz) m_pRaiz->Draw(ctx);
  const bool bReproduciendo = g_ServiciosVentanas.fnReproduciendoRolling && g_ServiciosVentanas.fnReproduciendoRolling();
  if (m_szTooltip && !bReproduciendo) DrawTooltip(ctx);
}

void GestorVentanas::DrawTooltip(GEContextoGrafico& ctx) {
  const TServiciosVentanas& s = g_ServiciosVentanas;
  // A missing fnTooltipsActivos counts as tooltips being on.
  if (!RatonDentro() || (s.fnTooltipsActivos && !s.fnTooltipsActivos())) return;
  if (s.fnEstadoPantalla) {
    const int32_t iEstado = s.fnEstadoPantalla();
    if (iEstado == kEstadoBriefing || iEstado == kEstadoBriefingRed) return;
  }
  const GEFuente* pFuente = Fuente(14);
  if (!pFuente) return;
  int32_t mx, my;
  PosRaton(mx, my);
  // Measures the text at a height and adds 4 pixels on each side: a 100 by 14 text gives a 108 by
  // 22 box. The height used is handed back for drawing the text.
  auto caja = [&](int32_t y, int32_t& yTexto) {
    TRectTexto r;
    pFuente->Medida(mx, y, m_szTooltip, r);
    yTexto = y;
    return TRect{r.x - kBordeTooltip, r.y - kBordeTooltip, r.ancho + 2 * kBordeTooltip, r.alto + 2 * kBordeTooltip};
  };
  // Length of the box that lies on the screen along one axis, 0 if none. A box at x 950, 108 wide,
  // on a 1024 wide screen gives 1024 - 950 = 74.
  auto recortado = [&](const TRect& r, bool bAlto) {
    const int64_t ini = bAlto ? r.y : r.x, fin = ini + (bAlto ? r.alto : r.ancho);
    const int64_t lim = bAlto ? ctx.GetAlto() : ctx.GetAncho();
    const int64_t n = std::min(fin, lim) - std::max<int64_t>(ini, 0);
    return n > 0 ? n : 0;
  };
  int32_t yTexto = 0;
  TRect r = caja(my + kBajoCursor, yTexto);
  // The box goes below the cursor, and if it does not fit there in full height, it is measured
  // again above it.
  if (recortado(r, true) != r.alto) r = caja(my - kSobreCursor, yTexto);
  int32_t xTexto = mx;
  const int64_t visible = recortado(r, false);
  if (visible != r.ancho) {
    // A box cut at the right edge moves left by its hidden part: with 74 of 108 visible, x goes
    // from 950 to 916 and the box ends at 1024. The text moves by the same amount, so its margin
    // is kept.
    const int32_t nuevoX = visible > 0 ? r.x - (r.ancho - int32_t(visible)) : ctx.GetAncho() - r.ancho;
    xTexto += nuevoX - r.x;
    r.x = nuevoX;
  }
  ctx.RellenaRect(r, ctx.RGBToPixel(49, 62, 74), MODO_COPIA);
  ctx.Rectangulo(r, ctx.RGBToPixel(64, 64, 64), MODO_COPIA);
  ctx.DibujaTexto(pFuente, xTexto, yTexto, 0xFFFF, m_szTooltip, MODO_COPIA);
}

void GestorVentanas::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  m_nFramesQuieto = 0;
  // A new tooltip survives mouse moves until its guard count reaches 0 in Run; after that the next
  // move removes it. Other mouse events leave it in place.
  if (m_nGuardaTooltip == 0 && e.iTipo == EVI_MOUSEMOVE) BorraTooltip();
  // While a mode is set the windows get no mouse events from here, not even the capturing one.
  if (m_nModoRaton == 1) {
    if (m_pModoRaton && m_pRaiz) m_pModoRaton->EventoRaton(iOrigen, m_pRaiz, e);
    return;
  }
  if (!m_pRaiz) return;
  // A capturing window gets events wherever the mouse is, as a drag needs; the root only gets
  // those inside it.
  if (m_pCapturada)
    m_pCapturada->EventoRaton(iOrigen, e);
  else if (m_pRaiz->Contiene(e.a, e.b))
    m_pRaiz->EventoRaton(iOrigen, e);
}

bool GestorVentanas::EventoTeclado(int32_t iOrigen, const TEventoInput& e) {
  if (!m_pRaiz) return false;
  // The focused window takes every key, and the result is true whether or not it used it, so hot
  // keys do not work meanwhile.
  if (m_pFocoTeclado) {
    m_pFocoTeclado->EventoTeclado(iOrigen, e);
    return true;
  }
  // ALT alone, a key going down, a clean flag byte: a hot key.
  if (e.iTipo == EVI_KEYDOWN && (e.b & 0xFF) == 0 && e.uModificadores == MOD_ALT &&
      m_pRaiz->BuscaTeclaRapida(iOrigen, e.a))
    return true;
  return m_pRaiz->EventoTeclado(iOrigen, e);
}

void GestorVentanas::Notifica(int32_t iOrigen, const TEventoInput& e) {
  if (m_pRaiz) m_pRaiz->Notifica(iOrigen, e);
}

void GestorVentanas::RatonFuera() {
  if (m_pRaiz) m_pRaiz->RatonSale();
}

Ventana* GestorVentanas::GetVentanaEnPunto(int32_t x, int32_t y) {
  return m_pRaiz ? m_pRaiz->GetHijoEnPunto(x, y) : nullptr;
}

void GestorVentanas::Captura(Ventana* pVentana) {
  if (!pVentana || m_pCapturada == pVentana) return;
  if (m_pCapturada) {
    Ventana* pVieja = m_pCapturada;
    // The new owner is stored before the old one is told, so a LiberaCaptura call from the old
    // window's handler is ignored. The mouse is already captured, so the service is not called
    // again.
    m_pCapturada = pVentana;
    pVieja->PierdeCaptura();
    return;
  }
  if (g_ServiciosVentanas.fnCapturaRaton) g_ServiciosVentanas.fnCapturaRaton();
  m_pCapturada = pVentana;
}

void GestorVentanas::LiberaCaptura(Ventana* pVentana) {
  if (!pVentana || m_pCapturada != pVentana) return;
  // Cleared before the notice, so a second release from inside PierdeCaptura returns at once.
  m_pCapturada = nullptr;
  pVentana->PierdeCaptura();
  if (g_ServiciosVentanas.fnLiberaRaton) g_ServiciosVentanas.fnLiberaRaton();
}

// Unlike LiberaCaptura, this does not call the mouse release service; it only drops the owner and
// tells it.
void GestorVentanas::AnulaCaptura() {
  if (!m_pCapturada) return;
  Ventana* pVieja = m_pCapturada;
  m_pCapturada = nullptr;
  pVieja->PierdeCaptura();
}

// The tests cover the whole branch, so removing a panel also drops a capture held by a button
// inside it. PierdeCaptura is not called on the leaving window. The tooltip text stays, but
// without an owner.
void GestorVentanas::VentanaSale(Ventana* pVentana) {
  if (!pVentana) return;
  if (EnSubarbol(m_pCapturada, pVentana)) {
    m_pCapturada = nullptr;
    if (g_ServiciosVentanas.fnLiberaRaton) g_ServiciosVentanas.fnLiberaRaton();
  }
  if (EnSubarbol(m_pDuenoTooltip, pVentana)) m_pDuenoTooltip = nullptr;
  if (EnSubarbol(m_pFocoTeclado, pVentana)) m_pFocoTeclado = nullptr;
}

void GestorVentanas::VentanaDestruida(Ventana* pVentana) {
  VentanaSale(pVentana);
  if (m_pRaiz == pVentana) m_pRaiz = nullptr;
}

// The mode number follows the pointer, and null returns the mouse to the windows. The handler is
// not deleted here.
void GestorVentanas::SetModoRaton(ManejadorModoRaton* pManejador) {
  m_pModoRaton = pManejador;
  m_nModoRaton = pManejador ? 1 : 0;
}

void GestorVentanas::SetTooltip(const char* szTexto, Ventana* pDueno) {
  if (szTexto) {
    BorraTooltip();
    m_pDuenoTooltip = pDueno;
    m_szTooltip = CopiaTexto(szTexto);
    m_nGuardaTooltip = GUARDA_TOOLTIP;
    return;
  }
  // A window cannot clear a tooltip owned by another one. A call without an owner, or a tooltip
  // that has lost its owner, lifts that limit.
  if (!pDueno || !m_pDuenoTooltip || pDueno == m_pDuenoTooltip) BorraTooltip();
}

void GestorVentanas::ActualizaRaton() {
  // Hover stays as it is while a mode or a capture has the mouse.
  if (m_nModoRaton == 0 && !m_pCapturada && m_pRaiz) m_pRaiz->ActualizaHover();
}

int32_t GestorVentanas::GetCursor() {
  if (m_nModoRaton == 1) return m_pModoRaton ? m_pModoRaton->GetCursor() : 0;
  return m_pRaiz ? m_pRaiz->GetCursor() : 0;
}
