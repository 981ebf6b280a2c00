// The menu screens: the page shown over a background centred on the frame.
#include "Base/GestorStr.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/Pantallas_local.h"
#include "Juego/Juego.h"

using namespace pantallas;

namespace {
constexpr uint32_t kModoMezcla = 3;  // 50% blend
constexpr int32_t kAnchoMenu = 640, kAltoMenu = 480;
}  // namespace

PantallaMenus::PantallaMenus(const char* szTitulo) : m_szTitulo(szTitulo) {}

PantallaMenus::~PantallaMenus() = default;

void PantallaMenus::LiberaFondo() {
  m_pGraficoFondo = nullptr;
  m_pFondo.reset();
  m_bFondo = false;
}

void PantallaMenus::CargaFondo(const char* szGrl, const char* szGrafico) {
  LiberaFondo();
  m_pFondo = std::make_unique<GELibreriaGrafica>();
  if (szGrl && m_pFondo->Carga(szGrl) == 0 && szGrafico) m_pGraficoFondo = m_pFondo->GetGrafico(szGrafico);
  m_bFondo = true;
}

void PantallaMenus::CargaFondoImagen(const char* szImagen, const char* szNombre) {
  LiberaFondo();
  m_pFondo = std::make_unique<GELibreriaGrafica>();
  if (szImagen && szNombre && m_pFondo->CargaJPEG(szImagen, szNombre) == 0) m_pGraficoFondo = m_pFondo->GetGrafico(szNombre);
  m_bFondo = true;
}

GEGrafico* PantallaMenus::GetGrafico(const char* szNombre) const {
  return m_pFondo && szNombre ? m_pFondo->GetGrafico(szNombre) : nullptr;
}

void PantallaMenus::Centro(const GEContextoGrafico& ctx, int32_t& x, int32_t& y) {
  x = ctx.GetAncho() / 2 - kAnchoMenu / 2;
  y = ctx.GetAlto() / 2 - kAltoMenu / 2;
}

void PantallaMenus::Draw(GEContextoGrafico& ctx) {
  int32_t x = 0, y = 0;
  if (ctx.GetAncho() != kAnchoMenu || ctx.GetAlto() != kAltoMenu) {
    Rellena(ctx, 0);
    Centro(ctx, x, y);
  }
  if (m_bFondo && m_pGraficoFondo)
    ctx.DibujaGrafico(x + m_pGraficoFondo->m_iHotX, y + m_pGraficoFondo->m_iHotY, m_pGraficoFondo, 0, nullptr,
                      kModoCopia, 32, nullptr, 0);
  else
    Rellena(ctx, 64);
  const char* szTitulo = g_pGestorStr && m_szTitulo[0] ? g_pGestorStr->GetStrId(m_szTitulo) : m_szTitulo;
  ctx.TextoDebug(x + 16, y + 16, ctx.RGBToPixel(255, 255, 255), 0, szTitulo);
}

void PantallaMenus::Entra() {
  Pantalla::SetModoVideo(kAnchoMenu, kAltoMenu);
  LiberaFondo();
}

void PantallaMenus::Sale() { LiberaFondo(); }

void PantallaMenusPrincipal::Entra() {
  PantallaMenus::Entra();
  m_szTitulo = m_bEscritorioTutorial ? "" : m_bOpcionesJuego ? "MOPJ" : m_bListaTutoriales ? "" : "MMAI";
  m_bEscritorioTutorial = m_bOpcionesJuego = m_bListaTutoriales = false;
}

// The network mission goes on under its menu.
void PantallaMenusJuegoRed::Run() {
  if (g_pGestorAplicacion && g_pGestorAplicacion->GetRed()) g_pGestorAplicacion->GetRed()->Run();
}

void PantallaMenusJuegoRed::Draw(GEContextoGrafico& ctx) {
  if (g_pJuego) g_pJuego->Draw(ctx);
  int32_t x, y;
  Centro(ctx, x, y);
  if (m_bFondo && m_pGraficoFondo)
    ctx.DibujaGrafico(x + m_pGraficoFondo->m_iHotX, y + m_pGraficoFondo->m_iHotY, m_pGraficoFondo, 0, nullptr,
                      kModoMezcla, 32, nullptr, 0);
  else
    ctx.RellenaRect(TRect{0, 0, ctx.GetAncho(), ctx.GetAlto()}, ctx.RGBToPixel(64, 64, 64), kModoMezcla);
  ctx.TextoDebug(x + 16, y + 16, ctx.RGBToPixel(255, 255, 255), 0, m_szTitulo);
}
