#include "Interfaz/SubInterfazMultiple.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Interfaz/Cursores/CursorLogicoMulti.h"
#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/SubInterfaces_local.h"
#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/TeclasInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Mundo/Comandos.h"

namespace si = subinterfaces;

CSupraInterfaz* subinterfaces::Supra() {
  return g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr;
}

namespace {

// The multiple-selection cursor ids of the default choice.
enum : int32_t {
  MUL_MOVER = 1, MUL_SENSIBLE = 2, MUL_PISTOLA = 3, MUL_CONDUCIR = 4, MUL_SUBIR_BAJAR = 5, MUL_ALIADOS = 8,
};
constexpr uint32_t kCabinaTecladoMul = 0x1 | 0x400, kCabinaArtilleroMul = 0x200, kCabinaConductorMul = 0x4;
// The lift kind: its crew goes up and down.
constexpr int32_t kTipoAscensorMul = CHabitaculo::ASCENSOR;

CBicho* UnidadMul(IBicho* p) { return dynamic_cast<CBicho*>(p); }

const CHabitaculo* CabinaMul(const CBicho* v) { return v ? v->m_pHabitaculo : nullptr; }

// Whether the unit that owns a cabin may be driven from it now: its cabin may be boarded.
bool FlagUnidadCabina(const CHabitaculo& h) { return h.m_bPermiteEntrar != 0; }

bool ConduceSuCabina(const CBicho& b) { return b.m_pUsoHabitaculo && b.m_pUsoHabitaculo->m_bConduciendo; }

// The order of a verb with an all-zero union.
TOrdenUsuario OrdenMulti(TVerbo eVerbo, IBicho* pUnion = nullptr) {
  TOrdenUsuario o;
  o.eVerbo = eVerbo;
  o.u.pBicho = pUnion;
  return o;
}

int32_t IniciaMultiple(SubInterfaz& sub, const CMsb* pNodo, int32_t iDueno) {
  auto* m = dynamic_cast<SubInterfazMultiple*>(&sub);
  return m ? m->Init(iDueno, pNodo) : 1;
}

SubInterfaz* CreaMultiple() { return new (std::nothrow) SubInterfazMultiple(); }

}  // namespace

void RegistraSubInterfazMultiple() {
  RegistraFabricaSubInterfaz(SUBINTERFAZ_MULTIPLE, {CreaMultiple, IniciaMultiple});
}

SubInterfazMultiple::~SubInterfazMultiple() { BorraItems(); }

void SubInterfazMultiple::LimpiaCampos() {
  m_pItemActual = nullptr;
  m_pCursor = nullptr;
  m_iCursorGrafico = 0;
  m_iIdCursor = 0;
  m_pSeguido = m_pPasando = nullptr;
  m_iEscenarioSeguido = m_iEscenarioPasando = -1;
  m_pConductorTeclado = m_pVehiculoTeclado = nullptr;
}

void SubInterfazMultiple::BorraItems() {
  m_pItemActual = nullptr;
  m_Items.clear();
}

void SubInterfazMultiple::Libera() {
  BorraItems();
  m_MemoriaPuertas.clear();
  SubInterfaz::Libera();
}

int32_t SubInterfazMultiple::LeeItems(const CMsb* pLista) {
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  for (int32_t i = 0; i < n; ++i) {
    char szNombre[CursorLogicoItemMulti::TAM_NOMBRE] = {};
    if (const CMsb* p = pLista->GetIndexed(i)) p->GetString(szNombre, sizeof szNombre);
    std::unique_ptr<CursorLogicoItemMulti> item = CreaItemMulti(szNombre, this);
    if (!item) {
      GLOG("ERR: SubInterfazMultiple: item desconocido %s\n", szNombre);
      return 1;
    }
    m_Items.push_back(std::move(item));
  }
  return 0;
}

int32_t SubInterfazMultiple::Init(int32_t iDueno, const CMsb* pInterfaz) {
  BorraItems();
  LimpiaCampos();
  m_Seleccion.Vacia();
  m_MemoriaPuertas.clear();
  SubInterfaz::Init(iDueno, "MULTIPLE");
  const CMsb* pMultiple = pInterfaz ? pInterfaz->GetTagged("MULTIPLE") : nullptr;
  if (pMultiple && (LeeItems(pMultiple->GetTagged("ITEMS_BASICOS")) != 0 || LeeItems(pMultiple->GetTagged("ITEMS")) != 0)) {
    BorraItems();
    m_bInicializado = 0;
    return 1;
  }
  SetCursor(MUL_MOVER);
  return 0;
}

std::vector<int32_t> SubInterfazMultiple::ElementosTerminal() const {
  std::vector<int32_t> v;
  for (const auto& item : m_Items) v.push_back(item->GetGrafico());
  return v;
}

// ---- the selection ----

int32_t SubInterfazMultiple::AnadeBicho(IBicho* pBicho) {
  if (!pBicho) return 1;
  int32_t r = 0;
  if (!Contiene(pBicho)) {
    if (!m_Seleccion.Anade(pBicho)) {
      r = 1;
    } else {
      if (pBicho->m_uFlagsCursor & FL_CUR_ALIADO_CHUSMA) DaOrdenDirecta(OrdenMulti(V_ATIENDE_USUARIO), pBicho);
      if (CBicho* b = UnidadMul(pBicho)) b->Anim_SetMarcaSeleccion(2);
      ActualizaControlPorTeclado();
    }
  }
  m_MemoriaPuertas.push_back({pBicho, GetUltimaPuertaPasada(UnidadMul(pBicho))});
  return r;
}

int32_t SubInterfazMultiple::QuitaBicho(IBicho* pBicho) {
  if (!pBicho || !m_Seleccion.BorraElemento(pBicho)) return 1;
  if (CBicho* b = UnidadMul(pBicho)) b->Anim_SetMarcaSeleccion(0);
  ActualizaControlPorTeclado();
  auto it = std::find_if(m_MemoriaPuertas.begin(), m_MemoriaPuertas.end(),
                         [&](const TMemoriaPuerta& m) { return m.pBicho == pBicho; });
  if (it != m_MemoriaPuertas.end()) m_MemoriaPuertas.erase(it);
  if (m_pSeguido == pBicho) OlvidaSeguido();
  if (m_pPasando == pBicho) m_pPasando = nullptr, m_iEscenarioPasando = -1;
  return 0;
}

bool SubInterfazMultiple::Contiene(const IBicho* pBicho) const {
  return pBicho && m_Seleccion.Busca(const_cast<IBicho*>(pBicho)) != nullptr;
}

void SubInterfazMultiple::OlvidaSeguido() const {
  m_pSeguido = m_pPasando = nullptr;
  m_iEscenarioSeguido = m_iEscenarioPasando = -1;
}

IBicho* SubInterfazMultiple::GetBichoSeguido() const {
  if (m_pSeguido && !Contiene(m_pSeguido)) OlvidaSeguido();
  return m_pSeguido;
}

void SubInterfazMultiple::SetBichoSeguido(IBicho* pBicho, int32_t iEscenario) {
  if (GetBichoSeguido()) return;
  m_pSeguido = pBicho;
  m_iEscenarioSeguido = iEscenario;
  m_pPasando = nullptr;
  m_iEscenarioPasando = -1;
}

void SubInterfazMultiple::ActualizaSeleccion() {
  for (auto* n = m_Seleccion.Primero(); n;) {
    auto* sig = m_Seleccion.Siguiente(n);
    if (si::Muerto(n->m_Elemento)) QuitaBicho(n->m_Elemento);
    n = sig;
  }
}

// ---- the keyboard control of a vehicle whose crew is selected ----

// The driver's own sub-interface gives the order (his batch records it like any of his).
void SubInterfazMultiple::EnviaAConductor(const TOrdenUsuario& orden, CBicho* pConductor) {
  CSupraInterfaz* s = si::Supra();
  SubInterfaz* sub = s && pConductor ? s->GetSubInterfazPorNombre(pConductor->m_szToken) : nullptr;
  if (sub) sub->DaOrden(orden, 0);
}

void SubInterfazMultiple::EnviaControlTeclado(TVerbo eVerbo, CBicho* pConductor, CBicho* pVehiculo) {
  EnviaAConductor(OrdenMulti(eVerbo, pVehiculo), pConductor);
}

void SubInterfazMultiple::ActualizaControlPorTeclado() {
  CBicho* pVehiculo = nullptr;
  CBicho* pConductor = nullptr;
  bool bTripulacion = m_Seleccion.Num() > 0;
  for (auto* n = m_Seleccion.Primero(); n; n = m_Seleccion.Siguiente(n)) {
    const CBicho* b = UnidadMul(n->m_Elemento);
    CBicho* v = b ? b->m_pHabitaculoDentro : nullptr;
    if (!v || (pVehiculo && v != pVehiculo)) {
      bTripulacion = false;
      break;
    }
    pVehiculo = v;
    if (ConduceSuCabina(*b)) pConductor = const_cast<CBicho*>(b);
  }
  const CHabitaculo* h = CabinaMul(pVehiculo);
  bTripulacion = bTripulacion && h && (h->GetFlags() & kCabinaTecladoMul) == kCabinaTecladoMul;
  if (bTripulacion && pConductor && !m_bControlTecladoPendiente) {
    m_bControlTecladoPendiente = 1;
    m_pConductorTeclado = pConductor, m_pVehiculoTeclado = pVehiculo;
    EnviaControlTeclado(V_EMPIEZA_CONTROL_POR_TECLADO, pConductor, pVehiculo);
  } else if ((!bTripulacion || !pConductor) && m_bControlTecladoPendiente) {
    // The end goes to the driver the start went to (the selection may have lost him).
    m_bControlTecladoPendiente = 0;
    CBicho* c = m_pConductorTeclado ? m_pConductorTeclado : pConductor;
    EnviaControlTeclado(V_TERMINA_CONTROL_POR_TECLADO, c, m_pVehiculoTeclado ? m_pVehiculoTeclado : pVehiculo);
    m_pConductorTeclado = m_pVehiculoTeclado = nullptr;
  }
}

void SubInterfazMultiple::RunTeclado() {
  if (!m_bControlTecladoPendiente) return;
  CBicho* pConductor = nullptr;
  for (auto* n = m_Seleccion.Primero(); n && !pConductor; n = m_Seleccion.Siguiente(n)) {
    CBicho* b = UnidadMul(n->m_Elemento);
    if (b && b->m_pHabitaculoDentro && ConduceSuCabina(*b)) pConductor = b;
  }
  if (!pConductor) return;
  const auto fn = g_ServiciosVisores.fnJVKeyActiva;
  static constexpr int32_t kTeclas[5] = {jv::VEHICULO_RIGHT, jv::VEHICULO_LEFT, jv::VEHICULO_UP, jv::VEHICULO_DOWN,
                                         jv::VEHICULO_TURBO};
  TOrdenUsuario o = OrdenMulti(V_CONDUCE_SEGUN_TECLADO);
  for (int32_t i = 0; i < 5; ++i) o.u.aBytes[i] = fn && fn(kTeclas[i]) ? 1 : 0;
  EnviaAConductor(o, pConductor);
}

// ---- following the view after a unit that passes a door ----

void SubInterfazMultiple::RunSeguirVista() {
  auto sigue = [](IBicho* p, int32_t& iEscenario) {
    CBicho* b = UnidadMul(p);
    CBicho* pPuerta = GetUltimaPuertaPasada(b);
    if (!b || b->m_iEscenario == iEscenario || !pPuerta) return;
    const int32_t iDestino = GetEscenarioDestinoTransfer(pPuerta);
    if (iDestino == iEscenario) return;
    MueveVisorHaciaBichoSiSeleccionado(b, pPuerta);
    iEscenario = iDestino;
  };
  if (GetBichoSeguido()) {
    sigue(m_pSeguido, m_iEscenarioSeguido);
  } else if (m_pPasando) {
    sigue(m_pPasando, m_iEscenarioPasando);
  } else {
    for (const TMemoriaPuerta& m : m_MemoriaPuertas) {
      CBicho* b = UnidadMul(m.pBicho);
      CBicho* pPuerta = GetUltimaPuertaPasada(b);
      if (!pPuerta || pPuerta == m.pPuerta) continue;
      m_pPasando = m.pBicho;
      m_iEscenarioPasando = b->m_iEscenario;
      MueveVisorHaciaBichoSiSeleccionado(b, pPuerta);
      break;
    }
  }
  for (TMemoriaPuerta& m : m_MemoriaPuertas) m.pPuerta = GetUltimaPuertaPasada(UnidadMul(m.pBicho));
}

// ---- cursors and items ----

void SubInterfazMultiple::SetCursor(int32_t iId) {
  m_iIdCursor = iId;
  m_pCursor = BuscaCursorLogicoMulti(iId);
}

int32_t SubInterfazMultiple::IdCursorPorDefecto() const {
  const int32_t iInicio = m_bCursorSensible ? MUL_SENSIBLE : MUL_MOVER;
  bool bTodosChusma = true, bTodosEnCabina = true, bAlgunoAbordo = false, bEscalera = false, bDispara = false;
  const CBicho* pCabina = nullptr;  // the first cabin unit met
  for (auto* n = m_Seleccion.Primero(); n; n = m_Seleccion.Siguiente(n)) {
    const CBicho* b = UnidadMul(n->m_Elemento);
    if (!b) continue;
    bTodosChusma = bTodosChusma && si::EsChusma(b);
    const CBicho* v = b->m_pHabitaculoDentro;
    if (v && !pCabina) pCabina = v;
    bTodosEnCabina = bTodosEnCabina && v && v == pCabina;
    bAlgunoAbordo = bAlgunoAbordo || v;
    const TInfoAliado* a = b->m_pInfoAliado;
    bEscalera = bEscalera || (b->m_eEstadoFisico == FST_ESCALANDO && a && a->m_eEstadoEscalar == 2);
    bDispara = bDispara || (!si::EsChusma(b) && !v && (b->m_eEstadoFisico == FST_ANDANDO || b->m_eEstadoFisico == FST_AGACHADO) &&
                            si::Lleva(b, si::BIT_PISTOLA));
  }
  const CHabitaculo* h = CabinaMul(pCabina);
  bTodosEnCabina = bTodosEnCabina && pCabina;
  if (m_bCursorArmas) {
    if (bTodosChusma) return MUL_ALIADOS;
    if (bDispara) return MUL_PISTOLA;
    if (bTodosEnCabina && h && !(h->GetFlags() & kCabinaArtilleroMul) && FlagUnidadCabina(*h)) return MUL_CONDUCIR;
    return iInicio;
  }
  if ((bTodosEnCabina || bAlgunoAbordo) && h) {
    if (h->GetTipo() == kTipoAscensorMul) return MUL_SUBIR_BAJAR;
    if ((h->GetFlags() & kCabinaConductorMul) && FlagUnidadCabina(*h)) return MUL_CONDUCIR;
  }
  return bEscalera ? MUL_SUBIR_BAJAR : iInicio;
}

void SubInterfazMultiple::EligeCursorPorDefecto() {
  const int32_t iId = IdCursorPorDefecto();
  if (iId != m_iIdCursor || !m_pCursor) SetCursor(iId);
}

void SubInterfazMultiple::SueltaItemActual() {
  if (!m_pItemActual) return;
  CursorLogicoItemMulti* p = m_pItemActual;
  m_pItemActual = nullptr;
  if (p->EstaSeleccionado()) p->Suelta();
}

void SubInterfazMultiple::ActivaCursorPorTecla(int32_t iElemento) {
  auto it = std::find_if(m_Items.begin(), m_Items.end(), [&](const auto& p) { return p->GetGrafico() == iElemento; });
  if (it == m_Items.end()) return;
  if (it->get() != m_pItemActual && m_pItemActual) {
    SueltaItemActual();
    EligeCursorPorDefecto();
    m_iModoCursor = 0;
  }
  (*it)->Selecciona();
  if (!(*it)->EstaSeleccionado()) return;
  m_pItemActual = it->get();
  m_iModoCursor = 1;
  SetCursor(m_pItemActual->GetIdCursor());
}

void SubInterfazMultiple::EvVisor_ClickEnMundo(const TEventoVisor& e) {
  if (!m_pCursor) return;
  m_pCursor->EvVisor_ClickEnMundo(&e, &m_Seleccion);
  const int32_t iCodigo = CodigoEvento(&e);
  if (iCodigo != EVI_RBUTTONDOWN && iCodigo != EVI_RBUTTONUP) return;
  if (!m_pCursor->SaleConClickDerecho() || !m_pItemActual) return;
  SueltaItemActual();
  EligeCursorPorDefecto();
}

void SubInterfazMultiple::EvVisor_MueveEnMundo(const TEventoVisor& e) {
  if (!m_pCursor) return;
  m_pCursor->EvVisor_MueveEnMundo(&e, &m_Seleccion);
  m_iCursorGrafico = m_pCursor->GetCursorGrafico(e.pPick, &m_Seleccion);
}

bool SubInterfazMultiple::EsBichoValido(IBicho* pBicho) { return m_pCursor && m_pCursor->EsBichoValido(pBicho, &m_Seleccion); }

bool SubInterfazMultiple::EsZonaValida(const IObjetoMundo* pZona) {
  return m_pCursor && m_pCursor->EsZonaValida(pZona, &m_Seleccion);
}

bool SubInterfazMultiple::GetOpcionA() { return m_pCursor && m_pCursor->GetOpcionA(); }

void SubInterfazMultiple::SetCursorArmas(bool bPulsada, bool bPorRaton, const TInfoPickVisor* pClick) {
  if (bool(m_bCursorArmas) == bPulsada) return;
  m_bCursorArmas = bPulsada;
  if (m_pItemActual || !bPorRaton) return;
  EligeCursorPorDefecto();
  if (m_pCursor) m_iCursorGrafico = m_pCursor->GetCursorGrafico(pClick, &m_Seleccion);
}

void SubInterfazMultiple::SetCursorSensible(bool bPulsada, bool bPorRaton, const TInfoPickVisor* pClick) {
  if (bool(m_bCursorSensible) == bPulsada) return;
  m_bCursorSensible = bPulsada;
  if (m_pItemActual || !bPorRaton) return;
  EligeCursorPorDefecto();
  if (m_pCursor) m_iCursorGrafico = m_pCursor->GetCursorGrafico(pClick, &m_Seleccion);
}

// ---- orders ----

void SubInterfazMultiple::DaOrden(const TOrdenUsuario& orden, int32_t) {
  if (orden.eVerbo == V_NULO) return;
  // A teleport moves a cabin with its crew: one order per cabin.
  const CBicho* apCabinas[MAX_BICHOS] = {};
  int32_t nCabinas = 0;
  for (auto* n = m_Seleccion.Primero(); n; n = m_Seleccion.Siguiente(n)) {
    const CBicho* b = UnidadMul(n->m_Elemento);
    const CBicho* v = b ? b->m_pHabitaculoDentro : nullptr;
    if (orden.eVerbo == V_TELETRANSPORTATE_A_PUNTO && v) {
      if (std::find(apCabinas, apCabinas + nCabinas, v) != apCabinas + nCabinas) continue;
      if (nCabinas < MAX_BICHOS) apCabinas[nCabinas++] = v;
    }
    EntregaOrden(n->m_Elemento, orden);
  }
}

void SubInterfazMultiple::DaOrdenDirecta(const TOrdenUsuario& orden, IBicho* pBicho) {
  EntregaOrden(pBicho, orden);
}

// ---- activation, marks ----

void SubInterfazMultiple::Activa() {
  ActualizaControlPorTeclado();
  m_pPasando = nullptr;
  m_iEscenarioPasando = -1;
  if (m_Seleccion.Num() > 0) {
    MarcaSeleccion();
    DestellaBicho();
  }
  for (auto* n = m_Seleccion.Primero(); n; n = m_Seleccion.Siguiente(n))
    if (n->m_Elemento->m_uFlagsCursor & FL_CUR_ALIADO_CHUSMA) DaOrdenDirecta(OrdenMulti(V_ATIENDE_USUARIO), n->m_Elemento);
}

void SubInterfazMultiple::Desactiva() {
  if (CSupraInterfaz* s = si::Supra())
    for (auto* n = m_Seleccion.Primero(); n; n = m_Seleccion.Siguiente(n))
      if (!si::EsChusma(n->m_Elemento))
        if (SubInterfaz* sub = s->GetSubInterfazDeBicho(n->m_Elemento)) sub->GuardaCamara();
  SueltaItemActual();
  EligeCursorPorDefecto();
  OlvidaSeguido();
}

void SubInterfazMultiple::MarcaSeleccion() {
  for (auto* n = m_Seleccion.Primero(); n; n = m_Seleccion.Siguiente(n))
    if (CBicho* b = UnidadMul(n->m_Elemento); b && !si::Muerto(b)) b->Anim_SetMarcaSeleccion(2);
}

void SubInterfazMultiple::QuitaMarcaSeleccion() {
  for (auto* n = m_Seleccion.Primero(); n; n = m_Seleccion.Siguiente(n))
    if (CBicho* b = UnidadMul(n->m_Elemento); b && !si::Muerto(b)) b->Anim_SetMarcaSeleccion(0);
}

void SubInterfazMultiple::DestellaBicho() {
  for (auto* n = m_Seleccion.Primero(); n; n = m_Seleccion.Siguiente(n))
    if (CBicho* b = UnidadMul(n->m_Elemento); b && !si::Muerto(b)) si::Destella(b);
}

void SubInterfazMultiple::VaciaSeleccion() {
  QuitaMarcaSeleccion();
  CBicho* pConductor = nullptr;
  CBicho* pVehiculo = nullptr;
  for (auto* n = m_Seleccion.Primero(); n; n = m_Seleccion.Siguiente(n))
    if (CBicho* b = UnidadMul(n->m_Elemento); b && b->m_pHabitaculoDentro && ConduceSuCabina(*b))
      pConductor = b, pVehiculo = b->m_pHabitaculoDentro;
  m_Seleccion.Vacia();
  m_MemoriaPuertas.clear();
  OlvidaSeguido();
  if (m_bControlTecladoPendiente && pConductor) {
    m_bControlTecladoPendiente = 0;
    EnviaControlTeclado(V_TERMINA_CONTROL_POR_TECLADO, pConductor, pVehiculo);
  }
  m_pConductorTeclado = m_pVehiculoTeclado = nullptr;
}

// ---- per frame ----

void SubInterfazMultiple::Run() {
  RunTeclado();
  RunSeguirVista();
  if (!m_pItemActual) {
    EligeCursorPorDefecto();
  } else if (!m_pItemActual->EstaSeleccionado()) {
    m_pItemActual = nullptr;
    EligeCursorPorDefecto();
    m_iModoCursor = 0;
  }
  CSupraInterfaz* s = si::Supra();
  if (m_pCursor && s && s->GetUltimoClick())
    m_iCursorGrafico = m_pCursor->GetCursorGrafico(s->GetUltimoClick(), &m_Seleccion);
}
