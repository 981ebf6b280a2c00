// The patrol's event dispatch: the most urgent event of its senses' queue starts a reaction (its
// first orders and state), or is consumed and the next one is taken; and the two choices the
// conflict asks for: whether to shoot or arrest, and which soldier takes a target.
#include "Base/Log.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/SigueScript.h"

using E = EventoSentidos;
using O = TOrdenPatrulla;

namespace {


}  // namespace

void EntePatrulla::UmbralIgual() { m_Sentidos.SetPrioridadIgnorada(uint32_t(m_EventoActual.GetPrioridad())); }

void EntePatrulla::UmbralMayor() { m_Sentidos.SetPrioridadIgnorada(uint32_t(m_EventoActual.GetPrioridad() + 1)); }

TTarget EntePatrulla::TargetDeEvento() const {
  TTarget t;
  if (m_EventoActual.m_pBicho)
    t.SetBichoEnPos(m_EventoActual.m_pBicho, m_EventoActual.m_Pos);
  else if (m_EventoActual.m_pDummy)
    t.SetDummyEnPos(m_EventoActual.m_pDummy, m_EventoActual.m_Pos);
  return t;
}

bool EntePatrulla::TrataEvento() {
  const EventoSentidos copia = m_EventoActual;
  // Every pass takes one event off the queue, which ends with a NINGUNO (or answers one when
  // empty): the loop ends.
  while (true) {
    m_EventoActual = m_Sentidos.SacaEvento();
    if (m_EventoActual.m_iTipo == E::NINGUNO) {
      m_EventoActual = copia;
      break;
    }
    if (TrataUnEvento()) break;
  }
  return !m_EventoActual.IgualA(copia);
}

// One event: true when it started a reaction (the loop ends), false when it was consumed.
bool EntePatrulla::TrataUnEvento() {
  const int32_t t = m_EventoActual.m_iTipo;
  const TDescriptorPos& pos = m_EventoActual.m_Pos;
  switch (t) {
    case E::MSG_COMENZAD_INVASION:
      if (!(g_pMundo && g_pMundo->m_pMapaInvasion)) {
        GLOG("ERR: %s: No puedo pasar a modo invasion, no hay mapa de invasion.\n", m_szToken);
        return false;
      }
      OrdenATodos(O(O::DEJA_DE_SER_FANTASMA));
      SetModo(MODO_INVADIENDO);
      Entra(EP_INVASION_DEJANDO_FANTASMA);
      return true;
    case E::MSG_FINALIZA_SCRIPT:
      SetModo(MODO_INDEPENDIENTE);
      Reagrupa();
      return true;
    case E::MSG_CAMBIA_RUTA:
      CambiaRuta(uint32_t(m_EventoActual.m_iParametro));
      return false;
    case E::MSG_EJECUTA_SCRIPT:
      return EmpiezaGuion();
    case E::VEO_ALIADO:
    case E::VEO_ALIADO_CHUSMA:
    case E::VDU_ALIADO:
    case E::VDU_ALIADO_CHUSMA:
    case E::VEO_VEHICULO_ALIADO:
    case E::VEO_VEHICULO_ALIADO_VACIO:
      EmpiezaConflicto();
      return true;
    case E::VEO_ATONTADO:
      InterrumpeScript();
      UmbralMayor();
      OrdenDirector(O(O::VE_A_TARGET, TargetDeEvento(), VELOCIDAD_PROPIA, true, 0));
      RodeaPunto(O(O::VE_A_PUNTO, pos, VELOCIDAD_PROPIA, true, 0));
      Entra(EP_ATONTADO_YENDO);
      return true;
    case E::VEO_MUERTO_DESCONOCIDO:
    case E::VEO_ALIADO_MUERTO_DESCONOCIDO:
    case E::VEO_MUERTO_CONOCIDO:
    case E::VEO_ALIADO_MUERTO_CONOCIDO:
      AtiendeCadaver();
      return true;
    case E::OIGO_DISPARO_ALIADO:
    case E::OIGO_EXPLOSION:
    case E::OIGO_VOZ_ALARMA:
    case E::OIGO_CAER_CUERPO:
    case E::OIGO_MOVIMIENTO_PERSONA:
    case E::OIGO_GOLPE_PARED:
    case E::VEO_MISIONERO:
    case E::VEO_PISADAS:
    case E::VEO_TABACO:
    case E::OIGO_SENUELO:
      EmpiezaInvestigacion(t);
      return true;
    case E::MSG_TE_DISTRAIGO:
      m_pDistractor = m_EventoActual.m_pBicho;
      OrdenATodos(O(O::DISTRAETE, TargetDeEvento()));
      m_nContador = 5;
      Entra(EP_DISTRAIDO);
      return true;
    default:
      GLOG("ERR: %s: Evento %s no contemplado. Paso de el y continuo con el siguiente evento.\n", m_szToken,
           E::GetNombre(t));
      return false;
  }
}

// A script launch the event carries: when the follower takes it, the members drop what they do
// and the first line runs.
bool EntePatrulla::EmpiezaGuion() {
  if (!m_pSigueScript || !m_pEstadoScript) return false;
  // The queued request is the patrol's own copy: the follower may mark it taken.
  auto* pPeticion = static_cast<TPeticionScript*>(const_cast<void*>(m_EventoActual.m_pPeticion.get()));
  m_pSigueScript->Lanza(pPeticion, m_pEstadoScript.get());
  if (!m_pEstadoScript->m_bSigue) return false;
  SetModo(MODO_SCRIPT);
  const O deja(O::DEJA_LO_QUE_HACES);
  for (uint32_t i = m_uCantBichos; i-- > 0;) OrdenABicho(i, deja);
  SiguienteLineaScript();
  return true;
}

void EntePatrulla::EmpiezaConflicto() {
  InterrumpeScript();
  UmbralIgual();
  if (m_pDistractor) {
    m_pDistractor->RecibeMensaje(MSG_NO_ME_DISTRAIGAS, 0);
    m_pDistractor = nullptr;
  }
  const O detente(O::DEJAS_DE_ESTAR_DETENIDO);
  for (uint32_t i = m_uCantBichos; i-- > 0;) OrdenADetenido(i, detente);
  ReparteApuntar();
  m_nContador = 100;
  Entra(EP_CONFLICTO_APUNTANDO);
}

// ---- Shoot or arrest ----

bool EntePatrulla::DebeDisparar() const {
  if (!m_bDetiene || m_bNerviosos) return true;
  const uint32_t uPresos = CuentaDetenidos();
  const uint32_t uSoldados = m_uCantBichos - uPresos;
  const uint32_t uTargets = uint32_t(m_Sentidos.GetTargets().size());
  if (!(uSoldados > uTargets + uPresos)) return true;
  for (const TTarget& t : m_Sentidos.GetTargets()) {
    const CBicho* p = t.GetBicho();
    if (!p) continue;
    if (p->m_bIniciativaPropia || !p->m_bDetenible) return true;
    if (p->m_pEncuesta && p->m_pEncuesta->m_iDisparan != 0) return true;
    if (p->m_eTipoInfoEspecial == INFO_ESPECIAL_VEHICULO) return true;
  }
  return false;
}

CPatrullero* EntePatrulla::MejorPatrulleroParaTarget(const TTarget& target) const {
  const CBicho* pTarget = target.GetBicho();
  const TDescriptorPos& posTarget = target.GetDescriptorPos();
  const int32_t iEscenario = posTarget.pSector ? posTarget.pSector->GetIndiceEscenario() : -1;
  CPatrullero* pMejor = nullptr;
  float fMejor = 100000000.0f;
  for (uint32_t i = m_uCantBichos; i-- > 0;) {
    CPatrullero* p = GetPatrullero(i);
    if (!p) continue;
    float b = 0.0f;
    const TOrdenPatrulla& o = p->GetOrden();
    if (CPatrullero::EsOrdenDeTiro(o.Tipo) && p->TargetValido() && o.Target.GetBicho() == pTarget)
      b = o.Tipo == O::DETEN ? -19000000.0f : -10000000.0f;
    if (p->HaTerminado()) b -= 4000000.0f;
    if (p->GetVigilador().VeoTargetAhora(&target)) b -= 2000000.0f;
    const CBicho* u = m_apBichos[i];
    const float dx = u->m_Pos.vPos.x - posTarget.vPos.x, dy = u->m_Pos.vPos.y - posTarget.vPos.y,
                dz = u->m_Pos.vPos.z - posTarget.vPos.z;
    const float fCoste = u->m_iEscenario == iEscenario ? b - 3000000.0f + (dx * dx + dy * dy + dz * dz)
                                                       : b + 3000000.0f;
    if (fCoste < fMejor) {
      fMejor = fCoste;
      pMejor = p;
    }
  }
  return pMejor;
}
