// The bar of faces and the multiple-choice button: elements that manage member elements.
#include <algorithm>
#include <new>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/LayoutInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminal.h"
#include "Juego/GestorVentanas/Ventanas/Ventanas_local.h"

namespace {
// Every member's listener link is cut before the list goes.
void SueltaMiembros(CLista<ControlTerminal*>& l, ControlTerminal* pOyente) {
  // Members are unlinked, not deleted, and one that reports to another listener keeps it.
  // Otherwise a member could later call a container that has closed.
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (n->m_Elemento->m_pOyente == pOyente) n->m_Elemento->m_pOyente = nullptr;
  l.Vacia();
}
}  // namespace

// --- bar of faces --------------------------------------------------------------------------

int32_t ControlTerminalGrupo::Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* n, ControlTerminal* pOyente) {
  if (ControlTerminal::Init(pLayout, iDueno, n, pOyente) != 0) return 1;
  const CMsb* pCoords = n->GetTagged("COORDS");
  if (!pCoords) {
    GLOG("WAR: No Encontrado Tag: %s\n", "COORDS");
    GLOG("ERR: No Encontrado Tag: %s\n", "COORDS");
    Cierra();
    return 1;
  }
  TVectorI2 v;
  pCoords->ToVectorI2(v);
  m_anPos[0] = v.x;
  m_anPos[1] = v.y;
  m_nPrimero = 0;
  m_bRecoloca = 1;
  return 0;
}

// The arrows are kept outside m_lMiembros, so SueltaMiembros does not reach them and their links
// are cut here one by one.
void ControlTerminalGrupo::Cierra() {
  SueltaMiembros(m_lMiembros, this);
  std::fill(std::begin(m_apMostrados), std::end(m_apMostrados), nullptr);
  if (m_pFlechaIzq && m_pFlechaIzq->m_pOyente == this) m_pFlechaIzq->m_pOyente = nullptr;
  if (m_pFlechaDcha && m_pFlechaDcha->m_pOyente == this) m_pFlechaDcha->m_pOyente = nullptr;
  m_pFlechaIzq = m_pFlechaDcha = nullptr;
  ControlTerminal::Cierra();
}

// Clears the list entry, the shown slot and the arrow pointer at once, so no stale pointer waits
// for the next Run, which closes the gap.
void ControlTerminalGrupo::QuitaMiembro(ControlTerminal* m) {
  m_lMiembros.BorraElemento(m);
  for (ControlTerminal*& p : m_apMostrados)
    if (p == m) p = nullptr;
  if (m == m_pFlechaIzq) m_pFlechaIzq = nullptr;
  if (m == m_pFlechaDcha) m_pFlechaDcha = nullptr;
  m_bRecoloca = 1;
}

// Arrows are told apart by type and never join the list. Any other member that is not available
// yet is left out and joins later through MiembroDisponibleCambia.
void ControlTerminalGrupo::RegistraMiembro(ControlTerminal* m) {
  if (!m) return;
  if (m->m_nTipo == ELEM_SCROLLCARASIZDA)
    m_pFlechaIzq = m;
  else if (m->m_nTipo == ELEM_SCROLLCARASDCHA)
    m_pFlechaDcha = m;
  else if (m->m_bDisponible && !m_lMiembros.Busca(m))
    m_lMiembros.Anade(m);
}

namespace {
bool EsFlecha(const ControlTerminal* m) { return m->m_nTipo == ELEM_SCROLLCARASIZDA || m->m_nTipo == ELEM_SCROLLCARASDCHA; }
}  // namespace

void ControlTerminalGrupo::MiembroDisponibleCambia(ControlTerminal* m) {
  // An arrow tells its availability before it is registered as an arrow.
  if (!m || m == m_pFlechaIzq || m == m_pFlechaDcha || EsFlecha(m)) return;
  m_bRecoloca = 1;
  // The list may change length, so scrolling goes back to the start and m_nPrimero cannot point
  // past the end.
  m_nPrimero = 0;
  if (m->m_bDisponible) {
    if (!m_lMiembros.Busca(m)) m_lMiembros.Anade(m);
  } else {
    QuitaMiembro(m);
  }
}

void ControlTerminalGrupo::MiembroPulsado(ControlTerminal* m) {
  // The last useful start: with 6 members it is 6 - 4 = 2, so m_nPrimero stays within 0 to 2; with
  // 4 or fewer it stays 0.
  const int32_t iMaximo = std::max(m_lMiembros.Num() - MIEMBROS_VISIBLES, 0);
  if (m && m == m_pFlechaIzq) m_nPrimero = std::max(m_nPrimero - 1, 0);
  if (m && m == m_pFlechaDcha) m_nPrimero = std::min(m_nPrimero + 1, iMaximo);
  m_bRecoloca = 1;
}

bool ControlTerminalGrupo::PuedeMostrarMiembro(ControlTerminal* m) {
  // Null must be refused first: it would match a missing arrow or an empty slot of m_apMostrados.
  if (!m) return false;
  // An arrow shows only while there is something to scroll to. With 6 members and m_nPrimero 1
  // both do; at 2 the right one goes, as 2 + 4 is not below 6.
  if (m == m_pFlechaIzq) return m_nPrimero > 0;
  if (m == m_pFlechaDcha) return m_nPrimero + MIEMBROS_VISIBLES < m_lMiembros.Num();
  return std::find(std::begin(m_apMostrados), std::end(m_apMostrados), m) != std::end(m_apMostrados);
}

void ControlTerminalGrupo::GetPos(int32_t out[2]) {
  out[0] = m_anPos[0];
  out[1] = m_anPos[1];
}

void ControlTerminalGrupo::SetPos(const int32_t p[2]) {
  m_anPos[0] = p[0];
  m_anPos[1] = p[1];
  m_bRecoloca = 1;
}

namespace {
int32_t AnchoVentana(ControlTerminal* m) { return m && m->m_pVentana ? m->m_pVentana->GetRect().ancho : 0; }
}  // namespace

bool ControlTerminalGrupo::Run() {
  if (!m_bRecoloca) return false;
  std::fill(std::begin(m_apMostrados), std::end(m_apMostrados), nullptr);
  int32_t i = 0, k = 0;
  // i is the place in the list, k the slot filled: with m_nPrimero 1 and 6 members, places 1 to 4
  // go to slots 0 to 3.
  for (auto* n = m_lMiembros.Primero(); n && k < MIEMBROS_VISIBLES; n = m_lMiembros.Siguiente(n), ++i)
    if (i >= m_nPrimero) m_apMostrados[k++] = n->m_Elemento;
  int32_t p[2] = {m_anPos[0], m_anPos[1]};
  // Places an element at the running x, then moves x on by its window's width. An arrow takes its
  // width even while PuedeMostrarMiembro refuses it, so the faces do not shift when scrolling
  // reaches an end.
  auto coloca = [&](ControlTerminal* m, int32_t dy) {
    if (!m || !m->m_pVentana) return;
    const int32_t q[2] = {p[0], ventanas::SumaSatura(p[1], -int64_t{dy})};
    m->SetPos(q);
    p[0] = ventanas::SumaSatura(p[0], AnchoVentana(m));
  };
  coloca(m_pFlechaIzq, ALTURA_FLECHAS);
  for (ControlTerminal* m : m_apMostrados) coloca(m, 0);
  coloca(m_pFlechaDcha, ALTURA_FLECHAS);
  m_bRecoloca = 0;
  return true;
}

// --- multiple-choice button ----------------------------------------------------------------

int32_t ControlTerminalMulti::Init(LayoutInterfaz* pLayout, int32_t iDueno, const CMsb* n, ControlTerminal* pOyente) {
  if (ControlTerminal::Init(pLayout, iDueno, n, pOyente) != 0) return 1;
  m_nTipoElegido = -1;
  m_nAyudaElegida = -1;
  m_nJVKeyElegida = SIN_JVKEY;
  m_nCuentaAbierto = 0;
  auto* v = new (std::nothrow) VentanaControlTerminalBoton();
  if (Adopta(v, v ? v->Init(this, GetLayout(n), nullptr, true) : 1) != 0) return 1;
  if (m_pLayout) m_pLayout->RegistraMulti(m_nDueno, this);
  return 0;
}

void ControlTerminalMulti::Cierra() {
  SueltaMiembros(m_lMiembros, this);
  if (m_pLayout) m_pLayout->QuitaMulti(m_nDueno, this);
  ControlTerminal::Cierra();
}

VentanaControlTerminalBoton* ControlTerminalMulti::GetPrincipal() const {
  return static_cast<VentanaControlTerminalBoton*>(m_pVentana);
}

// Unlike the bar, this takes members that are not available too; Run and PulsaDerecho check
// availability each time.
void ControlTerminalMulti::RegistraMiembro(ControlTerminal* m) {
  if (m && !m_lMiembros.Busca(m)) m_lMiembros.Anade(m);
}

void ControlTerminalMulti::QuitaMiembro(ControlTerminal* m) {
  if (!m_lMiembros.BorraElemento(m)) return;
  // The principal button must not keep the state rows of a member that goes.
  VentanaControlTerminalBoton* p = GetPrincipal();
  auto* v = m ? m->m_pVentana : nullptr;
  TEstadosBoton s;
  if (p && v && v->GetEstados(s) && s.pFilas && s.pFilas == p->m_Estados.pFilas) p->SetEstados(TEstadosBoton{});
}

bool ControlTerminalMulti::RatonEncima() const {
  auto encima = [](const VentanaControlTerminal* v) { return v && (v->m_uFlags & VentanaControlTerminal::FL_RATON); };
  if (encima(m_pVentana)) return true;
  for (auto* n = m_lMiembros.Primero(); n; n = m_lMiembros.Siguiente(n))
    if (encima(n->m_Elemento->m_pVentana)) return true;
  return false;
}

// Not a plain query: asking while the mouse is over the button or a member also restarts the
// countdown. Without a layout the answer is false.
bool ControlTerminalMulti::EstaAbierto() {
  const bool bAbierto = m_pLayout && m_pLayout->GetMultiAbierto(m_nDueno) == this;
  if (bAbierto && RatonEncima()) m_nCuentaAbierto = FRAMES_ABIERTO;
  return bAbierto && m_nCuentaAbierto > 0;
}

// The layout's entry is cleared only when it names this button, so closing here leaves alone a
// menu that another button of the same owner has open.
void ControlTerminalMulti::CierraMenu() {
  if (m_pLayout && m_pLayout->GetMultiAbierto(m_nDueno) == this) m_pLayout->SetMultiAbierto(m_nDueno, nullptr);
  if (VentanaControlTerminalBoton* p = GetPrincipal()) p->SetMarca(false);
}

void ControlTerminalMulti::PulsaDerecho() {
  if (EstaAbierto()) {
    CierraMenu();
    return;
  }
  // Closes whichever menu the owner has open, even if this button then turns out to have too
  // little to offer.
  if (m_pLayout) m_pLayout->SetMultiAbierto(m_nDueno, nullptr);
  int32_t n = 0;
  for (auto* p = m_lMiembros.Primero(); p; p = m_lMiembros.Siguiente(p))
    n += p->m_Elemento->m_bDisponible && p->m_Elemento->EsPulsable();
  // A single usable member is the one the button itself shows, so there would be nothing to
  // choose.
  if (n < 2) return;
  if (m_pLayout) m_pLayout->SetMultiAbierto(m_nDueno, this);
  if (VentanaControlTerminalBoton* p = GetPrincipal()) p->SetMarca(true);
  // Run takes one off per call: with the mouse away, 8 falls to 0 in 8 calls and EstaAbierto turns
  // false.
  m_nCuentaAbierto = FRAMES_ABIERTO;
}

void ControlTerminalMulti::Pulsa() {
  CierraMenu();
  // The type sent is that of the chosen member, not the button's own; it is -1 until a member has
  // been chosen.
  if (m_pLayout) m_pLayout->NotificaPulsado(m_nDueno, m_nTipoElegido);
  if (m_pOyente) m_pOyente->MiembroPulsado(this);
}

// Only the choice is recorded here; the member's picture states reach the button in the next Run,
// which finds the member by this type.
void ControlTerminalMulti::MiembroPulsado(ControlTerminal* m) {
  CierraMenu();
  if (!m) return;
  m_nTipoElegido = m->m_nTipo;
  m_nAyudaElegida = m->m_nTextoAyuda;
  m_nJVKeyElegida = m->m_nJVKey;
  if (m_pLayout) m_pLayout->EligeMulti(m_nDueno, this, m->m_nTipo);
}

bool ControlTerminalMulti::PuedeMostrarMiembro(ControlTerminal* m) {
  return m && EstaAbierto() && m->m_nTipo != m_nTipoElegido;
}

bool ControlTerminalMulti::Run() {
  EstaAbierto();  // the countdown starts again while the mouse is over the button or a member
  if (m_nCuentaAbierto < 1)
    CierraMenu();
  else
    --m_nCuentaAbierto;
  ControlTerminal* pMostrado = nullptr;
  // The chosen type wins if its member is usable, else the first usable one. With types 5, 6 and
  // 7, 5 chosen but unavailable, 6 is shown and becomes the choice, so 5 does not return by itself
  // when it is available again.
  for (auto* n = m_lMiembros.Primero(); n; n = m_lMiembros.Siguiente(n)) {
    ControlTerminal* m = n->m_Elemento;
    if (!m->m_bDisponible || !m->EsPulsable()) continue;
    if (m->m_nTipo == m_nTipoElegido) {
      pMostrado = m;
      break;
    }
    if (!pMostrado) pMostrado = m;
  }
  if (pMostrado) {
    TEstadosBoton s;
    VentanaControlTerminalBoton* p = GetPrincipal();
    if (p && pMostrado->m_pVentana && pMostrado->m_pVentana->GetEstados(s)) p->SetEstados(s);
    m_nTipoElegido = pMostrado->m_nTipo;
    m_nAyudaElegida = pMostrado->m_nTextoAyuda;
    m_nJVKeyElegida = pMostrado->m_nJVKey;
  }
  SetDisponible(pMostrado != nullptr);
  return true;
}

// Members show only while EstaAbierto holds, so a hidden button must end its menu and its
// countdown.
void ControlTerminalMulti::Oculta() {
  ControlTerminal::Oculta();
  m_nCuentaAbierto = 0;
  CierraMenu();
}

const char* ControlTerminalMulti::GetTooltip() { return Tooltip(m_nAyudaElegida, m_nJVKeyElegida); }
