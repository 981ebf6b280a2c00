/*
 * Drives three lure actions: switching a placed decoy through the carried trigger, laying a decoy
 * at an ordered point, and putting a doll down beside the member before sending it off. Switching
 * is done wholly within the order call. The other two find the carried item when the order
 * arrives, start a movement, and let Run poll movement and sequence until the item leaves the
 * container. Para closes a running action: it finishes a drop already begun, releases the acting
 * flag and clears the fields. m_bSoltado carries the fact that the drop is settled from one step
 * to the next.
 */
#include "Juego/Manejables/AccionesSenuelo.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/InfoSenuelo.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"
#include "Base/Distancias.h"

namespace {

using GM = GestorMovimiento;
// Given both to the search for the doll's drop place and to the fit test at the drop itself, so
// that the two judge the place by the same rule.
constexpr int32_t kAproxDelante = 4;

struct TSecuenciasSoltar {
  int32_t iDePie = FindGlobalSequence("SOLTAR", false);
  int32_t iEnTierra = FindGlobalSequence("SOLTAR_EN_TIERRA", false);
};
// The static is built on the first call, so the names are not looked up while the program is still
// starting; the numbers found then serve every later drop, of decoy and doll alike.
const TSecuenciasSoltar& SecuenciasSoltar() {
  static const TSecuenciasSoltar s;
  return s;
}

// The decoy the carried trigger switches; null without one.
CBicho* SenueloDeActivador(const CBicho* pActivador) {
  const TInfoActivador* pInfo = InfoActivadorDe(pActivador);
  return pInfo ? pInfo->pSenuelo : nullptr;
}


}  // namespace

// ---- Switching the placed decoy ----

bool AUManejarSenuelo::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  // The result tells whether the verb belongs to this action, not whether the switch worked: a
  // broken decoy also gives true, along with the refusal sound.
  if (!pOrden || (pOrden->eVerbo != V_ACTIVA_SENUELO && pOrden->eVerbo != V_DESACTIVA_SENUELO)) return false;
  CBicho* pActivador = m_pBicho->BuscaContenidoPorTipo(INFO_ESPECIAL_ACTIVADOR);
  if (!pActivador) return true;  // swallowed without a reply
  const TInfoSenuelo* pSenuelo = InfoSenueloDe(SenueloDeActivador(pActivador));
  const bool bPuede = pSenuelo && pSenuelo->bRoto == 0;
  if (bPuede) {
    const bool bEnciende = pOrden->eVerbo == V_ACTIVA_SENUELO;
    // The acting flag is up only while the trigger handles its message, since Para below takes it
    // down within the same call. The message goes to the trigger, not straight to the decoy.
    m_pUsuario->SetActuando(true);
    pActivador->RecibeMensaje(bEnciende ? MSG_ENCIENDE_SENUELO : MSG_APAGA_SENUELO, 0);
    TocaSonidoESA(m_pBicho, bEnciende ? ESA_EMPEZAR : ESA_ORDEN_CUMPLIDA);
  } else {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
  }
  Para(PARA_FIN);
  return true;
}

// No state lives on between calls, so the acting flag is all there is to release, whatever the
// mode.
void AUManejarSenuelo::Para(int32_t /*iModo*/) {
  if (m_pUsuario) m_pUsuario->SetActuando(false);
}

// With the trigger: a placed decoy no longer offers to be placed, and close by its state shows.
void AUManejarSenuelo::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  if (CBicho* pActivador = m_pBicho->BuscaContenidoPorTipo(INFO_ESPECIAL_ACTIVADOR)) {
    PonBitOrden(pInfo, BIT_ACTIVADOR);
    CBicho* pSenuelo = SenueloDeActivador(pActivador);
    // Without a container the decoy is out in the world, which is what counts as placed here.
    if (pSenuelo && !pSenuelo->m_pContenidoEn) {
      QuitaBitOrden(pInfo, BIT_SENUELO);
      const TInfoSenuelo* pEstado = InfoSenueloDe(pSenuelo);
      // The distance is compared squared: 300 * 300 = 90000, and as the test is strict a decoy at
      // exactly 300 shows no state. One in another scenario shows none either, however near its
      // coordinates are.
      if (pEstado && pSenuelo->m_iEscenario == m_pBicho->m_iEscenario &&
          Distancia2(pSenuelo->m_Pos.vPos, m_pBicho->m_Pos.vPos) < DISTANCIA2_SENUELO)
        pInfo->m_uEstado |= pEstado->bEncendido ? FLAG_SENUELO_ENCENDIDO : FLAG_SENUELO_APAGADO;
    }
  }
  // Must come after the trigger part, which may have taken this bit off: a member with one decoy
  // placed and another still carried can lay the second.
  if (m_pBicho->ContieneTipo(INFO_ESPECIAL_SENUELO)) PonBitOrden(pInfo, BIT_SENUELO);
}

void AUManejarSenuelo::DebugInfo(DebugTraceList* pTraza) {
  if (pTraza) pTraza->AddEntry("AcUsuario: ", "AU_MANEJARSENUELO", "NO HAY INFO DE DEBUG");
}

// ---- Laying the decoy ----

void AUPonerSenuelo::LimpiaCampos() {
  // Only forgets the drop; a carried decoy stays in the container. Where a drop may be under way,
  // TerminaSoltar has to run first, because it needs the state and the pointer wiped here.
  m_uEstado = INACTIVO;
  m_pSenuelo = nullptr;
  m_bSoltado = 0;
}

void AUPonerSenuelo::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}

int32_t AUPonerSenuelo::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

// Read from the posture at each call and not kept from the launch, so the launch and the time mark
// checks agree as long as the posture holds. Anything but EL_NORMAL takes the ground sequence.
int32_t AUPonerSenuelo::Secuencia() const {
  return EstadoLogicoDe(m_pBicho) == EL_NORMAL ? SecuenciasSoltar().iDePie : SecuenciasSoltar().iEnTierra;
}

// Down at the member's feet, when it is still carried.
void AUPonerSenuelo::Suelta() {
  // A decoy that has already left this member's container is not touched, so m_bSoltado and
  // TrasSoltar follow a real removal only.
  if (!m_pSenuelo || m_pSenuelo->m_pContenidoEn != m_pBicho) return;
  m_pBicho->SacaDeContenedorEnPos(m_pSenuelo, m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho->m_iEscenario);
  m_bSoltado = 1;
  TrasSoltar();
}

int32_t AUPonerSenuelo::VerboPoner() const { return V_PON_SENUELO; }
int32_t AUPonerSenuelo::TipoObjeto() const { return INFO_ESPECIAL_SENUELO; }

// Completes a drop that is being cut short. While still YENDO the member has not reached the
// point, so the decoy stays with him.
void AUPonerSenuelo::TerminaSoltar() {
  if (m_uEstado == PONIENDO && !m_bSoltado) Suelta();
}

bool AUPonerSenuelo::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  if (pOrden->eVerbo == V_DEJA_DE_IR) {
    // The drop is settled before the fields are cleared. Para then finds INACTIVO, so its own
    // TerminaSoltar does nothing and it is left with the movement and the flag.
    TerminaSoltar();
    m_pUsuario->ParaSecuencia();
    LimpiaCampos();
    Para(PARA_FIN);
    return true;
  }
  if (pOrden->eVerbo != VerboPoner()) return false;
  // A new order during a drop completes the old one first. With two decoys carried, the first goes
  // down here and the search below finds the second; with just one, the search finds nothing and
  // the order ends there.
  TerminaSoltar();
  m_pUsuario->ParaSecuencia();
  LimpiaCampos();
  m_pSenuelo = m_pBicho->BuscaContenidoPorTipo(TipoObjeto());
  if (!m_pSenuelo) {
    // Silent for the decoy; a derived action can answer here. The order counts as taken either
    // way.
    SinObjeto();
    Para(PARA_FIN);
    return true;
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_pUsuario->SetActuando(true);
  m_pUsuario->IrAPunto(pOrden->u.pos, pOrden->iSubtipo == 1);
  m_uEstado = YENDO;
  return true;
}

// The decoy leaves the hand at the sequence's time mark, or on its first frame when it has none.
void AUPonerSenuelo::MomentoSoltar() {
  if (m_bSoltado) return;
  const int32_t iSecuencia = Secuencia();
  bool bMomento = false;
  if (m_pUsuario->TieneMarcasTiempo(iSecuencia)) {
    bMomento = m_pUsuario->EnMarcaTiempo(iSecuencia);
  } else if (m_pUsuario->EnFrameSecuencia(iSecuencia, 0)) {
    GLOG("WAR: %s: Secuencia %d no tiene marca de tiempo\n", m_pBicho->m_szToken, iSecuencia);
    bMomento = true;
  }
  if (bMomento) Suelta();
}

void AUPonerSenuelo::Run() {
  CAcUsuario::Run();
  switch (m_uEstado) {
    case YENDO: {
      const int32_t e = m_pUsuario->GetEstadoMovimiento();
      if (e == GM::CUMPLIDO) {
        // The decoy is laid at the member's own position, so he must not be moved aside from here
        // on.
        if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
        m_pUsuario->LanzaSecuencia(Secuencia());
        m_uEstado = PONIENDO;
        // The first frame is this tick's: the player moves on after the action.
        if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO) MomentoSoltar();
      } else if (e == GM::FALLADO) {
        // The state is still YENDO, so Para leaves the decoy in the container.
        Para(PARA_FIN);
      }
      return;
    }
    case PONIENDO:
      if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO) {
        MomentoSoltar();
        return;
      }
      // The sequence is no longer playing. If its mark never came up, the state is still PONIENDO
      // and m_bSoltado still 0, so the TerminaSoltar inside Para lays the decoy now.
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// The motor stays not apartable: the member keeps its place over the decoy.
void AUPonerSenuelo::Para(int32_t iModo) {
  TerminaSoltar();
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
    // An impact leaves the sequence player alone; the other modes cut the drop sequence.
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
  }
  LimpiaCampos();
}

// The bit is shared with AUManejarSenuelo, which may remove it but puts it back for a carried
// decoy, so the result does not depend on which of the two runs first.
void AUPonerSenuelo::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && m_pBicho && m_pBicho->ContieneTipo(INFO_ESPECIAL_SENUELO))
    PonBitOrden(pInfo, AUManejarSenuelo::BIT_SENUELO);
}

void AUPonerSenuelo::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const std::string s = std::string("Estado: ") + (m_uEstado == PONIENDO ? "PONIENDO" : "DESCONOCIDO") + " ";
  pTraza->AddEntry("AcUsuario: ", "AU_PONERSENUELO", s.c_str());
}

// One routine saves and loads, so the order of the calls is the layout of the saved data and must
// stay the same in both directions.
int32_t AUPonerSenuelo::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bMal = GrabaCargaCampo(p, bGraba, &m_uEstado, 4) || GrabaCargaBicho(bGraba, &m_pSenuelo, p) ||
                    GrabaCargaCampo(p, bGraba, &m_bSoltado, 1);
  // Checked on loading only: state 2 without a decoy, for instance, is refused, and the action is
  // left cleared and not initialised. Any state but INACTIVO needs its decoy.
  const bool bValido = m_uEstado >= INACTIVO && m_uEstado < NUM_ESTADOS && m_bSoltado <= 1 &&
                       (m_uEstado == INACTIVO || m_pSenuelo);
  if (!bMal && (bGraba || bValido)) return 0;
  if (!bMal) GLOG("ERR: AUPonerSenuelo: estado %d desconocido\n", m_uEstado);
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}

// ---- The wind-up doll ----

void AUUsarMuneco::LimpiaCampos() {
  m_uEstado = ST_INACTIVO;
  m_bSoltado = 0;
  m_pMuneco = nullptr;
  m_PosSoltar = m_PosDestino = TDescriptorPos{};
}

void AUUsarMuneco::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}

int32_t AUUsarMuneco::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

bool AUUsarMuneco::Llevado() const { return m_pBicho->m_pPortador != nullptr; }

void AUUsarMuneco::Rechaza() {
  TocaSonidoESA(m_pBicho, ESA_NEGACION);
  Para(PARA_FIN);
}

// Only standing and crouched have a drop sequence here; any other posture gives -1, which goes on
// to the sequence calls as it is.
int32_t AUUsarMuneco::Secuencia() const {
  switch (EstadoLogicoDe(m_pBicho)) {
    case EL_NORMAL: return SecuenciasSoltar().iDePie;
    case EL_AGACHADO: return SecuenciasSoltar().iEnTierra;
    default: return -1;
  }
}

bool AUUsarMuneco::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden || pOrden->eVerbo != V_USA_MUNECO) return false;
  // Kept in the action because Suelta needs the point much later, after the turn and part of the
  // sequence.
  m_PosDestino = pOrden->u.pos;
  m_pMuneco = m_pBicho->BuscaContenidoPorTipo(INFO_ESPECIAL_MUNECO);
  if (Llevado() || !m_pMuneco) {
    Rechaza();
    return true;
  }
  TDescriptorPos pos{};
  // The drop place is looked for before anything moves: the member turns towards it, not towards
  // the doll's destination, and the order is refused if there is none.
  if (!BuscaPosJuntoABicho(m_pMuneco, m_pBicho, &pos.vPos, &pos.pSector, kAproxDelante)) {
    Rechaza();
    return true;
  }
  m_PosSoltar = pos;
  m_pUsuario->GiraHaciaPos(m_PosSoltar.vPos);
  m_uEstado = ST_GIRANDO_PARA_SOLTAR_MUNECO;
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  return true;
}

// The place was found when the order came; the turn and the sequence lie in between, so it is
// tested again at the moment of the drop, with the facing the member has by then.
bool AUUsarMuneco::CabeMuneco() const {
  return CabeBichoEnPos(m_pBicho, m_pMuneco, m_PosSoltar.vPos, m_PosSoltar.pSector, m_pBicho->m_aAngulo, kAproxDelante);
}

// Down beside the member, then off towards the point.
void AUUsarMuneco::Suelta() {
  if (!m_pMuneco || m_pMuneco->m_pContenidoEn != m_pBicho) return;
  m_pUsuario->SetActuando(true);
  m_pBicho->SacaDeContenedorEnPos(m_pMuneco, m_PosSoltar.vPos, m_PosSoltar.pSector, m_pBicho->m_iEscenario);
  // Sent after the removal, so the doll is already out of the container when it gets its point.
  // The parameter is the address of m_PosDestino.
  m_pMuneco->RecibeMensaje(MSG_ACTIVA_MUNECO, reinterpret_cast<intptr_t>(&m_PosDestino));
}

void AUUsarMuneco::Run() {
  CAcUsuario::Run();
  switch (m_uEstado) {
    case ST_GIRANDO_PARA_SOLTAR_MUNECO: {
      const int32_t e = m_pUsuario->GetEstadoMovimiento();
      if (!m_pMuneco || e == GM::FALLADO) {
        Para(PARA_FIN);
      } else if (e != GM::EJECUTANDO) {
        // Any movement state but EJECUTANDO and FALLADO counts as turned, not just CUMPLIDO.
        m_pUsuario->SetActuando(true);
        if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
        m_pUsuario->LanzaSecuencia(Secuencia());
        m_uEstado = ST_SOLTANDO_MUNECO;
      }
      return;
    }
    case ST_SOLTANDO_MUNECO: {
      if (Llevado() || !m_pMuneco) {
        Para(PARA_FIN);
        return;
      }
      const int32_t iSecuencia = Secuencia();
      if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO) {
        // The flag goes up even when the doll does not fit: a blocked place is tried once, not on
        // each later frame, and the doll stays with the member.
        if (!m_bSoltado && m_pUsuario->EnMarcaTiempo(iSecuencia)) {
          if (CabeMuneco()) Suelta();
          m_bSoltado = 1;
        }
        return;
      }
      // A sequence without marks gives no moment while it plays, so the doll goes down at its end.
      // If there are marks but none came up, the flag stays 0 and Para makes the attempt.
      if (!m_bSoltado && !m_pUsuario->TieneMarcasTiempo(iSecuencia)) {
        if (CabeMuneco()) Suelta();
        m_bSoltado = 1;
      }
      Para(PARA_FIN);
      return;
    }
    default:
      return;
  }
}

void AUUsarMuneco::Para(int32_t iModo) {
  if (m_pUsuario) {
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    // Only a drop already begun is completed; stopped during the turn, the member keeps the doll.
    // This needs the state, doll and place, so LimpiaCampos comes last.
    if (!m_bSoltado && m_uEstado == ST_SOLTANDO_MUNECO && m_pMuneco) {
      m_pUsuario->SaltaSecuenciaAlFinal(Secuencia());
      if (CabeMuneco()) Suelta();
    }
  }
  // Gives back what Run took away when the drop sequence started.
  if (m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  LimpiaCampos();
}

void AUUsarMuneco::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && m_pBicho && m_pBicho->ContieneTipo(INFO_ESPECIAL_MUNECO)) PonBitOrden(pInfo, BIT_MUNECO);
}

void AUUsarMuneco::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  static constexpr const char* kFases[] = {"ST_INACTIVO", "ST_GIRANDO_PARA_SOLTAR_MUNECO", "ST_SOLTANDO_MUNECO"};
  std::string s = "Estado: ";
  s += m_uEstado >= ST_INACTIVO && m_uEstado < NUM_ESTADOS ? kFases[m_uEstado] : "DESCONOCIDO";
  // The literal is split because a hex escape takes in every hex digit that follows: joined up,
  // the e and c of the word would be read as part of the escape.
  s += " \nMu\xF1" "eco soltado: ";
  s += m_bSoltado ? "SI" : "NO";
  pTraza->AddEntry("AcUsuario: ", "AU_USAR_MU\xD1" "ECO", s.c_str());
}

int32_t AUUsarMuneco::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bMal = GrabaCargaCampo(p, bGraba, &m_uEstado, 4) || GrabaCargaCampo(p, bGraba, &m_bSoltado, 1) ||
                    GrabaCargaBicho(bGraba, &m_pMuneco, p) || GrabaCargaPosicion(bGraba, &m_PosSoltar, p) ||
                    GrabaCargaPosicion(bGraba, &m_PosDestino, p);
  // As with the decoy, a loaded state other than ST_INACTIVO must come with its doll; the two
  // positions are not examined.
  const bool bValido = m_uEstado >= ST_INACTIVO && m_uEstado < NUM_ESTADOS && m_bSoltado <= 1 &&
                       (m_uEstado == ST_INACTIVO || m_pMuneco);
  if (!bMal && (bGraba || bValido)) return 0;
  if (!bMal) GLOG("ERR: AUUsarMuneco: estado %d desconocido\n", m_uEstado);
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}
