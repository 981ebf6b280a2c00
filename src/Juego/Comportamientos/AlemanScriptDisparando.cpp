// The German script soldier's shooting reaction (STI_DISPARANDO): it faces an enemy it has seen,
// shouts and aims at an unarmed one for a while, shoots an armed one at once, and when the enemy
// gets out of sight follows its trail, the door it went through, the route points of the lost
// zone it vanished in or where it seemed to head, then looks around and gives up.
#include <cmath>
#include <cstdlib>

#include "Base/Log.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/SubEstadosDisparo.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/Geometria/LineasDespejadas.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/InfoPista.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/ZonasPerdidasAlemanes.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

// Speed, mobility and path flags are shared by the walks to a point and the walk through a
// transfer, so that a pursuit moves alike in both.
constexpr float VELOCIDAD_BUSCA = 5.5f;
constexpr int32_t MOVILIDAD_BUSCA = 7;
constexpr int32_t FLAGS_CAMINO_BUSCA = 43;
// The first value goes to the Vigilador while he turns or aims, the second once he fires.
constexpr int32_t RANGO_ENCARA = 2;
constexpr int32_t RANGO_DISPARA = 146;
constexpr int32_t ICONO_ALERTA = 21, TICKS_ICONO_ALERTA = 15;
constexpr int32_t ICONO_MIRANDO = 22;
// Ticks he keeps facing the target after no walk towards it could be ordered; then he goes back to
// his base state.
constexpr int32_t ESPERA_FALLADO = 100;
constexpr float GRADOS_ENCARADO = 5.0f;
// A target with this bit set is no longer pursued: Disparando_Busca ends the reaction at once.
constexpr uint32_t VIS_DETENIDO = 1u << 5;
constexpr uint32_t VIS_HAB_ALIADO_VACIO = 1u << 12;

// A squad member with any weapon ready in its hands.
bool ArmaFuera(const CBicho* p) {
  // Units with no ally record, a null one included, count as unarmed, so the soldier aims at them
  // first instead of firing, unless he is already nervous.
  const TInfoAliado* a = p ? p->m_pInfoAliado : nullptr;
  return a && (a->m_bListoPistola || a->m_bListoFusilMira || a->m_bListoRifle || a->m_bListoAmetralladora ||
               a->m_bListoArpon || a->m_bListoBazooka);
}

// Once a tick at most: a second observation in one tick would leave the prediction no movement.
void Intuye(PosTargetIntuida& intuida, const TTarget& target) {
  // With no game running the tick is taken as 0.
  const int32_t iTick = g_pJuego ? int32_t(g_pJuego->GetTicks()) : 0;
  if (intuida.m_iTick != iTick) intuida.Intuye(target, iTick);
}

uint32_t CodigoSonido(const char* s) {
  // Packs four characters with the first in the highest byte: "AL01" gives 0x414C3031. The cast to
  // uint8_t comes first so that a character above 127 does not spread its sign over the other
  // bytes. The string must hold at least four characters.
  return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
         uint32_t(uint8_t(s[3]));
}

}  // namespace

// ---- Choosing the reaction ----

void CAlemanScript::AtiendeEnemigo(const TTarget& target) {
  // The parameters only point at the caller's target, so they are good for the length of this
  // call.
  TParamReaccion param;
  param.pTarget = &target;
  param.pBicho = target.GetBicho();
  ReaccionEnemigoVisto(param);
}

// ---- Notices ----

void CAlemanScript::TomaDeTarget(CBicho* pBicho) {
  // The earlier notice is withdrawn first, so that each Inc is matched by one Dec and at most one
  // unit at a time is held as notified. With a null unit the call simply withdraws. The aiming and
  // firing notices follow the same pattern.
  DejaDeTomarDeTarget();
  if (!pBicho) return;
  pBicho->IncTargetDe(m_pBicho);
  m_pNotificadoTeTomoDeTarget = pBicho;
}

void CAlemanScript::NotificaApuntando() {
  DejaDeApuntar();
  CBicho* p = m_TargetDisparando.GetBicho();
  if (!p) return;
  p->IncApuntan(m_pBicho);
  m_pNotificadoTeEstoyApuntando = p;
}

void CAlemanScript::NotificaDisparando() { NotificaDisparandoA(m_TargetDisparando.GetBicho()); }

void CAlemanScript::NotificaDisparandoA(CBicho* p) {
  DejaDeDisparar();
  if (!p) return;
  p->IncDisparan(m_pBicho);
  m_pNotificadoTeEstoyDisparando = p;
}

void CAlemanScript::DejaDeTomarDeTarget() {
  // The Dec goes to the unit remembered when the notice was given, not to the current target,
  // which may have changed since. Clearing the pointer makes a second call harmless.
  if (m_pNotificadoTeTomoDeTarget) m_pNotificadoTeTomoDeTarget->DecTargetDe(m_pBicho);
  m_pNotificadoTeTomoDeTarget = nullptr;
}

void CAlemanScript::DejaDeApuntar() {
  if (m_pNotificadoTeEstoyApuntando) m_pNotificadoTeEstoyApuntando->DecApuntan(m_pBicho);
  m_pNotificadoTeEstoyApuntando = nullptr;
}

void CAlemanScript::DejaDeDisparar() {
  if (m_pNotificadoTeEstoyDisparando) m_pNotificadoTeEstoyDisparando->DecDisparan(m_pBicho);
  m_pNotificadoTeEstoyDisparando = nullptr;
}

// ---- Shared questions ----

bool CAlemanScript::VeoTarget(const TTarget& target) const {
  // The refusals come first: an empty target, or the world's invisibility switch, gives false
  // whatever his eyes, his spotlight or his line of fire would say.
  if (target.EstaVacio()) return false;
  if (g_pMundo && g_pMundo->m_bInvisible) return false;
  if (m_pVigilador->VeoTargetAhora(&target)) return true;
  if (m_Config.bTieneFoco && target.m_pBicho && m_pBicho->VeBicho(target.m_pBicho)) return true;
  // A sniper sees along his line of fire what is not inside a vehicle.
  const CBicho* pBichoTarget = target.GetBicho();
  return m_Config.eRol == SOY_FRANCOTIRADOR && pBichoTarget && !pBichoTarget->m_pHabitaculoDentro &&
         LineaDespejadaATarget(m_pBicho, target);
}

// Compares headings in the horizontal plane only; a difference in height does not count. The limit
// itself is outside: the difference must be strictly smaller than fGrados.
bool CAlemanScript::EncaraTarget(const TTarget& target, float fGrados) const {
  const TVector3& t = target.GetDescriptorPos().vPos;
  const TVector3& o = m_pBicho->m_Pos.vPos;
  const uint32_t aRumbo = Vigilador::AnguloDireccion(t.x - o.x, t.y - o.y);
  // The unsigned subtraction wraps and the signed reading gives the short way round. Heading 16
  // against angle 4294967280 gives 32, not a nearly full turn.
  const int32_t iDiferencia = int32_t(aRumbo - m_pBicho->m_aAngulo);
  // Negated in 64 bits because the lowest int32_t, -2147483648, has no positive counterpart in 32
  // bits.
  const uint32_t aDiferencia = iDiferencia < 0 ? uint32_t(-int64_t(iDiferencia)) : uint32_t(iDiferencia);
  return aDiferencia < Vigilador::GradosABinario(fGrados);
}

bool CAlemanScript::ArmaUtilizable() {
  // A question with a side effect: with no ammunition it enters the weapon change, so on false the
  // caller must return at once and leave the state as it finds it.
  if (m_pDisparador->TieneMunicion()) return true;
  EntraCambiandoArma();
  return false;
}

// ---- Entering ----

void CAlemanScript::Disparando_Entra(const TTarget& target) {
  // Read before EntraEnReaccion, which may replace the states it looks at. It keeps the alert icon
  // from being shown again when he merely changes target.
  const bool bYaDisparando = m_Estados.eGlobal == STG_INDEPENDIENTE &&
                             (m_Estados.eIndep == STI_DISPARANDO || m_Estados.eIndep == STI_DISPARANDO_QUIETO);
  const TTarget copia = target;  // the target may be one of the soldier's own
  // When the entry is refused the target and its prediction are still brought up to date, but the
  // notice, the icon and the counters stay as they were.
  if (!EntraEnReaccion(STI_DISPARANDO, SALE_SIN_ENFUNDAR)) {
    m_TargetDisparando = copia;
    Intuye(m_Intuida, m_TargetDisparando);
    return;
  }
  TomaDeTarget(copia.GetBicho());
  if (!bYaDisparando) PonIcono(ICONO_ALERTA, TICKS_ICONO_ALERTA);
  m_TargetDisparando = copia;
  m_iTicksSinVer = 0;
  m_iCuentaApuntando = m_Config.tiempos.iTiempoApuntandoFijo;
  CBicho* pBichoTarget = copia.GetBicho();
  const bool bVivo = !aleman::MuertoOMuriendo(pBichoTarget);
  if (m_pBicho->m_pVentanaMirada && m_pBicho->m_pDummy) {
    // Through a window only what is in the scenario beyond it (his dummy's) is faced.
    if (EnMiEscenario(copia.GetDescriptorPos())) {
      if (bVivo)
        Disparando_Encara();
      else
        VuelveAEstadoBase();
      return;
    }
  } else if (EnMiEscenario(copia.GetDescriptorPos()) && bVivo) {
    Disparando_Encara();
    return;
  }
  // Reached when the target is in another scenario, or when he is not looking through a window and
  // the target is dead or dying. Both flags false let the search use lost zones and the
  // prediction.
  Disparando_Busca(false, false);
}

// ---- Sub-state entries ----

// Waits for the posture or the draw, or turns to the target; false when the reaction ended.
bool CAlemanScript::Disparando_Prepara() {
  // Both waits are cleared first, so that a wait left by an earlier sub-state cannot hold up this
  // one. At most one of them is set below, and Disparando_RunSubEstado finishes it.
  m_bEsperaPostura = 0;
  m_bEsperaDesenfunda = 0;
  // At a window he has to take the normal posture before facing a target in his own scenario. If
  // the target is elsewhere and he is not looking through the window, he draws his weapon first.
  // The Vigilador is fixed on the target later, in Disparando_TrasEspera.
  if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->EnVentana()) {
    if (EnMiEscenario(m_TargetDisparando.GetDescriptorPos())) {
      m_pGestorMovimiento->CambiarPostura(EL_NORMAL, nullptr);
      m_bEsperaPostura = 1;
      return true;
    }
    if (!m_pBicho->m_pVentanaMirada) {
      m_pDisparador->Desenfunda();
      m_bEsperaDesenfunda = 1;
      return true;
    }
  }
  if (EnMiEscenario(m_TargetDisparando.GetDescriptorPos())) {
    m_pVigilador->FijaEnTarget(&m_TargetDisparando, RANGO_ENCARA);
    return true;
  }
  VuelveAEstadoBase();
  return false;
}

void CAlemanScript::Disparando_Encara() {
  m_pGestorMovimiento->Para();
  // Already within 5 degrees, he skips the turning sub-state and chooses between searching, firing
  // and aiming in this same tick. Otherwise SSTI_DIS_ENCARANDO waits for the turn and makes the
  // same choice afterwards.
  if (EncaraTarget(m_TargetDisparando, GRADOS_ENCARADO)) {
    if (!Disparando_Prepara()) return;
    if (!VeoTarget(m_TargetDisparando)) return Disparando_Busca(false, false);
    // A nervous soldier, or one facing a drawn weapon, fires without the warning. Once m_iNervioso
    // is set by a first shot or a finished aim, later choices here go straight to firing.
    if (m_iNervioso || ArmaFuera(m_TargetDisparando.GetBicho()))
      Disparando_Dispara();
    else
      Disparando_Apunta();
    return;
  }
  // The exit must precede the entry, since it reads the sub-state still in force to know what to
  // undo. It also makes him movable again, so SetApartable(false) has to come after it.
  Disparando_SalSubEstado(SSTI_DIS_ENCARANDO);
  EntraSubEstadoIndep(SSTI_DIS_ENCARANDO);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
  // The result is not needed: if the reaction ended, Disparando_Prepara has already gone back to
  // the base state and nothing follows here.
  Disparando_Prepara();
}

// A shot at the target, or the static gun's reaction for a gunner whose gun can take it on.
void CAlemanScript::Disparando_Tira() {
  // A static weapon's operator whose weapon can take on the enemy goes back to fire it.
  if (m_Config.eRol == SOY_CONDUCTOR_ARMA_ESTATICA && m_Arma.pArma &&
      ArmaEstaticaPuedeDisparar(m_TargetDisparando.GetBicho()) == 1) {
    // This leaves the shooting reaction for the gun's own, so no shot is ordered here.
    ConductorArmaEstatica_Entra();
    return;
  }
  m_pDisparador->DisparaATarget(m_TargetDisparando);
  m_bEsperaDesenfunda = 0;
}

void CAlemanScript::Disparando_Dispara() {
  // Naming the next sub-state lets a run of shots keep its flash: going from firing to firing does
  // not stop it. The exit also withdraws the firing notice, so NotificaDisparando must come later.
  Disparando_SalSubEstado(SSTI_DIS_DISPARANDO);
  m_pGestorMovimiento->Para();
  EntraSubEstadoIndep(SSTI_DIS_DISPARANDO);
  NotificaDisparando();
  m_iNervioso = 1;
  if (EnMiEscenario(m_TargetDisparando.GetDescriptorPos()))
    m_pVigilador->FijaEnTarget(&m_TargetDisparando, RANGO_DISPARA);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
  // With the weapon still holstered the shot is put off: the draw is ordered, unless one is
  // already under way, and Disparando_RunSubEstado fires when it is done if the target is still
  // seen.
  if (!m_pDisparador->EstaDesenfundada()) {
    if (m_pDisparador->GetEstado() != GestorDisparador::ST_EJEC_DESENFUNDA) m_pDisparador->Desenfunda();
    m_bEsperaDesenfunda = 1;
  } else {
    Disparando_Tira();
  }
  m_pBicho->m_uFlagsVisibilidad[0] |= VIS_ALEMAN_INTERES;
  m_pBicho->FlashForzado();
}

void CAlemanScript::Disparando_Apunta() {
  Disparando_SalSubEstado(SSTI_DIS_APUNTANDO_FIJO);
  m_pGestorMovimiento->Para();
  EntraSubEstadoIndep(SSTI_DIS_APUNTANDO_FIJO);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
  m_pBicho->m_uFlagsVisibilidad[0] |= VIS_ALEMAN_INTERES;
  TocaSonido(CodigoSonido("AL01"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, "AL01", 0.75f);
  // The full aiming time starts again on each entry, so a warning cut short is not carried over to
  // the next one.
  m_iCuentaApuntando = m_Config.tiempos.iTiempoApuntandoFijo;
  NotificaApuntando();
  // Tested after the shout and the notice, so these happen even when he then gives up because the
  // target is in another scenario. Going on would draw and fix his gaze on something he cannot
  // face.
  if (!EnMiEscenario(m_TargetDisparando.GetDescriptorPos())) {
    VuelveAEstadoBase();
    return;
  }
  if (CBicho* pTarget = m_TargetDisparando.GetBicho()) PideDetencion(pTarget);
  m_pDisparador->Desenfunda();
  m_bEsperaDesenfunda = 1;
  m_pVigilador->FijaEnTarget(&m_TargetDisparando, RANGO_ENCARA);
}

void CAlemanScript::PideDetencion(CBicho* pTarget) {
  // With no world or no steward there are no entities to ask, and the loop below does not run.
  IIntendencia* pIntendencia = g_pMundo ? g_pMundo->m_pIntendencia : nullptr;
  const CLista<void*>* pEntes = pIntendencia ? pIntendencia->EntesDeZonaDeSector(pTarget->m_Pos.pSector) : nullptr;
  for (auto* n = pEntes ? pEntes->Primero() : nullptr; n; n = pEntes->Siguiente(n)) {
    auto* pEnte = static_cast<Ente*>(n->m_Elemento);
    // A fresh request for each entity, on the stack: its address is valid only while the message
    // is being handled. The round goes on only when the answer is some unit other than the target;
    // a null answer or the target itself ends it.
    TPeticionDetencion r{pTarget, m_pBicho};
    if (pEnte) pEnte->RecibeMensaje(MSG_NECESITO_QUE_DETENGAS_ALIADO, reinterpret_cast<intptr_t>(&r));
    if (!r.pRespuesta || r.pRespuesta == pTarget) return;
  }
}

void CAlemanScript::Disparando_MiraAlrededor() {
  Disparando_SalSubEstado(SSTI_DIS_MIRANDO_ALREDEDOR);
  m_pGestorMovimiento->Para();
  EntraSubEstadoIndep(SSTI_DIS_MIRANDO_ALREDEDOR);
  m_pVigilador->MiraAlrededor();
  // The icon is taken off when the look around ends or when the reaction is left.
  PonIcono(ICONO_MIRANDO, -1);
}

// The last resort of a search, used when not even the walk to the last known position could be
// ordered. He stays where he is, facing the target, until m_iEsperaFallado runs out.
void CAlemanScript::Disparando_BuscaFallado() {
  Disparando_SalSubEstado(SSTI_DIS_BUSCANDOFALLADO_ENCARANDO);
  m_pGestorMovimiento->Para();
  EntraSubEstadoIndep(SSTI_DIS_BUSCANDOFALLADO_ENCARANDO);
  m_iEsperaFallado = ESPERA_FALLADO;
  m_bEsperaPostura = 0;
  m_bEsperaDesenfunda = 0;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
  Disparando_Prepara();
}

int32_t CAlemanScript::Disparando_Anda(const TDescriptorPos& pos) {
  // Outside a script a pursuit takes him out of cover; during one the flag is left alone.
  // Disparando_VeATransfer does the same.
  if (m_Estados.eGlobal != STG_SCRIPT) m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
  // Callers read 0 as a walk accepted and anything else as one that could not be ordered.
  return m_pGestorMovimiento->IrAPunto(pos, VELOCIDAD_BUSCA, 1, 0, 0, MOVILIDAD_BUSCA, FLAGS_CAMINO_BUSCA);
}

// Orders the walk to the next point of the lost zone. It returns false when the world, the zone or
// a further point is missing, which callers take as the end of the route. The walk's own result is
// ignored: a point counts as used once it is ordered.
bool CAlemanScript::Disparando_PuntoZona() {
  const CZonasPerdidasAlemanes* pZonas = g_pMundo ? g_pMundo->m_pZonasPerdidasAlemanes : nullptr;
  const TZonaPerdida* pZona = pZonas ? pZonas->GetZona(m_iZonaPerdida) : nullptr;
  const TVector3* pPunto = pZona ? pZonas->GetPunto(*pZona, m_iPuntoZona) : nullptr;
  if (!pPunto) return false;
  const CMapaSectores* pMapa = g_pMundo->GetMapaSectores(pZona->m_iEscenario);
  // Zone points hold only coordinates, so the sector is looked up in the map of the zone's
  // scenario; with no map the position goes out with a null sector.
  TDescriptorPos pos = {*pPunto, pMapa ? pMapa->GetSector2D(pPunto->x, pPunto->y) : nullptr};
  Disparando_Anda(pos);
  ++m_iPuntoZona;
  return true;
}

// Picks where to look, in order: the lost zone holding the target's sector, the predicted
// position, the last known one. bSinZona skips the first and bSinPrediccion the second. A sound of
// the target moving passes (true, false); a blow heard passes (false, true).
void CAlemanScript::Disparando_Busca(bool bSinZona, bool bSinPrediccion) {
  CBicho* pBichoTarget = m_TargetDisparando.GetBicho();
  if (pBichoTarget && (pBichoTarget->m_uFlagsVisibilidad[0] & VIS_DETENIDO)) {
    VuelveAEstadoBase();
    return;
  }
  // A target last known on an automatic transfer is sought on its far side.
  const CSector* pSectorTarget = m_TargetDisparando.GetDescriptorPos().pSector;
  if (pSectorTarget && pSectorTarget->EsAutoTransfer() && g_pMundo && g_pMundo->m_pAutoTransfers) {
    const TAutoTransfer* pAuto =
        static_cast<const CAutoTransfers*>(g_pMundo->m_pAutoTransfers)->BuscaDeSector(pSectorTarget);
    if (pAuto && pAuto->pDestino) {
      const TDescriptorPos destino = {pAuto->vPosDest, pAuto->pDestino};
      m_TargetDisparando.SetDescriptorPos(destino);
      // The jump is no movement of his: the prediction starts afresh on the far side.
      m_Intuida.m_pBicho = m_TargetDisparando.GetBicho();
      // Equal last and previous positions stand for no movement, so the distance between the two
      // sides is not taken for speed.
      m_Intuida.m_Ultima = m_Intuida.m_Anterior = destino;
    }
  }
  const CZonasPerdidasAlemanes* pZonas = g_pMundo ? g_pMundo->m_pZonasPerdidasAlemanes : nullptr;
  int32_t iZona = -1;
  if (!bSinZona && pZonas && pZonas->BuscaZona(m_TargetDisparando.GetDescriptorPos().pSector, iZona)) {
    Disparando_SalSubEstado(SSTI_DIS_BUSCANDO_SIGUIENDO_ZONA_PERDIDA);
    EntraSubEstadoIndep(SSTI_DIS_BUSCANDO_SIGUIENDO_ZONA_PERDIDA);
    // Set after the change of sub-state, and the point index starts at 0, so entering a zone again
    // walks its route from the beginning.
    m_iZonaPerdida = iZona;
    m_iPuntoZona = 0;
    if (!Disparando_PuntoZona()) {
      Disparando_MiraAlrededor();
      GLOG("INF: Zona P\xE9rdida Alemana no tiene puntos definidos de ruta\n");
    }
    return;
  }
  Disparando_SalSubEstado(SSTI_DIS_BUSCANDO);
  EntraSubEstadoIndep(SSTI_DIS_BUSCANDO);
  // The prediction needs a real unit and a sector. If it has none, or the walk is refused, the
  // last known position is tried, and if that is refused too he waits in Disparando_BuscaFallado.
  if (!bSinPrediccion && pBichoTarget) {
    const TDescriptorPos intuida = m_Intuida.GetPosIntuida();
    if (intuida.pSector && Disparando_Anda(intuida) == 0) return;
  }
  if (Disparando_Anda(m_TargetDisparando.GetDescriptorPos()) != 0) Disparando_BuscaFallado();
}

bool CAlemanScript::Disparando_PuntoPista() {
  // The kind is checked before the cast below, because m_pInfoEspecial holds a different structure
  // for each kind of object.
  if (!m_pPista || m_pPista->m_eTipoInfoEspecial != INFO_ESPECIAL_PISTA || !m_pPista->m_pInfoEspecial) return false;
  const TInfoPista& info = *static_cast<const TInfoPista*>(m_pPista->m_pInfoEspecial);
  // The side is chosen once, at the first point, from the record of the target's passing, and kept
  // for the rest of the trail. If the trail does not remember the target there is nothing to
  // follow.
  if (m_iPuntoPista == 0) {
    const TBichoReciente* pReciente = info.BuscaReciente(m_TargetDisparando.GetBicho());
    if (!pReciente) return false;
    m_iLadoPista = pReciente->iLado;
  }
  // Past the last point it returns false, which ends the trail. With three points, calls at
  // indices 0, 1 and 2 order walks and the fourth makes him look around.
  if (m_iPuntoPista < 0 || uint32_t(m_iPuntoPista) >= info.GetNumPuntos(m_iLadoPista)) return false;
  const TPuntoInspeccion* p = info.GetPunto(m_iLadoPista, uint32_t(m_iPuntoPista));
  if (!p) return false;
  Disparando_Anda({{p->x, p->y, p->z}, p->pSector});
  ++m_iPuntoPista;
  return true;
}

void CAlemanScript::Disparando_SiguePista(CBicho* pPista) {
  Disparando_SalSubEstado(SSTI_DIS_SIGUIENDO_PISTA);
  EntraSubEstadoIndep(SSTI_DIS_SIGUIENDO_PISTA);
  // Must follow the exit: leaving SSTI_DIS_SIGUIENDO_PISTA sets m_pPista to null, which would wipe
  // a new trail assigned before it.
  m_pPista = pPista;
  m_iPuntoPista = 0;
  if (!Disparando_PuntoPista()) Disparando_MiraAlrededor();
}

void CAlemanScript::Disparando_VeATransfer(CBicho* pTransfer) {
  Disparando_SalSubEstado(SSTI_DIS_YENDO_A_TRANSFER);
  EntraSubEstadoIndep(SSTI_DIS_YENDO_A_TRANSFER);
  m_pTransferSeguido = pTransfer;
  if (m_Estados.eGlobal != STG_SCRIPT) m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
  m_pGestorMovimiento->PasarPorTransfer(pTransfer, VELOCIDAD_BUSCA, 1, 0, 0, MOVILIDAD_BUSCA, FLAGS_CAMINO_BUSCA);
}

// Undoes what the current sub-state set up: being immovable, the notices, the icon, the flash. It
// does not change the sub-state, so it has to run while m_Estados still holds the old one.
void CAlemanScript::Disparando_SalSubEstado(int32_t eSiguiente) {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  Motor* pMotor = m_pBicho->m_pMotor;
  switch (m_Estados.eSubIndep) {
    case SSTI_DIS_ENCARANDO:
    case SSTI_DIS_BUSCANDOFALLADO_ENCARANDO:
      if (pMotor) pMotor->SetApartable(true);
      break;
    case SSTI_DIS_SIGUIENDO_PISTA: m_pPista = nullptr; break;
    case SSTI_DIS_DISPARANDO:
      if (pMotor) pMotor->SetApartable(true);
      DejaDeDisparar();
      // The flash survives only when the next sub-state is firing again.
      if (eSiguiente != SSTI_DIS_DISPARANDO) m_pBicho->DejaDeFlashear();
      break;
    case SSTI_DIS_APUNTANDO_FIJO:
      if (pMotor) pMotor->SetApartable(true);
      DejaDeApuntar();
      m_iCuentaApuntando = m_Config.tiempos.iTiempoApuntandoFijo;
      QuitaIcono();
      break;
    default: break;
  }
}

// Leaving the reaction: the target notice, the sub-state's exit and the icon.
void CAlemanScript::Disparando_Sal() {
  DejaDeTomarDeTarget();
  Disparando_SalSubEstado(0);
  QuitaIcono();
}

// ---- The tick ----

void CAlemanScript::Disparando_RefrescaTarget(const TTarget& target) {
  m_TargetDisparando = target;
  // Uses the target just stored, so the assignment must come first.
  Intuye(m_Intuida, m_TargetDisparando);
  m_iTicksSinVer = 0;
}

// The parameters point into ev, so the caller must keep it alive; Disparando_FiltraEventos passes
// its own copy, which stays valid if the reaction alters the perception's queue.
void CAlemanScript::Disparando_CambiaATarget(const EventoPercepcion& ev) {
  TParamReaccion param;
  param.pBicho = ev.m_Target.GetBicho();
  param.pTarget = &ev.m_Target;
  param.pPos = &ev.m_Pos;
  param.pEvento = &ev;
  ReaccionEnemigoVisto(param);
}

// Handles the perception's new head as the shooting reaction needs. bSigue comes back false when
// the tick must stop because another reaction was sought or the base state restored; bPasa true
// means the event is left to the general reaction.
void CAlemanScript::Disparando_FiltraEventos(bool& bSigue, bool& bPasa) {
  bSigue = true;
  bPasa = false;
  const bool bOcupado = aleman::DisparadorOcupado(*m_pDisparador);
  const int32_t eSub = m_Estados.eSubIndep;
  const bool bBuscando = eSub == SSTI_DIS_BUSCANDO || eSub == SSTI_DIS_MIRANDO_ALREDEDOR ||
                         eSub == SSTI_DIS_SIGUIENDO_PISTA || eSub == SSTI_DIS_YENDO_A_TRANSFER;
  const bool bBuscandoOZona = bBuscando || eSub == SSTI_DIS_BUSCANDO_SIGUIENDO_ZONA_PERDIDA;
  const EventoPercepcion* pCabeza = m_pPercepcion->Cabeza();
  // A head already taken is not handled twice: only a new one gets past this line.
  if (!pCabeza || !m_pPercepcion->m_bCabezaNueva) return;
  // Copied, and marked as taken before any handling, because the reactions started below may
  // change the queue.
  const EventoPercepcion ev = *pCabeza;
  m_pPercepcion->m_bCabezaNueva = 0;
  CBicho* pBichoEv = ev.m_Target.GetBicho();
  CBicho* pBichoTarget = m_TargetDisparando.GetBicho();
  const bool bEsTarget = pBichoEv && pBichoEv == pBichoTarget;
  switch (ev.m_iId) {
    case EV_VEB_GRUPO_ALIADOS:
      // A grenadier's chance is not dropped while the weapon is busy: the event is handed on, and
      // as Disparando_Run does not react while busy, the head stays new for a later tick.
      if (bOcupado) {
        bPasa = true;
      } else if (!ev.m_Target.EstaVacio()) {
        TParamReaccion param;
        param.pBicho = pBichoEv;
        param.pTarget = &ev.m_Target;
        param.pEvento = &ev;
        Reacciona(STI_GRANADERO_ATACA_GRUPO, param);
        bSigue = false;
      }
      break;
    case EV_VEB_ALIADO: case EV_VED_ALIADO: case EV_COL_ALIADO: case EV_VEB_HAB_ALIADO:
    case EV_VEB_ALIADO_ESPERA: case EV_VED_ALIADO_ESPERA:
      // Depends on the shooting sub-states being consecutive in the enumeration, from facing to
      // following a lost zone.
      if (eSub < SSTI_DIS_ENCARANDO || eSub > SSTI_DIS_BUSCANDO_SIGUIENDO_ZONA_PERDIDA) break;
      // While facing, firing or aiming, a sighting of the same target only refreshes it;
      // restarting would cut the shot or the aim. Another enemy takes over only if the weapon is
      // free. While searching, any living enemy seen restarts the reaction, the lost target
      // included.
      if (eSub == SSTI_DIS_ENCARANDO || eSub == SSTI_DIS_DISPARANDO || eSub == SSTI_DIS_APUNTANDO_FIJO) {
        if (bEsTarget) {
          Disparando_RefrescaTarget(ev.m_Target);
        } else if (!bOcupado) {
          Disparando_CambiaATarget(ev);
          bSigue = false;
        }
      } else if (!bOcupado && !aleman::MuertoOMuriendo(pBichoEv)) {
        Disparando_CambiaATarget(ev);
        bSigue = false;
      }
      break;
    case EV_VEB_ALEMAN_DISP: case EV_VEB_ALEMAN_HERIDO: case EV_VED_ALEMAN_DISP: case EV_VEB_ALEMAN_APUN:
    case EV_VED_ALEMAN_APUN:
      // A comrade's clash matters here only as news of the lost target: it is ignored if it
      // concerns another unit, a dead one, or a target he is not searching for.
      if (!bEsTarget || aleman::MuertoOMuriendo(pBichoEv) || !bBuscandoOZona) break;
      Disparando_RefrescaTarget(ev.m_Target);
      if (!bOcupado && !aleman::MuertoOMuriendo(pBichoTarget)) {
        Disparando_CambiaATarget(ev);
        bSigue = false;
      }
      break;
    case EV_OIR_DISPARO:
      if (bOcupado || !pBichoEv || aleman::MuertoOMuriendo(pBichoEv)) break;
      // A shot by the current target updates where it is, and if he was searching he goes over to
      // attending the shot. A shot by another living unit makes that unit the target.
      if (bEsTarget) {
        Disparando_RefrescaTarget(ev.m_Target);
        if (bBuscandoOZona) {
          TParamReaccion param;
          param.pBicho = pBichoEv;
          param.pTarget = &m_TargetDisparando;
          param.pPos = &ev.m_Pos;
          param.pEvento = &ev;
          Reacciona(STI_ATENDIENDO_DISPARO, param);
          bSigue = false;
        }
      } else {
        Disparando_CambiaATarget(ev);
        bSigue = false;
      }
      break;
    case EV_OIR_CAER_CUERPO:
    case EV_OIR_MOVIMIENTO_PERSONA:
      if (ev.m_iId == EV_OIR_CAER_CUERPO && (m_uFlags & FA_INVASION)) break;
      if (!bEsTarget || aleman::MuertoOMuriendo(pBichoEv)) break;
      // Takes the place where the sound was heard, not the position kept in the event's target.
      m_TargetDisparando.SetBichoEnPos(pBichoEv, ev.m_Pos);
      Intuye(m_Intuida, m_TargetDisparando);
      m_iTicksSinVer = 0;
      // Lost zones are skipped, since the sound gives a fresher lead than a fixed route; the
      // prediction is kept.
      if (bBuscandoOZona) Disparando_Busca(true, false);
      break;
    case EV_VEB_CADAVER_RECIENTE: case EV_VEB_CADAVER_ANTIGUO: case EV_VEB_CADAVER_RECIENTE_VISTO:
    case EV_VEB_CADAVER_ANTIGUO_VISTO:
      if (bOcupado) break;
      // Only his own victim leads to a reaction to the body; with any other corpse, or if that
      // reaction refuses, he returns to his base state.
      if (bEsTarget && pBichoEv->m_pAsesino == m_pBicho) {
        m_TargetDisparando.ActualizaPosiciones();
        TParamReaccion param;
        param.pBicho = pBichoEv;
        param.pTarget = &m_TargetDisparando;
        param.pEvento = &ev;
        if (!Reacciona(STI_ATENDIENDO_VICTIMA, param)) VuelveAEstadoBase();
      } else {
        VuelveAEstadoBase();
      }
      bSigue = false;
      break;
    case EV_OIR_GOLPE:
      if (!bBuscandoOZona) break;
      // The unit stays the same and only its position moves to the blow. The search then skips the
      // prediction, which would lead away from the spot just heard.
      m_TargetDisparando.SetBichoEnPos(pBichoTarget, ev.m_Pos);
      Disparando_Busca(false, true);
      break;
    // Taken and dropped: without this case a dog would fall to the default and reach the general
    // reaction.
    case EV_VEB_PERRO: break;
    default: bPasa = true; break;
  }
  if (bPasa) m_pPercepcion->m_bCabezaNueva = 1;  // handed on to the general reaction
}

void CAlemanScript::Disparando_TrasEspera() {
  if (EnMiEscenario(m_TargetDisparando.GetDescriptorPos()))
    m_pVigilador->FijaEnTarget(&m_TargetDisparando, RANGO_ENCARA);
  else
    VuelveAEstadoBase();
}

void CAlemanScript::Disparando_Run() {
  // Raised before the events are filtered, so a sighting handled in this tick leaves the count at
  // 0.
  ++m_iTicksSinVer;
  bool bSigue = true, bPasa = false;
  Disparando_FiltraEventos(bSigue, bPasa);
  if (bPasa && !aleman::DisparadorOcupado(*m_pDisparador)) bSigue = !ReaccionaAEvento(false);
  // Tested again because the handlers above may have changed the state without clearing bSigue.
  if (!bSigue || m_Estados.eIndep != STI_DISPARANDO || m_Estados.eGlobal != STG_INDEPENDIENTE) return;

  CBicho* pBichoTarget = m_TargetDisparando.GetBicho();
  const int32_t eSub = m_Estados.eSubIndep;
  const bool bVisto = VeoTarget(m_TargetDisparando);
  // From here the leads to an unseen target are tried in a fixed order: trail, window or door,
  // carrier, empty cabin, hiding place. Each sub-state is left out of its own test, otherwise
  // every tick would restart the walk it had just ordered.
  if (!bVisto && pBichoTarget && eSub != SSTI_DIS_SIGUIENDO_PISTA) {
    if (CBicho* pPista = m_pPercepcion->BuscaEnPistasVistas(pBichoTarget, m_iTicksSinVer)) {
      Disparando_SiguePista(pPista);
      return;
    }
  }
  if (!bVisto && pBichoTarget && eSub != SSTI_DIS_YENDO_A_TRANSFER) {
    if (CBicho* pTransfer = m_pPercepcion->BuscaEnTransfersVistos(pBichoTarget)) {
      if (pTransfer->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA) {
        // Past a window of a 2D scenario the target is sought on its far side, with no prediction.
        m_pTransferSeguido = pTransfer;
        const IEscenario* pEsc = GetDescriptorEscenario(pTransfer->m_iEscenario);
        if (!pEsc || pEsc->m_iTipo != IEscenario::TIPO_2D) {
          Disparando_Busca(false, false);
          return;
        }
        const auto* pVentana = static_cast<const TInfoVentana*>(pTransfer->m_pInfoEspecial);
        if (pVentana && pVentana->m_pSectorDestino) {
          // Only the position is replaced; the unit remains the target, so seeing it again ends
          // the search.
          const TDescriptorPos lado = {pVentana->m_vDestino, pVentana->m_pSectorDestino};
          m_TargetDisparando.SetDescriptorPos(lado);
        }
        Disparando_Busca(false, true);
        return;
      }
      // A door locked, sealed or padlocked is not followed: no one goes through it.
      const auto* pPuerta = static_cast<const TInfoPuerta*>(pTransfer->m_pInfoEspecial);
      if (pTransfer->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA && !(pPuerta && pPuerta->EstaBloqueada())) {
        Disparando_VeATransfer(pTransfer);
        return;
      }
    }
  }
  // A target that is carried and has no sector of its own cannot be walked to, so its carrier
  // becomes the target. The local TTarget may die on return because Disparando_Entra works on a
  // copy.
  if (!bVisto && pBichoTarget && pBichoTarget->m_pPortador && !pBichoTarget->m_Pos.pSector) {
    m_pDisparador->EnfundaYa();
    TTarget portador;
    portador.SetBicho(pBichoTarget->m_pPortador);
    Disparando_Entra(portador);
    return;
  }
  if (pBichoTarget && (pBichoTarget->m_uFlagsVisibilidad[0] & VIS_HAB_ALIADO_VACIO)) {
    m_pDisparador->EnfundaYa();
    TParamReaccion param;
    param.pBicho = pBichoTarget;
    param.pTarget = &m_TargetDisparando;
    // The empty cabin's reaction takes over once it exists; until then the hand-over ends here.
    if (!Reacciona(STI_ATENDIENDO_HAB_VACIO, param)) VuelveAEstadoBase();
    return;
  }
  if (!bVisto && pBichoTarget && eSub != SSTI_DIS_YENDO_A_TRANSFER) {
    if (CBicho* pEscondite = m_pPercepcion->BuscaEnEsconditesVistos(pBichoTarget)) {
      m_pDisparador->EnfundaYa();
      TTarget escondite;
      // The hiding place itself becomes the target, in place of the unit seen going into it.
      escondite.SetBicho(pEscondite);
      Disparando_Entra(escondite);
      return;
    }
  }
  Disparando_RunSubEstado();
}

void CAlemanScript::Disparando_RunSubEstado() {
  CBicho* pBichoTarget = m_TargetDisparando.GetBicho();
  const uint32_t eDisparador = m_pDisparador->GetEstado();
  switch (m_Estados.eSubIndep) {
    case SSTI_DIS_ENCARANDO:
      if (m_bEsperaDesenfunda) {
        // Nothing else is looked at until the draw is done; only then is his gaze fixed on the
        // target.
        if (eDisparador != GestorDisparador::ST_CUMP_DESENFUNDA) return;
        m_bEsperaDesenfunda = 0;
        return Disparando_TrasEspera();
      }
      if (m_bEsperaPostura) {
        if (m_pGestorMovimiento->GetEstado() != GestorMovimiento::CUMPLIDO) return;
        m_bEsperaPostura = 0;
        return Disparando_TrasEspera();
      }
      // State 0 means he is still turning.
      if (m_pVigilador->GetEstado() == 0) return;
      if (aleman::MuertoOMuriendo(pBichoTarget) || !VeoTarget(m_TargetDisparando)) return Disparando_Busca(false, false);
      m_TargetDisparando.ActualizaPosiciones();
      m_iTicksSinVer = 0;
      if (m_iNervioso || ArmaFuera(pBichoTarget))
        Disparando_Dispara();
      else
        Disparando_Apunta();
      return;
    case SSTI_DIS_DISPARANDO:
      if (m_bEsperaDesenfunda) {
        if (eDisparador != GestorDisparador::ST_CUMP_DESENFUNDA) return;
        m_bEsperaDesenfunda = 0;
        // The draw takes time, so the target is looked for again before the first shot.
        if (VeoTarget(m_TargetDisparando))
          Disparando_Tira();
        else
          Disparando_Busca(false, false);
        return;
      }
      // The order under way is left to finish or fail before the next step is chosen, so a shot is
      // not cut in half.
      if (eDisparador != GestorDisparador::ST_CUMPLIDO && eDisparador != GestorDisparador::ST_FALLADO) return;
      // Ammunition comes before the target's fate: with none left he is already changing weapon,
      // and nothing more may be decided here.
      if (!ArmaUtilizable()) return;
      if (aleman::MuertoOMuriendo(pBichoTarget)) {
        // The pointer cannot be null here, because MuertoOMuriendo answers false for a null unit.
        if (pBichoTarget->m_pAsesino == m_pBicho) {
          TParamReaccion param;
          param.pBicho = pBichoTarget;
          param.pTarget = &m_TargetDisparando;
          // The corpse reaction takes over; should it refuse, the soldier looks around.
          if (!Reacciona(STI_ATENDIENDO_CADAVER, param)) Disparando_MiraAlrededor();
        } else {
          Disparando_MiraAlrededor();
        }
        return;
      }
      m_pDisparador->AcortaTiempoPredisparo();
      if (VeoTarget(m_TargetDisparando))
        Disparando_Dispara();
      else
        Disparando_Busca(false, false);
      return;
    case SSTI_DIS_APUNTANDO_FIJO: {
      const int32_t iTotal = m_Config.tiempos.iTiempoApuntandoFijo;
      if (m_iCuentaApuntando > 0) {
        --m_iCuentaApuntando;
        // Shows the time left as a number that falls to 0. With a total of 100, a count of 99
        // gives 19, 50 gives 10 and 0 gives 0.
        PonIcono(iTotal > 0 ? int32_t(std::floor(double(m_iCuentaApuntando) / double(iTotal) * 20.0)) : 0, -1);
        if (m_iCuentaApuntando == 0) {
          m_iNervioso = 1;
          QuitaIcono();
        }
      } else if (!m_iNervioso) {
        // A zero aim time would leave him aiming for ever at an enemy who stays unarmed in sight.
        m_iNervioso = 1;
        QuitaIcono();
      }
      // The countdown above runs during the draw as well, so he may already be nervous when the
      // weapon is ready.
      if (m_bEsperaDesenfunda) {
        if (eDisparador == GestorDisparador::ST_CUMP_DESENFUNDA) {
          m_bEsperaDesenfunda = 0;
          Disparando_TrasEspera();
        }
        return;
      }
      // Calm and facing an unarmed enemy, he just goes on aiming. Losing sight of it makes him
      // nervous, and the next tick, once the draw is over, passes this test and turns to the
      // target or searches.
      if (!m_iNervioso && (!pBichoTarget || !ArmaFuera(pBichoTarget))) {
        if (!VeoTarget(m_TargetDisparando)) {
          QuitaIcono();
          m_iNervioso = 1;
        }
        return;
      }
      // Set before Disparando_Encara, which reads it to choose firing over aiming again.
      m_iNervioso = 1;
      if (aleman::MuertoOMuriendo(pBichoTarget))
        Disparando_Busca(false, false);
      else
        Disparando_Encara();
      return;
    }
    case SSTI_DIS_BUSCANDO:
      if (m_pGestorMovimiento->GetEstado() == GestorMovimiento::CUMPLIDO) return Disparando_MiraAlrededor();
      if (m_pGestorMovimiento->GetEstado() == GestorMovimiento::FALLADO) {
        // When the walk fails, the steward is told the target's last known position, passed by
        // address, before he looks around.
        if (g_pMundo && g_pMundo->m_pIntendencia)
          g_pMundo->m_pIntendencia->NotificaPosicionALocal(
              pBichoTarget, reinterpret_cast<intptr_t>(&m_TargetDisparando.GetDescriptorPos()));
        Disparando_MiraAlrededor();
      }
      return;
    case SSTI_DIS_MIRANDO_ALREDEDOR:
      if (m_pVigilador->GetEstado() == 0) return;
      VuelveAEstadoBase();
      QuitaIcono();
      return;
    case SSTI_DIS_SIGUIENDO_PISTA:
      // A point reached and one that failed count alike: the next is ordered, and when none is
      // left he looks around.
      if (aleman::MovimientoAcabado(*m_pGestorMovimiento) && !Disparando_PuntoPista()) Disparando_MiraAlrededor();
      return;
    case SSTI_DIS_YENDO_A_TRANSFER:
      if (aleman::MovimientoAcabado(*m_pGestorMovimiento)) Disparando_MiraAlrededor();
      return;
    case SSTI_DIS_BUSCANDOFALLADO_ENCARANDO:
      if (m_bEsperaDesenfunda || m_bEsperaPostura) {
        const bool bListo = m_bEsperaDesenfunda ? eDisparador == GestorDisparador::ST_CUMP_DESENFUNDA
                                                : m_pGestorMovimiento->GetEstado() == GestorMovimiento::CUMPLIDO;
        if (!bListo) return;
        m_bEsperaDesenfunda = 0;
        m_bEsperaPostura = 0;
        // The wait counts from the moment the posture or the weapon is ready, not from the entry.
        m_iEsperaFallado = ESPERA_FALLADO;
        return Disparando_TrasEspera();
      }
      // One step per tick: starting from 100, the hundredth pass brings it to 0 and ends the
      // reaction.
      if (--m_iEsperaFallado <= 0) VuelveAEstadoBase();
      return;
    case SSTI_DIS_BUSCANDO_SIGUIENDO_ZONA_PERDIDA:
      if (aleman::MovimientoAcabado(*m_pGestorMovimiento) && !Disparando_PuntoZona()) Disparando_MiraAlrededor();
      return;
    default: return;
  }
}
