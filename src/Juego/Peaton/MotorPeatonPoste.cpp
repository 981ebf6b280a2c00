// Poles: facing and grabbing a pole, climbing it up (on to its cable when asked) and down,
// posting on its axis and stepping back off it, letting go, and dying on it. A pole is a unit
// publishing a TInfoPoste; while the unit holds it the pole is its drawing's reference point.
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/AgarrePoste.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/InfoPoste.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"

using peaton::GRADO;
using peaton::AV_SUBIR_PALO;
using peaton::kPasoPoste;

namespace {

// kMargenCima ends a plain climb 20 units below the pole's top, beyond the allowance for the
// unit's own height. kRetroceso is how far the unit moves back from the axis when it stops
// posting.
constexpr float kMargenCima = 20.0f, kRetroceso = 18.0f;
constexpr int32_t AV_BAJAR_PALO = 38, QU_POSTE = 29;
constexpr uint32_t kTicksParado = 5;

}  // namespace

TInfoPoste* MotorPeaton::InfoPosteActual() const { return InfoPosteDe(m_pPoste); }

// The pole as the drawing's reference point, and the mark that it is on.
void MotorPeaton::PonOclusorPoste(const TVector3& v, int32_t iRadio) {
  m_pBicho->Anim_SetPuntoReferencia(v, uint32_t(iRadio));
  m_bAgarrado = 1;
}

void MotorPeaton::QuitaOclusorPoste() { m_pBicho->Anim_QuitaCuadroReferencia(); }

// Without a cable the height is v's own. With one, the cable's height at that x, y is read back
// from h and the volume's height is taken off: a cable at 300 and a volume of 70 give 230.
float MotorPeaton::AlturaColgado(const TVector3& v) const {
  if (!m_pCable) return v.z;
  TVector3 h = v;
  m_pCable->AlturaEnPunto(h, false);
  return h.z - m_fAlturaVolumen;
}

// Where the climb ends: the pole's top, or the height from which the unit goes over onto the cable.
void MotorPeaton::PreparaPoste() {
  const TInfoPoste* i = InfoPosteActual();
  // The climb starts from m_ptActual, so a caller sets that, m_pPoste and m_bHastaCable first. If
  // the pole has no info, the destination stays at the current position.
  m_vDestino = m_ptActual.vPos;
  if (m_bHastaCable && i && i->pCable) {
    // Must come before AlturaColgado, which reads m_pCable and would otherwise return the plain z.
    m_pCable = i->pCable;
    m_vDestino.z = AlturaColgado(m_vDestino) + PosRelGenZ(SEC_SAL_PALO_POR_ARRIBA);
  } else if (i) {
    // With the pole's foot at 100, a height of 300 and a volume of 60, the climb ends at 100 + 300
    // - 60 - 20 = 320.
    m_vDestino.z = m_pPoste->m_Pos.vPos.z + i->fAltura - m_fAlturaVolumen - kMargenCima;
  }
}

// Facing done: the grabbing sequence starts (at the pole, or at the cable access's post).
void MotorPeaton::CogePoste(int32_t eEstado) {
  // The turn stops within GRADO of the wanted angle; both the candidate and the body are set to
  // the exact value here.
  m_ptActual.aAngulo = m_iAnguloDeseado;
  m_pBicho->m_aAngulo = m_iAnguloDeseado;
  SetEstadoInterno(eEstado);
  QuitaPoseGiro();
  PonSecuenciaLibre(SEC_EMPIEZA_SUBIR_PALO, -1);
  AplicaParams(m_fAlturaVolumen, m_fAlturaVolumen, false);
  m_bPuedeApartarse = 0;
}

void MotorPeaton::PasaAPosteDetenido() {
  SetEstadoInterno(STIN_TREPANDO_POSTE_DETENIDO);
  m_pBicho->m_eEstadoFisico = FST_TREPANDO;
  m_peticion.SetAvance(0);
  m_peticion.SetQuieto(QU_POSTE);
  m_bPuedeApartarse = 0;
  m_iTicksEstado = kTicksParado;
}

// Shared by both directions. The caller has already set m_bSubiendo, m_fVelZ and m_vDestino, which
// TickTrepandoPoste reads at each step.
void MotorPeaton::EmpiezaTrepaPoste(int32_t iAvance) {
  SetEstadoInterno(STIN_TREPANDO_POSTE);
  m_pBicho->m_eEstadoFisico = FST_TREPANDO;
  m_peticion.SetAvance(iAvance);
  m_bPuedeApartarse = 0;
  m_eEstadoOrden = EJECUTANDO;
}

// ---- Orders ----

void MotorPeaton::TrepaPorPoste(CBicho* pPoste, int32_t iHastaCable) {
  if (!m_pBicho || !Prologo("TrepaPorPoste:\t\t\t\t\t\t")) return;
  const TInfoPoste* i = InfoPosteDe(pPoste);
  if (m_eActividad != ACTIVIDAD_HORIZONTAL || !i) return FallaOrden();
  CBicho& b = *m_pBicho;
  // Asking for the cable on a pole that has none is no failure: it becomes a plain climb.
  const bool bHastaCable = iHastaCable && i->pCable;
  // The default grab place is where the unit stands; PosAgarrePoste replaces it for a climb to the
  // cable.
  TDescriptorPos agarre{b.m_Pos.vPos, b.m_Pos.pSector};
  // A pole whose cable's line misses the grab circle cannot be climbed to the cable.
  if (bHastaCable && !PosAgarrePoste(pPoste, &agarre)) return FallaOrden();
  m_bHastaCable = bHastaCable ? 1 : 0;
  m_pPoste = pPoste;
  m_bSubiendo = 1;
  m_fVelZ = kPasoPoste;
  m_ptActual.vPos = agarre.vPos;
  m_ptActual.pSector = agarre.pSector;
  m_ptActual.vVel = {0, 0};
  if (bHastaCable) {
    // The bearing is taken from the unit's old place, so it must be worked out before ColocaEn
    // moves the unit to the grab point.
    m_iAnguloDeseado = peaton::Rumbo(b.m_Pos.vPos, pPoste->m_Pos.vPos);
    ColocaEn(m_ptActual.vPos, m_ptActual.pSector);
  } else {
    m_iAnguloDeseado = i->angulo;
  }
  // Runs after m_pPoste, m_bHastaCable and m_ptActual are set, since the destination is built from
  // all three.
  PreparaPoste();
  PonOclusorPoste(i->posOclusor, i->iRadioOclusor);
  m_eEstadoOrden = EJECUTANDO;
  if (peaton::AbsDif(m_iAnguloDeseado, b.m_aAngulo) > GRADO) {
    m_iPasoGiro = m_iVelAngularMax;
    SetEstadoInterno(STIN_ENCARANDO_POSTE);
    PonPoseGiro(m_iAnguloDeseado);
    return;
  }
  CogePoste(STIN_COGIENDO_POSTE);
}

void MotorPeaton::SubePoste(int32_t iHastaCable) {
  if (!m_pBicho || !Prologo("SubePoste:\t\t\t\t\t\t")) return;
  if (m_eActividad != ACTIVIDAD_TREPANDO_POSTE) return FallaOrden();
  const TInfoPoste* i = InfoPosteActual();
  // The choice is made afresh with each order, so a unit that took the pole for a plain climb can
  // still go on to the cable later.
  m_bHastaCable = iHastaCable && i && i->pCable ? 1 : 0;
  PreparaPoste();
  m_bSubiendo = 1;
  m_fVelZ = kPasoPoste;
  EmpiezaTrepaPoste(AV_SUBIR_PALO);
}

void MotorPeaton::BajaPoste() {
  if (!m_pBicho || !Prologo("BajaPoste:\t\t\t\t\t\t")) return;
  if (m_eActividad != ACTIVIDAD_TREPANDO_POSTE) return FallaOrden();
  m_bSubiendo = 0;
  m_fVelZ = -kPasoPoste;
  // If the pole is gone, the current height stands in for its foot.
  m_vDestino = {m_ptActual.vPos.x, m_ptActual.vPos.y, m_pPoste ? m_pPoste->m_Pos.vPos.z : m_ptActual.vPos.z};
  EmpiezaTrepaPoste(AV_BAJAR_PALO);
}

void MotorPeaton::SueltaPoste() {
  if (!m_pBicho || !Prologo("SueltaPoste:\t\t\t\t\t\t")) return;
  CBicho& b = *m_pBicho;
  const CSector* s = b.m_Pos.pSector;
  // The unit lets go only over a walkable sector that is no wire fence and suits its size;
  // otherwise it keeps hold.
  if (m_eActividad != ACTIVIDAD_TREPANDO_POSTE || !s || !s->EsTransitable() || s->EsAlambrada() || !SectorDeTalla(s))
    return FallaOrden();
  m_pPoste = nullptr;
  QuitaOclusorPoste();
  m_fVelZ = -1.0f;
  PonSecuenciaLibre(SEC_SALTO_BARANDA_T3, 0);
  b.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  PasaACayendo();
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::ApostateEnPoste() {
  if (!m_pBicho || !Prologo("ApostateEnPoste: \t\t\t\t\t")) return;
  const TInfoPoste* i = InfoPosteActual();
  if (m_eActividad != ACTIVIDAD_TREPANDO_POSTE || !i) return FallaOrden();
  CBicho& b = *m_pBicho;
  // Posting moves the unit on to the pole's axis in x and y and keeps its height.
  const TVector3 v{i->posOclusor.x, i->posOclusor.y, b.m_Pos.vPos.z};
  CSector* s = b.m_Pos.pSector;
  CSector* pNuevo = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(b.m_Pos.vPos, v.x, v.y, v.z, s) : nullptr;
  // The axis in no sector (a pole off the map): the unit stays where it is.
  m_ptActual.vPos = pNuevo ? v : b.m_Pos.vPos;
  m_ptActual.pSector = pNuevo ? pNuevo : s;
  m_ptActual.vVel = {0, 0};
  AplicaCandidato();
  CumpleOrden();
  m_bApostado = 1;
  SetEstadoInterno(STIN_TREPANDO_POSTE_APOSTADO);
}

void MotorPeaton::DesapostateDePoste() {
  if (!m_pBicho || !Prologo("DesapostateDePoste: \t\t\t\t\t")) return;
  if (m_eActividad != ACTIVIDAD_TREPANDO_POSTE) return FallaOrden();
  CBicho& b = *m_pBicho;
  const TVector2 h = det::heading_vector(b.m_aAngulo);
  const TVector3& p = b.m_Pos.vPos;
  // One step straight back against the heading: facing (1, 0) at x = 100, the unit goes to x = 82
  // at the same height.
  const TVector3 v{p.x - kRetroceso * h.x, p.y - kRetroceso * h.y, p.z};
  CSector* s = b.m_Pos.pSector;
  CSector* pNuevo = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(p, v.x, v.y, v.z, s) : nullptr;
  // Tested before anything is changed, so a unit with no walkable place behind it stays posted.
  if (!pNuevo || !pNuevo->EsTransitable()) return FallaOrden();
  CumpleOrden();
  m_ptActual.vPos = v;
  m_ptActual.pSector = pNuevo;
  m_ptActual.vVel = {0, 0};
  AplicaCandidato();
  PasaAPosteDetenido();
  m_bApostado = 0;
}

// ---- States ----

void MotorPeaton::TickEncarandoPoste() {
  PasoDeGiro(m_iPasoGiro);
  if (peaton::AbsDif(m_ptActual.aAngulo, m_iAnguloDeseado) <= GRADO) CogePoste(STIN_COGIENDO_POSTE);
  AplicaAngulo();
}

void MotorPeaton::TickCogiendoPoste() {
  if (!CuentaAtras()) return;
  ParaSecuenciaLibre();
  PasaAPosteDetenido();
  CumpleOrden();
}

void MotorPeaton::TickTrepandoPoste() {
  CBicho& b = *m_pBicho;
  m_ptActual.vPos = {b.m_Pos.vPos.x, b.m_Pos.vPos.y, b.m_Pos.vPos.z + m_fVelZ};
  m_ptActual.pSector = b.m_Pos.pSector;
  m_ptActual.vVel = {0, 0};
  // Failing here skips AplicaCandidato, so the rejected step is not applied.
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual)) return FallaOrden();
  float& z = m_ptActual.vPos.z;
  const float zPie = m_pPoste ? m_pPoste->m_Pos.vPos.z : m_vDestino.z;
  if (m_bSubiendo && z >= m_vDestino.z) {
    // A step seldom ends exactly on the destination: one that reaches 322 with the end at 320 is
    // cut back to 320.
    z = m_vDestino.z;
    // The cable is tested on arrival. If it cannot be used then, the unit halts on the pole and
    // the order still counts as fulfilled.
    if (m_bHastaCable && CableUsable()) {
      SaltaDePosteACable(false);
    } else {
      PasaAPosteDetenido();
      CumpleOrden();
    }
  } else if (!m_bSubiendo && z <= zPie) {
    z = zPie;
    // Reaching the foot does not complete the order; TickSoltandoPoste does that once the closing
    // sequence has run out.
    SetEstadoInterno(STIN_SOLTANDO_POSTE);
    PonSecuenciaLibre(SEC_TERMINA_BAJAR_PALO, -1);
  }
  AplicaCandidato();
}

void MotorPeaton::TickSoltandoPoste() {
  if (!CuentaAtras()) return;
  QuitaOclusorPoste();
  ParaSecuenciaLibre();
  m_bAgarrado = 0;
  PasaAPuntoAlcanzado();
  CumpleOrden();
  m_eActividad = ACTIVIDAD_HORIZONTAL;
  PonPosturaDeSuelo();
  PonPoseQuieto();
}

// ---- Dying on the pole ----

void MotorPeaton::MuereEnPoste() {
  CBicho& b = *m_pBicho;
  b.Anim_Para();
  m_peticion.SetAvance(0);
  m_bPuedeApartarse = 0;
  m_bPalmando = 1;
  m_bHaTerminadoDePalmar = 1;
  m_uFlags |= FL_MUERTO;
  b.m_eEstadoFisico = FST_CAYENDO;
  // The death is flagged at once, but the body still goes through three states: T1 until its count
  // ends, T2 during the fall and T3 when it hits something or reaches the ground.
  CaidaHerido(STIN_TREPANDO_POSTE_MURIENDO, SEC_POSTE_CAERSE_HERIDO_T1);
}

void MotorPeaton::TickPosteMuriendo() {
  if (CuentaAtras()) CaidaHerido(STIN_TREPANDO_POSTE_MURIENDO_CAYENDO, SEC_POSTE_CAERSE_HERIDO_T2);
}

void MotorPeaton::TickPosteMuriendoCayendo() {
  PasoCaida();
  // A blocked fall ends where the body last was, because the return comes before AplicaCandidato.
  // The check also has to precede the use of pSector below.
  if (!EsPoseValida(&m_ptActual) || Colisiona(m_ptActual))
    return CaidaHerido(STIN_TREPANDO_POSTE_MURIENDO_CAIDO, SEC_POSTE_CAERSE_HERIDO_T3);
  const float F = m_ptActual.pSector->GetAltura(m_ptActual.vPos.x, m_ptActual.vPos.y);
  // Ground at 50 under a body at 47 lifts it to 50 and ends the fall. At equal heights the fall
  // goes on for another tick.
  if (F > m_ptActual.vPos.z) {
    m_ptActual.vPos.z = F;
    CaidaHerido(STIN_TREPANDO_POSTE_MURIENDO_CAIDO, SEC_POSTE_CAERSE_HERIDO_T3);
  }
  AplicaCandidato();
}
