/*
 * Carries out a user's knife attack as a state machine. An order enters through
 * AceptaOrdenEnCurso, TomaVictima starts the stalk, and Run moves it from approach to a final run
 * at the victim's back or front, then to the throat cut (Deguella) or the stab (Acuchilla). Both
 * blows reach the victim as an impact message through DaImpacto, and m_bImpactoDado records that
 * it was sent. Endings go through Para, which releases the victim, movement, animation and knife
 * mark before clearing the fields.
 */
#include "Juego/Manejables/AUAcuchillar.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kManejoEspaldaCuchillo = 5, kManejoFrenteCuchillo = 2;
constexpr float kCercaCuchillo2 = 6400.0f;  // 80 units
constexpr uint32_t kSonidoCuchillo = SECodigo("CUCH");
// 23 degrees as a binary angle (half a turn is 2^31).
constexpr int64_t kToleranciaGarganta = int64_t(23) * (int64_t(1) << 31) / 180;

constexpr const char* kNombresEstadoCuchillo[] = {"INACTIVA",         "ACERCANDOSE",  "BUSCANDO_CARA",
                                          "BUSCANDO_ESPALDA", "ACUCHILLANDO", "DEGOLLANDO"};

// Each sequence below is looked up on its first use and kept in a static, so later calls do not
// search by name again.
int32_t SecuenciaCuchillo(const char* szNombre) { return FindGlobalSequence(szNombre, false); }
int32_t SecCuello() {
  static const int32_t s = SecuenciaCuchillo("CUCHILLO_CUELLO");
  return s;
}
int32_t SecCostado() {
  static const int32_t s = SecuenciaCuchillo("CUCHILLO_COSTADO");
  return s;
}
int32_t SecEnTierra() {
  static const int32_t s = SecuenciaCuchillo("CUCHILLO_EN_TIERRA");
  return s;
}
int32_t SecEnemigoEnTierra() {
  static const int32_t s = SecuenciaCuchillo("CUCHILLO_ENEMIGO_EN_TIERRA");
  return s;
}
int32_t SecAmbosEnTierra() {
  static const int32_t s = SecuenciaCuchillo("CUCH_EN_TIERRA_A_EN_TIERRA");
  return s;
}


void ApartableCuchillo(CBicho* p, bool b) {
  if (p && p->m_pMotor) p->m_pMotor->SetApartable(b);
}

}  // namespace

// A tied or stunned victim counts as on the ground whatever its logical state.
bool AUAcuchillar::VictimaEnSuelo(const CBicho* v) {
  if (v->m_uFlagsVisibilidad[0] & (FV_ATADO_Y_AMORDAZADO | FV_ATONTADO)) return true;
  const int32_t e = EstadoLogicoDe(v);
  return e == EL_TUMBADO || e == EL_AGACHADO;
}

bool AUAcuchillar::GargantaAlcanzable() const {
  if (!m_pVictima || m_pBicho->m_eEstadoFisico == FST_AGACHADO) return false;
  const float dz = m_pVictima->m_Pos.vPos.z - m_pBicho->m_Pos.vPos.z;
  if (!(dz > -10.0f && dz < 10.0f)) return false;
  // Unsigned subtraction wraps round the circle. With the attacker at 5 degrees, the victim at 355
  // and a sequence angle of 0, the difference is 10 degrees, not -350, and is within the 23
  // allowed.
  const uint32_t d = m_pBicho->m_aAngulo - m_pVictima->m_aAngulo - uint32_t(m_pUsuario->GetAngGenSecuencia(SecCuello()));
  // Half a turn reads as the largest positive difference.
  const int64_t dif = d == 0x80000000u ? int64_t(0x7FFFFFFF) : int64_t(int32_t(d));
  return std::llabs(dif) < kToleranciaGarganta;
}

// Only forgets the state. It tells neither the victim nor the movement, so a running action must
// go through Para.
void AUAcuchillar::LimpiaCampos() {
  m_iEstado = INACTIVA;
  m_pVictima = nullptr;
  m_bCorrer = 0;
  m_bReservado = 0;
  m_iFrameImpacto = 0;
  m_bImpactoDado = 0;
  m_iSecuencia = -1;
}

void AUAcuchillar::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}

int32_t AUAcuchillar::Init(const CMsb* pNodo) {
  LimpiaCampos();
  PrecargaSonido(kSonidoCuchillo);
  return CAcUsuario::Init(pNodo);
}

bool AUAcuchillar::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_ACUCHILLA:
      TomaVictima(pOrden);
      return true;
    case V_DEJA_DE_IR:
      // Only the approach states can be called off. During a blow the order is still reported as
      // accepted, but the blow plays on.
      if (m_iEstado < ACERCANDOSE || m_iEstado > BUSCANDO_ESPALDA) return true;
      if (EstadoLogicoDe(m_pBicho) != EL_NORMAL) {
        Para(PARA_FIN);
        return true;
      }
      // A unit in the normal state brakes first; Run ends the action once the movement is no
      // longer executing.
      m_pUsuario->FrenaMovimiento();
      m_iEstado = FRENANDO;
      return true;
    default:
      return false;
  }
}

void AUAcuchillar::Apartables(bool bApartable) {
  ApartableCuchillo(m_pVictima, bApartable);
  ApartableCuchillo(m_pBicho, bApartable);
}

// m_pVictima is deliberately left set: Para may still have to land a pending blow on it after this
// call. The caller replaces or clears it.
void AUAcuchillar::SueltaVictima() {
  if (!m_pVictima) return;
  m_pVictima->RecibeMensaje(MSG_DEJO_DE_ACECHARTE_SIGILOSO, reinterpret_cast<intptr_t>(m_pBicho));
  Apartables(true);
}

// A new victim hands the stalk over; a blow under way still lands on the old one.
void AUAcuchillar::TomaVictima(const TOrdenUsuario* pOrden) {
  if (m_iEstado == DEGOLLANDO) m_pUsuario->DesenganchaAnimacion();
  if (m_iEstado == ACUCHILLANDO || m_iEstado == DEGOLLANDO) {
    // Must come before m_iSecuencia and m_pVictima change, since both still belong to the old
    // blow. A throat cut has already sent its impact, so normally only a stab lands late here.
    m_pUsuario->ParaSecuencia();
    if (!m_bImpactoDado && m_pVictima) DaCuchillada();
    m_pUsuario->SaltaSecuenciaAlFinal(m_iSecuencia);
  }
  SueltaVictima();
  auto* pNueva = static_cast<CBicho*>(pOrden->u.pBicho);
  if (!pNueva || !(pNueva->m_uFlagsCursor & FL_CUR_ACUCHILLABLE)) {
    // Cleared before Para, so that the old victim, already released above, is not sent the release
    // message twice.
    m_pVictima = nullptr;
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  m_pVictima = pNueva;
  m_bImpactoDado = 0;
  m_iSecuencia = -1;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetBichoSinColision(pNueva);
  pNueva->RecibeMensaje(MSG_TE_ACECHO_SIGILOSO, reinterpret_cast<intptr_t>(m_pBicho));
  MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_CUCHILLO, true);
  m_bCorrer = pOrden->iSubtipo == 1 ? 1 : 0;
  const bool bAgachado = m_pBicho->m_eEstadoFisico == FST_AGACHADO;
  // A crouching attacker skips the approach from behind. A standing one tries it first, and tries
  // the front only if that returns non-zero; the order is refused when no permitted approach can
  // start.
  if ((bAgachado || Acercate(kManejoEspaldaCuchillo) != 0) && Acercate(kManejoFrenteCuchillo) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  m_iEstado = ACERCANDOSE;
  m_pUsuario->SetActuando(true);
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

// Zero means the movement was accepted; the callers rely on that.
int32_t AUAcuchillar::Acercate(int32_t iTipoManejo) { return m_pUsuario->VeABicho(m_pVictima, iTipoManejo, m_bCorrer != 0); }

void AUAcuchillar::Run() {
  CAcUsuario::Run();
  // A dead victim ends the stalk but not a blow under way. The throat cut sends its impact at the
  // start, so its animation must be able to finish on a dead victim. Losing the knife ends the
  // action in any state.
  if (!m_pVictima || (m_pVictima->EstaMuerto() && m_iEstado != ACUCHILLANDO && m_iEstado != DEGOLLANDO) ||
      !m_pBicho->ContieneTipo(INFO_ESPECIAL_CUCHILLO)) {
    Para(PARA_FIN);
    return;
  }
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  const bool bJugando = m_pUsuario->GetEstadoSecuencia() == 1;
  switch (m_iEstado) {
    case ACERCANDOSE:
      RunAcercandose(e);
      return;
    case BUSCANDO_CARA:
      if (e == GestorMovimiento::CUMPLIDO) Acuchilla();
      else if (e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      return;
    case BUSCANDO_ESPALDA: {
      if (e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      // Also returns for FALLADO, after Para has set m_pVictima to null, so the code below always
      // has a victim.
      if (e != GestorMovimiento::CUMPLIDO) return;
      // The throat test is not repeated: a victim that went down meanwhile is stabbed.
      const int32_t v = EstadoLogicoDe(m_pVictima);
      const bool bDePie = v == EL_NORMAL || v == EL_VENTANA_LATERAL || v == EL_PARAPETADO_DE_PIE || v == EL_MEDIA_ALTURA;
      // The throat cut needs both units upright: the attacker in the normal state and the victim
      // in one of the four standing states. Any other pair gets a stab.
      if (EstadoLogicoDe(m_pBicho) == EL_NORMAL && bDePie) Deguella();
      else Acuchilla();
      return;
    }
    case ACUCHILLANDO:
      if (!bJugando) Para(PARA_FIN);
      else if (m_pUsuario->EnFrameSecuencia(m_iSecuencia, m_iFrameImpacto)) DaCuchillada();
      return;
    case DEGOLLANDO:
      // Nothing is left to deliver, because Deguella has already sent the impact; this only waits
      // for the sequence to end.
      if (!bJugando) Para(PARA_FIN);
      return;
    case FRENANDO:
      if (e != GestorMovimiento::EJECUTANDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUAcuchillar::RunAcercandose(int32_t e) {
  if (e == GestorMovimiento::CUMPLIDO) {
    Acuchilla();
    return;
  }
  if (e == GestorMovimiento::FALLADO) {
    Para(PARA_FIN);
    return;
  }
  // Until the attacker is within 80 units (6400 is the squared distance) with a clear line, the
  // first movement simply continues. The choice between back and front is made only then, from
  // where both units are at that moment.
  if (e != GestorMovimiento::EJECUTANDO || !EstaCercaYConLinea(m_pBicho, m_pVictima, m_pUsuario->GetFlagsMovimiento(false), kCercaCuchillo2))
    return;
  // The state changes only if the new movement is accepted; otherwise the attack falls through to
  // the front.
  if (GargantaAlcanzable() && Acercate(kManejoEspaldaCuchillo) == 0) {
    m_iEstado = BUSCANDO_ESPALDA;
    return;
  }
  m_iEstado = BUSCANDO_CARA;
  Acercate(kManejoFrenteCuchillo);
}

void AUAcuchillar::Acuchilla() {
  // Holds both units in place for the blow; SueltaVictima turns this back on.
  Apartables(false);
  m_pUsuario->GiraHaciaPos(m_pVictima->m_Pos.vPos);
  const int32_t a = EstadoLogicoDe(m_pBicho);
  const bool bAtacanteEnSuelo = a == EL_TUMBADO || a == EL_AGACHADO || a > EL_MEDIA_ALTURA;
  const bool bVictimaEnSuelo = VictimaEnSuelo(m_pVictima);
  // The sequence depends on who is on the ground: both, only the attacker, only the victim, or
  // neither. Attacker states above EL_MEDIA_ALTURA count as on the ground too.
  if (bAtacanteEnSuelo) m_iSecuencia = bVictimaEnSuelo ? SecAmbosEnTierra() : SecEnTierra();
  else m_iSecuencia = bVictimaEnSuelo ? SecEnemigoEnTierra() : SecCostado();
  m_pUsuario->LanzaSecuencia(m_iSecuencia);
  // A mark under frame 4, or none, strikes on the first frame rather than never.
  m_iFrameImpacto = 0;
  const bool bTiene = m_pBicho->Anim_TieneSecuencia(m_iSecuencia);
  // The blow lands four frames before the mark: a mark at 10 strikes on frame 6, and a mark at 3
  // gives -1, raised to 0.
  if (bTiene) m_iFrameImpacto = std::max(0, m_pBicho->Anim_GetMarcaTiempo(m_iSecuencia, nullptr) - 4);
  m_pVictima->RecibeMensaje(MSG_NO_TE_MUEVAS_QUE_TE_VOY_A_ACHUCHILLAR, 0);
  m_iEstado = ACUCHILLANDO;
  // Without the sequence there is no frame to wait for, and Run would end the action with no blow
  // struck, so it lands now.
  if (!bTiene) DaCuchillada();
}

void AUAcuchillar::Deguella() {
  Apartables(false);
  m_pUsuario->EnganchaAnimacion(m_pVictima);
  m_iSecuencia = SecCuello();
  // Uses the same sequence angle as GargantaAlcanzable, so the difference measured there is
  // exactly the turn made here.
  m_pUsuario->Gira(m_pVictima->m_aAngulo + uint32_t(m_pUsuario->GetAngGenSecuencia(m_iSecuencia)));
  m_pUsuario->LanzaSecuencia(m_iSecuencia);
  m_iFrameImpacto = m_pUsuario->GetNumFrames(m_iSecuencia);
  // The impact goes out as the animation starts, so no later frame is checked for it and an
  // interrupted cut does not strike again.
  DaImpacto(IMPACTO_DEGUELLO);
  m_iEstado = DEGOLLANDO;
}

void AUAcuchillar::DaCuchillada() {
  TocaSonido(kSonidoCuchillo, m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, m_pBicho->m_szToken, 0.75f);
  DaImpacto(IMPACTO_CUCHILLADA);
}

void AUAcuchillar::DaImpacto(int32_t iTipo) {
  TImpacto impacto;
  impacto.InitDeTabla(iTipo);
  const TVector3& v = m_pBicho->m_Pos.vPos;
  // The message and the impact live on this stack frame, so the receiver must not keep pointers to
  // them after RecibeMensaje returns.
  TMensajeImpacto m{m_pBicho, nullptr, &impacto, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
  // Set before sending, so a call to Para from inside the message handling would not strike a
  // second time.
  m_bImpactoDado = 1;
  m_pVictima->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
}

// How it ends depends on iModo. A new order or PARA_CORRIENDO lands a pending stab and jumps the
// sequence to its end; PARA_FIN and PARA_TELETRANSPORTE just stop the sequence, and an unsent blow
// is dropped.
void AUAcuchillar::Para(int32_t iModo) {
  SueltaVictima();
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
    m_pUsuario->DesenganchaAnimacion();
    if (iModo == PARA_NUEVA_ORDEN || iModo == PARA_CORRIENDO) {
      m_pUsuario->ParaSecuencia();
      if ((m_iEstado == ACUCHILLANDO || m_iEstado == DEGOLLANDO) && !m_bImpactoDado && m_pVictima) DaCuchillada();
      if (m_iEstado == ACUCHILLANDO || m_iEstado == DEGOLLANDO) m_pUsuario->SaltaSecuenciaAlFinal(m_iSecuencia);
    }
    if (iModo == PARA_TELETRANSPORTE || iModo == PARA_FIN) m_pUsuario->ParaSecuencia();
  }
  if (m_pBicho) MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_CUCHILLO, false);
  // Has to be last, because the steps above still read the state, victim and sequence.
  LimpiaCampos();
}

void AUAcuchillar::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && m_pBicho && m_pBicho->ContieneTipo(INFO_ESPECIAL_CUCHILLO)) PonBitOrden(pInfo, BIT_CUCHILLO);
}

void AUAcuchillar::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // The state indexes the name table, so one without an entry prints as DESCONOCIDO instead of
  // reading past the end.
  const bool bConNombre = m_iEstado >= 0 && m_iEstado < int32_t(std::size(kNombresEstadoCuchillo));
  std::string s = std::string("Estado: ") + (bConNombre ? kNombresEstadoCuchillo[m_iEstado] : "DESCONOCIDO") + " ";
  if (m_pVictima) s += std::string("\nBicho a acuchillar: ") + m_pVictima->m_szToken;
  pTraza->AddEntry("AcUsuario: ", "AU_ACUCHILLAR", s.c_str());
}

// The own fields: state, victim, then run and spare bytes, two zero bytes, the impact frame, the
// delivered byte, three zero bytes and the sequence id (16 bytes).
int32_t AUAcuchillar::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  // An uninitialised action has no fields of its own in the stream, neither written nor expected.
  if (!m_bInicializado) return 0;
  uint8_t aRelleno[3] = {};
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaBicho(bGraba, &m_pVictima, p) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_bCorrer, 1) == 0 && GrabaCargaCampo(p, bGraba, &m_bReservado, 1) == 0 &&
                     GrabaCargaCampo(p, bGraba, aRelleno, 2) == 0 && GrabaCargaCampo(p, bGraba, &m_iFrameImpacto, 4) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_bImpactoDado, 1) == 0 && GrabaCargaCampo(p, bGraba, aRelleno, 3) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_iSecuencia, 4) == 0;
  // Limits on what a load may bring in: a known state, flags of 0 or 1, and a victim for every
  // state except INACTIVA. A save is not held to them.
  const bool bEstadoBien = m_iEstado >= INACTIVA && m_iEstado < NUM_ESTADOS && m_bCorrer <= 1 && m_bImpactoDado <= 1 &&
                           (m_iEstado == INACTIVA || m_pVictima);
  if (bBien && (bGraba || bEstadoBien)) return 0;
  if (bBien) GLOG("ERR: AUAcuchillar: estado %d desconocido o sin victima\n", m_iEstado);
  // After a stream error or rejected values, the action is left empty and uninitialised, so no
  // half-read state remains.
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}
