/*
 * Carries out four close-range actions: breaking a neck, knocking out or pushing, gagging, and
 * injecting with a syringe. They share one course: an order reaches Empieza(), which checks the
 * victim and starts the walk; Run() reads the movement status each tick and goes on to the turn
 * and the animation; Para() undoes what was set up and clears the fields. The effect on the victim
 * is a message. The neck, the gag and the syringe send it as the animation starts, while the blow
 * waits for a time mark or the sequence's end and is still dealt if the action is stopped first.
 */
#include "Juego/Manejables/AccionesCuerpoACuerpo.h"

#include <iterator>
#include <span>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kManejoJuntoCaC = 2, kManejoDetrasCaC = 5;
constexpr int32_t kImpactoCuello = 3;
constexpr uint32_t kSonidoAtontar = SECodigo("ATNT");

// Indexed by the state number, so the order must follow the action's states. NombreCaC() catches a
// number outside the table.
constexpr const char* kNombresRomperCuello[] = {"inactivo",
                                                "yendo detr\xE1s del enemigo",
                                                "girando hacia el enemigo",
                                                "levant\xE1ndose",
                                                "agach\xE1ndose",
                                                "yendo al cuello del enemigo",
                                                "matando al enemigo",
                                                "frenando"};
constexpr const char* kNombresAtontar[] = {"inactivo", "yendo", "girando", "atontando"};
constexpr const char* kNombresAmordazar[] = {"inactivo", "yendo", "girando", "amordazando"};

const char* NombreCaC(std::span<const char* const> nombres, int32_t i) {
  // The index is checked at both ends: with four names, 3 gives the last one, while 4 or -1 gives
  // DESCONOCIDO.
  return i >= 0 && i < int32_t(nombres.size()) ? nombres[i] : "DESCONOCIDO";
}
void PanelCaC(DebugTraceList* pTraza, const char* szTitulo, const char* szEstado) {
  if (pTraza) pTraza->AddEntry("AcUsuario: ", szTitulo, (std::string("Estado: ") + szEstado + "\n").c_str());
}

int32_t SecuenciaCaC(const char* szNombre) { return FindGlobalSequence(szNombre, false); }
// The blow sequences by (attacker crouched, victim down, push).
int32_t SecuenciaGolpe(bool bAgachado, bool bVictimaEnSuelo, bool bEmpuja) {
  // All eight names are looked up once, on the first call. For instance a crouched attacker who
  // knocks out a standing victim reads s[1][0][0], ATONTAR_EN_TIERRA, and a standing one who
  // pushes a victim on the ground reads s[0][1][1], EMPUJAR_ENEMIGO_EN_TIERRA.
  static const int32_t s[2][2][2] = {
      {{SecuenciaCaC("ATONTAR"), SecuenciaCaC("EMPUJAR")},
       {SecuenciaCaC("ATONTAR_ENEMIGO_EN_TIERRA"), SecuenciaCaC("EMPUJAR_ENEMIGO_EN_TIERRA")}},
      {{SecuenciaCaC("ATONTAR_EN_TIERRA"), SecuenciaCaC("EMPUJAR_EN_TIERRA")},
       {SecuenciaCaC("ATONTAR_EN_TIERRA_A_EN_TIERRA"), SecuenciaCaC("EMPUJAR_EN_TIERRA_A_EN_TIERRA")}}};
  return s[bAgachado][bVictimaEnSuelo][bEmpuja];
}

bool Muerto(const CBicho* p) { return (p->m_uFlagsBicho & FL_BICHO_MUERTO) != 0; }
bool Atontado(const CBicho* p) { return p && (p->m_uFlagsVisibilidad[0] & FV_ATONTADO); }
bool EnSuelo(const CBicho* v) {
  // A stunned or tied victim counts as down whatever its logical state says, so the flags are
  // tested first.
  if (v->m_uFlagsVisibilidad[0] & (FV_ATADO_Y_AMORDAZADO | FV_ATONTADO)) return true;
  const int32_t e = EstadoLogicoDe(v);
  return e == EL_TUMBADO || e == EL_AGACHADO;
}
bool Jugando(const CComporUsuario* u) { return u->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO; }
// The binary angle from the unit towards the other.
uint32_t Hacia(const CBicho* a, const CBicho* b) {
  return det::angle_from_atan2(double(b->m_Pos.vPos.y - a->m_Pos.vPos.y), double(b->m_Pos.vPos.x - a->m_Pos.vPos.x));
}
// Takes both units at once, as the pair must be locked and released together. A null unit or one
// without a motor is passed over.
void ApartablesCaC(CBicho* a, CBicho* b, bool bApartable) {
  for (CBicho* p : {a, b})
    if (p && p->m_pMotor) p->m_pMotor->SetApartable(bApartable);
}
CBicho* BichoDeOrden(const TOrdenUsuario* pOrden) { return static_cast<CBicho*>(pOrden->u.pBicho); }

// The own fields read back, checked; a bad state clears the action and fails the load.
int32_t CierraCarga(bool bGraba, bool bBien, bool bEstadoBien, const char* szClase, int32_t iEstado,
                    uint8_t& bInicializado) {
  // A save fails only on the stream; the state check matters for loads alone. The log line is kept
  // for fields that were read well but make no sense, as after a failed read their values mean
  // nothing.
  if (bBien && (bGraba || bEstadoBien)) return 0;
  if (bBien) GLOG("ERR: %s: estado %d desconocido o sin victima\n", szClase, iEstado);
  bInicializado = 0;
  return 1;
}

}  // namespace

// ---- Neck-breaking ----

void AURomperCuello::LimpiaCampos() {
  m_iEstado = INACTIVO;
  m_pVictima = nullptr;
  m_bAcechando = 0;
  m_bEnganchado = 0;
}
void AURomperCuello::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}
int32_t AURomperCuello::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

bool AURomperCuello::Valido() const {
  // Asked again at each stage, because the kill needs a living victim and an attacker whom the
  // Germans have not seen. Being seen halfway therefore ends the action.
  return m_pVictima && !Muerto(m_pVictima) && !(m_pBicho->m_uFlagsBicho & FL_BICHO_VISTO_POR_ALEMANES);
}

bool AURomperCuello::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_ROMPE_CUELLO:
      Empieza(pOrden);
      return true;
    case V_DEJA_DE_IR:
      // A unit walking upright towards the victim brakes first, and Run() calls Para() once the
      // movement is over. The victim stays stalked until then, since only Para() lifts that.
      if (m_iEstado == YENDO_DETRAS && EstadoLogicoDe(m_pBicho) == EL_NORMAL) {
        m_pUsuario->FrenaMovimiento();
        m_iEstado = FRENANDO;
      } else {
        Para(PARA_FIN);
      }
      return true;
    default:
      return false;
  }
}

// A second victim while stalking takes the stalk over without new messages.
void AURomperCuello::Empieza(const TOrdenUsuario* pOrden) {
  m_pVictima = BichoDeOrden(pOrden);
  // Tested before any position is read, as the order may carry a null unit.
  if (!Valido()) {
    Para(PARA_FIN);
    return;
  }
  const double a = det::radians_from_angle(m_pVictima->m_aAngulo);
  const TVector3& v = m_pVictima->m_Pos.vPos;
  // The target lies DISTANCIA_DETRAS against the victim's facing. A victim at (100, 50) facing
  // angle 0 has cosine 1 and sine 0, which gives (100 - DISTANCIA_DETRAS, 50); its height is kept.
  const TVector3 detras{float(v.x - DISTANCIA_DETRAS * det::cos(a)), float(v.y - DISTANCIA_DETRAS * det::sin(a)), v.z};
  if (m_pUsuario->VeAPunto(detras, m_pVictima->m_Pos.pSector, pOrden->iSubtipo == 1) != 0) {
    Para(PARA_FIN);
    return;
  }
  // The stalk is announced once, and neither unit can be pushed aside while it lasts. The flag
  // tells Para() that both must be undone.
  if (!m_bAcechando) {
    m_pVictima->RecibeMensaje(MSG_TE_ACECHO_SIGILOSO, reinterpret_cast<intptr_t>(m_pBicho));
    ApartablesCaC(m_pVictima, m_pBicho, false);
    m_bAcechando = 1;
  }
  m_pUsuario->SetActuando(true);
  m_iEstado = YENDO_DETRAS;
}

void AURomperCuello::IgualaPostura() {
  const bool bVictimaAgachada = EstaAgachado(m_pVictima), bAgachado = EstaAgachado(m_pBicho);
  // With equal postures the last approach starts at once. Otherwise the attacker takes the
  // victim's posture first: if the victim is crouched and the attacker upright, the state becomes
  // AGACHANDOSE, in the opposite case LEVANTANDOSE.
  if (bVictimaAgachada == bAgachado) {
    VeAlCuello();
    return;
  }
  if (!Valido()) {
    Para(PARA_FIN);
    return;
  }
  m_pUsuario->CambiaPostura(bVictimaAgachada ? EL_AGACHADO : EL_NORMAL);
  m_iEstado = bVictimaAgachada ? AGACHANDOSE : LEVANTANDOSE;
}

void AURomperCuello::VeAlCuello() {
  // Valido() is evaluated first, so no walk is started towards a victim that no longer qualifies.
  // This approach goes to the victim itself, not to the point computed in Empieza().
  if (Valido() && m_pUsuario->VeABicho(m_pVictima, kManejoDetrasCaC, false) == 0) {
    m_iEstado = YENDO_AL_CUELLO;
    return;
  }
  Para(PARA_FIN);
}

void AURomperCuello::Mata() {
  if (!Valido()) {
    Para(PARA_FIN);
    return;
  }
  // The flag is set along with the hook so that Para() unhooks the animation only if this step was
  // reached.
  m_pUsuario->EnganchaAnimacion(m_pVictima);
  m_bEnganchado = 1;
  static const int32_t sPie = SecuenciaCaC("ROMPER_CUELLO"), sSuelo = SecuenciaCaC("ROMPER_CUELLO_EN_TIERRA");
  // The attacker turns relative to the victim's facing plus the sequence's own angle, not towards
  // the victim's position.
  m_pUsuario->Gira(m_pVictima->m_aAngulo + uint32_t(m_pUsuario->GetAngGenSecuencia(sPie)));
  m_pUsuario->LanzaSecuencia(EstaAgachado(m_pBicho) ? sSuelo : sPie);
  TImpacto impacto;
  impacto.InitDeTabla(kImpactoCuello);
  const TVector3& v = m_pBicho->m_Pos.vPos;
  // The message and the impact it points to live on this stack frame, so they are valid only while
  // RecibeMensaje() runs.
  TMensajeImpacto m{m_pBicho, nullptr, &impacto, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
  // The state changes before the victim gets the impact, so whatever runs inside that call already
  // finds the kill under way.
  m_iEstado = MATANDO;
  m_pVictima->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
}

void AURomperCuello::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  const bool bLlega = e == GestorMovimiento::CUMPLIDO, bFalla = e == GestorMovimiento::FALLADO;
  switch (m_iEstado) {
    case YENDO_DETRAS:
    case YENDO_AL_CUELLO:
      // The victim is tested while the walk runs as well as on arrival, so the approach breaks off
      // on the tick in which the attacker is seen or the victim dies.
      if (bFalla || (e == GestorMovimiento::EJECUTANDO && !Valido()) || (bLlega && !Valido())) {
        Para(PARA_FIN);
      } else if (bLlega && m_iEstado == YENDO_AL_CUELLO) {
        Mata();
      } else if (bLlega) {
        // After the first walk the attacker faces the same way as the victim, which leaves it
        // looking at the victim's back.
        m_pUsuario->Gira(m_pVictima->m_aAngulo);
        m_iEstado = GIRANDO;
      }
      return;
    case GIRANDO:
      if (bFalla) Para(PARA_FIN);
      else if (bLlega) IgualaPostura();
      return;
    case LEVANTANDOSE:
    case AGACHANDOSE:
      if (bFalla) Para(PARA_FIN);
      else if (bLlega) VeAlCuello();
      return;
    case MATANDO:
      if (!Jugando(m_pUsuario) || !Valido()) Para(PARA_FIN);
      return;
    case FRENANDO:
      // Anything but EJECUTANDO ends the braking, so a failed stop cannot hold the action in this
      // state.
      if (e != GestorMovimiento::EJECUTANDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AURomperCuello::Para(int32_t iModo) {
  // The stalk is lifted before LimpiaCampos() forgets the victim. Without this the victim would
  // stay marked as stalked and both units could no longer be pushed aside.
  if (m_bAcechando && m_pVictima) {
    m_pVictima->RecibeMensaje(MSG_DEJO_DE_ACECHARTE_SIGILOSO, reinterpret_cast<intptr_t>(m_pBicho));
    ApartablesCaC(m_pVictima, m_pBicho, true);
  }
  if (m_pUsuario) {
    if (m_bEnganchado) m_pUsuario->DesenganchaAnimacion();
    m_pUsuario->SetActuando(false);
    // A hit leaves the current sequence running as far as this action is concerned; each other
    // mode stops it.
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    m_pUsuario->ParaMovimiento();
  }
  LimpiaCampos();
}

void AURomperCuello::DebugInfo(DebugTraceList* pTraza) {
  PanelCaC(pTraza, "AU_ROMPER_CUELLO", NombreCaC(kNombresRomperCuello, m_iEstado));
}

int32_t AURomperCuello::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaBicho(bGraba, &m_pVictima, p) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_bAcechando, 1) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_bEnganchado, 1) == 0;
  // Both flags must be 0 or 1, and each state but INACTIVO needs a victim, because Run() reads the
  // victim's angle without a further null check in some states.
  const bool bEstadoBien = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS && m_bAcechando <= 1 && m_bEnganchado <= 1 &&
                           (m_iEstado == INACTIVO || m_pVictima);
  const int32_t r = CierraCarga(bGraba, bBien, bEstadoBien, "AURomperCuello", m_iEstado, m_bInicializado);
  if (r != 0) LimpiaCampos();
  return r;
}

// ---- Knocking out ----

void AUAtontar::LimpiaCampos() {
  m_iEstado = INACTIVO;
  m_pVictima = nullptr;
  m_bGolpeDado = 0;
  m_iObjetoRequerido = 0;
  // -1 means that no sequence has been chosen yet. m_bEmpuja is not cleared here: it comes from
  // the unit's data in Init() and has to outlast each single blow.
  m_iSecuencia = -1;
}
void AUAtontar::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}
int32_t AUAtontar::Init(const CMsb* pNodo) {
  LimpiaCampos();
  // Decides for good whether this unit pushes or knocks out. With no node, or no EMPUJA in it, it
  // knocks out.
  m_bEmpuja = pNodo && pNodo->GetBoolDef("EMPUJA", false) ? 1 : 0;
  return CAcUsuario::Init(pNodo);
}

bool AUAtontar::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_ATONTA:
      // The second argument is the item the blow needs; 0 asks for none, so PuedeSeguir() then
      // looks only at the victim.
      Empieza(pOrden, 0);
      return true;
    case V_ATONTA_CON_PORRA:
      Empieza(pOrden, INFO_ESPECIAL_PORRA);
      return true;
    case V_DEJA_DE_IR:
      Para(PARA_FIN);
      return true;
    default:
      return false;
  }
}

// A blow under way lands on the old victim before the new one is taken.
void AUAtontar::Empieza(const TOrdenUsuario* pOrden, int32_t iObjeto) {
  m_pUsuario->ParaSecuencia();
  if (m_pVictima && m_iEstado == ATONTANDO && !m_bGolpeDado) {
    m_pUsuario->SaltaSecuenciaAlFinal(EligeSecuencia());
    Golpea();
    m_iEstado = INACTIVO;
  }
  m_iObjetoRequerido = iObjeto;
  m_pVictima = BichoDeOrden(pOrden);
  // An order that needs an item the unit does not hold ends here without the refusal sound, which
  // is kept for a walk that cannot start.
  if (!m_pVictima || (iObjeto && !m_pBicho->ContieneTipo(iObjeto))) {
    Para(PARA_FIN);
    return;
  }
  m_bGolpeDado = 0;
  if (m_pUsuario->VeABicho(m_pVictima, kManejoJuntoCaC, pOrden->iSubtipo == 1) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  // The item is marked only after the walk has been accepted. Para() removes the mark, and finds
  // the item by m_iObjetoRequerido.
  if (iObjeto) MarcaContenidoPorTipo(m_pBicho, iObjeto, true);
  m_pUsuario->SetActuando(true);
  m_iEstado = YENDO;
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

bool AUAtontar::PuedeSeguir() const {
  // The item is looked for again on arrival and after the turn, as the unit may have lost it on
  // the way.
  return m_pVictima && (!m_iObjetoRequerido || m_pBicho->ContieneTipo(m_iObjetoRequerido));
}

int32_t AUAtontar::EligeSecuencia() const {
  // The sequence launched is kept for the whole blow. A victim that falls would otherwise change
  // EnSuelo() and with it the sequence being watched. The field is not saved, so after a load it
  // is -1 and the choice is made from the present postures; with no victim the result is -1.
  if (m_iSecuencia >= 0 || !m_pVictima) return m_iSecuencia;
  return SecuenciaGolpe(EstaAgachado(m_pBicho), EnSuelo(m_pVictima), m_bEmpuja != 0);
}

void AUAtontar::Golpea() {
  EmiteSonidoLogico(kSonidoAtontar, m_pVictima->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho);
  m_pVictima->RecibeMensaje(m_bEmpuja ? MSG_TE_EMPUJO : MSG_ERES_ATONTADO, 0);
  // Set in this one place, next to the message, so the callers that test it first deal one blow
  // per attack.
  m_bGolpeDado = 1;
}

void AUAtontar::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_iEstado) {
    case YENDO:
    case GIRANDO:
      // Arrival alone is not enough: if the victim or the needed item is gone by then, the action
      // stops before the turn or the blow.
      if (e == GestorMovimiento::FALLADO || (e == GestorMovimiento::CUMPLIDO && !PuedeSeguir())) {
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO && m_iEstado == YENDO) {
        m_pUsuario->Gira(Hacia(m_pBicho, m_pVictima));
        m_iEstado = GIRANDO;
      } else if (e == GestorMovimiento::CUMPLIDO) {
        // Chosen after the turn, when both postures are those the blow will meet, and stored so
        // that later ticks watch the same sequence.
        m_iSecuencia = SecuenciaGolpe(EstaAgachado(m_pBicho), EnSuelo(m_pVictima), m_bEmpuja != 0);
        m_pUsuario->LanzaSecuencia(m_iSecuencia);
        m_iEstado = ATONTANDO;
      }
      return;
    case ATONTANDO: {
      const int32_t s = EligeSecuencia();
      const bool bTiene = m_pBicho->Anim_TieneSecuencia(s);
      // If the sequence has time marks, the blow lands on the mark. If it has none, it lands when
      // playing ends, or at once if the unit lacks the sequence.
      const bool bMarcas = m_pUsuario->TieneMarcasTiempo(s);
      if (!m_bGolpeDado && m_pVictima &&
          (bMarcas ? m_pUsuario->EnMarcaTiempo(s) : (!bTiene || !Jugando(m_pUsuario))))
        Golpea();
      // The action ends only when the blow has been dealt and nothing is playing. For a unit
      // without the sequence both tests pass in one tick: it strikes and stops.
      if (m_bGolpeDado && !(bTiene && Jugando(m_pUsuario))) Para(PARA_FIN);
      return;
    }
    default:
      return;
  }
}

// A stopped blow still knocks the victim out.
void AUAtontar::Para(int32_t /*iModo*/) {
  if (m_pUsuario) {
    m_pUsuario->ParaSecuencia();
    // A blow counts as under way from its launch until the message is sent. The sequence is moved
    // to its end first so that the animation agrees with the result.
    if (m_iEstado == ATONTANDO && m_pVictima && !m_bGolpeDado) {
      m_pUsuario->SaltaSecuenciaAlFinal(EligeSecuencia());
      Golpea();
    }
    m_pUsuario->SetActuando(false);
    m_pUsuario->ParaMovimiento();
  }
  // The mark goes before LimpiaCampos() sets m_iObjetoRequerido to 0, after which the item to
  // unmark would be unknown.
  if (m_iObjetoRequerido && m_pBicho) MarcaContenidoPorTipo(m_pBicho, m_iObjetoRequerido, false);
  LimpiaCampos();
}

void AUAtontar::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  // The truncheon's bit depends on holding one, while the flag for the plain blow is set without
  // any condition on items.
  if (m_pBicho->ContieneTipo(INFO_ESPECIAL_PORRA)) PonBitOrden(pInfo, BIT_PORRA);
  pInfo->m_uFlags2 |= FLAG2_ATONTAR;
}

void AUAtontar::DebugInfo(DebugTraceList* pTraza) { PanelCaC(pTraza, "ID_AU_ATONTAR", NombreCaC(kNombresAtontar, m_iEstado)); }

int32_t AUAtontar::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // This is the save layout: state, blow dealt, victim, needed item, push. The sequence number is
  // left out and worked out again by EligeSecuencia().
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaCampo(p, bGraba, &m_bGolpeDado, 1) == 0 &&
                     GrabaCargaBicho(bGraba, &m_pVictima, p) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_iObjetoRequerido, 4) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_bEmpuja, 1) == 0;
  const bool bEstadoBien = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS && m_bGolpeDado <= 1 && m_bEmpuja <= 1 &&
                           (m_iObjetoRequerido == 0 || m_iObjetoRequerido == INFO_ESPECIAL_PORRA) &&
                           (m_iEstado == INACTIVO || m_pVictima);
  const int32_t r = CierraCarga(bGraba, bBien, bEstadoBien, "AUAtontar", m_iEstado, m_bInicializado);
  if (r != 0) LimpiaCampos();
  return r;
}

// ---- Gagging ----

int32_t AUAmordazar::Init(const CMsb* pNodo) {
  m_iEstado = INACTIVO;
  m_pVictima = nullptr;
  return CAcUsuario::Init(pNodo);
}

bool AUAmordazar::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_AMORDAZA:
      Empieza(pOrden);
      return true;
    case V_DEJA_DE_IR:
      Para(PARA_FIN);
      return true;
    default:
      return false;
  }
}

void AUAmordazar::Empieza(const TOrdenUsuario* pOrden) {
  static const int32_t sAmordazar = SecuenciaCaC("AMORDAZAR");
  // A second order during the animation jumps it to its end. The first victim is already bound,
  // because Run() sends the message before it launches the sequence.
  if (m_iEstado == AMORDAZANDO) {
    m_pUsuario->ParaSecuencia();
    m_pUsuario->SaltaSecuenciaAlFinal(sAmordazar);
    m_iEstado = INACTIVO;
  }
  m_pVictima = BichoDeOrden(pOrden);
  // Only a stunned victim can be gagged. The test also refuses a null unit, and it runs before the
  // walk is asked for.
  if (Atontado(m_pVictima) && m_pUsuario->VeABicho(m_pVictima, kManejoJuntoCaC, pOrden->iSubtipo == 1) == 0) {
    m_pUsuario->SetActuando(true);
    m_iEstado = YENDO;
    return;
  }
  TocaSonidoESA(m_pBicho, ESA_NEGACION);
  Para(PARA_FIN);
}

void AUAmordazar::Run() {
  CAcUsuario::Run();
  static const int32_t sAmordazar = SecuenciaCaC("AMORDAZAR");
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_iEstado) {
    case YENDO:
    case GIRANDO:
      // This branch covers a victim that woke up during the walk, and ends without a sound. One
      // that wakes during the turn falls through to the third branch, which plays the refusal.
      if (e == GestorMovimiento::FALLADO || (e == GestorMovimiento::CUMPLIDO && m_iEstado == YENDO && !Atontado(m_pVictima))) {
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO && m_iEstado == YENDO) {
        m_pUsuario->Gira(Hacia(m_pBicho, m_pVictima));
        m_iEstado = GIRANDO;
      } else if (e == GestorMovimiento::CUMPLIDO && !Atontado(m_pVictima)) {
        TocaSonidoESA(m_pBicho, ESA_NEGACION);
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO) {
        // The victim is bound at the start of the animation, so stopping it later does not free
        // anyone.
        m_pVictima->RecibeMensaje(MSG_ERES_ATADO_Y_AMORDAZADO, 0);
        m_pUsuario->LanzaSecuencia(sAmordazar);
        m_iEstado = AMORDAZANDO;
      }
      return;
    case AMORDAZANDO:
      if (Jugando(m_pUsuario)) return;
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUAmordazar::Para(int32_t iModo) {
  if (m_pUsuario) {
    // As with the neck, a hit does not make this action stop the running sequence.
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    m_pUsuario->SetActuando(false);
    m_pUsuario->ParaMovimiento();
  }
  m_iEstado = INACTIVO;
  m_pVictima = nullptr;
}

void AUAmordazar::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo) pInfo->m_uFlags2 |= FLAG2_AMORDAZAR;
}

void AUAmordazar::DebugInfo(DebugTraceList* pTraza) {
  PanelCaC(pTraza, "ID_AU_AMORDAZAR", NombreCaC(kNombresAmordazar, m_iEstado));
}

int32_t AUAmordazar::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iEstado = INACTIVO, m_pVictima = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaBicho(bGraba, &m_pVictima, p) == 0;
  // A victim is required in each active state; a save that gives none back is refused and the
  // action left idle.
  const bool bEstadoBien = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS && (m_iEstado == INACTIVO || m_pVictima);
  const int32_t r = CierraCarga(bGraba, bBien, bEstadoBien, "AUAmordazar", m_iEstado, m_bInicializado);
  if (r != 0) m_iEstado = INACTIVO, m_pVictima = nullptr;
  return r;
}

// ---- The syringe ----

int32_t AUUsarJeringuilla::Init(const CMsb* pNodo) {
  m_iEstado = INACTIVO;
  m_pBlanco = nullptr;
  return CAcUsuario::Init(pNodo);
}

int32_t* AUUsarJeringuilla::Dosis() const {
  CBicho* j = m_pBicho ? m_pBicho->BuscaContenidoPorTipo(INFO_ESPECIAL_JERINGUILLA) : nullptr;
  // The syringe's special info is read as a dose counter. The pointer leads into the item itself,
  // so a write through it changes the syringe; null means there is no syringe or it has no info.
  return j ? static_cast<int32_t*>(j->m_pInfoEspecial) : nullptr;
}

void AUUsarJeringuilla::Recarga() {
  int32_t* pDosis = Dosis();
  CBicho* pAmpolla = m_pBicho ? m_pBicho->BuscaContenidoPorTipo(INFO_ESPECIAL_AMPOLLA) : nullptr;
  // An ampoule is used up only when the syringe is at exactly 0, so no doses are lost by refilling
  // early. With no syringe or no ampoule nothing happens.
  if (!pDosis || *pDosis != 0 || !pAmpolla) return;
  // The ampoule leaves its container before it leaves the world, so that the container is not left
  // listing an object that has been taken out.
  m_pBicho->QuitaDeContenedor(pAmpolla);
  if (g_pMundo) g_pMundo->SacaBicho(pAmpolla);
  *pDosis = DOSIS_POR_AMPOLLA;
}

bool AUUsarJeringuilla::BlancoVivo() const { return m_pBlanco && !Muerto(m_pBlanco); }

bool AUUsarJeringuilla::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // The refill can be asked for by message at any time, whether or not an injection is under way.
  if (iMensaje != MSG_RECARGA_JERINGUILLA) return CAcUsuario::RecibeMensaje(iMensaje, iParam);
  Recarga();
  return true;
}

bool AUUsarJeringuilla::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_USA_JERINGUILLA:
      Empieza(pOrden);
      return true;
    case V_DEJA_DE_IR:
      // An upright unit brakes and Run() ends the action once the movement is over; otherwise it
      // ends at once.
      if (EstadoLogicoDe(m_pBicho) == EL_NORMAL) {
        m_pUsuario->FrenaMovimiento();
        m_iEstado = FRENANDO;
      } else {
        Para(PARA_FIN);
      }
      return true;
    default:
      return false;
  }
}

// Without a syringe to mark the order is refused like one without a container.
void AUUsarJeringuilla::Empieza(const TOrdenUsuario* pOrden) {
  m_pBlanco = BichoDeOrden(pOrden);
  // The walk is asked for last, so it starts only if the target lives and the syringe is there.
  // The doses are not counted here but in Inyecta(), just before one is used.
  if (!BlancoVivo() || !m_pBicho->m_pContenedor || !m_pBicho->ContieneTipo(INFO_ESPECIAL_JERINGUILLA) ||
      m_pUsuario->VeABicho(m_pBlanco, kManejoJuntoCaC, pOrden->iSubtipo == 1) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_JERINGUILLA, true);
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_pUsuario->SetActuando(true);
  m_iEstado = YENDO;
}

void AUUsarJeringuilla::Inyecta() {
  int32_t* pDosis = Dosis();
  // Everything is tested again after walk and turn, because the target can have died or the
  // syringe gone since the order.
  if (!BlancoVivo() || !pDosis || *pDosis <= 0) {
    Para(PARA_FIN);
    return;
  }
  // The dose is spent as the animation starts, so stopping it does not give it back. With one dose
  // left the counter drops to 0 and Recarga() at once puts in DOSIS_POR_AMPOLLA if an ampoule is
  // carried; with three left it drops to 2 and no ampoule is touched.
  --*pDosis;
  Recarga();
  static const int32_t sPie = SecuenciaCaC("INYECTAR"), sSuelo = SecuenciaCaC("INYECTAR_EN_TIERRA");
  m_pUsuario->LanzaSecuencia(EstaAgachado(m_pBicho) ? sSuelo : sPie);
  // A pit trap is poisoned instead of injected. It gets the message if it has no info or if the
  // second byte of its info is 0; the dose is spent in either case. Other targets learn who
  // injected them.
  if (m_pBlanco->m_eTipoInfoEspecial == INFO_ESPECIAL_TRAMPA_FOSO) {
    const auto* pTrampa = static_cast<const uint8_t*>(m_pBlanco->m_pInfoEspecial);
    if (!pTrampa || !pTrampa[1]) m_pBlanco->RecibeMensaje(MSG_TE_INYECTO_VENENO, 0);
  } else {
    m_pBlanco->RecibeMensaje(MSG_TE_INYECTO_UNA_DOSIS, reinterpret_cast<intptr_t>(m_pBicho));
  }
  m_iEstado = INYECTANDO;
}

void AUUsarJeringuilla::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_iEstado) {
    case YENDO:
      // Here the target is tested on each tick, so the unit stops walking as soon as it dies and
      // does not first go to the body.
      if (e == GestorMovimiento::FALLADO || !BlancoVivo()) {
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO) {
        m_pUsuario->Gira(Hacia(m_pBicho, m_pBlanco));
        m_iEstado = GIRANDO;
      }
      return;
    case GIRANDO:
      if (e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      else if (e == GestorMovimiento::CUMPLIDO) Inyecta();
      return;
    case INYECTANDO:
      // Ends with the animation, or earlier if the target dies from or during the injection.
      if (!Jugando(m_pUsuario) || !BlancoVivo()) Para(PARA_FIN);
      return;
    case FRENANDO:
      if (e != GestorMovimiento::EJECUTANDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUUsarJeringuilla::Para(int32_t iModo) {
  // Unmarks the syringe on each stop, even when Empieza() refused the order before marking it.
  if (m_pBicho) MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_JERINGUILLA, false);
  if (m_pUsuario) {
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    if (!EstaAgachado(m_pBicho)) m_pUsuario->SetActuando(false);
    m_pUsuario->ParaMovimiento();
  }
  m_iEstado = INACTIVO;
  m_pBlanco = nullptr;
}

void AUUsarJeringuilla::RellenaInfo(TInfoAliado* pInfo) {
  const int32_t* pDosis = Dosis();
  // Without a syringe neither the bit nor the counts are filled in, even if the unit carries
  // ampoules.
  if (!pInfo || !m_pBicho || !m_pBicho->ContieneTipo(INFO_ESPECIAL_JERINGUILLA)) return;
  PonBitOrden(pInfo, BIT_JERINGUILLA);
  // A syringe without info is shown as empty and not left out.
  pInfo->m_iDosisJeringuilla = pDosis ? *pDosis : 0;
  pInfo->m_iAmpollas = m_pBicho->CuentaTipo(INFO_ESPECIAL_AMPOLLA);
}

void AUUsarJeringuilla::DebugInfo(DebugTraceList* pTraza) {
  PanelCaC(pTraza, "ID_AU_USAR_JERINGUILLA", m_iEstado == INACTIVO ? "inactivo" : "desconocido");
}

int32_t AUUsarJeringuilla::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iEstado = INACTIVO, m_pBlanco = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // Only the state and the target are saved here; the doses belong to the syringe and are no field
  // of this action.
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaBicho(bGraba, &m_pBlanco, p) == 0;
  const bool bEstadoBien = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS && (m_iEstado == INACTIVO || m_pBlanco);
  const int32_t r = CierraCarga(bGraba, bBien, bEstadoBien, "AUUsarJeringuilla", m_iEstado, m_bInicializado);
  if (r != 0) m_iEstado = INACTIVO, m_pBlanco = nullptr;
  return r;
}
