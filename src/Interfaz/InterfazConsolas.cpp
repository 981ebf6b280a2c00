// The pad-driven interface: its set-up, the frame and event dispatch, the mode changes and the
// lists the modes share (faces, actions, items, inventory partners).
#include "Interfaz/InterfazConsolas.h"

#include <algorithm>
#include <cmath>

#include "AppWindow/ControlJoy.h"
#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Interfaz/ControlConsolaInventario.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/Inventario.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/TablaComandos.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Utils/ParametrosGlobales.h"

namespace consolas {

// The ally's use words that the actions list's search meets (the cursor, usable and carryable
// words of the candidates).
constexpr uint32_t kUsaVallas = 0x400, kUsaFachadas = 0x100000;
// Squad member state: leaning out at a window, door, ladder or ladder access.
constexpr uint32_t kAsomado = 0xf00;

// A face type of 0 counts as not set, and the type is then worked out from the sub-interface's
// name.
int32_t TipoCaraDe(SubInterfaz& s) { return s.GetTipoCara() ? s.GetTipoCara() : TipoCaraDeNombre(s.GetNombre()); }

// A named value of the global parameters; a missing one is logged once per program run and 0.
float Parametro(const char* szNombre, bool& bAvisado) {
  // The caller keeps bAvisado, one flag per name, so that one missing parameter does not silence
  // the message for another. A missing table and an unknown name both end up as index -1. A value
  // of a type other than float, int or bool gives 0 without a log line.
  const CParametrosGlobales* g = g_pParametrosGlobales;
  const int32_t i = g ? g->FindDatoPorNombre(szNombre) : -1;
  if (i < 0) {
    if (!bAvisado) GLOG("WAR: Falta el parametro global %s: vale 0\n", szNombre);
    bAvisado = true;
    return 0.0f;
  }
  const TDatoPorNombre& d = g->GetDato(i);
  switch (d.iTipo) {
    case TDPN_FLOAT: return d.fValor;
    case TDPN_INT: return float(d.iValor);
    case TDPN_BOOL: return d.bValor ? 1.0f : 0.0f;
    default: return 0.0f;
  }
}

// With either unit missing the distance is 0, which compares as the nearest possible.
float Distancia2(const CBicho* a, const CBicho* b) { return a && b ? DistanciaCuadradoBichos(a, b) : 0.0f; }

// The point is copied in either case; a null sector is what marks an access that does not exist.
TDescriptorPos PosDe(const TAproximacion::TAcceso& a) { return TDescriptorPos{a.vPunto, a.bHay ? a.pSector : nullptr}; }

}  // namespace consolas

// ---- set-up ----

int32_t CInterfazConsolas::Init(const std::vector<std::unique_ptr<SubInterfaz>>& aliados) {
  // Libera comes first because it zeroes the thresholds and flags that LeeParametros fills further
  // down; in the opposite order the values read would be lost.
  Libera();
  m_Caras.clear();
  for (const auto& a : aliados) {
    if (!a) continue;
    // The limit is tested before adding, so m_Caras never exceeds MAX_CARAS. Null entries are
    // skipped earlier and use up no place.
    if (int32_t(m_Caras.size()) == MAX_CARAS) {
      GLOG("WAR: Interfaz de consolas: mas de %d caras, sobran las siguientes\n", MAX_CARAS);
      break;
    }
    m_Caras.push_back(consolas::TipoCaraDe(*a));
  }
  LeeParametros();
  m_bInicializado = 1;
  return 0;
}

// The warning flags are static and outlast the object, so a second Init reads the parameters again
// without repeating the messages. A missing threshold becomes 0.
void CInterfazConsolas::LeeParametros() {
  static bool abAvisados[3] = {false, false, false};
  m_fUmbralMover = consolas::Parametro("MINIMO_RADIO_MOVERSE", abAvisados[0]);
  m_fUmbralCorrer = consolas::Parametro("MINIMO_RADIO_CORRER", abAvisados[1]);
  m_bUnSoloBicho = consolas::Parametro("UN_SOLO_BICHO_INTERESANTE", abAvisados[2]) != 0.0f ? 1 : 0;
}

// Puts the state back to its starting values, with -1 standing for no choice in the index fields.
// Init also relies on it, so a new member that needs a starting value for each set-up belongs
// here.
void CInterfazConsolas::Libera() {
  m_bInicializado = 0;
  m_iModo = MODO_SIN_ALIADO;
  m_aiSubestado[0] = 1, m_aiSubestado[1] = m_aiSubestado[2] = 0;
  m_bPasoStick = 0;
  m_fUmbralMover = m_fUmbralCorrer = 0.0f;
  m_aGiro = m_aInclinacion = 0;
  m_Caras.clear();
  m_iCaraElegida = m_iCaraAnterior = -1;
  m_bCamaraEnganchada = 0;
  m_Acciones.clear();
  m_iAccionElegida = -1;
  m_bUnSoloBicho = 0;
  m_iElementoItem = 0;
  m_Items.clear();
  m_iItemElegido = -1;
  m_Parejas.clear();
  m_iPeticionInventario = m_iParejaResaltada = m_iParejaMostrada = -1;
  m_bPanelParejas = 0;
  m_Selector.Cierra();
}

// ---- what the modes share ----

SubInterfaz* CInterfazConsolas::GetSubInterfaz() const { return m_Supra.GetActual(); }

// Gives null when there is no unit or when it is not a CBicho, so callers have to test the result.
CBicho* CInterfazConsolas::GetBicho() const { return dynamic_cast<CBicho*>(m_Supra.BichoDe(GetSubInterfaz())); }

VentanaVisorMundo* CInterfazConsolas::GetVisorActivo() const {
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  return g ? g->GetVisorActivo() : nullptr;
}

TDatosActualesJoy CInterfazConsolas::Pad() const {
  // A test source, when set, replaces the real pad completely. If it returns false, whatever it
  // may have written is discarded and a neutral pad is returned.
  TDatosActualesJoy p{};
  if (s_fnPadPrueba) {
    if (!s_fnPadPrueba(p)) p = TDatosActualesJoy{};
    return p;
  }
  return EstadoPad();
}

// Orders go through the current sub-interface; without one the order is silently dropped, which is
// why callers do not check for it themselves.
void CInterfazConsolas::DaOrden(const TOrdenUsuario& orden) const {
  if (SubInterfaz* s = GetSubInterfaz()) s->DaOrden(orden, 0);
}

// A centred stick has no direction, so its angle is set to 0. That same value is also a real
// direction, so callers must look at the radius before using the angle.
void CInterfazConsolas::GetDireccionStick(const TDatosActualesJoy& pad, float& fRadio, uint32_t& aAngulo) {
  const double x = pad.iEjeX, y = pad.iEjeY;
  fRadio = float(std::sqrt(x * x + y * y));
  aAngulo = fRadio > 0.0f ? det::angle_from_atan2(-y, x) : 0;
}

// Degrees of the push: 300 and above or up to 60 the next entry, 120 to 240 the previous, 60 to
// 120 no entry, 240 to 300 no entry too, or in the faces list the choice of the highlighted face.
int32_t CInterfazConsolas::PasoDeAngulo(uint32_t aAngulo, bool bCaras) {
  // The angle spans a full turn over 32 bits. For example 0x80000000 is 180 degrees and gives the
  // previous entry, while 0xC0000000 is 270 and chooses the face in the faces list or clears the
  // choice elsewhere. Exactly 60 still counts as next, and exactly 120 clears.
  const double g = double(aAngulo) * 360.0 / 4294967296.0;
  if (g >= 300.0 || g <= 60.0) return PASO_SIGUIENTE;
  if (g > 120.0 && g < 240.0) return PASO_ANTERIOR;
  if (g >= 240.0 && bCaras) return PASO_ELIGE;
  return PASO_BORRA;
}

// Turns a held stick into single steps. m_bPasoStick is set by the first push beyond EMPUJE_LISTA,
// and further calls return no step until the radius has dropped to that threshold or below.
// Checking the radius first also keeps the centred stick's angle 0 from being read as a step
// forward.
int32_t CInterfazConsolas::PasoStick(bool bCaras) {
  float fRadio = 0.0f;
  uint32_t aAngulo = 0;
  GetDireccionStick(Pad(), fRadio, aAngulo);
  if (fRadio <= EMPUJE_LISTA) {
    m_bPasoStick = 0;
    return PASO_NINGUNO;
  }
  if (m_bPasoStick) return PASO_NINGUNO;
  m_bPasoStick = 1;
  return PasoDeAngulo(aAngulo, bCaras);
}

// Gives 0 when the unit is on neither a ladder nor a post. GetVerboBajar tests the same two
// states, so a new climbing state has to be added to both.
uint32_t CInterfazConsolas::GetVerboSubir(const CBicho* b) const {
  if (!b) return 0;
  return b->m_eEstadoFisico == FST_ESCALANDO ? V_SUBE_ESCALA : b->m_eEstadoFisico == FST_TREPANDO ? V_SUBE_POSTE : 0;
}

uint32_t CInterfazConsolas::GetVerboBajar(const CBicho* b) const {
  if (!b) return 0;
  return b->m_eEstadoFisico == FST_ESCALANDO ? V_BAJA_ESCALA : b->m_eEstadoFisico == FST_TREPANDO ? V_BAJA_POSTE : 0;
}

// False only in ally mode with the unit inside a cabin; without a unit, or in another mode, the
// answer is true.
bool CInterfazConsolas::PuedeAgacharse() const {
  const CBicho* b = GetBicho();
  return !(m_iModo == MODO_ALIADO && b && b->m_eEstadoFisico == FST_ENHABITACULO);
}

// Makes its own checks instead of calling PuedeAgacharse, so a unit in a cabin gets no order in
// any mode. A unit without ally data is also left alone.
void CInterfazConsolas::Agacha() {
  const CBicho* b = GetBicho();
  // Not while a change of posture goes on (state bit 0x2000).
  if (!b || b->m_eEstadoFisico == FST_ENHABITACULO || !b->m_pInfoAliado || (b->m_pInfoAliado->m_uEstado & 0x2000))
    return;
  TOrdenUsuario o;
  o.eVerbo = V_AGACHA_LEVANTA;
  DaOrden(o);
}

// Gives the order that ends what the unit is doing, chosen by its physical state, with the plain
// stop as the default. The view is centred on the unit only if it is not yet hooked; entering ally
// or camera mode clears that flag, so the next call centres again.
void CInterfazConsolas::Para() {
  CBicho* b = GetBicho();
  if (!b) return;
  if (!m_bCamaraEnganchada) {
    CentraVisorEnBicho(b, b->m_iEscenario);
    m_bCamaraEnganchada = 1;
  }
  TOrdenUsuario o;
  switch (b->m_eEstadoFisico) {
    case FST_PASANDO_CABLE: o.eVerbo = V_DEJA_CABLE; break;
    case FST_ENHABITACULO: o.eVerbo = V_SAL_DE_VEHICULO; break;
    case FST_TREPANDO: case FST_ENFACHADA: o.eVerbo = V_DEJA_DE_TREPAR; break;
    case FST_PASANDO_CANALON: o.eVerbo = V_DEJA_CANALON; break;
    default: o.eVerbo = V_DEJA_DE_IR; break;
  }
  // This test must follow the switch because leaning out overrides the verb picked from the
  // physical state. Any one of the four bits is enough: a state word of 0x200 masked with 0xf00 is
  // not zero.
  if (b->m_pInfoAliado && (b->m_pInfoAliado->m_uEstado & consolas::kAsomado)) o.eVerbo = V_DEJA_DE_ASOMARTE;
  DaOrden(o);
}

// The point under the viewer's centre and its sector.
void CInterfazConsolas::AccionCamara() {
  VentanaVisorMundo* v = GetVisorActivo();
  if (!v) return;
  // The centre is computed in the coordinates of the viewer's rectangle, origin included, so a
  // viewer that does not start at 0 is picked correctly. A pick without a sector ends the method
  // before any order is built.
  const TRect& r = v->GetRect();
  TInfoPickVisor pick{};
  v->Pick(&pick, r.x + r.ancho / 2, r.y + r.alto / 2);
  if (!pick.pSector) return;
  TOrdenUsuario o;
  o.eVerbo = V_TELETRANSPORTATE_A_PUNTO;
  o.u.pos = TDescriptorPos{pick.vMundo, pick.pSector};
  DaOrden(o);
}

// ---- frame and events ----

void CInterfazConsolas::Run() {
  if (!m_bInicializado) return;
  TerminalInterfaz& t = m_Supra.GetTerminal();
  const CBicho* b = GetBicho();
  // The remembered item is looked up again each frame for the current unit. Once the item table
  // has no row for it, or there is no sub-interface, the item is forgotten and its panel hidden,
  // so a later change of unit does not bring it back.
  if (GetSubInterfaz() && m_iElementoItem != 0 && BuscaItemConsola(b, m_iElementoItem)) {
    t.MuestraPanelElementos2(m_iElementoItem);
  } else {
    m_iElementoItem = 0;
    t.OcultaPanelElementos2();
  }
  // The modes without an ally and with the inventory have no work per frame; they react to events
  // only.
  switch (m_iModo) {
    case MODO_ALIADO: RunAliado(); break;
    case MODO_CAMARA: RunCamara(); break;
    case MODO_CARAS: case MODO_ACCIONES: case MODO_ITEMS: RunLista(); break;
    case MODO_SELECTOR: m_Selector.Run(); break;
    default: break;
  }
}

void CInterfazConsolas::EvPad(const TEventoInput& e) {
  // Only button presses and releases go on to the modes. Stick movement is not an event here:
  // PasoStick polls it from the pad state.
  if (!m_bInicializado || (e.iTipo != EVI_JOYDOWN && e.iTipo != EVI_JOYUP)) return;
  switch (m_iModo) {
    case MODO_SIN_ALIADO: EvSinAliado(e); break;
    case MODO_ALIADO: EvAliado(e); break;
    case MODO_CAMARA: EvCamara(e); break;
    case MODO_CARAS: EvCaras(e); break;
    case MODO_ACCIONES: case MODO_ITEMS: EvLista(e); break;
    case MODO_INVENTARIO: EvInventario(e); break;
    case MODO_SELECTOR: m_Selector.EvPad(e); break;
    default: break;
  }
}

void CInterfazConsolas::SeleccionaAliado() { SetModo(GetSubInterfaz() ? MODO_ALIADO : MODO_SIN_ALIADO); }

// The mode test keeps a closing inventory from disturbing a different mode that has already taken
// over.
void CInterfazConsolas::InventarioCerrado() {
  if (m_iModo == MODO_INVENTARIO) SeleccionaAliado();
}

// Returns to the mode the picker was opened from. If the remembered mode is the picker itself,
// ally mode is used instead, since going back would open it again.
void CInterfazConsolas::FinSelector() {
  if (m_iModo != MODO_SELECTOR) return;
  m_Selector.Cierra();
  SetModo(m_iModoAnterior == MODO_SELECTOR ? MODO_ALIADO : m_iModoAnterior);
}

// The order matters: the old mode is remembered and left while m_iModo still names it, and only
// then is the new one entered. Clearing m_bPasoStick lets a stick that is still pushed count as a
// fresh step in the new mode. Leaving a list mode carries out the highlighted entry.
void CInterfazConsolas::SetModo(int32_t iModo, const TEventoInput* pEvento) {
  m_iModoAnterior = m_iModo;
  SaleDeModo();
  m_bPasoStick = 0;
  EntraEnModo(iModo, pEvento);
}

void CInterfazConsolas::SaleDeModo() {
  TerminalInterfaz& t = m_Supra.GetTerminal();
  switch (m_iModo) {
    case MODO_CARAS: {
      t.MuestraPanelCaras({}, -1);
      // An unchanged choice ends here, before the remembered item is dropped and before the view
      // or the selected unit is touched.
      if (m_iCaraElegida == m_iCaraAnterior) break;
      m_iElementoItem = 0;
      if (m_iCaraElegida >= 0 && m_iCaraElegida < int32_t(m_Caras.size())) {
        const int32_t iTipo = m_Caras[size_t(m_iCaraElegida)];
        SubInterfaz* s = GetSubInterfaz();
        // When the chosen face belongs to the unit already selected, the view is centred on him; a
        // different face selects its unit.
        if (s && consolas::TipoCaraDe(*s) == iTipo) {
          if (CBicho* b = GetBicho()) CentraVisorEnBicho(b, b->m_iEscenario);
        } else {
          m_Supra.SeleccionaCara(iTipo);
        }
      }
      m_iCaraAnterior = m_iCaraElegida;
      break;
    }
    case MODO_ACCIONES:
      t.MuestraPanelObjetos({}, -1, 0, 0);
      // The order has to be given before the list is emptied, because EjecutaAccion reads the
      // chosen entry from it.
      EjecutaAccion();
      m_Acciones.clear();
      m_iAccionElegida = -1;
      break;
    case MODO_ITEMS:
      t.MuestraPanelElementos({}, -1, 0, 0);
      // An item that needs a target is only remembered here, and EjecutaItem then returns without
      // an order for it. Its verb is sent when the picker mode is entered.
      if (m_iItemElegido >= 0 && m_iItemElegido < int32_t(m_Items.size()) && m_Items[size_t(m_iItemElegido)]->bObjetivo)
        m_iElementoItem = ElementoDeItem(*m_Items[size_t(m_iItemElegido)]);
      EjecutaItem();
      m_iItemElegido = -1;
      break;
    case MODO_INVENTARIO:
      m_iPeticionInventario = -1;
      t.MuestraPanelCaras({}, -1);
      m_bPanelParejas = 0;
      break;
    default: break;
  }
}

void CInterfazConsolas::EntraEnModo(int32_t iModo, const TEventoInput* pEvento) {
  // The mode is set before its set-up runs because steps below may change it again: FinSelector
  // does nothing unless m_iModo is already the picker mode.
  m_iModo = iModo;
  switch (iModo) {
    case MODO_ALIADO: m_bCamaraEnganchada = 0; break;
    case MODO_CAMARA: {
      m_bCamaraEnganchada = 0;
      // Entered by button 10 the camera zooms and turns while it is held; else it scrolls.
      m_aiSubestado[0] = pEvento && pEvento->a == GATILLO_L ? 2 : 1;
      break;
    }
    case MODO_CARAS: {
      std::vector<int32_t> elementos;
      // One element is added per face in the same order, so m_iCaraElegida is a valid index for
      // both the panel and m_Caras.
      for (const int32_t t : m_Caras) elementos.push_back(ElementoDeTipoCara(t));
      m_Supra.GetTerminal().MuestraPanelCaras(elementos, m_iCaraElegida);
      break;
    }
    case MODO_ACCIONES:
      ConstruyeAcciones();
      MuestraAcciones();
      break;
    case MODO_ITEMS:
      ConstruyeItems();
      MuestraItems();
      break;
    case MODO_SELECTOR: {
      // The item's verb first (drawing the weapon), then the picker on it.
      if (const int32_t v = GetVerboItemConsola(m_iElementoItem)) {
        TOrdenUsuario o;
        o.eVerbo = TVerbo(v);
        DaOrden(o);
      }
      // If the picker cannot open, FinSelector closes it and calls SetModo again from inside this
      // call, which brings back the earlier mode. Nothing after it should assume that the picker
      // mode is still in force.
      if (!m_Selector.Abre(m_iElementoItem, GetBicho())) FinSelector();
      break;
    }
    case MODO_INVENTARIO: {
      m_iParejaResaltada = m_iParejaMostrada = -1;
      ConstruyeParejas();
      CBicho* b = GetBicho();
      m_Supra.AbreInventario(b);
      // Without an inventory or a unit the mode is written directly as ally mode, so neither the
      // leaving steps of this mode nor the entering steps of that one run.
      if (!g_pInventario || !b) m_iModo = MODO_ALIADO;
      break;
    }
    default: break;
  }
}

// ---- the actions list ----

void CInterfazConsolas::AnadeAccion(const TEntradaAccion& e) {
  const CBicho* pAliado = GetBicho();
  // The target is held in one of two places: pObjetivo for an ordinary unit, the approach record
  // for a fence. The record's pointer serves fences and facades alike, so bValla must be tested
  // before the cast. A facade gives null.
  auto objetivo = [](const TEntradaAccion& x) -> const CBicho* {
    if (x.pObjetivo) return x.pObjetivo;
    return x.bValla ? static_cast<const CBicho*>(static_cast<IBicho*>(x.registro.pObjetivo)) : nullptr;
  };
  if (m_Acciones.empty()) return m_Acciones.push_back(e);
  const CBicho* pNuevo = objetivo(e);
  bool bFachada = false;
  for (size_t i = 0; i < m_Acciones.size(); ++i) {
    const TEntradaAccion& x = m_Acciones[i];
    const CBicho* pViejo = objetivo(x);
    if (pNuevo && pViejo) {
      if (pViejo->m_eTipoInfoEspecial != pNuevo->m_eTipoInfoEspecial || x.pFila->eVerbo != e.pFila->eVerbo)
        return m_Acciones.push_back(e);
      // Between two targets with the same special type and verb the nearer one stays. For squared
      // distances of 900 stored and 400 new, the old entry is erased and the new one goes to the
      // end of the list. At equal distances the stored entry remains.
      if (consolas::Distancia2(pViejo, pAliado) > consolas::Distancia2(pNuevo, pAliado)) {
        m_Acciones.erase(m_Acciones.begin() + std::ptrdiff_t(i));
        return m_Acciones.push_back(e);
      }
      continue;
    }
    // A facade has no unit to compare, so one facade already in the list is enough to keep further
    // ones out.
    if (!pNuevo && x.bFachada) {
      bFachada = true;
      break;
    }
  }
  if (e.bFachada && !bFachada) m_Acciones.push_back(e);
}

void CInterfazConsolas::ConstruyeAcciones() {
  m_Acciones.clear();
  m_iAccionElegida = -1;
  CBicho* b = GetBicho();
  if (!b || !b->m_pInfoAliado || !g_pMundo) return;
  const TInfoAliado& a = *b->m_pInfoAliado;
  CLista<IBicho*> candidatos;
  g_pMundo->BuscaBichosCercanos(candidatos, b, ALCANCE_ACCIONES, ~0u, a.m_uPuedeUsar, a.m_uClasesObjeto);
  // With m_bUnSoloBicho set, the search stops once the list holds something. Candidates are tested
  // between units, so the first useful unit can still add several actions; the fence and facade
  // loops test it before each row.
  auto sigue = [this] { return !m_bUnSoloBicho || m_Acciones.empty(); };
  for (auto* n = candidatos.Primero(); n && sigue(); n = candidatos.Siguiente(n)) {
    auto* c = dynamic_cast<CBicho*>(n->m_Elemento);
    if (!c) continue;
    // The unit's three flag words select which rows of the default action table can apply, and
    // PasaAccionPorDefecto then checks the row against the ally and this target. A unit can pass
    // for several rows.
    for (int32_t i = 0; i < GetNumAccionesPorDefecto(); ++i) {
      const TAccionPorDefecto* f = GetAccionPorDefecto(i, c->m_uFlagsCursor, c->m_uFlagsCogible, c->m_uFlagsUsable);
      if (!f || !PasaAccionPorDefecto(*f, b, c, nullptr)) continue;
      TEntradaAccion e;
      e.pFila = f;
      e.pObjetivo = c;
      AnadeAccion(e);
    }
  }
  std::vector<TAproximacion> registros;
  if (a.m_uPuedeUsar & consolas::kUsaVallas) {
    g_pMundo->BuscaVallasCercanas(registros, b->m_Pos.vPos, b->m_Pos.pSector, b->m_aAngulo, ALCANCE_ACCIONES);
    for (const TAproximacion& r : registros) {
      const auto* v = dynamic_cast<const CBicho*>(static_cast<IBicho*>(r.pObjetivo));
      // A record whose target is not a CBicho leaves v null, and the loop then does not run at
      // all.
      for (int32_t i = 0; v && sigue() && i < GetNumAccionesPorDefecto(); ++i) {
        const TAccionPorDefecto* f = GetAccionPorDefecto(i, v->m_uFlagsCursor, v->m_uFlagsCogible, v->m_uFlagsUsable);
        if (!f || !PasaAccionPorDefecto(*f, b, v, &r)) continue;
        TEntradaAccion e;
        e.pFila = f;
        e.bValla = true;
        // The entry copies the record because registros is local and is cleared before the facade
        // search.
        e.registro = r;
        AnadeAccion(e);
      }
    }
  }
  if (a.m_uPuedeUsar & consolas::kUsaFachadas) {
    // The vector is shared with the fence search, so old records must go before facades are
    // collected; otherwise a fence pointer would be cast as a facade.
    registros.clear();
    g_pMundo->BuscaFachadasCercanas(registros, b->m_Pos.vPos, b->m_Pos.pSector, b->m_aAngulo, ALCANCE_ACCIONES);
    for (const TAproximacion& r : registros) {
      for (int32_t i = 0; r.pObjetivo && sigue() && i < GetNumAccionesPorDefecto(); ++i) {
        // A facade has no unit flags, so the row is looked up with three zeros and the target
        // passed to the check is null.
        const TAccionPorDefecto* f = GetAccionPorDefecto(i, 0, 0, 0);
        if (!f || !PasaAccionPorDefecto(*f, b, nullptr, &r)) continue;
        TEntradaAccion e;
        e.pFila = f;
        e.bFachada = true;
        e.registro = r;
        for (auto& acc : e.registro.accesos)
          if (!acc.bHay) acc.pSector = nullptr;
        AnadeAccion(e);
      }
    }
  }
  // The first entry starts out highlighted, so leaving the mode without moving the stick carries
  // it out. An empty list keeps -1, which EjecutaAccion ignores.
  if (!m_Acciones.empty()) m_iAccionElegida = 0;
}

// Above the middle of the active viewer: the ally stands there while the view follows him.
void CInterfazConsolas::MuestraAcciones() {
  std::vector<int32_t> graficos;
  // The cap limits what is shown, not the list: m_Acciones can hold more than MAX_MOSTRADOS
  // entries.
  for (const TEntradaAccion& e : m_Acciones) {
    if (int32_t(graficos.size()) == MAX_MOSTRADOS) break;
    graficos.push_back(e.pFila->iGrafico);
  }
  const VentanaVisorMundo* v = GetVisorActivo();
  if (!v) return;
  const TRect& r = v->GetRect();
  // The panel sits 55 above the middle: a 640 by 480 viewer at the origin gives 320 and 185.
  m_Supra.GetTerminal().MuestraPanelObjetos(graficos, m_iAccionElegida, r.x + r.ancho / 2, r.y + r.alto / 2 - 55);
}

void CInterfazConsolas::EjecutaAccion() {
  // Covers both an empty list, where the index is -1, and a cleared choice.
  if (m_iAccionElegida < 0 || m_iAccionElegida >= int32_t(m_Acciones.size())) return;
  const TEntradaAccion& e = m_Acciones[size_t(m_iAccionElegida)];
  TOrdenUsuario o;
  o.eVerbo = TVerbo(e.pFila->eVerbo);
  // Each branch fills the part of the order's union that fits its target, so the tests also decide
  // how the order will be read. A fence reached as an ordinary unit matches no branch and sends
  // nothing, because its order needs the two access points that only the approach record has.
  if (e.pObjetivo && e.pObjetivo->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA) {
    o.u.pBicho = e.pObjetivo;
  } else if (e.bValla) {
    o.iSubtipo = 1;
    o.u.InfoValla = {static_cast<IBicho*>(e.registro.pObjetivo), consolas::PosDe(e.registro.accesos[0]),
                     consolas::PosDe(e.registro.accesos[1]), e.registro.accesos[0].bHay, e.registro.accesos[1].bHay};
  } else if (e.bFachada) {
    // The stored pointer is first cast back to IFachada and only then converted to Fachada; the
    // dynamic cast gives null if the object is of another class.
    o.u.InfoAccesoAFachada = {consolas::PosDe(e.registro.accesos[0]), consolas::PosDe(e.registro.accesos[1]),
                              dynamic_cast<Fachada*>(static_cast<IFachada*>(e.registro.pObjetivo))};
  } else {
    return;
  }
  DaOrden(o);
}

// ---- the items list ----

void CInterfazConsolas::ConstruyeItems() {
  m_Items.clear();
  m_iItemElegido = -1;
  // Only a sub-interface with a backpack has items; for another kind the list stays empty and
  // nothing is chosen.
  const auto* m = dynamic_cast<const SubInterfazMochila*>(GetSubInterfaz());
  const CBicho* b = GetBicho();
  if (!m) return;
  for (const auto& item : m->GetItems()) {
    // An item is listed if its graphic has a row in the item table for this unit and the row's
    // conditions pass. The list keeps the backpack's order and holds pointers to table rows, not
    // copies.
    const TItemConsola* f = item ? BuscaItemConsola(b, item->GetGrafico()) : nullptr;
    if (f && PasaItemConsola(*f, b)) m_Items.push_back(f);
  }
  if (!m_Items.empty()) m_iItemElegido = 0;
}

void CInterfazConsolas::MuestraItems() {
  std::vector<int32_t> elementos;
  for (const TItemConsola* f : m_Items) {
    if (int32_t(elementos.size()) == MAX_MOSTRADOS) break;
    elementos.push_back(ElementoDeItem(*f));
  }
  // Unlike the actions panel, this one has a fixed position and does not depend on a viewer.
  m_Supra.GetTerminal().MuestraPanelElementos(elementos, m_iItemElegido, 320, 1000);
}

void CInterfazConsolas::EjecutaItem() {
  if (m_iItemElegido < 0 || m_iItemElegido >= int32_t(m_Items.size())) return;
  const TItemConsola& f = *m_Items[size_t(m_iItemElegido)];
  // Items with no verb, and those that need a target, give no order here.
  if (f.eVerbo == V_NULO || f.bObjetivo) return;
  CBicho* b = GetBicho();
  TOrdenUsuario o;
  o.eVerbo = TVerbo(f.eVerbo);
  // Placement 1 puts the carried object of the row's type in the second unit slot, or null if the
  // unit has no container; placement 2 gives the unit's own position. With other values the order
  // carries the verb alone.
  if (f.iColocacion == 1) {
    o.u.apBicho[1] = b && b->m_pContenedor ? b->m_pContenedor->BuscaPorTipo(f.iTipoObjeto) : nullptr;
  } else if (f.iColocacion == 2 && b) {
    o.u.pos = b->m_Pos;
  }
  DaOrden(o);
}

// ---- the inventory partners ----

void CInterfazConsolas::ConstruyeParejas() {
  m_Parejas.clear();
  const CBicho* b = GetBicho();
  if (!b) return;
  // The unit himself is always the first entry, even when he has no sector and no partner can be
  // searched for. The entries are command indices, not pointers.
  m_Parejas.push_back(GetIndiceComando(b));
  if (!b->m_Pos.pSector) return;
  for (const auto& a : m_Supra.GetAliados()) {
    const auto* o = dynamic_cast<const CBicho*>(m_Supra.BichoDe(a.get()));
    // A partner must be another unit, within the squared distance DISTANCIA_PAREJA2 and in line
    // with this one.
    if (!o || o == b || !EstaCercaYConLinea(b, o, 0, DISTANCIA_PAREJA2)) continue;
    // The limit counts the unit himself, so at most MAX_CARAS - 1 partners fit; the rest are
    // logged and left out.
    if (int32_t(m_Parejas.size()) == MAX_CARAS) {
      GLOG("WAR: Interfaz de consolas: mas de %d parejas de inventario, sobran las siguientes\n", MAX_CARAS);
      break;
    }
    m_Parejas.push_back(GetIndiceComando(o));
  }
}
