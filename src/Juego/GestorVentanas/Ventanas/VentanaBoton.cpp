#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"

#include <cstring>
#include <typeinfo>

#include "AppWindow/EventoInput.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "Juego/GestorVentanas/Ventanas/Ventanas_local.h"

using namespace ventanas;

namespace {
constexpr int32_t kLadoSinGrafico = 10;
constexpr int32_t kLadoCasilla = 20;
constexpr int32_t kMargenCasilla = 25;
constexpr uint32_t kTextoNormal = 1, kTextoResaltado = 0x11;

// The hot key of a text: the character after its first "&" (none when "&" ends the text).
int32_t TeclaDeTexto(const char* sz) {
  const char* p = sz ? std::strchr(sz, '&') : nullptr;
  return p && p[1] ? static_cast<unsigned char>(p[1]) : -1;
}
}  // namespace

// --- graphic button ------------------------------------------------------------------------

int32_t VentanaBoton::Init(bool bSiempreVisible, bool bAreaRectangular) {
  Cierra();
  Ventana::Init(0, nullptr, nullptr);
  m_bSiempreVisible = bSiempreVisible;
  m_bAreaRectangular = bAreaRectangular;
  m_bRaton = 0;
  m_pGrafico = nullptr;
  m_bTranslucido = 0;
  CambiaTrabajo();
  return 0;
}

void VentanaBoton::Cierra() { Ventana::Cierra(); }

uint32_t VentanaBoton::TrabajoPropio() {
  // A class built on this one may run or draw on its own.
  if (typeid(*this) != typeid(VentanaBoton)) return Ventana::TrabajoPropio();
  return m_pGrafico && !m_bRaton && !m_bSiempreVisible ? 0 : kTrabajoDibujo;
}

void VentanaBoton::SetGrafico(GEGrafico* pGrafico) {
  m_pGrafico = pGrafico;
  CambiaTrabajo();
  static constexpr float kFactores[] = {1.0f, 1.4f};
  FilasBrillo(pGrafico, kFactores, 2);
}

void VentanaBoton::SetPos(int32_t x, int32_t y) {
  const int32_t w = m_pGrafico ? int32_t(m_pGrafico->m_uAncho) : kLadoSinGrafico;
  const int32_t h = m_pGrafico ? int32_t(m_pGrafico->m_uAlto) : kLadoSinGrafico;
  SetRect(TRect{x, y, w, h});
}

void VentanaBoton::SetPosCentro(int32_t x, int32_t y) {
  const int32_t w = m_pGrafico ? int32_t(m_pGrafico->m_uAncho) : kLadoSinGrafico;
  const int32_t h = m_pGrafico ? int32_t(m_pGrafico->m_uAlto) : kLadoSinGrafico;
  SetRect(TRect{x - w / 2, y - h / 2, w, h});
}

bool VentanaBoton::Contiene(int32_t x, int32_t y) {
  if (!m_pGrafico || m_bAreaRectangular) return Ventana::Contiene(x, y);
  const int64_t gx = int64_t{x} - m_rRect.x, gy = int64_t{y} - m_rRect.y;
  if (gx < 0 || gy < 0 || gx > UINT32_MAX || gy > UINT32_MAX) return false;
  return !m_pGrafico->EsTransparente(uint32_t(gx), uint32_t(gy));
}

void VentanaBoton::Avisa(int32_t iCodigo) {
  if (m_pPadre) m_pPadre->EventoHijo(this, iCodigo, 0);
}

void VentanaBoton::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (e.iTipo == EVI_LBUTTONDOWN || e.iTipo == EVI_LBUTTONDBLCLK) Avisa(1);
  if (e.iTipo == EVI_RBUTTONDOWN || e.iTipo == EVI_RBUTTONDBLCLK) Avisa(2);
  Ventana::EventoRaton(iOrigen, e);
}

void VentanaBoton::RatonEntra() {
  m_bRaton = 1;
  CambiaTrabajo();
}

void VentanaBoton::RatonSale() {
  m_bRaton = 0;
  CambiaTrabajo();
  Ventana::RatonSale();
}

void VentanaBoton::Activa() {
  m_bRaton = 1;
  m_bActiva = 1;
  CambiaTrabajo();
}

void VentanaBoton::Desactiva() {
  m_bRaton = 0;
  m_bActiva = 0;
  CambiaTrabajo();
}

void VentanaBoton::TeclaRapida(int32_t) { Avisa(1); }
void VentanaBoton::Pulsa() { Avisa(1); }

void VentanaBoton::Draw(GEContextoGrafico& ctx) {
  Ventana::Draw(ctx);
  // An overlay away from the mouse draws nothing.
  if (m_pGrafico && !m_bRaton && !m_bSiempreVisible) return;
  GEContextoGrafico sub;
  int32_t d[2];
  PreparaContexto(sub, ctx, d);
  if (!m_pGrafico) {
    sub.RellenaRect(TRect{d[0], d[1], m_rRect.ancho, m_rRect.alto}, sub.RGBToPixel(255, 0, 255), MODO_COPIA);
    return;
  }
  const uint32_t fila = m_bRaton && m_bSiempreVisible ? 1 : 0;
  sub.DibujaGrafico(d[0], d[1], m_pGrafico, fila, nullptr, m_bTranslucido ? MODO_MEZCLA : MODO_COPIA, 32, nullptr, 0);
}

// --- text button ---------------------------------------------------------------------------

int32_t VentanaBotonTexto::Init(const GEFuente* pFuente, int32_t iColorNormal, int32_t iColorRaton,
                                const char* szTexto, int32_t iTeclaRapida, const TRect* pRect) {
  Cierra();
  Ventana::Init(0, szTexto, pRect);
  m_pFuente = pFuente;
  m_nColorNormal = iColorNormal;
  m_nColorRaton = iColorRaton;
  m_bRaton = 0;
  m_bHabilitado = 1;
  m_nTeclaRapida = iTeclaRapida != -1 ? iTeclaRapida : TeclaDeTexto(szTexto);
  return 0;
}

void VentanaBotonTexto::Cierra() { Ventana::Cierra(); }

int32_t VentanaBotonTexto::GetAncho() { return m_pFuente ? m_pFuente->GetAnchoTexto(m_szNombre) : 0; }

void VentanaBotonTexto::SetPosCentro(int32_t x, int32_t y) {
  const int32_t w = GetAncho(), h = m_pFuente ? m_pFuente->GetAltoLinea() : 0;
  SetRect(TRect{x - w / 2, y - h / 2, w, h});
}

void VentanaBotonTexto::Avisa(int32_t iCodigo) {
  if (m_pPadre) m_pPadre->EventoHijo(this, iCodigo, 0);
}

void VentanaBotonTexto::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (m_bHabilitado) {
    if (e.iTipo == EVI_LBUTTONDOWN) Avisa(1);
    if (e.iTipo == EVI_RBUTTONDOWN) Avisa(2);
  }
  Ventana::EventoRaton(iOrigen, e);
}

void VentanaBotonTexto::RatonEntra() { m_bRaton = 1; }

void VentanaBotonTexto::RatonSale() {
  m_bRaton = 0;
  Ventana::RatonSale();
}

void VentanaBotonTexto::Activa() {
  m_bRaton = 1;
  m_bActiva = 1;
}

void VentanaBotonTexto::Desactiva() {
  m_bRaton = 0;
  m_bActiva = 0;
}

void VentanaBotonTexto::TeclaRapida(int32_t) { Avisa(1); }
void VentanaBotonTexto::Pulsa() { Avisa(1); }

void VentanaBotonTexto::DibujaTextoBoton(GEContextoGrafico& ctx, GEContextoGrafico& sub, const int32_t d[2],
                                         int32_t& xTexto) {
  TRectTexto caja{0, 0, 0, 0};
  if (m_pFuente) m_pFuente->Medida(0, 0, m_szNombre, caja);
  const int32_t x = m_rRect.ancho / 2 - caja.ancho / 2;
  const int32_t y = m_rRect.alto / 2 - caja.alto / 2 - caja.y;
  xTexto = x + d[0];
  const bool bResaltado = m_bRaton && m_bHabilitado;
  const int32_t color = bResaltado ? m_nColorRaton : m_nColorNormal;
  sub.DibujaTexto(m_pFuente, x + d[0], y + d[1], uint16_t(color), m_szNombre, bResaltado ? kTextoResaltado : kTextoNormal);
  if (!m_bHabilitado)
    sub.RellenaRect(TRect{x, y - caja.alto, caja.ancho, caja.alto + 1}, sub.RGBToPixel(64, 64, 64), MODO_MEZCLA);
  if (bResaltado) DrawResaltado(ctx, m_rRect.x, m_rRect.y, m_rRect.ancho, m_rRect.alto);
}

void VentanaBotonTexto::Draw(GEContextoGrafico& ctx) {
  Ventana::Draw(ctx);
  GEContextoGrafico sub;
  int32_t d[2];
  PreparaContexto(sub, ctx, d);
  int32_t xTexto;
  DibujaTextoBoton(ctx, sub, d, xTexto);
}

// --- check box -----------------------------------------------------------------------------

int32_t VentanaCasilla::Init(const GEFuente* pFuente, int32_t iColorNormal, int32_t iColorRaton, const char* szTexto,
                             bool bMarcada, int32_t iTeclaRapida, const TRect* pRect) {
  const int32_t r = VentanaBotonTexto::Init(pFuente, iColorNormal, iColorRaton, szTexto, iTeclaRapida, pRect);
  m_bMarcada = bMarcada;
  return r;
}

int32_t VentanaCasilla::GetAncho() { return VentanaBotonTexto::GetAncho() + kMargenCasilla; }

void VentanaCasilla::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (m_bHabilitado && (e.iTipo == EVI_LBUTTONDOWN || e.iTipo == EVI_RBUTTONDOWN)) m_bMarcada = !m_bMarcada;
  VentanaBotonTexto::EventoRaton(iOrigen, e);
}

void VentanaCasilla::Draw(GEContextoGrafico& ctx) {
  Ventana::Draw(ctx);
  GEContextoGrafico sub;
  int32_t d[2];
  PreparaContexto(sub, ctx, d);
  int32_t x;
  DibujaTextoBoton(ctx, sub, d, x);
  const uint16_t magenta = sub.RGBToPixel(255, 0, 255);
  sub.Rectangulo(TRect{x, 0, kLadoCasilla, kLadoCasilla}, magenta, MODO_COPIA);
  if (!m_bMarcada) return;
  sub.Linea(x, 0, x + kLadoCasilla, kLadoCasilla, magenta);
  sub.Linea(x + kLadoCasilla - 1, 0, x - 1, kLadoCasilla, magenta);
}
