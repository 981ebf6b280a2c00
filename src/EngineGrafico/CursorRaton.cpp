// The mouse-cursor sprite: plain draws, overlapping moves composed off screen, saved backgrounds.
#include "EngineGrafico/CursorRaton.h"

#include <algorithm>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/Grafico.h"

namespace {

// Edges that only touch do not count as overlap: with a at x 0 and 10 wide and b at x 10, the test
// 10 < 0 + 10 fails. The plain 32-bit sums rely on the corner limits that Actualiza sets.
bool Solapan(const TRect& a, const TRect& b) {
  return a.x < b.x + b.ancho && b.x < a.x + a.ancho && a.y < b.y + b.alto && b.y < a.y + a.alto;
}

// The rectangle cut to [0, ancho) x [0, alto); the cut-off left and top parts go to `corte`.
TRect Recorta(const TRect& r, int32_t ancho, int32_t alto, TPunto& corte) {
  // For r.x = -5 and 32 wide on an 800-pixel target, x0 is 0, x1 is 27, corte.x is 5 and the
  // result is 27 wide. The sums are 64-bit so that a far corner cannot overflow.
  const int64_t x0 = std::max<int64_t>(r.x, 0), y0 = std::max<int64_t>(r.y, 0);
  const int64_t x1 = std::min<int64_t>(int64_t(r.x) + r.ancho, ancho), y1 = std::min<int64_t>(int64_t(r.y) + r.alto, alto);
  corte = TPunto{int32_t(x0 - r.x), int32_t(y0 - r.y)};
  // Nothing left inside: callers recognise this by a width that is not above zero.
  if (x1 <= x0 || y1 <= y0) return TRect{};
  return TRect{int32_t(x0), int32_t(y0), int32_t(x1 - x0), int32_t(y1 - y0)};
}

void Dibuja(GESuperficieDD& superficie, int32_t x, int32_t y, const GEGrafico* g) {
  GEContextoGrafico ctx;
  ctx.Init(&superficie);
  ctx.DibujaGrafico(x, y, g, 0, nullptr, 1, 32, nullptr, 0);
}

}  // namespace

int GECursorRaton::Init(GEDisplay* pDisplay) {
  // Must come before the flags are overwritten, because Libera frees the saved surface only while
  // FLAG_INICIALIZADO is set.
  Libera();
  m_pDisplay = pDisplay;
  m_pGrafico = nullptr;
  m_iX = m_iY = POSICION_FUERA;
  m_uFlags = FLAG_INICIALIZADO;
  return 0;
}

int GECursorRaton::Libera() {
  if (m_uFlags & FLAG_INICIALIZADO) {
    m_Fondo.Libera();
    m_uFlags = 0;
  }
  return 0;
}

bool GECursorRaton::EsVisible() const { return (m_uFlags & FLAG_VISIBLE) && m_pGrafico && m_pGrafico->m_uAncho > 0; }

void GECursorRaton::SetVisible(bool bVisible) {
  // Nothing is painted here; the change shows at the next draw, which restores the old pixels if
  // the cursor was switched off.
  m_uFlags = bVisible ? (m_uFlags | FLAG_VISIBLE) : (m_uFlags & ~FLAG_VISIBLE);
}

// The back buffer is required even for a move on the primary, since the off-screen compositions
// take their format from it.
bool GECursorRaton::HayModo() const {
  if (!m_pDisplay || !m_pDisplay->GetDispositivo()) return false;
  TModoVideo modo;
  m_pDisplay->GetModoVideo(modo);
  return modo.uBpp != 0 && m_pDisplay->GetPrimaria().EstaCreada() && m_pDisplay->GetBackBuffer().EstaCreada();
}

TRect GECursorRaton::RectObjetivo() const { return m_pDisplay->client_rect(); }

void GECursorRaton::SetPosicion(int32_t x, int32_t y, const GEGrafico* pGrafico) {
  // Without a change there is no screen copy. A change is stored even when there is no video mode,
  // so the next frame still uses it.
  if (x == m_iX && y == m_iY && pGrafico == m_pGrafico) return;
  m_iX = x, m_iY = y, m_pGrafico = pGrafico;
  RepintaPrimaria();
}

void GECursorRaton::DibujaEnBackBuffer() {
  if (!HayModo()) return;
  m_uFlags &= ~FLAG_FONDO;  // the back buffer is drawn anew every frame
  Actualiza(m_pDisplay->GetBackBuffer(), RectObjetivo(), false);
}

void GECursorRaton::RepintaPrimaria() {
  if (!HayModo()) return;
  Actualiza(m_pDisplay->GetPrimaria(), RectObjetivo(), true);
  m_pDisplay->present_primary();  // the patched front buffer reaches the screen between frames
}

void GECursorRaton::Actualiza(GESuperficieDD& destino, const TRect& t, bool bPrimaria) {
  // Stays empty for an invisible cursor; DibujoSimple then only restores the old pixels.
  TRect nuevo{};
  if (EsVisible()) {
    // Far-away corners are pinned so that the rectangle arithmetic stays in range.
    const auto esquina = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, -(1 << 28), 1 << 28)); };
    // The corner is the position minus the hot spot: (100, 80) with hot spot (3, 2) gives (97,
    // 78). Pinned at 2^28 and with sides of at most 2^16, corner plus size fits in 32 bits.
    nuevo = TRect{esquina(int64_t{m_iX} - m_pGrafico->m_iHotX), esquina(int64_t{m_iY} - m_pGrafico->m_iHotY),
                  int32_t(std::min<uint32_t>(m_pGrafico->m_uAncho, 1 << 16)),
                  int32_t(std::min<uint32_t>(m_pGrafico->m_uAlto, 1 << 16))};
  }
  if (bPrimaria && EsVisible() && (m_uFlags & FLAG_FONDO) && Solapan(nuevo, m_RectGuardado))
    MovimientoSolapado(destino, t, nuevo);
  else
    DibujoSimple(destino, t, bPrimaria, nuevo);
}

bool GECursorRaton::PreparaFondo(int32_t ancho, int32_t alto) {
  const TInfoSuperficie& i = m_Fondo.GetInfo();
  // The surface is kept while the clipped size stays the same. Otherwise it is made anew and its
  // pixels are lost, so callers must put the old background back before calling this.
  if (m_Fondo.EstaCreada() && i.uAncho == uint32_t(ancho) && i.uAlto == uint32_t(alto)) return true;
  return m_Fondo.CreaCompatible(m_pDisplay->GetDispositivo(), uint32_t(ancho), uint32_t(alto), true,
                                m_pDisplay->GetPrimaria()) == 0;
}

void GECursorRaton::DibujoSimple(GESuperficieDD& destino, const TRect& t, bool bPrimaria, const TRect& nuevo) {
  // Restoring comes before saving, or the new background would contain parts of the old cursor.
  if (m_uFlags & FLAG_FONDO) {
    destino.Blit(t.x + m_RectGuardado.x, t.y + m_RectGuardado.y, m_Fondo, 0, 0, m_RectGuardado.ancho,
                 m_RectGuardado.alto, false);
    m_uFlags &= ~FLAG_FONDO;
  }
  if (!EsVisible()) return;
  TPunto corte;
  const TRect s = Recorta(nuevo, t.ancho, t.alto, corte);
  if (s.ancho <= 0) return;
  if (!PreparaFondo(s.ancho, s.alto)) return;
  // Relative to t, not to the surface; each later use adds t.x and t.y again.
  m_RectGuardado = s;
  m_uFlags |= FLAG_FONDO;
  m_Fondo.Blit(0, 0, destino, t.x + s.x, t.y + s.y, s.ancho, s.alto, false);
  if (!bPrimaria) {
    GEContextoGrafico ctx;
    ctx.InitEnRect(&destino, t);
    ctx.DibujaGrafico(m_iX, m_iY, m_pGrafico, 0, nullptr, 1, 32, nullptr, 0);
    return;
  }
  // Composed off screen in the back buffer's format, then one copy to the screen.
  GESuperficieDD q;
  if (q.CreaCompatible(m_pDisplay->GetDispositivo(), uint32_t(s.ancho), uint32_t(s.alto), true,
                       m_pDisplay->GetBackBuffer()) != 0)
    return;
  q.Blit(0, 0, m_Fondo, 0, 0, s.ancho, s.alto, false);
  // The hot spot is moved by the cut-off part: with hot spot x 3 and 5 columns cut, the cursor
  // goes to x -2, its corner to -5, and column 5 lands at q's left edge.
  Dibuja(q, m_pGrafico->m_iHotX - corte.x, m_pGrafico->m_iHotY - corte.y, m_pGrafico);
  destino.Blit(t.x + s.x, t.y + s.y, q, 0, 0, s.ancho, s.alto, false);
}

void GECursorRaton::MovimientoSolapado(GESuperficieDD& destino, const TRect& t, const TRect& nuevo) {
  const TRect& s = m_RectGuardado;
  // The smallest rectangle around both: 32x32 at (100, 100) moved to (110, 104) gives 42x36 at
  // (100, 100).
  const int32_t ux = std::min(s.x, nuevo.x), uy = std::min(s.y, nuevo.y);
  const TRect u{ux, uy, std::max(s.x + s.ancho, nuevo.x + nuevo.ancho) - ux, std::max(s.y + s.alto, nuevo.y + nuevo.alto) - uy};
  m_uFlags &= ~FLAG_FONDO;
  TPunto corte;
  const TRect uc = Recorta(u, t.ancho, t.alto, corte);
  if (uc.ancho <= 0) return;
  GESuperficieDD q;
  if (q.CreaCompatible(m_pDisplay->GetDispositivo(), uint32_t(uc.ancho), uint32_t(uc.alto), true,
                       m_pDisplay->GetBackBuffer()) != 0)
    return;
  q.Blit(0, 0, destino, t.x + uc.x, t.y + uc.y, uc.ancho, uc.alto, false);
  q.Blit(s.x - uc.x, s.y - uc.y, m_Fondo, 0, 0, s.ancho, s.alto, false);  // the old cursor disappears
  // The new saved rectangle is clipped to the screen as in the plain draw.
  const TRect sn = Recorta(nuevo, t.ancho, t.alto, corte);
  if (sn.ancho > 0 && PreparaFondo(sn.ancho, sn.alto)) {
    // The background is taken from q after the old cursor is wiped and before the new one is
    // drawn, so it holds clean screen pixels. This assignment also changes s, which refers to the
    // same member, so s must not be read as the old rectangle from here on.
    m_RectGuardado = sn;
    m_uFlags |= FLAG_FONDO;
    m_Fondo.Blit(0, 0, q, sn.x - uc.x, sn.y - uc.y, sn.ancho, sn.alto, false);
  }
  Dibuja(q, m_iX - uc.x, m_iY - uc.y, m_pGrafico);
  // One copy changes the screen, so the area shared by both positions is never shown without a
  // cursor.
  destino.Blit(t.x + uc.x, t.y + uc.y, q, 0, 0, uc.ancho, uc.alto, false);
}
