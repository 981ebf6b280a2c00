#include "GestionAplicacion/PaginaMenu.h"

#include <string_view>

#include "AppWindow/EventoInput.h"
#include "Base/GestorStr.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/Pantallas_local.h"
#include "Juego/GestorPartidas.h"

namespace {
// The world's score record; the mission logic that keeps it is not built yet.
void* PuntuacionIntendencia() { return nullptr; }
}  // namespace

void PaginaMenu::Build(Pantalla* pHost, int32_t iContexto, const char* szTitulo, const TRect& rect) {
  Init(0, nullptr, &rect);
  m_pHost = pHost;
  m_iContexto = iContexto;
  SetTitulo(szTitulo);
}

void PaginaMenu::Draw(GEContextoGrafico& ctx) {
  Ventana::Draw(ctx);
  if (m_szTitulo.empty()) return;
  constexpr int32_t kAnchoMenu = 640, kAltoMenu = 480, kMargen = 16;
  int32_t x = 0, y = 0;
  if (ctx.GetAncho() != kAnchoMenu || ctx.GetAlto() != kAltoMenu) {
    x = ctx.GetAncho() / 2 - kAnchoMenu / 2;
    y = ctx.GetAlto() / 2 - kAltoMenu / 2;
  }
  const char* szTexto = g_pGestorStr ? g_pGestorStr->GetStrId(m_szTitulo.c_str()) : m_szTitulo.c_str();
  const uint16_t uBlanco = ctx.RGBToPixel(255, 255, 255);
  // The title is Windows-1252, which the code-page-437 debug font cannot show: the menus' font
  // draws it, the debug font only while no font is loaded.
  const GEFuente* pFuente = g_pFuente19Color;
  if (!pFuente || !pFuente->EstaCargada()) {
    ctx.TextoDebug(x + kMargen, y + kMargen, uBlanco, 0, szTexto);
    return;
  }
  // Glyphs are drawn their offset above the text position: put their tops at the margin.
  const int32_t iOffset = pFuente->GetOffsetComun() == GEFuente::OFFSET_VARIABLE ? 0 : pFuente->GetOffsetComun();
  ctx.DibujaTexto(pFuente, x + kMargen, y + kMargen + iOffset, uBlanco, szTexto, pantallas::kModoCopia);
}

void PaginaMensaje::Draw(GEContextoGrafico& ctx) {
  auto* pHost = dynamic_cast<PantallaMensajeIntendencia*>(GetHost());
  if (!pHost) return;
  constexpr int32_t kAnchoLetra = 8;  // the debug printer's cell
  const std::string_view texto = pHost->GetTexto();
  const int32_t x = ctx.GetAncho() / 2 - int32_t(texto.size()) * kAnchoLetra / 2;
  const uint16_t blanco = ctx.RGBToPixel(255, 255, 255);
  ctx.TextoDebug(x, ctx.GetAlto() / 2 - 16, blanco, 0, pHost->GetTexto());
  const char* szCont = g_pGestorStr ? g_pGestorStr->GetStrId("CONT") : "CONT";
  ctx.TextoDebug(ctx.GetAncho() / 2 - 2 * kAnchoLetra, ctx.GetAlto() / 2 + 16, blanco, 0, szCont);
}

bool PaginaMensaje::EventoTeclado(int32_t, const TEventoInput& e) {
  // Alt+Enter is the full-screen toggle, not a way on.
  if (e.iTipo != EVI_KEYDOWN || (e.a != 13 && e.a != 27) || (e.uModificadores & MOD_ALT)) return false;
  Continua();
  return true;
}

void PaginaMensaje::Continua() {
  if (m_iTipo == 1 && g_pGestorAplicacion) g_pGestorAplicacion->PideJuego();
  if (m_iTipo == 2 && g_pGestorPartidas) g_pGestorPartidas->ReiniciaMision();
  if (m_iTipo == 3) {
    if (auto* pHost = dynamic_cast<PantallaMensajeIntendencia*>(GetHost()))
      pHost->MuestraPuntuacion(4, PuntuacionIntendencia());
  }
}
