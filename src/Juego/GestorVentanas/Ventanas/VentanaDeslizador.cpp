/*
 * Turns mouse events into a slider value and derives the thumb's place from it, and lets a second
 * kind of window follow the pointer. In the slider, EventoRaton changes m_nValor, ColocaPomo
 * recomputes m_rPomo from it and Avisa tells the parent, in that order, so the parent finds the
 * new value in place. Init must come before SetRango, because the thumb is placed from the track
 * start and length computed there. In both windows m_bArrastrando marks a drag in progress.
 */
#include "Juego/GestorVentanas/Ventanas/VentanaDeslizador.h"

#include <algorithm>
#include <new>

#include "AppWindow/EventoInput.h"
#include "Base/GestorStr.h"
#include "Base/MatematicaDet.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventanas_local.h"

using namespace ventanas;

namespace {
constexpr uint32_t kModoHabilitado = 17, kModoDeshabilitado = 19;
constexpr int32_t kCursorArrastre = 11;
constexpr int32_t kSeparacionTexto = 10;

// The 64-bit argument lets callers add or subtract first and clamp afterwards without overflow.
// std::clamp needs lo <= hi, so reversed limits collapse to lo: Limita(5, 10, 3) gives 10.
int32_t Limita(int64_t v, int32_t lo, int32_t hi) { return int32_t(std::clamp<int64_t>(v, lo, std::max(lo, hi))); }
}  // namespace

// --- slider --------------------------------------------------------------------------------

VentanaDeslizador::~VentanaDeslizador() { VentanaDeslizador::Cierra(); }

// Frees only the array of pointers, since the strings belong to the text table. The count returns
// to 0 so that Draw finds no label to index.
void VentanaDeslizador::LiberaTextos() {
  delete[] m_aszTextos;
  m_aszTextos = nullptr;
  m_nTextos = 0;
}

void VentanaDeslizador::Cierra() {
  LiberaTextos();
  Ventana::Cierra();
}

int32_t VentanaDeslizador::Init(int32_t iAncho, int32_t iAlto, int32_t iMargen, int32_t iAnchoPomo, int32_t iAltoPomo) {
  Cierra();
  m_bArrastrando = 0;
  m_nMinimo = m_nMaximo = m_nRango = m_nValor = 0;
  m_rPomo = TRect{};
  m_pGraficoPomo = nullptr;
  m_nColorTexto = 0;
  m_pFuenteTexto = nullptr;
  m_bHabilitado = 1;
  m_nAncho = iAncho;
  m_nAlto = iAlto;
  m_nMargen = iMargen;
  m_nAnchoPomo = iAnchoPomo;
  m_nAltoPomo = iAltoPomo;
  // The track is the path of the thumb's centre, hence half a thumb is kept free at each end.
  // Width 200, margin 10 and thumb 20 give start 20 and length 160: the centre runs from 20 to 180
  // and the thumb covers 10 to 190.
  m_nInicioPista = iMargen + iAnchoPomo / 2;
  m_nLargoPista = iAncho - 2 * iMargen - iAnchoPomo;
  Ventana::Init(0, nullptr, nullptr);
  m_bRaton = 0;
  return 0;
}

void VentanaDeslizador::SetPos(int32_t x, int32_t y) { SetRect(TRect{x, y, m_nAncho, m_nAlto}); }

void VentanaDeslizador::SetRango(int32_t iMinimo, int32_t iMaximo, int32_t iValor) {
  m_nMinimo = iMinimo;
  m_nMaximo = iMaximo;
  // The span of two int32_t limits may not fit in 32 bits, so it is computed wider and saturated.
  m_nRango = Limita(int64_t{iMaximo} - iMinimo, INT32_MIN, INT32_MAX);
  m_nValor = Limita(iValor, iMinimo, iMaximo);
  ColocaPomo();
}

// Does not notify the parent; the mouse code calls Avisa itself after a change.
void VentanaDeslizador::SetValor(int32_t iValor) {
  m_nValor = Limita(iValor, m_nMinimo, m_nMaximo);
  ColocaPomo();
}

void VentanaDeslizador::SetTextos(const uint32_t* aIds, int32_t n, const GEFuente* pFuente, int32_t iColor) {
  LiberaTextos();
  m_pFuenteTexto = pFuente;
  m_nColorTexto = iColor;
  // Without ids the slider stays unlabelled, though the font and colour above are already
  // replaced.
  if (!aIds || n <= 0) return;
  m_aszTextos = new (std::nothrow) const char*[size_t(n)];
  if (!m_aszTextos) return;
  m_nTextos = n;
  for (int32_t i = 0; i < n; ++i) m_aszTextos[i] = g_pGestorStr ? g_pGestorStr->GetStr(aIds[i]) : nullptr;
}

// The thumb's centre sits at the value's percentage of the track, counted from the minimum.
void VentanaDeslizador::ColocaPomo() {
  // Whole percentages, rounded down for an ordinary range: value 1 in 0 to 3 is 33, which on a
  // track of 160 starting at 20 puts the centre at 72.8. A range of 0 leaves the thumb at the
  // track start.
  const int64_t p = m_nRango != 0 ? (int64_t{m_nValor} - m_nMinimo) * 100 / m_nRango : 0;
  const float fCentro = float(p) * float(m_nLargoPista) * 0.01f + float(m_nInicioPista);
  m_rPomo = TRect{det::to_int32(fCentro) - m_nAnchoPomo / 2, m_nAlto / 2 - m_nAltoPomo / 2, m_nAnchoPomo, m_nAltoPomo};
}

void VentanaDeslizador::Avisa(int32_t iCodigo) {
  if (m_pPadre) m_pPadre->EventoHijo(this, iCodigo, 0);
}

void VentanaDeslizador::RatonSale() {
  m_bRaton = 0;
  Ventana::RatonSale();
}

void VentanaDeslizador::Activa() {
  m_bRaton = 1;
  m_bActiva = 1;
}

void VentanaDeslizador::Desactiva() {
  m_bRaton = 0;
  m_bActiva = 0;
}

void VentanaDeslizador::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (m_bHabilitado) {
    const int32_t x = e.a - m_rRect.x, y = e.b - m_rRect.y;
    // A press beside the thumb pages by a fifth of the range, but by at least 1 so that short
    // ranges still move: range 10 steps by 2, range 3 by 1.
    const int32_t paso = det::to_int32(std::max(float(m_nRango) * 0.2f, 1.0f));
    switch (e.iTipo) {
      case EVI_MOUSEMOVE:
        if (m_bArrastrando && m_nLargoPista != 0 && m_nRango != 0) {
          // Pixels from the track start become value units, rounded to the nearest. With range 10
          // on a track of 160, 42 pixels are 2.625 and give 3 above the minimum. Positions beyond
          // the ends are clamped.
          const float f = float(int64_t{x} - m_nInicioPista) * (float(m_nRango) / float(m_nLargoPista));
          const int32_t t = det::to_int32(f);
          const int64_t v = int64_t{t} + (f - float(t) > 0.5f ? 1 : 0) + m_nMinimo;
          m_nValor = Limita(v, m_nMinimo, m_nMaximo);
          ColocaPomo();
          Avisa(5);
        }
        break;
      case EVI_LBUTTONDOWN:
      // A double click counts as another press, so quick clicking keeps paging.
      case EVI_LBUTTONDBLCLK:
        if (PuntoEnRect(m_rPomo, x, y)) {
          m_bArrastrando = 1;
          if (m_pGestor) m_pGestor->Captura(this);
        } else if (x < m_rPomo.x) {
          SetValor(Limita(int64_t{m_nValor} - paso, INT32_MIN, INT32_MAX));
          Avisa(5);
        } else if (int64_t{x} >= int64_t{m_rPomo.x} + m_rPomo.ancho) {
          m_nValor = Limita(int64_t{m_nValor} + paso, m_nMinimo, m_nMaximo);
          ColocaPomo();
          Avisa(5);
        }
        break;
      case EVI_RBUTTONDOWN:
        Avisa(6);
        break;
      case EVI_LBUTTONUP:
        if (m_bArrastrando) {
          if (m_pGestor) m_pGestor->LiberaCaptura(this);
          Avisa(5);
          m_bArrastrando = 0;
        }
        break;
      default:
        break;
    }
  }
  Ventana::EventoRaton(iOrigen, e);
}

void VentanaDeslizador::Draw(GEContextoGrafico& ctx) {
  Ventana::Draw(ctx);
  GEContextoGrafico sub;
  int32_t d[2];
  PreparaContexto(sub, ctx, d);
  const uint32_t modo = m_bHabilitado ? kModoHabilitado : kModoDeshabilitado;
  // m_rPomo is relative to the window; d shifts it into the coordinates of the sub-context.
  const TRect pomo{m_rPomo.x + d[0], m_rPomo.y + d[1], m_rPomo.ancho, m_rPomo.alto};
  if (m_pGraficoPomo)
    sub.DibujaGrafico(pomo.x, pomo.y, m_pGraficoPomo, 0, nullptr, modo, 32, nullptr, 0);
  else
    sub.Rectangulo(pomo, sub.RGBToPixel(0, 0, 255), MODO_COPIA);
  // The value itself is the label index, not its distance from the minimum, so values below 0 or
  // past the last label show no text.
  if (m_nValor < 0 || m_nValor >= m_nTextos || !m_aszTextos[m_nValor] || !m_pFuenteTexto) return;
  const char* szTexto = m_aszTextos[m_nValor];
  // The label lies below the window, so it is drawn through ctx, and the sub-context's origin is
  // converted to ctx coordinates. With izq 100, width 200 and a text 50 wide, x is 175.
  const int32_t izq = sub.GetOrigenX() - ctx.GetOrigenX(), arriba = sub.GetOrigenY() - ctx.GetOrigenY();
  const int32_t x = izq + sub.GetAncho() / 2 - m_pFuenteTexto->GetAnchoTexto(szTexto) / 2;
  const int32_t y = arriba + sub.GetAlto() + m_pFuenteTexto->GetAltoLinea() + kSeparacionTexto;
  ctx.DibujaTexto(m_pFuenteTexto, x, y, uint16_t(m_nColorTexto), szTexto, modo);
}

// --- draggable window ----------------------------------------------------------------------

int32_t VentanaArrastrable::Init(const char* szNombre, const TRect* pRect) {
  Ventana::Init(0, szNombre, pRect);
  m_bArrastrando = 0;
  return 0;
}

void VentanaArrastrable::Cierra() { Ventana::Cierra(); }

int32_t VentanaArrastrable::GetCursorArrastre() { return m_bArrastrando ? kCursorArrastre : 0; }

void VentanaArrastrable::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (!m_bArrastrando && e.iTipo == EVI_LBUTTONDOWN && m_pPadre) {
    if (m_pGestor) m_pGestor->Captura(this);
    // The starting corner is kept for PierdeCaptura, the grab offset for the moves: a window at x
    // 100 pressed at 130 has offset 30, so a pointer at 150 puts it at 120.
    m_nXInicio = m_rRect.x;
    m_nYInicio = m_rRect.y;
    m_nAgarreX = e.a - m_rRect.x;
    m_nAgarreY = e.b - m_rRect.y;
    m_bArrastrando = 1;
  } else if (m_bArrastrando && e.iTipo == EVI_MOUSEMOVE) {
    SetRect(TRect{e.a - m_nAgarreX, e.b - m_nAgarreY, m_rRect.ancho, m_rRect.alto});
  } else if (m_bArrastrando && e.iTipo == EVI_LBUTTONUP) {
    // Cleared before the capture is released: PierdeCaptura moves the window back only while this
    // is set, so a finished drag keeps its new place even if the release calls it.
    m_bArrastrando = 0;
    if (m_pGestor) m_pGestor->LiberaCaptura(this);
  }
  Ventana::EventoRaton(iOrigen, e);
}

void VentanaArrastrable::PierdeCaptura() {
  if (!m_bArrastrando) return;
  SetRect(TRect{m_nXInicio, m_nYInicio, m_rRect.ancho, m_rRect.alto});
  m_bArrastrando = 0;
}

void VentanaArrastrable::Draw(GEContextoGrafico& ctx) {
  Ventana::Draw(ctx);
  ctx.RellenaRect(m_rRect, 0xFFFF, MODO_COPIA);
}
