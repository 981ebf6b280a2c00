// The pad-driven interface's mode handlers: what each frame and each pad button does with no ally,
// with an ally under control, in the camera, in the faces, actions and items lists and on the
// inventory screen.
#include <algorithm>

#include "AppWindow/ControlJoy.h"
#include "AppWindow/EventoInput.h"
#include "Base/MatematicaDet.h"
#include "Interfaz/ControlConsolaInventario.h"
#include "Interfaz/InterfazConsolas.h"
#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/TablaComandos.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"

namespace modos_pad {

constexpr uint32_t kTresGrados = 35791394;
// The free look's inclination limits (binary angles either side of level).
constexpr int32_t kInclinacionMaxima = 30 * 11930465;
constexpr float kFactorZoom = 1.05f;
// A ladder or pole push upwards lies in this half-turn of the stick (0 to 180 degrees).
constexpr uint32_t kArribaDesde = 0, kArribaHasta = 0x80000000u;

bool Pulsa(const TEventoInput& e) { return e.iTipo == EVI_JOYDOWN; }
bool Suelta(const TEventoInput& e) { return e.iTipo == EVI_JOYUP; }
bool EsDireccion(int32_t b) { return b >= BOTON_CURSOR_U && b <= BOTON_CURSOR_R; }

// An index moved by one over n entries, wrapping; -1 stays at the first or last.
int32_t Paso(int32_t i, int32_t iPaso, int32_t n) {
  if (n <= 0) return -1;
  if (i < 0) return iPaso > 0 ? 0 : n - 1;
  return ((i + iPaso) % n + n) % n;
}

}  // namespace modos_pad

// ---- frames ----

void CInterfazConsolas::RunAliado() {
  CBicho* b = GetBicho();
  const TDatosActualesJoy pad = Pad();
  if (!b) return;
  const TInfoAliado* a = b->m_pInfoAliado;
  if (a && !a->m_pOcupacion) return OrdenStick(*b, pad);
  // Free look while the ally is busy or has no record.
  float fRadio = 0.0f;
  uint32_t aAngulo = 0;
  GetDireccionStick(pad, fRadio, aAngulo);
  if (fRadio <= EMPUJE_LISTA) return;
  if (pad.iEjeX > 0) m_aGiro += modos_pad::kTresGrados;
  if (pad.iEjeX < 0) m_aGiro -= modos_pad::kTresGrados;
  const int32_t iPaso = int32_t(modos_pad::kTresGrados), iMaxima = modos_pad::kInclinacionMaxima;
  int32_t iInclinacion = int32_t(m_aInclinacion);
  if (pad.iEjeY < 0) iInclinacion = std::min(iInclinacion + iPaso, iMaxima);
  if (pad.iEjeY > 0) iInclinacion = std::max(iInclinacion - iPaso, -iMaxima);
  m_aInclinacion = uint32_t(iInclinacion);
}

// The stick steers the ally by what he is doing: up and down a ladder or pole, diving or driving
// by keys, over a facade, or walking (running past the run threshold) in the stick's direction
// as the viewer shows it.
void CInterfazConsolas::OrdenStick(const CBicho& b, const TDatosActualesJoy& pad) {
  if (!b.m_pMotor) return;
  float fRadio = 0.0f;
  uint32_t aAngulo = 0;
  GetDireccionStick(pad, fRadio, aAngulo);
  const bool bEmpuje = fRadio > m_fUmbralMover;
  TOrdenUsuario o;
  switch (b.m_eEstadoFisico) {
    case FST_ESCALANDO: case FST_TREPANDO: {
      const bool bArriba = aAngulo >= modos_pad::kArribaDesde && aAngulo < modos_pad::kArribaHasta;
      o.eVerbo = bEmpuje ? TVerbo(bArriba ? GetVerboSubir(&b) : GetVerboBajar(&b)) : V_PAUSA_ESCALADA;
      break;
    }
    case FST_BUCEANDO: case FST_ENHABITACULO: {
      const bool bBuceo = b.m_eEstadoFisico == FST_BUCEANDO;
      o.eVerbo = bBuceo ? V_BUCEA_SEGUN_TECLADO : V_CONDUCE_SEGUN_TECLADO;
      const double g = double(aAngulo) * 360.0 / 4294967296.0;
      if (bEmpuje) o.u.aBytes[g < 90.0 || g > 270.0 ? 0 : 1] = 1;
      const bool bPrimero = pad.aBotones[PAD_MODIFICADOR] != 0, bSegundo = pad.aBotones[PAD_SEGUNDO] != 0;
      o.u.aBytes[2] = bBuceo ? bSegundo : bPrimero;
      if (!bBuceo && !bPrimero) o.u.aBytes[3] = bSegundo;
      if (!bBuceo) o.u.aBytes[4] = 1;
      break;
    }
    case FST_ENFACHADA:
      if (!bEmpuje) return;
      o.eVerbo = V_TREPA_SEGUN_PAD;
      o.u.aiValores[0] = int32_t(aAngulo);
      break;
    default: {
      if (!bEmpuje) return;
      const VentanaVisorMundo* v = GetVisorActivo();
      o.eVerbo = V_AVANZA_SEGUN_PAD;
      o.iSubtipo = fRadio > m_fUmbralCorrer ? 1 : 0;
      o.u.aiValores[0] = int32_t(aAngulo + (v ? v->GetAnguloCamara() : 0));
      break;
    }
  }
  if (o.eVerbo == V_NULO) return;
  DaOrden(o);
}

void CInterfazConsolas::RunCamara() {
  VentanaVisorMundo* v = GetVisorActivo();
  const TDatosActualesJoy pad = Pad();
  const uint8_t* d = pad.aBotones;
  if (m_aiSubestado[0] == 1) {
    float fRadio = 0.0f;
    uint32_t aAngulo = 0;
    GetDireccionStick(pad, fRadio, aAngulo);
    if (fRadio > m_fUmbralMover) return SeleccionaAliado();
    if (!v) return;
    if (d[BOTON_CURSOR_L]) v->ScrollIzquierda(PASO_SCROLL);
    if (d[BOTON_CURSOR_R]) v->ScrollDerecha(PASO_SCROLL);
    if (d[BOTON_CURSOR_U]) v->ScrollArriba(PASO_SCROLL);
    if (d[BOTON_CURSOR_D]) v->ScrollAbajo(PASO_SCROLL);
    return;
  }
  if (!v) return;
  if (d[BOTON_CURSOR_U]) v->SetZoom(v->GetZoom() * modos_pad::kFactorZoom);
  if (d[BOTON_CURSOR_D]) v->SetZoom(v->GetZoom() / modos_pad::kFactorZoom);
  if (!v->Es2D()) {
    if (pad.iEjeX != 0) v->SetRotacion(v->GetAnguloCamara() + uint32_t(int64_t(pad.iEjeX) * 11930465 / 30));
    return;
  }
  // A pre-drawn view steps to the next or previous camera once per push.
  const bool bEmpuje = pad.iEjeX > int32_t(EMPUJE_LISTA) || pad.iEjeX < -int32_t(EMPUJE_LISTA);
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  if (bEmpuje && !m_bPasoStick && g) {
    if (pad.iEjeX > 0) g->CamaraSiguiente2D();
    else g->CamaraAnterior2D();
  }
  m_bPasoStick = bEmpuje ? 1 : 0;
}

void CInterfazConsolas::RunLista() {
  const bool bCaras = m_iModo == MODO_CARAS;
  const int32_t iPaso = PasoStick(bCaras);
  if (iPaso == PASO_NINGUNO) return;
  // The index after a step: next, previous or none.
  auto mueve = [iPaso](int32_t i, int32_t n) {
    return iPaso == PASO_BORRA ? -1 : modos_pad::Paso(i, iPaso == PASO_SIGUIENTE ? 1 : -1, n);
  };
  TerminalInterfaz& t = m_Supra.GetTerminal();
  if (bCaras) {
    if (iPaso == PASO_ELIGE) {
      m_iPeticionInventario = m_iCaraElegida;
      return;
    }
    m_iCaraElegida = mueve(m_iCaraElegida, int32_t(m_Caras.size()));
    std::vector<int32_t> elementos;
    for (const int32_t c : m_Caras) elementos.push_back(ElementoDeTipoCara(c));
    t.MuestraPanelCaras(elementos, m_iCaraElegida);
    return;
  }
  if (m_iModo == MODO_ACCIONES) {
    m_iAccionElegida = mueve(m_iAccionElegida, int32_t(m_Acciones.size()));
    MuestraAcciones();
  } else {
    m_iItemElegido = mueve(m_iItemElegido, int32_t(m_Items.size()));
    MuestraItems();
  }
}

// ---- pad buttons ----

void CInterfazConsolas::EvSinAliado(const TEventoInput& e) {
  if (!modos_pad::Pulsa(e)) return;
  if (modos_pad::EsDireccion(e.a) || e.a == GATILLO_L) SetModo(MODO_CAMARA, &e);
  if (e.a == GATILLO_R) SetModo(MODO_CARAS, &e);
}

void CInterfazConsolas::EvAliado(const TEventoInput& e) {
  if (!modos_pad::Pulsa(e)) return;
  const CBicho* b = GetBicho();
  switch (e.a) {
    case BOTON_Y:
      ConstruyeItems();
      if (!m_Items.empty()) SetModo(MODO_ITEMS, &e);
      return;
    case BOTON_A: {
      const TItemConsola* f = BuscaItemConsola(b, m_iElementoItem);
      if (f && f->bObjetivo && b && b->m_eEstadoFisico != FST_ENHABITACULO) SetModo(MODO_SELECTOR, &e);
      return;
    }
    case BOTON_X:
      ConstruyeAcciones();
      if (!m_Acciones.empty()) SetModo(MODO_ACCIONES, &e);
      return;
    case BOTON_B: Agacha(); return;
    case GATILLO_R: SetModo(MODO_CARAS, &e); return;
    default:
      if (modos_pad::EsDireccion(e.a) || e.a == GATILLO_L) SetModo(MODO_CAMARA, &e);
      return;
  }
}

void CInterfazConsolas::EvCamara(const TEventoInput& e) {
  const bool bModificador = Pad().aBotones[PAD_MODIFICADOR] != 0;
  if (m_aiSubestado[0] == 1) {
    if (!modos_pad::Pulsa(e)) return;
    if (e.a == GATILLO_R && bModificador) return Para();
    if (e.a == GATILLO_R) return SetModo(MODO_CARAS, &e);
    if (e.a == GATILLO_L) m_aiSubestado[0] = 2;
    return;
  }
  if (modos_pad::Suelta(e) && e.a == GATILLO_L) return SeleccionaAliado();
  if (!modos_pad::Pulsa(e)) return;
  VentanaVisorMundo* v = GetVisorActivo();
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  switch (e.a) {
    case BOTON_A: AccionCamara(); return;
    // The previous and next scenario, when the mission lets the camera go.
    case BOTON_X: if (g) g->EscenarioAnterior(); return;
    case BOTON_B: if (g) g->EscenarioSiguiente(); return;
    case BOTON_CURSOR_U: if (v) v->ZoomIn(0); return;
    case BOTON_CURSOR_D: if (v) v->ZoomOut(0); return;
    case GATILLO_R: Para(); return;
    default: return;
  }
}

void CInterfazConsolas::EvCaras(const TEventoInput& e) {
  if (modos_pad::Suelta(e) && e.a == GATILLO_R) {
    const bool bInventario = m_iPeticionInventario >= 0;
    m_iPeticionInventario = -1;
    // Leaving the list selects the chosen face first.
    SetModo(bInventario ? MODO_INVENTARIO : MODO_ALIADO, &e);
    if (!GetSubInterfaz()) m_iModo = MODO_SIN_ALIADO;
    return;
  }
  if (!modos_pad::Pulsa(e)) return;
  const int32_t n = int32_t(m_Caras.size());
  switch (e.a) {
    case BOTON_CURSOR_U: m_iCaraElegida = -1; break;
    case BOTON_CURSOR_D: m_iPeticionInventario = m_iCaraElegida; return;
    case BOTON_CURSOR_L: m_iCaraElegida = modos_pad::Paso(m_iCaraElegida, -1, n); break;
    case BOTON_CURSOR_R: m_iCaraElegida = modos_pad::Paso(m_iCaraElegida, 1, n); break;
    default: return;
  }
  std::vector<int32_t> elementos;
  for (const int32_t c : m_Caras) elementos.push_back(ElementoDeTipoCara(c));
  m_Supra.GetTerminal().MuestraPanelCaras(elementos, m_iCaraElegida);
}

void CInterfazConsolas::EvLista(const TEventoInput& e) {
  const bool bAcciones = m_iModo == MODO_ACCIONES;
  if (modos_pad::Suelta(e) && e.a == (bAcciones ? BOTON_X : BOTON_Y)) return SeleccionaAliado();
  if (!modos_pad::Pulsa(e)) return;
  int32_t& iElegido = bAcciones ? m_iAccionElegida : m_iItemElegido;
  const int32_t n = bAcciones ? int32_t(m_Acciones.size()) : int32_t(m_Items.size());
  switch (e.a) {
    case BOTON_CURSOR_U: case BOTON_CURSOR_D: iElegido = -1; break;
    case BOTON_CURSOR_L: iElegido = modos_pad::Paso(iElegido, -1, n); break;
    case BOTON_CURSOR_R: iElegido = modos_pad::Paso(iElegido, 1, n); break;
    default: return;
  }
  if (bAcciones) MuestraAcciones();
  else MuestraItems();
}

// The partners' faces over the inventory screen: the ally's own first, the highlight on the
// others. A plain press of 9 shows them; 9 with a held button belongs to the screen's own handler.
void CInterfazConsolas::EvInventario(const TEventoInput& e) {
  const int32_t n = int32_t(m_Parejas.size());
  auto muestra = [this] {
    std::vector<int32_t> elementos;
    for (const int32_t c : m_Parejas) elementos.push_back(ElementoDeTipoCara(c));
    m_Supra.GetTerminal().MuestraPanelCaras(elementos, m_iParejaResaltada);
  };
  const TDatosActualesJoy pad = Pad();
  const bool bSinSujetar = !pad.aBotones[PAD_MODIFICADOR] && !pad.aBotones[PAD_SEGUNDO];
  if (modos_pad::Pulsa(e) && e.a == GATILLO_R && bSinSujetar && n >= 2) {
    m_bPanelParejas = 1;
    m_iParejaResaltada = 1;
    return muestra();
  }
  if (!m_bPanelParejas) return;
  if (modos_pad::Suelta(e) && e.a == GATILLO_R) {
    m_bPanelParejas = 0;
    m_Supra.GetTerminal().MuestraPanelCaras({}, -1);
    if (m_iParejaResaltada > 0 && m_iParejaResaltada != m_iParejaMostrada) {
      m_iParejaMostrada = m_iParejaResaltada;
      m_Supra.AbrePareja(GetBichoComando(m_Parejas[size_t(m_iParejaResaltada)]));
    }
    return;
  }
  if (!modos_pad::Pulsa(e)) return;
  // The entries after the ally's own, wrapping.
  if (e.a == BOTON_CURSOR_U) m_iParejaResaltada = -1;
  if (e.a == BOTON_CURSOR_L || e.a == BOTON_CURSOR_R) {
    const int32_t i = m_iParejaResaltada < 1 ? 0 : m_iParejaResaltada - 1;
    m_iParejaResaltada = 1 + modos_pad::Paso(i, e.a == BOTON_CURSOR_R ? 1 : -1, n - 1);
  }
  muestra();
}
