// The network game pages: connection, sessions, missions, and the two forming pages.
#include "GestionAplicacion/PaginasRed.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "Base/Msb/NivelDificultad.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorJVKeys.h"
#include "GestionAplicacion/ListaMisionesRed.h"
#include "GestionAplicacion/Paginas_local.h"
#include "GestionAplicacion/Pantallas.h"
#include "Juego/Mision/Campaign.h"
#include "Juego/Dificultad.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/GestorVentanas/Ventanas/VentanaDeslizador.h"
#include "Juego/Mision/Preferencias.h"
#include "Red/GestorRed.h"
#include "Red/MsgRed.h"
#include "Red/SesionRed.h"

using namespace paginas;
using namespace paginas_red;

namespace paginas_red {
// Gives null while there is no application manager or it has no network object, so the callers
// test the result each time.
GARed* Red() { return g_pGestorAplicacion ? g_pGestorAplicacion->GetRed() : nullptr; }
}  // namespace paginas_red

namespace {

CListaMisionesRed* ListaMisiones() { return g_pGestorAplicacion ? g_pGestorAplicacion->GetListaMisionesRed() : nullptr; }
// Goes through the network object when there is one and falls back on the global manager
// otherwise. Either may be null.
GestorRed* Gestor() { return Red() ? Red()->GetGestorRed() : g_pGestorRed; }

// The ally types by index, in the order of the network-game settings, with their face graphics.
constexpr const char* kCarasAliados[CANT_ALIADOS_RED] = {"Cara_Espia",         "Cara_Tamsira",   "Cara_Comando",
                                                         "Cara_Francotirador", "Cara_Conductor", "Cara_Artificiero",
                                                         "Cara_Lanchero",      "Cara_Ratero"};
// Where a button goes while it is not shown.
constexpr int32_t kFuera = -10000;

const char* Id(const char* sz) { return Texto(sz); }

}  // namespace

// --- rows -----------------------------------------------------------------------------------------

void FilaConexionRed::Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) {
  // A row being edited draws nothing of its own. The other rows in this file follow the same rule.
  if (bEditada) return;
  // The text is built in a temporary that lives until the call ends, so its c_str() is good for
  // this call and no longer.
  DibujaTexto(ctx, x, y, bSeleccionada, (" " + m_sNombre + " " + (m_bDisponible ? "" : Id("NODI"))).c_str());
}

void FilaSesionRed::Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) {
  if (bEditada) return;
  // Long titles are cut: snprintf writes at most 399 characters and the closing zero.
  char sz[400];
  // The player count takes at least four places, so 3 is written with three blanks before it. The
  // closed and unavailable marks appear only when they apply.
  std::snprintf(sz, sizeof sz, " %s (%s) %4d %s %s", m_sTitulo.c_str(), m_sTipo.c_str(), m_iJugadores,
                m_bUnible ? "" : Id("CERR"), m_bDisponible ? "" : Id("MNOD"));
  DibujaTexto(ctx, x, y, bSeleccionada, sz);
}

void FilaMisionRed::Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) {
  if (bEditada) return;
  DibujaTexto(ctx, x, y, bSeleccionada, (" " + m_sTitulo).c_str());
}

void FilaJugadorCooperativa::SetColor(int32_t iColor) {
  // A row takes its colour once. Giving the same colour again is harmless; a different one trips
  // the assertion and is ignored, so a row with colour 3 keeps 3 after SetColor(5).
  ASSERTGLOG(m_uIndColor == NUM_COLOR_INVALIDO || iColor == m_uIndColor,
             "m_uIndColor==NUM_COLOR_INVALIDO || uIndColor==m_uIndColor");
  if (m_uIndColor == NUM_COLOR_INVALIDO) m_uIndColor = iColor;
}

void FilaJugadorCooperativa::Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) {
  if (bEditada) return;
  // The name starts 21 pixels in, leaving room for the 16-pixel colour square and a gap of 5.
  DibujaTexto(ctx, x + 21, y, bSeleccionada, (" " + m_sNombre).c_str());
  // An index outside 0 to 7 has no entry to draw, so such a row shows just its name.
  if (m_uIndColor >= 0 && m_uIndColor < 8) ctx.RellenaRect(TRect{x, y, 16, 16}, kColores[m_uIndColor], 1);
}

void FilaJugadorVersus::Draw(GEContextoGrafico& ctx, int32_t x, int32_t y, bool bSeleccionada, bool bEditada) {
  if (bEditada) return;
  DibujaTexto(ctx, x, y, bSeleccionada, (" " + m_sNombre).c_str());
  // Side 1 gets a red square and side 2 a green one. A player who has not chosen, side 0, gets
  // none.
  if (m_iBando == 1 || m_iBando == 2)
    ctx.RellenaRect(TRect{100, y, 20, 20}, m_iBando == 1 ? ctx.RGBToPixel(255, 0, 0) : ctx.RGBToPixel(0, 255, 0), 1);
}

// --- connection -----------------------------------------------------------------------------------

int32_t PaginaConexionRed::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  m_pEmpezar = CreaBoton();
  return 0;
}

void PaginaConexionRed::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  Coloca(m_pEmpezar, 234, 442);
  Coloca(m_pLista, 173, 110, 292, 241);
}

void PaginaConexionRed::Entra() {
  m_pLista = CreaLista();
  Fondo("DATA\\MENUS\\CONECION.GRL", "CONECION");
  if (m_pEmpezar) m_pEmpezar->SetGrafico(Grafico("START"));
  ColocaPagina();
  GestorRed* g = Gestor();
  // Connections that are not available get a row too. Elige takes the row's position as the
  // connection's index, so leaving some out would make it pick the wrong one.
  for (int32_t i = 0; m_pLista && g && i < g->GetCantConexiones(); ++i) {
    auto* f = new (std::nothrow) FilaConexionRed(FuenteListas(), g->GetConnectionName(i), g->IsConnectionAvailable(i));
    if (f && !m_pLista->MeteFila(f)) delete f;
  }
}

void PaginaConexionRed::Sale() {
  if (m_pEmpezar) m_pEmpezar->SetGrafico(nullptr);
  BorraLista(m_pLista);
}

// A connection that cannot be used keeps the page.
void PaginaConexionRed::Elige() {
  // Once this test passes, the search below is sure to end, because the selected row is one of the
  // list's rows.
  if (!m_pLista || !m_pLista->GetSeleccionada() || !Red()) return;
  int32_t iIndice = 0;
  while (m_pLista->GetFila(iIndice) != m_pLista->GetSeleccionada()) ++iIndice;
  // UsaConexion gives zero on success, and then the sessions are shown.
  if (!Red()->UsaConexion(iIndice)) VeA(PAG_SESIONES_RED);
}

void PaginaConexionRed::Atras() {
  if (m_iTipoHost != HOST_PRINCIPAL) return;
  // The network is closed before going back. PaginaJugadores::Acepta initialises it again the next
  // time a profile is accepted.
  if (Red()) Red()->CierraRed();
  VeA(PAG_JUGADORES_RED);
}

void PaginaConexionRed::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if ((pHijo == m_pEmpezar && iCodigo == AVISO_PULSADO) || (pHijo == m_pLista && iCodigo == AVISO_DOBLE_CLICK)) Elige();
}

bool PaginaConexionRed::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!TeclaLimpia(e)) return false;
  if (e.a == VK_ENTER) {
    Elige();
    return true;
  }
  if (e.a == VK_ESC) {
    Atras();
    return true;
  }
  return TeclaLista(m_pLista, e.a);
}

void PaginaConexionRed::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (e.iTipo == EVI_RBUTTONDOWN) {
    Atras();
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}

// --- sessions -------------------------------------------------------------------------------------

int32_t PaginaSesionesRed::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  m_pUnir = CreaBoton();
  m_pCrear = CreaBoton();
  m_pRefrescar = CreaBoton();
  return 0;
}

void PaginaSesionesRed::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  Coloca(m_pUnir, 236, 444);
  Coloca(m_pCrear, 482, 111);
  Coloca(m_pRefrescar, 483, 140);
  Coloca(m_pLista, 100, 110, 400, 241);
}

void PaginaSesionesRed::Entra() {
  m_pLista = CreaLista();
  Fondo("DATA\\MENUS\\SESSION.GRL", "SESSION");
  if (m_pUnir) m_pUnir->SetGrafico(Grafico("JOIN"));
  if (m_pCrear) m_pCrear->SetGrafico(Grafico("CREATE"));
  if (m_pRefrescar) m_pRefrescar->SetGrafico(Grafico("REFRESH"));
  ColocaPagina();
  // Availability has to be marked before Refresca, which copies it into the rows as bDisponible.
  if (CListaMisionesRed* l = ListaMisiones()) l->MarcaDisponibles();
  Refresca();
}

void PaginaSesionesRed::Sale() {
  for (VentanaBoton* b : {m_pUnir, m_pCrear, m_pRefrescar})
    if (b) b->SetGrafico(nullptr);
  BorraLista(m_pLista);
}

// A session names its mission by an index of the list: one the list does not hold shows as
// unavailable and cannot be joined.
void PaginaSesionesRed::Refresca() {
  if (!m_pLista) return;
  // The list is emptied before the manager is looked up, so without a manager the page shows no
  // stale sessions.
  m_pLista->Vacia(true);
  GestorRed* g = Gestor();
  if (!g) return;
  g->EnumerateSessions();
  const CListaMisionesRed* l = ListaMisiones();
  for (int32_t i = 0; i < g->GetNumSesiones(); ++i) {
    TInfoSesionRed s;
    // A session whose details cannot be read is left out, so row positions and session indices may
    // drift apart.
    if (!g->GetSessionInfo(s, i)) continue;
    // The mission number comes from the other machine. It is checked against the list's size
    // before it is used as an index.
    const CListaMisionesRed::TDatosMision* m =
        l && s.uDatosUser1 < l->GetCantMisiones() ? l->GetMision(s.uDatosUser1) : nullptr;
    if (!m) GLOG("WAR: -red- la sesion \"%s\" juega la mision %u, que la lista no tiene\n", s.szNombre, s.uDatosUser1);
    const char* szTipo = m ? l->GetNombreTipo(s.uDatosUser1) : nullptr;
    // An unknown mission shows the session's own name and "?" as its type. The last argument is
    // the session's index: if session 0 was skipped, session 1 sits in row 0 but still carries 1,
    // and Une joins by that number.
    auto* f = new (std::nothrow) FilaSesionRed(FuenteListas(), m ? m->szTitulo : s.szNombre, szTipo ? szTipo : "?",
                                               s.iJugadores, s.bUnible, m && m->bDisponible, i);
    if (!f) continue;
    // The mission type is kept in the row so that Une can choose the forming page without looking
    // the mission up again.
    f->m_iTipo = m ? m->Tipo : CListaMisionesRed::TM_DESCONOCIDA;
    if (!m_pLista->MeteFila(f)) delete f;
  }
}

void PaginaSesionesRed::Une() {
  auto* f = m_pLista ? static_cast<FilaSesionRed*>(m_pLista->GetSeleccionada()) : nullptr;
  // A closed session, or one whose mission is unavailable or unknown, can be selected but not
  // joined.
  if (!f || !f->m_bUnible || !f->m_bDisponible || !Red()) return;
  // A join that fails keeps the page.
  if (Red()->ConectaASesion(false, f->m_iIndice, 0) != 0) return;
  // Just the versus type has a page of its own. Any other type goes to the co-operative page.
  VeA(f->m_iTipo == CListaMisionesRed::TM_VERSUS ? PAG_FORMAR_VERSUS : PAG_FORMAR_COOPERATIVA);
}

void PaginaSesionesRed::Atras() {
  // The network is restarted here, not closed as in PaginaConexionRed::Atras, because the next
  // page lists the connections again and needs it.
  if (Red()) Red()->ReiniciaRed();
  VeA(PAG_CONEXION_RED);
}

void PaginaSesionesRed::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if ((pHijo == m_pUnir && iCodigo == AVISO_PULSADO) || (pHijo == m_pLista && iCodigo == AVISO_DOBLE_CLICK)) Une();
  if (pHijo == m_pCrear && iCodigo == AVISO_PULSADO) VeA(PAG_MISIONES_RED);
  if (pHijo == m_pRefrescar && iCodigo == AVISO_PULSADO) Refresca();
}

bool PaginaSesionesRed::EventoTeclado(int32_t, const TEventoInput& e) {
  // The letter arrives as a character event, so both cases are tested. It is looked at before the
  // TeclaLimpia filter and, like Page Down, opens the missions for a new session.
  if (e.iTipo == EVI_CHAR && (e.a == 'C' || e.a == 'c')) {
    VeA(PAG_MISIONES_RED);
    return true;
  }
  if (!TeclaLimpia(e)) return false;
  switch (e.a) {
    case VK_ENTER: Une(); return true;
    case VK_ESC: Atras(); return true;
    case VK_AVPAG: VeA(PAG_MISIONES_RED); return true;
    default: return TeclaLista(m_pLista, e.a);
  }
}

void PaginaSesionesRed::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (e.iTipo == EVI_RBUTTONDOWN) {
    Atras();
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}

// --- missions of a new session --------------------------------------------------------------------

int32_t PaginaMisionesRed::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  m_pEmpezar = CreaBoton();
  m_pCooperativa = CreaBoton();
  return 0;
}

void PaginaMisionesRed::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  Coloca(m_pEmpezar, 230, 425);
  Coloca(m_pCooperativa, 482, 112);
  Coloca(m_pLista, 173, 110, 292, 241);
}

void PaginaMisionesRed::Entra() {
  m_pLista = CreaLista();
  Fondo("DATA\\MENUS\\missionsred.GRL", "missionsred");
  if (m_pEmpezar) m_pEmpezar->SetGrafico(Grafico("start"));
  if (m_pCooperativa) m_pCooperativa->SetGrafico(Grafico("cooperative"));
  ColocaPagina();
  // The availability marks have to be up to date before Llena, which filters by them.
  if (CListaMisionesRed* l = ListaMisiones()) l->MarcaDisponibles();
  Llena();
}

void PaginaMisionesRed::Sale() {
  for (VentanaBoton* b : {m_pEmpezar, m_pCooperativa})
    if (b) b->SetGrafico(nullptr);
  BorraLista(m_pLista);
}

// Only co-operative missions the profile may play are offered.
void PaginaMisionesRed::Llena() {
  const CListaMisionesRed* l = ListaMisiones();
  if (!m_pLista || !l) return;
  m_pLista->Vacia(true);
  for (uint32_t i = 0; i < l->GetCantMisiones(); ++i) {
    const CListaMisionesRed::TDatosMision* m = l->GetMision(i);
    // Missions left out here make the row positions differ from the list's indices, so each row
    // stores its own. If missions 0 and 1 are skipped, mission 2 is in row 0 and carries 2.
    if (!m || m->Tipo != CListaMisionesRed::TM_COOPERATIVO || !m->bDisponible) continue;
    auto* f = new (std::nothrow) FilaMisionRed(FuenteListas(), m->szTitulo, int32_t(i));
    if (f && !m_pLista->MeteFila(f)) delete f;
  }
}

void PaginaMisionesRed::Crea() {
  auto* f = m_pLista ? static_cast<FilaMisionRed*>(m_pLista->GetSeleccionada()) : nullptr;
  const CListaMisionesRed* l = ListaMisiones();
  if (!f || !Red() || !l) return;
  // A session that cannot be created keeps the page.
  if (Red()->ConectaASesion(true, 0, f->m_iMision) != 0) return;
  const CListaMisionesRed::TDatosMision* m = l->GetMision(uint32_t(f->m_iMision));
  VeA(m && m->Tipo == CListaMisionesRed::TM_VERSUS ? PAG_FORMAR_VERSUS : PAG_FORMAR_COOPERATIVA);
}

void PaginaMisionesRed::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if ((pHijo == m_pEmpezar && iCodigo == AVISO_PULSADO) || (pHijo == m_pLista && iCodigo == AVISO_DOBLE_CLICK)) Crea();
  // The co-operative button does not change page: it fills the list again with the same filter.
  if (pHijo == m_pCooperativa && iCodigo == AVISO_PULSADO) Llena();
}

bool PaginaMisionesRed::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!TeclaLimpia(e)) return false;
  if (e.a == VK_ENTER) {
    Crea();
    return true;
  }
  if (e.a == VK_ESC) {
    // Going back leaves the connection open, as the sessions page works over it.
    VeA(PAG_SESIONES_RED);
    return true;
  }
  return TeclaLista(m_pLista, e.a);
}

void PaginaMisionesRed::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (e.iTipo == EVI_RBUTTONDOWN) {
    VeA(PAG_SESIONES_RED);
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}

// --- forming a game -------------------------------------------------------------------------------

void PaginaFormarPartidaRed::EntraFormando() {
  // The page borrows the session from the network object and never deletes it. Without a network
  // the pointer is null, and Run goes back to the sessions page on its first pass.
  m_pSesion = Red() ? Red()->GetSesion() : nullptr;
  m_pLista = CreaLista();
  // The chat starts empty on each visit, so lines of an earlier session are not shown.
  m_aChat = {};
  m_iLineasChat = 0;
}

// Drops the page's pointer without leaving the session, because the page is also left when the
// game starts and the session must then go on. Leaving it is the work of VuelveASesiones.
void PaginaFormarPartidaRed::SaleFormando() {
  BorraLista(m_pLista);
  m_pSesion = nullptr;
}

void PaginaFormarPartidaRed::VuelveASesiones() {
  if (Red()) Red()->SalirDeSesion();
  // Cleared before the page change so that nothing on this page touches a session that has just
  // been left.
  m_pSesion = nullptr;
  VeA(PAG_SESIONES_RED);
}

void PaginaFormarPartidaRed::AnadeChat(const char* szTexto) {
  std::string s = szTexto ? szTexto : "";
  // A long line is cut to LONG_LINEA_CHAT bytes.
  if (s.size() > size_t(LONG_LINEA_CHAT)) s.resize(size_t(LONG_LINEA_CHAT));
  // With the window full, the rotation brings the oldest line to the end, where the new one
  // overwrites it: a, b, c plus d gives b, c, d. The count then stays at LINEAS_CHAT.
  if (m_iLineasChat == LINEAS_CHAT) {
    std::rotate(m_aChat.begin(), m_aChat.begin() + 1, m_aChat.end());
    m_aChat.back() = s;
    return;
  }
  m_aChat[size_t(m_iLineasChat++)] = s;
}

bool PaginaFormarPartidaRed::DelServidor(const CMsgRed& msg) const {
  // Orders that shape the game are accepted only from the machine the session names as its server.
  // With no session the answer is no, and the message is logged as discarded.
  if (m_pSesion && int32_t(msg.m_uOrigen) == m_pSesion->GetIdServidor()) return true;
  GLOG("ERR: -red- mensaje %s de la maquina %u descartado: solo el servidor lo envia\n", CMsgRed::NombreTipo(msg.GetTipo()),
       msg.m_uOrigen);
  return false;
}

const CListaMisionesRed::TDatosMision* PaginaFormarPartidaRed::MisionSesion() const {
  const CListaMisionesRed* l = ListaMisiones();
  // Without a network the index is -1. It is tested for being negative before the cast, which
  // would turn it into a huge number.
  const int32_t i = Red() ? Red()->GetMisionSesion() : -1;
  if (!l || i < 0 || uint32_t(i) >= l->GetCantMisiones()) {
    GLOG("ERR: -red- la sesion juega la mision %d, que la lista de misiones de red no tiene\n", i);
    // Callers have to cope with null: Empieza goes back to the sessions page and ColocaAliados
    // shows no faces.
    return nullptr;
  }
  return l->GetMision(uint32_t(i));
}

// Before a game the page polls the network itself. After EMPEZAR_PARTIDA the page reads no more
// (the session hands it nothing more): what stands behind it (orders of a machine already
// playing) is the driver's.
void PaginaFormarPartidaRed::Run() {
  // The network is read first, so that a lost session, a changed player list and new messages are
  // all seen in this same pass.
  if (GestorRed* g = Gestor()) g->ReceiveMessages();
  // A missing session and a lost one end the same way. The log line below is written just for the
  // second, as the first may mean that there never was one.
  if (!m_pSesion || m_pSesion->EstaLost()) {
    if (m_pSesion) GLOG("INF: -red- la sesion se ha perdido mientras se formaba la partida\n");
    VuelveASesiones();
    PaginaMenu::Run();
    return;
  }
  // The rows are rebuilt before the messages are read, so that a colour or side sent for a new
  // player finds his row.
  if (m_pSesion->HaCambiadoListaMaquinas()) {
    RehaceFilas();
    // A player who has just joined knows nothing of what was set before, so the server sends all
    // the settings again after each change in the list.
    if (m_pSesion->SoyElServidor()) EnviaAjustes();
  }
  while (m_pSesion) {
    // The message belongs to this pass of the loop. The handlers get a reference and must not keep
    // it.
    std::unique_ptr<CMsgRed> p = m_pSesion->PopMensajePagina();
    if (!p) break;
    if (p->GetTipo() == CMsgRed::CHAT) {
      AnadeChat(static_cast<const CMsgRedChat&>(*p).GetTexto());
    } else if (p->GetTipo() == CMsgRed::EMPEZAR_PARTIDA) {
      // A start order from a machine other than the server is logged and dropped, and the loop
      // goes on with the next message.
      if (DelServidor(*p)) {
        Empieza();
        break;
      }
    } else if (p->GetTipo() == CMsgRed::SET_DATOS_CHEATS) {
      // The settings carried by this message reach the network object only if the server sent
      // them.
      if (DelServidor(*p) && Red()) Red()->AplicaDatosCheats(*p);
    } else if (!Mensaje(*p)) {
      GLOG("ERR: -red- mensaje %s descartado en la pagina de la partida\n", CMsgRed::NombreTipo(p->GetTipo()));
    }
  }
  PaginaMenu::Run();
}

void PaginaFormarPartidaRed::Draw(GEContextoGrafico& ctx) {
  PaginaMenu::Draw(ctx);
  const GEFuente* f = FuenteListas();
  if (!f) return;
  // A font with no common vertical offset is drawn without a correction.
  const int32_t iArriba = f->GetOffsetComun() == GEFuente::OFFSET_VARIABLE ? 0 : f->GetOffsetComun();
  GestorRed* g = Gestor();
  const char* szServidor = m_pSesion ? m_pSesion->ServerName() : nullptr;
  char sz[160];
  // Both names fall back on an empty text, because passing null for %s is undefined.
  std::snprintf(sz, sizeof sz, "\t999SESION: %s  SERVER: %s", g ? g->GetSesionAct() : "", szServidor ? szServidor : "");
  ctx.DibujaTexto(f, 0, iArriba, 0, sz, 1);
  // Chat lines stand 20 pixels apart from a height of 380, so the third is at 420 before the
  // font's offset.
  for (int32_t i = 0; i < m_iLineasChat; ++i)
    ctx.DibujaTexto(f, 100, 380 + 20 * i + iArriba, ctx.RGBToPixel(255, 0, 255), m_aChat[size_t(i)].c_str(), 1);
}

// --- the co-operative page ------------------------------------------------------------------------

int32_t PantallaMenuFormarPartidaRed_Cooperativa::Construye(PantallaMenus* pHost, int32_t iTipoHost,
                                                            const char* szTitulo, const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  // START shows only on the server: the background cannot hold its resting look, it draws it.
  if ((m_pEmpezar = CreaBoton())) m_pEmpezar->m_bSiempreVisible = 1;
  m_pDificultad = CreaBarra(*this, 140, 30, 6, 48, 18, 0, 2, 3);
  // Two stops: 0 is a local network and 1 a remote one, in the order of the texts set below.
  // EventoHijo and Entra turn a value of 1 into m_bRemota.
  m_pRed = CreaBarra(*this, 140, 30, 6, 48, 18, 0, 1, 2);
  if (m_pDificultad) {
    const uint32_t aIds[3] = {GetIdTextoNivelDificultad(0), GetIdTextoNivelDificultad(1), GetIdTextoNivelDificultad(2)};
    m_pDificultad->SetTextos(aIds, 3, FuenteListas(), 0xF81F);
  }
  if (m_pRed) {
    // The labels are passed as packed numbers, which is what IdTexto is for.
    const uint32_t aIds[2] = {IdTexto("RLAN"), IdTexto("RINT")};
    m_pRed->SetTextos(aIds, 2, FuenteListas(), 0xF81F);
  }
  // The faces show at rest too: the background cannot know which the mission has.
  for (auto& b : m_apAliados)
    if ((b = CreaBoton())) b->m_bSiempreVisible = 1;
  return 0;
}

void PantallaMenuFormarPartidaRed_Cooperativa::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  // The session has to be known by now, so Entra calls EntraFormando before ColocaPagina. Without
  // a session the machine counts as a client.
  const bool bServidor = m_pSesion && m_pSesion->SoyElServidor();
  // Clients do not get the start button: it is moved far off the screen instead of being removed.
  if (m_pEmpezar) bServidor ? Coloca(m_pEmpezar, 224, 432) : m_pEmpezar->SetPos(kFuera, kFuera);
  Coloca(m_pLista, 53, 251, 400, 170);
  ColocaBarra(m_pDificultad, m_iOrigenX + 491, m_iOrigenY + 307);
  ColocaBarra(m_pRed, m_iOrigenX + 491, m_iOrigenY + 407);
  ColocaAliados();
}

// The mission's allies, by the campaign entry of the session's mission, side by side.
void PantallaMenuFormarPartidaRed_Cooperativa::ColocaAliados() {
  // Everything is hidden first, so faces from an earlier mission do not stay when this one has
  // fewer allies or cannot be found.
  m_abAliadoMostrado = {};
  for (VentanaBoton* b : m_apAliados)
    if (b) b->SetPos(kFuera, kFuera);
  if (!m_pSesion || !g_pCampaign) return;
  const CListaMisionesRed::TDatosMision* m = MisionSesion();
  // The same text is passed as name and as directory, so the campaign entry has to match it in
  // both. When none does, the index is -1 and no face is shown.
  const int32_t iCampana = m ? g_pCampaign->BuscaMision(m->sCampaign.c_str(), m->sCampaign.c_str()) : -1;
  const TMisionCampaign* c = iCampana >= 0 ? g_pCampaign->GetMision(iCampana) : nullptr;
  if (!c) return;
  ASSERTGLOG(c->aAliados.size() < size_t(CANT_ALIADOS_RED), "iCantAliados<CANT_ALIADOS_RED");
  for (size_t k = 0; k < c->aAliados.size() && k < size_t(CANT_ALIADOS_RED); ++k) {
    // The ally's type picks the button, while its place in the mission's list picks the position.
    // The button array itself therefore stays in type order.
    const int32_t iTipo = TipoAliadoPorNombre(c->aAliados[k].c_str());
    ASSERTGLOG(iTipo >= 0 && iTipo < CANT_ALIADOS_RED, "IdAliado!=IDR_NINGUNO");
    // A name with no known type is skipped but still uses up its place, leaving a gap in the row.
    if (iTipo < 0 || iTipo >= CANT_ALIADOS_RED || !m_apAliados[size_t(iTipo)]) continue;
    // Faces stand 78 pixels apart from 49: the first at 49, the second at 127, the third at 205.
    Coloca(m_apAliados[size_t(iTipo)], 49 + 78 * int32_t(k), 160);
    m_abAliadoMostrado[size_t(iTipo)] = true;
  }
}

void PantallaMenuFormarPartidaRed_Cooperativa::Entra() {
  Fondo("DATA\\MENUS\\partidared.GRL", "partidared");
  EntraFormando();
  const bool bServidor = m_pSesion && m_pSesion->SoyElServidor();
  if (m_pEmpezar) m_pEmpezar->SetGrafico(Grafico("start"));
  for (int32_t i = 0; i < CANT_ALIADOS_RED; ++i)
    if (m_apAliados[size_t(i)]) m_apAliados[size_t(i)]->SetGrafico(Grafico(kCarasAliados[i]));
  for (VentanaDeslizador* b : {m_pDificultad, m_pRed})
    if (b) {
      b->m_pGraficoPomo = Grafico("BotonBarra");
      // Clients see both bars but cannot move them. Theirs follow the server's values when
      // SET_DATOS_PARTIDA arrives.
      b->m_bHabilitado = bServidor;
    }
  if (m_pDificultad) m_pDificultad->SetValor(int32_t(GetNivelDificultad()));
  // The stored preference gives the starting position, and local is taken when there are no
  // preferences. The next line passes the result on to the network object.
  if (m_pRed) m_pRed->SetValor(g_pPreferencias && g_pPreferencias->m_bRemota ? 1 : 0);
  if (Red()) Red()->m_bRemota = m_pRed && m_pRed->GetValor() == 1;
  // -1 means that nobody owns the ally, so each visit starts with all of them free.
  m_aPropietarios.fill(-1);
  ColocaPagina();
  RehaceFilas();
}

void PantallaMenuFormarPartidaRed_Cooperativa::Sale() {
  if (m_pEmpezar) m_pEmpezar->SetGrafico(nullptr);
  for (VentanaBoton* b : m_apAliados)
    if (b) b->SetGrafico(nullptr);
  SaleFormando();
}

// Looks a player up by machine id. One who has left has no row any more and gives
// NUM_COLOR_INVALIDO, so Draw puts no frame on his ally.
int32_t PantallaMenuFormarPartidaRed_Cooperativa::ColorDe(int32_t iJugador) const {
  for (int32_t i = 0; m_pLista && i < m_pLista->NumFilas(); ++i) {
    const auto* f = static_cast<const FilaJugadorCooperativa*>(m_pLista->GetFila(i));
    if (f->m_iId == iJugador) return f->m_uIndColor;
  }
  return NUM_COLOR_INVALIDO;
}

// Players keep their colours; on the server a newcomer gets the lowest colour no row has.
void PantallaMenuFormarPartidaRed_Cooperativa::RehaceFilas() {
  if (!m_pLista || !m_pSesion) return;
  // The rows are about to go, so each player's id and colour are put aside and matched again by id
  // in the new list.
  std::vector<std::pair<int32_t, int32_t>> antes;
  for (int32_t i = 0; i < m_pLista->NumFilas(); ++i) {
    const auto* f = static_cast<const FilaJugadorCooperativa*>(m_pLista->GetFila(i));
    antes.push_back({f->m_iId, f->m_uIndColor});
  }
  m_pLista->Vacia(true);
  // Run tests this flag on each pass. Left set, it would rebuild the list and send the settings
  // again every time.
  m_pSesion->SetHaCambiadoListaMaquinas(false);
  for (int32_t i = 0; i < m_pSesion->GetCantMaquinas(); ++i) {
    const TMaquinaRed* m = m_pSesion->GetMachine(i);
    auto* f = new (std::nothrow) FilaJugadorCooperativa(FuenteListas(), m->szNombre, m->iId);
    if (!f) continue;
    for (const auto& [iId, iColor] : antes)
      if (iId == m->iId && iColor != NUM_COLOR_INVALIDO) f->SetColor(iColor);
    if (!m_pLista->MeteFila(f)) delete f;
  }
  // Clients stop here: their missing colours come from the server in SET_COLOR_JUGADOR messages.
  if (!m_pSesion->SoyElServidor()) return;
  for (int32_t i = 0; i < m_pLista->NumFilas(); ++i) {
    auto* f = static_cast<FilaJugadorCooperativa*>(m_pLista->GetFila(i));
    if (f->m_uIndColor != NUM_COLOR_INVALIDO) continue;
    int32_t c = 0;
    // Tries the colours from 0 upwards until no row has the candidate. With 0, 1 and 3 taken, the
    // newcomer gets 2.
    for (bool bUsado = true; bUsado && c < 8;) {
      bUsado = false;
      for (int32_t k = 0; k < m_pLista->NumFilas(); ++k)
        bUsado |= static_cast<FilaJugadorCooperativa*>(m_pLista->GetFila(k))->m_uIndColor == c;
      if (bUsado) ++c;
    }
    // With all eight colours in use the row stays without one, and nothing is sent for it.
    if (c >= 8) continue;
    f->SetColor(c);
    if (Red()) Red()->EnviaColorJugador(f->m_iId, c);
  }
}

void PantallaMenuFormarPartidaRed_Cooperativa::EnviaPartida() {
  // The remote setting is not passed here, so m_bRemota on the network object has to be set before
  // this call. The versus option is 0 and the level is 1 if the bar does not exist.
  if (Red()) Red()->EnviaDatosPartida(0, m_pDificultad ? m_pDificultad->GetValor() : 1, m_aPropietarios.data());
}

void PantallaMenuFormarPartidaRed_Cooperativa::EnviaAjustes() {
  GARed* r = Red();
  if (!r) return;
  // Run calls this at the server after the rows have been rebuilt, so newcomers already have their
  // colours when those are sent below.
  r->EnviaDatosCheats(0);
  EnviaPartida();
  for (int32_t i = 0; m_pLista && i < m_pLista->NumFilas(); ++i) {
    const auto* f = static_cast<const FilaJugadorCooperativa*>(m_pLista->GetFila(i));
    if (f->m_uIndColor != NUM_COLOR_INVALIDO) r->EnviaColorJugador(f->m_iId, f->m_uIndColor);
  }
}

bool PantallaMenuFormarPartidaRed_Cooperativa::Mensaje(const CMsgRed& msg) {
  switch (msg.GetTipo()) {
    case CMsgRed::SET_ALIADO_ESCOGIDO: {
      const int32_t iAliado = static_cast<const CMsgRedAliadoEscogido&>(msg).GetAliado();
      const int32_t iOrigen = int32_t(msg.m_uOrigen);
      ASSERTGLOG(m_pSesion->SoyElServidor(), "m_pSesionRed->SoyElServidor()");
      // A choice is taken only at the server, from a machine of the session and for an ally within
      // the table. The index comes from the network and is used on the array just below.
      if (!m_pSesion->SoyElServidor() || m_pSesion->MachineIndex(iOrigen) < 0 || iAliado < 0 ||
          iAliado >= CANT_ALIADOS_RED) {
        GLOG("ERR: -red- eleccion del aliado %d de la maquina %d descartada\n", iAliado, iOrigen);
        return true;
      }
      int32_t& iDueno = m_aPropietarios[size_t(iAliado)];
      // The choice works as a switch. If machine 5 owns the ally and asks again, it becomes free;
      // if machine 7 asks, it takes the ally from 5.
      iDueno = iDueno == iOrigen ? -1 : iOrigen;
      // The table has changed just on the server, so it is sent whole for the clients to copy.
      EnviaPartida();
      return true;
    }
    case CMsgRed::SET_COLOR_JUGADOR: {
      if (!DelServidor(msg)) return true;
      const auto& c = static_cast<const CMsgRedColorJugador&>(msg);
      // The colour is an index into an eight-entry table, so anything else is dropped before it
      // reaches a row.
      if (c.GetColor() < 0 || c.GetColor() >= 8) {
        GLOG("ERR: -red- color %d del jugador %d descartado\n", c.GetColor(), c.GetJugador());
        return true;
      }
      FilaJugadorCooperativa* pObj = nullptr;
      for (int32_t i = 0; m_pLista && i < m_pLista->NumFilas(); ++i) {
        auto* f = static_cast<FilaJugadorCooperativa*>(m_pLista->GetFila(i));
        if (f->m_iId == c.GetJugador()) pObj = f;
      }
      ASSERTGLOG(pObj, "pObj");
      // A row that already has another colour keeps it, as SetColor accepts just the first.
      if (pObj) pObj->SetColor(c.GetColor());
      return true;
    }
    case CMsgRed::SET_DATOS_PARTIDA: {
      if (!DelServidor(msg)) return true;
      const auto& d = static_cast<const CMsgRedDatosPartida&>(msg);
      // The client copies the server's whole table and does not work out the switch itself, so
      // both show the same owners.
      for (int32_t i = 0; i < CANT_ALIADOS_RED; ++i) m_aPropietarios[size_t(i)] = d.GetPropietario(i);
      if (m_pDificultad) m_pDificultad->SetValor(d.GetDificultad());
      // The flag and the bar are set together, so that the bar shows the value the network object
      // will use.
      if (Red()) Red()->m_bRemota = d.GetRemota() != 0;
      if (m_pRed) m_pRed->SetValor(d.GetRemota() != 0 ? 1 : 0);
      return true;
    }
    default:
      ASSERTGLOG(false, "NO ESTAS LEYENDO ESTO, PORQUE NO PUEDE PASAR NUNCA\n");
      return false;
  }
}

// Runs when the server's start message is read in Run. Pressing start does not come here: it asks
// the network object to begin the game.
void PantallaMenuFormarPartidaRed_Cooperativa::Empieza() {
  const CListaMisionesRed::TDatosMision* m = MisionSesion();
  if (!m) {
    VuelveASesiones();
    return;
  }
  ASSERTGLOG(m->Tipo == CListaMisionesRed::TM_COOPERATIVO, "pDat->Tipo==CListaMisionesRed::TM_COOPERATIVO");
  if (g_pGestorPartidas) g_pGestorPartidas->SetMision(m->sDirectorio.c_str(), m->sMis.c_str());
  const int32_t iPropio = Gestor() ? Gestor()->GetIdMaquina() : 0;
  if (CInfoPartidaRed* p = g_pInfoPartidaRed) {
    p->m_bRestriccionControl = true;
    p->m_iBando = 0;
    p->m_uOpcionVersus = 0;
    p->m_bVersus = false;
    // This machine controls the ally types it owns. With id 4 and owners 4, -1, 4, the first and
    // third are its own; a type nobody chose is controlled by no machine.
    for (int32_t i = 0; i < CANT_ALIADOS_RED; ++i) p->m_abControlTipo[i] = m_aPropietarios[size_t(i)] == iPropio;
  }
  // The level comes from the bar, which on a client holds the value the server sent last.
  SetNivelDificultad(uint32_t(m_pDificultad ? m_pDificultad->GetValor() : 1));
  GLOG("INF: -red- empieza la partida en red de %s\\%s\n", m->sDirectorio.c_str(), m->sMis.c_str());
  if (m_pHost && m_iTipoHost == HOST_PRINCIPAL) m_pHost->ArrancaMisionRed();
}

void PantallaMenuFormarPartidaRed_Cooperativa::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  GARed* r = Red();
  if (!r) return;
  if (pHijo == m_pEmpezar && iCodigo == AVISO_PULSADO) {
    r->EmpezarPartida();
    return;
  }
  for (int32_t i = 0; i < CANT_ALIADOS_RED; ++i)
    if (pHijo == m_apAliados[size_t(i)] && (iCodigo == AVISO_PULSADO || iCodigo == AVISO_DERECHO)) r->EscogeAliado(i);
  if (iCodigo != AVISO_CAMBIO) return;
  if (pHijo == m_pDificultad) EnviaPartida();
  if (pHijo == m_pRed) {
    // Set before EnviaPartida, which does not pass this value itself.
    r->m_bRemota = m_pRed->GetValor() == 1;
    EnviaPartida();
  }
}

bool PantallaMenuFormarPartidaRed_Cooperativa::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!TeclaLimpia(e)) return false;
  if (e.a == VK_ENTER) {
    if (Red()) Red()->EmpezarPartida();
    return true;
  }
  if (e.a == VK_ESC) {
    VuelveASesiones();
    return true;
  }
  return TeclaLista(m_pLista, e.a);
}

void PantallaMenuFormarPartidaRed_Cooperativa::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  // The right button does not go back on this page, because over an ally's face it is a choice.
  // Escape leaves the session.
  Ventana::EventoRaton(iOrigen, e);
}

// A frame 3 pixels wide, 3 pixels outside each shown ally button that a coloured player owns.
void PantallaMenuFormarPartidaRed_Cooperativa::Draw(GEContextoGrafico& ctx) {
  // The common part is drawn first, so the frames lie on top of it.
  PaginaFormarPartidaRed::Draw(ctx);
  for (int32_t i = 0; i < CANT_ALIADOS_RED; ++i) {
    const VentanaBoton* b = m_apAliados[size_t(i)];
    if (!b || !m_abAliadoMostrado[size_t(i)] || m_aPropietarios[size_t(i)] < 0) continue;
    const int32_t c = ColorDe(m_aPropietarios[size_t(i)]);
    if (c < 0 || c >= 8) continue;
    const TRect& r = b->GetRect();
    // The 6 pixels are the gap of 3 plus the frame's own 3, and the size grows by 12 to cover both
    // sides. A button at 49 gets a frame starting at 43.
    ctx.RectanguloGrueso(TRect{r.x - 6, r.y - 6, r.ancho + 12, r.alto + 12}, kColores[c], 3, 1);
  }
}

// --- the versus page ------------------------------------------------------------------------------

int32_t PantallaMenuFormarPartidaRed_Versus::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo,
                                                       const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  m_pEmpezar = CreaBotonTexto(*this, g_pFuente26, COLOR_TEXTO, COLOR_TEXTO_LUZ, Texto("EMPE"));
  m_pChat = CreaBotonTexto(*this, FuenteListas(), COLOR_TEXTO, COLOR_TEXTO_LUZ, Texto("CHAT"));
  m_pAlemanes = CreaBotonTexto(*this, FuenteListas(), COLOR_TEXTO, COLOR_TEXTO_LUZ, Texto("RALE"));
  m_pAliados = CreaBotonTexto(*this, FuenteListas(), COLOR_TEXTO, COLOR_TEXTO_LUZ, Texto("RALI"));
  // The checkbox is built by hand under the same rule as the helpers: it is deleted if the page
  // refuses it, and m_pOpcion is then null.
  auto* c = new (std::nothrow) VentanaCasilla();
  if (c) {
    c->Init(FuenteListas(), COLOR_TEXTO, COLOR_TEXTO_LUZ, Texto("ALOM"), false, -1, nullptr);
    if (!MeteHijo(c)) {
      delete c;
      c = nullptr;
    }
  }
  m_pOpcion = c;
  m_iBando = 0;
  // Set at construction and not in Entra, so the option lasts from one visit to the next and Entra
  // shows it in the checkbox.
  m_uOpcionVersus = 0;
  return 0;
}

void PantallaMenuFormarPartidaRed_Versus::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  // A table of button and centre, relative to the page origin. Entries whose button could not be
  // created are skipped in the loop.
  const struct {
    VentanaBotonTexto* b;
    int32_t x, y;
  } kSitios[] = {{m_pEmpezar, 307, 406}, {m_pChat, 567, 115}, {m_pAlemanes, 567, 143}, {m_pAliados, 567, 171},
                 {m_pOpcion, 307, 450}};
  for (const auto& s : kSitios)
    if (s.b) s.b->SetPosCentro(m_iOrigenX + s.x, m_iOrigenY + s.y);
  Coloca(m_pLista, 173, 110, 292, 241);
}

void PantallaMenuFormarPartidaRed_Versus::Entra() {
  EntraFormando();
  const bool bServidor = m_pSesion && m_pSesion->SoyElServidor();
  // On this page a client sees the start button disabled, where the co-operative page moves it off
  // the screen.
  if (m_pEmpezar) m_pEmpezar->m_bHabilitado = bServidor;
  if (m_pOpcion) {
    m_pOpcion->m_bHabilitado = bServidor;
    m_pOpcion->m_bMarcada = m_uOpcionVersus;
  }
  ColocaPagina();
  RehaceFilas();
  Fondo("DATA\\MENUS\\MULTIPLAYER.GRL", "PARTIDA VERSUS");
}

void PantallaMenuFormarPartidaRed_Versus::Sale() { SaleFormando(); }

void PantallaMenuFormarPartidaRed_Versus::RehaceFilas() {
  if (!m_pLista || !m_pSesion) return;
  // The chosen sides are kept by machine id while the rows are replaced, so a player joining or
  // leaving does not undo the choices of the others.
  std::vector<std::pair<int32_t, int32_t>> antes;
  for (int32_t i = 0; i < m_pLista->NumFilas(); ++i) {
    const auto* f = static_cast<const FilaJugadorVersus*>(m_pLista->GetFila(i));
    antes.push_back({f->m_iId, f->m_iBando});
  }
  m_pLista->Vacia(true);
  m_pSesion->SetHaCambiadoListaMaquinas(false);
  // The rows follow the session's machine order. Mensaje relies on it, using a machine's index as
  // the row's index.
  for (int32_t i = 0; i < m_pSesion->GetCantMaquinas(); ++i) {
    const TMaquinaRed* m = m_pSesion->GetMachine(i);
    auto* f = new (std::nothrow) FilaJugadorVersus(FuenteListas(), m->szNombre, m->iId);
    if (!f) continue;
    for (const auto& [iId, iBando] : antes)
      if (iId == m->iId) f->m_iBando = iBando;
    if (!m_pLista->MeteFila(f)) delete f;
  }
}

void PantallaMenuFormarPartidaRed_Versus::EnviaAjustes() {
  GARed* r = Red();
  if (!r) return;
  r->EnviaDatosCheats(0);
  // A versus game has no ally owners, hence the null table, and the level is sent as a fixed 1.
  r->EnviaDatosPartida(m_uOpcionVersus, 1, nullptr);
  for (int32_t i = 0; m_pLista && i < m_pLista->NumFilas(); ++i) {
    const auto* f = static_cast<const FilaJugadorVersus*>(m_pLista->GetFila(i));
    // Each player's side is sent again, so a newcomer learns the choices made before he joined.
    r->ReenviaDatosJugador(f->m_iId, f->m_iBando);
  }
}

bool PantallaMenuFormarPartidaRed_Versus::Mensaje(const CMsgRed& msg) {
  switch (msg.GetTipo()) {
    case CMsgRed::SET_DATOS_JUGADOR: {
      const auto& d = static_cast<const CMsgRedDatosJugador&>(msg);
      const int32_t iOrigen = int32_t(msg.m_uOrigen);
      // 0 is no choice yet, and 1 and 2 are the two sides. Any other value is dropped.
      if (d.GetBando() < 0 || d.GetBando() > 2) {
        GLOG("ERR: -red- bando %d del jugador %d descartado\n", d.GetBando(), d.GetJugador());
        return true;
      }
      // The same message type travels both ways: a player's request to the server, and the
      // server's copy to the others, marked as forwarded. This branch handles the copy, and it is
      // where a row's side is set.
      if (d.GetReenviado()) {
        if (!DelServidor(msg)) return true;
        const int32_t i = m_pSesion->MachineIndex(d.GetJugador());
        // The row index is the machine's index, so it is checked against the list as well as
        // against the session.
        if (i < 0 || !m_pLista || i >= m_pLista->NumFilas()) {
          GLOG("ERR: -red- bando del jugador desconocido %d descartado\n", d.GetJugador());
          return true;
        }
        static_cast<FilaJugadorVersus*>(m_pLista->GetFila(i))->m_iBando = d.GetBando();
        return true;
      }
      // A request, at the server: a player chooses his own side only.
      if (!m_pSesion->SoyElServidor() || d.GetJugador() != iOrigen || m_pSesion->MachineIndex(iOrigen) < 0) {
        GLOG("ERR: -red- bando del jugador %d pedido por la maquina %d descartado\n", d.GetJugador(), iOrigen);
        return true;
      }
      // The server passes the choice on and does not set the row here; that is left to the
      // forwarded message.
      if (Red()) Red()->ReenviaDatosJugador(d.GetJugador(), d.GetBando());
      return true;
    }
    case CMsgRed::SET_DATOS_PARTIDA:
      if (!DelServidor(msg)) return true;
      // Whatever number arrives is reduced to 0 or 1 before it is kept and shown in the checkbox.
      m_uOpcionVersus = static_cast<const CMsgRedDatosPartida&>(msg).GetOpcionVersus() ? 1 : 0;
      if (m_pOpcion) m_pOpcion->m_bMarcada = m_uOpcionVersus;
      return true;
    default:
      ASSERTGLOG(false, "ESTO NO ESTA OCURRIENDO\n");
      return false;
  }
}

void PantallaMenuFormarPartidaRed_Versus::Empieza() {
  const CListaMisionesRed::TDatosMision* m = MisionSesion();
  if (!m) {
    VuelveASesiones();
    return;
  }
  ASSERTGLOG(m->Tipo == CListaMisionesRed::TM_VERSUS, "pDat->Tipo==CListaMisionesRed::TM_VERSUS");
  if (g_pGestorPartidas) g_pGestorPartidas->SetMision(m->sDirectorio.c_str(), m->sMis.c_str());
  if (CInfoPartidaRed* p = g_pInfoPartidaRed) {
    p->m_bRestriccionControl = true;
    // The numbering changes between page and game: side 2 here becomes 0 there, and anything else
    // becomes 1.
    p->m_iBando = m_iBando == 2 ? 0 : 1;
    // The game's option is the reverse of the checkbox and counts just for game side 1. Unmarked
    // it gives 1 there, marked it gives 0, and game side 0 gets 0 either way.
    p->m_uOpcionVersus = p->m_iBando == 1 && !m_uOpcionVersus;
    p->m_bVersus = true;
    // There is no sharing by ally type in versus: a machine on page side 2 controls all the types
    // and the other side none.
    for (bool& b : p->m_abControlTipo) b = m_iBando == 2;
  }
  if (m_pHost && m_iTipoHost == HOST_PRINCIPAL) m_pHost->ArrancaMisionRed();
}

// A single player without a side stops the start: with sides 1, 2 and 0 nothing is sent and the
// page stays.
void PantallaMenuFormarPartidaRed_Versus::EmpiezaSiListos() {
  for (int32_t i = 0; m_pLista && i < m_pLista->NumFilas(); ++i) {
    const int32_t b = static_cast<const FilaJugadorVersus*>(m_pLista->GetFila(i))->m_iBando;
    if (b != 1 && b != 2) return;
  }
  if (Red()) Red()->EmpezarPartida();
}

void PantallaMenuFormarPartidaRed_Versus::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  GARed* r = Red();
  if (!r || iCodigo != AVISO_PULSADO) return;
  if (pHijo == m_pEmpezar) EmpiezaSiListos();
  if (pHijo == m_pChat) r->EnviaChat("PROBANDO, PROBANDO, UNO DOS, UNO DOS");
  if (pHijo == m_pAliados) {
    // The choice is sent and also kept in m_iBando, which Empieza reads later. The coloured square
    // in the list waits for the forwarded message.
    r->EnviaDatosJugador(2);
    m_iBando = 2;
  }
  if (pHijo == m_pAlemanes) {
    r->EnviaDatosJugador(1);
    m_iBando = 1;
  }
  // Sends the checkbox's mark. The page's own m_uOpcionVersus is not changed here but in Mensaje,
  // when the game data is read.
  if (pHijo == m_pOpcion && m_pOpcion) r->EnviaDatosPartida(m_pOpcion->m_bMarcada, 1, nullptr);
}

bool PantallaMenuFormarPartidaRed_Versus::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!TeclaLimpia(e)) return false;
  if (e.a == VK_ENTER) {
    EmpiezaSiListos();
    return true;
  }
  if (e.a == VK_ESC) {
    VuelveASesiones();
    return true;
  }
  return TeclaLista(m_pLista, e.a);
}

void PantallaMenuFormarPartidaRed_Versus::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  // The right button leaves the session, as Escape does. On this page no button gives it another
  // meaning.
  if (e.iTipo == EVI_RBUTTONDOWN) {
    VuelveASesiones();
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}
