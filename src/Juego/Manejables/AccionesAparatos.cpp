/*
 * Carries out three orders given to a unit: blowing a whistle for the dog, walking to a radio set
 * to work it, and watching a target through binoculars. Each is a state machine:
 * AceptaOrdenEnCurso starts it or winds it down, Run moves it on by polling the movement or
 * sequence that m_pUsuario is playing, and Para brings it back to idle. Para can come in the
 * middle of an action, so it also undoes what the start switched on, such as the acting flag or an
 * open viewer. Loading resets the fields first and then checks the state it has read before
 * accepting it.
 */
#include "Juego/Manejables/AccionesAparatos.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"

namespace {

using GMA = GestorMovimiento;

constexpr uint32_t kSonidoSilbato = SECodigo("SILB");
constexpr const char* kTokenPerro = "BROSKO";
constexpr int32_t kManejoRadio = 2;
constexpr float kSemiAnguloRadio = 5.0f;

// Logs the refused state, clears the caller's initialised flag through the reference and returns
// 1, so that a loader can return this call directly. Callers copy the state before they reset it,
// otherwise the log would show the idle value.
int32_t RechazaAparato(const char* szClase, int32_t iEstado, uint8_t& bInicializado) {
  GLOG("ERR: %s: estado %d desconocido o sin objetivo\n", szClase, iEstado);
  bInicializado = 0;
  return 1;
}

}  // namespace

// ---- The whistle ----

int32_t AUSilbato::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVO;
  m_pPerro = nullptr;
  m_bSilbado = 0;
  const int32_t r = CAcUsuario::Init(pNodo);
  // Preloaded only once the base class has accepted the node; Silba later plays this same sound.
  if (r == 0) PrecargaSonido(kSonidoSilbato);
  return r;
}

int32_t AUSilbato::Secuencia(bool bEnTierra) const {
  // Both sequences are looked up on the first call and kept for the rest of the run, so Run can
  // ask for them every tick at no real cost.
  static const int32_t s = FindGlobalSequence("USAR_SILBATO", false);
  static const int32_t sTierra = FindGlobalSequence("USAR_SILBATO_EN_TIERRA", false);
  return bEnTierra ? sTierra : s;
}

bool AUSilbato::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  if (pOrden->eVerbo != V_USA_SILBATO) return false;
  Empieza();
  return true;
}

// Without a whistle, or without the dog in the world, there is nobody to call.
void AUSilbato::Empieza() {
  IBicho* pPerro = g_pMundo ? g_pMundo->GetBicho(kTokenPerro, false) : nullptr;
  if (!m_pBicho->ContieneTipo(INFO_ESPECIAL_SILBATO) || !pPerro) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  m_pPerro = static_cast<CBicho*>(pPerro);
  // Must be cleared before the sequence is launched: the whistle may sound within this same call,
  // and clearing the flag later would make Run whistle a second time.
  m_bSilbado = 0;
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  const int32_t iSecuencia = Secuencia(m_pBicho->m_eEstadoFisico == FST_AGACHADO);
  m_pUsuario->LanzaSecuencia(iSecuencia);
  // With no time mark to wait for, the whistle sounds as the sequence starts, and Run then merely
  // waits for the end.
  if (!m_pUsuario->TieneMarcasTiempo(iSecuencia)) Silba();
  m_uEstado = SILBANDO;
}

void AUSilbato::Silba() {
  // Run and Para test this flag before they call, which keeps an order to a single whistle however
  // it ends.
  m_bSilbado = 1;
  TocaSonido(kSonidoSilbato, m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, m_pBicho->m_szToken, 0.75f);
  // The message carries the whistling unit, so the dog is told who called.
  if (m_pPerro) m_pPerro->RecibeMensaje(MSG_TE_SILBO, reinterpret_cast<intptr_t>(m_pBicho));
}

void AUSilbato::Run() {
  CAcUsuario::Run();
  if (m_uEstado != SILBANDO) return;
  // While the sequence plays, the whistle waits for its time mark, and the flag stops later marks
  // from repeating it.
  if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO) {
    if (!m_bSilbado && m_pUsuario->EnMarcaTiempo(Secuencia(m_pBicho->m_eEstadoFisico == FST_AGACHADO))) Silba();
    return;
  }
  // The sequence can end without a tick having landed on the mark; the dog is still called before
  // the action closes.
  if (!m_bSilbado) Silba();
  Para(PARA_FIN);
}

void AUSilbato::Para(int32_t iModo) {
  if (m_pUsuario && m_pBicho) {
    // Stopping early does not cancel the call: the sequence jumps to its end and the whistle
    // sounds now. This has to precede the resets below, because Silba needs m_pPerro to reach the
    // dog.
    if (!m_bSilbado && m_uEstado == SILBANDO) {
      m_pUsuario->SaltaSecuenciaAlFinal(Secuencia(EstadoLogicoDe(m_pBicho) != EL_NORMAL));
      Silba();
    }
    // After an impact the sequence is left as it is; the other modes stop it.
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
  }
  m_uEstado = INACTIVO;
  m_pPerro = nullptr;
  m_bSilbado = 0;
}

void AUSilbato::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && m_pBicho && m_pBicho->ContieneTipo(INFO_ESPECIAL_SILBATO)) PonBitOrden(pInfo, BIT_SILBATO);
}

void AUSilbato::DebugInfo(DebugTraceList* pTraza) {
  if (pTraza) pTraza->AddEntry("AcUsuario: ", "AU_SILBATO", "");
}

int32_t AUSilbato::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  // Reset before reading, so that the early returns below leave an idle action and not the state
  // from before the load.
  if (!bGraba) m_uEstado = INACTIVO, m_pPerro = nullptr, m_bSilbado = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The order and sizes of these fields are the saved format; changing them makes existing saves
  // unreadable.
  if (GrabaCargaCampo(p, bGraba, &m_uEstado, 4) != 0 || GrabaCargaBicho(bGraba, &m_pPerro, p) != 0 ||
      GrabaCargaCampo(p, bGraba, &m_bSilbado, 1) != 0) {
    m_bInicializado = 0;
    return 1;
  }
  if (bGraba || (m_uEstado >= INACTIVO && m_uEstado < NUM_ESTADOS && m_bSilbado <= 1)) return 0;
  const int32_t iEstado = m_uEstado;
  m_uEstado = INACTIVO;
  m_pPerro = nullptr;
  return RechazaAparato("AUSilbato", iEstado, m_bInicializado);
}

// ---- The radio set ----

namespace {
constexpr const char* kNombresRadio[] = {"INACTIVA", "YENDO_A_USAR_RADIO", "DESCONOCIDO", "FRENANDO"};
}  // namespace

int32_t AUUsarRadio::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVA;
  m_pRadio = nullptr;
  return CAcUsuario::Init(pNodo);
}

bool AUUsarRadio::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_USA_RADIO:
      Empieza(static_cast<CBicho*>(pOrden->u.pBicho), pOrden->iSubtipo == 1);
      return true;
    case V_DEJA_DE_IR:
      // Only the walk can be called off. During the turn the order is accepted but changes
      // nothing, and the radio is still worked.
      if (m_uEstado != YENDO_A_USAR_RADIO) return true;
      // In the normal logical state the unit brakes first and Run closes the action when the
      // movement is over; in other states it stops at once.
      if (EstadoLogicoDe(m_pBicho) == EL_NORMAL) {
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

void AUUsarRadio::Empieza(CBicho* pRadio, bool bCorrer) {
  if (!pRadio) return;
  // Switched on before the walk is requested; the refusal below goes through Para, which switches
  // it off again.
  m_pUsuario->SetActuando(true);
  m_pRadio = pRadio;
  // A result other than 0 means the walk could not be started: the unit sounds its refusal and the
  // action ends without having entered a walking state.
  if (m_pUsuario->VeABicho(pRadio, kManejoRadio, bCorrer) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_uEstado = YENDO_A_USAR_RADIO;
}

// The radio gets its message before Para runs, because Para clears m_pRadio. The spoken reply is
// asked for only when the unit had to turn first.
void AUUsarRadio::Opera(bool bConRespuesta) {
  m_pRadio->RecibeMensaje(MSG_ACTUASOBRE, reinterpret_cast<intptr_t>(m_pBicho));
  if (bConRespuesta) TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
  Para(PARA_FIN);
}

void AUUsarRadio::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO_A_USAR_RADIO:
      // Arriving with no radio left ends the action just as a failed walk does. Para clears
      // m_pRadio, so the next line then returns in both cases.
      if (e == GMA::FALLADO || (e == GMA::CUMPLIDO && !m_pRadio)) Para(PARA_FIN);
      if (e != GMA::CUMPLIDO || !m_pRadio) return;
      if (EstaEnAnguloDeVision(m_pBicho, m_pRadio, kSemiAnguloRadio)) {
        Opera(false);  // already facing it: no word
        return;
      }
      m_pUsuario->GiraHaciaPos(m_pRadio->m_Pos.vPos);
      m_uEstado = GIRANDO;
      return;
    case GIRANDO:
      // A failed turn ends the action rather than leaving it waiting for good.
      if (e == GMA::FALLADO || !m_pRadio) Para(PARA_FIN);
      // If the line above has already called Para, m_pRadio is null and this test fails, so the
      // radio is not worked after the action has ended.
      if (e == GMA::CUMPLIDO && m_pRadio) Opera(true);
      return;
    case FRENANDO:
      // Both a completed and a failed brake end the action; only a movement still under way keeps
      // it waiting.
      if (e != GMA::EJECUTANDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// Safe to call in the idle state too, and before a user is attached: the movement, sequence and
// acting flag are touched only when m_pUsuario is set, while the fields are cleared regardless.
void AUUsarRadio::Para(int32_t iModo) {
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    m_pUsuario->SetActuando(false);
  }
  m_pRadio = nullptr;
  m_uEstado = INACTIVA;
}

void AUUsarRadio::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo) PonBitOrden(pInfo, BIT_RADIO);
}

void AUUsarRadio::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // The range is checked before the state is used as an index into the name table.
  const bool bConNombre = m_uEstado >= INACTIVA && m_uEstado < NUM_ESTADOS;
  std::string s = std::string("Estado: ") + (bConNombre ? kNombresRadio[m_uEstado] : "DESCONOCIDO") + "\n";
  if (m_uEstado == YENDO_A_USAR_RADIO && m_pRadio) s += std::string("Radio a usar: ") + m_pRadio->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_USAR_RADIO", s.c_str());
}

int32_t AUUsarRadio::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVA, m_pRadio = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaCampo(p, bGraba, &m_uEstado, 4) != 0 || GrabaCargaBicho(bGraba, &m_pRadio, p) != 0) {
    m_bInicializado = 0;
    return 1;
  }
  // Idle and braking can do without a radio; walking and turning cannot, so a loaded state of that
  // kind with a null radio is refused.
  const bool bConRadio = m_uEstado == INACTIVA || m_uEstado == FRENANDO || m_pRadio;
  if (bGraba || (m_uEstado >= INACTIVA && m_uEstado < NUM_ESTADOS && bConRadio)) return 0;
  const int32_t iEstado = m_uEstado;
  m_uEstado = INACTIVA;
  m_pRadio = nullptr;
  return RechazaAparato("AUUsarRadio", iEstado, m_bInicializado);
}

// ---- The binoculars ----

namespace {

// Binary angle in which a full circle is 2^32: 4294967296 / 360 * 5 gives 59652323 when cut to a
// whole number.
constexpr uint32_t kSemiAnguloPrismaticos = 59652323;  // 5 degrees

// The initialisers run when SecuenciasPrismaticos is first called, so the names are looked up
// once, at first use and not at program start.
struct TSecuenciasPrismaticos {
  int32_t iMirar = FindGlobalSequence("MIRAR_PRISMATICOS", false);
  int32_t iSacar = FindGlobalSequence("SACAR_PRISMATICOS", false);
  int32_t iGuardar = FindGlobalSequence("GUARDAR_PRISMATICOS", false);
};
const TSecuenciasPrismaticos& SecuenciasPrismaticos() {
  static const TSecuenciasPrismaticos s;
  return s;
}

// A unit without a collision volume counts as having no height, so its sight line starts or ends
// at its position itself.
float AlturaVolumen(const CBicho* p) { return p && p->m_pVolColision ? p->m_pVolColision->m_fAltura : 0.0f; }

// The viewer kind of a target; 0 for one that gets none.
int32_t TipoVisor(const CBicho* p, bool bEnTransfer) {
  if (!p) return 0;
  switch (p->m_eTipoInfoEspecial) {
    case INFO_ESPECIAL_VENTANA:
      return AUPrismaticos::VISOR_VENTANA;
    case INFO_ESPECIAL_SOLDADO_PATRULLA:
    case INFO_ESPECIAL_ALEMAN_SCRIPT:
      return bEnTransfer ? AUPrismaticos::VISOR_ALEMAN_EN_TRANSFER : AUPrismaticos::VISOR_ALEMAN;
    default:
      return 0;
  }
}

}  // namespace

// Only forgets the fields. An open viewer has to be closed beforehand, because this also clears
// the flag that CierraVisor relies on.
void AUPrismaticos::LimpiaCampos() {
  m_uEstado = ST_INACTIVO;
  m_pObjetivo = nullptr;
  m_PosMirada = {};
  m_bVisorAbierto = 0;
  m_iCuentaVista = 0;
  m_bEnTransfer = 0;
  m_pTransfer = nullptr;
}

void AUPrismaticos::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}

int32_t AUPrismaticos::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

// The flag makes repeated calls harmless: Guarda closes the viewer, and when Para comes here
// afterwards it finds nothing open.
void AUPrismaticos::CierraVisor() {
  if (m_bVisorAbierto) CierraVentanasDramaticas(m_pBicho);
  m_bVisorAbierto = 0;
}

// Where the target is looked at now: its dummy while it stays at the transfer it was found at,
// itself (at eye height) when it was at none; false once it has left that transfer.
bool AUPrismaticos::PuntoMirada(TVector3* pPunto) const {
  if (m_bEnTransfer) {
    // Moving on to another transfer counts as leaving too, since the one in use is compared with
    // the one noted in Empieza. m_pObjetivo must not be null here.
    if (!m_pObjetivo->m_pDummy || m_pObjetivo->GetTransferEnUso() != m_pTransfer) return false;
    *pPunto = m_pObjetivo->m_pDummy->m_Pos.vPos;
    return true;
  }
  *pPunto = m_pObjetivo->m_Pos.vPos;
  pPunto->z += AlturaVolumen(m_pObjetivo);
  return true;
}

void AUPrismaticos::Saca() {
  // Ends the turn that may have led here before the sequence for taking the binoculars out begins.
  m_pUsuario->ParaMovimiento();
  m_pUsuario->LanzaSecuencia(SecuenciasPrismaticos().iSacar);
  m_uEstado = SACANDO;
}

void AUPrismaticos::Guarda() {
  CierraVisor();
  m_pUsuario->LanzaSecuencia(SecuenciasPrismaticos().iGuardar);
  m_uEstado = GUARDANDO;
}

void AUPrismaticos::Empieza(CBicho* pObjetivo) {
  // Para takes this mark off again, so the action has to end through it.
  MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_PRISMATICOS, true);
  m_pObjetivo = pObjetivo;
  // The dummy stands in for the target only if it lies in the member's own scenario. A target
  // using a transfer whose dummy is elsewhere is looked at where it stands itself.
  m_bEnTransfer = pObjetivo->GetTransferEnUso() && pObjetivo->m_pDummy &&
                  m_pBicho->m_iEscenario == pObjetivo->m_pDummy->GetIndiceEscenario();
  m_pTransfer = m_bEnTransfer ? pObjetivo->GetTransferEnUso() : nullptr;
  const TVector3 v = m_bEnTransfer ? pObjetivo->m_pDummy->m_Pos.vPos : pObjetivo->m_Pos.vPos;
  // No turn is needed when the target is already within the half angle, and a climbing unit takes
  // the binoculars out without turning.
  if (EstaEnAnguloBinario(m_pBicho, TVector2{v.x, v.y}, kSemiAnguloPrismaticos) ||
      m_pBicho->m_eEstadoFisico == FST_TREPANDO) {
    Saca();
  } else {
    m_pUsuario->GiraHaciaPos(v);
    m_uEstado = GIRANDO;
  }
}

bool AUPrismaticos::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_MIRA_CON_PRISMATICOS:
      // A second look order during the action is accepted but ignored, so the target does not
      // change until the binoculars have been put away.
      if (!EstaActiva() && pOrden->u.pBicho) Empieza(static_cast<CBicho*>(pOrden->u.pBicho));
      return true;
    case V_GUARDA_PRISMATICOS:
      // From MIRANDO the binoculars go away with their sequence. If that is already playing it is
      // left to finish, and in the earlier states the action simply stops.
      if (m_uEstado == MIRANDO) Guarda();
      else if (m_uEstado != GUARDANDO) Para(PARA_FIN);
      return true;
    default:
      return false;
  }
}

// The sight line from the member's eyes; eight ticks out of it put the binoculars away.
void AUPrismaticos::Mira() {
  TVector3 vPunto{};
  bool bLibre = PuntoMirada(&vPunto);
  if (bLibre) {
    TVector3 vOjos = m_pBicho->m_Pos.vPos;
    vOjos.z += AlturaVolumen(m_pBicho);
    // A member without a sector has no starting point for the sight test and is treated as having
    // no view.
    bLibre = m_pBicho->m_Pos.pSector && SegmentoLibre(vOjos, vPunto, m_pBicho->m_Pos.pSector);
  }
  if (bLibre) {
    m_pUsuario->GiraHaciaPos(vPunto);
    // Each tick with a clear view refills the count, so only blocked ticks in a row add up.
    m_iCuentaVista = TICKS_SIN_VISTA;
    return;
  }
  // Starting from 8, seven blocked ticks bring the count down to 1 and the eighth calls Guarda. If
  // the very first look is blocked the count is still 0, and the binoculars are put away at once.
  if (m_iCuentaVista-- <= 1) Guarda();
}

void AUPrismaticos::Run() {
  CAcUsuario::Run();
  switch (m_uEstado) {
    case GIRANDO: {
      const int32_t e = m_pUsuario->GetEstadoMovimiento();
      // Taking them out waits for the turn to finish; a turn that fails ends the action.
      if (e == GMA::CUMPLIDO) Saca();
      else if (e == GMA::FALLADO) Para(PARA_FIN);
      return;
    }
    case SACANDO:
      if (m_pUsuario->GetEstadoSecuencia() != CReproductorSecuencia::TERMINADA) return;
      m_pUsuario->LanzaSecuencia(SecuenciasPrismaticos().iMirar);
      // Targets of kind 0 open no viewer, but the unit goes on to watch them all the same.
      if (const int32_t iVisor = TipoVisor(m_pObjetivo, m_bEnTransfer)) AbreVentanaDramatica(m_pObjetivo, iVisor, m_pBicho);
      m_bVisorAbierto = 1;
      m_uEstado = MIRANDO;
      return;
    case MIRANDO:
      Mira();
      return;
    case GUARDANDO:
      // The action stays active until the closing sequence is over, so a new look order is not
      // taken up before then.
      if (m_pUsuario->GetEstadoSecuencia() != CReproductorSecuencia::TERMINADA) return;
      m_pUsuario->ParaSecuencia();
      Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUPrismaticos::Para(int32_t /*iModo*/) {
  if (m_pBicho) {
    // The viewer is closed while m_bVisorAbierto still holds its value; LimpiaCampos comes last
    // because it wipes that flag.
    CierraVisor();
    MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_PRISMATICOS, false);
  }
  if (m_pUsuario) m_pUsuario->ParaSecuencia();
  LimpiaCampos();
}

void AUPrismaticos::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  if (m_pBicho->ContieneTipo(INFO_ESPECIAL_PRISMATICOS)) PonBitOrden(pInfo, BIT_PRISMATICOS);
  // Only a window that is being watched is reported here; a soldier under observation leaves the
  // field untouched.
  if (m_bVisorAbierto && m_pObjetivo && m_pObjetivo->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA)
    pInfo->m_pCableColgado = m_pObjetivo;  // the record's fifth reference
}

void AUPrismaticos::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const std::string s =
      std::string("Estado: ") + (m_uEstado == ST_INACTIVO ? "ST_INACTIVO" : "DESCONOCIDO") + " ";
  pTraza->AddEntry("AcUsuario: ", "AU_PRISMATICOS", s.c_str());
}

int32_t AUPrismaticos::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The chain stops at the first field that fails, so nothing after it is read or written.
  const bool bMal = GrabaCargaCampo(p, bGraba, &m_uEstado, 4) || GrabaCargaBicho(bGraba, &m_pObjetivo, p) ||
                    GrabaCargaPosicion(bGraba, &m_PosMirada, p) || GrabaCargaCampo(p, bGraba, &m_bVisorAbierto, 1) ||
                    GrabaCargaCampo(p, bGraba, &m_iCuentaVista, 4) || GrabaCargaCampo(p, bGraba, &m_bEnTransfer, 1) ||
                    GrabaCargaBicho(bGraba, &m_pTransfer, p);
  // Matters only on loading. An active state needs a target and a set transfer flag needs its
  // transfer, because Mira and PuntoMirada use the target without testing it for null.
  const bool bValido = m_uEstado >= ST_INACTIVO && m_uEstado < NUM_ESTADOS && m_bVisorAbierto <= 1 &&
                       m_bEnTransfer <= 1 && (m_uEstado == ST_INACTIVO || m_pObjetivo) &&
                       (!m_bEnTransfer || m_pTransfer);
  if (!bMal && (bGraba || bValido)) return 0;
  if (bMal) {
    LimpiaCampos();
    m_bInicializado = 0;
    return 1;
  }
  // Kept aside for the log, as LimpiaCampos overwrites it on the next line.
  const int32_t iEstado = m_uEstado;
  LimpiaCampos();
  return RechazaAparato("AUPrismaticos", iEstado, m_bInicializado);
}
