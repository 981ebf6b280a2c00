// The menu screens: the page shown over a background centred on the frame, the main menu's
// animated background and the menu music.
#include "Base/GestorStr.h"
#include "Base/Log.h"
#include <string_view>
#include "EngineGrafico/BitmapRLE16.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineSonido/SonidoStream.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/PaginasRed.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/Pantallas_local.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/Mision/Juego.h"
#include "Utils/ParametrosGlobales.h"

using namespace pantallas;

namespace {
constexpr const char* kAnimacionFondo = "DATA\\VIDEO\\tst.arlc";
constexpr const char* kMusicaMenu = "Menu";
}  // namespace

// Page codes index m_apPaginas directly and GetPagina takes this count as its upper bound, so a
// change in the number of codes stops the build here until the tables below have been looked at.
static_assert(NUM_PAGINAS_MENU == 22, "one slot per page code");

namespace {
// The pages of each host kind with their title codes ("" none), in the order they are built.
struct TPaginaHost {
  // Slot of m_apPaginas the built page goes into. A code used twice in one table would leave just
  // the later page, as the slot assignment in Crea destroys the earlier one.
  TPaginaMenu ePagina;
  const char* szClase;
  // Serves twice: it is the key of the title text and the string MuestraPagina compares with the
  // screen's own title code.
  const char* szCodigo;
  std::unique_ptr<PaginaMenu> (*fnCrea)();
};
// The bool arguments are fixed at compile time, so PaginaJugadores with false and with true gives
// two functions of the same plain pointer type, and both fit in fnCrea.
template <class T, bool... b>
std::unique_ptr<PaginaMenu> Nueva() {
  return std::make_unique<T>(b...);
}
// Two pages share the code MMIS here, so a search by code finds the one with the lower page code;
// reach the other through GetPagina.
const TPaginaHost kPaginasPrincipal[] = {
    {PAG_ESCRITORIO_TUTORIAL, "PaginaEscritorioTutorial", "", Nueva<PaginaEscritorioTutorial>},
    {PAG_TUTORIALES, "PaginaTutoriales", "", Nueva<PaginaTutoriales>},
    {PAG_CREDITOS, "PaginaCreditos", "", Nueva<PaginaCreditos>},
    {PAG_MENU_PRINCIPAL, "PaginaMenuPrincipal", "MMAI", Nueva<PaginaMenuPrincipal>},
    {PAG_JUGADORES, "PaginaJugadores", "MPLA", Nueva<PaginaJugadores, false>},
    {PAG_DIFICULTAD, "PaginaDificultad", "", Nueva<PaginaDificultad>},
    {PAG_MISIONES, "PaginaMisiones", "MMIS", Nueva<PaginaMisiones>},
    {PAG_MISIONES_DESARROLLO, "PaginaMisionesDesarrollo", "MMIS", Nueva<PaginaMisionesDesarrollo>},
    {PAG_CARGAR_PARTIDA, "PaginaCargarPartida", "MSGA", Nueva<PaginaCargarPartida>},
    {PAG_OPCIONES, "PaginaOpciones", "MOPT", Nueva<PaginaOpciones>},
    {PAG_NOTA_VIDEO, "PaginaNotaVideo", "MOPV", Nueva<PaginaNotaVideo>},
    {PAG_OPCIONES_SONIDO, "PaginaOpcionesSonido", "MOPS", Nueva<PaginaOpcionesSonido>},
    {PAG_OPCIONES_JUEGO, "PaginaOpcionesJuego", "MOPJ", Nueva<PaginaOpcionesJuego>},
    {PAG_JUGADORES_RED, "PaginaJugadoresRed", "MJRE", Nueva<PaginaJugadores, true>},
    {PAG_CONEXION_RED, "PaginaConexionRed", "MCON", Nueva<PaginaConexionRed>},
    {PAG_SESIONES_RED, "PaginaSesionesRed", "MSES", Nueva<PaginaSesionesRed>},
    {PAG_MISIONES_RED, "PaginaMisionesRed", "MCSE", Nueva<PaginaMisionesRed>},
    {PAG_FORMAR_COOPERATIVA, "PantallaMenuFormarPartidaRed_Cooperativa", "MFPC",
     Nueva<PantallaMenuFormarPartidaRed_Cooperativa>},
    {PAG_FORMAR_VERSUS, "PantallaMenuFormarPartidaRed_Versus", "MFPV", Nueva<PantallaMenuFormarPartidaRed_Versus>},
};
// The load page carries MSDA here and MSGA in the main menu's table, while MSGA here belongs to
// the save page: a code identifies a page only within its own table.
const TPaginaHost kPaginasJuego[] = {
    {PAG_IN_GAME, "PaginaInGame", "MING", Nueva<PaginaInGame, false>},
    {PAG_CARGAR_PARTIDA, "PaginaCargarPartida", "MSDA", Nueva<PaginaCargarPartida>},
    {PAG_GRABAR_PARTIDA, "PaginaGrabarPartida", "MSGA", Nueva<PaginaGrabarPartida>},
    {PAG_OPCIONES, "PaginaOpciones", "MOPT", Nueva<PaginaOpciones>},
    {PAG_NOTA_VIDEO, "PaginaNotaVideo", "MOPV", Nueva<PaginaNotaVideo>},
    {PAG_OPCIONES_SONIDO, "PaginaOpcionesSonido", "MOPS", Nueva<PaginaOpcionesSonido>},
    {PAG_OPCIONES_JUEGO, "PaginaOpcionesJuego", "MOPJ", Nueva<PaginaOpcionesJuego>},
};
// The sound, game option and video note pages are not built for this host, so GetPagina gives null
// for their codes.
const TPaginaHost kPaginasJuegoRed[] = {
    {PAG_IN_GAME_RED, "PaginaInGameRed", "MING", Nueva<PaginaInGame, true>},
    {PAG_CARGAR_PARTIDA, "PaginaCargarPartida", "MSDA", Nueva<PaginaCargarPartida>},
    {PAG_GRABAR_PARTIDA, "PaginaGrabarPartida", "MSGA", Nueva<PaginaGrabarPartida>},
    {PAG_OPCIONES, "PaginaOpciones", "MOPT", Nueva<PaginaOpciones>},
};
}  // namespace

// The two contexts are independent: iContextoVentanas travels with each event to the window
// manager, iContextoPaginas chooses the page table in Crea and the way GrabaRapida saves.
PantallaMenus::PantallaMenus(const char* szTitulo, int32_t iContextoVentanas, int32_t iContextoPaginas)
    : m_szTitulo(szTitulo), m_iContextoVentanas(iContextoVentanas), m_iContextoPaginas(iContextoPaginas) {}

// Derived parts are already gone when this runs, so the call names the Fin that can still be
// executed.
PantallaMenus::~PantallaMenus() { PantallaMenus::Fin(); }

// Returns 1 before any page exists if the window manager does not start. A page context that
// matches none of the three hosts builds no pages and still returns 0.
int32_t PantallaMenus::Crea() {
  m_pVentanas = std::make_unique<GestorVentanas>();
  if (m_pVentanas->Init() != 0) return 1;
  int32_t w, h;
  // The display size is read once, and each page of the table is built with this same rectangle.
  paginas::TamDisplay(w, h);
  const TRect rect{0, 0, w, h};
  auto Construye = [&](const auto& tabla) {
    for (const TPaginaHost& p : tabla) {
      auto pPagina = p.fnCrea();
      // Code and class are in place before Construye, so a page can already read them while it
      // builds itself.
      pPagina->SetCodigo(p.szCodigo);
      pPagina->SetClase(p.szClase);
      pPagina->Construye(this, m_iContextoPaginas, *p.szCodigo ? paginas::Texto(p.szCodigo) : "", rect);
      m_apPaginas[size_t(p.ePagina)] = std::move(pPagina);
    }
  };
  if (m_iContextoPaginas == paginas::HOST_PRINCIPAL) Construye(kPaginasPrincipal);
  if (m_iContextoPaginas == paginas::HOST_JUEGO) Construye(kPaginasJuego);
  if (m_iContextoPaginas == paginas::HOST_JUEGO_RED) Construye(kPaginasJuegoRed);
  return 0;
}

// The pages are the screen's: the manager lets the shown one go before it ends.
void PantallaMenus::Fin() {
  // The cleanup is for an initialised screen; the base Fin is called in either case, which lets
  // the destructor call Fin again after an explicit one.
  if (m_bInicializada) {
    if (m_pVentanas) {
      m_pVentanas->SetRaiz(nullptr);
      m_pVentanas->Fin();
    }
    // Both are plain pointers into m_apPaginas, so they are cleared before the pages are
    // destroyed.
    m_pPagina = m_pPaginaPendiente = nullptr;
    m_bCambio = false;
    for (auto& p : m_apPaginas) p.reset();
    m_pVentanas.reset();
    LiberaFondo();
  }
  PantallaBase::Fin();
}

// Null has two meanings: a code outside 0 to 21, or a valid code whose page this host does not
// build, such as PAG_CREDITOS in the game menus. Callers that pass the result to SetPagina then
// show no page.
PaginaMenu* PantallaMenus::GetPagina(int32_t iPagina) const {
  return iPagina >= 0 && iPagina < NUM_PAGINAS_MENU ? m_apPaginas[size_t(iPagina)].get() : nullptr;
}

// Gives the code of the page now shown, which changes with navigation, and not the title code the
// screen was constructed with.
const char* PantallaMenus::GetTitulo() const { return m_pPagina ? m_pPagina->GetCodigo() : ""; }

// While m_iProfundidad is above 0 the window manager is still working through the current page's
// windows, so the change is noted and carried out on the way out. If several are asked for in one
// pass, the last one wins. Null is a valid request and means no page.
void PantallaMenus::SetPagina(PaginaMenu* pPagina) {
  if (m_iProfundidad > 0) {
    m_bCambio = true;
    m_pPaginaPendiente = pPagina;
    return;
  }
  AplicaPagina(pPagina);
}

// The old page is deactivated while its background still exists, and the background is freed
// before the new page is activated; freeing it later would throw away one that Activa had just
// loaded.
void PantallaMenus::AplicaPagina(PaginaMenu* pPagina) {
  if (m_pPagina) m_pPagina->Desactiva();
  LiberaFondo();
  // From here on the member is read and not the argument: if Activa itself changes page, that
  // nested change is applied at once, and SetRaiz then receives the page that ended up current.
  m_pPagina = pPagina;
  if (m_pPagina) m_pPagina->Activa();
  if (m_pVentanas) m_pVentanas->SetRaiz(m_pPagina);
  if (m_pPagina) GLOG("INF: Pagina de menu: %s\n", m_pPagina->GetClase());
}

// Acts at depth 0 alone. If an event arrives inside Run, the depth goes 1, 2, 1 and the inner call
// leaves the change alone; the outer Run brings it to 0 and applies it.
void PantallaMenus::CambioPendiente() {
  while (m_iProfundidad == 0 && m_bCambio) {
    // Lowered before the page is applied, so that a request noted meanwhile is not wiped and gets
    // another turn of the loop.
    m_bCambio = false;
    AplicaPagina(m_pPaginaPendiente);
  }
}

// The first page of the screen: the one of its title code.
void PantallaMenus::MuestraPagina() {
  // Slots are searched in page code order and the first match is kept. Without a match p stays
  // null and the screen opens with no page.
  PaginaMenu* p = nullptr;
  for (auto& q : m_apPaginas)
    if (q && !p && std::string_view(q->GetCodigo()) == m_szTitulo) p = q.get();
  SetPagina(p);
}

void PantallaMenus::Run() {
  // The counter brackets the call so that a page change asked for by a window waits until the
  // manager has returned.
  ++m_iProfundidad;
  if (m_pVentanas) m_pVentanas->Run();
  --m_iProfundidad;
  CambioPendiente();
}

void PantallaMenus::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  ++m_iProfundidad;
  // Same bracket as in Run: a button that changes page is handled to the end before its page is
  // deactivated.
  if (m_pVentanas) EventoVentanas(*m_pVentanas, m_iContextoVentanas, e);
  --m_iProfundidad;
  CambioPendiente();
}

void PantallaMenus::RatonFuera() {
  if (m_pVentanas) m_pVentanas->RatonFuera();
}

void PantallaMenus::CapturaCambiada() {
  if (m_pVentanas) m_pVentanas->AnulaCaptura();
}

int32_t PantallaMenus::GetCursor() { return m_pVentanas ? m_pVentanas->GetCursor() : 0; }

// The graphic belongs to the library, so the pointer is dropped first. Pointers got through
// GetGrafico die here too.
void PantallaMenus::LiberaFondo() {
  m_pGraficoFondo = nullptr;
  m_pFondo.reset();
  m_bFondo = false;
}

// m_bFondo records that the page asked for a background, not that it loaded. After a failed load
// DibujaFondo returns false and the screen is painted grey, and the main menu does not fall back
// to its animation.
void PantallaMenus::CargaFondo(const char* szGrl, const char* szGrafico) {
  LiberaFondo();
  m_pFondo = std::make_unique<GELibreriaGrafica>();
  if (szGrl && m_pFondo->Carga(szGrl) == 0 && szGrafico) m_pGraficoFondo = m_pFondo->GetGrafico(szGrafico);
  m_bFondo = true;
}

// The decoded picture is entered in the library under szNombre and fetched by that same name, so
// drawing and freeing work as for a background from a library file.
void PantallaMenus::CargaFondoImagen(const char* szImagen, const char* szNombre) {
  LiberaFondo();
  m_pFondo = std::make_unique<GELibreriaGrafica>();
  if (szImagen && szNombre && m_pFondo->CargaJPEG(szImagen, szNombre) == 0) m_pGraficoFondo = m_pFondo->GetGrafico(szNombre);
  m_bFondo = true;
}

// Looks in the library of the current background, so a page can take more graphics from it; the
// result must not be kept across a page change.
GEGrafico* PantallaMenus::GetGrafico(const char* szNombre) const {
  return m_pFondo && szNombre ? m_pFondo->GetGrafico(szNombre) : nullptr;
}

// --- music ------------------------------------------------------------------------------------

void PantallaMenus::ArrancaMusica() {
  if (!g_pSonidoStream) return;
  // Without preferences loaded the music plays at full volume, 1.0.
  const float fVolumen = g_pPreferencias ? g_pPreferencias->m_fVolMusicaJuego : 1.0f;
  // The handle is kept for Stop and SetVolumen; both treat 0 as no music playing.
  m_iMusica = g_pSonidoStream->PlayLoop(kMusicaMenu, fVolumen, 0);
}

// Clearing the handle makes a second call harmless, which matters because the actions below stop
// the music and the screen's Sale does so again.
void PantallaMenus::ParaMusica() {
  if (g_pSonidoStream && m_iMusica != 0) g_pSonidoStream->Stop(m_iMusica);
  m_iMusica = 0;
}

void PantallaMenus::SetVolumenMusica(float fVolumen) {
  if (g_pSonidoStream && m_iMusica != 0) g_pSonidoStream->SetVolumen(m_iMusica, fVolumen);
}

// --- drawing ----------------------------------------------------------------------------------

bool PantallaMenus::DibujaFondo(GEContextoGrafico& ctx, int32_t x, int32_t y) {
  // False tells the caller that nothing was painted and that it has to fill the frame itself.
  if (!m_bFondo || !m_pGraficoFondo) return false;
  DibujaFondoMenu(ctx, x, y, *m_pGraficoFondo);
  return true;
}

void PantallaMenus::Draw(GEContextoGrafico& ctx) {
  int32_t x, y;
  // On a 1024x768 frame this paints black and gives x = 512 - 320 = 192 and y = 384 - 240 = 144;
  // on 640x480 it paints nothing and gives 0, 0.
  Marco(ctx, x, y);
  if (!DibujaFondo(ctx, x, y)) Rellena(ctx, 64);
  if (m_pVentanas) m_pVentanas->Draw(ctx);
}

void PantallaMenus::Entra() {
  Pantalla::SetModoVideo(kAnchoMenu, kAltoMenu);
  // Done before the page is shown, since the page may load its own background when activated.
  LiberaFondo();
  MuestraPagina();
}

void PantallaMenus::Sale() {
  // A change still waiting must not bring a page back once the screen has been left.
  m_bCambio = false;
  if (m_pPagina) m_pPagina->Desactiva();
  m_pPagina = nullptr;
  LiberaFondo();
  if (m_pVentanas) m_pVentanas->SetRaiz(nullptr);
}

// --- what the pages ask beyond the front end --------------------------------------------------

void PantallaMenus::ArrancaMision() {
  // When a page's own handler calls this, SetPagina(nullptr) is merely noted, so the page remains
  // current until the handler returns. The network flag is set before the start, so that the
  // mission starts with the right value.
  ParaMusica();
  SetPagina(nullptr);
  if (g_pInfoPartidaRed) g_pInfoPartidaRed->m_bPartidaRed = false;
  if (g_pGestorPartidas) g_pGestorPartidas->ArrancaMision();
}

void PantallaMenus::ArrancaMisionRed() {
  ParaMusica();
  SetPagina(nullptr);
  if (g_pInfoPartidaRed) g_pInfoPartidaRed->m_bPartidaRed = true;
  if (g_pGestorPartidas) g_pGestorPartidas->ArrancaMisionRed();
}

bool PantallaMenus::CargaPartida(int32_t iSlot) {
  // The load comes first: if it fails, the page and the music stay as they were and the player can
  // choose again.
  if (!g_pGestorPartidas || !g_pGestorPartidas->CargaSlot(iSlot)) return false;
  ParaMusica();
  SetPagina(nullptr);
  return true;
}

bool PantallaMenus::CargaRapida() {
  ParaMusica();
  if (!g_pGestorPartidas || !g_pGestorPartidas->CargaRapida()) return false;
  SetPagina(nullptr);
  return true;
}

void PantallaMenus::GrabaRapida() {
  // Outside a network game the save is made at once and the menu stays open.
  if (m_iContextoPaginas != paginas::HOST_JUEGO_RED) {
    if (g_pGestorPartidas) g_pGestorPartidas->GrabaRapida();
    return;
  }
  // The network driver saves on every machine; the menu closes.
  ParaMusica();
  if (GARed* pRed = g_pGestorAplicacion ? g_pGestorAplicacion->GetRed() : nullptr) pRed->m_bPideGrabaRapida = 1;
  VuelveAlJuego();
}

void PantallaMenus::AbandonaMision() {
  SetPagina(nullptr);
  ParaMusica();
  // Leaving is handed over as a command, with its ownership, instead of being carried out inside
  // the menu's own call.
  if (g_pGestorAplicacion) g_pGestorAplicacion->PideComando(std::make_unique<ComandoVuelveAlMenu>());
}

void PantallaMenus::ReiniciaMision() {
  SetPagina(nullptr);
  ParaMusica();
  if (g_pGestorPartidas) g_pGestorPartidas->ReiniciaMision();
  if (g_pParametrosGlobales) g_pParametrosGlobales->Carga();
}

// The music is not stopped here; for the single play menu PantallaMenusJuego::Sale does it.
void PantallaMenus::VuelveAlJuego() {
  SetPagina(nullptr);
  if (g_pGestorAplicacion) g_pGestorAplicacion->PideJuego();
}

// Every machine stops at one tick; the game ends once the server has heard them all.
void PantallaMenus::AbandonaPartidaRed() {
  SetPagina(nullptr);
  if (GARed* pRed = g_pGestorAplicacion ? g_pGestorAplicacion->GetRed() : nullptr) pRed->m_bPideAbandono = 1;
  if (g_pGestorAplicacion) g_pGestorAplicacion->PideJuego();
}

void PantallaMenus::ReiniciaPartidaRed() {
  ParaMusica();
  SetPagina(nullptr);
  if (g_pGestorPartidas) g_pGestorPartidas->PideReinicioRed();
  if (g_pGestorAplicacion) g_pGestorAplicacion->PideJuego();
}

// --- main menu --------------------------------------------------------------------------------

PantallaMenusPrincipal::PantallaMenusPrincipal() : PantallaMenus("MMAI", 5, 0) {}

PantallaMenusPrincipal::~PantallaMenusPrincipal() = default;

void PantallaMenusPrincipal::LiberaAnimacion() { m_pAnimacion.reset(); }

void PantallaMenusPrincipal::Entra() {
  // The three flags are one-shot requests for the next entry, tested in this order: with both
  // m_bOpcionesJuego and m_bListaTutoriales set, the options page is shown. All are cleared below,
  // so the entry after that opens the main page.
  const TPaginaMenu ePagina = m_bEscritorioTutorial ? PAG_ESCRITORIO_TUTORIAL
                              : m_bOpcionesJuego    ? PAG_OPCIONES_JUEGO
                              : m_bListaTutoriales  ? PAG_TUTORIALES
                                                    : PAG_MENU_PRINCIPAL;
  m_bEscritorioTutorial = m_bOpcionesJuego = m_bListaTutoriales = false;
  Pantalla::SetModoVideo(kAnchoMenu, kAltoMenu);
  LiberaFondo();
  SetPagina(GetPagina(ePagina));
  m_pAnimacion = std::make_unique<GEAnimacionRLE16>();
  // A missing animation is not an error for the menu: the pointer goes back to null and Draw
  // paints grey instead.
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
  // The animation stands still while a page has its own background, and goes on from the same
  // position afterwards.
  if (m_bFondo || !m_pAnimacion) return;
  // A null sequence ends the loop. After 10 runs sequence 0 has moved 6 frames and sequence 1 has
  // moved 5, so neighbours drift apart.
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
    // The animation is drawn at 0, 0 of a sub-context, so its coordinates are relative to the
    // centred 640x480 rectangle.
    GEContextoGrafico sub;
    sub.InitSubContexto(ctx, TRect{x, y, kAnchoMenu, kAltoMenu});
    if (sub.GetAncho() > 0 && sub.GetAlto() > 0) {
      // The background is asked for only once the animation is loaded. Where it leaves part of the
      // rectangle free, black goes under it so that an earlier page does not show through.
      if (m_pAnimacion->EstaCargada() && !CubreMenu(m_pAnimacion->GetFondo())) RellenaMenu(ctx, x, y);
      m_pAnimacion->Dibuja(sub, 0, 0);
      bDibujado = true;
    }
  }
  // Reached undrawn when the page has a background of its own, when there is no animation, or when
  // the sub-context is empty.
  if (!bDibujado && !DibujaFondo(ctx, x, y)) Rellena(ctx, 64);
  if (m_pVentanas) m_pVentanas->Draw(ctx);
}

// --- in-game menus ----------------------------------------------------------------------------

// The mission's senses hold while its menu is shown, in single play only: one player's menu must
// not hold only his machine's senses.
void PantallaMenusJuego::Entra() {
  PantallaMenus::Entra();
  ArrancaMusica();
  if (g_pJuego && !(g_pInfoPartidaRed && g_pInfoPartidaRed->m_bPartidaRed)) g_pJuego->SetMenuAbierto(1);
}

void PantallaMenusJuego::Sale() {
  PantallaMenus::Sale();
  ParaMusica();
  // Released without looking at the network flag, so the mission is let go even if that flag
  // changed while the menu was open.
  if (g_pJuego) g_pJuego->SetMenuAbierto(0);
}

// The network mission goes on under its menu, which has no music.
void PantallaMenusJuegoRed::Run() {
  PantallaMenus::Run();
  if (g_pGestorAplicacion && g_pGestorAplicacion->GetRed()) g_pGestorAplicacion->GetRed()->Run();
}

// Calls the PantallaMenus version directly, which leaves out both the music and the hold on the
// mission that PantallaMenusJuego adds.
void PantallaMenusJuegoRed::Entra() { PantallaMenus::Entra(); }

void PantallaMenusJuegoRed::Sale() { PantallaMenus::Sale(); }

void PantallaMenusJuegoRed::Draw(GEContextoGrafico& ctx) {
  if (g_pJuego) g_pJuego->Draw(ctx);
  int32_t x, y;
  // Centro and not Marco, because Marco would paint black over the mission just drawn. The
  // background, or grey 64, is then blended at half: a channel at 200 comes out near (200 + 64) /
  // 2 = 132.
  Centro(ctx, x, y);
  if (m_bFondo && m_pGraficoFondo)
    ctx.DibujaGrafico(x + m_pGraficoFondo->m_iHotX, y + m_pGraficoFondo->m_iHotY, m_pGraficoFondo, 0, nullptr,
                      kModoMezcla, 32, nullptr, 0);
  else
    ctx.RellenaRect(TRect{0, 0, ctx.GetAncho(), ctx.GetAlto()}, ctx.RGBToPixel(64, 64, 64), kModoMezcla);
  if (m_pVentanas) m_pVentanas->Draw(ctx);
}
