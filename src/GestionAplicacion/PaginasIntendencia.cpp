// The end-of-mission screen's pages: the mission logic's three messages and the score page.
#include <cstdio>
#include <new>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Paginas_local.h"
#include "Juego/Dificultad.h"
#include "GestionAplicacion/Pantallas.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"

using namespace paginas;

namespace {
// Enter or Esc going down, whatever the modifiers (there is no way back from these pages); but
// Alt+Enter stays the screens' full-screen toggle.
bool EsContinuar(const TEventoInput& e) {
  if (e.iTipo != EVI_KEYDOWN) return false;
  return e.a == VK_ESC || (e.a == VK_ENTER && !(e.uModificadores & MOD_ALT));
}

// The score of the running mission, as its mission logic gives it.
bool PuntuacionDelMundo(PuntuacionMision& p) {
  // The result is false without a world, without mission logic, or when that logic does not
  // implement IPuntuacionMision, since dynamic_cast then yields null. Use p after a true result
  // and not otherwise.
  const auto* pPuntuacion = g_pMundo ? dynamic_cast<const IPuntuacionMision*>(g_pMundo->m_pIntendencia) : nullptr;
  return pPuntuacion && pPuntuacion->DamePuntuacion(p);
}

// OFFSET_VARIABLE is a marker, not a distance, so it counts as 0 here. Added to y as it stands, it
// would shift the text by a meaningless amount.
int32_t Offset(const GEFuente* f) {
  return f->GetOffsetComun() == GEFuente::OFFSET_VARIABLE ? 0 : f->GetOffsetComun();
}
}  // namespace

// --- messages ---------------------------------------------------------------------------------

int32_t PaginaMensaje::ConstruyeVentana(PantallaMensajeIntendencia* pPantalla) {
  if (PaginaVentana::Init(pPantalla) != 0) return 1;
  m_pContinuar = CreaBotonTexto(*this, g_pFuente14, 0, COLOR_TEXTO_LUZ, Texto("CONT"));
  return 0;
}

void PaginaMensaje::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  // The button is centred on x 320 from the page's origin, the same axis on which Draw centres the
  // message. The test covers a call that comes before ConstruyeVentana has made the button.
  if (m_pContinuar) m_pContinuar->SetPosCentro(m_iOrigenX + 320, m_iOrigenY + 447);
}

void PaginaMensaje::Entra() {
  ColocaPagina();
  if (m_pPantalla) m_pPantalla->FondoIntendencia("INTENDENCIA");
}

void PaginaMensaje::Draw(GEContextoGrafico& ctx) {
  Ventana::Draw(ctx);
  const GEFuente* f = g_pFuente14;
  if (!m_pPantalla || !f) return;
  const char* szTexto = m_pPantalla->GetTexto();
  // Half the text width is taken off the centre: a message 100 pixels wide starts 270 from the
  // origin. Type 3 is drawn 15 pixels higher than the other types.
  const int32_t x = m_iOrigenX + 320 - f->GetAnchoTexto(szTexto) / 2;
  const int32_t y = m_iOrigenY + (m_iTipo == 3 ? 260 : 275);
  ctx.DibujaTexto(f, x, y + Offset(f), 0, szTexto, 1);
}

bool PaginaMensaje::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!EsContinuar(e)) return false;
  Continua();
  return true;
}

void PaginaMensaje::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if (pHijo == m_pContinuar && iCodigo == AVISO_PULSADO) Continua();
}

// The page's type picks what follows: 1 asks for the game, 2 restarts the mission and 3 goes on to
// the score page. Both the keyboard and the button end here.
void PaginaMensaje::Continua() {
  if (m_iTipo == 1 && g_pGestorAplicacion) g_pGestorAplicacion->PideJuego();
  if (m_iTipo == 2 && g_pGestorPartidas) g_pGestorPartidas->ReiniciaMision();
  if (m_iTipo == 3 && m_pPantalla) {
    PuntuacionMision p;
    if (PuntuacionDelMundo(p)) {
      m_pPantalla->MuestraPuntuacion(4, &p);
    } else {
      GLOG("WAR: La logica de la mision no da puntuacion\n");
      // The score page is asked for even when there is no score, so the player is not held on this
      // message.
      m_pPantalla->MuestraPuntuacion(4, nullptr);
    }
  }
}

// --- score ------------------------------------------------------------------------------------

PaginaPuntuacion::PaginaPuntuacion() = default;
// Destroying m_pLibreria needs the complete GELibreriaGrafica type, which is included here.
PaginaPuntuacion::~PaginaPuntuacion() = default;

int32_t PaginaPuntuacion::ConstruyeVentana(PantallaMensajeIntendencia* pPantalla) {
  if (PaginaVentana::Init(pPantalla) != 0) return 1;
  m_pContinuar = CreaBoton();
  return 0;
}

// Hours are not cut at two digits: 100 hours and more keep all their digits.
void PaginaPuntuacion::FormateaTiempo(uint32_t uTicks, char* szBuffer, size_t uTam) {
  // There are 25 ticks to a second, hence 90000 to an hour. For example, 95000 ticks are 3800
  // seconds: h is 1, m is 200 / 60 = 3 and s is 3800 % 60 = 20, giving "01:03:20".
  const uint32_t h = uTicks / 90000u, m = (uTicks / 25u % 3600u) / 60u, s = uTicks / 25u % 60u;
  std::snprintf(szBuffer, uTam, "%02u:%02u:%02u", h, m, s);
}

// Draw prints the two texts made here as they are, so a new score has to come in through this
// method for the time and the count to agree with the ratings.
void PaginaPuntuacion::SetPuntuacion(const PuntuacionMision& p) {
  m_Puntuacion = p;
  FormateaTiempo(p.iTicks, m_szTiempo, sizeof m_szTiempo);
  std::snprintf(m_szCuenta, sizeof m_szCuenta, "%d", int32_t(p.iCuenta));
}

void PaginaPuntuacion::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  Coloca(m_pContinuar, 232, 443);
}

void PaginaPuntuacion::Entra() {
  m_pLibreria = std::make_unique<GELibreriaGrafica>();
  if (m_pLibreria->Carga("DATA\\MENUS\\SCORE.GRL") == 0) {
    m_pMedalla = m_pLibreria->GetGrafico("MEDALLA");
    if (GEGrafico* g = m_pLibreria->GetGrafico("SCORECONTINUE"); g && m_pContinuar) m_pContinuar->SetGrafico(g);
  } else {
    // A failed load leaves the page without medals or button picture, but the texts are still
    // drawn and the button still works.
    m_pLibreria.reset();
  }
  ColocaPagina();
  if (m_pPantalla) m_pPantalla->CargaFondo("DATA\\MENUS\\SCORE.GRL", "SCORE");
}

void PaginaPuntuacion::Sale() {
  // The button and m_pMedalla point at graphics taken from m_pLibreria, so both are cleared before
  // the library is destroyed.
  if (m_pContinuar) m_pContinuar->SetGrafico(nullptr);
  m_pMedalla = nullptr;
  m_pLibreria.reset();
}

// Page coordinates without the origin, as the score picture is laid out.
void PaginaPuntuacion::Draw(GEContextoGrafico& ctx) {
  const GEFuente* f = FuenteListas();
  const uint16_t blanco = 0xFFFF;
  if (f) {
    ctx.DibujaTexto(f, 480, 108 + Offset(f), blanco, m_szTiempo, 17);
    const char* szNivel = GetNombreNivelDificultad(GetNivelDificultad());
    ctx.DibujaTexto(f, 522 - f->GetAnchoTexto(szNivel) / 2, 152 + Offset(f), blanco, szNivel, 17);
    ctx.DibujaTexto(f, 522 - f->GetAnchoTexto(m_szCuenta) / 2, 211 + Offset(f), blanco, m_szCuenta, 17);
  }
  // Without the medal graphic the whole block is skipped, the error text included.
  if (m_pMedalla) {
    for (int32_t i = 0; i < NUM_VALORACIONES_MISION; ++i) {
      const int32_t r = m_Puntuacion.aValoraciones[size_t(i)];
      const int32_t y = kYValoraciones[i];
      // A rating from 1 to 5 is drawn as that many medals, 44 pixels apart: 3 gives medals at x
      // 223, 267 and 311, each moved by the hot spot. Any other value prints the error text in
      // that row instead.
      if (r >= 1 && r <= 5) {
        for (int32_t k = 0; k < r; ++k)
          ctx.DibujaGrafico(223 + 44 * k + m_pMedalla->m_iHotX, y + m_pMedalla->m_iHotY, m_pMedalla, 0, nullptr, 1, 32,
                            nullptr, 0);
      } else if (f) {
        ctx.DibujaTexto(f, 223, y + 26 + Offset(f), blanco, "ERROR: NO CALCULABLE", 17);
      }
    }
  }
  if (g_pPreferencias && g_pPreferencias->m_bEspecial && g_pFuente14) {
    constexpr int32_t kY[4] = {152, 205, 257, 308};
    for (size_t i = 0; i < 4; ++i) {
      char sz[16];
      // The width of 5 lines the figures up on the right. The longest 32-bit value takes 11
      // characters and the terminator, so 16 bytes are enough.
      std::snprintf(sz, sizeof sz, "%5d", m_Puntuacion.aDatosDesarrollo[i]);
      ctx.DibujaTexto(g_pFuente14, 0, kY[i] + Offset(g_pFuente14), ctx.RGBToPixel(255, 0, 255), sz, 1);
    }
  }
  // The base class draws last here, unlike on the message page, so what it draws lands over the
  // score.
  Ventana::Draw(ctx);
}

bool PaginaPuntuacion::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!EsContinuar(e)) return false;
  Continua();
  return true;
}

void PaginaPuntuacion::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if (pHijo == m_pContinuar && iCodigo == AVISO_PULSADO) Continua();
}

void PaginaPuntuacion::Continua() {
  // The network case is tested first and returns, so a network game goes back to the menu even if
  // the mission manager has a next mission.
  if (g_pInfoPartidaRed && g_pInfoPartidaRed->m_bPartidaRed) {
    // The network driver's ending comes with network play.
    GLOG("WAR: El fin de la partida en red espera al juego en red\n");
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideComando(std::make_unique<ComandoVuelveAlMenu>());
    return;
  }
  if (g_pGestorPartidas && g_pGestorPartidas->HaySiguienteMision()) {
    g_pGestorPartidas->SiguienteMision();
    return;
  }
  if (g_pGestorAplicacion) g_pGestorAplicacion->PideComando(std::make_unique<ComandoVuelveAlMenu>());
}
