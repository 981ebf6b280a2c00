/*
 * Runs three tool actions of a squad member: burning a sealed door, a sealed window or a soldier
 * with the torch, working a lock with lockpick or key, and forcing a safe. Each is a state
 * machine: AceptaOrdenEnCurso takes the order, Empieza stores the target and starts the walk, and
 * Run polls the movement state to turn, play the sequence and send the target the message that
 * does the work. Para is the shared way out, and it also completes work cut off in mid-sequence.
 * For that reason the done flag (m_bHecho, m_bAbierta) has to be set once the message is sent, or
 * Para would send it again. grabacargaDatos writes and reads the same fields in the same order,
 * and refuses a loaded state that cannot be resumed.
 */
#include "Juego/Manejables/AccionesHerramientas.h"

#include <iterator>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/InfoHerramientas.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"

namespace {

using GMH = GestorMovimiento;

// Angles are 32-bit with a full turn at 2^32, so adding this turns by half and wraps by itself:
// 0xC0000000 + 0x80000000 gives 0x40000000.
constexpr uint32_t kMediaVuelta = 0x80000000u;
constexpr int32_t kImpactoSoplete = 13;  // kills
constexpr int32_t kManejoSoplete = 2, kManejoCaja = 2, kManejoCajaFuerte = 4;
constexpr float kSemiAnguloCajaFuerte = 5.0f;

// The sign is tested before the cast to size_t, which would turn -1 into a huge index. Indexes
// past the end and the null gaps in the tables both give DESCONOCIDO.
const char* NombreHerramienta(const char* const* aNombres, size_t n, int32_t i) {
  return i >= 0 && size_t(i) < n && aNombres[i] ? aNombres[i] : "DESCONOCIDO";
}

void TrazaHerramienta(DebugTraceList* pTraza, const char* szTitulo, const char* szEstado, const std::string& sResto) {
  pTraza->AddEntry("AcUsuario: ", szTitulo, (std::string("Estado: ") + szEstado + "\n" + sResto).c_str());
}

// A state read back that the class does not know, or that needs a target it lacks, is refused.
int32_t RechazaHerramienta(const char* szClase, int32_t iEstado, uint8_t& bInicializado) {
  // Callers reset their own state before coming here, so the rejected value arrives as a separate
  // copy for the log. The 1 returned is the same result they give when the stream fails.
  GLOG("ERR: %s: estado %d desconocido o sin objetivo\n", szClase, iEstado);
  bInicializado = 0;
  return 1;
}

// Looked up on the first call and kept from then on.
int32_t SecuenciaFORZAR() {
  static const int32_t s = FindGlobalSequence("FORZAR", false);
  return s;
}

// Accepts a unit that is null or has no motor, so Para can call it on an action that was never
// attached.
void Apartable(CBicho* pBicho, bool b) {
  if (pBicho && pBicho->m_pMotor) pBicho->m_pMotor->SetApartable(b);
}

// Gives an empty text for null because the result is appended to a std::string, which must not be
// built from a null pointer.
const char* TokenDe(const CBicho* p) { return p ? p->m_szToken : ""; }

}  // namespace

// ---- The blow-torch ----

namespace {
constexpr const char* kNombresSoplete[] = {"INACTIVA", "YENDO_A_PUNTO", nullptr, nullptr, "USANDO_Soplete", "FRENANDO"};

// Indexed by attack, then by posture: attacking while not crouched reads [1][0], DISPARAR_SOPLETE.
// All four sequences are looked up together on the first call.
int32_t SecuenciaSoplete(bool bAtaque, bool bEnTierra) {
  static const int32_t aSecuencias[2][2] = {
      {FindGlobalSequence("USAR_SOPLETE", false), FindGlobalSequence("USAR_SOPLETE_EN_TIERRA", false)},
      {FindGlobalSequence("DISPARAR_SOPLETE", false), FindGlobalSequence("DISPARAR_SOPLETE_EN_TIERRA", false)}};
  return aSecuencias[bAtaque ? 1 : 0][bEnTierra ? 1 : 0];
}
}  // namespace

// Doors and windows count only while sealed, soldiers only while not dead. Run asks again during
// the walk and the turn, so a target that is opened or killed in the meantime ends the action
// before any charge is spent.
bool AUUsarSoplete::EsObjetivoValido(const CBicho* p) {
  if (!p) return false;
  const void* pInfo = p->m_pInfoEspecial;
  switch (p->m_eTipoInfoEspecial) {
    case INFO_ESPECIAL_VENTANA:
      return pInfo && static_cast<const TInfoVentana*>(pInfo)->m_bSellada != 0;
    case INFO_ESPECIAL_PUERTA:
      return pInfo && static_cast<const TInfoPuerta*>(pInfo)->m_bSellada != 0;
    case INFO_ESPECIAL_SOLDADO_PATRULLA:
    case INFO_ESPECIAL_ALEMAN_SCRIPT:
      return (p->m_uFlagsBicho & FL_BICHO_MUERTO) == 0;
    default:
      return false;
  }
}

int32_t AUUsarSoplete::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVA;
  m_pObjetivo = nullptr;
  m_bHecho = m_bAtaque = 0;
  return CAcUsuario::Init(pNodo);
}

// A new torch order can replace the target only before the turn begins. In later states it is
// still reported as accepted, but changes nothing. False is kept for verbs this action does not
// handle.
bool AUUsarSoplete::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_ABRE_CON_SOPLETE:
    case V_SOPLETEA_BICHO:
      if (m_uEstado == INACTIVA || m_uEstado == YENDO_A_PUNTO) {
        m_bAtaque = pOrden->eVerbo == V_SOPLETEA_BICHO;
        Empieza(static_cast<CBicho*>(pOrden->u.pBicho), pOrden->iSubtipo == 1);
      }
      return true;
    case V_DEJA_DE_IR:
      Frena();
      return true;
    default:
      return false;
  }
}

// Only a walk in the EL_NORMAL logical state is braked, with Run waiting in FRENANDO for the
// movement to end. Otherwise the action stops at once, and if the torch is already burning Para
// completes the burn.
void AUUsarSoplete::Frena() {
  if (m_uEstado != YENDO_A_PUNTO || EstadoLogicoDe(m_pBicho) != EL_NORMAL) {
    Para(PARA_FIN);
    return;
  }
  m_pUsuario->FrenaMovimiento();
  m_uEstado = FRENANDO;
}

// Without a torch in the inventory there is nothing to burn with: refused.
void AUUsarSoplete::Empieza(CBicho* pObjetivo, bool bCorrer) {
  if (!pObjetivo) return;
  m_pUsuario->SetActuando(true);
  m_pObjetivo = pObjetivo;
  // Marking the torch also tells whether one is carried. Without it the || below stops before
  // VeABicho, so no walk is requested, and Para takes the mark off again.
  const bool bConSoplete = MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_SOPLETE, true) != nullptr;
  if (!bConSoplete || m_pUsuario->VeABicho(pObjetivo, kManejoSoplete, bCorrer) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  m_uEstado = YENDO_A_PUNTO;
  if (!m_bAtaque) TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

// FST_AGACHADO selects the _EN_TIERRA pair.
int32_t AUUsarSoplete::Secuencia() const { return SecuenciaSoplete(m_bAtaque, m_pBicho->m_eEstadoFisico == FST_AGACHADO); }

// One charge per use; opening also marks the torch as used.
void AUUsarSoplete::Quema() {
  if (m_bAtaque) {
    TImpacto impacto;
    impacto.InitDeTabla(kImpactoSoplete);
    const TVector3& v = m_pBicho->m_Pos.vPos;
    // The message points to an impact on this stack frame, valid only until RecibeMensaje returns.
    TMensajeImpacto m{m_pBicho, nullptr, &impacto, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
    m_pObjetivo->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  } else {
    m_pObjetivo->RecibeMensaje(MSG_TE_ABRO_CON_SOPLETE, 0);
  }
  if (TInfoSoplete* pInfo = InfoSopleteDe(m_pBicho->BuscaContenidoPorTipo(INFO_ESPECIAL_SOPLETE))) {
    // The count stops at 0: 3 goes to 2, but 0 stays 0.
    if (pInfo->iCargas > 0) --pInfo->iCargas;
    if (!m_bAtaque) pInfo->bUsado = 1;
  }
  // From here on neither Usa nor Para burns again for this order.
  m_bHecho = 1;
}

// Called on each tick of USANDO_SOPLETE. The burn and the end of the sequence are separate
// conditions: a burn at a time mark leaves the action running until the animation is over, and
// only then does it report success and stop.
void AUUsarSoplete::Usa() {
  const int32_t iSecuencia = Secuencia();
  const bool bTiene = m_pBicho->Anim_TieneSecuencia(iSecuencia);
  const bool bAcabada = !bTiene || m_pUsuario->GetEstadoSecuencia() != CReproductorSecuencia::REPRODUCIENDO;
  if (!m_bHecho) {
    const bool bMarca = bTiene && m_pUsuario->TieneMarcasTiempo(iSecuencia);
    // With time marks the burn waits for the mark; without them it comes when the sequence is no
    // longer playing. If the unit lacks the sequence, bAcabada is true from the start, so it burns
    // and finishes on the same tick.
    if (bMarca ? m_pUsuario->EnMarcaTiempo(iSecuencia) : bAcabada) Quema();
  }
  if (!m_bHecho || !bAcabada) return;
  TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
  Para(PARA_FIN);
}

void AUUsarSoplete::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO_A_PUNTO:
      // Checked on each tick of the walk, not just on arrival, so the unit does not go on towards
      // a target that no longer needs the torch.
      if (!EsObjetivoValido(m_pObjetivo) || e == GMH::FALLADO) {
        Para(PARA_FIN);
        return;
      }
      if (e != GMH::CUMPLIDO) return;
      if (m_bAtaque)
        m_pUsuario->GiraHaciaPos(m_pObjetivo->m_Pos.vPos);
      else
        m_pUsuario->Gira(m_pObjetivo->m_aAngulo + kMediaVuelta);  // facing the door or window
      m_uEstado = GIRANDO;
      return;
    case GIRANDO:
      if (!EsObjetivoValido(m_pObjetivo)) {
        Para(PARA_FIN);
        return;
      }
      // Only a turn in progress is waited for; a failed one goes on to the burn as well.
      if (e == GMH::EJECUTANDO) return;
      m_pUsuario->LanzaSecuencia(Secuencia());
      m_uEstado = USANDO_SOPLETE;
      return;
    case USANDO_SOPLETE:
      if (m_pObjetivo) Usa();
      return;
    case FRENANDO:
      if (e == GMH::CUMPLIDO || e == GMH::FALLADO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// Stopping during USANDO_SOPLETE before the burn still delivers it: the sequence jumps to its end
// and Quema runs. This must come before the resets below, because Quema needs m_pObjetivo and the
// test needs m_uEstado. On a normal finish m_bHecho is already 1 and nothing is sent twice.
void AUUsarSoplete::Para(int32_t /*iModo*/) {
  if (m_pUsuario) {
    m_pUsuario->ParaSecuencia();
    if (!m_bHecho && m_uEstado == USANDO_SOPLETE && m_pObjetivo) {
      m_pUsuario->SaltaSecuenciaAlFinal(Secuencia());
      Quema();
    }
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  if (m_pBicho) MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_SOPLETE, false);
  m_uEstado = INACTIVA;
  m_pObjetivo = nullptr;
  m_bHecho = 0;
}

// The order bit depends on carrying a torch; the number of charges left is passed along with it.
void AUUsarSoplete::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  CBicho* pSoplete = m_pBicho->BuscaContenidoPorTipo(INFO_ESPECIAL_SOPLETE);
  if (!pSoplete) return;
  PonBitOrden(pInfo, BIT_SOPLETE);
  if (const TInfoSoplete* pCargas = InfoSopleteDe(pSoplete)) pInfo->m_iCargasSoplete = pCargas->iCargas;
}

void AUUsarSoplete::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const std::string s = m_uEstado != INACTIVA ? std::string("Transfer: ") + TokenDe(m_pObjetivo) + "\n" : "";
  TrazaHerramienta(pTraza, "AU_USAR_SOPLETE", NombreHerramienta(kNombresSoplete, std::size(kNombresSoplete), m_uEstado), s);
}

// One routine both saves and loads, so the order of the calls is the stream layout. A load first
// clears the fields, which leaves a neutral action if the base class fails or comes back
// uninitialised.
int32_t AUUsarSoplete::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVA, m_pObjetivo = nullptr, m_bAtaque = m_bHecho = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaCampo(p, bGraba, &m_uEstado, 4) != 0 || GrabaCargaBicho(bGraba, &m_pObjetivo, p) != 0 ||
      GrabaCargaCampo(p, bGraba, &m_bAtaque, 1) != 0 || GrabaCargaCampo(p, bGraba, &m_bHecho, 1) != 0) {
    m_bInicializado = 0;
    return 1;
  }
  // State 2 has no meaning in this class and is refused although it lies within the range.
  const bool bConocido = m_uEstado >= INACTIVA && m_uEstado < NUM_ESTADOS && m_uEstado != 2;
  // Only the idle and braking states can do without a target. A load in USANDO_SOPLETE with no
  // target would otherwise sit there for good, since Run skips Usa.
  const bool bConObjetivo = m_uEstado == INACTIVA || m_uEstado == FRENANDO || m_pObjetivo;
  if (bGraba || (bConocido && bConObjetivo && m_bAtaque <= 1 && m_bHecho <= 1)) return 0;
  const int32_t iEstado = m_uEstado;
  m_uEstado = INACTIVA;
  m_pObjetivo = nullptr;
  return RechazaHerramienta("AUUsarSoplete", iEstado, m_bInicializado);
}

// ---- Forcing a lock, opening a padlock ----

namespace {
constexpr const char* kNombresCerradura[] = {"inactivo", "yendo al bicho", "frenando", "girando", "abriendo el bicho"};
}  // namespace

// Decides by target and tool. A door that is locked and forceable takes either tool, but one that
// is only padlocked takes the key and refuses the lockpick. A closed box takes either, and a
// sector door that is blocked or closed to everyone takes the lockpick alone.
bool AUForzarCerradura::EsObjetivoValido(const CBicho* p, bool bGanzua) {
  if (!p || !p->m_pInfoEspecial) return false;
  switch (p->m_eTipoInfoEspecial) {
    case INFO_ESPECIAL_PUERTA: {
      const auto* i = static_cast<const TInfoPuerta*>(p->m_pInfoEspecial);
      return (i->m_bCerradaConLlave && i->m_bForzable) || (i->m_bCandada && !bGanzua);
    }
    case INFO_ESPECIAL_CAJA:
      return InfoCajaDe(p)->bCerrada != 0;
    case INFO_ESPECIAL_PUERTA_SECTOR: {
      const TInfoPuertaSector* i = InfoPuertaSectorDe(p);
      return (i->bBloqueada || i->bNoPasaNadie) && bGanzua;
    }
    default:
      return false;
  }
}

int32_t AUForzarCerradura::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVO;
  m_bHecho = m_bGanzua = 0;
  m_pObjetivo = nullptr;
  return CAcUsuario::Init(pNodo);
}

int32_t AUForzarCerradura::TipoHerramienta() const { return m_bGanzua ? INFO_ESPECIAL_GANZUA : INFO_ESPECIAL_LLAVE; }

// The verb picks the tool: V_ABRE_CON_LLAVE means the key, the other two the lockpick. As with the
// torch, a stop order brakes a normal walk and otherwise goes straight to Para, which completes a
// forcing already under way.
bool AUForzarCerradura::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_FUERZA_CERRADURA:
    case V_ABRE_CON_LLAVE:
    case V_FUERZA_CAJA:
      Empieza(static_cast<CBicho*>(pOrden->u.pBicho), pOrden->eVerbo != V_ABRE_CON_LLAVE, pOrden->iSubtipo == 1);
      return true;
    case V_DEJA_DE_IR:
      if (m_uEstado == YENDO && EstadoLogicoDe(m_pBicho) == EL_NORMAL) {
        m_pUsuario->FrenaMovimiento();
        m_uEstado = FRENANDO;
      } else {
        Para(PARA_FIN);
      }
      return true;
    default:
      return false;
  }
}

// Sends the message that opens the target, after checking once more that it still needs this tool;
// true means it was sent. bPuertaSector tells a finished job from one cut short: with false, doors
// and boxes still open but a sector door does not.
bool AUForzarCerradura::Entrega(bool bPuertaSector) {
  if (!EsObjetivoValido(m_pObjetivo, m_bGanzua)) return false;
  switch (m_pObjetivo->m_eTipoInfoEspecial) {
    case INFO_ESPECIAL_PUERTA_SECTOR:
      if (!bPuertaSector) return false;
      [[fallthrough]];
    case INFO_ESPECIAL_PUERTA:
      m_pObjetivo->RecibeMensaje(m_bGanzua ? MSG_FUERZA_CERRADURA : MSG_ABRE_CANDADO, 0);
      return true;
    case INFO_ESPECIAL_CAJA:
      m_pObjetivo->RecibeMensaje(MSG_FUERZA_CAJA, 0);
      return true;
    default:
      return false;
  }
}

// Ends a forcing that was cut short: the animation jumps to its last frame and the lock is
// delivered at once, sector doors excepted.
void AUForzarCerradura::AcabaForzado() {
  m_pUsuario->SaltaSecuenciaAlFinal(SecuenciaFORZAR());
  Entrega(false);
}

// The target is tried with the new order's tool (a sector door needs the lockpick).
void AUForzarCerradura::Empieza(CBicho* pObjetivo, bool bGanzua, bool bCorrer) {
  // An unsuitable target is dropped silently, before anything is touched, so an action already
  // running continues.
  if (!EsObjetivoValido(pObjetivo, bGanzua)) return;
  // A different target ordered in mid-forcing first completes the old lock. That has to happen
  // while m_pObjetivo and m_bGanzua still describe the old job, because both the message and the
  // mark to remove depend on them.
  if (m_uEstado == ABRIENDO && !m_bHecho && m_pObjetivo && m_pObjetivo != pObjetivo) {
    m_pUsuario->ParaSecuencia();
    AcabaForzado();
    MarcaContenidoPorTipo(m_pBicho, TipoHerramienta(), false);
    m_bHecho = 1;
    m_uEstado = INACTIVO;
  }
  m_pObjetivo = pObjetivo;
  m_bGanzua = bGanzua ? 1 : 0;
  // Comes after m_bGanzua is set, since TipoHerramienta reads it to choose the item to mark.
  MarcaContenidoPorTipo(m_pBicho, TipoHerramienta(), true);
  if (Acercate(bCorrer) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  // Cleared only once the walk is accepted; the block above may have left it at 1 for the previous
  // lock.
  m_bHecho = 0;
  m_uEstado = YENDO;
  m_pUsuario->SetActuando(true);
}

// Returns 0 when the walk is accepted and non-zero when it is refused, whatever the kind of
// target.
int32_t AUForzarCerradura::Acercate(bool bCorrer) {
  switch (m_pObjetivo->m_eTipoInfoEspecial) {
    case INFO_ESPECIAL_PUERTA:
      // The handling-point table refuses its lock kind for every unit; the door publishes the
      // point to force it from.
      return m_pUsuario->IrAPunto(static_cast<const TInfoPuerta*>(m_pObjetivo->m_pInfoEspecial)->m_PuntoParaForzar,
                                  bCorrer);
    case INFO_ESPECIAL_CAJA:
      return m_pUsuario->VeABicho(m_pObjetivo, kManejoCaja, bCorrer);
    case INFO_ESPECIAL_PUERTA_SECTOR: {
      const TInfoPuertaSector* i = InfoPuertaSectorDe(m_pObjetivo);
      const TDescriptorPos puntos[2] = {i->posP0, i->posP1};
      // VeAlMejorPunto reports failure with a negative number, so its result is turned into the 0
      // or 1 that Empieza expects.
      return m_pUsuario->VeAlMejorPunto(puntos, bCorrer) < 0 ? 1 : 0;
    }
    default:
      return 1;
  }
}

// A door is faced by turning half a circle from the door's own angle, a box by looking at its
// position, and a sector door by the direction worked out from the two positions.
void AUForzarCerradura::Encara() {
  switch (m_pObjetivo->m_eTipoInfoEspecial) {
    case INFO_ESPECIAL_PUERTA:
      m_pUsuario->Gira(m_pObjetivo->m_aAngulo + kMediaVuelta);
      return;
    case INFO_ESPECIAL_CAJA:
      m_pUsuario->GiraHaciaPos(m_pObjetivo->m_Pos.vPos);
      return;
    case INFO_ESPECIAL_PUERTA_SECTOR: {
      const TVector3& d = m_pObjetivo->m_Pos.vPos;
      const TVector3& o = m_pBicho->m_Pos.vPos;
      // Converts radians to angle units by multiplying by 2^31 / pi, the last factor being 1 / pi.
      // A target straight along +y gives pi/2, which becomes 2^30, a quarter turn; one along -y
      // gives -2^30, and wrap_angle takes care of the sign.
      const double fUnidades = det::atan2(double(d.y) - o.y, double(d.x) - o.x) * 2147483648.0 * 0.31830987732601135;
      m_pUsuario->Gira(det::wrap_angle(fUnidades));
      return;
    }
    default:
      return;
  }
}

// The lockpick works through FORZAR; the key opens at once, with no sequence to wait for.
void AUForzarCerradura::Abre() {
  // The turn took some ticks, so the lock may have been opened by now.
  if (!EsObjetivoValido(m_pObjetivo, m_bGanzua)) {
    Para(PARA_FIN);
    return;
  }
  if (!m_bGanzua) {
    m_bHecho = Entrega(true) ? 1 : 0;
    // The state is still GIRANDO here, so Para does not treat the job as an interrupted forcing
    // and only cleans up.
    Para(PARA_FIN);
    return;
  }
  m_pUsuario->LanzaSecuencia(SecuenciaFORZAR());
  // Held for as long as the forcing lasts; Para makes the unit movable again on every way out.
  Apartable(m_pBicho, false);
  m_uEstado = ABRIENDO;
}

// Advances on the movement result read once at the top. After a failure calls Para, that same
// local value still says FALLADO, so the test that follows cannot carry on with the cleared
// target.
void AUForzarCerradura::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO:
      if (e == GMH::FALLADO) Para(PARA_FIN);
      if (e != GMH::CUMPLIDO) return;
      if (!EsObjetivoValido(m_pObjetivo, m_bGanzua)) {
        Para(PARA_FIN);
        return;
      }
      Encara();
      m_uEstado = GIRANDO;
      return;
    case FRENANDO:
      if (e != GMH::EJECUTANDO) Para(PARA_FIN);
      return;
    case GIRANDO:
      // Unlike the torch and the safe, a failed turn ends this action.
      if (e == GMH::FALLADO) Para(PARA_FIN);
      if (e == GMH::CUMPLIDO) Abre();
      return;
    case ABRIENDO:
      Forzando();
      return;
    default:
      return;
  }
}

// While FORZAR plays the target must stay workable; once it ends the lock opens.
void AUForzarCerradura::Forzando() {
  // Three outcomes. Still playing with a valid target, it waits. Finished, it delivers, sector
  // doors included. If the target stopped being workable while the sequence played, it goes to
  // Para, where the validity check in Entrega keeps any message from being sent.
  const int32_t iSecuencia = m_pUsuario->GetEstadoSecuencia();
  if (iSecuencia == CReproductorSecuencia::REPRODUCIENDO && EsObjetivoValido(m_pObjetivo, m_bGanzua)) return;
  if (iSecuencia == CReproductorSecuencia::TERMINADA) m_bHecho = Entrega(true) ? 1 : 0;
  Para(PARA_FIN);
}

// Order matters here. AcabaForzado needs the state, the target and m_bGanzua, and TipoHerramienta
// needs m_bGanzua to unmark the right tool, so the fields are cleared last. With PARA_IMPACTO the
// sequence is not stopped here, though an unfinished forcing still jumps to its end.
void AUForzarCerradura::Para(int32_t iModo) {
  if (m_pUsuario) {
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    if (!m_bHecho && m_uEstado == ABRIENDO && m_pObjetivo) AcabaForzado();
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  if (m_pBicho) MarcaContenidoPorTipo(m_pBicho, TipoHerramienta(), false);
  Apartable(m_pBicho, true);
  m_pObjetivo = nullptr;
  m_uEstado = INACTIVO;
  m_bHecho = m_bGanzua = 0;
}

void AUForzarCerradura::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  if (m_pBicho->ContieneTipo(INFO_ESPECIAL_GANZUA)) {
    PonBitOrden(pInfo, BIT_GANZUA);
    PonBitOrden(pInfo, BIT_GANZUA_2);
  }
  if (m_pBicho->ContieneTipo(INFO_ESPECIAL_LLAVE)) PonBitOrden(pInfo, BIT_LLAVE);
}

void AUForzarCerradura::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  TrazaHerramienta(pTraza, "AU_ABRIR_CERRADURA", NombreHerramienta(kNombresCerradura, std::size(kNombresCerradura), m_uEstado), "");
}

// Works like the torch's routine, but the two flags come before the target in the stream. The
// checks apply to loading only: a state out of range, a missing target where one is needed, or a
// flag above 1 is refused.
int32_t AUForzarCerradura::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVO, m_bHecho = m_bGanzua = 0, m_pObjetivo = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaCampo(p, bGraba, &m_uEstado, 4) != 0 || GrabaCargaCampo(p, bGraba, &m_bHecho, 1) != 0 ||
      GrabaCargaCampo(p, bGraba, &m_bGanzua, 1) != 0 || GrabaCargaBicho(bGraba, &m_pObjetivo, p) != 0) {
    m_bInicializado = 0;
    return 1;
  }
  const bool bConObjetivo = m_uEstado == INACTIVO || m_uEstado == FRENANDO || m_pObjetivo;
  if (bGraba || (m_uEstado >= INACTIVO && m_uEstado < NUM_ESTADOS && bConObjetivo && m_bHecho <= 1 && m_bGanzua <= 1))
    return 0;
  const int32_t iEstado = m_uEstado;
  m_uEstado = INACTIVO;
  m_pObjetivo = nullptr;
  return RechazaHerramienta("AUForzarCerradura", iEstado, m_bInicializado);
}

// ---- Forcing a safe ----

namespace {
constexpr const char* kNombresCajaFuerte[] = {"INACTIVA",       "YENDO_A_ABRIR_CAJA", nullptr,
                                              "ABRIENDO_CAJA", "LEVANTANDOSE",       "FRENANDO"};
}  // namespace

int32_t AUAbrirCajaFuerte::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVA;
  m_pCaja = nullptr;
  m_iCuenta = 0;
  m_bAbierta = 0;
  return CAcUsuario::Init(pNodo);
}

// Needs a target with safe data, not yet open, and a lockpick in the unit's inventory.
bool AUAbrirCajaFuerte::EsValida(const CBicho* pCaja) const {
  const TInfoCajaFuerte* pInfo = InfoCajaFuerteDe(pCaja);
  return pInfo && !pInfo->bAbierta && m_pBicho->ContieneTipo(INFO_ESPECIAL_GANZUA);
}

// A stop order brakes a normal walk, and ends any other walk or a forcing at once; in the latter
// case Para opens the safe. In the remaining states it is taken without effect.
bool AUAbrirCajaFuerte::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_ABRE_CAJA_FUERTE:
      Empieza(static_cast<CBicho*>(pOrden->u.pBicho), pOrden->iSubtipo == 1);
      return true;
    case V_DEJA_DE_IR:
      if (m_uEstado == YENDO_A_ABRIR_CAJA && EstadoLogicoDe(m_pBicho) == EL_NORMAL) {
        m_pUsuario->FrenaMovimiento();
        m_uEstado = FRENANDO;
      } else if (m_uEstado == YENDO_A_ABRIR_CAJA || m_uEstado == ABRIENDO_CAJA) {
        Para(PARA_FIN);
      }
      return true;
    default:
      return false;
  }
}

void AUAbrirCajaFuerte::Empieza(CBicho* pCaja, bool bCorrer) {
  if (!pCaja) return;
  m_pUsuario->SetActuando(true);
  m_pCaja = pCaja;
  if (!EsValida(pCaja) || m_pUsuario->VeABicho(pCaja, kManejoCajaFuerte, bCorrer) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  m_uEstado = YENDO_A_ABRIR_CAJA;
  // The lockpick is marked only after the walk has been accepted; Para removes the mark.
  MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_GANZUA, true);
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

// The countdown is FORZAR's frame count: the safe opens on the tick the animation ends.
void AUAbrirCajaFuerte::Fuerza() {
  // With 30 frames, Run counts 30 down to 0 and opens on the 30th tick spent in ABRIENDO_CAJA.
  // With 0 frames it opens on the first. The count is part of the saved data, so a loaded game
  // resumes with the ticks that were left.
  m_iCuenta = m_pUsuario->GetNumFrames(SecuenciaFORZAR());
  m_pUsuario->LanzaSecuencia(SecuenciaFORZAR());
  m_uEstado = ABRIENDO_CAJA;
}

// Setting m_bAbierta stops Para from sending MSG_ACTUASOBRE a second time. As the count is left at
// 0, LEVANTANDOSE lasts until the next Run, which calls Para.
void AUAbrirCajaFuerte::Abre() {
  m_pCaja->RecibeMensaje(MSG_ACTUASOBRE, 0);
  m_bAbierta = 1;
  m_iCuenta = 0;
  m_uEstado = LEVANTANDOSE;
  TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
}

void AUAbrirCajaFuerte::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO_A_ABRIR_CAJA:
      if (e == GMH::FALLADO || (e == GMH::CUMPLIDO && !m_pCaja)) Para(PARA_FIN);
      if (e != GMH::CUMPLIDO || !m_pCaja) return;
      // Set before the facing test because both branches lead to the forcing; Para undoes it.
      Apartable(m_pBicho, false);
      // A unit already facing the safe within this half-angle skips the turn and starts forcing on
      // the same tick.
      if (EstaEnAnguloDeVision(m_pBicho, m_pCaja, kSemiAnguloCajaFuerte)) {
        Fuerza();
        return;
      }
      m_pUsuario->GiraHaciaPos(m_pCaja->m_Pos.vPos);
      m_uEstado = GIRANDO;
      return;
    case GIRANDO:
      // A failed turn forces from where the member stands rather than waiting for good.
      if (e != GMH::EJECUTANDO) Fuerza();
      return;
    case ABRIENDO_CAJA:
      if (!m_pCaja) {
        Para(PARA_FIN);
        return;
      }
      // Decrementing only above 0 keeps a zero-length count at 0, so the test below still opens
      // the safe.
      if (m_iCuenta > 0) --m_iCuenta;
      if (m_iCuenta == 0) Abre();
      return;
    case LEVANTANDOSE:
      if (m_iCuenta < 1) {
        Para(PARA_FIN);
        return;
      }
      --m_iCuenta;
      return;
    case FRENANDO:
      if (e != GMH::EJECUTANDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// A forcing cut short still opens the safe, with the same message and sound as Abre. This has to
// run before m_pCaja and m_uEstado are reset. m_iCuenta may keep its old value, since Fuerza sets
// it again before the next countdown.
void AUAbrirCajaFuerte::Para(int32_t iModo) {
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    if (!m_bAbierta && m_uEstado == ABRIENDO_CAJA && m_pCaja) {
      m_pCaja->RecibeMensaje(MSG_ACTUASOBRE, 0);
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
    }
    m_pUsuario->SetActuando(false);
  }
  Apartable(m_pBicho, true);
  if (m_pBicho) MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_GANZUA, false);
  m_pCaja = nullptr;
  m_uEstado = INACTIVA;
  m_bAbierta = 0;
}

// The bit does not depend on the inventory; EsValida looks for the lockpick when the order
// arrives.
void AUAbrirCajaFuerte::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo) PonBitOrden(pInfo, BIT_CAJA_FUERTE);
}

void AUAbrirCajaFuerte::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const std::string s = m_uEstado == YENDO_A_ABRIR_CAJA ? std::string("Caja a abrir: ") + TokenDe(m_pCaja) + "\n" : "";
  TrazaHerramienta(pTraza, "AU_ABRIR_CAJA_FUERTE",
                   NombreHerramienta(kNombresCajaFuerte, std::size(kNombresCajaFuerte), m_uEstado), s);
}

int32_t AUAbrirCajaFuerte::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVA, m_pCaja = nullptr, m_iCuenta = 0, m_bAbierta = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaCampo(p, bGraba, &m_uEstado, 4) != 0 || GrabaCargaBicho(bGraba, &m_pCaja, p) != 0 ||
      GrabaCargaCampo(p, bGraba, &m_iCuenta, 4) != 0 || GrabaCargaCampo(p, bGraba, &m_bAbierta, 1) != 0) {
    m_bInicializado = 0;
    return 1;
  }
  // LEVANTANDOSE can also do without a safe, because by then the message has been sent and only
  // the countdown remains.
  const bool bConCaja = m_uEstado == INACTIVA || m_uEstado == FRENANDO || m_uEstado == LEVANTANDOSE || m_pCaja;
  // A negative count is refused because ABRIENDO_CAJA would never finish with it: -1 is neither
  // decremented nor equal to 0, so Abre would not be reached.
  if (bGraba || (m_uEstado >= INACTIVA && m_uEstado < NUM_ESTADOS && bConCaja && m_iCuenta >= 0 && m_bAbierta <= 1))
    return 0;
  const int32_t iEstado = m_uEstado;
  m_uEstado = INACTIVA;
  m_pCaja = nullptr;
  return RechazaHerramienta("AUAbrirCajaFuerte", iEstado, m_bInicializado);
}
