// The scripted ally's player orders: the few verbs it handles itself (cover, watch, attack mode),
// the others given to the script action the verb table names, and the teleport order.
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Chusma/ChusmaNuevo/AccionesScript.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/Comportamientos/TablasEstaticas.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/AcUsuario.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"

namespace {

// Bearings within 4 degrees of the unit's angle need no turn.
constexpr uint32_t TOLERANCIA_VIGILA = 47721857;
}  // namespace

// The type is turned into a name and the registry creates the action from it. Type 0, a type
// without a name or an unregistered name gives null, which AnadeAccion then refuses.
std::unique_ptr<CAcScript> CAliadoScript::CreaAccion(int32_t iTipo) const {
  const char* szNombre = iTipo != 0 ? GetNombreAS(iTipo) : nullptr;
  std::unique_ptr<CAcScript> p(szNombre ? g_RegistroAccionesScript.CreaPorNombre(szNombre) : nullptr);
  if (!p) GLOG("ERR: No se ha podido crear una AS\n");
  return p;
}

// Returns a borrowed pointer, as m_aAcciones keeps ownership. With two actions of one type the
// first added wins.
CAcScript* CAliadoScript::BuscaAccion(int32_t iTipo) const {
  for (const auto& a : m_aAcciones)
    if (a->GetTipo() == iTipo) return a.get();
  return nullptr;
}

// Null covers three cases: no verb, a verb without an action in the table, and an action this ally
// does not have.
CAcScript* CAliadoScript::BuscaAccionPorVerbo(const TOrdenUsuario& orden) const {
  if (orden.eVerbo == V_NULO) return nullptr;
  const int32_t iTipo = BuscaASPorVerbo(orden.eVerbo);
  return iTipo != AS_NINGUNA ? BuscaAccion(iTipo) : nullptr;
}

int32_t CAliadoScript::AnadeAccion(std::unique_ptr<CAcScript> pAccion) {
  // Growing the vector during a walk could move its elements and invalidate the iterators, so
  // additions are refused then. A refused action is destroyed with the parameter.
  if (!pAccion || m_iRecorriendoAcciones > 0) return 1;
  m_aAcciones.push_back(std::move(pAccion));
  return 0;
}

// Stops at the first failure and returns its code; the actions bound before it stay bound.
int32_t CAliadoScript::LigaAcciones(CBicho* pBicho) {
  for (auto& a : m_aAcciones) {
    if (!a) return 1;
    if (const int32_t r = a->Liga(pBicho); r != 0) return r;
    // The unit may not point at its behaviour yet while it binds.
    a->SetComportamiento(this);
  }
  return 0;
}

// Verbs that leave the switch by break raise FL_ORDEN_RECIBIDA at the end, even if the order had
// no effect, for instance taking cover while unarmed.
void CAliadoScript::OrdenUsuario(const TOrdenUsuario& orden) {
  if (!m_pBicho || m_pBicho->EstaMuerto()) return;
  const bool bArmado = (m_uFlags & FL_ARMADO) != 0;
  auto apuesta = [&](int32_t iEstadoLogico) { Apostate(iEstadoLogico); };
  switch (orden.eVerbo) {
    case V_VUELVE_A_SCRIPT:
      // Back to the interrupted script, even after an order was carried out.
      if (m_bScriptInterrumpido) {
        // Teletransporta sets this mark, so it has to be cleared before asking to resume.
        m_bNoRecontinuar = 0;
        PideReanudar();
      }
      break;
    case V_VIGILA_COMO_ESTES:
      break;
    case V_SET_AP_DEPIE:
      if (bArmado) apuesta(EL_PARAPETADO_DE_PIE);
      break;
    case V_SET_AP_ARRODILLADO:
      if (bArmado) apuesta(EL_ARRODILLADO);
      break;
    case V_SET_AP_TUMBADO:
      if (bArmado) apuesta(EL_TUMBADO);
      break;
    case V_VIGILA_ZONA: {
      const TDescriptorPos& pos = orden.u.pos;
      if (!bArmado || !pos.pSector) break;
      // At a window the ally only changes what it watches; it neither turns the unit nor takes up
      // a new posture.
      if (m_uModo == MOD_INDEPENDIENTE && GetEstadoIndep() == STI_APOSTADO_VENTANA) {
        VigilaDesdeVentana(pos);
        break;
      }
      const TVector3& a = m_pBicho->m_Pos.vPos;
      const uint32_t aRumbo = det::angle_from_atan2(double(pos.vPos.y - a.y), double(pos.vPos.x - a.x));
      const uint32_t d = aRumbo - m_pBicho->m_aAngulo;
      // The difference is tested both ways because it wraps. From 359 to 2 degrees d is 3; from
      // 359 to 357 d wraps to 358, but its negation is 2.
      const bool bCerca = d <= TOLERANCIA_VIGILA || uint32_t(0u - d) <= TOLERANCIA_VIGILA;
      // A posted ally already facing the zone keeps its angle and its cover untouched.
      if (m_uModo == MOD_INDEPENDIENTE && GetEstadoIndep() == STI_APOSTADO && bCerca) break;
      // The new facing must be in place before Apostate runs.
      m_pBicho->m_aAngulo = aRumbo;
      apuesta(EL_PARAPETADO_DE_PIE);
      break;
    }
    case V_VIGILA_EN_VENTANA:
      if (!bArmado) break;
      SalDeEstado();
      ApostateEnVentanaIndep(dynamic_cast<CBicho*>(orden.u.pBicho), orden.iSubtipo == 1);
      break;
    case V_PONTE_EN_MODO_ATAQUE:
      m_uFlags |= FL_MODO_ATAQUE | FL_ORDEN_RECIBIDA;
      return;
    case V_PONTE_EN_MODO_NO_ATAQUE:
      m_uFlags &= ~FL_MODO_ATAQUE;
      m_uFlags |= FL_ORDEN_RECIBIDA;
      return;
    case V_DESAPOSTATE:
      if (m_pBicho->m_uFlagsBicho & FL_APOSTADO) {
        const int32_t e = m_pBicho->m_pGEL ? m_pBicho->m_pGEL->GetEstado() : EL_NORMAL;
        // Logical states 2 and 5 end up crouched, any other standing. The state was read before
        // this call because the call may change it.
        m_GestorMovimiento.CambiarPostura(e == 2 || e == 5 ? EL_AGACHADO : EL_NORMAL, nullptr);
        QuitaParapeto();
        SalDeEstado();
        EntraIndep(STI_HACIENDO_NADA, SSTI_NULO);
      }
      break;
    default:
      DespachaOrden(orden);
      break;
  }
  m_uFlags |= FL_ORDEN_RECIBIDA;
}

// Gives the order to a script action. The running action sees it first and may take it in;
// otherwise it has to be stopped before the new one starts.
void CAliadoScript::DespachaOrden(const TOrdenUsuario& orden) {
  if (m_uFlags & FL_IMPACTANDO) return;
  CAcScript* pNueva = BuscaAccionPorVerbo(orden);
  if (m_pAccionActual && m_pAccionActual->EstaActiva()) {
    if (m_pAccionActual->AceptaOrdenEnCurso(orden)) return;
    // A verb without an action, or one that names the action already running, neither stops nor
    // restarts it.
    if (!pNueva || pNueva == m_pAccionActual) return;
    // An action that cannot be interrupted gives way only to a go-to-point order, and only if it
    // allows that while running.
    if (!m_pAccionActual->EsInterrumpible() &&
        !(orden.eVerbo == V_VETE_A_PUNTO && m_pAccionActual->EsInterrumpibleCorriendo()))
      return;
    m_pAccionActual->Para(PARA_NUEVA_ORDEN);
    // The stopped action may need ticks to finish: the order waits for it.
    if (m_pAccionActual->EstaActiva()) {
      // There is room for one waiting order, so a later one replaces it. RunEjecutandoOrden starts
      // it once the old action has ended.
      m_OrdenPendiente = orden;
      return;
    }
  }
  m_OrdenPendiente = TOrdenUsuario{};
  m_pAccionActual = nullptr;
  if (pNueva) EmpiezaAccion(pNueva, orden);
}

// Leaves the previous state, switches to order mode and starts the action; callers clear
// m_pAccionActual beforehand.
bool CAliadoScript::EmpiezaAccion(CAcScript* pAccion, const TOrdenUsuario& orden) {
  SalDeSubEstado();
  SalDeEstado();
  SetModo(MOD_EJECUTANDO_ORDEN);
  m_uEstadoOrden = STE_EJECUTANDO_ORDEN_AS;
  SetSinAccion(false);
  m_Disparador.EnfundaYa();
  pAccion->Comienza(orden);
  // An action may finish inside Comienza. It is then not kept as current, and the result is false.
  const bool bActiva = pAccion->EstaActiva();
  if (bActiva) m_pAccionActual = pAccion;
  return bActiva;
}

void CAliadoScript::ResetEstadoEjecutandoOrden() {
  // Only the pointer is dropped: the action is not told to stop and still belongs to m_aAcciones.
  if (m_uEstadoOrden == STE_EJECUTANDO_ORDEN_AS) m_pAccionActual = nullptr;
  m_uEstadoOrden = STE_NULO;
}

void CAliadoScript::RunEjecutandoOrden() {
  if (m_uEstadoOrden != STE_EJECUTANDO_ORDEN_AS) return;
  // With no action left the ally goes back to what it did before. After an action ends with
  // nothing pending, this happens on the next call.
  if (!m_pAccionActual) return Reanuda();
  if (m_pAccionActual->EstaActiva()) {
    m_pAccionActual->Run();
    if (m_pAccionActual->EstaActiva()) return;
  }
  // The waiting order is copied because the member is emptied before EmpiezaAccion reads it.
  const TOrdenUsuario pendiente = m_OrdenPendiente;
  m_OrdenPendiente = TOrdenUsuario{};
  m_pAccionActual = nullptr;
  if (pendiente.eVerbo == V_NULO) return;
  // A pending verb that names no action of this ally is dropped.
  if (CAcScript* p = BuscaAccionPorVerbo(pendiente)) EmpiezaAccion(p, pendiente);
}

void CAliadoScript::Teletransporta(const TOrdenUsuario& orden) {
  if (!m_pBicho) return;
  if (m_pAccionActual && m_pAccionActual->EstaActiva() && !m_pAccionActual->SigueAlTeletransportar()) {
    // An action that neither follows the jump nor can be interrupted cancels the teleport
    // altogether.
    if (!m_pAccionActual->EsInterrumpible()) return;
    m_pAccionActual->Para(PARA_TELETRANSPORTE);
    m_pAccionActual = nullptr;
  }
  // The script is marked as interrupted only once, and its member position is updated before the
  // unit jumps.
  if (m_uModo == MOD_SCRIPT && !m_bScriptInterrumpido && m_pSigueScript) {
    m_bScriptInterrumpido = 1;
    m_pSigueScript->ActualizaPosMiembro();
  }
  // Stays set until the player gives V_VUELVE_A_SCRIPT.
  m_bNoRecontinuar = 1;
  // A guide keeps leading after the jump: the order mode stays with it.
  const bool bSigue = m_pAccionActual && m_pAccionActual->EstaActiva() && m_pAccionActual->SigueAlTeletransportar();
  if (!bSigue) {
    SalDeEstado();
    EntraIndep(STI_HACIENDO_NADA, SSTI_NULO);
  }
  const TDescriptorPos& pos = orden.u.pos;
  // Without a sector there is no jump, though the script and state changes above have already been
  // made.
  if (!pos.pSector) return;
  // The unit keeps its angle, and the scenario index comes from the target sector.
  m_pBicho->Teleporta(pos.vPos, m_pBicho->m_aAngulo, pos.pSector->GetIndiceEscenario(), pos.pSector);
}
