// The interface root's modes and input routing: the held keys, the world viewers' mouse events,
// the cursor graphic, what the viewer highlights as a target, the logical keys and the
// terminal's buttons.
#include "AppWindow/EventoInput.h"
#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/ColaOrdenesAliado.h"
#include "Interfaz/TablaComandos.h"
#include "Interfaz/TeclasInterfaz.h"
#include "Base/Log.h"
#include "Juego/GestorVentanas/Ventanas/BotonVisor.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/OrdenUsuario.h"

namespace {

// Turns held keys, viewer mouse events and terminal buttons into mode changes, selections and
// orders for the current sub-interface. LeeTeclas samples the held keys into member flags; the
// mouse and key handlers refresh them before deciding, and the cursor and target queries read what
// was last sampled. GuardaClick stores the latest pick, from which the cursor graphic and the use
// of the active cursor work. Most decisions test the developer flags first, then m_iModo, and in
// the normal mode pass what remains to m_pActual. Pointer movement gathers turn and drag amounts
// that AplicaGiroYArrastre later applies to the active viewer.
constexpr int32_t ID_CURSOR_ANDAR = 1;  // the default walking cursor
constexpr int32_t kCursorCamaraBicho = 17, kCursorMirarBicho = 19;
constexpr float kAceleracionCamara = 4.0f, kVelMaxCamara = 40.0f;

// With no service installed, a key reads as not held.
bool Activa(int32_t k) {
  const auto fn = g_ServiciosVisores.fnJVKeyActiva;
  return fn && fn(k);
}

bool Desarrollo() {
  const auto fn = g_ServiciosMision.fnModoDesarrollo;
  return fn && fn();
}

bool EsAliado(const IBicho* b) { return b && (b->m_uFlagsCursor & (FL_CUR_MANEJABLE | FL_CUR_ALIADO_CHUSMA)); }
bool Vivo(const IBicho* b) { return b && !(b->m_uFlagsBicho & FL_BICHO_MUERTO); }

// The unit a pick names: its unit, else the owner of its dummy.
IBicho* BichoDePick(const TInfoPickVisor* p) {
  if (!p) return nullptr;
  if (p->pBicho) return p->pBicho;
  return p->pDummy ? p->pDummy->GetDueno() : nullptr;
}

bool TieneVista(IBicho* b) { return b && b->GetVistaActiva(); }

GestorVentanas* GestorDelJuego() { return g_pJuego ? g_pJuego->GetGestorVentanas() : nullptr; }
}  // namespace

void CSupraInterfaz::LeeTeclas() {
  m_bSensible = Activa(jv::CURSOR_SENSIBLE);
  m_bArmas = Activa(jv::CURSOR_ARMAS);
  m_bVista = Activa(jv::CURSOR_VISTA_A) || Activa(jv::CURSOR_VISTA_B);
  m_bCamara = Activa(jv::CURSOR_CAMARA);
  m_bGiraInterior = Activa(jv::CURSOR_GIRA_INTERIOR);
  m_bFlashObjetos = Activa(jv::FLASHEAR_OBJETOS);
  m_bFlashEnemigos = Activa(jv::FLASHEAR_ENEMIGOS);
  const bool bInspeccion = (m_bSensible && m_bArmas) || m_bMantenInspeccion;
  // Sensitive and weapons keys together give inspection, and adding the camera key turns it into
  // the cursor tool. Sensitive and camera without weapons give the kill tool. With
  // m_bMantenInspeccion on, that last pair sets both DES_CURSOR and DES_MATAR, so the order in
  // which readers test the flags matters: the click handler and the cursor graphic both test
  // DES_MATAR first.
  m_abDesarrollo[DES_CURSOR] = bInspeccion && m_bCamara;
  m_abDesarrollo[DES_INSPECCION] = bInspeccion && !m_abDesarrollo[DES_CURSOR];
  m_abDesarrollo[DES_MATAR] = m_bSensible && m_bCamara && !m_bArmas;
  // Requires the sensitive key to be up, so it can't be on together with the kill tool.
  m_abDesarrollo[DES_TECLAS_MIRAR] =
      !m_bSensible && (m_bCamara || Activa(jv::CURSOR_CAMARA_LEFT) || Activa(jv::CURSOR_CAMARA_RIGHT));
}

// Leaving the notebook mode, however it is left, gives the window manager's input back.
void CSupraInterfaz::SetModo(int32_t iModo) {
  if (m_iModo == MODO_CUADERNO && iModo != MODO_CUADERNO) DevuelveEntrada();
  // Recorded even when the mode does not change: two calls in a row with MODO_NORMAL leave both
  // members at MODO_NORMAL.
  m_iModoAnterior = m_iModo;
  m_iModo = iModo;
}

void CSupraInterfaz::DevuelveEntrada() {
  GestorVentanas* g = GestorDelJuego();
  // Input is taken back only if the notebook is what the manager has installed, so another mouse
  // mode, such as the help pointer, stays in place.
  if (g && m_pCuaderno && g->GetModoRaton() == m_pCuaderno.get()) g->SetModoRaton(nullptr);
}

void CSupraInterfaz::PonPunteroAyuda() {
  GestorVentanas* g = GestorDelJuego();
  if (!g) return;
  // Created on first use and then kept by this object, while the window manager is handed a plain
  // pointer to it.
  if (!m_pPunteroAyuda) {
    auto p = std::make_unique<ModoRatonAyuda>();
    p->Init();
    m_pPunteroAyuda = std::move(p);
  }
  // The help pointer does not coexist with another mode. Leaving the notebook mode here also
  // withdraws the notebook from the window manager before the help pointer is installed.
  if (m_iModo != MODO_NORMAL) SaleDeModo();
  g->SetModoRaton(m_pPunteroAyuda.get());
}

bool CSupraInterfaz::QuitaPunteroAyuda() {
  GestorVentanas* g = GestorDelJuego();
  // True means that the help pointer was installed and has been removed; in the other cases
  // nothing changes.
  if (!g || !m_pPunteroAyuda || g->GetModoRaton() != m_pPunteroAyuda.get()) return false;
  g->SetModoRaton(nullptr);
  return true;
}

void CSupraInterfaz::SetCuaderno(std::unique_ptr<ManejadorModoRaton> pCuaderno) {
  // The assignment below destroys the old notebook. Leaving its mode first makes the window
  // manager drop its plain pointer, which would otherwise dangle.
  if (m_iModo == MODO_CUADERNO) SetModo(MODO_NORMAL);
  m_pCuaderno = std::move(pCuaderno);
}

// CUADERNO enters the notebook mode, handing the window manager's input to the notebook, and
// leaves it when pressed again, as the other mode buttons do. Without a notebook there is no mode
// to enter: the walk and every other order stay where they are.
void CSupraInterfaz::ConmutaCuaderno() {
  if (m_iModo == MODO_CUADERNO) {
    SaleDeModo();
    return;
  }
  if (!m_pCuaderno) {
    GLOG("INF: No hay cuaderno en esta mision: el boton CUADERNO no cambia de modo\n");
    return;
  }
  SetModo(MODO_CUADERNO);
  if (GestorVentanas* g = GestorDelJuego()) g->SetModoRaton(m_pCuaderno.get());
}

VentanaVisorMundo* CSupraInterfaz::VisorActivo() const {
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  return g ? g->GetVisorActivo() : nullptr;
}

// Works from the last pick stored by GuardaClick, and gives null until there is one.
IBicho* CSupraInterfaz::BichoBajoPuntero() const { return BichoDePick(m_pUltimoClick.get()); }

// The turn and the drag gathered from the pointer since the last frame (one degree per pixel;
// the drag scaled by the zoom).
void CSupraInterfaz::AplicaGiroYArrastre() {
  VentanaVisorMundo* v = VisorActivo();
  if (!v) return;
  if (m_uGiro) v->SetRotacion(v->GetAnguloCamara() + m_uGiro);
  if (m_iArrastreX || m_iArrastreY) {
    // A zoom of zero or less counts as 1, which avoids dividing by zero. The drag is negated so
    // that the view moves against the pointer: 30 pixels to the right at zoom 2 give -15.
    const float z = v->GetZoom() > 0 ? v->GetZoom() : 1.0f;
    float d[2] = {-float(m_iArrastreX) / z, -float(m_iArrastreY) / z};
    v->DesplazaVista(d, true);
  }
}

bool CSupraInterfaz::EsAliadoSeleccionable(IBicho* b) {
  if (m_iModo != MODO_NORMAL || !b || !(b->m_uFlagsCursor & FL_CUR_MANEJABLE) || !ControlaBicho(b)) return false;
  // With nothing selected, a controlled ally qualifies even if dead. The current sub-interface's
  // own unit qualifies here while GetOpcionB is false; otherwise it goes on to the next test, like
  // another ally, and must be alive with GetOpcionA false.
  if (!m_pActual || (b == BichoDe(m_pActual) && !m_pActual->GetOpcionB())) return true;
  return Vivo(b) && !m_pActual->GetOpcionA();
}

bool CSupraInterfaz::EsChusmaSeleccionable(IBicho* b) {
  if (m_iModo != MODO_NORMAL || !Vivo(b) || !(b->m_uFlagsCursor & FL_CUR_ALIADO_CHUSMA) || m_bSensible) return false;
  const auto fn = g_ServiciosPickVisor.fnAliadoChusmaUsable;
  // Without the service the unit is taken as usable; the other conditions still apply.
  if (fn && !fn(b)) return false;
  return !m_pActual || !m_pActual->GetOpcionA();
}

void CSupraInterfaz::EvVisor_Click(const TEventoVisor& e) {
  LeeTeclas();
  m_bUltimoPorRaton = 1;
  const int32_t iTipo = e.pEvento ? e.pEvento->iTipo : 0;
  IBicho* b = BichoDePick(e.pPick);
  const bool bIzquierda = iTipo == EVI_LBUTTONDOWN || iTipo == EVI_LBUTTONDBLCLK;
  // The developer's inspection, kill and cursor modes take the press (the inspection and cursor
  // tools come later); the kill mode's press kills a German no player commands.
  if (Desarrollo() && m_abDesarrollo[DES_MATAR] && bIzquierda && b) {
    MataAleman(*b);
    return;
  }
  // The cursor tool swallows presses of every button, whereas inspection below stops just the left
  // one and does not ask for developer mode.
  if (Desarrollo() && m_abDesarrollo[DES_CURSOR]) return;
  if (m_abDesarrollo[DES_INSPECCION] && bIzquierda) return;
  switch (m_iModo) {
    case MODO_NORMAL:
      // A press on a unit that can be selected is not passed on, so the current sub-interface does
      // not take it as a click in the world. UsaCursorActivo makes the selection, using the same
      // two tests.
      if (EsAliadoSeleccionable(b) || EsChusmaSeleccionable(b) || m_abDesarrollo[DES_TECLAS_MIRAR]) return;
      if (m_pActual) m_pActual->EvVisor_ClickEnMundo(e);
      return;
    case MODO_CUADERNO:
      if (iTipo == EVI_RBUTTONUP) SetModo(MODO_NORMAL);
      return;
    default: return;
  }
}

void CSupraInterfaz::EvVisor_Mueve(const TEventoVisor& e) {
  LeeTeclas();
  m_bRatonEnVisor = 1;
  // Without an event the last position is reused, so the differences below come out as zero.
  const int32_t x = e.pEvento ? e.pEvento->a : m_iRatonX, y = e.pEvento ? e.pEvento->b : m_iRatonY;
  IBicho* b = BichoDePick(e.pPick);
  if (m_bGiraInterior && VisorActivo()) {
    // Wraps as a binary angle.
    m_uGiro += uint32_t(int64_t(double(m_iRatonX - x) * GIRO_POR_PIXEL));
  } else if (m_bCamara && !m_bSensible && VisorActivo()) {
    m_iArrastreX += x - m_iRatonX;
    m_iArrastreY += y - m_iRatonY;
  } else if (m_iModo == MODO_NORMAL) {
    // Hovering over an ally other than the current unit is kept from the current sub-interface,
    // since that ally may be a selection target, unless GetOpcionA is true.
    if (m_pActual && (!EsAliado(b) || m_pActual->GetOpcionA() || b == BichoDe(m_pActual)))
      m_pActual->EvVisor_MueveEnMundo(e);
  } else if (m_iModo == MODO_CAMARA) {
    m_aiGraficos[GC_CAMARA] = b ? kCursorCamaraBicho : 16;
  } else if (m_iModo == MODO_MIRAR) {
    m_aiGraficos[GC_MIRAR] = TieneVista(b) ? kCursorMirarBicho : 18;
  }
  // Updated last, because the turn and the drag above are measured from the previous position.
  m_iRatonX = x, m_iRatonY = y;
}

// The first match wins: console, developer tools, look keys, a selectable ally under the pointer,
// and then the mode. A new case has to be placed with that priority in mind.
int32_t CSupraInterfaz::GetCursorGrafico() {
  if (m_bConsola) return 0;
  if (Desarrollo()) {
    if (m_abDesarrollo[DES_INSPECCION]) return m_aiGraficos[GC_INSPECCION];
    if (m_abDesarrollo[DES_MATAR]) return m_aiGraficos[GC_MATAR];
    if (m_abDesarrollo[DES_CURSOR]) return m_aiGraficos[GC_NORMAL];
  }
  if (m_abDesarrollo[DES_TECLAS_MIRAR]) return m_aiGraficos[GC_TECLAS_MIRAR];
  IBicho* b = BichoBajoPuntero();
  if (EsAliadoSeleccionable(b) || EsChusmaSeleccionable(b)) return m_aiGraficos[GC_ALIADO];
  switch (m_iModo) {
    case MODO_NORMAL:
      return m_pActual ? m_pActual->GetCursorGrafico() : m_aiGraficos[GC_NORMAL];
    // While the camera follows a unit, the normal cursor is shown, matching UsaCursorActivo, which
    // starts no new follow or travel then.
    case MODO_CAMARA: return m_bCamaraSigueBicho ? m_aiGraficos[GC_NORMAL] : b ? kCursorCamaraBicho : 16;
    case MODO_MIRAR: return TieneVista(b) ? kCursorMirarBicho : 18;
    default: return m_aiGraficos[GC_NORMAL];
  }
}

bool CSupraInterfaz::EsBichoValido(IBicho* b) {
  if (m_abDesarrollo[DES_INSPECCION]) return true;
  if (Desarrollo() && (m_abDesarrollo[DES_MATAR] || m_abDesarrollo[DES_CURSOR])) return true;
  switch (m_iModo) {
    case MODO_NORMAL:
      if (!m_pActual) return EsAliado(b);
      // Another ally is valid without asking the current sub-interface, since it may be selected.
      // The current unit itself and units that are not allies are left for the sub-interface to
      // judge.
      if (EsAliado(b) && b != BichoDe(m_pActual)) return true;
      return m_pActual->EsBichoValido(b);
    case MODO_CAMARA: return b != nullptr;
    case MODO_MIRAR: return TieneVista(b);
    default: return false;
  }
}

bool CSupraInterfaz::EsZonaValida(const IObjetoMundo* pZona) {
  if (m_abDesarrollo[DES_INSPECCION]) return true;
  // Zones are refused under the kill and cursor tools and while the camera key is held, although
  // units stay valid under those two tools.
  if ((Desarrollo() && (m_abDesarrollo[DES_MATAR] || m_abDesarrollo[DES_CURSOR])) || m_bCamara) return false;
  return m_iModo == MODO_NORMAL && m_pActual && m_pActual->EsZonaValida(pZona);
}

// USAR_CURSOR_ACTIVO: a selection in the normal mode, a camera follow or travel in the camera
// mode, a sight cone in the look mode.
void CSupraInterfaz::UsaCursorActivo() {
  IBicho* b = BichoBajoPuntero();
  if (m_iModo == MODO_NORMAL) {
    if (!b || m_bSensible) return;
    if (EsAliadoSeleccionable(b)) {
      // With the weapons key held and a single ally current, both units go into the multiple
      // selection; otherwise the new ally replaces the current selection.
      if (m_bArmas && m_iTipoActual == TIPO_ALIADO) {
        IBicho* ap[2] = {BichoDe(m_pActual), b};
        AnadeAMultiple(ap, 2);
      } else {
        SeleccionaAliado(b);
      }
    } else if (EsChusmaSeleccionable(b)) {
      SeleccionaAliadoChusma(b);
    }
    return;
  }
  VentanaVisorMundo* v = VisorActivo();
  // A unit under the pointer is followed, and without one the camera travels to the picked point.
  // Neither starts while a follow is on.
  if (m_iModo == MODO_CAMARA && !m_bCamaraSigueBicho && v) {
    if (b)
      v->SigueBicho(b, false, kAceleracionCamara, kVelMaxCamara);
    else if (m_pUltimoClick)
      v->ViajaAPuntoMundo(m_pUltimoClick->vMundo, kAceleracionCamara, kVelMaxCamara);
  } else if (m_iModo == MODO_MIRAR && g_pMundo) {
    // The sight cone and the witness point exclude each other: whichever is about to be shown, the
    // other is turned off first.
    if (TieneVista(b)) {
      g_pMundo->OcultaTestigo();
      g_pMundo->MuestraVistaDe(b);
    } else if (m_pUltimoClick) {
      g_pMundo->ApagaVistaMostrada();
      g_pMundo->MuestraTestigo(m_pUltimoClick->vMundo, m_pUltimoClick->pSector);
    }
  }
}

void CSupraInterfaz::EvTeclas(const TEventoInput& e) {
  if (!m_bInicializado || m_bConsola) return;
  const auto fn = g_ServiciosInterfaz.fnMensajeTieneJVKey;
  auto tiene = [&](int32_t k) { return fn && fn(k, e); };
  // The help key ends the handling here. Another key event removes the help pointer and still goes
  // on to do its own work.
  if (tiene(jv::INTERROGACION)) {
    PonPunteroAyuda();
    return;
  }
  QuitaPunteroAyuda();
  LeeTeclas();
  // Runs after LeeTeclas, so the current sub-interface sees the new key state against the last
  // pick, without waiting for the mouse to move.
  if (m_pActual && m_pUltimoClick) {
    m_pActual->SetCursorArmas(m_bArmas, m_bUltimoPorRaton, m_pUltimoClick.get());
    m_pActual->SetCursorSensible(m_bSensible, m_bUltimoPorRaton, m_pUltimoClick.get());
  }
  if (tiene(jv::TOGGLE_INTERFAZ)) {
    m_abTerminal[0] = !m_abTerminal[0];
    MuestraGrupos();
  }
  if (VentanaVisorMundo* v = VisorActivo()) {
    if (tiene(jv::CURSOR_CAMARA_LEFT)) v->CamaraAnterior();
    if (tiene(jv::CURSOR_CAMARA_RIGHT)) v->CamaraSiguiente();
  }
  if (tiene(jv::DESACTIVAR_CURSOR_ACTIVO)) {
    // The camera mode is kept while it follows a unit, though the button flags below are cleared
    // all the same.
    if (m_iModo != MODO_NORMAL && !(m_iModo == MODO_CAMARA && m_bCamaraSigueBicho)) SetModo(MODO_NORMAL);
    m_bCamaraPorBoton = m_bMirarPorBoton = 0;
  }
  // Tested after the deactivation, so an event that carries both keys acts with the mode already
  // changed.
  if (tiene(jv::USAR_CURSOR_ACTIVO)) UsaCursorActivo();
  m_Terminal.TeclaPulsada(e);
}

void CSupraInterfaz::SaleDeModo() {
  SetModo(MODO_NORMAL);
  m_bCamaraPorBoton = m_bMirarPorBoton = 0;
}

void CSupraInterfaz::BotonPulsado(int32_t iDueno, int32_t iElemento) {
  // Repeats what SetModo did on leaving the notebook. It does nothing if the notebook no longer
  // holds the input.
  if (m_iModoAnterior == MODO_CUADERNO) DevuelveEntrada();
  // A non-zero owner means a button of a sub-interface's table. It acts only when that
  // sub-interface is current, and it also returns the root to the normal mode.
  if (iDueno != 0) {
    if (m_pActual && iDueno == m_pActual->GetDueno()) {
      m_pActual->ActivaCursorPorTecla(iElemento);
      SetModo(MODO_NORMAL);
    }
    return;
  }
  switch (iElemento) {
    case ELEM_OJO:
      if (m_iModo == MODO_MIRAR) {
        SaleDeModo();
      } else {
        SetModo(MODO_MIRAR);
        m_bMirarPorBoton = 1;
      }
      return;
    case ELEM_CAMARA:
      if (m_bCamaraSigueBicho) return;
      if (m_iModo == MODO_CAMARA) {
        SaleDeModo();
        // Leaving the camera mode by its button also releases the viewer; leaving it through
        // SaleDeModo alone does not.
        if (VentanaVisorMundo* v = VisorActivo()) v->Desengancha();
      } else {
        SetModo(MODO_CAMARA);
        m_bCamaraPorBoton = 1;
      }
      return;
    case ELEM_MAPA:
      if (m_iModo == MODO_MAPA)
        SaleDeModo();
      else
        SetModo(MODO_MAPA);
      return;
    case ELEM_CUADERNO: ConmutaCuaderno(); return;
    case ELEM_CARASELECCIONADA:
    case ELEM_CARASINDEFINIR:
      m_abTerminal[1] = !m_abTerminal[1];
      MuestraGrupos();
      return;
    case ELEM_PLAYBATCHGLOBAL: ConmutaColas(); return;
    default:
      // Zero means that the element is no face, and then the press is ignored.
      if (const int32_t t = TipoCaraDeElemento(iElemento)) SeleccionaCara(t);
      return;
  }
}

void CSupraInterfaz::BotonPulsadoAlt(int32_t bIgnorar, int32_t iElemento) {
  if (bIgnorar) return;
  if (iElemento == ELEM_OJO && g_pMundo) {
    g_pMundo->ApagaVistaMostrada();
    // Holding DESACTIVAR_CHIVATO keeps the witness on screen, and the key's state is remembered in
    // m_bApagaChivato. The eye and the camera both go on to SaleDeModo at the end.
    if (!Activa(jv::DESACTIVAR_CHIVATO)) g_pMundo->OcultaTestigo();
    m_bApagaChivato = Activa(jv::DESACTIVAR_CHIVATO);
  }
  if (iElemento == ELEM_CAMARA && !m_bCamaraSigueBicho)
    if (VentanaVisorMundo* v = VisorActivo()) v->Desengancha();
  // A face (or the selected one, for the current ally) opens that member's inventory.
  if (iElemento == ELEM_CARASELECCIONADA || TipoCaraDeElemento(iElemento)) {
    // For the selected face the unit comes from the current sub-interface, and only when that is a
    // single ally. With a crowd or multiple selection nothing opens, and the mode is still left as
    // it was.
    if (iElemento != ELEM_CARASELECCIONADA) AbreInventario(GetBichoComando(TipoCaraDeElemento(iElemento)));
    else if (m_iTipoActual == TIPO_ALIADO) AbreInventario(BichoDe(m_pActual));
    return;
  }
  SaleDeModo();
}

void CSupraInterfaz::DaOrdenActual(const TOrdenUsuario& orden, int32_t iDestino) {
  if (m_pActual) m_pActual->DaOrden(orden, iDestino);
}

// ---- the last click and the developer aids ----

void CSupraInterfaz::GuardaClick(const TInfoPickVisor& r) {
  // Allocated once and then overwritten, so the pointer handed to the current sub-interface in
  // EvTeclas keeps its address and shows the newest pick.
  if (!m_pUltimoClick) m_pUltimoClick = std::make_unique<TInfoPickVisor>();
  *m_pUltimoClick = r;
}

void CSupraInterfaz::TeletransportaSeleccion() {
  // A pick without a sector gives no place in the world to send the selection to, so no order is
  // issued.
  if (!m_pActual || !m_pUltimoClick || !m_pUltimoClick->pSector) return;
  TOrdenUsuario o;
  o.eVerbo = V_TELETRANSPORTATE_A_PUNTO;
  o.u.pos.vPos = m_pUltimoClick->vMundo;
  o.u.pos.pSector = m_pUltimoClick->pSector;
  m_pActual->DaOrden(o, 0);
}
