// The menu screens: the page shown over a background centred on the frame, the main menu's
// animated background and the menu music.
#include "Base/GestorStr.h"
#include "EngineGrafico/BitmapRLE16.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineSonido/SonidoStream.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "GestionAplicacion/PaginaMenu.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/Pantallas_local.h"
#include "Juego/Mision/Juego.h"

using namespace pantallas;

namespace {
constexpr uint32_t kModoMezcla = 3;  // 50% blend
constexpr const char* kAnimacionFondo = "DATA\\VIDEO\\tst.arlc";
constexpr const char* kMusicaMenu = "Menu";
}  // namespace

PantallaMenus::PantallaMenus(const char* szTitulo, int32_t iContextoVentanas, int32_t iContextoPaginas)
    : m_szTitulo(szTitulo), m_iContextoVentanas(iContextoVentanas), m_iContextoPaginas(iContextoPaginas) {}

PantallaMenus::~PantallaMenus() { PantallaMenus::Fin(); }

int32_t PantallaMenus::Crea() {
  m_pVentanas = std::make_unique<GestorVentanas>();
  if (m_pVentanas->Init() != 0) return 1;
  int32_t w = kAnchoMenu, h = kAltoMenu;
  if (g_ServiciosVentana.fnGetModo) g_ServiciosVentana.fnGetModo(w, h);
  m_pPagina = std::make_unique<PaginaMenu>();
  m_pPagina->Build(this, m_iContextoPaginas, m_szTitulo, TRect{0, 0, w, h});
  return 0;
}

// The page is the screen's: the manager lets it go before it ends.
void PantallaMenus::Fin() {
  if (m_bInicializada) {
    if (m_pVentanas) {
      m_pVentanas->SetRaiz(nullptr);
      m_pVentanas->Fin();
    }
    m_pPagina.reset();
    m_pVentanas.reset();
  }
  PantallaBase::Fin();
}

void PantallaMenus::MuestraPagina() {
  if (!m_pPagina || !m_pVentanas) return;
  m_pPagina->Desactiva();
  m_pPagina->SetTitulo(m_szTitulo);
  m_pPagina->Activa();
  m_pVentanas->SetRaiz(m_pPagina.get());
}

void PantallaMenus::Run() {
  if (m_pVentanas) m_pVentanas->Run();
}

void PantallaMenus::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  if (m_pVentanas) EventoVentanas(*m_pVentanas, m_iContextoVentanas, e);
}

void PantallaMenus::RatonFuera() {
  if (m_pVentanas) m_pVentanas->RatonFuera();
}

void PantallaMenus::CapturaCambiada() {
  if (m_pVentanas) m_pVentanas->AnulaCaptura();
}

int32_t PantallaMenus::GetCursor() { return m_pVentanas ? m_pVentanas->GetCursor() : 0; }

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

// --- music ------------------------------------------------------------------------------------

void PantallaMenus::ArrancaMusica() {
  if (!g_pSonidoStream) return;
  const float fVolumen = g_pPreferencias ? g_pPreferencias->m_fVolMusicaJuego : 1.0f;
  m_iMusica = g_pSonidoStream->PlayLoop(kMusicaMenu, fVolumen, 0);
}

void PantallaMenus::ParaMusica() {
  if (g_pSonidoStream && m_iMusica != 0) g_pSonidoStream->Stop(m_iMusica);
  m_iMusica = 0;
}

void PantallaMenus::SetVolumenMusica(float fVolumen) {
  if (g_pSonidoStream && m_iMusica != 0) g_pSonidoStream->SetVolumen(m_iMusica, fVolumen);
}

// --- drawing ----------------------------------------------------------------------------------

bool PantallaMenus::DibujaFondo(GEContextoGrafico& ctx, int32_t x, int32_t y) {
  if (!m_bFondo || !m_pGraficoFondo) return false;
  ctx.DibujaGrafico(x + m_pGraficoFondo->m_iHotX, y + m_pGraficoFondo->m_iHotY, m_pGraficoFondo, 0, nullptr,
                    kModoCopia, 32, nullptr, 0);
  return true;
}

void PantallaMenus::Draw(GEContextoGrafico& ctx) {
  int32_t x, y;
  Marco(ctx, x, y);
  if (!DibujaFondo(ctx, x, y)) Rellena(ctx, 64);
  if (m_pVentanas) m_pVentanas->Draw(ctx);
}

void PantallaMenus::Entra() {
  Pantalla::SetModoVideo(kAnchoMenu, kAltoMenu);
  LiberaFondo();
  MuestraPagina();
}

void PantallaMenus::Sale() {
  LiberaFondo();
  if (m_pPagina) m_pPagina->Desactiva();
  if (m_pVentanas) m_pVentanas->SetRaiz(nullptr);
}

// --- main menu --------------------------------------------------------------------------------

PantallaMenusPrincipal::PantallaMenusPrincipal() : PantallaMenus("MMAI", 5, 0) {}

PantallaMenusPrincipal::~PantallaMenusPrincipal() = default;

void PantallaMenusPrincipal::LiberaAnimacion() { m_pAnimacion.reset(); }

void PantallaMenusPrincipal::Entra() {
  m_szTitulo = m_bEscritorioTutorial ? "" : m_bOpcionesJuego ? "MOPJ" : m_bListaTutoriales ? "" : "MMAI";
  PantallaMenus::Entra();
  m_bEscritorioTutorial = m_bOpcionesJuego = m_bListaTutoriales = false;
  m_pAnimacion = std::make_unique<GEAnimacionRLE16>();
  if (m_pAnimacion->CargaFichero(kAnimacionFondo) != 0) LiberaAnimacion();
  ArrancaMusica();
}

void PantallaMenusPrincipal::Sale() {
  PantallaMenus::Sale();
  ParaMusica();
  LiberaAnimacion();
}

// Even sequences advance 0.6 of a frame per run, odd ones 0.5, each keeping its loop mode.
void PantallaMenusPrincipal::Run() {
  PantallaMenus::Run();
  if (m_bFondo || !m_pAnimacion) return;
  for (uint32_t i = 0; GESecuenciaRLE16* s = m_pAnimacion->GetSecuencia(i); ++i) {
    float fPosicion = 0;
    uint32_t uModo = 0;
    if (s->GetPosicion(&fPosicion, &uModo)) s->SetPosicion(fPosicion + (i % 2 == 0 ? 0.6f : 0.5f), uModo);
  }
}

void PantallaMenusPrincipal::Draw(GEContextoGrafico& ctx) {
  int32_t x, y;
  Marco(ctx, x, y);
  bool bDibujado = false;
  if (!m_bFondo && m_pAnimacion) {
    GEContextoGrafico sub;
    sub.InitSubContexto(ctx, TRect{x, y, kAnchoMenu, kAltoMenu});
    if (sub.GetAncho() > 0 && sub.GetAlto() > 0) {
      m_pAnimacion->Dibuja(sub, 0, 0);
      bDibujado = true;
    }
  }
  if (!bDibujado && !DibujaFondo(ctx, x, y)) Rellena(ctx, 64);
  if (m_pVentanas) m_pVentanas->Draw(ctx);
}

// --- in-game menus ----------------------------------------------------------------------------

void PantallaMenusJuego::EventoInput(const TEventoInput& e) {
  PantallaMenus::EventoInput(e);
  if (EsEscape(e, false) && g_pGestorAplicacion) g_pGestorAplicacion->PideJuego();
}

void PantallaMenusJuego::Entra() {
  PantallaMenus::Entra();
  ArrancaMusica();
}

void PantallaMenusJuego::Sale() {
  PantallaMenus::Sale();
  ParaMusica();
}

// The network mission goes on under its menu, which has no music.
void PantallaMenusJuegoRed::Run() {
  PantallaMenus::Run();
  if (g_pGestorAplicacion && g_pGestorAplicacion->GetRed()) g_pGestorAplicacion->GetRed()->Run();
}

void PantallaMenusJuegoRed::Entra() { PantallaMenus::Entra(); }

void PantallaMenusJuegoRed::Sale() { PantallaMenus::Sale(); }

void PantallaMenusJuegoRed::Draw(GEContextoGrafico& ctx) {
  if (g_pJuego) g_pJuego->Draw(ctx);
  int32_t x, y;
  Centro(ctx, x, y);
  if (m_bFondo && m_pGraficoFondo)
    ctx.DibujaGrafico(x + m_pGraficoFondo->m_iHotX, y + m_pGraficoFondo->m_iHotY, m_pGraficoFondo, 0, nullptr,
                      kModoMezcla, 32, nullptr, 0);
  else
    ctx.RellenaRect(TRect{0, 0, ctx.GetAncho(), ctx.GetAlto()}, ctx.RGBToPixel(64, 64, 64), kModoMezcla);
  if (m_pVentanas) m_pVentanas->Draw(ctx);
}
