// The main menu, the profile pages, the campaign's mission list, the difficulty page and the
// developer's mission list.
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

#include "AppWindow/EventoInput.h"
#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/Dificultad.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/Paginas_local.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Juego/Mision/Campaign.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/GestorVentanas/Ventanas/VentanaDeslizador.h"
#include "Juego/Mision/Perfiles.h"

using namespace paginas;

// --- common to the menu pages -----------------------------------------------------------------

void PaginaMenuHost::VeA(TPaginaMenu ePagina) {
  // A page with no host drops the request here, so the pages call VeA without checking m_pHost
  // themselves.
  if (!m_pHost) return;
  PaginaMenu* p = m_pHost->GetPagina(ePagina);
  // An id the host has no page for is logged and the current page stays, so a wrong id never hands
  // SetPagina a null page.
  if (!p) {
    GLOG("WAR: La pagina de menu %d no existe en esta pantalla\n", int(ePagina));
    return;
  }
  m_pHost->SetPagina(p);
}

// The Entra methods that ask Grafico for pictures call this first, naming the graphics file and
// the picture inside it. Keep that order when adding a page.
void PaginaMenuHost::Fondo(const char* szGrl, const char* szGrafico) {
  if (m_pHost) m_pHost->CargaFondo(szGrl, szGrafico);
}

namespace paginas {

// Ownership passes to the parent when MeteHijo accepts the button. If it refuses, the button is
// still ours and is deleted here. Callers see nullptr for both a failed allocation and a refusal,
// so a stored pointer has to be tested before use.
VentanaBotonTexto* CreaBotonTexto(Ventana& padre, const GEFuente* pFuente, int32_t iNormal, int32_t iLuz,
                                  const char* szTexto) {
  auto* b = new (std::nothrow) VentanaBotonTexto();
  if (!b) return nullptr;
  b->Init(pFuente, iNormal, iLuz, szTexto, -1, nullptr);
  if (!padre.MeteHijo(b)) {
    delete b;
    return nullptr;
  }
  return b;
}

// Follows the same ownership contract as CreaBotonTexto. Size and range are set before the bar is
// handed to the parent, so the parent never receives an unprepared child.
VentanaDeslizador* CreaBarra(Ventana& padre, int32_t iAncho, int32_t iAlto, int32_t iMargen, int32_t iAnchoPomo,
                             int32_t iAltoPomo, int32_t iMin, int32_t iMax, int32_t iValor) {
  auto* b = new (std::nothrow) VentanaDeslizador();
  if (!b) return nullptr;
  b->Init(iAncho, iAlto, iMargen, iAnchoPomo, iAltoPomo);
  b->SetRango(iMin, iMax, iValor);
  if (!padre.MeteHijo(b)) {
    delete b;
    return nullptr;
  }
  return b;
}

// Takes final coordinates: the callers add m_iOrigenX and m_iOrigenY themselves before calling. A
// bar that could not be created is skipped.
void ColocaBarra(VentanaDeslizador* pBarra, int32_t x, int32_t y) {
  if (pBarra) pBarra->SetPos(x, y);
}

// Packs up to four characters into one number, the first in the highest byte: "RLAN" gives
// 0x524C414E. A shorter text leaves the low bytes at zero, so "AB" gives 0x41420000. Null or an
// empty text gives 0, and anything after the fourth character is ignored.
uint32_t IdTexto(const char* szId) {
  uint32_t u = 0;
  // The cast to uint8_t comes before the widening: on a platform with signed char, a character
  // above 127 would otherwise spread ones over the bytes already packed.
  for (int i = 0; i < 4 && szId && szId[i]; ++i) u |= uint32_t(uint8_t(szId[i])) << (24 - 8 * i);
  return u;
}

}  // namespace paginas

// --- main menu --------------------------------------------------------------------------------

namespace {
// This table and the two after it are read with the same button index, so a new button needs an
// entry in each, at the same place.
constexpr const char* kIdsPrincipal[PaginaMenuPrincipal::NUM_BOTONES] = {"SPLA", "MPLY", "OPTI", "CRED", "TUTO", "EXIT"};
// Heights of the button centres, 45 pixels apart on screen but not in table order: the fifth
// entry, 284, sits between 239 and 329.
constexpr int32_t kYPrincipal[PaginaMenuPrincipal::NUM_BOTONES] = {194, 239, 329, 374, 284, 419};
// The exit button's entry is NUM_PAGINAS_MENU, which is no page. EventoHijo deals with SALIR
// before it reads this table.
constexpr TPaginaMenu kDestinoPrincipal[PaginaMenuPrincipal::NUM_BOTONES] = {
    PAG_JUGADORES, PAG_JUGADORES_RED, PAG_OPCIONES, PAG_CREDITOS, PAG_TUTORIALES, NUM_PAGINAS_MENU};
}  // namespace

// Returns 1 when Init fails, before a button is created, and 0 otherwise. A button that could not
// be created stays null without making the construction fail, which is why SetRect tests each
// pointer.
int32_t PaginaMenuPrincipal::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo,
                                       const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  for (int32_t i = 0; i < NUM_BOTONES; ++i)
    m_apBotones[size_t(i)] = CreaBotonTexto(*this, g_pFuente19Color, COLOR_TEXTO, COLOR_TEXTO_LUZ, Texto(kIdsPrincipal[i]));
  // The focus order is spelled out from top to bottom of the screen. Running through the indices
  // instead would make the arrow keys jump, since the tutorial button is drawn third but stored
  // fifth.
  for (int32_t i : {SOLO, MULTI, TUTORIAL, OPCIONES, CREDITOS, SALIR}) AnadeFoco(m_apBotones[size_t(i)]);
  return 0;
}

// The page rectangle goes to the base class first, then the buttons are centred on one column, 320
// to the right of the page origin.
void PaginaMenuPrincipal::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  for (int32_t i = 0; i < NUM_BOTONES; ++i)
    if (m_apBotones[size_t(i)]) m_apBotones[size_t(i)]->SetPosCentro(m_iOrigenX + 320, m_iOrigenY + kYPrincipal[i]);
}

void PaginaMenuPrincipal::Entra() {
  ColocaPagina();
  // Coming back to the main menu forgets both the profile and the mission, so a choice made on an
  // earlier visit cannot leak into the next path through the menus.
  if (g_pGestorPartidas) {
    g_pGestorPartidas->m_iPerfil = -1;
    g_pGestorPartidas->SetMision(nullptr, nullptr);
  }
  FocoInicial();
}

void PaginaMenuPrincipal::Sale() { SetFoco(nullptr); }

// Acts on a press and ignores other notices. Leaving the program works under whichever host shows
// the page, while the page changes need HOST_PRINCIPAL.
void PaginaMenuPrincipal::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if (iCodigo != AVISO_PULSADO) return;
  for (int32_t i = 0; i < NUM_BOTONES; ++i) {
    if (pHijo != m_apBotones[size_t(i)]) continue;
    if (i == SALIR) {
      if (g_ServiciosVentana.fnPideFinPrograma) g_ServiciosVentana.fnPideFinPrograma();
    } else if (m_iTipoHost == HOST_PRINCIPAL) {
      VeA(kDestinoPrincipal[i]);
    }
  }
}

bool PaginaMenuPrincipal::EventoTeclado(int32_t, const TEventoInput& e) {
  if (e.iTipo != EVI_KEYDOWN) return false;
  // Development mode opens two extras below: the mission list on M and the rolling dialogs on
  // Alt+R and Alt+P. Without it these keys are reported as not handled.
  const bool bDesarrollo = g_pGestorAplicacion && g_pGestorAplicacion->ModoDesarrollo();
  // Plain keys are settled inside this block, since each case returns. A key with a modifier skips
  // it and reaches the Alt test further down.
  if (e.uModificadores == 0) {
    switch (e.a) {
      case VK_ENTER: PulsaHijoActivo(); return true;
      case VK_ARRIBA:
      case VK_ABAJO: MueveFoco(e.a); return true;
      case 'M':
        if (bDesarrollo && m_iTipoHost == HOST_PRINCIPAL) VeA(PAG_MISIONES_DESARROLLO);
        // In development mode M counts as handled even under another host, where it opens nothing.
        return bDesarrollo;
      default: return false;
    }
  }
  // The rolling dialogs, recording (R) and playback (P); over a full screen the key is taken all
  // the same.
  if (e.uModificadores == MOD_ALT && (e.a == 'R' || e.a == 'P') && bDesarrollo) {
    // The service pointers may be unset. With no full-screen query the program counts as windowed,
    // and with no dialog service the key does nothing but is still taken.
    const TServiciosVentana& s = g_ServiciosVentana;
    const bool bPantallaCompleta = s.fnEsPantallaCompleta && s.fnEsPantallaCompleta();
    if (!bPantallaCompleta && s.fnAbreDialogoDesarrollo)
      s.fnAbreDialogoDesarrollo(e.a == 'R' ? "LISTAROLLINGREC" : "LISTAROLLING");
    return true;
  }
  return false;
}

// Joystick buttons map onto the keyboard's actions: 1 presses the focused button, 4 moves the
// focus up and 5 moves it down.
void PaginaMenuPrincipal::Notifica(int32_t, const TEventoInput& e) {
  if (e.iTipo != EVI_JOYDOWN) return;
  if (e.a == 1) PulsaHijoActivo();
  if (e.a == 4) MueveFoco(VK_ARRIBA);
  if (e.a == 5) MueveFoco(VK_ABAJO);
}

// --- profiles ---------------------------------------------------------------------------------

namespace {
// Pictures and positions share the button index: accept, delete, edit, new. On screen the new
// button stands at 139, between delete at 111 and edit at 169.
constexpr const char* kGraficosJugadores[PaginaJugadores::NUM_BOTONES] = {"accept", "delete", "edit", "new"};
constexpr int32_t kPosJugadores[PaginaJugadores::NUM_BOTONES][2] = {{234, 444}, {481, 111}, {481, 169}, {481, 139}};
}  // namespace

int32_t PaginaJugadores::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  // The buttons are made once and have no picture yet. Entra gives them one on each visit and Sale
  // takes it away.
  for (auto& b : m_apBotones) b = CreaBoton();
  return 0;
}

void PaginaJugadores::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  for (int32_t i = 0; i < NUM_BOTONES; ++i) Coloca(m_apBotones[size_t(i)], kPosJugadores[i][0], kPosJugadores[i][1]);
  Coloca(m_pLista, 173, 106, 292, 241);
}

void PaginaJugadores::Entra() {
  // The list lives from Entra to Sale. It has to exist before ColocaPagina, as no later step here
  // gives it a position.
  m_pLista = CreaLista();
  Fondo("DATA\\MENUS\\PLAYERS.GRL", "PLAYERS");
  for (int32_t i = 0; i < NUM_BOTONES; ++i)
    if (m_apBotones[size_t(i)]) m_apBotones[size_t(i)]->SetGrafico(Grafico(kGraficosJugadores[i]));
  ColocaPagina();
  if (m_pLista && g_pPerfiles) {
    m_pLista->Vacia(true);
    for (int32_t i = 0; i < g_pPerfiles->GetNumPerfiles(); ++i) {
      const CPerfil* p = g_pPerfiles->GetPerfilPorIndice(i);
      if (!p) continue;
      // Each row carries the profile's id, so accepting, renaming and deleting work by id and do
      // not depend on the row's position.
      auto* f = new (std::nothrow) FilaPerfil(FuenteListas(), p->m_sNombre.c_str(), p->m_iId);
      // A row the list refuses still belongs to this code and is deleted. An accepted row is the
      // list's.
      if (f && !m_pLista->MeteFila(f)) delete f;
    }
  }
  // No profile is in force while the user is choosing. Acepta sets it again.
  if (g_pGestorPartidas) g_pGestorPartidas->m_iPerfil = -1;
}

// The buttons outlive the visit, so their pictures are detached here and none keeps pointing at a
// graphic of a page that has been left.
void PaginaJugadores::Sale() {
  for (VentanaBoton* b : m_apBotones)
    if (b) b->SetGrafico(nullptr);
  BorraLista(m_pLista);
}

// Does nothing without a selected row. Otherwise the profile is recorded first, then m_bRed
// decides between the campaign list and the network connections.
void PaginaJugadores::Acepta() {
  auto* f = m_pLista ? static_cast<FilaPerfil*>(m_pLista->GetSeleccionada()) : nullptr;
  if (!f) return;
  if (g_pGestorPartidas) g_pGestorPartidas->m_iPerfil = f->m_iId;
  if (m_iTipoHost != HOST_PRINCIPAL) return;
  if (!m_bRed) {
    VeA(PAG_MISIONES);
    return;
  }
  // Network play: the network manager starts afresh, then its connections are listed.
  GARed* pRed = g_pGestorAplicacion ? g_pGestorAplicacion->GetRed() : nullptr;
  // InicializaRed reports failure with a nonzero value. The page then stays as it is, so the user
  // can accept again.
  if (!pRed || pRed->InicializaRed()) {
    GLOG("ERR: La red no se ha podido inicializar\n");
    return;
  }
  VeA(PAG_CONEXION_RED);
}

// Ends the edit and stores the row's name in its profile. The row is looked up before the edit is
// closed, and its id says which profile to rename.
void PaginaJugadores::Renombra() {
  auto* f = m_pLista ? static_cast<FilaPerfil*>(m_pLista->GetSeleccionada()) : nullptr;
  if (m_pLista) m_pLista->Edita(false);
  if (f && g_pPerfiles) g_pPerfiles->RenombraPerfil(f->m_iId, f->m_sNombre.c_str());
}

void PaginaJugadores::Nuevo() {
  if (!m_pLista || !g_pPerfiles) return;
  // The profile is created at once under a default name, then read back by id. If the creation
  // failed, the lookup gives null and no row is added.
  const int32_t iId = g_pPerfiles->CreaPerfil(Texto("NUSE"));
  const CPerfil* p = g_pPerfiles->GetPerfil(iId);
  if (!p) return;
  auto* f = new (std::nothrow) FilaPerfil(FuenteListas(), p->m_sNombre.c_str(), p->m_iId);
  if (!f || !m_pLista->MeteFila(f)) {
    delete f;
    return;
  }
  // The edit applies to the selected row, so the new one, added at the end, is selected first.
  // Cancelling the edit keeps the profile, as nothing here removes it.
  m_pLista->SeleccionaUltima();
  m_pLista->Edita(true);
}

void PaginaJugadores::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  const bool bEditando = m_pLista && m_pLista->m_pFilaEditada;
  if (bEditando) {
    // Accept ends the edit as Enter would, keeps the name and goes on as a plain accept.
    if (pHijo != m_apBotones[ACEPTAR] || iCodigo != AVISO_PULSADO) return;
    // The key is made up by hand, so nobody reads TeclaEdicion's result for it. That is why
    // Renombra is called directly here, where EventoTeclado waits for a result of 1.
    m_pLista->TeclaEdicion(TEventoInput{EVI_KEYDOWN, VK_ENTER, 0, 0, 0, 0});
    Renombra();
  }
  if ((pHijo == m_apBotones[ACEPTAR] && iCodigo == AVISO_PULSADO) || (pHijo == m_pLista && iCodigo == AVISO_DOBLE_CLICK)) {
    Acepta();
  } else if (pHijo == m_apBotones[BORRAR] && iCodigo == AVISO_PULSADO) {
    auto* f = m_pLista ? static_cast<FilaPerfil*>(m_pLista->GetSeleccionada()) : nullptr;
    if (!f) return;
    // The profile goes before the row, because its id is read from the row that the next call
    // removes.
    if (g_pPerfiles) g_pPerfiles->BorraPerfil(f->m_iId);
    m_pLista->BorraSeleccionada();
  } else if (pHijo == m_apBotones[EDITAR] && iCodigo == AVISO_PULSADO) {
    if (m_pLista) m_pLista->Edita(true);
  } else if (pHijo == m_apBotones[NUEVO] && iCodigo == AVISO_PULSADO) {
    Nuevo();
  }
}

bool PaginaJugadores::EventoTeclado(int32_t, const TEventoInput& e) {
  if (m_pLista && m_pLista->m_pFilaEditada) {
    // While a name is being typed each key goes to the row and counts as handled, so Escape ends
    // the edit and does not leave the page. Result 1 keeps the name, 2 drops the edit without
    // touching the profile.
    const int32_t r = m_pLista->TeclaEdicion(e);
    if (r == 1) Renombra();
    if (r == 2) m_pLista->Edita(false);
    return true;
  }
  if (!TeclaLimpia(e)) return false;
  if (e.a == VK_ENTER) {
    Acepta();
    return true;
  }
  if (e.a == VK_ESC) {
    if (m_iTipoHost == HOST_PRINCIPAL) VeA(PAG_MENU_PRINCIPAL);
    return true;
  }
  return TeclaLista(m_pLista, e.a);
}

// The right button means back, as Escape does. Other mouse events go on to the base class.
void PaginaJugadores::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (e.iTipo == EVI_RBUTTONDOWN) {
    if (m_iTipoHost == HOST_PRINCIPAL) VeA(PAG_MENU_PRINCIPAL);
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}

void PaginaJugadores::Notifica(int32_t, const TEventoInput& e) {
  // The joystick is ignored on the network variant of the page and while a name is being edited.
  if (m_bRed || e.iTipo != EVI_JOYDOWN || (m_pLista && m_pLista->m_pFilaEditada)) return;
  if (e.a == 0 && m_iTipoHost == HOST_PRINCIPAL) VeA(PAG_MENU_PRINCIPAL);
  if (e.a == 1) Acepta();
  if (e.a == 4) TeclaLista(m_pLista, VK_ARRIBA);
  if (e.a == 5) TeclaLista(m_pLista, VK_ABAJO);
}

// --- campaign missions ------------------------------------------------------------------------

int32_t PaginaMisiones::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  m_pEmpezar = CreaBoton();
  m_pPartidas = CreaBoton();
  return 0;
}

void PaginaMisiones::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  Coloca(m_pEmpezar, 238, 441);
  Coloca(m_pPartidas, 483, 113);
  Coloca(m_pLista, 173, 110, 292, 241);
}

void PaginaMisiones::Entra() {
  m_pLista = CreaLista();
  Fondo("DATA\\MENUS\\MISSIONS.GRL", "MISSIONS");
  if (m_pEmpezar) m_pEmpezar->SetGrafico(Grafico("start"));
  if (m_pPartidas) m_pPartidas->SetGrafico(Grafico("savedgames"));
  ColocaPagina();
  // The profile is the one PaginaJugadores::Acepta recorded. Without it the list stays empty.
  CPerfil* pPerfil = g_pGestorPartidas ? g_pGestorPartidas->GetPerfil() : nullptr;
  if (pPerfil && m_pLista) {
    m_pLista->Vacia(true);
    // The campaign sets the order of the rows, but a mission gets one only if the profile has a
    // record of it. The title comes from the campaign, the folder and file name from the profile's
    // record.
    for (int32_t i = 0; g_pCampaign && i < g_pCampaign->GetNumMisiones(); ++i) {
      const TMisionCampaign* m = g_pCampaign->GetMision(i);
      // Mind the argument order: BuscaMision takes the name and then the directory, while the row
      // below and SetMision take the directory first.
      const TMisionPerfil* r = m ? pPerfil->BuscaMision(m->sNombre.c_str(), m->sDirectorio.c_str()) : nullptr;
      if (!r) continue;
      auto* f = new (std::nothrow) FilaMision(FuenteListas(), m->szTitulo, r->sDirectorio.c_str(), r->sNombre.c_str());
      if (f && !m_pLista->MeteFila(f)) delete f;
    }
  }
  // Clears a mission left from before, so none is set until Elige stores the selected one.
  if (g_pGestorPartidas) g_pGestorPartidas->SetMision(nullptr, nullptr);
}

void PaginaMisiones::Sale() {
  BorraLista(m_pLista);
  if (m_pEmpezar) m_pEmpezar->SetGrafico(nullptr);
  if (m_pPartidas) m_pPartidas->SetGrafico(nullptr);
}

// Stores the mission without starting it. The launch comes from the difficulty page, once a level
// is chosen.
void PaginaMisiones::Elige() {
  auto* f = m_pLista ? static_cast<FilaMision*>(m_pLista->GetSeleccionada()) : nullptr;
  if (!f) return;
  if (g_pGestorPartidas) g_pGestorPartidas->SetMision(f->m_sCarpeta.c_str(), f->m_sNombre.c_str());
  VeA(PAG_DIFICULTAD);
}

void PaginaMisiones::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if ((pHijo == m_pEmpezar && iCodigo == AVISO_PULSADO) || (pHijo == m_pLista && iCodigo == AVISO_DOBLE_CLICK)) Elige();
  if (pHijo == m_pPartidas && iCodigo == AVISO_PULSADO) VeA(PAG_CARGAR_PARTIDA);
}

bool PaginaMisiones::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!TeclaLimpia(e)) return false;
  if (e.a == VK_ENTER) {
    Elige();
    return true;
  }
  if (e.a == VK_ESC) {
    // Going back also drops the profile, since PaginaJugadores::Entra resets it to -1.
    VeA(PAG_JUGADORES);
    return true;
  }
  return TeclaLista(m_pLista, e.a);
}

void PaginaMisiones::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (e.iTipo == EVI_RBUTTONDOWN) {
    VeA(PAG_JUGADORES);
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}

void PaginaMisiones::Notifica(int32_t, const TEventoInput& e) {
  if (e.iTipo != EVI_JOYDOWN) return;
  if (e.a == 0) VeA(PAG_JUGADORES);
  if (e.a == 1) Elige();
  if (e.a == 4) TeclaLista(m_pLista, VK_ARRIBA);
  if (e.a == 5) TeclaLista(m_pLista, VK_ABAJO);
}

// --- difficulty -------------------------------------------------------------------------------

namespace {
// The index in these two tables is the level itself: EventoHijo passes 0 for easy, 1 for normal
// and 2 for hard.
constexpr const char* kGraficosNivel[3] = {"easy", "normal", "hard"};
constexpr int32_t kYNivel[3] = {133, 207, 285};
}  // namespace

int32_t PaginaDificultad::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  for (auto& b : m_apNiveles) {
    b = CreaBoton();
    AnadeFoco(b);
  }
  return 0;
}

void PaginaDificultad::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  for (size_t i = 0; i < 3; ++i) Coloca(m_apNiveles[i], 177, kYNivel[i]);
}

void PaginaDificultad::Entra() {
  Fondo("DATA\\MENUS\\DIFICULTAD.GRL", "DIFICULTAD");
  for (size_t i = 0; i < 3; ++i)
    if (m_apNiveles[i]) m_apNiveles[i]->SetGrafico(Grafico(kGraficosNivel[i]));
  ColocaPagina();
  FocoInicial();
}

// The focus is dropped along with the pictures. Entra sets it again with FocoInicial on the next
// visit.
void PaginaDificultad::Sale() {
  for (VentanaBoton* b : m_apNiveles)
    if (b) b->SetGrafico(nullptr);
  SetFoco(nullptr);
}

void PaginaDificultad::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if (iCodigo != AVISO_PULSADO) return;
  for (uint32_t u = 0; u < 3; ++u) {
    if (pHijo != m_apNiveles[u]) continue;
    // Keep the order: the level is stored in the chosen profile, then synchronised, and the
    // mission starts last.
    if (g_pPerfiles && g_pGestorPartidas) g_pPerfiles->SetDificultadPerfil(g_pGestorPartidas->m_iPerfil, u);
    SincronizaNivelDificultad();
    if (m_pHost && m_iTipoHost == HOST_PRINCIPAL) m_pHost->ArrancaMision();
  }
}

bool PaginaDificultad::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!TeclaLimpia(e)) return false;
  switch (e.a) {
    case VK_ENTER: PulsaHijoActivo(); return true;
    case VK_ARRIBA:
    case VK_ABAJO: MueveFoco(e.a); return true;
    case VK_ESC: VeA(PAG_MISIONES); return true;
    default: return false;
  }
}

void PaginaDificultad::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (e.iTipo == EVI_RBUTTONDOWN) {
    VeA(PAG_MISIONES);
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}

// Joystick button 0, which goes back on the profile and mission pages, has no action here.
void PaginaDificultad::Notifica(int32_t, const TEventoInput& e) {
  if (e.iTipo != EVI_JOYDOWN) return;
  if (e.a == 1) PulsaHijoActivo();
  if (e.a == 4) MueveFoco(VK_ARRIBA);
  if (e.a == 5) MueveFoco(VK_ABAJO);
}

// --- developer missions -----------------------------------------------------------------------

int32_t PaginaMisionesDesarrollo::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo,
                                            const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  m_pEmpezar = CreaBotonTexto(*this, FuenteListas(), COLOR_TEXTO, COLOR_TEXTO_LUZ, Texto("STAR"));
  // The bar runs from 0 to 2, one stop for each difficulty text set below. Entra moves it to the
  // current level.
  m_pBarra = CreaBarra(*this, 150, 19, 6, 48, 18, 0, 2, 3);
  if (m_pBarra) {
    const uint32_t aIds[3] = {GetIdTextoNivelDificultad(0), GetIdTextoNivelDificultad(1), GetIdTextoNivelDificultad(2)};
    m_pBarra->SetTextos(aIds, 3, FuenteListas(), 0xF81F);
  }
  return 0;
}

void PaginaMisionesDesarrollo::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  if (m_pEmpezar) m_pEmpezar->SetPosCentro(m_iOrigenX + 307, m_iOrigenY + 426);
  Coloca(m_pLista, 173, 110, 292, 241);
  ColocaBarra(m_pBarra, m_iOrigenX + 424, m_iOrigenY + 406);
}

void PaginaMisionesDesarrollo::Entra() {
  // This page is reached straight from the main menu, which set the profile to -1. The first
  // profile is taken in its place, if there is one.
  if (g_pPerfiles && g_pGestorPartidas && g_pPerfiles->GetNumPerfiles() > 0)
    if (const CPerfil* p = g_pPerfiles->GetPerfilPorIndice(0)) g_pGestorPartidas->m_iPerfil = p->m_iId;
  m_pLista = CreaLista();
  ColocaPagina();
  if (m_pBarra) m_pBarra->SetValor(int32_t(GetNivelDificultad()));
  EscaneaMisiones();
  if (g_pGestorPartidas) g_pGestorPartidas->SetMision(nullptr, nullptr);
  Fondo("DATA\\MENUS\\MISSIONS.GRL", "MISSIONS");
  // The knob's picture is fetched after Fondo has named the page's graphics file.
  if (m_pBarra) m_pBarra->m_pGraficoPomo = Grafico("BotonBarra");
}

void PaginaMisionesDesarrollo::Sale() { BorraLista(m_pLista); }

// Lists the mission files one folder deep. DATA\MISIONES\FOO\BAR.MIS becomes a row with folder FOO
// and name BAR. The rows keep the order in which the file system returns the entries, which the
// standard leaves open.
void PaginaMisionesDesarrollo::EscaneaMisiones() {
  if (!m_pLista || !g_pGestorFicheros) return;
  namespace fs = std::filesystem;
  const std::string sRaiz = g_pGestorFicheros->RutaHost("DATA\\MISIONES");
  std::error_code ec;
  if (sRaiz.empty() || !fs::is_directory(sRaiz, ec)) return;
  // With the error_code argument a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const fs::directory_entry& d : fs::directory_iterator(sRaiz, ec)) {
    if (!d.is_directory(ec)) continue;
    const std::string sCarpeta = d.path().filename().string();
    for (const fs::directory_entry& m : fs::directory_iterator(d.path(), ec)) {
      const std::string sFichero = m.path().filename().string();
      const std::string sExt = m.path().extension().string();
      if (!m.is_regular_file(ec) || !IgualesSinCasoTexto(sExt, ".mis")) continue;
      // The extension has already matched, so four characters are cut: "X.MIS" gives "X". A file
      // called just ".mis" has no extension for std::filesystem and was skipped above.
      const std::string sNombre = sFichero.size() > 4 ? sFichero.substr(0, sFichero.size() - 4) : sFichero;
      auto* f = new (std::nothrow) FilaMisionDesarrollo(FuenteListas(), sCarpeta.c_str(), sNombre.c_str());
      if (f && !m_pLista->MeteFila(f)) delete f;
    }
  }
}

void PaginaMisionesDesarrollo::Arranca() {
  // The level is set directly, not through a profile, and this happens even when no mission is
  // selected.
  if (m_pBarra) SetNivelDificultad(uint32_t(m_pBarra->GetValor()));
  auto* f = m_pLista ? static_cast<FilaMisionDesarrollo*>(m_pLista->GetSeleccionada()) : nullptr;
  if (!f) return;
  if (g_pGestorPartidas) g_pGestorPartidas->SetMision(f->m_sCarpeta.c_str(), f->m_sNombre.c_str());
  if (m_pHost && m_iTipoHost == HOST_PRINCIPAL) m_pHost->ArrancaMision();
}

void PaginaMisionesDesarrollo::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if ((pHijo == m_pEmpezar && iCodigo == AVISO_PULSADO) || (pHijo == m_pLista && iCodigo == AVISO_DOBLE_CLICK)) Arranca();
}

bool PaginaMisionesDesarrollo::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!TeclaLimpia(e)) return false;
  if (e.a == VK_ENTER) {
    Arranca();
    return true;
  }
  if (e.a == VK_ESC) {
    VeA(PAG_MENU_PRINCIPAL);
    return true;
  }
  return TeclaLista(m_pLista, e.a);
}

void PaginaMisionesDesarrollo::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (e.iTipo == EVI_RBUTTONDOWN) {
    VeA(PAG_MENU_PRINCIPAL);
    return;
  }
  if (e.iTipo == EVI_MOUSEWHEEL) {
    // A wheel notch counts 120, so 240 moves the selection up two rows and -120 moves it down one.
    // Shift multiplies by 8, making that 16 up or 8 down. A movement of less than 120 rounds to
    // zero and does nothing.
    int32_t n = e.c / 120;
    if (e.uModificadores == MOD_SHIFT) n *= 8;
    for (; n > 0 && m_pLista; --n) m_pLista->Sube();
    for (; n < 0 && m_pLista; ++n) m_pLista->Baja();
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}
