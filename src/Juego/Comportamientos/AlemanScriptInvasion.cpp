// The soldier's invasion: he walks the mission's invasion map edge by edge as his follower
// proposes, passes the doors and windows it names, cuts the wire fences in his way (or waits at
// one another soldier cuts) and, after a failed move, waits and asks again.
#include <climits>

#include "Base/Log.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/ComporVallas.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/MapaInvasion.h"
#include "Juego/Unidades/SeguidorInvasion.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

constexpr float kVelocidadInvasion = 5.5f;
constexpr int32_t kMovilidadInvasion = 7, kFlagsCaminoInvasion = 43;
constexpr uint32_t kFaPercepcionInvasionV = 1u << 5;
constexpr uint32_t kCursorInvadiendo = FL_CUR_DISPARABLE | FL_CUR_ACUCHILLABLE;

// The barbed-wire record of a fence unit (the electrifiable fence has none to cut).
TInfoAlambrada* AlambradaInvasionDe(const CBicho* pBicho) {
  // A null unit, a missing behaviour and one of another class alike give a null record. The
  // pointer leads into the behaviour itself, so callers fetch it afresh instead of keeping it.
  auto* pCompor = pBicho ? dynamic_cast<ComporAlambrada*>(pBicho->m_pComportamiento) : nullptr;
  return pCompor ? &pCompor->m_Info : nullptr;
}

int32_t SectorInvasion(const CSector* p) { return p ? int32_t(p->m_nIndice) : -1; }

int32_t SecuenciaCorteInvasion() { return FindGlobalSequence("ALEMAN_CORTAR_ALAMBRADA", false); }

}  // namespace

// Returns 1 when there is no world or its invasion map is not an MI_Mapa, else the result of Init.
// The follower is built once and reused, hence the Reset before Init.
int32_t CAlemanScript::IniciaSeguidorInvasion(const char* szNodo) {
  auto* pMapa = g_pMundo ? dynamic_cast<MI_Mapa*>(g_pMundo->m_pMapaInvasion) : nullptr;
  if (!pMapa) return 1;
  if (!m_pInvasion) m_pInvasion = std::make_unique<CSeguidorInvasion>();
  m_pInvasion->Reset();
  return m_pInvasion->Init(pMapa, szNodo ? szNodo : "");
}

// A sniper takes his pistol; the invasion's perception, his watcher's sight kinds.
void CAlemanScript::PreparaInvasion() {
  if (m_Config.eRol == SOY_FRANCOTIRADOR) FrancoAPistola();
  m_uFlags |= kFaPercepcionInvasionV;
  m_bComportamientoInvasion = 1;
  if (Vista* v = m_pBicho->m_pVista) {
    // Bits 2 and 21 go out, bit 20 comes in and the rest stays: 0x200005 becomes 0x100001.
    v->m_auPuedeVer[0] &= ~(1u << 2 | 1u << 21);
    v->m_auPuedeVer[0] |= 1u << 20;
  }
  m_pVigilador->ControlaVista();
}

// Type 1 hides the soldier until ComienzaInvasion; types 2 and 3 set him invading at once. Type 3
// asks the follower for a new operation, type 2 carries out the one held in m_pDatosInvasion.
// Another value runs just the common part.
void CAlemanScript::EntraEnInvasion(int32_t iTipo) {
  SaleDeEstadoGlobal(0);
  if (CambiaEstadoGlobal(SALE_ENFUNDANDO) == 1) {
    // A result of 1 postpones the entry: type and target state are stored as pending and nothing
    // below runs in this call.
    m_iPendienteInvasion = iTipo;
    m_ePendienteGlobal = STG_INVASION;
    EnfundaYEntraEnPendiente();
    return;
  }
  m_Estados.eGlobal = STG_INVASION;
  PreparaInvasion();
  m_pBicho->m_iModoComportamiento = MODO_COMPORTAMIENTO_INVASION;
  m_pPercepcion->m_bVeATravesCobertura = 1;
  m_uFlags |= FA_INVASION;
  if (iTipo == 1) {
    // Saved before he leaves the lists, because ComienzaInvasion passes the same bits to put him
    // back. The cast hands over the low eight: 0x103 would go as 0x03.
    m_uFlagsListasGuardados = m_pBicho->m_uFlagsListas;
    if (g_pMundo) g_pMundo->SacaBichoDeListas(m_pBicho, uint8_t(m_uFlagsListasGuardados));
    m_pBicho->m_eColorLibreta = LIBRETA_INDEFINIDO;
    // From here to FA_FANTASMA he is put out of play. ComienzaInvasion undoes these changes, so
    // one added here needs its counterpart there.
    m_pBicho->m_uFlagsBicho |= FL_INUTILIZADO;
    if (m_pBicho->m_pVista) m_pBicho->m_pVista->Activa(false);
    if (m_pBicho->m_pOido) m_pBicho->m_pOido->Activa(false);
    m_uFlags |= FA_FANTASMA;
    m_Estados.eInvasion = STV_ESPERANDO_COMIENZO;
    m_Estados.eSubInvasion = SSTV_NULO;
    m_pPercepcion->AtiendeTodos();
  } else if (iTipo == 2 || iTipo == 3) {
    m_Estados.eInvasion = STV_INVADIENDO;
    m_Estados.eSubInvasion = SSTV_NULO;
    m_pPercepcion->AtiendeTodos();
    m_pBicho->m_uFlagsCursor |= kCursorInvadiendo;
    EjecutaSiguienteOperacion(iTipo == 3);
  }
}

// Brings into play a soldier hidden by a type 1 entry, then prepares him and asks for his first
// operation. It relies on that entry having filled m_uFlagsListasGuardados.
void CAlemanScript::ComienzaInvasion() {
  CambiaEstadoGlobal(SALE_ENFUNDANDO);
  m_Estados.eInvasion = STV_INVADIENDO;
  m_Estados.eSubInvasion = SSTV_NULO;
  m_Estados.eGlobal = STG_INVASION;
  m_pPercepcion->AtiendeTodos();
  m_pBicho->m_uFlagsCursor |= kCursorInvadiendo;
  if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, uint8_t(m_uFlagsListasGuardados));
  m_pBicho->m_eColorLibreta = LIBRETA_ALEMAN;
  m_pBicho->m_uFlagsBicho &= ~FL_INUTILIZADO;
  if (m_pBicho->m_pVista) m_pBicho->m_pVista->Activa(true);
  if (m_pBicho->m_pOido) m_pBicho->m_pOido->Activa(true);
  m_uFlags &= ~FA_FANTASMA;
  PreparaInvasion();
  EjecutaSiguienteOperacion(true);
}

void CAlemanScript::SalSubEstadoInvasion() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  // Withdraws with 0 the claim VeACortarInvasion makes with 1; a claim left standing would keep
  // the soldiers waiting at the fence from taking over.
  if (m_Estados.eSubInvasion == SSTV_INV_CORTANDO_ALAMBRADA && m_pAlambradaInvasion)
    m_pAlambradaInvasion->RecibeMensaje(MSG_VOY_A_CORTARTE, 0);
}

void CAlemanScript::SubEstadoInvasion(int32_t eSubEstado) {
  // Has to run before the new value is written: it reads the old sub-state to know whether a claim
  // must be withdrawn.
  SalSubEstadoInvasion();
  m_Estados.eSubInvasion = eSubEstado;
  m_pPercepcion->AtiendeTodos();
}

void CAlemanScript::EsperaFalloInvasion() {
  SubEstadoInvasion(SSTV_INV_ESPERANDO_GMOV_FALLADO);
  // RunInvasion lowers this once a tick and asks on the tick that finds it at 0: from 3 it goes 2,
  // 1, 0 and the fourth tick asks.
  m_iEsperaInvasion = m_Config.tiempos.iTiempoEsperaGmovFalladoInv;
}

void CAlemanScript::AvisaFalloPuntoInvasion(const char* szComo) {
  // szComo must take a string, three doubles and an integer, in that order. The operation has to
  // exist, as its Pos is read unchecked.
  const TDescriptorPos& p = m_pDatosInvasion->Pos;
  GLOG(szComo, m_pBicho->m_szToken, double(p.vPos.x), double(p.vPos.y), double(p.vPos.z), SectorInvasion(p.pSector));
}

void CAlemanScript::VeAPuntoInvasion() {
  // Set before the walk so that a failed start can replace it with the wait; set afterwards, it
  // would overwrite the wait.
  SubEstadoInvasion(SSTV_INV_YENDO_A_PUNTO);
  if (m_pGestorMovimiento->IrAPunto(m_pDatosInvasion->Pos, kVelocidadInvasion, 1, 0, 0, kMovilidadInvasion,
                                    kFlagsCaminoInvasion) != 0) {
    EsperaFalloInvasion();
    GLOG("ERR: %s ha fallado en invasion al ir a punto.\n", m_pBicho->m_szToken);
  }
}

// Begins the first half of the cut, the walk to the fence's cutting position; RunInvasion plays
// the sequence on arrival. A missing record counts as a walk that could not start.
void CAlemanScript::VeACortarInvasion() {
  TInfoAlambrada* pInfo = AlambradaInvasionDe(m_pAlambradaInvasion);
  SubEstadoInvasion(SSTV_INV_CORTANDO_ALAMBRADA);
  if (!pInfo || m_pGestorMovimiento->IrAPunto(pInfo->PosicionCortarParaAleman, kVelocidadInvasion, 1, 0, 0,
                                              kMovilidadInvasion, kFlagsCaminoInvasion) != 0) {
    EsperaFalloInvasion();
    GLOG("ERR: %s ha fallado en invasion al ir a cortar la alambrada %s a la PosicionCortarParaAleman \n",
         m_pBicho->m_szToken, m_pAlambradaInvasion ? m_pAlambradaInvasion->m_szToken : "");
    return;
  }
  // Flag and claim come after the walk has started, so a failed start returns without claiming the
  // fence.
  m_bYendoACortar = 1;
  m_pAlambradaInvasion->RecibeMensaje(MSG_VOY_A_CORTARTE, 1);
}

// Another soldier cuts the fence: wait at its last free waiting place.
void CAlemanScript::EngancharAlambradaInvasion() {
  SubEstadoInvasion(SSTV_INV_ENGANCHANDO_A_ALAMBRADA);
  const TInfoAlambrada* pInfo = AlambradaInvasionDe(m_pAlambradaInvasion);
  CPosPredef* pPos = nullptr;
  // Three places are tried as 2, 1, 0. The index is tested before it is lowered, so an empty list
  // or a missing record runs no pass. Occupied places and entries of another class are skipped.
  for (size_t i = pInfo ? pInfo->posEspera.size() : 0; i-- > 0 && !pPos;)
    if (auto* p = dynamic_cast<CPosPredef*>(pInfo->posEspera[i]); p && !p->GetOcupante()) pPos = p;
  if (!pPos) {
    GLOG("INF: %s ha fallado en invasion al ir a enganchar la alambrada %s por no haber posici\xF3n libre.\n",
         m_pBicho->m_szToken, m_pAlambradaInvasion ? m_pAlambradaInvasion->m_szToken : "");
    // No walk has begun whose end could be awaited, so the next RunInvasion asks the follower
    // again without the delay of a failed move.
    m_bReintentaInvasion = 1;
    return;
  }
  if (m_pGestorMovimiento->EngancharPosicion(pPos, kVelocidadInvasion, 1, 0, kMovilidadInvasion, kFlagsCaminoInvasion) !=
      0) {
    EsperaFalloInvasion();
    GLOG("ERR: %s ha fallado en invasion al ir a enganchar a PosicionEsperar de la alambrada %s\n", m_pBicho->m_szToken,
         m_pAlambradaInvasion->m_szToken);
  }
}

// Takes the free place the follower chose; being there confirms the edge, as a walk's end does.
void CAlemanScript::VeAPlazaInvasion() {
  auto* pPlaza = dynamic_cast<CPosPredef*>(m_pDatosInvasion->pPlaza);
  SubEstadoInvasion(SSTV_INV_YENDO_A_PUNTO);
  // A place he already holds himself counts as free.
  const bool bLibre = pPlaza && (!pPlaza->GetOcupante() || pPlaza->GetOcupante() == m_pBicho);
  if (bLibre && m_pGestorMovimiento->EngancharPosicion(pPlaza, kVelocidadInvasion, 1, 0, kMovilidadInvasion,
                                                       kFlagsCaminoInvasion) == 0)
    return;
  EsperaFalloInvasion();
  GLOG("ERR: %s ha fallado en invasion al ir a la posicion %s.\n", m_pBicho->m_szToken,
       pPlaza ? pPlaza->m_szNombre : "(ninguna)");
}

// Every step starts a walk or the wait after a failure: none leaves the sub-state as it was.
void CAlemanScript::EjecutaSiguienteOperacion(bool bAvanza) {
  if (!m_pDatosInvasion) m_pDatosInvasion = std::make_unique<TOperacionInvasion>();
  // Asking does not confirm the edge; Avanza does, once a point is reached. After a failure the
  // follower is therefore asked again without having been moved on. With bAvanza false the kept
  // operation is carried out again.
  if (bAvanza && m_pInvasion) m_pInvasion->CalculaOperacion(*m_pDatosInvasion);
  TOperacionInvasion& d = *m_pDatosInvasion;
  switch (d.iTipo) {
    // A route's end is the step's point: the route itself is not walked (a looping one never ends).
    case 1:
    case 5: return VeAPuntoInvasion();
    case 2:
      SubEstadoInvasion(SSTV_INV_YENDO_A_TRANSFER);
      // The result is not looked at here: a failure shows in the movement manager's state, which
      // RunInvasion reads.
      m_pGestorMovimiento->PasarPorTransfer(static_cast<CBicho*>(d.pBicho), kVelocidadInvasion, 1, 0, 0,
                                            kMovilidadInvasion, kFlagsCaminoInvasion);
      return;
    case 3: {
      m_pAlambradaInvasion = static_cast<CBicho*>(d.pBicho);
      const TInfoAlambrada* pInfo = AlambradaInvasionDe(m_pAlambradaInvasion);
      // No fence to cut, or one cut already: the way is open.
      if (!pInfo || pInfo->bRota) return VeAPuntoInvasion();
      // Someone has already claimed the fence, so he waits beside it instead of going to cut the
      // same wire.
      if (pInfo->bVoyACortarte) return EngancharAlambradaInvasion();
      return VeACortarInvasion();
    }
    case 4: return VeAPlazaInvasion();
    default:
      // A dead end: wait as after a failed move, then ask again.
      GLOG("ERR: Tipo orden NULA devuelto por CInvasion en CAlemanScript::EjecutaSiguienteOperacion().\n");
      return EsperaFalloInvasion();
  }
}

void CAlemanScript::RunInvasion() {
  if (m_bReintentaInvasion) {
    // Cleared before the call, because the new operation may find no free waiting place and set it
    // again.
    m_bReintentaInvasion = 0;
    return EjecutaSiguienteOperacion(true);
  }
  if (m_Estados.eInvasion != STV_INVADIENDO) return;
  // A reaction ends the tick, so the sub-state is not advanced after it has possibly changed.
  if (ReaccionaAEvento(true)) return;
  if (!m_pDatosInvasion) m_pDatosInvasion = std::make_unique<TOperacionInvasion>();
  const int32_t eMov = m_pGestorMovimiento->GetEstado();
  const bool bHecho = eMov == GestorMovimiento::CUMPLIDO, bFallo = eMov == GestorMovimiento::FALLADO;
  switch (m_Estados.eSubInvasion) {
    case SSTV_INV_YENDO_A_PUNTO:
      if (bHecho) {
        // The edge is confirmed before the next operation is computed, so that the follower counts
        // this step as done.
        if (m_pInvasion) m_pInvasion->Avanza();
        EjecutaSiguienteOperacion(true);
      } else if (bFallo) {
        AvisaFalloPuntoInvasion("ERR: %s ha fallado en invasion al ir a (%.3f, %.3f, %.3f / %d) \n");
        EsperaFalloInvasion();
      }
      return;
    case SSTV_INV_YENDO_A_TRANSFER:
      // Passing the door or window is half of the step; the edge is confirmed after the walk to
      // the operation's own point.
      if (bHecho) return VeAPuntoInvasion();
      if (bFallo) {
        const CBicho* pTransfer = static_cast<const CBicho*>(m_pDatosInvasion->pBicho);
        ASSERTGLOG(false, "ERR: %s ha fallado en invasion al ir al transfer %s \n", m_pBicho->m_szToken,
                   pTransfer ? pTransfer->m_szToken : "(null)");
        EsperaFalloInvasion();
      }
      return;
    case SSTV_INV_CORTANDO_ALAMBRADA: {
      if (m_bYendoACortar) {
        if (bHecho) {
          m_bYendoACortar = 0;
          m_pReproductor->Lanza(SecuenciaCorteInvasion());
          // The frame count is the cut's clock: from 10 it reaches 1 on the ninth tick and the
          // tenth ends the sequence. A count of 0 ends it on the first.
          m_iFramesCorte = m_pReproductor->GetNumFrames(SecuenciaCorteInvasion());
        } else if (bFallo) {
          EsperaFalloInvasion();
          AvisaFalloPuntoInvasion("ERR: %s ha fallado en invasion al ir a cortar alambrada (%.3f, %.3f, %.3f / %d) \n");
        }
        return;
      }
      // A sequence without a time mark (or missing) cuts on its last frame, as the script's cut.
      const int32_t iSec = SecuenciaCorteInvasion();
      const bool bMarca = m_pBicho->Anim_TieneSecuencia(iSec) && m_pBicho->Anim_TieneMarcasTiempo(iSec);
      if ((bMarca ? m_pReproductor->EnMarcaTiempo(iSec) : m_iFramesCorte <= 1) && m_pAlambradaInvasion)
        m_pAlambradaInvasion->RecibeMensaje(MSG_ACTUASOBRE, 0);
      if (--m_iFramesCorte > 0) return;
      m_pReproductor->Para();
      return VeAPuntoInvasion();
    }
    case SSTV_INV_ENGANCHANDO_A_ALAMBRADA: {
      const TInfoAlambrada* pInfo = AlambradaInvasionDe(m_pAlambradaInvasion);
      // A fence gone or cut lets him go on, and one no longer claimed makes him the cutter;
      // otherwise he keeps waiting.
      if (!pInfo || pInfo->bRota) {
        VeAPuntoInvasion();
      } else if (!pInfo->bVoyACortarte) {
        VeACortarInvasion();
      }
      // Read afresh instead of using bFallo, as the calls above may have started another walk
      // since the state was sampled.
      if (m_pGestorMovimiento->GetEstado() == GestorMovimiento::FALLADO) {
        AvisaFalloPuntoInvasion("ERR: %s ha fallado en invasion al ir a (%.3f, %.3f, %.3f / %d) \n");
        EsperaFalloInvasion();
      }
      return;
    }
    case SSTV_INV_ESPERANDO_GMOV_FALLADO:
      if (m_iEsperaInvasion > 0) {
        --m_iEsperaInvasion;
        return;
      }
      EjecutaSiguienteOperacion(true);
      // If the call failed and set a new wait, that wait loses a tick here: 3 becomes 2. The test
      // keeps the subtraction from overflowing.
      if (m_iEsperaInvasion > INT32_MIN) --m_iEsperaInvasion;
      return;
    default:
      return;
  }
}

void CAlemanScript::SalDeInvasion() {
  m_pPercepcion->m_bVeATravesCobertura = 0;
  // A soldier still waiting for the start has no sub-state to leave and no fence claimed.
  if (m_Estados.eInvasion == STV_INVADIENDO) SalSubEstadoInvasion();
  m_pBicho->m_uFlagsCursor &= ~kCursorInvadiendo;
}
