// The save and load pages: the current profile's slots, one row each.
#include <cstdio>
#include <ctime>
#include <new>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Pantallas.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/Mision/Perfiles.h"

using namespace paginas;

void PaginaPartidas::LlenaLista(bool bEditable) {
  CPerfil* p = g_pGestorPartidas ? g_pGestorPartidas->GetPerfil() : nullptr;
  // Without a list or a profile nothing is touched, so the callers need not test for either.
  if (!m_pLista || !p) return;
  m_pLista->Vacia(true);
  const int32_t n = int32_t(p->m_Partidas.size());
  for (int32_t i = 0; i < n; ++i) {
    const TPartidaGuardada& s = p->m_Partidas[size_t(i)];
    // The row carries its slot index i, by which saving and loading find the profile's entry
    // again. An empty name marks the slot as not used.
    auto* f = new (std::nothrow) FilaPartida(FuenteListas(), bEditable, s.sNombre.c_str(), !s.sNombre.empty(), i,
                                             s.sFecha.c_str(), s.sHora.c_str());
    // When MeteFila refuses the row, it still belongs to this code and is deleted here; once
    // accepted it must not be.
    if (f && !m_pLista->MeteFila(f)) delete f;
  }
  // The save list always ends with a free slot, while the profile has room for one more.
  const bool bUltimaUsada = n > 0 && !p->m_Partidas.back().sNombre.empty();
  // With three named slots the new row gets index 3. If the last slot has no name it already
  // serves as the free one, and no second is added.
  if (bEditable && (n == 0 || bUltimaUsada) && n < CPerfil::NUM_SLOTS) {
    auto* f = new (std::nothrow) FilaPartida(FuenteListas(), true, nullptr, false, n, "", "");
    if (f && !m_pLista->MeteFila(f)) delete f;
    // The profile gets an entry to go with the new row, so that index n exists on both sides when
    // the slot is saved.
    p->AnadePartida(nullptr, nullptr, nullptr);
  }
  m_pLista->VeAlFinal();
}

void PaginaPartidas::Atras() {
  // A host other than these two stays on the page.
  if (m_iTipoHost == HOST_PRINCIPAL) VeA(PAG_MISIONES);
  if (m_iTipoHost == HOST_JUEGO) VeA(PAG_IN_GAME);
}

bool PaginaPartidas::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!TeclaLimpia(e)) return false;
  if (e.a == VK_ESC) {
    Atras();
    return true;
  }
  return TeclaLista(m_pLista, e.a);
}

void PaginaPartidas::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (e.iTipo == EVI_RBUTTONDOWN) {
    Atras();
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}

// --- save -------------------------------------------------------------------------------------

int32_t PaginaGrabarPartida::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo,
                                       const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  m_pGrabar = CreaBoton();
  return 0;
}

void PaginaGrabarPartida::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  Coloca(m_pGrabar, 230, 429);
  Coloca(m_pLista, 61, 109, 553, 237);
}

void PaginaGrabarPartida::Entra() {
  // The list lives from Entra to Sale. It has to exist before the page is placed and filled, since
  // LlenaLista returns at once without it.
  m_pLista = CreaLista();
  if (HostMenus()) {
    Fondo("DATA\\MENUS\\save_game.GRL", "savegame");
    if (m_pGrabar) m_pGrabar->SetGrafico(Grafico("save"));
  }
  ColocaPagina();
  LlenaLista(true);
}

void PaginaGrabarPartida::Sale() {
  // Leaving with a save still pending settles it as not written. This comes before BorraLista
  // because the row that gets its old name back is in that list.
  if (m_iSlotPendiente >= 0) TerminaGrabacion(false);
  BorraLista(m_pLista);
}

void PaginaGrabarPartida::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  // The page keeps the details of one save at a time, so no other row can be opened while one is
  // being edited or a save is pending.
  if (!m_pLista || m_pLista->m_pFilaEditada || m_iSlotPendiente >= 0) return;
  if ((pHijo == m_pGrabar && iCodigo == AVISO_PULSADO) || (pHijo == m_pLista && iCodigo == AVISO_DOBLE_CLICK))
    m_pLista->Edita(true);
}

bool PaginaGrabarPartida::EventoTeclado(int32_t iOrigen, const TEventoInput& e) {
  if (m_pLista && m_pLista->m_pFilaEditada) {
    auto* f = static_cast<FilaPartida*>(m_pLista->m_pFilaEditada);
    // The name and the used mark are copied before the key is handled, because the key that ends
    // the edit may change the row. TerminaGrabacion puts them back if the save fails.
    const std::string sAntes = f->m_sNombre;
    const bool bUsadaAntes = f->m_bUsada;
    const int32_t r = m_pLista->TeclaEdicion(e);
    // A result of 2 closes the edit without saving, 1 closes it and saves, and with any other the
    // edit goes on. Each key counts as handled meanwhile.
    if (r == 2) m_pLista->Edita(false);
    if (r == 1) {
      m_pLista->Edita(false);
      m_sNombreAnterior = sAntes;
      m_bUsadaAntes = bUsadaAntes;
      Graba();
    }
    return true;
  }
  // Keys are swallowed while a save is pending, Esc included, so the keyboard cannot leave the
  // page before the result is in.
  if (m_iSlotPendiente >= 0) return true;
  if (TeclaLimpia(e) && e.a == VK_ENTER) {
    if (m_pLista) m_pLista->Edita(true);
    return true;
  }
  return PaginaPartidas::EventoTeclado(iOrigen, e);
}

void PaginaGrabarPartida::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  // A right press during an edit is dropped, as it would otherwise leave the page with the name
  // half typed.
  if (m_pLista && m_pLista->m_pFilaEditada && e.iTipo == EVI_RBUTTONDOWN) return;
  PaginaPartidas::EventoRaton(iOrigen, e);
}

// The row has taken the name: the slot is asked to be written with the time and date of now; the
// profile names it only once the save is known to have been written.
void PaginaGrabarPartida::Graba() {
  auto* f = m_pLista ? static_cast<FilaPartida*>(m_pLista->GetSeleccionada()) : nullptr;
  if (!f || !g_pGestorPartidas) return;
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime may return null; tm then keeps its zeros and the texts are still well formed.
  if (const std::tm* p = std::localtime(&t)) tm = *p;
  char szHora[32], szFecha[32];
  std::snprintf(szHora, sizeof szHora, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  // tm_mon counts from 0 and tm_year from 1900, so 2 and 105 are printed as 03 and 05.
  std::snprintf(szFecha, sizeof szFecha, "%02d/%02d/%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100);
  // A slot of 0 or more here marks a save as pending. Run watches it from now on, and the name,
  // date and time wait in the members until the result is known.
  m_iSlotPendiente = f->m_iSlot;
  m_sNombre = f->m_sNombre;
  m_sFecha = szFecha;
  m_sHora = szHora;
  g_pGestorPartidas->GrabaSlot(f->m_iSlot);
}

void PaginaGrabarPartida::Run() {
  PaginaMenu::Run();
  if (m_iSlotPendiente < 0 || !g_pGestorPartidas) return;
  const int32_t r = g_pGestorPartidas->GetResultadoSlot(m_iSlotPendiente);
  // A negative result means there is none yet; 1 means written and any other value a failure.
  if (r >= 0) {
    TerminaGrabacion(r == 1);
    return;
  }
  // Nothing carries the save out any more (another request took its place): it did not happen.
  const ComandoDiferido* c = g_pGestorAplicacion ? g_pGestorAplicacion->GetComandoPendiente() : nullptr;
  // Waiting goes on while the pending command is the one that saves. It is known by its name, so
  // this text has to follow any renaming of the command, or saves would be settled as failed too
  // early.
  if (!c || std::string_view(c->Nombre()) != "ComandoGrabaPartida") TerminaGrabacion(false);
}

void PaginaGrabarPartida::TerminaGrabacion(bool bGrabada) {
  const int32_t iSlot = m_iSlotPendiente;
  // The mark is cleared first, so the save is settled once and the page accepts keys and edits
  // again.
  m_iSlotPendiente = -1;
  FilaPartida* f = nullptr;
  // The row is looked up by its slot and not by the selection, which may have moved since. With no
  // list, or no such row, f stays null and the profile can still be updated.
  for (int32_t i = 0; m_pLista && i < m_pLista->NumFilas(); ++i) {
    auto* g = static_cast<FilaPartida*>(m_pLista->GetFila(i));
    if (g->m_iSlot == iSlot) f = g;
  }
  if (bGrabada) {
    // The manager is used without a test because true comes from Run alone, which has checked it;
    // Sale passes false.
    g_pGestorPartidas->SetDatosSlot(iSlot, m_sNombre.c_str(), m_sFecha.c_str(), m_sHora.c_str());
    if (f) {
      f->m_sFecha = m_sFecha;
      f->m_sHora = m_sHora;
    }
    return;
  }
  GLOG("ERR: La partida no se ha grabado: el slot %d sigue como estaba\n", iSlot);
  if (f) {
    // The row goes back to what it showed before the edit, in step with the profile, which was not
    // changed.
    f->m_sNombre = m_sNombreAnterior;
    f->m_bUsada = m_bUsadaAntes;
  }
}

// --- load -------------------------------------------------------------------------------------

int32_t PaginaCargarPartida::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo,
                                       const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  m_pEmpezar = CreaBoton();
  m_pRapida = CreaBoton();
  return 0;
}

void PaginaCargarPartida::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  Coloca(m_pEmpezar, 231, 431);
  Coloca(m_pRapida, 248, 349);
  Coloca(m_pLista, 43, 109, 553, 237);
}

void PaginaCargarPartida::Entra() {
  m_pLista = CreaLista();
  if (HostMenus()) {
    Fondo("DATA\\MENUS\\LOADSAVE.GRL", "LOADSAVE");
    if (m_pEmpezar) m_pEmpezar->SetGrafico(Grafico("start"));
    if (m_pRapida) m_pRapida->SetGrafico(Grafico("QuickLoad"));
  }
  ColocaPagina();
  // The list is filled as not editable, so no free slot is added at its end.
  LlenaLista(false);
}

void PaginaCargarPartida::Sale() {
  BorraLista(m_pLista);
  if (m_pEmpezar) m_pEmpezar->SetGrafico(nullptr);
  if (m_pRapida) m_pRapida->SetGrafico(nullptr);
}

void PaginaCargarPartida::Carga() {
  auto* f = m_pLista ? static_cast<FilaPartida*>(m_pLista->GetSeleccionada()) : nullptr;
  // A row without a saved game is passed over, so Enter, the button or a double click on it does
  // nothing.
  if (!f || !f->m_bUsada || !m_pHost || !HostMenus()) return;
  m_pHost->CargaPartida(f->m_iSlot);
}

void PaginaCargarPartida::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if ((pHijo == m_pEmpezar && iCodigo == AVISO_PULSADO) || (pHijo == m_pLista && iCodigo == AVISO_DOBLE_CLICK)) Carga();
  // The quick load needs no selected row, so it goes straight to the mission manager and not
  // through Carga.
  if (pHijo == m_pRapida && iCodigo == AVISO_PULSADO && g_pGestorPartidas) g_pGestorPartidas->CargaRapida();
}

bool PaginaCargarPartida::EventoTeclado(int32_t iOrigen, const TEventoInput& e) {
  if (TeclaLimpia(e) && e.a == VK_ENTER) {
    Carga();
    // Enter counts as handled even when nothing could be loaded; other keys go to the handler
    // shared with the save page.
    return true;
  }
  return PaginaPartidas::EventoTeclado(iOrigen, e);
}
